// The checks made when a data set is opened: its size against its header, and the upgrade plan.
#include "platform/runtime/store/open_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/schema.h"
#include "platform/runtime/store/store_format.h"

namespace rt::store {

namespace {

std::uint32_t bigEndian(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

bool nonEmptyFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

// What the database holds: its tables with the statements that made them, and the indexes of each table
// (name, SQL), read in two statements for the whole schema. A table's columns are read only when its
// statement is not the one its declaration makes (a table some fields were added to later, or one made
// by an earlier declaration): listing the columns of every table took a statement of its own for each
// table, a sixth of the time a run takes to start.
struct Schema {
  std::map<std::string, std::string> tables;  // every table, with its CREATE TABLE statement
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> indexes;
  std::set<std::string> triggers;  // the older stations' delete triggers (retireTriggersCondition)
};

// Hands each row of a query of three columns to `row` as texts (a null as ""); `what` says what failed.
template <class Row>
void eachRow(sqlite3* db, const std::string& sql, const std::string& arg, const std::string& what, Row&& row) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
    throw StoreOpenError(what + " (" + sqlite3_errmsg(db) + ")");
  if (!arg.empty()) sqlite3_bind_text(stmt, 1, arg.c_str(), -1, SQLITE_TRANSIENT);
  auto text = [&](int i) {
    auto t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    return t ? std::string(t) : std::string();
  };
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(text(0), text(1), text(2));
  const std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  if (!error.empty()) throw StoreOpenError(what + " (" + error + ")");
}

Schema readSchema(sqlite3* db) {
  Schema schema;
  eachRow(db, "SELECT name, sql, NULL FROM sqlite_schema WHERE type='table'", "", "cannot read the tables",
          [&](std::string table, std::string sql, const std::string&) { schema.tables.emplace(std::move(table), std::move(sql)); });
  eachRow(db, "SELECT tbl_name, name, sql FROM sqlite_schema WHERE type='index' AND sql IS NOT NULL", "", "cannot read the indexes",
          [&](const std::string& table, std::string name, std::string sql) { schema.indexes[table].emplace_back(std::move(name), std::move(sql)); });
  eachRow(db, "SELECT name, NULL, NULL FROM sqlite_schema WHERE " + retireTriggersCondition(), "", "cannot read the triggers",
          [&](std::string name, const std::string&, const std::string&) { schema.triggers.insert(std::move(name)); });
  return schema;
}

// The columns a table has, read from the database.
std::set<std::string> columnsOf(sqlite3* db, const std::string& table) {
  std::set<std::string> columns;
  eachRow(db, "SELECT name, NULL, NULL FROM pragma_table_info(?1)", table, "cannot read the columns of " + table,
          [&](std::string column, const std::string&, const std::string&) { columns.insert(std::move(column)); });
  return columns;
}

// The key of the mark that a data file's table was made: its name, any apostrophe doubled for SQL.
std::string madeTableKey(const std::string& table) {
  std::string key(kMadeTablePrefix);
  for (char c : table) key += c == '\'' ? std::string("''") : std::string(1, c);
  return key;
}

// The changes of one data file's table and keys. A table the data set records as made but no longer
// has was lost: the data set is damaged, and making the table anew, empty, would hide that.
void planTable(sqlite3* db, const Schema& schema, const TableMap& map, const std::set<std::string>& made,
               const std::string& dbPath, bool retireTriggersCarried, std::vector<SchemaChange>& plan) {
  const std::string& table = map.label;
  const auto existing = schema.tables.find(table);
  if (!made.count(table))
    plan.push_back({"INSERT OR IGNORE INTO _kesm2 VALUES ('" + madeTableKey(table) + "', '1')",
                    "cannot mark the data set", ""});
  const std::string create = createTableSql(map, table);
  if (existing == schema.tables.end()) {
    if (made.count(table))
      throw StoreOpenError(dbPath + " is damaged: its data file " + fileDisplayName(*map.decl) + " is missing");
    plan.push_back({create, "cannot create the table of " + table, "", table});
  } else if (existing->second != create) {
    const std::set<std::string> have = columnsOf(db, table);
    for (const Column& c : map.columns) {
      if (have.count(c.name)) continue;
      plan.push_back({"ALTER TABLE " + store::sqlQuoted(table) + " ADD COLUMN " + store::sqlQuoted(c.name) + " " + c.sqlType + " NOT NULL DEFAULT " + c.defaultValue,
                      "cannot add field " + c.name + " to " + table, "", table});
    }
  }
  // In a data set that carries the triggers of earlier versions' stations, every table has one: a table
  // another version made without it (or one this open makes) would let such a station's delete go unnoted.
  if (retireTriggersCarried && !schema.triggers.count(retireTriggerName(table)))
    plan.push_back({retireTriggerSql(table), "cannot keep the positions of " + table + " apart", ""});
  static const std::vector<std::pair<std::string, std::string>> kNone;
  const auto found = schema.indexes.find(table);
  const auto& indexes = found == schema.indexes.end() ? kNone : found->second;
  std::set<std::string> wanted;
  for (const KeyMap& key : map.keys) {
    std::string name = indexName(table, key.name);
    std::string sql = createIndexSql(map, table, key);
    wanted.insert(name);
    bool present = false;
    for (auto& [iname, isql] : indexes) {
      if (iname != name) continue;
      if (isql == sql) present = true;
      else plan.push_back({"DROP INDEX " + store::sqlQuoted(iname), "cannot replace key " + key.name + " of " + table, "", table});
    }
    if (!present)
      plan.push_back({sql, "cannot build key " + key.name + " of " + table,
                      key.unique ? "the rows of " + table + " repeat values of the unique key " + key.name : "", table});
  }
  // Keys the declaration no longer has.
  for (auto& [iname, isql] : indexes)
    if (!wanted.count(iname) && iname.rfind(table + "$", 0) == 0) plan.push_back({"DROP INDEX " + store::sqlQuoted(iname), "cannot drop " + iname, "", table});
}

}  // namespace

Status sizeDisagreement(const std::string& dbPath, int fd) {
  if (nonEmptyFile(dbPath + "-wal") || nonEmptyFile(dbPath + "-journal")) return Status::success();
  struct stat st {};
  if ((fd >= 0 ? ::fstat(fd, &st) : ::stat(dbPath.c_str(), &st)) != 0 || st.st_size == 0) return Status::success();
  unsigned char header[100] = {};
  if (fd >= 0) {
    if (::pread(fd, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) return Status::success();
  } else {
    std::ifstream in(dbPath, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return Status::success();  // too short for a header: SQLite says so
  }
  if (std::string_view(reinterpret_cast<const char*>(header), 16) != std::string_view("SQLite format 3\0", 16)) return Status::success();
  std::uint32_t pageSize = bigEndian(header + 16, 2);
  if (pageSize == 1) pageSize = 65536;
  std::uint32_t changeCounter = bigEndian(header + 24, 4), pages = bigEndian(header + 28, 4), validFor = bigEndian(header + 92, 4);
  // The page count is kept by every SQLite since 3.7.0; an older writer leaves validFor behind.
  if (pages == 0 || validFor != changeCounter) return Status::success();
  long long expected = static_cast<long long>(pages) * pageSize;
  if (st.st_size == expected) return Status::success();
  return Status::failure(kInvalidDataFile, dbPath + " is damaged: it holds " + std::to_string(st.st_size) + " bytes where its header counts " + std::to_string(pages) +
         " pages of " + std::to_string(pageSize) + " bytes (" + std::to_string(expected) + " bytes)");
}

std::vector<SchemaChange> upgradePlan(sqlite3* db, const std::vector<const FileDecl*>& files, bool marked,
                                      int formatNumber, const std::string& dbPath) {
  std::vector<SchemaChange> plan;
  if (formatNumber < kStoreFormatNumber)
    plan.push_back(
        {"PRAGMA user_version=" + std::to_string(kStoreFormatNumber), "cannot mark the data set's format", ""});
  std::set<std::string> made;
  if (marked)
    for (auto& [key, value] : queryOrThrow(db, "SELECT key FROM _kesm2", "", "cannot read the data set's mark"))
      if (key.starts_with(kMadeTablePrefix)) made.insert(key.substr(kMadeTablePrefix.size()));
  if (!marked) {
    plan.push_back({"CREATE TABLE _kesm2 (key TEXT PRIMARY KEY, value TEXT)", "cannot mark the data set", ""});
    plan.push_back({"INSERT INTO _kesm2 VALUES ('format', '" + std::string(kStoreFormat) + "')", "cannot mark the data set", ""});
  }
  const Schema schema = readSchema(db);
  if (!schema.tables.count("_autonum"))
    plan.push_back({"CREATE TABLE _autonum (tbl TEXT PRIMARY KEY, last INTEGER NOT NULL)", "cannot create the auto-number table", ""});
  if (!schema.tables.count(std::string(kRetiredTable)))
    plan.push_back({std::string(kCreateRetiredTable), "cannot create the table of retired positions", ""});
  bool retireTriggersCarried = false;
  for (const std::string& trigger : schema.triggers) retireTriggersCarried |= trigger.ends_with(kRetireTriggerSuffix);
  for (const FileDecl* f : files) {
    const std::unique_ptr<TableMap> map = buildTableMap(*f);
    if (!map->lineFile) planTable(db, schema, *map, made, dbPath, retireTriggersCarried, plan);
  }
  return plan;
}

int formatNumberOf(sqlite3* db, const std::string& dbPath) {
  const auto rows = queryOrThrow(db, "PRAGMA user_version", "", "cannot read " + dbPath);
  return rows.empty() ? 0 : std::atoi(rows[0].first.c_str());
}

void refuseLaterFormat(const std::string& dbPath, int formatNumber) {
  if (formatNumber <= kStoreFormatNumber) return;
  throw StoreOpenError(dbPath + " was written by a later version of kesm2 (company data set format " +
                       std::to_string(formatNumber) + "; this station's kesm2 reads format " +
                       std::to_string(kStoreFormatNumber) + " and earlier): install that version on this station");
}

int checkedFormatNumber(sqlite3* db, const std::string& dbPath, bool marked) {
  if (!marked) throw StoreOpenError(dbPath + " is not a company data set (it has no company format mark)");
  auto format = queryOrThrow(db, "SELECT value FROM _kesm2 WHERE key='format'", "", "cannot read " + dbPath);
  if (format.empty() || format[0].first != kStoreFormat)
    throw StoreOpenError(dbPath + " belongs to another program or version (" +
                         (format.empty() ? std::string("no format mark") : format[0].first) + ")");
  const int formatNumber = formatNumberOf(db, dbPath);
  refuseLaterFormat(dbPath, formatNumber);
  return formatNumber;
}

void execOrThrow(sqlite3* db, const std::string& sql, const std::string& what) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    throw StoreOpenError(what + " (" + text + ")");
  }
}

std::vector<std::pair<std::string, std::string>> queryOrThrow(sqlite3* db, const std::string& sql, const std::string& arg,
                                                              const std::string& what) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  if (rc != SQLITE_OK) throw StoreOpenError(what + " (" + sqlite3_errmsg(db) + ")");
  if (!arg.empty()) sqlite3_bind_text(stmt, 1, arg.c_str(), -1, SQLITE_TRANSIENT);
  std::vector<std::pair<std::string, std::string>> rows;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    auto col = [&](int i) {
      auto t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      return t ? std::string(t) : std::string();
    };
    rows.emplace_back(col(0), sqlite3_column_count(stmt) > 1 ? col(1) : std::string());
  }
  std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  if (!error.empty()) throw StoreOpenError(what + " (" + error + ")");
  return rows;
}

}  // namespace rt::store
