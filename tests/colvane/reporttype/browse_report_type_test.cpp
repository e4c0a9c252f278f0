// The one-type view browse over the sample company: the list of one type or one view, the rights check at
// opening, and the actions wired to the shared view actions (result window, duplicate with its filter
// elements, the lock rule, favourites).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "kesm2/colvane/library/browse_report_type.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "tests/colvane/view_report_double/view_report_double.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/scripted.h"
#include "tests/support/company.h"
#include "tests/support/fixture_writes.h"
#include "tests/support/sql.h"
#include "tests/support/other_station.h"

namespace kesm2 {
namespace {

using kesdata::CRD;
using kesdata::CRH;
using kesdata::CRL;

struct StoredView {
  kesdata::CRHEADER_Record header;
  std::vector<kesdata::CRDETAIL_Record> columns;
  std::vector<kesdata::CRLIMITS_Record> limits;
};

class BrowseReportTypeTest : public support::CompanyTest {
 protected:
  BrowseReportTypeTest() : support::CompanyTest("reporttype", {.sample = true}) {}
  void SetUp() override {
    support::CompanyTest::SetUp();
    kesdata::USERID = "ADM";
    rw().initialise();
    clearViewReportLog();
    setViewReportDefinition([] {
      rw().LocalReportTitle = "Brand New";
      return true;
    });
    // Beside the sample's views: one more of "Job Listing" (titled to sort last) and one of another type.
    zetaID = addView("Job Listing", "Zeta Jobs");
    addView("Trial Balance", "Balance Sheet Check");
  }
  void TearDown() override {
    setViewReportDefinition(nullptr);
    support::CompanyTest::TearDown();
  }

  ViewReportDoubleInstalled viewReportDouble;

  static rt::ULong addView(const std::string& type, const std::string& title) {
    rt::OPEN(kesdata::CRHEADER_DECL);
    rt::CLEAR(kesdata::CRHEADER_DECL);
    CRH.ReportType = type;
    CRH.ReportTitle = title;
    CRH.UserID = "ADM";
    rt::AUTOINC(kesdata::CRHEADER_DECL);
    support::ADD(kesdata::CRHEADER_DECL);
    EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();
    rt::CLOSE(kesdata::CRHEADER_DECL);
    return CRH.ReportID;
  }

  static std::vector<StoredView> views() {
    std::vector<StoredView> out;
    for (const rt::FileDecl* f : {&kesdata::CRHEADER_DECL, &kesdata::CRDETAIL_DECL, &kesdata::CRLIMITS_DECL}) rt::OPEN(*f);
    rt::SET(kesdata::CRHEADER_DECL);
    for (rt::NEXT(kesdata::CRHEADER_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::CRHEADER_DECL)) out.push_back({CRH, {}, {}});
    for (StoredView& v : out) {
      rt::SET(kesdata::CRD_Key::KeyReportID);
      for (rt::NEXT(kesdata::CRDETAIL_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::CRDETAIL_DECL))
        if (CRD.ReportID == v.header.ReportID) v.columns.push_back(CRD);
      rt::SET(kesdata::CRL_Key::KeyReportID);
      for (rt::NEXT(kesdata::CRLIMITS_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::CRLIMITS_DECL))
        if (CRL.ReportID == v.header.ReportID) v.limits.push_back(CRL);
    }
    for (const rt::FileDecl* f : {&kesdata::CRHEADER_DECL, &kesdata::CRDETAIL_DECL, &kesdata::CRLIMITS_DECL}) rt::CLOSE(*f);
    return out;
  }
  static const StoredView* titled(const std::vector<StoredView>& all, const std::string& title) {
    for (const StoredView& v : all)
      if (v.header.ReportTitle == title) return &v;
    return nullptr;
  }

  template <class Script>
  std::shared_ptr<rt::ScriptedOperator> run(Script script) {
    return support::runScripted(script, [] { BrowseReportType(); });
  }

  rt::ULong zetaID = 0;
};

TEST_F(BrowseReportTypeTest, ListsTheViewsOfItsTypeByTitleAndOpensThemInTheResultWindow) {
  kesdata::REPORTFILTER = "Job Listing";
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Colvane - Job Listing").expect("?LIST", {{"rows", 2}});
    s.selectText("?LIST", "Zeta Jobs").press("?VIEW");        // view the highlighted one
    s.selectText("?LIST", "Active Jobs").press("?CHANGE");
    s.doubleClick("?LIST", 2);                                 // a double-click views
    s.key("Insert").expect("?LIST", {{"rows", 3}}).close();    // Add: the new view is listed at once
  });
  const auto& log = viewReportLog();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].viewMode, "V");
  EXPECT_EQ(log[0].reportID, zetaID);
  EXPECT_EQ(log[0].dataRows, 0u);
  EXPECT_EQ(log[1].viewMode, "C");
  EXPECT_EQ(log[1].selectFieldsMode, "C");
  EXPECT_EQ(log[1].reportID, 1u);
  EXPECT_EQ(log[2].viewMode, "V");
  EXPECT_EQ(log[2].reportID, zetaID);
  EXPECT_EQ(log[3].viewMode, "I");
  EXPECT_EQ(log[3].reportFilter, "Job Listing");
  const auto all = views();
  const StoredView* added = titled(all, "Brand New");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->header.ReportType.clip(), "Job Listing");
}

TEST_F(BrowseReportTypeTest, SingleViewModeListsOneViewAndHidesTheEditingActions) {
  kesdata::REPORTFILTER = "Trial Balance";
  kesdata::GLOBALREPORTLIMIT = 2;  // the sample's "Monthly Trial Balance"
  run([](rt::ScriptedOperator& s) {
    s.expect("?LIST", {{"rows", 1}}).expect("?LIST", {{"selected", 1}});
    for (const char* hidden : {"?INSERT", "?DELETE", "?CHANGE", "?MEMORIZE"}) s.expect(hidden, {{"hidden", true}});
    for (const char* shown : {"?VIEW", "?DUPLICATE", "?TRAINING", "?CLOSE", "?HELP"}) s.expect(shown, {{"hidden", false}});
    s.key("Insert");  // Add is not offered here
    s.press("?VIEW").close();
  });
  ASSERT_EQ(viewReportLog().size(), 1u);
  EXPECT_EQ(viewReportLog()[0].viewMode, "V");
  EXPECT_EQ(viewReportLog()[0].reportID, 2u);
}

TEST_F(BrowseReportTypeTest, SingleViewModeWithAnUnknownIdListsNothingAndActionsDoNothing) {
  kesdata::REPORTFILTER = "Trial Balance";
  kesdata::GLOBALREPORTLIMIT = 999;
  const std::size_t before = views().size();
  run([](rt::ScriptedOperator& s) { s.expect("?LIST", {{"rows", 0}}).press("?VIEW").press("?DUPLICATE").close(); });
  EXPECT_TRUE(viewReportLog().empty());
  EXPECT_EQ(views().size(), before);
}

// A refused user sees the message before the window opens, so nothing of the type is shown. One view (a
// favourite) is refused by its own type too, whatever type the caller handed over beside it.
TEST_F(BrowseReportTypeTest, RightsAreCheckedOnceBeforeTheWindowOpens) {
  struct Case {
    const char* user;
    const char* type;
    const char* view;  // the one view listed (GLOBALREPORTLIMIT); blank: every view of the type
    bool refused;
  } cases[] = {
      {"VEW", "Job Listing", "", true},                 // no rights at all
      {"VEW", "Notes", "", false},                      // a type no right guards
      {"XYZ", "Trial Balance", "", true},               // a user without a USERFILE row
      {"ADM", "Receipt Listing", "", false},            // the AR invoice byte
      {"VEW", "Notes", "Employee Roster", true},        // a view of a guarded type under an unguarded one
      {"VEW", "", "Payroll Checks", true},              // ... or under none
      {"PAY", "Notes", "Employee Roster", false},       // a user with its right
      {"VEW", "Employee Listing", "Notes", true},       // the type handed over is checked all the same
  };
  const auto all = views();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " " + c.type + " " + c.view);
    kesdata::USERID = c.user;
    kesdata::REPORTFILTER = c.type;
    kesdata::GLOBALREPORTLIMIT = 0;
    if (*c.view) {
      const StoredView* v = titled(all, c.view);
      ASSERT_NE(v, nullptr);
      kesdata::GLOBALREPORTLIMIT = v->header.ReportID;
    }
    auto op = std::make_shared<support::WatchingOperator>();
    if (c.refused) op->answer("This user does not have a sufficient access level to work with this report type.", "OK");
    else op->close();
    {
      rt::OperatorScope scope(op);
      BrowseReportType();
    }
    op->finish();
    if (c.refused) {
      ASSERT_EQ(op->dialogs().size(), 1u);
      EXPECT_EQ(op->dialogs()[0].request.caption, "Insufficient User Access Level");
      EXPECT_EQ(op->dialogs()[0].request.icon, "Exclamation");
      EXPECT_TRUE(op->opened.empty());
    } else {
      EXPECT_TRUE(op->dialogs().empty());
      EXPECT_EQ(op->opened, std::vector<std::string>{"Colvane Reports"});
    }
  }
}

TEST_F(BrowseReportTypeTest, DuplicateCopiesColumnsAndFilterElementsForTheCurrentUser) {
  kesdata::USERID = "PAY";
  kesdata::REPORTFILTER = "Job Listing";
  run([](rt::ScriptedOperator& s) {
    s.selectText("?LIST", "Active Jobs").press("?DUPLICATE").expect("?LIST", {{"rows", 3}}).close();
  });
  const auto all = views();
  const StoredView* original = titled(all, "Active Jobs");
  const StoredView* copy = titled(all, "Copy of Active Jobs");
  ASSERT_NE(original, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->header.ReportID, original->header.ReportID);
  EXPECT_EQ(copy->header.UserID.clip(), "PAY");
  ASSERT_EQ(copy->columns.size(), original->columns.size());
  ASSERT_EQ(original->limits.size(), 1u);
  ASSERT_EQ(copy->limits.size(), 1u);
  EXPECT_NE(copy->limits[0].LimitID, original->limits[0].LimitID);
  EXPECT_EQ(copy->limits[0].FieldName, original->limits[0].FieldName);
  EXPECT_EQ(copy->limits[0].StringValue1, original->limits[0].StringValue1);
  EXPECT_EQ(original->limits.size(), 1u);  // the original keeps its own
}

TEST_F(BrowseReportTypeTest, DeleteKeepsTheLockRuleAndFavouritesAreAddedOnce) {
  kesdata::USERID = "PAY";
  kesdata::REPORTFILTER = "Trial Balance";
  auto ran = run([](rt::ScriptedOperator& s) {
    s.selectText("?LIST", "Monthly Trial Balance").press("?DELETE");
    s.answer("This view is locked and can only be modified or deleted by user ADM.", "OK");
    s.press("?MEMORIZE").answer("This report has now been added to your Favorite Report list", "OK");
    s.press("?MEMORIZE").answer("This report has already been added to your Favorite Report list.", "OK");
    s.selectText("?LIST", "Balance Sheet Check").press("?DELETE").answer("", "Yes");
    s.expect("?LIST", {{"rows", 1}}).close();
  });
  EXPECT_EQ(ran->dialogs()[0].request.caption, "View Cannot Be Deleted");
  const auto all = views();
  EXPECT_NE(titled(all, "Monthly Trial Balance"), nullptr);
  EXPECT_EQ(titled(all, "Balance Sheet Check"), nullptr);
}

// The Delete of a view is measured against the view as the list shows it: another station's save of it
// since the list read it (a column added), also one made while the delete is asked, refuses the delete
// ("This record was changed by another station. Those changes will now be displayed."); a view another
// station deleted is said to be gone, without the question when it went before, after it when it went
// while the question was open. Nothing is deleted, and the list is read again.
TEST_F(BrowseReportTypeTest, ADeleteIsMeasuredAgainstTheViewAsTheListShowsIt) {
  const std::string theirColumn =
      "INSERT INTO CRDETAIL (RecordID, ReportID, ColumnName, FieldName) VALUES ((SELECT max(RecordID) + 1 FROM CRDETAIL), "
      "(SELECT ReportID FROM CRHEADER WHERE ReportTitle = 'Balance Sheet Check'), 'Theirs', 'Account Number')";
  const std::string theirSave = "UPDATE CRHEADER SET ModifyDate = ModifyDate + 1, _rev = _rev + 1 WHERE ReportTitle = 'Balance Sheet Check'";
  const std::string theirDelete = "DELETE FROM CRHEADER WHERE ReportTitle = 'Balance Sheet Check'";
  struct Case {
    const char* name;
    bool duringQuestion;  // the other station writes while the delete is asked, else before Delete is pressed
    std::vector<std::string> theirs;
    const char* said;
    bool asked;
    const char* views;  // the views of the type by SQL afterwards
  };
  const Case cases[] = {
      {"saved before the press", false, {theirColumn, theirSave},
       "This record was changed by another station. Those changes will now be displayed.", true, "Balance Sheet Check,Monthly Trial Balance"},
      {"saved during the question", true, {theirColumn, theirSave},
       "This record was changed by another station. Those changes will now be displayed.", true, "Balance Sheet Check,Monthly Trial Balance"},
      {"deleted before the press", false, {theirDelete}, "This record was deleted by another station.", false, "Monthly Trial Balance"},
      {"deleted during the question", true, {theirDelete}, "This record was deleted by another station.", true,
       "Monthly Trial Balance"},
  };
  kesdata::REPORTFILTER = "Trial Balance";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::sqlValue("DELETE FROM CRDETAIL WHERE ColumnName = 'Theirs'");
    if (support::sqlValue("SELECT count(*) FROM CRHEADER WHERE ReportTitle = 'Balance Sheet Check'") == "0")
      addView("Trial Balance", "Balance Sheet Check");
    const std::string columns = support::sqlValue(
        "SELECT count(*) FROM CRDETAIL WHERE ReportID = (SELECT ReportID FROM CRHEADER WHERE ReportTitle = 'Balance Sheet Check')");
    auto theirWrites = [&c] {
      for (const std::string& sql : c.theirs) support::sqlValue(sql);
    };
    // The other station writes once the user has highlighted the view, or once the delete is asked.
    auto ran = std::make_shared<support::OtherStationOperator>();
    if (c.duringQuestion) {
      ran->whileAsked.emplace_back("Are you sure", theirWrites);
    } else {
      ran->writes.push_back({[](const rt::Window& w) {
                               const rt::Control* list = w.find("?LIST");
                               return list && list->selected > 0 && list->rows.size() == 2;
                             },
                             theirWrites});
    }
    ran->selectText("?LIST", "Balance Sheet Check").idle().press("?DELETE");
    if (c.asked) ran->answer("", "Yes");
    ran->answer(c.said, "OK").close();
    {
      rt::OperatorScope scope(ran);
      BrowseReportType();
    }
    ran->finish();
    const auto& dialogs = ran->dialogs();
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().request.caption, "Record Was Not Updated");
    EXPECT_EQ(dialogs.back().request.text, c.said);
    EXPECT_EQ(dialogs.size(), c.asked ? 2u : 1u);
    EXPECT_EQ(support::sqlValue("SELECT group_concat(trim(ReportTitle)) FROM (SELECT ReportTitle FROM CRHEADER WHERE ReportType = "
                                "'Trial Balance' ORDER BY ReportTitle)"),
              c.views);
    if (c.theirs.front() == theirColumn)
      EXPECT_EQ(support::sqlValue("SELECT count(*) FROM CRDETAIL WHERE ReportID = (SELECT ReportID FROM CRHEADER WHERE ReportTitle "
                                  "= 'Balance Sheet Check')"),
                std::to_string(std::stoll(columns) + 1))
          << "their column kept";
  }
}

}  // namespace
}  // namespace kesm2
