/*
 * Runs the host program against one sample company per test suite and reads back what a run left
 * behind, both its output lines and the company's SQLite database. The suite setup makes the
 * company, host() runs the program on it, and drillInto() builds a script, runs it through host()
 * and folds the parsed output into a DrillRun. companyRows() and tableImage() share one read-only
 * query helper, while grantEveryRightBut() opens the database for writing. What a run or a grant
 * changes stays in the company for the later tests of the suite.
 */
#include "tests/host/host_fixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "tests/support/files.h"
#include "tests/support/prerequisite.h"

namespace hosttest {

// Null until SetUpTestSuite has found a host program; company() and folder() dereference it, so a
// derived suite calls the base setup first and checks hostProgram() before using them.
std::unique_ptr<support::TempDir> HostTest::temp_;
bool HostTest::made_ = false;

void HostTest::SetUpTestSuite() {
  const std::string program = support::hostProgram();
  if (program.empty()) return;
  temp_ = std::make_unique<support::TempDir>("host");
  const support::ProgramRun r = support::runProgram({program, "company", "create", company(), "--sample"});
  made_ = r.exitCode == 0;
  // The result is also kept in made_, so that SetUp stops each test of the suite when the company
  // could not be made.
  EXPECT_TRUE(made_) << r.transcript();
}

void HostTest::TearDownTestSuite() { temp_.reset(); }

void HostTest::SetUp() {
  if (support::hostProgram().empty()) SUPPORT_MISSING("the host program is not built beside the tests");
  ASSERT_TRUE(made_) << "the sample company could not be made";
}

std::string HostTest::folder() { return temp_->path(); }
std::string HostTest::company() { return *temp_ / "co"; }

support::ProgramRun HostTest::host(std::vector<std::string> args, const std::string& script,
                                   const support::ProgramOptions& options) {
  static int scripts = 0;
  // Only an argument that is exactly "CO" is replaced; one that merely contains those letters is
  // passed on as it is.
  for (auto& a : args)
    if (a == "CO") a = company();
  if (!script.empty()) {
    // The counter gives each script its own file, so a later run does not overwrite an earlier
    // one.
    const std::string path = *temp_ / ("script" + std::to_string(++scripts) + ".json");
    support::writeFile(path, script);
    args.insert(args.end(), {"--script", path});
  }
  args.insert(args.begin(), support::hostProgram());
  return support::runProgram(args, options);
}

DrillRun HostTest::drillInto(const std::string& user, const std::string& viewId, int row,
                                      const std::vector<std::string>& presses) {
  namespace nj = nlohmann;
  // The order matters: the rows are dumped before one is selected, and the window after ?VIEW but
  // before the caller's presses, so the form is seen as it opened.
  nj::json steps = nj::json::array({{{"timers", "idle"}}, {{"dump", "queue"}, {"name", "DataQueue"}},
                            {{"select", "?LIST1"}, {"row", row}}, {{"press", "?VIEW"}}, {{"dump", "window"}}});
  for (const std::string& p : presses) steps.push_back({{"press", p}});
  // The view's id must be numeric text, since std::stol throws on anything else, an empty string
  // included.
  const nj::json script{{"user", user}, {"globals", {{"GLOBALREPORTLIMIT", std::stol(viewId)}}}, {"steps", steps}};
  const auto r = host({"run", "VIEWREPORT@F", "--data", "CO"}, script.dump());
  DrillRun run;
  run.transcript = r.transcript();
  EXPECT_EQ(r.exitCode, 0) << run.transcript;
  bool resultWindow = false;
  for (const nj::json& line : jsonLines(r.out)) {
    if (line.contains("window") && line["window"] == "open") {
      // The first window to open is the result window and is left out: opening A and then B gives
      // just B.
      if (resultWindow) run.opened.push_back(line.value("title", ""));
      resultWindow = true;
    }
    if (line.contains("dialog")) run.messages.push_back(line.value("text", ""));
    if (line.value("verb", "") != "dump") continue;
    if (line.contains("content")) run.rows = line["content"].value("rows", nj::json::array());
    // In a dump "window" holds the window itself, whereas in an opening line it is the text
    // "open". A later dump replaces an earlier one.
    if (line.contains("window")) run.form = line["window"];
  }
  return run;
}

const nlohmann::json* controlValue(const nlohmann::json& window, const std::string& equate) {
  if (!window.contains("controls")) return nullptr;
  // The first control of that name decides, and the pointer returned lives only as long as the
  // caller's window.
  for (const nlohmann::json& c : window["controls"])
    if (c.value("control", "") == equate) return c.contains("value") ? &c["value"] : nullptr;
  return nullptr;
}

double shownNumber(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return text.empty() ? 0 : std::stod(text);
}

std::string clipped(std::string text) {
  // For a text of blanks only, npos + 1 wraps to 0 and everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<nlohmann::json> jsonLines(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Parsing without exceptions yields a discarded value, so a bad line, even a blank one, is
    // recorded as a failure and the rest are still read.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) ADD_FAILURE() << "not a JSON object line: " << line;
    else out.push_back(std::move(j));
  }
  return out;
}

namespace {

// Steps an SQL query over a company's database read-only, handing each row's statement to `row`.
void query(const std::string& path, const std::string& sql, const std::function<void(sqlite3_stmt*)>& row) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << path;
    // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
    sqlite3_close(db);
    return;
  }
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
  while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) row(stmt);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

}  // namespace

std::vector<std::vector<std::string>> companyRows(const std::string& path, const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  query(path, sql, [&rows](sqlite3_stmt* stmt) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      const unsigned char* text = sqlite3_column_text(stmt, i);
      // SQLite's text is valid only until the next step, so it is copied; a NULL becomes the same
      // empty string as an empty text.
      row.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    }
    rows.push_back(std::move(row));
  });
  return rows;
}

std::string tableImage(const std::string& path, const std::string& table) {
  std::string image;
  query(path, "SELECT * FROM \"" + table + "\" ORDER BY rowid", [&image](sqlite3_stmt* stmt) {
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      if (sqlite3_column_name(stmt, i)[0] == '_') continue;  // the store's own: place and revision
      const int type = sqlite3_column_type(stmt, i);
      // The storage class goes first, so the integer 1 and the text "1" differ. The text "AB" is
      // stored as 32:AB (class 3, length 2), and a NULL as a lone 5.
      image += static_cast<char>('0' + type);
      if (type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, i);
        image.append(reinterpret_cast<const char*>(&v), sizeof v);
      } else if (type == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(stmt, i);
        image.append(reinterpret_cast<const char*>(&v), sizeof v);
      } else if (type != SQLITE_NULL) {
        const void* bytes = sqlite3_column_blob(stmt, i);
        const int size = sqlite3_column_bytes(stmt, i);
        image += std::to_string(size) + ":";
        if (size > 0) image.append(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
      }
    }
    image += '\n';
  });
  return image;
}

void grantEveryRightBut(const std::string& path, const std::string& user, const std::vector<std::string>& withheld) {
  std::string set;
  for (const auto& column : companyRows(path, "SELECT name FROM pragma_table_info('USERFILE') WHERE name LIKE 'Right%'")) {
    const bool kept = std::find(withheld.begin(), withheld.end(), column[0]) != withheld.end();
    // Despite its name, kept marks a right that is held back: withholding Right287 gives
    // "Right287" = 0, and every other right column gets 1.
    set += (set.empty() ? "" : ", ") + ("\"" + column[0] + "\" = " + (kept ? "0" : "1"));
  }
  ASSERT_FALSE(set.empty()) << "USERFILE has no rights in " << path;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << path;
  char* error = nullptr;
  const std::string sql = "UPDATE USERFILE SET " + set + " WHERE UserID = '" + user + "'";
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const int changed = sqlite3_changes(db);
  // The message is copied before it is freed, and all is released before the assertions, which
  // return from the function when they fail.
  const std::string why = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << why;
  // An UPDATE that matches no row still succeeds, so only the count reveals an unknown user.
  ASSERT_EQ(changed, 1) << "no USERFILE row of " << user;
}

}  // namespace hosttest
