// A row of a list edited in place: entries shown over the row (the editors), each bound to a variable of
// the window that takes one field of the row's record. A row being changed is the record as read when its
// edit began, written through RecordEdit (record_edit.h) as every form's record is:
// - an edit that changed nothing writes nothing;
// - a row another station changed meanwhile is not written: the row on file, with the user's typing kept
//   on the fields the user changed, goes back into the editors, the refusal names the columns both
//   changed by their headers, and the next save writes both;
// - a row another station deleted meanwhile says so ("This record was deleted by another station.",
//   caption "Record Was Not Updated"), writes nothing, and its edit ends;
// - a new row is added, and is from then on the row as read.
// The list's own reading may move the file's buffer to other rows meanwhile: the edit keeps its own.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/window/record_edit.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/store/filedecl.h"

namespace abc {

class RowEdit {
 public:
  // An editor: its control, the field of the record it takes, the window's variable it is bound to, and
  // the header of the list column it edits (what a refusal calls it).
  struct Editor {
    std::string equate;
    std::string field;
    rt::FieldRef variable;
    std::string header;
  };

  RowEdit(const rt::FileDecl& file, std::vector<Editor> editors);

  // A new row: the editors blank; `prime` puts into the new record what it takes from beside the editors
  // (the record its list belongs to) before it is added. Change: the row whose record the file's buffer
  // holds, just read (a list's highlighted row), into the editors; false when it cannot be read (the
  // error is said).
  void BeginInsert(std::function<void()> prime = {});
  bool BeginChange();
  void End() { editing_ = false; }
  bool Editing() const { return editing_; }
  bool Inserting() const { return editing_ && inserting_; }

  enum class Saved { Written, Unchanged, Refused, Ended };
  // Writes the editors' values into the row (added the first time, changed after). Refused: nothing was
  // written and the editors show the row on file with the user's typing (the refusal is said), or the
  // write failed (the file manager said why); the edit goes on. Ended: the row was gone (said); the edit
  // has ended.
  Saved Save();

  // The fields of the record as the editors hold them, put into the buffer (a window's own rules on the
  // row, before it is written).
  void EditorsToRecord() const;
  void RecordToEditors() const;

 private:
  const rt::FileDecl& file_;
  std::vector<Editor> editors_;
  RecordEdit edit_;
  bool editing_ = false;
  bool inserting_ = false;
  std::function<void()> prime_;
};

}  // namespace abc
