// The browse over a small job file: pages and sort orders, locators, filter and range, header-click sort
// kept per procedure, the odd-row colour, selection for a caller and the update buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/classlib/window/browse.h"
#include "platform/runtime/core/text.h"
#include "tests/classlib/window/jobs_company.h"
#include "tests/support/fixture_writes.h"

namespace {

using fixture::CompanyTest;
using fixture::jobId;
using fixture::jobName;

struct Shot {
  std::vector<std::string> ids;  // the list's first column
  int selected = 0;
  std::string buffer;  // JCH:JobID in the record buffer
  std::vector<long> background;
};

struct JobBrowse {
  struct Manager : abc::WindowManager {
    using abc::WindowManager::WindowManager;
    std::function<void(const std::string&)> onAccepted;
    int TakeAccepted() override {
      if (onAccepted) onAccepted(Event().equate);
      return abc::WindowManager::TakeAccepted();
    }
  };
  rt::Str<20> locator;
  rt::Window w{"Jobs"};
  Manager wm{w, "BrowseJobs"};
  std::unique_ptr<abc::BrowseClass> browse;
  std::vector<Shot> shots;

  JobBrowse() {
    w.add(rt::ControlKind::Entry, "?Locator").use = rt::ref(locator);
    w.add(rt::ControlKind::List, "?List");
    for (const char* b : {"?Probe", "?ByName", "?ById", "?Select", "?Insert", "?Change", "?Delete", "?Close"})
      w.add(rt::ControlKind::Button, b, b + 1);
    wm.onAccepted = [this](const std::string& eq) {
      if (eq == "?Probe") shots.push_back(shot());
      if (eq == "?ByName") browse->SetSort(2, false);
      if (eq == "?ById") browse->SetSort(1, false);
      if (eq == "?Close") w.post(rt::ev::CloseWindow);
    };
  }
  // The usual set-up: ID order with an incremental locator typed on the list, name order with an entry locator.
  abc::BrowseClass& make(std::unique_ptr<abc::BrowseClass> b = nullptr) {
    browse = b ? std::move(b) : std::make_unique<abc::BrowseClass>(wm, "?List", kesdata::JCHEADER_DECL);
    browse->AddField("JobID", "Job");
    browse->AddField("JobName", "Name");
    browse->AddField("Active");
    browse->AddSortOrder(kesdata::JCH_Key::KeyJobID);
    browse->AddLocator(abc::LocatorKind::Incremental);
    browse->AddSortOrder(kesdata::JCH_Key::KeyJobName);
    browse->AddLocator(abc::LocatorKind::Entry, "?Locator");
    browse->PageSize = 5;
    return *browse;
  }
  Shot shot() {
    Shot s;
    for (const auto& r : w.control("?List").rows) {
      s.ids.push_back(r.cells.at(0).text);
      s.background.push_back(r.cells.at(0).bg);
    }
    s.selected = w.control("?List").selected;
    s.buffer = kesdata::JCH.JobID.clip();
    return s;
  }
};

// Job IDs in the order of their names, without regard to case.
std::vector<std::string> byNames(int count) {
  std::vector<std::pair<std::string, std::string>> byName;
  for (int i = 1; i <= count; ++i) byName.emplace_back(rt::upper(jobName(i)), jobId(i));
  std::sort(byName.begin(), byName.end());
  std::vector<std::string> out;
  for (auto& p : byName) out.push_back(p.second);
  return out;
}

std::vector<std::string> ids(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(jobId(i));
  return out;
}

TEST_F(CompanyTest, BrowsePagesThroughEachSortOrder) {
  addJobs(23);
  JobBrowse b;
  b.make();
  op->press("?Probe").key("PgDn", "?List").press("?Probe").key("Ctrl+PgDn", "?List").press("?Probe");
  op->key("Down", "?List").press("?Probe").key("PgUp", "?List").press("?Probe").key("Ctrl+PgUp", "?List");
  op->key("Down", "?List").press("?Probe").press("?ByName").press("?Probe").press("?Close");
  b.wm.Run();
  op->finish();
  ASSERT_EQ(b.shots.size(), 7u);
  struct Expect {
    std::vector<std::string> ids;
    int selected;
  };
  std::vector<Expect> expected{{ids(1, 5), 1},   {ids(6, 10), 1}, {ids(19, 23), 5}, {ids(19, 23), 5},
                               {ids(14, 18), 5}, {ids(1, 5), 2}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b.shots[i].ids, expected[i].ids);
    EXPECT_EQ(b.shots[i].selected, expected[i].selected);
    // The highlighted row's record is the one in the buffer.
    EXPECT_EQ(b.shots[i].buffer, expected[i].ids.at(static_cast<std::size_t>(expected[i].selected - 1)));
  }
  // Name order: the key ignores case.
  auto names = byNames(23);
  EXPECT_EQ(b.shots[6].ids, std::vector<std::string>(names.begin(), names.begin() + 5));
}

TEST_F(CompanyTest, BrowseLocatesFiltersAndLimitsToARange) {
  addJobs(23);
  {
    JobBrowse b;
    b.make();
    // Incremental locator typed on the list, Backspace taking a key back; then the entry locator of the
    // name order, and a value past the last record.
    op->key("J", "?List").key("0", "?List").key("1", "?List").key("5", "?List").press("?Probe");
    op->key("Backspace", "?List").press("?Probe");
    op->press("?ByName").set("?Locator", "dover").press("?Probe").set("?Locator", "zzz").press("?Probe").press("?Close");
    b.wm.Run();
    op->finish();
    ASSERT_EQ(b.shots.size(), 4u);
    EXPECT_EQ(b.shots[0].ids, ids(15, 19));
    EXPECT_EQ(b.shots[0].buffer, "J015");
    EXPECT_EQ(b.shots[1].ids, ids(10, 14));
    // "Dover Plaza 14" is the first name at or after "dover" without regard to case.
    EXPECT_EQ(b.shots[2].buffer, "J014");
    EXPECT_EQ(b.shots[2].ids.at(static_cast<std::size_t>(b.shots[2].selected - 1)), "J014");
    EXPECT_EQ(b.shots[3].selected, 5);
    EXPECT_EQ(b.shots[3].buffer, byNames(23).back());
  }
  {
    // The filter (over the file's fields) and a range on the key's first field.
    JobBrowse b;
    b.make().SetFilter("JCH:Active = 1");
    op->press("?Probe").press("?Close");
    b.wm.Run();
    EXPECT_EQ(b.shots[0].ids, (std::vector<std::string>{"J001", "J002", "J004", "J005", "J007"}));
  }
  {
    JobBrowse b;
    auto browse = std::make_unique<abc::BrowseClass>(b.wm, "?List", kesdata::JCHEADER_DECL);
    browse->AddField("JobID");
    browse->AddSortOrder(kesdata::JCH_Key::KeyJobID);
    browse->AddRange("JobID", "J010", "J014");
    browse->SetFilter("JCH:Active = 1");
    b.browse = std::move(browse);
    op->press("?Probe").key("Ctrl+PgDn", "?List").press("?Probe").key("PgUp", "?List").press("?Probe").press("?Close");
    b.wm.Run();
    op->finish();
    std::vector<std::string> inRange{"J010", "J011", "J013", "J014"};
    for (const Shot& s : b.shots) EXPECT_EQ(s.ids, inRange);
  }
}

TEST_F(CompanyTest, HeaderClickSortsAndIsKeptPerProcedure) {
  addJobs(12);
  auto names = byNames(12);
  std::vector<std::string> reversed(names.rbegin(), names.rend());
  {
    JobBrowse b;
    b.make().SetHeaderSort(true, "BrowseJobs");
    // Ascending, then descending by name; a locator key then searches the sorted column.
    op->click("MouseLeft", "?List", 0, 2).press("?Probe").click("MouseLeft", "?List", 0, 2).press("?Probe");
    op->press("?Close");
    b.wm.Run();
    op->finish();
    EXPECT_EQ(b.shots[0].ids, names);  // every row is loaded while a header sort is on
    EXPECT_EQ(b.shots[1].ids, reversed);
    EXPECT_EQ(ini.Fetch("BrowseJobs", "SortHeader"), "-2");
  }
  {
    JobBrowse b;
    b.make().SetHeaderSort(true, "BrowseJobs");
    op->press("?Probe").key("C", "?List").press("?Probe").click("MouseLeft", "?List", 0, 2).press("?Probe").press("?Close");
    b.wm.Run();
    op->finish();
    EXPECT_EQ(b.shots[0].ids, reversed);  // restored when the browse opens
    EXPECT_EQ(b.shots[1].buffer, b.shots[1].ids.at(static_cast<std::size_t>(b.shots[1].selected - 1)));
    EXPECT_EQ(rt::upper(jobName(std::stoi(b.shots[1].buffer.substr(1)))).substr(0, 5), "CEDAR");  // the first name starting with C
    EXPECT_EQ(b.shots[2].ids, ids(1, 5));  // the third click clears it: key order, a page at a time
    EXPECT_EQ(ini.Fetch("BrowseJobs", "SortHeader", "none"), "none");
  }
  {
    // A change of sort order clears the header sort; without a settings name nothing is kept.
    ini.Update("BrowseJobs", "SortHeader", "+2");
    JobBrowse b;
    b.make().SetHeaderSort(true);
    op->click("MouseLeft", "?List", 0, 1).press("?Probe").press("?ByName").press("?Probe").press("?Close");
    b.wm.Run();
    op->finish();
    EXPECT_EQ(b.shots[0].ids, ids(1, 12));
    EXPECT_EQ(b.browse->HeaderColumn(), 0);
    EXPECT_EQ(b.shots[1].ids, std::vector<std::string>(names.begin(), names.begin() + 5));
    EXPECT_EQ(ini.Fetch("BrowseJobs", "SortHeader"), "+2");
  }
}

TEST_F(CompanyTest, OddRowsCarryTheOddRowColourAndRowsCanBeColouredByRecord) {
  struct Coloured : abc::BrowseClass {
    using abc::BrowseClass::BrowseClass;
    void SetQueueRecord() override {
      abc::BrowseClass::SetQueueRecord();
      if (kesdata::JCH.Active == 0) QueueCell(3)->fg = 0x0000FF;
    }
  };
  addJobs(4);
  JobBrowse b;
  b.make(std::make_unique<Coloured>(b.wm, "?List", kesdata::JCHEADER_DECL)).SetOddRowColor(abc::kColorBtnFace);
  op->press("?Probe").press("?Close");
  b.wm.Run();
  EXPECT_EQ(b.shots[0].background, (std::vector<long>{abc::kColorBtnFace, -1, abc::kColorBtnFace, -1}));
  const auto& rows = b.w.control("?List").rows;
  EXPECT_EQ(rows[2].cells[2].fg, 0x0000FF);  // J003 is inactive
  EXPECT_EQ(rows[1].cells[2].fg, -1);
}

TEST_F(CompanyTest, SelectionRequestLeavesTheChosenRecordInTheBuffer) {
  addJobs(6);
  struct Case {
    const char* name;
    int request;
    std::function<void(rt::ScriptedOperator&)> steps;
    int response;
    const char* buffer;  // nullptr: not checked
  };
  std::vector<Case> cases{
      {"select button", abc::SelectRecord, [](auto& o) { o.select("?List", 3).press("?Select"); }, abc::RequestCompleted, "J003"},
      {"double click", abc::SelectRecord, [](auto& o) { o.doubleClick("?List", 2); }, abc::RequestCompleted, "J002"},
      {"enter", abc::SelectRecord, [](auto& o) { o.select("?List", 4).key("Enter", "?List"); }, abc::RequestCompleted, "J004"},
      {"closed", abc::SelectRecord, [](auto& o) { o.select("?List", 4).press("?Close"); }, abc::RequestCancelled, nullptr},
      {"plain browse", 0, [](auto& o) { o.press("?Close"); }, abc::RequestCompleted, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = std::make_shared<rt::ScriptedOperator>();
    rt::OperatorScope s(o);
    JobBrowse b;
    b.make().SetSelectControl("?Select");
    kesdata::GLOBALREQUEST = static_cast<rt::Byte>(c.request);
    c.steps(*o);
    EXPECT_EQ(b.wm.Run(), c.response);
    o->finish();
    EXPECT_EQ(kesdata::GLOBALRESPONSE, c.response);
    EXPECT_EQ(b.w.control("?Select").hidden, c.request != abc::SelectRecord);
    if (c.buffer) {
      EXPECT_EQ(kesdata::JCH.JobID.clip(), c.buffer);
    }
  }
}

TEST_F(CompanyTest, UpdateButtonsCallTheFormAndShowTheResult) {
  addJobs(8);
  rt::Str<10> id;
  rt::Str<50> name;
  JobBrowse b;
  b.make().SetUpdateControls("?Insert", "?Change", "?Delete", 1);
  b.wm.SetProcedure(1, [] { fixture::JobForm({"JobID", "JobName"}).wm.Run(); });
  op->press("?Insert").set("?JCH:JobID", "J050").set("?JCH:JobName", "New Job").press("?OK").press("?Probe");
  op->select("?List", 2).press("?Change").set("?JCH:JobName", "Renamed").press("?OK").press("?Probe");
  op->select("?List", 3).press("?Delete").answer("delete the highlighted record", "Yes").press("?Probe");
  op->press("?Close");
  b.wm.Run();
  op->finish();
  ASSERT_EQ(b.shots.size(), 3u);
  EXPECT_EQ(b.shots[0].ids, (std::vector<std::string>{"J005", "J006", "J007", "J008", "J050"}));
  EXPECT_EQ(b.shots[0].selected, 5);
  EXPECT_EQ(b.shots[1].ids, b.shots[0].ids);
  EXPECT_EQ(b.shots[1].buffer, "J006");
  // The deleted row is gone and the page is filled again from the rows before it.
  EXPECT_EQ(b.shots[2].ids, (std::vector<std::string>{"J004", "J005", "J006", "J008", "J050"}));
  abc::FileManager& fm = abc::access("JCHEADER");
  fm.Open();
  kesdata::JCH.JobID = "J006";
  ASSERT_EQ(fm.TryFetch(kesdata::JCH_Key::KeyJobID), abc::LevelBenign);
  EXPECT_EQ(kesdata::JCH.JobName.clip(), "Renamed");
  kesdata::JCH.JobID = "J007";
  EXPECT_NE(fm.TryFetch(kesdata::JCH_Key::KeyJobID), abc::LevelBenign);
  fm.Close();
}

// While the user looks at the list (a page read part way into the file), another station makes job J002
// inactive. The form the user then opens on J002 shows it inactive, and the user's change of its name is
// saved over it, keeping the other station's change.
TEST_F(CompanyTest, AFormOpenedAfterTheUserWaitedShowsAnotherStationsChangeAndKeepsIt) {
  addJobs(8);
  struct WaitingOperator : rt::ScriptedOperator {
    std::function<void()> whileWaiting;  // at the first wait
    void act(rt::Window& window) override {
      if (whileWaiting) std::exchange(whileWaiting, {})();
      rt::ScriptedOperator::act(window);
    }
  };
  auto user = std::make_shared<WaitingOperator>();
  user->whileWaiting = [] {
    std::thread station([] {
      rt::OPEN(kesdata::JCHEADER_DECL);
      kesdata::JCH.JobID = "J002";
      rt::GET(kesdata::JCH_Key::KeyJobID);
      kesdata::JCH.Active = 0;
      support::PUT(kesdata::JCHEADER_DECL);
      EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();
      rt::CLOSE(kesdata::JCHEADER_DECL);
    });
    station.join();
  };
  user->select("?List", 2).press("?Change").expect("?JCH:Active", {{"value", "0"}}).set("?JCH:JobName", "Mine").press("?OK");
  user->press("?Close");
  rt::OperatorScope scope(user);
  JobBrowse b;
  b.make().SetUpdateControls("?Insert", "?Change", "?Delete", 1);
  b.wm.SetProcedure(1, [] { fixture::JobForm({"JobName", "Active"}).wm.Run(); });
  b.wm.Run();
  user->finish();
  EXPECT_EQ(user->dialogs().size(), 0u) << user->dialogs().front().request.text;
  abc::FileManager& fm = abc::access("JCHEADER");
  fm.Open();
  kesdata::JCH.JobID = "J002";
  ASSERT_EQ(fm.TryFetch(kesdata::JCH_Key::KeyJobID), abc::LevelBenign);
  EXPECT_EQ(kesdata::JCH.JobName.clip(), "Mine");
  EXPECT_EQ(kesdata::JCH.Active, 0);
  fm.Close();
}

}  // namespace
