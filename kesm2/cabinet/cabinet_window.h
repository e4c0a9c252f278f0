// FileCabinet (export FILECABINET@F): the file cabinet's window. The tree of databases and records on the
// left, the documents and notes of the selected record on the right with a preview of the selected one,
// and the actions on them (record_actions.cpp).
//
// The window's state is one object per open window, on the window's thread: the tree, the attachment
// list, the selected owner and the user's rights, read once when the window opens (a user without a
// USERFILE row has none).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kesm2/cabinet/attachment_list.h"
#include "kesm2/cabinet/cabinet_tree.h"
#include "kesm2/cabinet/owners.h"
#include "kesm2/cabinet/preview_area.h"
#include "platform/kesdata/payroll_rights.h"

namespace kesdata {
struct USERFILE_Record;
}

namespace rt {
class Window;
}

namespace kesm2::cabinet {

class CabinetWindowState {
 public:
  explicit CabinetWindowState(rt::Window& window);
  ~CabinetWindowState();

  // Opening: the users, the user's row and settings, the tree.
  void open();
  // A new selection in the tree: the owner and its list.
  void selectTreeRow(int row);
  void selectListRow(int row);
  void showList();       // the list's rows and headers into the control
  void showTree();       // the tree's rows into the control
  void showPreview();    // ShowAttachmentPreview
  // The window's size changed (and at opening): the preview's area, the preview fitted into it again
  // and the cabinet picture centred on it.
  void resized();
  void setButtons();     // SetAttachmentButtons
  void showViewButton(); // ShowViewRecordButton
  void rebuild(bool rebuilding);  // BuildCabinetTree, with the rebuilding prompt after the first

  // The actions (record_actions.cpp).
  void viewSourceRecord();
  void add();
  void change();
  void remove();
  void mailTagged();
  void dropFiles(const std::vector<std::string>& files);
  void close();

  CabinetTree tree;
  std::vector<AttachmentRow> list;
  std::vector<std::string> headers;
  int listSelected = 0;  // 1-based, 0 none
  Owner owner;           // kind blank: no record selected
  std::vector<CabinetUser> users;

 private:
  void markTreeRow(bool has);
  // The owner's documents and notes as the index names them and their records are now.
  std::vector<AttachmentRow> ownersList() const;
  // The list read again so (after a delete refused): the tags stay, a row whose record is gone leaves it.
  void readListAgain();
  void addListRow(AttachmentRow row);
  IndexRow ownerIndexRow() const;
  bool right(int byte) const;

  rt::Window& w_;
  PreviewArea area_;
  int ownerLevel_ = 0;  // the owner's row in the tree: its level and record ID
  rt::ULong ownerRecord_ = 0;
  std::unique_ptr<kesdata::USERFILE_Record> user_;  // the user's rights, read at opening
  bool userFound_ = false;
};

// The window (FILECABINET@F).
void FileCabinet();

}  // namespace kesm2::cabinet
