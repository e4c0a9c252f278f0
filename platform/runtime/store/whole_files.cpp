// Statements on whole files (statements.h): CREATE and REMOVE of a table or a line file, its keys dropped
// and built again, a line file's name.
#include "platform/runtime/store/guarded_writes.h"
#include "platform/runtime/store/linefile.h"
#include "platform/runtime/store/open_checks.h"
#include "platform/runtime/store/statement_state.h"
#include "platform/runtime/store/statements.h"

namespace rt {

using namespace store;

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

// A file's make-up (its table or its keys) about to change: false (error posted: `noConnection` when the
// thread has no data set) when it may not be changed now.
bool makeUpChanging(ThreadStore& ts, int noConnection) {
  if (!ts.db()) {
    postError(noConnection);
    return false;
  }
  if (writeRefused(ts)) return false;
  ts.parkCursors();
  ++ts.writeTurn;  // the file's make-up changes: its next position is found again
  return true;
}

}  // namespace

void CREATE(const FileDecl& file) {
  if (plainWriteRefused(file)) return postError(kAccessDenied);  // it would empty the file
  ThreadStore& ts = threadStore();
  FileState& fs = ts.file(file);
  ts.tookAway(&fs);
  if (fs.map->lineFile) return line::create(fs);
  if (!makeUpChanging(ts, kPathNotFound)) return;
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
  ThreadStore& ts = threadStore();
  FileState& fs = ts.file(file);
  ts.tookAway(&fs);
  if (fs.open) return postError(kAccessDenied);
  if (fs.map->lineFile) return line::remove(fs);
  if (!makeUpChanging(ts, kFileNotFound)) return;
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
  if (!makeUpChanging(ts, kFileNotOpen)) return;
  for (const KeyMap& k : fs.map->keys) {
    int rc = sqlite3_exec(ts.db(), ("DROP INDEX IF EXISTS " + sqlQuoted(indexName(fs.map->label, k.name))).c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return postSqliteError(ts.db(), rc);
  }
  clearError();
}

void BUILD(const FileDecl& file) {
  FileState& fs = threadStore().file(file);
  ThreadStore& ts = threadStore();
  if (!makeUpChanging(ts, kFileNotOpen)) return;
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
