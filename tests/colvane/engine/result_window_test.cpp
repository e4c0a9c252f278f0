// The result window on a company: modes V, C and I, the Cost Category Listing builder on the sample
// company, the close question during a build, errors in the filter and in calculated columns, the
// dispatch over every report type, and two windows on two threads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "kesm2/colvane/builders/row_source.h"
#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/build_view.h"
#include "kesm2/colvane/state/data_row.h"
#include "kesm2/colvane/engine/view_columns.h"
#include "kesm2/colvane/engine/view_report.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/operator.h"
#include "tests/colvane/interrupt_once.h"
#include "tests/colvane/view_fixture/view_fixture.h"
#include "tests/support/company.h"
#include "tests/support/other_station.h"
#include "tests/support/sql.h"

namespace kesm2 {
namespace {

using json = nlohmann::json;
using kesdata::CRD;
using kesdata::CRH;

using Col = testing::Column;

const std::vector<Col> kCategoryColumns = {{"Category", "Cost Category", "@s10", "+1"},
                                           {"Description", "Description", "@s30"},
                                           {"Unit", "Unit Name", "@s5"}};

class ResultWindow : public support::CompanyTest {
 protected:
  ResultWindow() : support::CompanyTest("engine", {.sample = true}) {}
  void SetUp() override {
    support::CompanyTest::SetUp();
    kesdata::USERID = "ADM";
    rw().initialise();
    rt::setTranscript([this](const json& line) {
      std::lock_guard lock(transcriptLock);
      transcriptLines.push_back(line);
    });
  }
  void TearDown() override {
    rt::setTranscript({});
    rt::unregisterExport("SELECTREPORTFIELDS@F");
    support::CompanyTest::TearDown();
  }

  static rt::ULong addView(const std::string& type, const std::string& title, const std::vector<Col>& columns,
                           const std::string& filter = "") {
    testing::ViewHeader header;
    header.reportType = type;
    header.title = title;
    header.filter = filter;
    return testing::addStoredView(header, columns);
  }

  static void addCategories(int n) { testing::addNumberedCategories(n); }
  static void openView(rt::ULong id, const char* mode) { testing::openStoredView(id, mode); }

  std::vector<std::string> recordIds() {
    std::vector<std::string> ids;
    for (const DataQueueRecord& r : rw().DataQueue.rows()) ids.push_back(r.DQRecordID.clip());
    return ids;
  }
  json lastList() {
    std::lock_guard lock(transcriptLock);
    for (auto it = transcriptLines.rbegin(); it != transcriptLines.rend(); ++it) {
      if (!it->contains("dump") || (*it)["dump"] != "window") continue;
      for (const json& c : (*it)["window"]["controls"])
        if (c["control"] == "?LIST1") return c;
    }
    return {};
  }
  std::vector<std::string> dialogTexts(const rt::ScriptedOperator& s) {
    std::vector<std::string> texts;
    for (const auto& d : s.dialogs()) texts.push_back(d.request.text);
    return texts;
  }

  std::mutex transcriptLock;
  std::vector<json> transcriptLines;
};

TEST_F(ResultWindow, ViewModeListsTheSampleCategoriesWithFormatHeadersAndCount) {
  const rt::ULong id = addView("Cost Category Listing", "Categories", kCategoryColumns);
  auto ran = run(
      [](rt::ScriptedOperator& s) {
        s.expectWindow("Colvane - Cost Category Listing").idle().dump("window");
        s.expect("?TotalRecords", {{"value", "4"}}).expect("?TOTALRECORDS:PROMPT", {{"text", "Records"}});
        s.expect("?PERCENTCOMPLETE", {{"hidden", true}}).press("?Cancel");
      },
      [&] { openView(id, "V"); });
  EXPECT_TRUE(ran->dialogs().empty());
  EXPECT_EQ(recordIds(), (std::vector<std::string>{"DEPREC", "FUEL", "INSUR", "REPAIR"}));
  const json list = lastList();
  EXPECT_EQ(list["format"], "60L(2)|M*~Category~C(0)@s10@60L(2)|M*~Description~C(0)@s30@60L(2)|M*~Unit~C(0)@s5@10L(-10)@s1@");
  EXPECT_EQ(list["headers"][0], "Category[+]");
  EXPECT_EQ(list["headers"][1], "Description");
  ASSERT_EQ(list["rows"].size(), 4u);
  // Odd rows carry the button-face background; even rows show their text alone.
  EXPECT_EQ(list["rows"][0][1]["text"], "Depreciation");
  EXPECT_NE(list["rows"][0][1]["bg"], -1);
  EXPECT_EQ(list["rows"][1][1], "Fuel and Oil");
  EXPECT_EQ(list["rows"][3][2], "Hour");
}

TEST_F(ResultWindow, FilterAndSortLevelsShapeTheRows) {
  const rt::ULong id = addView("Cost Category Listing", "Monthly",
                               {{"Description", "Description", "@s30", "-1"}, {"Category", "Cost Category", "@s10"}},
                               "{Unit Name} = 'Month' OR {Cost Category} = 'FUEL'");
  auto ran = run([](rt::ScriptedOperator& s) { s.idle().expect("?TotalRecords", {{"value", "3"}}).press("?Cancel"); },
                [&] { openView(id, "V"); });
  EXPECT_EQ(recordIds(), (std::vector<std::string>{"INSUR", "FUEL", "DEPREC"}));
}

TEST_F(ResultWindow, OneRowShowsTheSingularPrompt) {
  const rt::ULong id = addView("Cost Category Listing", "Fuel", kCategoryColumns, "{Cost Category} = 'FUEL'");
  run([](rt::ScriptedOperator& s) { s.idle().expect("?TOTALRECORDS:PROMPT", {{"text", "Record"}}).press("?Cancel"); },
      [&] { openView(id, "V"); });
  EXPECT_EQ(recordIds(), (std::vector<std::string>{"FUEL"}));
}

TEST_F(ResultWindow, UnknownLabelIsBlankAndCalculatedColumnsAreEvaluated) {
  const rt::ULong id = addView("Cost Category Listing", "Odd",
                               {{"Category", "Cost Category", "@s10", "+1"},
                                {"Nothing", "Not A Category Field", "@s20"},
                                {"Shout", "Calculated Field", "@s40", "", 0, "CLIP({Description}) & '!'"},
                                {"Is Fuel", "Calculated Field", "@s5", "", 0, "{Cost Category} = 'FUEL'", "YN"}});
  run([](rt::ScriptedOperator& s) { s.idle().press("?Cancel"); }, [&] { openView(id, "V"); });
  ASSERT_EQ(rw().DataQueue.records(), 4u);
  const DataQueueRecord& fuel = rw().DataQueue.row(2);
  EXPECT_EQ(textSlot(fuel, 1).clip(), "FUEL");
  EXPECT_EQ(textSlot(fuel, 2).clip(), "");
  EXPECT_EQ(textSlot(fuel, 3).clip(), "Fuel and Oil!");
  EXPECT_EQ(textSlot(fuel, 4).clip(), "Yes");
  EXPECT_EQ(textSlot(rw().DataQueue.row(1), 4).clip(), "No");
}

// The rows a query gives on a connection of the test's own, and another station's SQL committed on one.
std::vector<std::string> rowsBySql(const std::string& db, const std::string& sql) {
  sqlite3* c = nullptr;
  sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_busy_timeout(c, 5000);
  sqlite3_stmt* stmt = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_prepare_v2(c, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(c);
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    rows.emplace_back(text ? text : "");
  }
  sqlite3_finalize(stmt);
  sqlite3_close(c);
  return rows;
}

// Between the first tick of a build and the next, another station writes.
struct StationBetweenTicks : rt::ScriptedOperator {
  std::function<void()> writes;
  int acts = 0;
  void act(rt::Window& w) override {
    if (++acts == 2) {
      std::thread station(writes);
      station.join();
    }
    rt::ScriptedOperator::act(w);
  }
};

TEST_F(ResultWindow, ABuildListsTheRecordsOfOneStateWhateverAnotherStationWritesBetweenItsTicks) {
  addCategories(450);
  const rt::ULong id = addView("Cost Category Listing", "Many", kCategoryColumns);
  const std::string db = rt::storeDatabasePath();
  const std::string ids = "SELECT CategoryID FROM EQCODE ORDER BY CategoryID";
  const char* changes[] = {
      "UPDATE EQCODE SET CategoryID = 'ZZZ1', _rev = _rev + 1 WHERE CategoryID = (SELECT min(CategoryID) FROM EQCODE)",
      "INSERT INTO EQCODE (CategoryID, Description) VALUES ('ZZZ2', 'Added meanwhile')",
      "DELETE FROM EQCODE WHERE CategoryID = (SELECT max(CategoryID) FROM EQCODE)",
  };
  for (const char* change : changes) {
    SCOPED_TRACE(change);
    const std::vector<std::string> before = rowsBySql(db, ids);
    auto op = std::make_shared<StationBetweenTicks>();
    op->writes = [&] { rowsBySql(db, change); };
    op->timers(1).idle().press("?Cancel");
    {
      rt::OperatorScope scope(op);
      openView(id, "V");
    }
    op->finish();
    ASSERT_NE(rowsBySql(db, ids), before);
    EXPECT_EQ(recordIds(), before);
  }
}

TEST_F(ResultWindow, CloseDuringABuildKeepsAbandonsOrResumes) {
  addCategories(450);
  const rt::ULong id = addView("Cost Category Listing", "Many", kCategoryColumns);
  struct Case {
    const char* name;
    int firstAnswer;   // 1 Yes, 2 No
    int secondAnswer;  // 1 Keep, 2 Abandon, 3 Resume; 0 not asked
    std::size_t rows;
  };
  const Case cases[] = {{"keep", 1, 1, 200}, {"abandon", 1, 2, 0}, {"resume", 1, 3, 454}, {"no", 2, 0, 454}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ran = run(
        [&](rt::ScriptedOperator& s) {
          s.timers(1).close().answer("Cancel the building of this view?", c.firstAnswer);
          if (c.secondAnswer) s.answer("keep or abandon", c.secondAnswer);
          if (c.rows == 454) s.idle();
          s.press("?Cancel");
        },
        [&] { openView(id, "V"); });
    EXPECT_EQ(rw().DataQueue.records(), c.rows);
    if (c.rows == 200) {
      EXPECT_EQ(rw().DataQueue.row(200).DQRecordID.clip(), "X10196");
    }
  }
}

TEST_F(ResultWindow, CloseBeforeAnyRowAsksOnceAndLeavesTheListEmpty) {
  const rt::ULong id = addView("Cost Category Listing", "Early", kCategoryColumns);
  auto ran = run(
      [](rt::ScriptedOperator& s) {
        s.close().answer("Cancel the building", 1).expect("?LIST1", {{"rows", 0}}).press("?Cancel");
      },
      [&] { openView(id, "V"); });
  EXPECT_EQ(ran->dialogs().size(), 1u);
  EXPECT_EQ(rw().DataQueue.records(), 0u);
}

TEST_F(ResultWindow, AbandonLeavesNoTotalsRowOverDiscardedRows) {
  addCategories(450);
  const rt::ULong id = addView("Cost Category Listing", "Counted",
                               {{"Category", "Cost Category", "@s10"}, {"One", "Calculated Field", "@n5", "", 1, "1"}});
  run([](rt::ScriptedOperator& s) { s.timers(1).close().answer("Cancel", 1).answer("keep or abandon", 2).press("?Cancel"); },
      [&] { openView(id, "V"); });
  EXPECT_EQ(rw().DataQueue.records(), 0u);
  run([](rt::ScriptedOperator& s) { s.timers(1).close().answer("Cancel", 1).answer("keep or abandon", 1).press("?Cancel"); },
      [&] { openView(id, "V"); });
  ASSERT_EQ(rw().DataQueue.records(), 201u);
  EXPECT_EQ(textSlot(rw().DataQueue.row(201), 1).clip(), "Totals:");
  EXPECT_DOUBLE_EQ(numberSlot(rw().DataQueue.row(201), 21), 200);
}

TEST_F(ResultWindow, IllegalFilterIgnoredListsEveryRowCancelledKeepsTheRowsFound) {
  // The division fails on FUEL, the second category in key order.
  const std::string filter = "1 / (LEN(CLIP({Cost Category})) - 4) > 0";
  const rt::ULong id = addView("Cost Category Listing", "Broken", kCategoryColumns, filter);
  auto ran = run([](rt::ScriptedOperator& s) { s.idle().answer("Illegal Expression in Report Filter", "&Ignore").press("?Cancel"); },
                [&] { openView(id, "V"); });
  EXPECT_EQ(recordIds(), (std::vector<std::string>{"DEPREC", "FUEL", "INSUR", "REPAIR"}));
  ASSERT_EQ(ran->dialogs().size(), 1u);
  // The question's last line is the translation's problem: it found none, so the line is blank.
  EXPECT_EQ(ran->dialogs()[0].request.text, "Illegal Expression in Report Filter:||" + filter + "||");
  EXPECT_EQ(ran->dialogs()[0].request.caption, "ERROR");
  run([](rt::ScriptedOperator& s) { s.idle().answer("Illegal Expression in Report Filter", "&Cancel").press("?Cancel"); },
      [&] { openView(id, "V"); });
  EXPECT_EQ(recordIds(), (std::vector<std::string>{"DEPREC"}));
}

// Ignore lists every record of the view also when the filter gave the reading a key value or a key range
// (the units read by their ID from the range's start): the records before it and after it come too, each
// once; a record the filter turned down before it failed stays out. Every sample unit's ID has four
// characters, so the length's division fails on the first unit read; the INSTRING one fails on T-30 only
// and turns L-20 down.
TEST_F(ResultWindow, IllegalFilterIgnoredListsTheRecordsOutsideItsKeyRangeToo) {
  const std::string onFirst = " AND 1 / (LEN(CLIP({Equipment ID})) - 4) > 0";
  const std::string onT30 = " AND 1 / (INSTRING('T', {Equipment ID}, 1, 1) - 1) >= 0";
  const std::vector<std::string> all = {"D-10", "D-11", "L-20", "T-30", "X-40"};
  const struct {
    std::string filter;
    std::vector<std::string> listed;
  } cases[] = {
      {"{Equipment ID} >= 'L-20'" + onFirst, all},
      {"{Equipment ID} >= 'D-11' AND {Equipment ID} <= 'L-20'" + onFirst, all},
      {"{Equipment ID} = 'T-30'" + onFirst, all},
      {"{Equipment ID} >= 'L-20'" + onT30, {"D-10", "D-11", "T-30", "X-40"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    const rt::ULong id = addView("Equipment Listing", "Ranged", {{"Unit", "Equipment ID", "@s10", "+1"}}, c.filter);
    auto ran = run([](rt::ScriptedOperator& s) { s.idle().answer("Illegal Expression in Report Filter", "&Ignore").press("?Cancel"); },
                   [&] { openView(id, "V"); });
    EXPECT_EQ(ran->dialogs().size(), 1u);
    EXPECT_EQ(recordIds(), c.listed);
  }
}

// A filter that names a field the report type does not have fails on the first record; the question shows
// the filter as the user wrote it and no evaluator text about the translated one.
TEST_F(ResultWindow, FilterNamingAnUnknownFieldAsksWithTheFilterAlone) {
  const std::string filter = "{No Such Field} = 'X'";
  const rt::ULong id = addView("Cost Category Listing", "Unknown", kCategoryColumns, filter);
  auto ran = run([](rt::ScriptedOperator& s) { s.idle().answer("Illegal Expression in Report Filter", "&Ignore").press("?Cancel"); },
                [&] { openView(id, "V"); });
  ASSERT_EQ(ran->dialogs().size(), 1u);
  EXPECT_EQ(ran->dialogs()[0].request.text, "Illegal Expression in Report Filter:||" + filter + "||");
  EXPECT_EQ(recordIds(), (std::vector<std::string>{"DEPREC", "FUEL", "INSUR", "REPAIR"}));
}

TEST_F(ResultWindow, IllegalCalculatedColumnIgnoredIsBlankCancelledEmptiesTheList) {
  const rt::ULong id = addView("Cost Category Listing", "Calc",
                               {{"Category", "Cost Category", "@s10"}, {"Ratio", "Calculated Field", "@n9.2", "", 1, "1 / (LEN(CLIP({Cost Category})) - 4)"}});
  auto ran = run([](rt::ScriptedOperator& s) { s.idle().answer("Illegal Expression 1017 in Ratio", "&Ignore").press("?Cancel"); },
                [&] { openView(id, "V"); });
  ASSERT_EQ(rw().DataQueue.records(), 5u);  // four rows and the totals row
  EXPECT_DOUBLE_EQ(numberSlot(rw().DataQueue.row(1), 21), 0.5);
  EXPECT_DOUBLE_EQ(numberSlot(rw().DataQueue.row(3), 21), 0);  // blank after Ignore
  run([](rt::ScriptedOperator& s) { s.idle().answer("Illegal Expression", "&Cancel").press("?Cancel"); },
      [&] { openView(id, "V"); });
  EXPECT_EQ(rw().DataQueue.records(), 0u);
}

TEST_F(ResultWindow, EveryStoredViewOfTheSampleOpensWithoutAQuestion) {
  for (rt::ULong id : {1u, 2u, 3u}) {
    auto ran = run([](rt::ScriptedOperator& s) { s.idle().press("?Cancel"); }, [&] { openView(id, "V"); });
    EXPECT_TRUE(ran->dialogs().empty()) << id;
  }
}

// A read error ends the rows of a plain key scan and is kept, worded as the store's scan helper words
// it, for the frame to show: never the quiet end of the rows.
TEST_F(ResultWindow, AKeyScanReportsItsReadError) {
  auto readAll = [](KeyScanSource& source, long long& rows) {
    source.open();
    while (source.next()) ++rows;
  };
  KeyScanSource whole("EQCODE", "EQD:KeyCategoryID");
  whole.count();
  long long all = 0;
  readAll(whole, all);
  EXPECT_EQ(whole.error(), "");
  whole.close();
  ASSERT_GT(all, 0);
  int failures = 0;
  for (long long at = 1; at < 100000; ++at) {
    KeyScanSource source("EQCODE", "EQD:KeyCategoryID");
    source.count();
    long long rows = 0;
    bool fired = false;
    {
      colvanetest::InterruptOnce fault(at);
      readAll(source, rows);
      fired = fault.fired();
    }
    const std::string error = source.error();
    source.close();
    if (!fired) {
      EXPECT_EQ(error, "") << at;
      EXPECT_EQ(rows, all) << at;
      break;
    }
    if (error.empty()) continue;
    ++failures;
    EXPECT_NE(error.find("Reading"), std::string::npos) << at << ": " << error;
    EXPECT_LE(rows, all) << at;
  }
  EXPECT_GT(failures, 0);
}

// Every report type of the tree has a builder: an Item Listing view opens with its columns and shows no
// message of a type whose rows are not built.
TEST_F(ResultWindow, AnItemListingViewIsBuilt) {
  const rt::ULong id = addView("Item Listing", "Items", {{"Item", "Item ID", "@s15"}, {"Description", "Description", "@s40"}});
  auto ran = run([](rt::ScriptedOperator& s) { s.idle().press("?Cancel"); }, [&] { openView(id, "V"); });
  EXPECT_TRUE(dialogTexts(*ran).empty());
  EXPECT_EQ(rw().UsedQueue.records(), 2u);
}

// A read error while a stored view's columns load makes the loading fail with the error shown: a view
// read in part is neither shown nor saved (saving it would drop the columns not read).
TEST_F(ResultWindow, AViewWhoseColumnsCannotBeReadWholeIsNotLoaded) {
  const rt::ULong id = addView("Cost Category Listing", "Categories", kCategoryColumns);
  rt::OPEN(kesdata::CRDETAIL_DECL);
  int failures = 0;
  for (long long at = 1;; ++at) {
    rw().UsedQueue.free();
    rw().SortQueue.free();
    auto ran = std::make_shared<rt::ScriptedOperator>();
    ran->answer("Reading CRDetail", 1);
    bool whole = false, fired = false;
    {
      rt::OperatorScope inForce(ran);
      colvanetest::InterruptOnce fault(at);
      whole = loadViewColumns(id, "Cost Category Listing");
      fired = fault.fired();
    }
    if (!whole) {
      ++failures;
      EXPECT_TRUE(fired) << at;
      EXPECT_EQ(ran->dialogs().size(), 1u) << at;
      continue;
    }
    EXPECT_TRUE(ran->dialogs().empty()) << at;
    EXPECT_EQ(rw().UsedQueue.records(), kCategoryColumns.size()) << at;
    if (!fired) break;
  }
  EXPECT_GT(failures, 0);
  rt::CLOSE(kesdata::CRDETAIL_DECL);
}

TEST_F(ResultWindow, ChangeModeLaysOutTheColumnsAndOpensTheDefinitionWindow) {
  const rt::ULong id = addView("Cost Category Listing", "Change Me", kCategoryColumns);
  // Without the definition window the user is told, and the list keeps its columns and no rows.
  auto ran = run([](rt::ScriptedOperator& s) {
        s.answer("not available", 1).expect("?LIST1", {{"rows", 0}}).dump("window").press("?Cancel");
      },
      [&] { openView(id, "C"); });
  EXPECT_EQ(lastList()["headers"][0], "Category");
  int calls = 0;
  rt::registerExport("SELECTREPORTFIELDS@F", [&calls] {
    ++calls;
    EXPECT_EQ(rw().PresetDefinitionChanged, 1);
    rw().DefinitionResult = 1;
    rw().DefinitionAccepted = 1;
  });
  run([](rt::ScriptedOperator& s) { s.idle().expect("?LIST1", {{"rows", 4}}).press("?Cancel"); }, [&] { openView(id, "C"); });
  EXPECT_EQ(calls, 1);
}

TEST_F(ResultWindow, InsertModeRemovesTheNewViewUnlessItIsSaved) {
  kesdata::REPORTFILTER = "Cost Category Listing";
  const long long before = count(kesdata::CRHEADER_DECL);
  int result = 0;
  rt::registerExport("SELECTREPORTFIELDS@F", [&result] {
    ReportWriterState& st = rw();
    st.LocalReportTitle = "New Categories";
    testing::addCategoryColumn();
    st.DefinitionResult = static_cast<rt::Byte>(result);
    st.DefinitionAccepted = static_cast<rt::Byte>(result != 0);
  });
  auto go = [] {
    rw().ViewMode = "I";
    BuildAvailableQueue();
    rw().DataQueue.free();
    ViewReport();
  };
  run([](rt::ScriptedOperator&) {}, go);  // nothing chosen: the window closes at once
  EXPECT_EQ(count(kesdata::CRHEADER_DECL), before);
  result = 1;
  run([](rt::ScriptedOperator& s) { s.idle().expect("?LIST1", {{"rows", 4}}).press("?Cancel"); }, go);
  EXPECT_EQ(count(kesdata::CRHEADER_DECL), before);
  run([](rt::ScriptedOperator& s) { s.idle().press("?OK"); }, go);
  EXPECT_EQ(count(kesdata::CRHEADER_DECL), before + 1);
}

// However the result window is reached, the user's right to the type handed over and to the view's own
// type is checked before anything opens, as the view library checks it: refused, the user sees its
// message, no window opens, no row is built and no view is added. A user without a USERFILE row has no
// right to a guarded type, and opens a view of a type no right guards as any user does.
TEST_F(ResultWindow, TheRightToTheViewsTypeIsCheckedBeforeAnythingOpens) {
  const rt::ULong categories = addView("Cost Category Listing", "Categories", kCategoryColumns);
  rt::ULong notes = 0;
  for (const auto& row : testing::selectRows("SELECT ReportID FROM CRHEADER WHERE ReportType = 'Notes'"))
    notes = static_cast<rt::ULong>(std::stoul(row[0]));
  ASSERT_NE(notes, 0u) << "the sample has no view of Notes";
  struct Case {
    const char* user;
    rt::ULong view;
    const char* mode;
    const char* handedType;  // REPORTFILTER, when it is not the view's own
    bool refused;
  };
  const Case cases[] = {
      {"ADM", categories, "V", "", false},
      {"VEW", categories, "V", "", true},
      {"ZZZ", categories, "V", "", true},                   // no USERFILE row
      {"VEW", notes, "V", "", false},                       // a type no right guards
      {"ZZZ", notes, "V", "", false},
      {"VEW", categories, "C", "", true},
      {"VEW", categories, "V", "Notes", true},              // the view's own type counts, whatever is handed over
      {"VEW", notes, "V", "Cost Category Listing", true},   // ... and so does the type handed over
      {"VEW", 0, "I", "Cost Category Listing", true},       // a new view of a guarded type
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " " + std::to_string(c.view) + " " + c.mode + " " + c.handedType);
    kesdata::USERID = c.user;
    const long long views = count(kesdata::CRHEADER_DECL);
    auto op = std::make_shared<support::WatchingOperator>();
    if (c.refused) op->answer("This user does not have a sufficient access level to work with this report type.", "OK");
    else op->idle().press("?Cancel");
    {
      rt::OperatorScope scope(op);
      rw().DataQueue.free();
      rt::OPEN(kesdata::CRHEADER_DECL);
      rt::CLEAR(kesdata::CRHEADER_DECL);
      if (c.view) {
        kesdata::CRH.ReportID = c.view;
        rt::GET(kesdata::CRH_Key::KeyReportID);
      }
      rt::CLOSE(kesdata::CRHEADER_DECL);
      kesdata::REPORTFILTER = *c.handedType ? std::string(c.handedType) : kesdata::CRH.ReportType.clip();
      rw().ViewMode = c.mode;
      rw().SelectFieldsMode = c.mode;
      ViewReport();
    }
    op->finish();
    EXPECT_EQ(count(kesdata::CRHEADER_DECL), views);
    if (c.refused) {
      ASSERT_EQ(op->dialogs().size(), 1u);
      EXPECT_EQ(op->dialogs()[0].request.caption, "Insufficient User Access Level");
      EXPECT_TRUE(op->opened.empty());
      EXPECT_EQ(rw().DataQueue.records(), 0u);
    } else {
      EXPECT_TRUE(op->dialogs().empty());
      EXPECT_EQ(op->opened.size(), 1u);
      EXPECT_GT(rw().DataQueue.records(), 0u);
    }
  }
}

// Every report type's builder runs over the sample company and sets the type's view code; one without a
// code (Subsidiary Schedule) reads nothing and leaves the code as it was.
TEST_F(ResultWindow, DispatchRunsEveryReportTypesBuilder) {
  rw().UsedQueue.free();
  for (const ReportTypeDescriptor& type : reportTypeDescriptors()) {
    SCOPED_TRACE(std::string(type.name));
    ViewContext ctx;
    ctx.ViewCode = 99;
    ctx.reportType = &type;
    EXPECT_EQ(dispatchBuilder(ctx), 0);
    EXPECT_EQ(ctx.ViewCode, type.viewCode == 0 ? 99 : type.viewCode);
  }
}

TEST_F(ResultWindow, TwoWindowsOnTwoThreadsKeepTheirOwnRows) {
  const rt::ULong all = addView("Cost Category Listing", "All", kCategoryColumns);
  const rt::ULong fuel = addView("Cost Category Listing", "Fuel", kCategoryColumns, "{Cost Category} = 'FUEL'");
  kesdata::REPORTFILTER = "Cost Category Listing";
  kesdata::USERID = "ADM";  // process-wide: set before the threads start, not by each of them
  std::vector<std::string> seen[2];
  auto window = [&](int n, rt::ULong id) {
    rt::setThreadNumber(n + 2);
    rw().initialise();
    support::runScripted([](rt::ScriptedOperator& s) { s.idle().press("?Cancel"); }, [&] {
      rt::OPEN(kesdata::CRHEADER_DECL);
      rt::CLEAR(kesdata::CRHEADER_DECL);
      CRH.ReportID = id;
      rt::GET(kesdata::CRH_Key::KeyReportID);
      rt::CLOSE(kesdata::CRHEADER_DECL);
      rw().ViewMode = "V";
      ViewReport();
    });
    for (const DataQueueRecord& r : rw().DataQueue.rows()) seen[n].push_back(r.DQRecordID.clip());
  };
  std::thread a(window, 0, all), b(window, 1, fuel);
  a.join();
  b.join();
  EXPECT_EQ(seen[0], (std::vector<std::string>{"DEPREC", "FUEL", "INSUR", "REPAIR"}));
  EXPECT_EQ(seen[1], (std::vector<std::string>{"FUEL"}));
}


// A view's definition saved while another station saved or deleted the same view since this window read
// it: the save writes nothing and says so under "Record Was Not Updated", also when this window changed
// nothing; the window keeps its own definition, which its next OK saves over the other station's
// knowingly (Cancel keeps theirs). A view deleted meanwhile is said to be deleted, and nothing is added.
TEST_F(ResultWindow, AViewSavedOverAnotherStationsSaveIsRefusedFirst) {
  struct Case {
    const char* name;
    const char* theirs;  // the other station's save of the view, by SQL
    bool retitle;        // this window's definition retitles the view
    const char* then;    // after the refusal
    std::string refusal;
    const char* stored;  // title|orientation|columns, or "" when the view is gone
  };
  const std::string changed = "This record was changed by another station.||Your definition of the view is still shown: "
                              "save it again to replace the other station's changes with it, or cancel to keep them.";
  const Case cases[] = {
      {"retitled here, saved again", "UPDATE CRHEADER SET ReportTitle='Theirs', Orientation='L', _rev=_rev+1", true, "?OK",
       changed, "Mine||3"},  // this window's definition whole: the orientation it read (none)
      {"retitled here, then cancelled", "UPDATE CRHEADER SET ReportTitle='Theirs', Orientation='L', _rev=_rev+1", true,
       "?Cancel", changed, "Theirs|L|3"},
      {"nothing changed here", "UPDATE CRHEADER SET ReportTitle='Theirs', Orientation='L', _rev=_rev+1", false, "?Cancel",
       changed, "Theirs|L|3"},
      {"deleted there", "DELETE FROM CRHEADER", true, "?Cancel", "This record was deleted by another station.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const rt::ULong id = addView("Cost Category Listing", "Stations", kCategoryColumns);
    const std::string where = " WHERE ReportID=" + std::to_string(id);
    rt::unregisterExport("SELECTREPORTFIELDS@F");
    rt::registerExport("SELECTREPORTFIELDS@F", [&c] {
      if (c.retitle) rw().LocalReportTitle = "Mine";
      rw().DefinitionResult = 1;
      rw().DefinitionAccepted = 1;
    });
    const auto op = support::runBesideStation(
        {{support::titled("Colvane - Cost Category Listing"), [&] { support::sqlValue(c.theirs + where); }}},
        [&](rt::ScriptedOperator& s) {
          s.idle().press("?OK").answer("another station", "default").press(c.then);
        },
        [&] { openView(id, "C"); });
    ASSERT_EQ(op->dialogs().size(), 1u);
    EXPECT_EQ(op->dialogs()[0].request.caption, "Record Was Not Updated");
    EXPECT_EQ(op->dialogs()[0].request.text, c.refusal);
    EXPECT_EQ(support::sqlValue("SELECT ifnull((SELECT trim(ReportTitle)||'|'||Orientation||'|'||(SELECT count(*) FROM CRDETAIL"
                                " WHERE ReportID=h.ReportID) FROM CRHEADER h" + where + "), '')"),
              c.stored);
  }
}

// A view kept as filter elements, saved over another station's change of its elements (with its save of
// the header, or without it): refused first; the knowing save then writes the definition this window shows
// whole, the element with it, so that the filter text stored is always the one its elements build.
TEST_F(ResultWindow, AKnowingSaveWritesTheFilterElementsTheWindowShows) {
  struct Case {
    const char* name;
    std::vector<std::string> theirs;  // the other station's writes, by SQL
  };
  const Case cases[] = {
      {"their save without the element", {"DELETE FROM CRLIMITS", "UPDATE CRHEADER SET Filter='', ReportTitle='Theirs', _rev=_rev+1"}},
      {"their element deleted alone", {"DELETE FROM CRLIMITS"}},
  };
  const std::string filter = "{Cost Category} = 'FUEL'";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const rt::ULong id = addView("Cost Category Listing", "Fuel only", kCategoryColumns, filter);
    const std::string where = " WHERE ReportID=" + std::to_string(id);
    support::sqlValue("UPDATE CRHEADER SET FilterType=1" + where);
    support::sqlValue("INSERT INTO CRLIMITS (LimitID, ReportID, \"Order\", FieldName, Operator, StringValue1, Display, Picture) "
                      "VALUES ((SELECT ifnull(max(LimitID), 0) + 1 FROM CRLIMITS), " + std::to_string(id) +
                      ", 1, 'Cost Category', 'is equal to', 'FUEL', 'FUEL', '@s10')");
    rt::unregisterExport("SELECTREPORTFIELDS@F");
    rt::registerExport("SELECTREPORTFIELDS@F", [] {
      rw().LocalReportTitle = "Mine";
      rw().DefinitionResult = 1;
      rw().DefinitionAccepted = 1;
    });
    const auto op = support::runBesideStation(
        {{support::titled("Colvane - Cost Category Listing"),
          [&] {
            for (const std::string& sql : c.theirs) support::sqlValue(sql + where);
          }}},
        [&](rt::ScriptedOperator& s) { s.idle().press("?OK").answer("another station", "default").press("?OK"); },
        [&] { openView(id, "C"); });
    ASSERT_EQ(op->dialogs().size(), 1u);
    EXPECT_EQ(op->dialogs()[0].request.caption, "Record Was Not Updated");
    EXPECT_EQ(support::sqlText("SELECT trim(ReportTitle), FilterType, Filter FROM CRHEADER" + where), "Mine\t1\t" + filter + "\n");
    EXPECT_EQ(support::sqlText("SELECT FieldName, Operator, StringValue1 FROM CRLIMITS" + where), "Cost Category\tis equal to\tFUEL\n");
    // No view kept as elements holds a filter text without them.
    EXPECT_EQ(support::sqlValue("SELECT count(*) FROM CRHEADER h WHERE FilterType = 1 AND trim(Filter) <> '' AND NOT EXISTS "
                                "(SELECT 1 FROM CRLIMITS l WHERE l.ReportID = h.ReportID)"),
              "0");
  }
}

}  // namespace
}  // namespace kesm2
