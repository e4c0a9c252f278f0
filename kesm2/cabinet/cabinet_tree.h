// The cabinet tree of one FileCabinet window: the level queues that hold every row a build produced
// (the model) and CabinetTreeQueue, the rows displayed now (the view), with the operations that build,
// load, expand, contract and refresh them, and the progress picture of the build.
//
// A tree belongs to its window and its thread; nothing here is shared.
//
// The build counts each database and makes its row and sub-folders, but lists a database's records only
// when its branch is first shown (expanded, loaded expanded, or dumped): a window on a large company shows
// its first rows without reading every record. Rows, texts, order and icons are those of a full build; the
// record IDs of a level queue are numbered in the order the databases were listed.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kesm2/cabinet/attachment_index.h"
#include "kesm2/cabinet/settings.h"
#include "platform/runtime/core/types.h"

namespace kesdata {
struct USERFILE_Record;
}

namespace kesm2::cabinet {

class SubFolders;

// A row of Data1Q .. Data4Q. Level-1 rows use only recordId, description and userId.
struct LevelRow {
  rt::ULong recordId = 0;
  rt::ULong parentId = 0;
  std::string description;  // STRING(40)
  std::string fileName;     // owner code; blank for a folder
  std::string stringId;     // the record's text key, in full (item IDs 15, account numbers 12)
  rt::ULong numericId = 0;
  rt::Byte attachment = 0;
  rt::Byte inactive = 0;
  rt::Byte closedTerminated = 0;
  std::string userId;

  bool folder() const { return fileName.empty(); }
};

// A row of CabinetTreeQueue.
struct TreeRow {
  std::string display;
  long normalFg = -1, normalBg = -1, selectedFg = -1, selectedBg = -1;
  int icon = 0;
  int level = 1;  // negative: children not displayed
  int loaded = 0;
  rt::ULong position = 0;  // recordId in the level's queue
};

// The progress picture: a gray cabinet 30 units high over a green one, shrunk step by step.
struct Progress {
  double accumulator = 0;
  double increment = 0;
  int steps = 1;
  int grayHeight = 30;
  bool perRecord = false;    // INCLUDEEMPTY 1: a tick per record, 1 unit per step
  std::vector<int> heights;  // the gray height after every step (tests and dumps)

  void start(bool includeEmpty, long long countedRows);
  void tick();
};

// What a build needs besides the data set: the settings, the user and the account structure.
struct BuildContext {
  CabinetSettings settings;
  std::string userId;    // USERID
  int accountDigits = 4;  // SYS:Segment1Digits + Segment2Digits + Segment3Digits
};

// The context of the open company and user: the process's settings, USERID, and the account digits of
// the SYSTEMS record.
BuildContext currentBuildContext();

class CabinetTree {
 public:
  // BuildCabinetTree: stores back viewed documents, indexes attachments and notes, lists every database the
  // user may see, removes empty sub-folders and loads the display (everything expanded with OPENEXPANDED).
  void build(const BuildContext& context);

  void load();                    // LoadCabinetTree: appends the display rows
  void expand(std::size_t row);   // ExpandTreeNode on a displayed row
  void contract(std::size_t row);  // ContractTreeNode
  void expandAll();
  void contractAll();
  // RefreshCabinetTree: reloads the display keeping the expanded rows; selects the first row at the
  // remembered level (ignoring sign) and position.
  void refresh(int rememberedLevel, rt::ULong rememberedPosition);

  // A level queue with every database listed.
  const std::vector<LevelRow>& level(int n) {
    listAll();
    return levels_[n];
  }
  // Lists every database not listed yet.
  void listAll();
  // Whether a database row's records are listed (tests).
  bool listed(rt::ULong databaseRow) const;
  const std::vector<TreeRow>& display() const { return display_; }
  std::size_t selected() const { return selected_; }
  const std::set<std::pair<int, rt::ULong>>& expanded() const { return expanded_; }
  const AttachmentIndex& index() const { return index_; }
  const Progress& progress() const { return progress_; }

  // The level queues and the displayed rows as text, one line per row (tests and `kesm2 run`).
  std::string dump();
  std::string dumpDisplay() const;

  // The level row of a displayed row (nullptr for a row out of range).
  const LevelRow* record(std::size_t row) const;
  // Marks or unmarks a record (by its level and record ID) as having documents: its level row's flag and
  // the icon of its displayed row, if shown.
  void setHasDocuments(int level, rt::ULong recordId, bool has);
  // The attachment index, which the window keeps up to date as it adds and deletes documents.
  AttachmentIndex& index() { return index_; }
  void select(std::size_t row) { selected_ = row; }

  // Adds a row to a level queue with the level's next record ID; answers the ID.
  rt::ULong addRow(int level, LevelRow row);

 private:
  TreeRow format(int level, const LevelRow& row) const;  // FormatTreeRow
  void loadChildren(int level, rt::ULong parent, std::size_t& at);  // LoadChildRows
  bool hasChildren(int level, rt::ULong parent) const;
  const LevelRow* find(int level, rt::ULong recordId) const;
  void removeEmptyFolders(rt::ULong databaseRow);
  void list(rt::ULong databaseRow);  // lists the database of this row when it is pending

  // A database counted but not listed yet: enough to list it later as the build would have.
  struct Pending {
    rt::ULong databaseRow = 0;
    int database = 0;  // index into the databases' table
    int recordLevel = 2;
    bool bySort1 = true;
    std::shared_ptr<SubFolders> folders;
  };
  std::vector<Pending> pending_;
  BuildContext context_;
  std::shared_ptr<const kesdata::USERFILE_Record> user_;  // the builder's row: rights and name

  std::vector<LevelRow> levels_[5];
  rt::ULong counters_[5] = {};
  std::vector<TreeRow> display_;
  std::set<std::pair<int, rt::ULong>> expanded_;
  bool expandEverything_ = false;
  std::size_t selected_ = 0;
  AttachmentIndex index_;
  Progress progress_;

  friend class DatabaseLister;
};

}  // namespace kesm2::cabinet
