// What the files of the record-file statements share (statement_state.h).
#include "platform/runtime/store/statement_state.h"

#include <cassert>
#include <stdexcept>

#include "platform/runtime/store/errors.h"

namespace rt::store {

// A table file marked open whose connection is gone is marked closed here, so a later OPEN is not
// refused as already open. Line files need no connection.
FileState* openFile(const FileDecl& f) {
  FileState& fs = threadStore().file(f);
  if (!fs.open || (!fs.map->lineFile && !threadStore().db())) {
    fs.open = false;
    postError(kFileNotOpen);
    return nullptr;
  }
  return &fs;
}

// Ends after the table name, so callers append WHERE and ORDER BY. readCurrent takes the columns
// by place: position, revision, then fields, so this order must hold.
std::string selectList(const FileState& fs) {
  const TableMap& map = *fs.map;
  const std::vector<int>& columns = fs.statements.readSets[fs.readSet].columns;
  return "SELECT \"_pos\",\"_rev\"," + (fs.readSet == 0 ? map.columnList : columnListOf(map, columns)) + " FROM " + sqlQuoted(map.label);
}

const KeyMap* keyOfState(const FileState& fs) {
  assert(fs.key >= -1 && fs.key < static_cast<int>(fs.map->keys.size()));
  return fs.key >= 0 ? &fs.map->keys[static_cast<std::size_t>(fs.key)] : nullptr;
}

const KeyMap& keyMap(const FileState& fs, const Key& key) {
  if (!key.file || key.index < 0) throw std::invalid_argument("no key given");
  assert(fs.map->decl == key.file && static_cast<std::size_t>(key.index) < fs.map->keys.size());
  return fs.map->keys[static_cast<std::size_t>(key.index)];
}

void resetCursor(FileState& fs) {
  if (fs.live) sqlite3_reset(fs.cursor);
  fs.live = false;
  fs.hasRow = false;
}

// Wipes the saved key values, position, limit and condition; callers therefore set theirs after
// this call, never before.
void startSet(FileState& fs, int key, Pending pending) {
  resetCursor(fs);
  fs.key = key;
  fs.within = 0;
  fs.pending = pending;
  fs.saved.clear();
  fs.savedPos = 0;
  fs.condition = 0;
  fs.conditionValues.clear();
}

// PUT compares the buffer with this copy to find the changed fields, so call it only while buffer
// and stored record agree.
void keepAsRead(FileState& fs) {
  const auto* record = static_cast<const unsigned char*>(fs.map->decl->buffer());
  fs.asRead.assign(record, record + fs.map->decl->layout.size());
}

int runWrite(sqlite3_stmt* stmt) {
  int rc = writeInTurn(threadStore(), [stmt] { return sqlite3_step(stmt); });
  sqlite3_reset(stmt);
  return rc;
}

// Column values belong to the current step, so `row` must copy what it keeps. A step that fails
// ends the loop, and its code is returned.
int runWriteReturning(sqlite3_stmt* stmt, const std::function<void(sqlite3_stmt*)>& row) {
  const int rc = writeInTurn(threadStore(), [stmt, &row] {
    int step = sqlite3_step(stmt);
    while (step == SQLITE_ROW) {
      row(stmt);
      step = sqlite3_step(stmt);
    }
    sqlite3_reset(stmt);  // ends the statement, and with it the write of its own
    return step;
  });
  sqlite3_reset(stmt);
  return rc;
}

}  // namespace rt::store
