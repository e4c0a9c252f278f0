// The copy of views from another data set under faults and at the same time as another copy: a failure
// anywhere keeps nothing of the copy, two copies replacing the same view leave one view, and reading the
// other company's data set leaves no file in its folder.
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "kesm2/colvane/library/import_views_copy.h"
#include "tests/colvane/importviews/two_companies.h"
#include "tests/colvane/interrupt_once.h"

namespace importtest {
namespace {

using CopyFaults = TwoCompanies;
const std::string kViewIndent = "          ";  // a view row's indent

// Views by title with their number of columns and elements, and the rows of no view.
std::map<std::string, std::string> summary(const std::map<rt::ULong, kesm2::SourceView>& all) {
  std::map<std::string, std::string> out;
  long long orphans = 0;
  for (const auto& [id, v] : all) {
    if (v.header.ReportID != id) {
      orphans += static_cast<long long>(v.columns.size() + v.limits.size());
      continue;
    }
    std::string& entry = out[v.header.ReportTitle.clip()];
    entry += "[" + std::to_string(v.columns.size()) + " columns, " + std::to_string(v.limits.size()) + " elements]";
  }
  out["rows of no view"] = std::to_string(orphans);
  return out;
}

TEST_F(CopyFaults, AFailureAnywhereInACopyKeepsNothingOfIt) {
  kesm2::ViewSource from;
  const rt::Status opened = from.open(this->source);
  ASSERT_TRUE(opened.ok()) << opened.message;
  rt::ULong activeJobs = 0;
  for (const kesdata::CRHEADER_Record& h : from.headers())
    if (h.ReportTitle == "Active Jobs") activeJobs = h.ReportID;
  ASSERT_NE(activeJobs, 0u);
  int failures = 0;
  for (long long at = 1;; at += 5) {
    const auto before = summary(views());
    const rt::ULong replace = kesm2::FindCurrentViewByTitle("Active Jobs");
    ASSERT_NE(replace, 0u);
    kesm2::ViewCopyResult result;
    bool fired = false;
    {
      colvanetest::InterruptOnce fault(at);
      result = kesm2::CopyViews(from, {{activeJobs, replace}, {fullID, 0}});
      fired = fault.fired();
    }
    EXPECT_FALSE(rt::inTransaction()) << at;
    const auto after = summary(views());
    if (!result.status.ok()) {
      ++failures;
      ASSERT_TRUE(fired) << at << ": failed without a fault: " << result.status.message;
      EXPECT_FALSE(result.status.message.empty()) << at;
      EXPECT_EQ(after, before) << at << ": " << result.status.message;
      continue;
    }
    EXPECT_EQ(result.copied, 2) << at;
    EXPECT_EQ(after.at("rows of no view"), "0") << at;
    EXPECT_EQ(after.at("Active Jobs"), before.at("Active Jobs")) << at;  // replaced, not doubled
    // One more whole "Full View" beside any that earlier successful rounds left.
    const std::string copied = "[3 columns, 2 elements]";
    EXPECT_EQ(after.at("Full View"), (before.count("Full View") ? before.at("Full View") : "") + copied) << at;
    if (!fired) break;
  }
  EXPECT_GT(failures, 10);
  expectSourceUnchanged();
}

// Both copies decided to replace the current "Active Jobs" before either wrote: the second finds it gone
// and replaces the view the first wrote in its place, so one "Active Jobs" is left.
TEST_F(CopyFaults, TwoCopiesReplacingTheSameViewAtOnceLeaveOneView) {
  rt::ULong activeJobs = 0;
  {
    kesm2::ViewSource s;
    const rt::Status opened = s.open(source);
    ASSERT_TRUE(opened.ok()) << opened.message;
    for (const kesdata::CRHEADER_Record& h : s.headers())
      if (h.ReportTitle == "Active Jobs") activeJobs = h.ReportID;
  }
  const rt::ULong replace = kesm2::FindCurrentViewByTitle("Active Jobs");
  ASSERT_NE(replace, 0u);
  kesm2::ViewCopyResult results[2];
  auto copy = [&](int i) {
    kesm2::ViewSource s;
    if (rt::Status opened = s.open(source); !opened.ok()) {
      results[i].status = opened;
      return;
    }
    results[i] = kesm2::CopyViews(s, {{activeJobs, replace}});
  };
  std::thread a(copy, 0), b(copy, 1);
  a.join();
  b.join();
  for (const auto& r : results) ASSERT_TRUE(r.status.ok()) << r.status.message;
  EXPECT_EQ(viewsTitled("Active Jobs").size(), 1u);
  EXPECT_EQ(summary(views()).at("rows of no view"), "0");
}

// Listing and copying the views of another company leaves its folder as it was: no "-wal" or "-shm" is made
// there, whether that company is in use by another program (read through its own companions) or not.
TEST_F(CopyFaults, ReadingAnotherCompanyLeavesNoFileInItsFolder) {
  auto names = [](const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::string> before = names(source);
  ASSERT_EQ(std::count(before.begin(), before.end(), "company.db-wal"), 0);
  auto ran = run([&](rt::ScriptedOperator& s) {
    s.press("?SOURCE").chooseFile(source).selectText("?LIST2", kViewIndent + "Jobs by City").press("?ADD").close();
  });
  EXPECT_EQ(viewsTitled("Jobs by City").size(), 1u);
  EXPECT_EQ(names(source), before);
  expectSourceUnchanged();

  // In use: another program holds the company open and has saved a change that is still in its -wal.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((source + "/company.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "UPDATE CRHEADER SET ReportTitle='Jobs by Town' WHERE ReportTitle='Jobs by City'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(other);
  const std::vector<std::string> inUse = names(source);
  ASSERT_EQ(std::count(inUse.begin(), inUse.end(), "company.db-wal"), 1);
  {
    kesm2::ViewSource s;
    const rt::Status opened = s.open(source);
    ASSERT_TRUE(opened.ok()) << opened.message;
    bool seen = false;
    for (const kesdata::CRHEADER_Record& h : s.headers()) seen = seen || h.ReportTitle == "Jobs by Town";
    EXPECT_TRUE(seen);  // what the other program saved is read
  }
  EXPECT_EQ(names(source), inUse);
  sqlite3_close(other);

  // A -wal left without its -shm: what it holds would be missed, so the company is not read.
  std::ofstream(source + "/company.db-wal") << "";
  std::filesystem::remove(source + "/company.db-shm");
  kesm2::ViewSource s;
  const rt::Status opened = s.open(source);
  EXPECT_FALSE(opened.ok());
  EXPECT_NE(opened.message.find("was not closed properly"), std::string::npos) << opened.message;
  std::filesystem::remove(source + "/company.db-wal");
}

}  // namespace
}  // namespace importtest
