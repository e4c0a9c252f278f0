// Once no station of kesm2 49abf1c or before works on a company, `kesm2 company drop-older-triggers DIR`
// takes out the delete triggers their opens made: every one of them, nothing else (a trigger a user or
// another tool made stays, whatever its name), and only while no other station has the company open; run
// again it finds nothing to drop.
#include <sqlite3.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/host_fixture.h"
#include "tests/support/files.h"

namespace hosttest {
namespace {

// Runs statements on a company's database, as another program would.
void execute(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << path;
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string why = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << why;
}

// What a station of 49abf1c makes at its open on each table of a data file that lacks it: the statement of
// tests/fixtures/store/older_station.txt, for the table.
std::string olderStationTrigger(const std::string& table) {
  std::istringstream lines(support::readFile(support::sourceFile("tests/fixtures/store/older_station.txt")));
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("trigger: ")) continue;
    std::string sql = line.substr(9);
    for (std::size_t at; (at = sql.find("{T}")) != std::string::npos;) sql.replace(at, 3, table);
    return sql;
  }
  ADD_FAILURE() << "no trigger in tests/fixtures/store/older_station.txt";
  return {};
}

// Everything the database holds but its triggers: the format number, the schema and every row of every
// table, the store's own columns among them. Read on one connection: opening one reads the whole schema.
std::string imageWithoutTriggers(const std::string& path) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
  std::string image;
  std::vector<std::string> tables;
  auto read = [&](const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
    while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const unsigned char* text = sqlite3_column_text(stmt, i);
        image += std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "") + '\t';
      }
      image += '\n';
    }
    sqlite3_finalize(stmt);
  };
  read("PRAGMA user_version");
  read("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type <> 'trigger' ORDER BY 1, 2");
  for (const auto& table : companyRows(path, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY 1"))
    read("SELECT * FROM \"" + table[0] + "\"");
  sqlite3_close(db);
  return image;
}

// The older stations' triggers: each named for the table it is on (older_station.txt).
long long olderTriggers(const std::string& path) {
  return std::stoll(companyRows(path, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name = tbl_name || '#retire'")[0][0]);
}

// The triggers of any other name, as "name on table" lines.
std::string otherTriggers(const std::string& path) {
  std::string names;
  for (const auto& row : companyRows(path, "SELECT name, tbl_name FROM sqlite_master WHERE type = 'trigger' AND name <> tbl_name || "
                                           "'#retire' ORDER BY 1"))
    names += row[0] + " on " + row[1] + "\n";
  return names;
}

TEST_F(HostTest, TheOlderVersionsTriggersGoWhenNoStationHasTheCompanyOpenAndNothingElseChanges) {
  const std::string co = folder() + "/older-triggers", db = co + "/company.db";
  std::filesystem::copy(company(), co, std::filesystem::copy_options::recursive);
  // The company as an older station's open leaves it: a trigger on the table of each data file.
  const auto tables = companyRows(db, "SELECT substr(key, 7) FROM _kesm2 WHERE key LIKE 'table:%'");
  ASSERT_FALSE(tables.empty());
  std::string made;
  for (const auto& table : tables) made += olderStationTrigger(table[0]) + ";\n";
  execute(db, made);
  ASSERT_EQ(olderTriggers(db), static_cast<long long>(tables.size()));
  // Triggers of other names a user or another tool made, one of them ending as the older stations' do.
  const std::string table = tables.front()[0];
  execute(db, "CREATE TRIGGER audit_deletes AFTER DELETE ON \"" + table + "\" BEGIN SELECT old._pos; END;"
              "CREATE TRIGGER \"audit#retire\" AFTER DELETE ON \"" + table + "\" BEGIN SELECT old._pos; END;");
  const std::string others = "audit#retire on " + table + "\naudit_deletes on " + table + "\n";
  ASSERT_EQ(otherTriggers(db), others);
  const std::string before = imageWithoutTriggers(db);

  // Refused while a station has the company open, though it sits idle at a window.
  {
    support::ProgramSession station({support::hostProgram(), "run", "SETUPOPTIONSEQ@F", "--data", co, "--user", "ADM"});
    ASSERT_TRUE(station.started());
    station.send("dump window");
    ASSERT_TRUE(station.waitFor(R"("verb":"dump")")) << station.sofar().transcript();
    const support::ProgramRun refused = host({"company", "drop-older-triggers", co});
    EXPECT_EQ(refused.exitCode, 1) << refused.transcript();
    EXPECT_NE(refused.err.find("nothing was dropped: " + db + " is open on another station or in another program"),
              std::string::npos)
        << refused.err;
    station.send("close");
    EXPECT_EQ(station.finish().exitCode, 0);
  }
  EXPECT_EQ(olderTriggers(db), static_cast<long long>(tables.size()));

  const support::ProgramRun dropped = host({"company", "drop-older-triggers", co});
  EXPECT_EQ(dropped.exitCode, 0) << dropped.transcript();
  EXPECT_NE(dropped.out.find("dropped the " + std::to_string(tables.size()) + " delete triggers"), std::string::npos)
      << dropped.out;
  EXPECT_EQ(olderTriggers(db), 0);
  EXPECT_EQ(otherTriggers(db), others) << "a trigger of another name was dropped";
  EXPECT_EQ(imageWithoutTriggers(db), before) << "the step changed more than the triggers";

  // Again: nothing to drop, nothing changed; and this version's open of the company makes none.
  const support::ProgramRun again = host({"company", "drop-older-triggers", co});
  EXPECT_EQ(again.exitCode, 0) << again.transcript();
  EXPECT_NE(again.out.find("carries no delete triggers of an older kesm2: nothing to drop"), std::string::npos) << again.out;
  EXPECT_EQ(imageWithoutTriggers(db), before);
  const support::ProgramRun opened = host({"run", "SETUPOPTIONSEQ@F", "--data", co, "--user", "ADM"}, R"({"steps": [{"close": true}]})");
  EXPECT_EQ(opened.exitCode, 0) << opened.transcript();
  EXPECT_EQ(olderTriggers(db), 0);
  EXPECT_EQ(otherTriggers(db), others);

  // A folder that holds no company is named, and is left as it was.
  const std::string empty = folder() + "/no-company";
  std::filesystem::create_directory(empty);
  const support::ProgramRun none = host({"company", "drop-older-triggers", empty});
  EXPECT_EQ(none.exitCode, 1) << none.transcript();
  EXPECT_NE(none.err.find("there is no company data set here: " + empty + "/company.db does not exist"), std::string::npos)
      << none.err;
  EXPECT_TRUE(std::filesystem::is_empty(empty));
}

}  // namespace
}  // namespace hosttest
