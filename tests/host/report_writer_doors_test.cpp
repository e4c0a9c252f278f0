// The report writer's doors run by name: every export of its family (the host's list, "kesm2 exports
// Colvane", so that an export added later is run too), each with a stored view of a guarded report type in
// GLOBALREPORTLIMIT and that type in REPORTFILTER. A door is an export that, so run by a user with every
// right (ADM), shows the view's window ("Colvane - " and its type: the result window, the one-type browse).
// For a user without the type's right (VEW) every door shows the view library's refusal and nothing else:
// no window opens and nothing in the data folder changes; and no export opens such a window for VEW.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/host_fixture.h"
#include "tests/support/files.h"

namespace hosttest {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr const char* kViewRefusalText = "This user does not have a sufficient access level to work with this report type.";
constexpr const char* kViewRefusalCaption = "Insufficient User Access Level";

struct DoorDialog {
  std::string text, caption;
};

// One run of an export by name in a copy of the sample company of its own.
struct DoorRun {
  std::string exportName, user, type;
  int exitCode = -1;
  std::vector<std::string> windows;  // the titles of the windows opened, in order
  std::vector<std::string> titles;   // every title a window showed, opening or closing
  std::vector<DoorDialog> dialogs;
  bool folderUnchanged = false;
  std::string transcript;
};

// Writes what the database's journal holds into the database itself, so that a copy of the folder is the
// database file alone and a run that writes nothing leaves its bytes as they were.
void checkpoint(const std::string& database) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << database;
  const int rc = sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << database;
}

// The files of a data folder with their bytes, the database's journal files aside: the company is copied
// checkpointed, so that whatever a run writes is in the database file once the run has closed it.
std::map<std::string, std::string> dataFiles(const fs::path& dir) {
  std::map<std::string, std::string> files = support::folderBytes(dir);
  std::erase_if(files, [](const auto& f) { return f.first.ends_with("-wal") || f.first.ends_with("-shm"); });
  return files;
}

class HostReportWriterDoors : public HostTest {
 protected:
  // Runs `exportName` as `user` with the view and its type handed over, in a fresh copy of the company.
  static DoorRun runDoor(const std::string& exportName, const std::string& user, const std::string& viewId,
                         const std::string& type, int number) {
    DoorRun run;
    run.exportName = exportName;
    run.user = user;
    run.type = type;
    const fs::path dir = fs::path(folder()) / ("door" + std::to_string(number));
    fs::create_directories(dir);
    fs::copy(company(), dir / "co", fs::copy_options::recursive);
    json steps = json::array();
    // The refusal, when it comes, is answered; a window that opens instead ends the run (no step is left).
    if (user == "VEW") steps.push_back({{"answer", {{"text", kViewRefusalText}, {"button", "default"}}}});
    const json script{{"user", user},
                      {"globals", {{"GLOBALREPORTLIMIT", std::stol(viewId)}, {"REPORTFILTER", type}}},
                      {"steps", steps}};
    support::writeFile(dir / "script.json", script.dump());
    const auto before = dataFiles(dir / "co");
    const support::ProgramRun r = support::runProgram(
        {support::hostProgram(), "run", exportName, "--data", (dir / "co").string(), "--script", (dir / "script.json").string()});
    run.folderUnchanged = dataFiles(dir / "co") == before;
    run.exitCode = r.exitCode;
    run.transcript = exportName + " as " + user + ":\n" + r.transcript();
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
      const json j = json::parse(line, nullptr, false);
      if (!j.is_object()) continue;
      if (j.value("window", "") == "open") run.windows.push_back(j.value("title", ""));
      if (j.contains("window")) run.titles.push_back(j.value("title", ""));
      if (j.contains("dialog")) run.dialogs.push_back({j.value("text", ""), j.value("caption", "")});
    }
    fs::remove_all(dir);
    return run;
  }

  // The runs, four at a time.
  struct Asked {
    std::string exportName, user, viewId, type;
  };
  static std::vector<DoorRun> runAll(const std::vector<Asked>& asked) {
    static int runs = 0;
    std::vector<DoorRun> out;
    for (std::size_t at = 0; at < asked.size(); at += 4) {
      std::vector<std::future<DoorRun>> batch;
      for (std::size_t i = at; i < std::min(asked.size(), at + 4); ++i)
        batch.push_back(std::async(std::launch::async, runDoor, asked[i].exportName, asked[i].user, asked[i].viewId,
                                   asked[i].type, ++runs));
      for (auto& f : batch) out.push_back(f.get());
    }
    return out;
  }
};

bool showsTheView(const DoorRun& run, const std::string& type) {
  return std::find(run.titles.begin(), run.titles.end(), "Colvane - " + type) != run.titles.end();
}

TEST_F(HostReportWriterDoors, EveryDoorRefusesAViewOfATypeTheUserHasNoRightTo) {
  checkpoint(company() + "/company.db");
  // The report writer's exports, from the host's own list of the family.
  const support::ProgramRun listed = host({"exports", "Colvane"});
  ASSERT_EQ(listed.exitCode, 0) << listed.transcript();
  std::vector<std::string> exports;
  std::istringstream lines(listed.out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) exports.push_back(line.substr(0, line.find(' ')));
  ASSERT_FALSE(exports.empty()) << "the host lists no export of the report writer";

  // A stored view of each of the two guarded payroll types.
  struct View {
    std::string id, type;
  };
  std::vector<View> views;
  for (const char* type : {"Employee Listing", "Earnings Detail"}) {
    const auto rows = companyRows(company() + "/company.db",
                                  "SELECT ReportID FROM CRHEADER WHERE ReportType = '" + std::string(type) + "' ORDER BY ReportID LIMIT 1");
    ASSERT_EQ(rows.size(), 1u) << "the sample has no view of " << type;
    views.push_back({rows[0][0], type});
  }

  // Every export as ADM and as VEW with the first view; the doors are the exports that open the view's
  // window for ADM, and they are run as VEW with the other view too.
  std::vector<HostReportWriterDoors::Asked> asked;
  for (const std::string& e : exports)
    for (const char* user : {"ADM", "VEW"}) asked.push_back({e, user, views[0].id, views[0].type});
  std::vector<DoorRun> all = runAll(asked);
  std::vector<std::string> doors;
  for (const DoorRun& run : all)
    if (run.user == "ADM" && showsTheView(run, views[0].type)) doors.push_back(run.exportName);
  ASSERT_FALSE(doors.empty()) << "no export of the report writer opened the view for ADM";
  std::vector<HostReportWriterDoors::Asked> more;
  for (const std::string& door : doors) more.push_back({door, "VEW", views[1].id, views[1].type});
  for (DoorRun& run : runAll(more)) all.push_back(std::move(run));

  for (const DoorRun& run : all) {
    if (run.user != "VEW") continue;
    const std::string& type = run.type;
    SCOPED_TRACE(run.exportName + " with a view of " + type);
    EXPECT_FALSE(showsTheView(run, type)) << run.transcript;
    for (const DoorDialog& d : run.dialogs)
      if (d.caption == kViewRefusalCaption) EXPECT_EQ(d.text, kViewRefusalText) << run.transcript;
    if (std::find(doors.begin(), doors.end(), run.exportName) == doors.end()) continue;
    EXPECT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.windows.empty()) << run.transcript;
    ASSERT_EQ(run.dialogs.size(), 1u) << run.transcript;
    EXPECT_EQ(run.dialogs[0].text, kViewRefusalText);
    EXPECT_EQ(run.dialogs[0].caption, kViewRefusalCaption);
    EXPECT_TRUE(run.folderUnchanged) << run.transcript;
  }
}

}  // namespace
}  // namespace hosttest
