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

long long countHolding(const FileDecl& file, std::span<const HeldTest> tests, long long limit) {
  const TableMap& map = tableMap(file);
  std::string where;
  std::vector<const Column*> bound;
  for (const HeldTest& t : tests) {
    const Column* c = columnOf(map, file, t.field);
    if (!c) {
      postError(kInvalidRecordDeclaration);
      return -1;
    }
    where += (where.empty() ? " WHERE " : " AND ") + sqlQuoted(c->name) + (t.differs ? "<>?" : "=?") +
             std::to_string(bound.size() + 1) + (t.noCase ? " COLLATE NOCASE" : "");
    bound.push_back(c);
  }
  // The count stops at the limit: a question whether any record holds them reads one.
  sqlite3_stmt* stmt = prepared("SELECT count(*) FROM (SELECT 1 FROM " + sqlQuoted(map.label) + where + " LIMIT ?" +
                                std::to_string(bound.size() + 1) + ")");
  if (!stmt) return -1;
  for (std::size_t i = 0; i < bound.size(); ++i) bindColumn(*bound[i], stmt, static_cast<int>(i + 1), tests[i].values);
  sqlite3_bind_int64(stmt, static_cast<int>(bound.size() + 1), limit);
  const int rc = sqlite3_step(stmt);
  const long long count = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
  sqlite3_reset(stmt);
  if (rc != SQLITE_ROW) {
    postSqliteError(threadStore().db(), rc);
    return -1;
  }
  clearError();
  return count;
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
