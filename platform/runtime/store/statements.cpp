// The record-file statements over this thread's connection (see statements.h).
#include "platform/runtime/store/statements.h"

#include <stdexcept>

#include "platform/runtime/core/record.h"
#include "platform/runtime/store/linefile.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/store/thread_store.h"

namespace rt {

using namespace store;

namespace {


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

std::string selectList(const TableMap& map) { return "SELECT \"_pos\",\"_rev\"," + map.columnList + " FROM " + quoted(map.label); }

std::string keyExpr(const TableMap& map, const KeyPart& p) {
  std::string e = quoted(map.columns[static_cast<std::size_t>(p.column)].name);
  if (p.noCase) e += " COLLATE NOCASE";
  return e;
}

// The condition "row comes after (or at, when inclusive) the values ?1..?n [and position ?n+1]" in the
// key's order read forward, or before them read backward.
std::string positionCondition(const TableMap& map, const KeyMap* key, bool forward, bool inclusive, bool withPos) {
  struct Term {
    std::string expr;
    bool ascending;
  };
  std::vector<Term> terms;
  if (key)
    for (const KeyPart& p : key->parts) terms.push_back({keyExpr(map, p), !p.descending});
  if (withPos) terms.push_back({"\"_pos\"", true});
  auto op = [&](const Term& t, bool strict) {
    bool greater = t.ascending == forward;
    return std::string(greater ? ">" : "<") + (strict ? "" : "=");
  };
  std::string cond;
  for (int i = static_cast<int>(terms.size()) - 1; i >= 0; --i) {
    const Term& t = terms[static_cast<std::size_t>(i)];
    std::string param = "?" + std::to_string(i + 1);
    bool last = i == static_cast<int>(terms.size()) - 1;
    if (last)
      cond = t.expr + op(t, !inclusive) + param;
    else
      cond = "(" + t.expr + op(t, true) + param + " OR (" + t.expr + "=" + param + " AND " + cond + "))";
  }
  // A leading range on the first component lets the index scan start there.
  const Term& first = terms.front();
  return first.expr + op(first, false) + "?1 AND " + cond;
}

std::string orderBy(const TableMap& map, const KeyMap* key, bool forward) {
  std::string order = " ORDER BY ";
  if (key)
    for (const KeyPart& p : key->parts) order += orderTerm(map, p, !forward) + ",";
  return order + (forward ? "\"_pos\"" : "\"_pos\" DESC");
}

void resetCursor(FileState& fs) {
  if (fs.live) sqlite3_reset(fs.cursor);
  fs.live = false;
  fs.hasRow = false;
}

void startSet(FileState& fs, int key, Pending pending) {
  resetCursor(fs);
  fs.key = key;
  fs.pending = pending;
  fs.saved.clear();
  fs.savedPos = 0;
}

void readCurrent(FileState& fs, sqlite3_stmt* stmt) {
  fs.current = sqlite3_column_int64(stmt, 0);
  fs.currentRev = sqlite3_column_int64(stmt, 1);
  readRow(*fs.map, stmt, 2, bufferOf(*fs.map->decl));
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
    const TableMap& map = *fs->map;
    const KeyMap* key = fs->key >= 0 ? &map.keys[static_cast<std::size_t>(fs->key)] : nullptr;
    std::string where;
    bool bindSaved = false;
    switch (fs->pending) {
      case Pending::FromValues: where = positionCondition(map, key, forward, true, false); bindSaved = true; break;
      case Pending::After: where = positionCondition(map, key, forward, false, true); bindSaved = true; break;
      case Pending::AtPosition: where = positionCondition(map, key, forward, true, true); bindSaved = true; break;
      default: break;
    }
    if (key && !key->filter.empty()) where = where.empty() ? key->filter : "(" + where + ") AND " + key->filter;
    std::string sql = selectList(map) + (where.empty() ? "" : " WHERE " + where) + orderBy(map, key, forward);
    sqlite3_stmt* stmt = threadStore().prepare(sql);
    if (!stmt) return;
    if (bindSaved) {
      int param = 1;
      for (const SqlValue& v : fs->saved) bindValue(stmt, param++, v);
      if (fs->pending != Pending::FromValues) sqlite3_bind_int64(stmt, param, fs->savedPos);
    }
    fs->cursor = stmt;
    fs->live = true;
    fs->forward = forward;
  }
  int rc = sqlite3_step(fs->cursor);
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

// Runs a write statement; returns the SQLite result.
int runWrite(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc;
}

const KeyMap& keyMap(const Key& key) {
  if (!key.file || key.index < 0) throw std::invalid_argument("no key given");
  return tableMap(*key.file).keys[static_cast<std::size_t>(key.index)];
}

}  // namespace

void CLEAR(const FileDecl& file, int direction) {
  clearRecord(tableMap(file), file.buffer(), direction);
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
  const KeyMap& k = keyMap(key);
  startSet(*fs, key.index, Pending::FromValues);
  const void* record = key.file->buffer();
  for (const KeyPart& p : k.parts) fs->saved.push_back(valueOf(fs->map->columns[static_cast<std::size_t>(p.column)], record));
  clearError();
}

void NEXT(const FileDecl& file) { step(file, true); }
void PREVIOUS(const FileDecl& file) { step(file, false); }

void GET(const Key& key) {
  FileState* fs = openFile(*key.file);
  if (!fs) return;
  const TableMap& map = *fs->map;
  const KeyMap& k = keyMap(key);
  std::string where;
  for (std::size_t i = 0; i < k.parts.size(); ++i)
    where += (i ? " AND " : "") + keyExpr(map, k.parts[i]) + "=?" + std::to_string(i + 1);
  if (!k.filter.empty()) where += " AND " + k.filter;
  sqlite3_stmt* stmt = threadStore().prepare(selectList(map) + " WHERE " + where + orderBy(map, &k, true) + " LIMIT 1");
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
  sqlite3_stmt* stmt = threadStore().prepare(selectList(*fs->map) + " WHERE \"_pos\"=?1");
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

void ADD(const FileDecl& file) {
  FileState* fs = openFile(file);
  if (!fs) return;
  if (fs->map->lineFile) return line::add(*fs);
  ThreadStore& ts = threadStore();
  if (transactionLost(ts)) return;
  ts.parkForWrite(*fs);
  const TableMap& map = *fs->map;
  sqlite3_stmt* stmt = ts.prepare(map.insertSql);
  if (!stmt) return;
  bindRow(map, stmt, 1, file.buffer());
  int rc = runWrite(stmt);
  if (rc != SQLITE_DONE) return postSqliteError(ts.db(), rc);
  fs->current = sqlite3_last_insert_rowid(ts.db());
  fs->currentRev = 0;
  clearError();
}

// The file's current record, ready to be rewritten or deleted; nullptr (error posted) when there is none or
// the write must not happen.
FileState* currentForWrite(const FileDecl& file) {
  FileState* fs = openFile(file);
  if (!fs) return nullptr;
  if (fs->map->lineFile || fs->current == 0) {
    postError(fs->map->lineFile ? kFunctionNotSupported : kRecordNotAvailable);
    return nullptr;
  }
  ThreadStore& ts = threadStore();
  if (transactionLost(ts)) return nullptr;
  ts.parkForWrite(*fs);
  return fs;
}

void PUT(const FileDecl& file) {
  FileState* fs = currentForWrite(file);
  if (!fs) return;
  ThreadStore& ts = threadStore();
  const TableMap& map = *fs->map;
  sqlite3_stmt* stmt = ts.prepare(map.updateSql);
  if (!stmt) return;
  sqlite3_bind_int64(stmt, 1, fs->current);
  sqlite3_bind_int64(stmt, 2, fs->currentRev);
  bindRow(map, stmt, 3, file.buffer());
  int rc = runWrite(stmt);
  if (rc != SQLITE_DONE) return postSqliteError(ts.db(), rc);
  if (sqlite3_changes(ts.db()) == 0) return postError(kRecordChanged);
  ++fs->currentRev;
  clearError();
}

void DELETE(const FileDecl& file) {
  FileState* fs = currentForWrite(file);
  if (!fs) return;
  ThreadStore& ts = threadStore();
  sqlite3_stmt* stmt = ts.prepare(fs->map->deleteSql);
  if (!stmt) return;
  sqlite3_bind_int64(stmt, 1, fs->current);
  int rc = runWrite(stmt);
  if (rc != SQLITE_DONE) return postSqliteError(ts.db(), rc);
  if (sqlite3_changes(ts.db()) == 0) return postError(kRecordNotAvailable);
  fs->current = 0;
  clearError();
}

long long RECORDS(const FileDecl& file) {
  FileState* fs = openFile(file);
  if (!fs) return 0;
  if (fs->map->lineFile) return line::records(*fs);
  sqlite3_stmt* stmt = threadStore().prepare("SELECT count(*) FROM " + quoted(fs->map->label));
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
  const KeyMap& k = keyMap(key);
  sqlite3_stmt* stmt = threadStore().prepare("SELECT count(*) FROM " + quoted(fs->map->label) + (k.filter.empty() ? "" : " WHERE " + k.filter));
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
  const TableMap& map = *fs->map;
  sqlite3_stmt* stmt = threadStore().prepare(selectList(map) + " WHERE \"_pos\"=?1");
  if (!stmt) return;
  sqlite3_bind_int64(stmt, 1, position);
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW) {
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? postError(kRecordNotFound) : postSqliteError(threadStore().db(), rc);
  }
  startSet(*fs, key.index, Pending::AtPosition);
  for (const KeyPart& p : keyMap(key).parts) fs->saved.push_back(valueOf(stmt, 2 + p.column));
  fs->savedPos = position;
  sqlite3_reset(stmt);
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
  if (transactionLost(ts)) return 0;
  ts.parkForWrite(*fs);
  const Column& col = map.columns[static_cast<std::size_t>(map.autoColumn)];
  std::string highest = "(SELECT coalesce(max(" + quoted(col.name) + "),0) FROM " + quoted(map.label) + ")";
  sqlite3_stmt* stmt = ts.prepare("INSERT INTO _autonum(tbl,last) VALUES(?1," + highest + "+1) ON CONFLICT(tbl) DO UPDATE SET last=max(last," +
                                  highest + ")+1 RETURNING last");
  if (!stmt) return 0;
  sqlite3_bind_text(stmt, 1, map.label.c_str(), -1, SQLITE_TRANSIENT);
  int rc = sqlite3_step(stmt);
  long long value = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
  if (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) {
    postSqliteError(ts.db(), rc);
    return 0;
  }
  FieldRef(*col.field, file.buffer(), col.element).setNumber(Decimal(value));
  clearError();
  return value;
}

void LOGOUT(int seconds, std::initializer_list<const FileDecl*> files) {
  ThreadStore& ts = threadStore();
  if (ts.transaction) return postError(kLogoutActive);
  for (const FileDecl* f : files)
    if (!openFile(*f)) return;
  sqlite3* db = ts.db();
  if (!db) return postError(kFileNotOpen);
  ts.parkCursors();
  sqlite3_busy_timeout(db, seconds > 0 ? seconds * 1000 : 0);
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db, kDefaultBusyMs);
  if (rc != SQLITE_OK) return postSqliteError(db, rc);
  ts.transaction = true;
  clearError();
}

void COMMIT() {
  ThreadStore& ts = threadStore();
  if (!ts.transaction) return postError(kNoLogoutActive);
  sqlite3* db = ts.db();
  ts.transaction = false;
  if (!db) return postError(kFileNotOpen);
  ts.parkCursors();
  int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    int code = sqlite3_extended_errcode(db);
    std::string text = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return postFileSystemError(code, text);
  }
  clearError();
}

void ROLLBACK() {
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

bool inTransaction() {
  ThreadStore& ts = threadStore();
  return ts.transaction && ts.db();
}

void CREATE(const FileDecl& file) {
  FileState& fs = threadStore().file(file);
  if (fs.map->lineFile) return line::create(fs);
  ThreadStore& ts = threadStore();
  if (!ts.db()) return postError(kPathNotFound);
  if (transactionLost(ts)) return;
  ts.parkCursors();
  std::string sql = "DROP TABLE IF EXISTS " + quoted(fs.map->label) + ";" + createTableSql(*fs.map, fs.map->label) + ";";
  for (const KeyMap& k : fs.map->keys) sql += createIndexSql(*fs.map, fs.map->label, k) + ";";
  bool own = !ts.transaction;
  if (own) sql = "BEGIN IMMEDIATE;" + sql + "COMMIT;";
  int rc = sqlite3_exec(ts.db(), sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    postSqliteError(ts.db(), rc);
    if (own && !sqlite3_get_autocommit(ts.db())) sqlite3_exec(ts.db(), "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  clearError();
}

void REMOVE(const FileDecl& file) {
  FileState& fs = threadStore().file(file);
  if (fs.open) return postError(kAccessDenied);
  if (fs.map->lineFile) return line::remove(fs);
  ThreadStore& ts = threadStore();
  if (!ts.db()) return postError(kFileNotFound);
  if (transactionLost(ts)) return;
  ts.parkCursors();
  sqlite3_stmt* stmt = ts.prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1");
  if (!stmt) return;
  sqlite3_bind_text(stmt, 1, fs.map->label.c_str(), -1, SQLITE_TRANSIENT);
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_ROW) return postError(kFileNotFound);
  rc = sqlite3_exec(ts.db(), ("DROP TABLE " + quoted(fs.map->label)).c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return postSqliteError(ts.db(), rc);
  clearError();
}

void dropKeys(const FileDecl& file) {
  FileState& fs = threadStore().file(file);
  ThreadStore& ts = threadStore();
  if (!ts.db()) return postError(kFileNotOpen);
  if (transactionLost(ts)) return;
  ts.parkCursors();
  for (const KeyMap& k : fs.map->keys) {
    int rc = sqlite3_exec(ts.db(), ("DROP INDEX IF EXISTS " + quoted(indexName(fs.map->label, k.name))).c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return postSqliteError(ts.db(), rc);
  }
  clearError();
}

void BUILD(const FileDecl& file) {
  FileState& fs = threadStore().file(file);
  ThreadStore& ts = threadStore();
  if (!ts.db()) return postError(kFileNotOpen);
  if (transactionLost(ts)) return;
  ts.parkCursors();
  for (const KeyMap& k : fs.map->keys) {
    std::string sql = createIndexSql(*fs.map, fs.map->label, k);
    sql.insert(sql.find("INDEX ") + 6, "IF NOT EXISTS ");
    int rc = sqlite3_exec(ts.db(), sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return postSqliteError(ts.db(), rc);
  }
  clearError();
}

void setName(const FileDecl& file, std::string_view name) {
  threadStore().file(file).lineName = std::string(name);
}

std::string name(const FileDecl& file) { return line::path(threadStore().file(file)); }

}  // namespace rt
