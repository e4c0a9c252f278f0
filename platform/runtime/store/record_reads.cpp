// The reading statements over this thread's connection (statements.h): CLEAR, OPEN and CLOSE, SET, NEXT and
// PREVIOUS through a reading cursor of one or more parts, GET by a key or a position, and the fields a read
// fills.
#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "platform/runtime/core/record.h"
#include "platform/runtime/store/linefile.h"
#include "platform/runtime/store/read_fields.h"
#include "platform/runtime/store/statement_state.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"

namespace rt {

using namespace store;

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

}  // namespace

namespace store {

void readCurrent(FileState& fs, sqlite3_stmt* stmt, int firstColumn) {
  fs.current = sqlite3_column_int64(stmt, firstColumn);
  fs.currentRev = sqlite3_column_int64(stmt, firstColumn + 1);
  if (fs.readSet == 0) readRow(*fs.map, stmt, firstColumn + 2, fs.map->decl->buffer());
  else readColumns(*fs.map, stmt, firstColumn + 2, fs.reading().columns, fs.map->decl->buffer());
  if (fs.reading().marked) {
    auto* record = static_cast<unsigned char*>(fs.map->decl->buffer());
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

}  // namespace

namespace {

// The record a GET's statement finds, read into the buffer as the current one (35 when there is none).
void readFound(FileState& fs, sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    readCurrent(fs, stmt);
    sqlite3_reset(stmt);
    return clearError();
  }
  sqlite3_reset(stmt);
  if (rc == SQLITE_DONE) return postError(kRecordNotFound);
  postSqliteError(threadStore().db(), rc);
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
  readFound(*fs, stmt);
}

void GET(const FileDecl& file, Position position) {
  FileState* fs = openFile(file);
  if (!fs) return;
  sqlite3_stmt* stmt = threadStore().statement(fs->reading().byPosition, [&] { return selectList(*fs) + " WHERE \"_pos\"=?1"; });
  if (!stmt) return;
  sqlite3_bind_int64(stmt, 1, position);
  readFound(*fs, stmt);
}

}  // namespace rt
