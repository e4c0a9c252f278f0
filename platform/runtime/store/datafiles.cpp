// Data files handled as files: remove, rename and copy as table operations.
#include "platform/runtime/store/datafiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/guarded_writes.h"
#include "platform/runtime/store/open_checks.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/store/thread_store.h"

namespace rt {

using namespace store;

namespace {

namespace fs = std::filesystem;

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string slashes(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

bool sameFolder(const fs::path& a, const fs::path& b) {
  std::error_code e1, e2;
  return fs::weakly_canonical(a.empty() ? "." : a, e1) == fs::weakly_canonical(b.empty() ? "." : b, e2);
}

struct Target {
  const FileDecl* file = nullptr;
  const TableMap* map = nullptr;
  std::string table;   // in the data set (or in the other data set / template)
  std::string source;  // "" = this data set; else the SQLite file to attach
};

// The data file a path names; map == nullptr when it names none.
Target resolve(const std::string& rawPath, bool allowOutside) {
  Target t;
  fs::path path(slashes(rawPath));
  std::string stem = upper(path.stem().string());
  std::string ext = lower(path.extension().string());
  if (!ext.empty()) ext.erase(0, 1);
  for (const FileDecl* f : storeFiles()) {
    const TableMap& map = tableMap(*f);
    if (map.lineFile || upper(fs::path(std::string(f->fileName)).stem().string()) != stem) continue;
    t.file = f;
    t.map = &map;
    t.table = ext == "tps" ? map.label : map.label + "$" + ext;
    break;
  }
  if (sameFolder(path.parent_path(), fs::path(storeFolder()))) return t;
  if (!allowOutside) {
    t.file = nullptr;
    t.map = nullptr;
    return t;
  }
  // Another data set's folder, or a template file.
  fs::path other = path.parent_path() / fs::path(storeDatabasePath()).filename();
  struct stat st {};
  if (::stat(path.string().c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    t.source = path.string();
    if (t.map) t.table = t.map->label;
  } else {
    t.source = other.string();
  }
  return t;
}

// Whether the path names the table of a file guarded for the keepers of its rules, and no keeper holds this
// thread's writes: its records are not to come or go by a file operation then (a table set aside under
// another extension is no guarded file's).
bool guardedTable(const Target& t) { return t.file && t.table == t.map->label && plainWriteRefused(*t.file); }

int exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

bool tableExists(sqlite3* db, const std::string& schema, const std::string& table) {
  sqlite3_stmt* stmt = nullptr;
  std::string sql = "SELECT 1 FROM " + schema + ".sqlite_master WHERE type='table' AND name=?1";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  bool found = sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_finalize(stmt);
  return found;
}

// Runs the steps in a transaction of their own unless one is active; posts the error and undoes on failure.
template <class Steps>
void atomically(Steps steps) {
  ThreadStore& ts = threadStore();
  sqlite3* db = ts.db();
  if (!db) return postError(kFileNotFound);
  if (writeRefused(ts)) return;
  ts.parkCursors();
  ++ts.writeTurn;  // the files' make-up changes: their next positions are found again
  ts.tookAway(nullptr);  // and records found in them may be gone
  bool own = !ts.transaction;
  if (own) {
    int begun = writeInTurn(ts, [db] { return exec(db, "BEGIN IMMEDIATE"); });
    if (begun != SQLITE_OK) return postSqliteError(db, begun);
  }
  if (!own) exec(db, "SAVEPOINT datafile");
  int rc = steps(db);
  if (rc == SQLITE_OK) rc = exec(db, own ? "COMMIT" : "RELEASE datafile");
  if (rc != SQLITE_OK) {
    int code = ErrorCode();
    if (code == 0) postSqliteError(db, rc);
    code = ErrorCode();
    int sys = FileErrorCode();
    std::string text = FileError();
    exec(db, own ? "ROLLBACK" : "ROLLBACK TO datafile; RELEASE datafile");
    if (code == kFileSystemError) postFileSystemError(sys, text);
    else postError(code);
    return;
  }
  clearError();
}

// One number a query of the table gives (?1 bound to its name); 0 when it gives none.
long long numberOf(sqlite3* db, const std::string& sql, const std::string& table) {
  sqlite3_stmt* stmt = nullptr;
  long long n = 0;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) n = sqlite3_column_int64(stmt, 0);
  }
  sqlite3_finalize(stmt);
  return n;
}

// The highest position of a record no longer in the table (0 when none is known).
long long retiredPosition(sqlite3* db, const std::string& table) {
  return numberOf(db, "SELECT coalesce((SELECT last FROM main._retired WHERE tbl=?1),0)", table);
}

// The highest position the table's records ever had, as an SQL literal: its highest record's or its
// retired one's.
std::string positionsPast(sqlite3* db, const std::string& table) {
  const long long held = numberOf(db, "SELECT coalesce(max(\"_pos\"),0) FROM main." + store::sqlQuoted(table), table);
  return std::to_string(std::max(held, retiredPosition(db, table)));
}

std::string createIndexes(const TableMap& map, const std::string& table) {
  std::string sql;
  for (const KeyMap& k : map.keys) sql += createIndexSql(map, table, k) + ";";
  return sql;
}

}  // namespace

bool dataFileExists(const std::string& path) {
  Target t = resolve(path, false);
  sqlite3* db = threadStore().db();
  return t.map && db && tableExists(db, "main", t.table);
}

void removeDataFile(const std::string& path) {
  Target t = resolve(path, false);
  if (!t.map) return postError(kInvalidFileName);
  if (guardedTable(t)) return postError(kAccessDenied);
  atomically([&](sqlite3* db) {
    if (!tableExists(db, "main", t.table)) {
      postError(kFileNotFound);
      return SQLITE_ERROR;
    }
    return exec(db, retireTableSql(t.table) + ";DROP TABLE " + store::sqlQuoted(t.table) + ";" + forgetMadeTable(t.table));
  });
}

void renameDataFile(const std::string& from, const std::string& to) {
  Target a = resolve(from, false), b = resolve(to, false);
  if (!a.map || !b.map || a.map != b.map) return postError(kInvalidFileName);
  if (guardedTable(a) || guardedTable(b)) return postError(kAccessDenied);
  atomically([&](sqlite3* db) {
    if (!tableExists(db, "main", a.table)) {
      postError(kFileNotFound);
      return SQLITE_ERROR;
    }
    if (tableExists(db, "main", b.table)) {
      postError(kAccessDenied);
      return SQLITE_ERROR;
    }
    int read = SQLITE_OK;
    const std::string trigger = retireTriggerWhereCarried(db, b.table, read);
    if (read != SQLITE_OK) return read;
    // A trigger of an earlier version on the table would go with it under the new name and note its
    // deletes under the old one: the table takes one of its new name instead.
    std::string sql = retireTableSql(a.table) + ";DROP TRIGGER IF EXISTS " + store::sqlQuoted(retireTriggerName(a.table)) + ";";
    for (const KeyMap& k : a.map->keys) sql += "DROP INDEX IF EXISTS " + store::sqlQuoted(indexName(a.table, k.name)) + ";";
    sql += "ALTER TABLE " + store::sqlQuoted(a.table) + " RENAME TO " + store::sqlQuoted(b.table) + ";" +
           createIndexes(*a.map, b.table) + trigger + forgetMadeTable(a.table);
    if (const int rc = exec(db, sql); rc != SQLITE_OK) return rc;
    // Where the file had records before, those it now holds take positions past all of them (schema.h):
    // none is given twice.
    if (retiredPosition(db, b.table) == 0) return SQLITE_OK;
    return exec(db, "UPDATE " + store::sqlQuoted(b.table) + " SET \"_pos\"=\"_pos\"+" + positionsPast(db, b.table));
  });
}

void copyDataFile(const std::string& from, const std::string& to) {
  Target src = resolve(from, true), dst = resolve(to, false);
  if (!dst.map) return postError(kInvalidFileName);
  if (guardedTable(dst)) return postError(kAccessDenied);
  if (!src.map) src = Target{nullptr, dst.map, dst.map->label, slashes(from)};
  if (!src.source.empty()) {
    struct stat st {};
    if (::stat(src.source.c_str(), &st) != 0) return postError(kFileNotFound);
  }
  ThreadStore& ts = threadStore();
  sqlite3* db = ts.db();
  if (!db) return postError(kFileNotFound);
  if (writeRefused(ts)) return;
  ts.parkCursors();
  std::string schema = "main";
  if (!src.source.empty()) {
    if (ts.transaction) return postError(kFunctionNotSupported);  // ATTACH is not allowed inside a transaction
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS source", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, src.source.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return postSqliteError(db, rc);
    schema = "source";
  }
  atomically([&](sqlite3* d) {
    if (!tableExists(d, schema, src.table)) {
      postError(kFileNotFound);
      return SQLITE_ERROR;
    }
    // The columns both layouts have.
    std::string columns;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(d, ("SELECT name FROM " + schema + ".pragma_table_info(?1)").c_str(), -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, src.table.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::string> have;
    while (sqlite3_step(stmt) == SQLITE_ROW) have.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    for (const Column& c : dst.map->columns)
      for (const std::string& h : have)
        if (h == c.name) columns += (columns.empty() ? "" : ",") + store::sqlQuoted(c.name);
    if (columns.empty()) {
      postError(kInvalidDataFile);
      return SQLITE_ERROR;
    }
    int read = SQLITE_OK;
    const std::string trigger = retireTriggerWhereCarried(d, dst.table, read);
    if (read != SQLITE_OK) return read;
    // The records replaced keep their positions to themselves: the copies come after them, in the order
    // of the source's.
    std::string sql = tableExists(d, "main", dst.table) ? retireTableSql(dst.table) + ";DROP TABLE main." + store::sqlQuoted(dst.table) + ";" : "";
    sql += createTableSql(*dst.map, dst.table) + ";" + trigger;
    if (const int rc = exec(d, sql); rc != SQLITE_OK) return rc;
    const std::string past = positionsPast(d, dst.table);
    return exec(d, "INSERT INTO main." + store::sqlQuoted(dst.table) + " (\"_pos\"," + columns + ") SELECT " + past +
                       "+row_number() OVER (ORDER BY rowid)," + columns + " FROM " + schema + "." + store::sqlQuoted(src.table) +
                       " ORDER BY rowid;" + createIndexes(*dst.map, dst.table));
  });
  if (schema == "source") {
    int code = ErrorCode(), sys = FileErrorCode();
    std::string text = FileError();
    exec(db, "DETACH DATABASE source");
    if (code == kFileSystemError) postFileSystemError(sys, text);
    else if (code) postError(code);
    else clearError();
  }
}

}  // namespace rt
