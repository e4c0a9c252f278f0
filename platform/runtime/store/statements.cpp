// The record-file statements over this thread's connection (see statements.h).
#include "platform/runtime/store/statements.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <stdexcept>

#include "platform/runtime/core/record.h"
#include "platform/runtime/store/after_transaction.h"
#include "platform/runtime/store/guarded_writes.h"
#include "platform/runtime/store/linefile.h"
#include "platform/runtime/store/open_checks.h"
#include "platform/runtime/store/read_fields.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/store/thread_store.h"
#include "platform/runtime/store/write_wait.h"

namespace rt {

using namespace store;

namespace {

// Changes at every statement after which what this thread learnt of the records may no longer hold
// (knownStateSerial).
thread_local unsigned long long stateSerial = 0;

void* bufferOf(const FileDecl& f) { return f.buffer(); }

// The state of an open table file on this thread; nullptr (37 posted) when it is not open.
FileState* openFile(const FileDecl& f) {
  FileState& fs = threadStore().file(f);
  if (!fs.open || (!fs.map->lineFile && !threadStore().db())) {
    fs.open = false;
    postError(kFileNotOpen);
    return nullptr;
  }
  return &fs;
}

// The reading statements' columns: the position, the revision and the fields of the file's read set.
std::string selectList(const FileState& fs) {
  const TableMap& map = *fs.map;
  const std::vector<int>& columns = fs.statements.readSets[fs.readSet].columns;
  return "SELECT \"_pos\",\"_rev\"," + (fs.readSet == 0 ? map.columnList : columnListOf(map, columns)) + " FROM " + sqlQuoted(map.label);
}

const KeyMap* keyOfState(const FileState& fs) {
  assert(fs.key >= -1 && fs.key < static_cast<int>(fs.map->keys.size()));
  return fs.key >= 0 ? &fs.map->keys[static_cast<std::size_t>(fs.key)] : nullptr;
}

}  // namespace

namespace store {

// Where a reading cursor starts: the WHERE conditions of its parts, read one after the other. Saved key
// values are the parameters ?1..?n in key order, the saved position ?n+1.
//
// SQLite seeks an index once for a row-value comparison only over columns that run in the same direction,
// and never over the row position inside such a comparison. So "after (a, b, position)" in a key read
// forward is two parts, each one seek: the rest of the equal-key group (a=?1 AND b=?2 AND _pos>?3), then
// the keys beyond it ((a,b)>(?1,?2)). A key whose components change direction gets one part per run of
// equal direction, from the innermost out. A cursor kept to its first `within` key values has each part
// begin with their equalities, so that it ends with the last record that holds them.
std::vector<std::string> continuationParts(const TableMap& map, const KeyMap* key, bool forward, Pending start, int within) {
  struct Term {
    std::string column, collate;
    bool greater;  // rows after come with greater values
  };
  std::vector<Term> terms;
  if (key)
    for (const KeyPart& p : key->parts) {
      assert(p.column >= 0 && static_cast<std::size_t>(p.column) < map.columns.size());
      terms.push_back({sqlQuoted(map.columns[static_cast<std::size_t>(p.column)].name), p.noCase ? " COLLATE NOCASE" : "", p.descending != forward});
    }
  bool withPos = start == Pending::After || start == Pending::AtPosition;
  bool inclusive = start != Pending::After;
  std::size_t posParam = terms.size() + 1;
  auto param = [](std::size_t i) { return "?" + std::to_string(i + 1); };
  auto equalities = [&](std::size_t count) {
    std::string cond;
    for (std::size_t i = 0; i < count; ++i) cond += (i ? " AND " : "") + terms[i].column + "=" + param(i) + terms[i].collate;
    return cond;
  };
  // Terms [from, to) compared as one row value; the first of them decides the operator.
  auto comparison = [&](std::size_t from, std::size_t to, bool orEqual) {
    std::string op = std::string(terms[from].greater ? ">" : "<") + (orEqual ? "=" : "");
    if (to - from == 1) return terms[from].column + op + param(from) + terms[from].collate;
    std::string left, right;
    for (std::size_t i = from; i < to; ++i) {
      left += (i > from ? "," : "") + terms[i].column;
      right += (i > from ? "," : "") + param(i) + terms[i].collate;
    }
    return "(" + left + ")" + op + "(" + right + ")";
  };
  auto joined = [](std::string a, const std::string& b) { return a.empty() ? b : a + " AND " + b; };
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    if (runs.empty() || terms[i].greater != terms[runs.back().first].greater) runs.emplace_back(i, i + 1);
    else runs.back().second = i + 1;
  }
  std::vector<std::string> parts;
  if (start == Pending::Start) {
    parts.push_back(equalities(static_cast<std::size_t>(within)));
    return parts;
  }
  if (withPos) {
    std::string pos = std::string("\"_pos\"") + (forward ? ">" : "<") + (inclusive ? "=" : "") + param(posParam - 1);
    parts.push_back(joined(equalities(terms.size()), pos));
  }
  for (std::size_t r = runs.size(); r-- > 0;) {
    bool orEqual = !withPos && inclusive && r + 1 == runs.size();
    parts.push_back(joined(equalities(runs[r].first), comparison(runs[r].first, runs[r].second, orEqual)));
  }
  if (within > 0)
    for (std::string& part : parts) part = joined(equalities(static_cast<std::size_t>(within)), part);
  return parts;
}

std::string orderBy(const TableMap& map, const KeyMap* key, bool forward) {
  std::string order = " ORDER BY ";
  if (key)
    for (const KeyPart& p : key->parts) order += orderTerm(map, p, !forward) + ",";
  return order + (forward ? "\"_pos\"" : "\"_pos\" DESC");
}

}  // namespace store

namespace {

// The parts of the reading cursor that starts as `start` in the file's current key and this direction,
// each prepared once; nullptr (error posted) when one cannot be prepared.
const std::vector<sqlite3_stmt*>* cursorParts(FileState& fs, bool forward, Pending start) {
  const TableMap& map = *fs.map;
  const KeyMap* key = keyOfState(fs);
  int startIndex = start == Pending::FromValues ? 1 : start == Pending::After ? 2 : start == Pending::AtPosition ? 3 : 0;
  const std::size_t plain = (map.keys.size() + 1) * 8;  // one slot per (key or file order) x direction x start
  std::size_t widest = 0;
  for (const KeyMap& k : map.keys) widest = std::max(widest, k.parts.size());
  std::size_t slot = (static_cast<std::size_t>(fs.key + 1) * 2 + (forward ? 1 : 0)) * 4 + static_cast<std::size_t>(startIndex) +
                     static_cast<std::size_t>(fs.within) * plain +       // ... x leading values kept to
                     fs.condition * plain * (widest + 1);                 // ... x read condition
  auto& cursors = fs.reading().cursors;
  if (cursors.size() <= slot) cursors.resize(slot - slot % plain + plain);
  std::vector<sqlite3_stmt*>& parts = cursors[slot];
  if (!threadStore().db()) {  // (closes the statements of an earlier data set's connection)
    postError(kFileNotOpen);
    return nullptr;
  }
  // ( the statements of an earlier data set's connection)
  if (!parts.empty() && std::find(parts.begin(), parts.end(), nullptr) == parts.end()) return &parts;
  std::vector<std::string> conditions;
  if (startIndex == 0 && fs.within == 0) conditions.emplace_back();
  else conditions = continuationParts(map, key, forward, start, fs.within);
  if (parts.size() != conditions.size()) parts.assign(conditions.size(), nullptr);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    sqlite3_stmt* stmt = threadStore().statement(parts[i], [&] {
      std::string where = conditions[i];
      if (key && !key->filter.empty()) where = where.empty() ? key->filter : "(" + where + ") AND " + key->filter;
      // The read condition's values follow the key values and the position.
      const std::string tests = conditionTerm(fs, (key ? key->parts.size() : 0) + 2);
      if (!tests.empty()) where = where.empty() ? tests : "(" + where + ") AND " + tests;
      return selectList(fs) + (where.empty() ? "" : " WHERE " + where) + orderBy(map, key, forward);
    });
    if (!stmt) return nullptr;
  }
  return &parts;
}

void resetCursor(FileState& fs) {
  if (fs.live) sqlite3_reset(fs.cursor);
  fs.live = false;
  fs.hasRow = false;
}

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

// Keeps the buffer as the current record now stands in the data set.
void keepAsRead(FileState& fs) {
  const auto* record = static_cast<const unsigned char*>(bufferOf(*fs.map->decl));
  fs.asRead.assign(record, record + fs.map->decl->layout.size());
}

}  // namespace

namespace store {

void readCurrent(FileState& fs, sqlite3_stmt* stmt, int firstColumn) {
  fs.current = sqlite3_column_int64(stmt, firstColumn);
  fs.currentRev = sqlite3_column_int64(stmt, firstColumn + 1);
  if (fs.readSet == 0) readRow(*fs.map, stmt, firstColumn + 2, bufferOf(*fs.map->decl));
  else readColumns(*fs.map, stmt, firstColumn + 2, fs.reading().columns, bufferOf(*fs.map->decl));
  if (fs.reading().marked) {
    auto* record = static_cast<unsigned char*>(bufferOf(*fs.map->decl));
    for (const auto& [offset, length] : fs.reading().unreadBytes)
      std::copy_n(fs.reading().markers.begin() + static_cast<std::ptrdiff_t>(offset), length, record + offset);
  }
  keepAsRead(fs);
}

}  // namespace store

namespace {

// Makes part `i` of the cursor the one that steps, bound to the saved values.
void enterPart(FileState& fs, std::size_t i) {
  assert(fs.parts && i < fs.parts->size());
  fs.part = i;
  fs.cursor = (*fs.parts)[i];
  sqlite3_reset(fs.cursor);
  // ?1..?n the key values, ?n+1 the position, then the read condition's values.
  const KeyMap* key = keyOfState(fs);
  const std::size_t keyValues = key ? key->parts.size() : 0;
  const auto params = static_cast<std::size_t>(sqlite3_bind_parameter_count(fs.cursor));
  assert(params <= keyValues + 1 + fs.conditionValues.size());
  for (std::size_t p = 1; p <= params; ++p) {
    if (p <= keyValues) {
      if (p <= fs.saved.size()) bindValue(fs.cursor, static_cast<int>(p), fs.saved[p - 1]);
    } else if (p == keyValues + 1) {
      sqlite3_bind_int64(fs.cursor, static_cast<int>(p), fs.savedPos);
    } else {
      bindValue(fs.cursor, static_cast<int>(p), fs.conditionValues[p - keyValues - 2]);
    }
  }
}

void step(const FileDecl& f, bool forward) {
  FileState* fs = openFile(f);
  if (!fs) return;
  if (fs->map->lineFile) {
    if (!forward) return postError(kFunctionNotSupported);
    return line::next(*fs);
  }
  if (!(fs->live && fs->forward == forward)) {
    if (fs->live) parkCursor(*fs);
    if (fs->pending == Pending::None) return postError(kRecordNotAvailable);
    if (fs->pending == Pending::PastEnd) {
      if (fs->pastEndForward == forward) return postError(kRecordNotAvailable);
      fs->pending = Pending::Start;
    }
    const std::vector<sqlite3_stmt*>* parts = cursorParts(*fs, forward, fs->pending);
    if (!parts) return;
    fs->parts = parts;
    enterPart(*fs, 0);
    fs->live = true;
    fs->forward = forward;
  }
  int rc = sqlite3_step(fs->cursor);
  while (rc == SQLITE_DONE && fs->part + 1 < fs->parts->size()) {
    sqlite3_reset(fs->cursor);
    enterPart(*fs, fs->part + 1);
    rc = sqlite3_step(fs->cursor);
  }
  if (rc == SQLITE_ROW) {
    fs->hasRow = true;
    readCurrent(*fs, fs->cursor);
    clearError();
    return;
  }
  sqlite3_reset(fs->cursor);
  fs->live = false;
  fs->hasRow = false;
  if (rc != SQLITE_DONE) return postSqliteError(threadStore().db(), rc);
  fs->pending = Pending::PastEnd;
  fs->pastEndForward = forward;
  postError(kRecordNotAvailable);
}

// Runs a write statement in this thread's turn; returns the SQLite result.
int runWrite(sqlite3_stmt* stmt) {
  int rc = writeInTurn(threadStore(), [stmt] { return sqlite3_step(stmt); });
  sqlite3_reset(stmt);
  return rc;
}

const KeyMap& keyMap(const FileState& fs, const Key& key) {
  if (!key.file || key.index < 0) throw std::invalid_argument("no key given");
  assert(fs.map->decl == key.file && static_cast<std::size_t>(key.index) < fs.map->keys.size());
  return fs.map->keys[static_cast<std::size_t>(key.index)];
}

// The file's statement `which`, made from the text once per connection.
template <class MakeText>
sqlite3_stmt* fileStatement(FileState& fs, FileStatements::Fixed which, MakeText makeText) {
  return threadStore().statement(fs.statements.fixed[which], makeText);
}

}  // namespace

void CLEAR(const FileDecl& file, int direction) {
  clearRecord(*threadStore().file(file).map, file.buffer(), direction);
  clearError();
}

void OPEN(const FileDecl& file) {
  FileState& fs = threadStore().file(file);
  if (fs.open) return postError(kFileAlreadyOpen);
  if (fs.map->lineFile) return line::open(fs);
  sqlite3_stmt* stmt = threadStore().prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1");
  if (!stmt) return postError(kFileNotFound);
  sqlite3_bind_text(stmt, 1, fs.map->label.c_str(), -1, SQLITE_TRANSIENT);
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? postError(kFileNotFound) : postSqliteError(threadStore().db(), rc);
  fs.open = true;
  fs.current = 0;
  fs.pending = Pending::None;
  clearError();
}

void CLOSE(const FileDecl& file) {
  FileState& fs = threadStore().file(file);
  if (fs.map->lineFile) line::close(fs);
  resetCursor(fs);
  fs.open = false;
  fs.current = 0;
  fs.pending = Pending::None;
  clearError();
}

bool isOpen(const FileDecl& file) {
  FileState& fs = threadStore().file(file);
  return fs.open && (fs.map->lineFile || threadStore().db());
}

void SET(const FileDecl& file) {
  FileState* fs = openFile(file);
  if (!fs) return;
  if (fs->map->lineFile) return line::set(*fs);
  startSet(*fs, -1, Pending::Start);
  clearError();
}

void SET(const Key& key) {
  FileState* fs = openFile(*key.file);
  if (!fs) return;
  startSet(*fs, key.index, Pending::Start);
  clearError();
}

void SET(const Key& key, const Key& startFromBuffer) {
  FileState* fs = openFile(*key.file);
  if (!fs) return;
  if (startFromBuffer.file != key.file || startFromBuffer.index != key.index)
    throw std::invalid_argument("SET(key, key) needs the same key twice");
  const KeyMap& k = keyMap(*fs, key);
  startSet(*fs, key.index, Pending::FromValues);
  const void* record = key.file->buffer();
  for (const KeyPart& p : k.parts) fs->saved.push_back(columnValue(fs->map->columns[static_cast<std::size_t>(p.column)], record));
  clearError();
}

namespace store {

void setWithin(const Key& key, int within) {
  SET(key, key);
  if (ErrorCode() != 0) return;
  FileState& fs = threadStore().file(*key.file);
  fs.within = std::clamp(within, 0, static_cast<int>(fs.saved.size()));
}

}  // namespace store

namespace {

// The marker record of a read set that marks its unread columns: every unread column holds the marker.
void markUnreadColumns(const TableMap& map, FileStatements::ReadSet& set) {
  set.marked = true;
  set.markers.assign(map.decl->layout.size(), 0);
  for (std::size_t i = 0; i < map.columns.size(); ++i) {
    if (set.resultIndex[i] >= 0) continue;
    const store::Column& c = map.columns[i];
    FieldRef marker(*c.field, set.markers.data(), c.element);
    if (marker.isText()) marker.setText(std::string(static_cast<std::size_t>(marker.width()), '?'));
    else {
      try {
        marker.setNumber(Decimal(77));
      } catch (...) {
        marker.setNumber(Decimal(7));  // a DECIMAL of one digit
      }
    }
    set.unreadBytes.push_back({c.field->offset + static_cast<std::size_t>(c.element) * c.field->elemSize, c.field->elemSize});
  }
}

}  // namespace

void readOnlyFields(const FileDecl& file, const std::vector<int>& fields, UnreadFields unread) {
  FileState& fs = threadStore().file(file);
  const TableMap& map = *fs.map;
  std::vector<int> columns;
  if (!fields.empty()) {
    std::vector<bool> wanted(map.columns.size(), false);
    for (std::size_t i = 0; i < map.columns.size(); ++i) {
      const int field = static_cast<int>(map.columns[i].field - file.layout.fields().data());
      if (std::find(fields.begin(), fields.end(), field) != fields.end()) wanted[i] = true;
    }
    // The keys' fields are always read: a cursor continues from them after a write.
    for (const KeyMap& k : map.keys)
      for (const KeyPart& p : k.parts) wanted[static_cast<std::size_t>(p.column)] = true;
    for (std::size_t i = 0; i < wanted.size(); ++i)
      if (wanted[i]) columns.push_back(static_cast<int>(i));
  }
  const bool marked = unread == UnreadFields::Marked;
  auto& sets = fs.statements.readSets;
  std::size_t set = 0;
  if (!columns.empty() && columns.size() < map.columns.size()) {
    set = static_cast<std::size_t>(std::find_if(sets.begin(), sets.end(),
                                                [&](const FileStatements::ReadSet& s) { return s.columns == columns && s.marked == marked; }) -
                                   sets.begin());
    if (set == sets.size()) {
      FileStatements::ReadSet made;
      made.columns = columns;
      made.resultIndex.assign(map.columns.size(), -1);
      for (std::size_t i = 0; i < columns.size(); ++i) made.resultIndex[static_cast<std::size_t>(columns[i])] = static_cast<int>(i);
      made.byKey.assign(map.keys.size(), nullptr);
      if (marked) markUnreadColumns(map, made);
      parkCursor(fs);  // its statement is one of the sets, which may move now
      sets.push_back(std::move(made));
    }
  }
  if (set != fs.readSet) {
    parkCursor(fs);
    fs.readSet = set;
  }
  clearError();
}

RecordBytes bytesRead(const FileDecl& file) {
  FileState& fs = threadStore().file(file);
  const TableMap& map = *fs.map;
  std::vector<ByteRange> runs;
  runs.reserve(fs.reading().columns.size());
  for (const int i : fs.reading().columns) {
    const Column& c = map.columns[static_cast<std::size_t>(i)];
    runs.push_back({c.field->offset + static_cast<std::size_t>(c.element) * c.field->elemSize, c.field->elemSize});
  }
  return RecordBytes(std::move(runs));
}

void NEXT(const FileDecl& file) { step(file, true); }
void PREVIOUS(const FileDecl& file) { step(file, false); }

void GET(const Key& key) {
  FileState* fs = openFile(*key.file);
  if (!fs) return;
  const TableMap& map = *fs->map;
  const KeyMap& k = keyMap(*fs, key);
  assert(static_cast<std::size_t>(key.index) < fs->reading().byKey.size());
  sqlite3_stmt* stmt = threadStore().statement(fs->reading().byKey[static_cast<std::size_t>(key.index)], [&] {
    std::string where;
    for (std::size_t i = 0; i < k.parts.size(); ++i) {
      const KeyPart& p = k.parts[i];
      where += (i ? " AND " : "") + sqlQuoted(map.columns[static_cast<std::size_t>(p.column)].name) + "=?" + std::to_string(i + 1) +
               (p.noCase ? " COLLATE NOCASE" : "");
    }
    if (!k.filter.empty()) where += " AND " + k.filter;
    return selectList(*fs) + " WHERE " + where + orderBy(map, &k, true) + " LIMIT 1";
  });
  if (!stmt) return;
  const void* record = key.file->buffer();
  for (std::size_t i = 0; i < k.parts.size(); ++i)
    bindColumn(map.columns[static_cast<std::size_t>(k.parts[i].column)], stmt, static_cast<int>(i + 1), record);
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    readCurrent(*fs, stmt);
    sqlite3_reset(stmt);
    return clearError();
  }
  sqlite3_reset(stmt);
  if (rc == SQLITE_DONE) return postError(kRecordNotFound);
  postSqliteError(threadStore().db(), rc);
}

void GET(const FileDecl& file, Position position) {
  FileState* fs = openFile(file);
  if (!fs) return;
  sqlite3_stmt* stmt = threadStore().statement(fs->reading().byPosition, [&] { return selectList(*fs) + " WHERE \"_pos\"=?1"; });
  if (!stmt) return;
  sqlite3_bind_int64(stmt, 1, position);
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    readCurrent(*fs, stmt);
    sqlite3_reset(stmt);
    return clearError();
  }
  sqlite3_reset(stmt);
  if (rc == SQLITE_DONE) return postError(kRecordNotFound);
  postSqliteError(threadStore().db(), rc);
}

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

void PUT(const FileDecl& file) {
  ++stateSerial;
  FileState* fs = currentForWrite(file, false);
  if (!fs) return;
  ThreadStore& ts = threadStore();
  const TableMap& map = *fs->map;
  const void* record = file.buffer();
  clearError();
  thread_local std::vector<int> changed;
  changed.clear();
  sqlite3_stmt* stmt = changedFieldsUpdate(*fs, record, changed);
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
  keepAsRead(*fs);
  clearError();
}

void DELETE(const FileDecl& file) {
  ++stateSerial;
  FileState* fs = currentForWrite(file);
  if (!fs) return;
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

long long RECORDS(const FileDecl& file) {
  FileState* fs = openFile(file);
  if (!fs) return 0;
  if (fs->map->lineFile) return line::records(*fs);
  sqlite3_stmt* stmt = fileStatement(*fs, FileStatements::Count, [&] { return "SELECT count(*) FROM " + sqlQuoted(fs->map->label); });
  if (!stmt) return 0;
  int rc = sqlite3_step(stmt);
  long long n = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
  sqlite3_reset(stmt);
  if (rc != SQLITE_ROW) {
    postSqliteError(threadStore().db(), rc);
    return 0;
  }
  clearError();
  return n;
}

long long RECORDS(const Key& key) {
  FileState* fs = openFile(*key.file);
  if (!fs) return 0;
  const KeyMap& k = keyMap(*fs, key);
  assert(static_cast<std::size_t>(key.index) < fs->statements.countByKey.size());
  sqlite3_stmt* stmt = threadStore().statement(fs->statements.countByKey[static_cast<std::size_t>(key.index)], [&] {
    return "SELECT count(*) FROM " + sqlQuoted(fs->map->label) + (k.filter.empty() ? "" : " WHERE " + k.filter);
  });
  if (!stmt) return 0;
  int rc = sqlite3_step(stmt);
  long long n = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
  sqlite3_reset(stmt);
  if (rc != SQLITE_ROW) {
    postSqliteError(threadStore().db(), rc);
    return 0;
  }
  clearError();
  return n;
}

Position POSITION(const FileDecl& file) {
  FileState* fs = openFile(file);
  if (!fs) return 0;
  clearError();
  return fs->current;
}

void RESET(const FileDecl& file, Position position) {
  FileState* fs = openFile(file);
  if (!fs) return;
  startSet(*fs, -1, Pending::AtPosition);
  fs->savedPos = position;
  clearError();
}

void RESET(const Key& key, Position position) {
  FileState* fs = openFile(*key.file);
  if (!fs) return;
  sqlite3_stmt* stmt = threadStore().statement(fs->reading().byPosition, [&] { return selectList(*fs) + " WHERE \"_pos\"=?1"; });
  if (!stmt) return;
  sqlite3_bind_int64(stmt, 1, position);
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW) {
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? postError(kRecordNotFound) : postSqliteError(threadStore().db(), rc);
  }
  startSet(*fs, key.index, Pending::AtPosition);
  for (const KeyPart& p : keyMap(*fs, key).parts)
    fs->saved.push_back(resultValue(stmt, 2 + fs->reading().resultIndex[static_cast<std::size_t>(p.column)]));
  fs->savedPos = position;
  sqlite3_reset(stmt);
  clearError();
}

RecordAsRead recordAsRead(const FileDecl& file) {
  RecordAsRead read;
  FileState* fs = openFile(file);
  if (!fs) return read;
  if (fs->current == 0 || fs->asRead.size() != file.layout.size()) {
    postError(kRecordNotAvailable);
    return read;
  }
  read.position_ = fs->current;
  read.revision_ = fs->currentRev;
  read.bytes_ = fs->asRead;
  clearError();
  return read;
}

RecordAsRead recordAsRead(const KeyPosition& at) {
  RecordAsRead read;
  if (!at.valid() || at.position_ == 0) return read;
  read.position_ = at.position_;
  read.revision_ = at.revision_;
  read.bytes_ = at.record_;
  return read;
}

void makeCurrent(const FileDecl& file, const RecordAsRead& read) {
  FileState* fs = openFile(file);
  if (!fs) return;
  if (!read.valid() || read.bytes_.size() != file.layout.size()) return postError(kRecordNotAvailable);
  fs->current = read.position_;
  fs->currentRev = read.revision_;
  fs->asRead = read.bytes_;
  clearError();
}

KeyPosition POSITION(const Key& key) {
  KeyPosition at;
  FileState* fs = openFile(*key.file);
  if (!fs) return at;
  if (fs->current == 0) {
    postError(kRecordNotAvailable);
    return at;
  }
  keyMap(*fs, key);  // a key of the file
  at.key_ = key;
  at.position_ = fs->current;
  at.revision_ = fs->currentRev;
  // The key values as the record was read: the buffer may hold changes not written.
  const auto* record = static_cast<const unsigned char*>(key.file->buffer());
  const std::size_t size = key.file->layout.size();
  if (fs->asRead.size() == size) at.record_ = fs->asRead;
  else at.record_.assign(record, record + size);
  clearError();
  return at;
}

void RESET(const Key& key, const KeyPosition& at) {
  FileState* fs = openFile(*key.file);
  if (!fs) return;
  if (!(at.key_ == key) || at.record_.size() != key.file->layout.size()) throw std::invalid_argument("RESET from a position in another key");
  startSet(*fs, key.index, Pending::AtPosition);
  for (const KeyPart& p : keyMap(*fs, key).parts) fs->saved.push_back(columnValue(fs->map->columns[static_cast<std::size_t>(p.column)], at.record_.data()));
  fs->savedPos = at.position_;
  clearError();
}

long long AUTOINC(const FileDecl& file) {
  FileState* fs = openFile(file);
  if (!fs) return 0;
  const TableMap& map = *fs->map;
  if (map.autoColumn < 0) {
    postError(kFunctionNotSupported);
    return 0;
  }
  ThreadStore& ts = threadStore();
  if (writeRefused(ts)) return 0;
  ts.parkForWrite(*fs);
  assert(static_cast<std::size_t>(map.autoColumn) < map.columns.size());
  const Column& col = map.columns[static_cast<std::size_t>(map.autoColumn)];
  sqlite3_stmt* stmt = fileStatement(*fs, FileStatements::AutoNumber, [&] {
    std::string highest = "(SELECT coalesce(max(" + sqlQuoted(col.name) + "),0) FROM " + sqlQuoted(map.label) + ")";
    return "INSERT INTO _autonum(tbl,last) VALUES(?1," + highest + "+1) ON CONFLICT(tbl) DO UPDATE SET last=max(last," + highest +
           ")+1 RETURNING last";
  });
  if (!stmt) return 0;
  sqlite3_bind_text(stmt, 1, map.label.c_str(), -1, SQLITE_TRANSIENT);
  long long value = 0;
  int rc = writeInTurn(ts, [stmt, &value] {
    int step = sqlite3_step(stmt);
    if (step == SQLITE_ROW) {
      value = sqlite3_column_int64(stmt, 0);
      step = sqlite3_step(stmt);
    }
    sqlite3_reset(stmt);  // ends the statement, and with it the write of its own
    return step;
  });
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) {
    postSqliteError(ts.db(), rc);
    return 0;
  }
  FieldRef(*col.field, file.buffer(), col.element).setNumber(Decimal(value));
  clearError();
  return value;
}

namespace {

void beginTransaction(WaitClock::time_point deadline, std::initializer_list<const FileDecl*> files) {
  ThreadStore& ts = threadStore();
  if (ts.transaction) return postError(kLogoutActive);
  if (writeRefused(ts)) return;
  for (const FileDecl* f : files)
    if (!openFile(*f)) return;
  sqlite3* db = ts.db();
  if (!db) return postError(kFileNotOpen);
  ts.parkCursors();
  int rc = writeInTurn(
      ts, [db] { return sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); }, deadline);
  if (rc != SQLITE_OK) {
    postSqliteError(db, rc);
    // An interrupted BEGIN can leave the connection inside a transaction nobody holds: every later LOGOUT
    // would fail. The error stays posted.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  ts.transaction = true;
  ++ts.writeTurn;
  ++stateSerial;
  clearError();
}

}  // namespace

void LOGOUT(int seconds, std::initializer_list<const FileDecl*> files) {
  beginTransaction(WaitClock::now() + std::chrono::seconds(std::max(seconds, 0)), files);
}

void beginWriteTransaction(std::initializer_list<const FileDecl*> files) { beginTransaction(writeDeadline(), files); }

void beginStepTransaction(std::initializer_list<const FileDecl*> files) { LOGOUT(kStepLogoutSeconds, files); }

namespace {

void commitTransaction() {
  ++stateSerial;
  ThreadStore& ts = threadStore();
  if (!ts.transaction) return postError(kNoLogoutActive);
  sqlite3* db = ts.db();
  ts.transaction = false;
  if (!db) return postError(kFileNotOpen);
  ts.parkCursors();
  int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  // An interrupt noticed after the commit's last instruction is reported on a transaction that is already
  // written: the connection has left it. An interrupt before that leaves the transaction open.
  if (rc == SQLITE_INTERRUPT && sqlite3_get_autocommit(db)) rc = SQLITE_OK;
  if (rc != SQLITE_OK) {
    int code = sqlite3_extended_errcode(db);
    std::string text = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return postFileSystemError(code, text);
  }
  clearError();
}

void rollBackTransaction() {
  ++stateSerial;
  ThreadStore& ts = threadStore();
  if (!ts.transaction) return postError(kNoLogoutActive);
  sqlite3* db = ts.db();
  ts.transaction = false;
  if (!db) return postError(kFileNotOpen);
  ts.parkCursors();
  if (!sqlite3_get_autocommit(db)) {
    int rc = sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return postSqliteError(db, rc);
  }
  ts.refreshRevisions();
  clearError();
}

}  // namespace

void COMMIT() {
  commitTransaction();
  transactionEnded();
}

void ROLLBACK() {
  rollBackTransaction();
  transactionEnded();
}

bool inTransaction() {
  ThreadStore& ts = threadStore();
  return ts.transaction && ts.db();
}

unsigned long long knownStateSerial() { return stateSerial; }

namespace {

// Whether the data set holds the file's table: SQLITE_ROW when it does, SQLITE_DONE when not, else the error.
int tableHeld(ThreadStore& ts, const TableMap& map) {
  sqlite3_stmt* stmt = ts.prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1");
  if (!stmt) return SQLITE_ERROR;
  sqlite3_bind_text(stmt, 1, map.label.c_str(), -1, SQLITE_TRANSIENT);
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc;
}

}  // namespace

void CREATE(const FileDecl& file) {
  if (plainWriteRefused(file)) return postError(kAccessDenied);  // it would empty the file
  ++stateSerial;
  FileState& fs = threadStore().file(file);
  if (fs.map->lineFile) return line::create(fs);
  ThreadStore& ts = threadStore();
  if (!ts.db()) return postError(kPathNotFound);
  if (writeRefused(ts)) return;
  ts.parkCursors();
  ++ts.writeTurn;  // the file's make-up changes: its next position is found again
  const bool own = !ts.transaction;
  sqlite3* db = ts.db();
  auto exec = [db](const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); };
  int rc = writeInTurn(ts, [&] {
    // What the table is made from is read under the write lock, as the data set is when it is written.
    if (own)
      if (const int begun = exec("BEGIN IMMEDIATE"); begun != SQLITE_OK) return begun;
    const int held = tableHeld(ts, *fs.map);
    if (held != SQLITE_ROW && held != SQLITE_DONE) return held;
    int read = SQLITE_OK;
    const std::string trigger = retireTriggerWhereCarried(db, fs.map->label, read);
    if (read != SQLITE_OK) return read;
    // The records replaced keep their positions to themselves: the new ones come after them.
    std::string sql =
        held == SQLITE_ROW ? retireTableSql(fs.map->label) + ";DROP TABLE " + sqlQuoted(fs.map->label) + ";" : "";
    sql += createTableSql(*fs.map, fs.map->label) + ";" + trigger;
    for (const KeyMap& k : fs.map->keys) sql += createIndexSql(*fs.map, fs.map->label, k) + ";";
    return exec(own ? sql + "COMMIT;" : sql);
  });
  if (rc != SQLITE_OK) {
    postSqliteError(ts.db(), rc);
    if (own && !sqlite3_get_autocommit(ts.db())) sqlite3_exec(ts.db(), "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  clearError();
}

void REMOVE(const FileDecl& file) {
  if (plainWriteRefused(file)) return postError(kAccessDenied);
  ++stateSerial;
  FileState& fs = threadStore().file(file);
  if (fs.open) return postError(kAccessDenied);
  if (fs.map->lineFile) return line::remove(fs);
  ThreadStore& ts = threadStore();
  if (!ts.db()) return postError(kFileNotFound);
  if (writeRefused(ts)) return;
  ts.parkCursors();
  ++ts.writeTurn;  // the file's make-up changes: its next position is found again
  int rc = tableHeld(ts, *fs.map);
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? postError(kFileNotFound) : postSqliteError(ts.db(), rc);
  // The table goes with its mark of a made table: the data set is not damaged for the lack of it. Its
  // records' positions stay retired, should it be made again.
  const std::string drop = retireTableSql(fs.map->label) + ";DROP TABLE " + sqlQuoted(fs.map->label) + ";" + forgetMadeTable(fs.map->label);
  rc = writeInTurn(ts, [&] { return sqlite3_exec(ts.db(), drop.c_str(), nullptr, nullptr, nullptr); });
  if (rc != SQLITE_OK) return postSqliteError(ts.db(), rc);
  clearError();
}

void dropKeys(const FileDecl& file) {
  FileState& fs = threadStore().file(file);
  ThreadStore& ts = threadStore();
  if (!ts.db()) return postError(kFileNotOpen);
  if (writeRefused(ts)) return;
  ts.parkCursors();
  ++ts.writeTurn;  // the file's make-up changes: its next position is found again
  for (const KeyMap& k : fs.map->keys) {
    int rc = sqlite3_exec(ts.db(), ("DROP INDEX IF EXISTS " + sqlQuoted(indexName(fs.map->label, k.name))).c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return postSqliteError(ts.db(), rc);
  }
  clearError();
}

void BUILD(const FileDecl& file) {
  FileState& fs = threadStore().file(file);
  ThreadStore& ts = threadStore();
  if (!ts.db()) return postError(kFileNotOpen);
  if (writeRefused(ts)) return;
  ts.parkCursors();
  ++ts.writeTurn;  // the file's make-up changes: its next position is found again
  for (const KeyMap& k : fs.map->keys) {
    std::string sql = createIndexSql(*fs.map, fs.map->label, k);
    sql.insert(sql.find("INDEX ") + 6, "IF NOT EXISTS ");
    int rc = sqlite3_exec(ts.db(), sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return postSqliteError(ts.db(), rc);
  }
  // Keys built after a bulk load: the planner's statistics of the file, so that it chooses between the
  // keys and a scan by what the rows hold.
  int rc = sqlite3_exec(ts.db(), ("ANALYZE " + sqlQuoted(fs.map->label)).c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return postSqliteError(ts.db(), rc);
  clearError();
}

void setName(const FileDecl& file, std::string_view name) {
  threadStore().file(file).lineName = std::string(name);
}

std::string name(const FileDecl& file) { return line::path(threadStore().file(file)); }

}  // namespace rt
