// The statements of a station of an earlier version, played on the test's own connection (played_station.h).
#include "tests/support/played_station.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/files.h"
#include "tests/support/host_runner.h"
#include "tests/support/sql.h"

namespace support {

namespace {

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
  // The search goes on after the inserted text, so a replacement that itself holds the searched
  // text is not replaced again.
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size()) text.replace(at, what.size(), with);
}

}  // namespace

PlayedStation::PlayedStation(const std::string& fixture) {
  std::istringstream lines(readFile(sourceFile(fixture)));
  for (std::string line; std::getline(lines, line);) {
    // Only the first ": " divides name from SQL; later ones stay in the statement. Lines starting
    // with "--" or without the separator are skipped, and a repeated name keeps its last
    // statement.
    const auto colon = line.find(": ");
    if (!line.starts_with("--") && colon != std::string::npos) statements_[line.substr(0, colon)] = line.substr(colon + 2);
  }
  for (const char* name : {"add", "retire", "delete"}) EXPECT_TRUE(statements_.contains(name)) << fixture << " has no " << name;
}

std::string PlayedStation::statement(const std::string& name, const std::string& table) const {
  const auto found = statements_.find(name);
  std::string sql = found == statements_.end() ? std::string() : found->second;
  replaceAll(sql, "{T}", table);
  return sql;
}

long long PlayedStation::add(const std::string& table, const std::vector<std::pair<std::string, std::string>>& values) {
  std::string columns, literals;
  // The two lists grow in step, so each literal stands at its column's place: ID with 'T9' and Qty
  // with 7 give "ID","Qty" and 'T9',7. Values go in as written, so the caller quotes the texts.
  for (const auto& [column, value] : values) {
    columns += (columns.empty() ? "\"" : ",\"") + column + "\"";
    literals += (literals.empty() ? "" : ",") + value;
  }
  std::string sql = statement("add", table);
  replaceAll(sql, "{COLUMNS}", columns);
  replaceAll(sql, "{PARAMETERS}", literals);
  sqlValue(sql);
  // The position is read back as the table's highest, which relies on the new record having taken
  // it; std::stoll throws if the table has no row.
  return std::stoll(sqlValue("SELECT max(\"_pos\") FROM \"" + table + "\""));
}

void PlayedStation::deleteAt(const std::string& table, long long position) {
  const std::string at = std::to_string(position);
  // The revision is read before either statement runs, because the delete takes it as ?2 beside
  // the position. When none is found, the assertion below returns from this method and nothing is
  // written.
  const std::string revision = sqlValue("SELECT \"_rev\" FROM \"" + table + "\" WHERE \"_pos\"=" + at);
  ASSERT_FALSE(revision.empty()) << "no record of " << table << " at " << at;
  std::string retire = statement("retire", table), remove = statement("delete", table);
  replaceAll(retire, "?1", at);
  replaceAll(remove, "?1", at);
  replaceAll(remove, "?2", revision);
  sqlValue(retire);
  sqlValue(remove);
}

}  // namespace support
