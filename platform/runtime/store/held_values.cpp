// Records counted by the values they hold, and the record as read, past the file's buffer (held_values.h).
#include "platform/runtime/store/held_values.h"

#include <sqlite3.h>

#include <string>

#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/schema.h"
#include "platform/runtime/store/thread_store.h"

namespace rt {

using namespace store;

namespace {

// The table's column of a layout field (its first element); nullptr when the field has none.
const Column* columnOf(const TableMap& map, const FileDecl& file, int field) {
  const FieldInfo* info = &file.field(field);
  for (const Column& c : map.columns)
    if (c.field == info && c.element == 0) return &c;
  return nullptr;
}

// The statement, or nullptr with an error posted.
sqlite3_stmt* prepared(const std::string& sql) {
  if (!threadStore().db()) {
    postError(kFileNotOpen);
    return nullptr;
  }
  return threadStore().prepare(sql);
}

}  // namespace

namespace {

// The WHERE clause of the tests (" WHERE ..." or ""), with the columns whose values it binds from ?1 on;
// false with an error posted when a test's field has no column.
bool whereOf(const FileDecl& file, std::span<const HeldTest> tests, std::string& where, std::vector<const Column*>& bound) {
  const TableMap& map = tableMap(file);
  for (const HeldTest& t : tests) {
    const Column* c = columnOf(map, file, t.field);
    if (!c) {
      postError(kInvalidRecordDeclaration);
      return false;
    }
    where += (where.empty() ? " WHERE " : " AND ") + sqlQuoted(c->name) + (t.differs ? "<>?" : "=?") +
             std::to_string(bound.size() + 1) + (t.noCase ? " COLLATE NOCASE" : "");
    bound.push_back(c);
  }
  return true;
}

// Steps a statement of one number, its tests bound from ?1 on and `last` after them: the number, `none` when
// it gives no row, -1 with the error posted when it failed.
long long numberOf(sqlite3_stmt* stmt, const std::vector<const Column*>& bound, std::span<const HeldTest> tests,
                   long long last, long long none) {
  for (std::size_t i = 0; i < bound.size(); ++i) bindColumn(*bound[i], stmt, static_cast<int>(i + 1), tests[i].values);
  sqlite3_bind_int64(stmt, static_cast<int>(bound.size() + 1), last);
  const int rc = sqlite3_step(stmt);
  const long long number = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : none;
  sqlite3_reset(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    postSqliteError(threadStore().db(), rc);
    return -1;
  }
  clearError();
  return number;
}

}  // namespace

long long countHolding(const FileDecl& file, std::span<const HeldTest> tests, long long limit) {
  std::string where;
  std::vector<const Column*> bound;
  if (!whereOf(file, tests, where, bound)) return -1;
  // The count stops at the limit: a question whether any record holds them reads one.
  sqlite3_stmt* stmt = prepared("SELECT count(*) FROM (SELECT 1 FROM " + sqlQuoted(tableMap(file).label) + where +
                                " LIMIT ?" + std::to_string(bound.size() + 1) + ")");
  return stmt ? numberOf(stmt, bound, tests, limit, -1) : -1;
}

Position firstHolding(const FileDecl& file, std::span<const HeldTest> tests) {
  std::string where;
  std::vector<const Column*> bound;
  if (!whereOf(file, tests, where, bound)) return -1;
  sqlite3_stmt* stmt = prepared("SELECT \"_pos\" FROM " + sqlQuoted(tableMap(file).label) + where + " ORDER BY \"_pos\" LIMIT ?" +
                                std::to_string(bound.size() + 1));
  return stmt ? numberOf(stmt, bound, tests, 1, 0) : -1;
}

bool readRecordAt(const FileDecl& file, Position position, void* record) {
  const TableMap& map = tableMap(file);
  sqlite3_stmt* stmt = prepared("SELECT " + map.columnList + " FROM " + sqlQuoted(map.label) + " WHERE \"_pos\"=?1");
  if (!stmt) return false;
  sqlite3_bind_int64(stmt, 1, position);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) readRow(map, stmt, 0, record);
  sqlite3_reset(stmt);
  if (rc == SQLITE_ROW) {
    clearError();
    return true;
  }
  if (rc == SQLITE_DONE) postError(kRecordNotFound);
  else postSqliteError(threadStore().db(), rc);
  return false;
}

}  // namespace rt
