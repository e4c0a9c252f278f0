// SQL of the test's own over the open data set (sql.h).
#include "tests/support/sql.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/runtime/store/store.h"

namespace support {

namespace {

// The thread's connection, holding no statement between queries.
sqlite3* testConnection() {
  struct Connection {
    std::string path;
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
  };
  thread_local Connection c;
  // A changed path means another data set is open, so the old connection is closed first.
  // sqlite3_close refuses while a statement is unfinalized, which is why sqlRows finalizes its own
  // before returning.
  if (c.path != rt::storeDatabasePath()) {
    sqlite3_close(c.db);
    c.path = rt::storeDatabasePath();
    // Without the create flag, a missing database is an error instead of a new empty file.
    sqlite3_open_v2(c.path.c_str(), &c.db, SQLITE_OPEN_READWRITE, nullptr);
    // A lock held by another connection is waited for up to 5 seconds before SQLite reports busy.
    sqlite3_busy_timeout(c.db, 5000);
  }
  return c.db;
}

}  // namespace

std::vector<std::vector<std::string>> sqlRows(const std::string& sql) {
  sqlite3* c = testConnection();
  sqlite3_stmt* stmt = nullptr;
  std::vector<std::vector<std::string>> rows;
  // After a failed prepare stmt stays null: the loop is skipped, finalizing null does nothing, and
  // the caller gets no rows. Only the first statement in the text is compiled.
  if (sqlite3_prepare_v2(c, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(c);
  // A plain UPDATE or DELETE does its whole work in the first step and gives no row, so writes can
  // go through here too.
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      // SQLite's text is valid only until the next step, so it is copied here.
      row.emplace_back(text ? text : "");
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(stmt);
  return rows;
}

std::string sqlValue(const std::string& sql) {
  const auto rows = sqlRows(sql);
  return rows.empty() || rows.front().empty() ? std::string() : rows.front().front();
}

std::string sqlText(const std::string& sql) {
  std::string text;
  for (const auto& row : sqlRows(sql))
    for (std::size_t i = 0; i < row.size(); ++i) text += row[i] + (i + 1 == row.size() ? "\n" : "\t");
  return text;
}

TableImages tableImages(const std::function<std::string(const std::string& table)>& select) {
  TableImages tables;
  for (const auto& table : sqlRows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
    const std::string& name = table.at(0);
    const std::string query = select ? select(name) : "SELECT * FROM \"" + name + "\"";
    if (!query.empty()) tables[name] = sqlText(query);
  }
  return tables;
}

std::vector<std::string> changedTables(const TableImages& before, const TableImages& after) {
  std::vector<std::string> changed;
  // Tables are taken from the later image, so one found only in before is not listed. contains
  // comes first because at would throw for a new table.
  for (const auto& [table, rows] : after)
    if (!before.contains(table) || before.at(table) != rows) changed.push_back(table + ": " + rows.substr(0, 300));
  return changed;
}

}  // namespace support
