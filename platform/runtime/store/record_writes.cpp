// The writing statements over this thread's connection (statements.h): ADD, PUT and DELETE of a record.
#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

#include "platform/runtime/core/byte_ranges.h"
#include "platform/runtime/store/guarded_writes.h"
#include "platform/runtime/store/linefile.h"
#include "platform/runtime/store/statement_state.h"
#include "platform/runtime/store/statements.h"

namespace rt {

using namespace store;

namespace {

// Inside this thread's write transaction: the position the file's next added record takes (schema.h),
// found once per transaction, and whether SQLite gives it by itself; 0 with the error posted when it
// cannot be read.
long long nextPositionInTurn(ThreadStore& ts, FileState& fs) {
  if (fs.nextPositionTurn == ts.writeTurn && fs.nextPosition != 0) return fs.nextPosition;
  sqlite3_stmt* stmt = fileStatement(fs, FileStatements::NextPosition, [&] { return positionsHeldSql(fs.map->label); });
  if (!stmt) return 0;
  const int rc = sqlite3_step(stmt);
  const long long highest = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
  const long long retired = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 1) : 0;
  sqlite3_reset(stmt);
  if (rc != SQLITE_ROW) {
    postSqliteError(ts.db(), rc);
    return 0;
  }
  fs.nextPosition = std::max(highest, retired) + 1;
  fs.nextPositionAppends = retired <= highest;
  fs.nextPositionTurn = ts.writeTurn;
  clearError();
  return fs.nextPosition;
}

}  // namespace

void ADD(const FileDecl& file) {
  FileState* fs = openFile(file);
  if (!fs) return;
  if (fs->map->lineFile) return line::add(*fs);
  if (plainWriteRefused(file)) return postError(kAccessDenied);
  ThreadStore& ts = threadStore();
  if (writeRefused(ts)) return;
  ts.parkForWrite(*fs);
  const TableMap& map = *fs->map;
  // Inside a transaction the next position is known once found, and named only when SQLite would not
  // give it by itself; outside one the statement finds it, so that no other connection's ADD comes in
  // between.
  long long at = 0;
  if (ts.transaction && (at = nextPositionInTurn(ts, *fs)) == 0) return;
  const bool named = at != 0 && !fs->nextPositionAppends;
  sqlite3_stmt* stmt = at == 0 ? fileStatement(*fs, FileStatements::Insert, [&] { return map.insertSql; })
                       : named ? fileStatement(*fs, FileStatements::InsertAt, [&] { return map.insertAtSql; })
                               : fileStatement(*fs, FileStatements::Append, [&] { return map.appendSql; });
  if (!stmt) return;
  if (named) sqlite3_bind_int64(stmt, 1, at);
  bindRow(map, stmt, named ? 2 : 1, file.buffer());
  int rc = runWrite(stmt);
  if (rc != SQLITE_DONE) return postSqliteError(ts.db(), rc);
  fs->current = sqlite3_last_insert_rowid(ts.db());
  if (at != 0) {
    assert(fs->current == at);
    // The table's highest is now past every retired position: SQLite gives the next one by itself.
    fs->nextPosition = fs->current + 1;
    fs->nextPositionAppends = true;
  }
  fs->currentRev = 0;
  keepAsRead(*fs);
  clearError();
}

namespace {

// The file's current record, ready to be rewritten or deleted; nullptr (error posted) when there is none or
// the write must not happen.
FileState* currentForWrite(const FileDecl& file, bool park = true) {
  FileState* fs = openFile(file);
  if (!fs) return nullptr;
  if (fs->map->lineFile || fs->current == 0) {
    postError(fs->map->lineFile ? kFunctionNotSupported : kRecordNotAvailable);
    return nullptr;
  }
  if (plainWriteRefused(file)) {
    postError(kAccessDenied);
    return nullptr;
  }
  ThreadStore& ts = threadStore();
  if (writeRefused(ts)) return nullptr;
  if (park) ts.parkForWrite(*fs);
  return fs;
}

// Whether the file's reading cursor may go on stepping across a rewrite of these columns of one record:
// inside a transaction, when none of them is a component of the cursor's key. SQLite keeps a statement
// that reads a table valid while the same connection changes rows in it; the rewritten record keeps its
// place in the key, so the cursor neither meets it again nor misses a record.
bool cursorOutlivesRewrite(const FileState& fs, const std::vector<int>& columns) {
  if (!threadStore().transaction || !fs.live) return false;
  if (fs.key < 0) return true;
  for (const KeyPart& p : fs.map->keys[static_cast<std::size_t>(fs.key)].parts)
    if (std::find(columns.begin(), columns.end(), p.column) != columns.end()) return false;
  return true;
}

// The UPDATE of only the fields that differ from the record as read, bound from the buffer: an UPDATE
// naming every field rewrites every key of the record, changed or not. nullptr with no error posted when
// the record as read is not known (or too many different sets of fields were written): then every field
// is written.
sqlite3_stmt* changedFieldsUpdate(FileState& fs, const void* record, std::vector<int>& changed) {
  constexpr std::size_t kMostSets = 16;
  const TableMap& map = *fs.map;
  if (fs.asRead.size() != map.decl->layout.size()) return nullptr;
  for (std::size_t i = 0; i < map.columns.size(); ++i)
    if (columnDiffers(map.columns[i], record, fs.asRead.data())) changed.push_back(static_cast<int>(i));
  auto& sets = fs.statements.changedUpdates;
  auto it = std::find_if(sets.begin(), sets.end(), [&](const FileStatements::ChangedUpdate& u) { return u.columns == changed; });
  if (it == sets.end()) {
    if (sets.size() >= kMostSets) return nullptr;
    sets.push_back({changed, nullptr});
    it = sets.end() - 1;
  }
  sqlite3_stmt* stmt = threadStore().statement(it->stmt, [&] { return updateSqlOf(map, changed); });
  if (!stmt) return nullptr;
  for (std::size_t k = 0; k < changed.size(); ++k)
    bindColumn(map.columns[static_cast<std::size_t>(changed[k])], stmt, static_cast<int>(k + 3), record);
  return stmt;
}

// The bytes of the file's record no column holds: one pass over the columns in the order of their fields,
// which a declaration gives in record order; sorted first only for one that does not.
std::vector<ByteRange> bytesBetweenColumns(const TableMap& map) {
  std::vector<ByteRange> held;
  held.reserve(map.columns.size());
  for (const Column& c : map.columns)
    held.push_back({c.field->offset + static_cast<std::size_t>(c.element) * c.field->elemSize, c.field->elemSize});
  if (!std::is_sorted(held.begin(), held.end(), [](const ByteRange& a, const ByteRange& b) { return a.offset < b.offset; }))
    held = mergedRanges(std::move(held));
  std::vector<ByteRange> between;
  std::size_t at = 0;
  for (const ByteRange& r : held) {
    if (r.offset > at) between.push_back({at, r.offset - at});
    at = std::max(at, r.end());
  }
  if (at < map.decl->layout.size()) between.push_back({at, map.decl->layout.size() - at});
  return between;
}

// Whether the file still holds its current record (changed or not): a rewrite that changed nothing
// asks, to tell a record another station changed from one it deleted.
bool recordStillHeld(FileState& fs) {
  const std::string& label = fs.map->label;
  sqlite3_stmt* stmt = fileStatement(fs, FileStatements::Revision, [&] { return "SELECT \"_rev\" FROM " + sqlQuoted(label) + " WHERE \"_pos\"=?1"; });
  if (!stmt) return true;
  sqlite3_bind_int64(stmt, 1, fs.current);
  const bool held = sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_reset(stmt);
  return held;
}

}  // namespace

void PUT(const FileDecl& file) {
  FileState* fs = currentForWrite(file, false);
  if (!fs) return;
  threadStore().tookAway(fs);  // the record as found may be gone: its key changed (takenAwaySerial)
  ThreadStore& ts = threadStore();
  const TableMap& map = *fs->map;
  const void* record = file.buffer();
  clearError();
  thread_local std::vector<int> changed;
  changed.clear();
  sqlite3_stmt* stmt = changedFieldsUpdate(*fs, record, changed);
  const bool changedOnly = stmt != nullptr;
  if (!stmt || !cursorOutlivesRewrite(*fs, changed)) ts.parkForWrite(*fs);
  if (!stmt) {
    if (ErrorCode()) return;
    stmt = fileStatement(*fs, FileStatements::Update, [&] { return map.updateSql; });
    if (!stmt) return;
    bindRow(map, stmt, 3, record);
  }
  sqlite3_bind_int64(stmt, 1, fs->current);
  sqlite3_bind_int64(stmt, 2, fs->currentRev);
  int rc = runWrite(stmt);
  if (rc != SQLITE_DONE) return postSqliteError(ts.db(), rc);
  if (sqlite3_changes(ts.db()) == 0) return postError(recordStillHeld(*fs) ? kRecordChanged : kRecordNotFound);
  ++fs->currentRev;
  // The record as read is the one written now: where only the fields that differed were written, the others
  // hold the same bytes already, and only those written (and the padding between fields) are taken, so that
  // a wide record is not copied whole at every rewrite.
  if (changedOnly) {
    auto* asRead = fs->asRead.data();
    const auto* written = static_cast<const unsigned char*>(record);
    for (const int i : changed) {
      const Column& c = map.columns[static_cast<std::size_t>(i)];
      const std::size_t at = c.field->offset + static_cast<std::size_t>(c.element) * c.field->elemSize;
      std::memcpy(asRead + at, written + at, c.field->elemSize);
    }
    if (!fs->betweenColumnsKnown) {
      fs->betweenColumns = bytesBetweenColumns(map);
      fs->betweenColumnsKnown = true;
    }
    for (const ByteRange& r : fs->betweenColumns) std::memcpy(asRead + r.offset, written + r.offset, r.length);
  } else {
    keepAsRead(*fs);
  }
  clearError();
}

void DELETE(const FileDecl& file) {
  FileState* fs = currentForWrite(file);
  if (!fs) return;
  threadStore().tookAway(fs);  // (takenAwaySerial)
  ThreadStore& ts = threadStore();
  sqlite3_stmt* retire = fileStatement(*fs, FileStatements::Retire, [&] { return fs->map->retireSql; });
  if (!retire) return;
  sqlite3_stmt* stmt = fileStatement(*fs, FileStatements::Delete, [&] { return fs->map->deleteSql; });
  if (!stmt) return;
  // The record's position is retired before the record goes, in the same turn: noted for a record that
  // stays (the delete fails, or finds it gone), it passes no position the table holds, and a record that
  // is gone always has its position noted, whatever stops the program between the two.
  sqlite3_bind_int64(retire, 1, fs->current);
  sqlite3_bind_int64(stmt, 1, fs->current);
  sqlite3_bind_int64(stmt, 2, fs->currentRev);
  int rc = writeInTurn(ts, [&] {
    int step = sqlite3_step(retire);
    sqlite3_reset(retire);
    if (step == SQLITE_DONE) step = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return step;
  });
  if (rc != SQLITE_DONE) return postSqliteError(ts.db(), rc);
  // Changed or deleted meanwhile, by another station: a record is deleted only as it was read.
  if (sqlite3_changes(ts.db()) == 0) return postError(recordStillHeld(*fs) ? kRecordChanged : kRecordNotFound);
  fs->current = 0;
  // The deleted record may have been the table's highest: the next position is named again.
  fs->nextPositionAppends = false;
  clearError();
}

}  // namespace rt
