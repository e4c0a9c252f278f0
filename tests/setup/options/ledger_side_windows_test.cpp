// The side windows of the general-ledger options: the financial overview setup with its pick list, and
// the current fiscal period.
#include <gtest/gtest.h>

#include <thread>

#include "kesm2/setup/state/setup_state.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "platform/kesdata/files/glfiscal.h"
#include "platform/kesdata/files/glgroup.h"
#include "platform/kesdata/files/glstmt.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/window/dialogs.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/other_station.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace setup_test;
using kesdata::SYS;

class LedgerSideWindowsTest : public SetupTest {
 protected:
  LedgerSideWindowsTest() : SetupTest("ledger-side") {}
  static void design(int id, int multiCompany, int firstValue) {
    support::addRecord(kesdata::GLSTMT_DECL, [&] {
      kesdata::GLS.StatementID = static_cast<rt::UShort>(id);
      kesdata::GLS.Description = "Design " + std::to_string(id);
      kesdata::GLS.MultiCompany = static_cast<rt::Byte>(multiCompany);
      for (std::size_t i = 0; i < kesdata::GLS.OverviewGroup.size(); ++i)
        kesdata::GLS.OverviewGroup[i] = static_cast<rt::UShort>(firstValue == 0 ? 0 : firstValue + static_cast<int>(i));
    });
  }
  static void item(int group, int statement, const char* description, const char* department = "") {
    support::addRecord(kesdata::GLGROUP_DECL, [&] {
      rt::AUTOINC(kesdata::GLGROUP_DECL);
      kesdata::GLG.GroupID = static_cast<rt::UShort>(group);
      kesdata::GLG.SortID = static_cast<rt::UShort>(group);
      kesdata::GLG.StatementID = static_cast<rt::UShort>(statement);
      kesdata::GLG.Description = description;
      kesdata::GLG.DepartmentID = department;
    });
  }
  static std::vector<std::string> overviewOf(int id) {
    std::vector<std::string> out;
    support::fileRows(kesdata::GLSTMT_DECL, [&] {
      if (kesdata::GLS.StatementID == id)
        for (rt::UShort g : kesdata::GLS.OverviewGroup) out.push_back(std::to_string(g));
      return std::string();
    });
    return out;
  }
};

// The design of DECIMALVARIABLE (or the first of the company's own), its categories' descriptions; a
// category chosen in the pick list (which offers the design's line items of no department or "CON"
// when departmentalized); OK stores the 25 values, the six unshown ones as they were.
TEST_F(LedgerSideWindowsTest, OverviewChoosesALineItem) {
  addSystems("Acme");
  {
    rt::OpenFiles f({&kesdata::SYSTEMS_DECL});
    rt::SET(kesdata::SYSTEMS_DECL);
    rt::NEXT(kesdata::SYSTEMS_DECL);
    SYS.MultipleStatements = 1;
    SYS.IncomeStatementDepartments = 1;
    support::PUT(kesdata::SYSTEMS_DECL);
  }
  design(1, 1, 100);
  design(2, 0, 0);
  design(3, 0, 0);
  item(1, 2, "Cash");
  item(2, 2, "Bank", "CON");
  item(3, 2, "Shop", "SHOP");
  item(4, 3, "Other design");
  // The caller's unsaved edit of the buffer survives the visit.
  SYS.CompanyName = "Edited";
  kesdata::DECIMALVARIABLE = rt::Decimal(0);
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Financial Overview Setup")
        .expect("?StatementList", {{"selected", 1}})
        .expect("?Description:4", {{"value", ""}})
        .press("?Lookup:4")
        .expectWindow("Select a Financial Statement Line Item")
        .expect("?Browse", {{"rows", {{"Cash"}, {"Bank"}}}})
        .select("?Browse", 1)
        .press("?Select")
        .expect("?Description:4", {{"value", "Cash"}})
        .press("?OK");
  }, [] { kesm2::SetupOverview(); });
  EXPECT_EQ(SYS.CompanyName.clip(), "Edited");
  auto values = overviewOf(2);
  ASSERT_EQ(values.size(), 25u);
  std::vector<std::string> expected(25, "0");
  expected[3] = "1";
  EXPECT_EQ(values, expected);
  EXPECT_EQ(overviewOf(1)[0], "100") << "a multi-company design is left alone";
}

// Another design chosen in the list drops the first one's unstored choices, and the pick list then offers
// the line items of the design chosen.
TEST_F(LedgerSideWindowsTest, OverviewAnotherDesignDropsUnstoredChoices) {
  addSystems("Acme");
  {
    rt::OpenFiles f({&kesdata::SYSTEMS_DECL});
    rt::SET(kesdata::SYSTEMS_DECL);
    rt::NEXT(kesdata::SYSTEMS_DECL);
    SYS.MultipleStatements = 1;
    support::PUT(kesdata::SYSTEMS_DECL);
  }
  design(2, 0, 0);
  design(3, 0, 0);
  item(1, 2, "Cash");
  item(4, 3, "Other design");
  kesdata::DECIMALVARIABLE = rt::Decimal(2);
  run([](rt::ScriptedOperator& s) {
    s.press("?Lookup:4")
        .select("?Browse", 1)
        .press("?Select")
        .expect("?Description:4", {{"value", "Cash"}})
        .select("?StatementList", 2)
        .expect("?Description:4", {{"value", ""}})
        .press("?Lookup:4")
        .expect("?Browse", {{"rows", {{"Other design"}}}})
        .select("?Browse", 1)
        .press("?Select")
        .press("?OK");
  }, [] { kesm2::SetupOverview(); });
  EXPECT_EQ(overviewOf(2), std::vector<std::string>(25, "0"));
  auto values = overviewOf(3);
  ASSERT_EQ(values.size(), 25u);
  EXPECT_EQ(values[3], "4");
}

// The six positions without a category are written back as they were; a number naming a multi-company
// design edits it, though the list (hidden without several designs) does not offer it.
TEST_F(LedgerSideWindowsTest, OverviewDesignsAndUnshownPositions) {
  addSystems("Acme");
  design(1, 1, 100);
  design(2, 0, 200);
  item(7, 1, "Seven");
  kesdata::DECIMALVARIABLE = rt::Decimal(1);
  run([](rt::ScriptedOperator& s) {
    s.expect("?StatementList", {{"hidden", true}})
        .expect("?Description:1", {{"value", ""}})
        .press("?Lookup:1")
        .select("?Browse", 1)
        .press("?Select")
        .press("?OK");
  }, [] { kesm2::SetupOverview(); });
  auto values = overviewOf(1);
  ASSERT_EQ(values.size(), 25u);
  EXPECT_EQ(values[0], "7");
  for (int unshown : {2, 3, 6, 7, 8, 18}) EXPECT_EQ(values[unshown - 1], std::to_string(99 + unshown)) << unshown;
  EXPECT_EQ(overviewOf(2)[0], "200");
}

// Another station chooses a line item for another category while the window is open: the OK writes
// nothing and says so in the standard words, the window shows the other station's choice beside the
// user's, and its next OK stores both.
TEST_F(LedgerSideWindowsTest, OverviewChoicesOverAnotherStationsSaveAreRefusedShownAndStoredBoth) {
  addSystems("Acme");
  design(2, 0, 0);
  item(1, 2, "Cash");
  item(2, 2, "Bank");
  kesdata::DECIMALVARIABLE = rt::Decimal(2);
  // Elsewhere "Current Liabilities" (category 5, the fifth of the design's 25 values) takes Bank.
  const auto op = support::runBesideStation(
      {{support::titled("Financial Overview Setup"),
        [] {
          std::thread([] {
            rt::OpenFiles f({&kesdata::GLSTMT_DECL});
            rt::CLEAR(kesdata::GLSTMT_DECL);
            kesdata::GLS.StatementID = 2;
            rt::GET(kesdata::GLS_Key::KeyStatementID);
            ASSERT_EQ(rt::ErrorCode(), 0);
            kesdata::GLS.OverviewGroup[4] = 2;
            support::PUT(kesdata::GLSTMT_DECL);
            EXPECT_EQ(rt::ErrorCode(), 0);
          }).join();
        }}},
      [](rt::ScriptedOperator& s) {
        s.press("?Lookup:4").select("?Browse", 1).press("?Select").press("?OK")
            .answer("This record was changed by another station.", 1)
            .expect("?Description:4", {{"value", "Cash"}})
            .expect("?Description:5", {{"value", "Bank"}})
            .press("?OK");
      },
      [] { kesm2::SetupOverview(); });
  ASSERT_EQ(op->dialogs().size(), 1u);
  EXPECT_EQ(op->dialogs()[0].request.caption, "Record Was Not Updated");
  auto values = overviewOf(2);
  ASSERT_EQ(values.size(), 25u);
  std::vector<std::string> expected(25, "0");
  expected[3] = "1";
  expected[4] = "2";
  EXPECT_EQ(values, expected);
}

// "Projections" shows the balance sheet only, under its own title, and is cleared; the next call is the
// ordinary window. With no design OK writes nothing.
TEST_F(LedgerSideWindowsTest, OverviewProjectionsAndNoDesign) {
  addSystems("Acme");
  kesdata::REPORTFILTER = "Projections";
  kesdata::DECIMALVARIABLE = rt::Decimal(0);
  run([](rt::ScriptedOperator& s) {
    s.answer("Getting GLStmt", 1)
        .expectWindow("Pro Forma Balance Sheet Setup")
        .expect("?Tab:IncomeStatement", {{"hidden", true}})
        .expect("?Tab:JobCosting", {{"hidden", true}})
        .press("?OK");
  }, [] { kesm2::SetupOverview(); });
  EXPECT_EQ(kesdata::REPORTFILTER.clip(), "");
  EXPECT_EQ(count(kesdata::GLSTMT_DECL), 0);
}

// The period typed is looked up; one GLFISCAL lacks opens the browse, and a cancelled choice keeps the
// focus there; the lookup's choice and OK store the period and its label and set the globals at once; a
// period of 0 stores no label, not the one read before; an empty options file is refused with error 25.
// The period typed is looked up; one GLFISCAL lacks opens the browse, and a cancelled choice keeps the
// focus there; the lookup's choice and OK store the period and its label and set the globals at once; a
// period of 0 stores no label, not the one read before; an empty options file is refused with error 25.
TEST_F(LedgerSideWindowsTest, CurrentPeriod) {
  support::addRecord(kesdata::GLFISCAL_DECL, [] {
    kesdata::GLF.FiscalPeriod = 1;
    kesdata::GLF.FPLabel = "P1";
    kesdata::GLF.Description = "Period 1";
  });
  std::vector<int> browsed;
  rt::ExportInfo saved;
  if (const rt::ExportInfo* e = rt::findExport("BROWSEGLFISCAL@F")) saved = *e;
  rt::unregisterExport("BROWSEGLFISCAL@F");
  rt::registerExport("BROWSEGLFISCAL@F", [&] {
    browsed.push_back(kesdata::GLF.FiscalPeriod);
    abc::GLOBALREQUEST = 0;
    const bool choose = browsed.size() > 1;
    abc::GLOBALRESPONSE = choose ? abc::RequestCompleted : abc::RequestCancelled;
    if (choose) {
      kesdata::GLF.FiscalPeriod = 12;
      kesdata::GLF.FPLabel = "P12";
      kesdata::GLF.Description = "Period 12";
    }
  });
  run([](rt::ScriptedOperator& s) {
    s.answer("inserts are not allowed", 1);
  }, [] { kesm2::TailorCurrentPeriod(); });
  EXPECT_EQ(count(kesdata::SYSTEMS_DECL), 0);

  addSystems("Acme");
  kesdata::CURRENTFISCALPERIOD = 0;
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Set Fiscal Period")
        .set("?SYS:CurrentFiscalPeriod", "1")
        .expect("?GLF:Description", {{"value", "Period 1"}})
        .set("?SYS:CurrentFiscalPeriod", "9")
        .key("F2", "?SYS:CurrentFiscalPeriod")
        .expect("?GLF:Description", {{"value", "Period 12"}})
        .press("?OK");
  }, [] { kesm2::TailorCurrentPeriod(); });
  EXPECT_EQ(browsed, (std::vector<int>{9, 9}));
  auto sys = systemsRecords().at(0);
  EXPECT_EQ(sys.CurrentFiscalPeriod.value(), rt::Decimal(12));
  EXPECT_EQ(sys.CurrentFPLabel.clip(), "P12");
  EXPECT_EQ(kesdata::CURRENTFISCALPERIOD, 12u);
  EXPECT_EQ(kesdata::CURRENTFPLABEL.clip(), "P12");

  run([](rt::ScriptedOperator& s) { s.set("?SYS:CurrentFiscalPeriod", "1").set("?SYS:CurrentFiscalPeriod", "0").press("?OK"); },
      [] { kesm2::TailorCurrentPeriod(); });
  sys = systemsRecords().at(0);
  EXPECT_EQ(sys.CurrentFiscalPeriod.value(), rt::Decimal(0));
  EXPECT_EQ(sys.CurrentFPLabel.clip(), "");
  rt::unregisterExport("BROWSEGLFISCAL@F");
  if (saved.procedure) rt::registerExport(saved.name, saved.procedure, saved.summary);
}

// The paper trail run directly (the host's menus, a script) does what the general-ledger options do around
// it: its choices are loaded from their globals, which mirror the record on file, as it opens, and what its
// OK completed is stored in the record, the globals following it; its Cancel stores nothing.
TEST_F(LedgerSideWindowsTest, PaperTrailRunDirectlyShowsAndStoresTheRecordsChoices) {
  addSystems("Acme");
  changeSystems([](kesdata::SYSTEMS_Record& r) {
    r.PreviewPostingReports = 1;
    r.PreviewChecks = 1;
  });
  ASSERT_TRUE(kesdata::mirrorStoredCompanyRecord().found());  // as the host does when it opens the company
  auto trail = [](const std::function<void(rt::ScriptedOperator&)>& steps) {
    kesm2::setup() = {};
    rt::CLEAR(kesdata::SYSTEMS_DECL);
    kesdata::restoreCompanyRecordBase({});
    support::runScripted(steps, [] { rt::findExport("SETUPPAPERTRAIL@F")->procedure(); });
  };
  trail([](rt::ScriptedOperator& s) {
    s.expectWindow("Preferences for Creating a Paper Trail").expect("?PostingPreference", {{"value", "P"}});
    s.expect("?MOD:PreviewChecks", {{"checked", true}}).expect("?MOD:SeparatePostingReports", {{"checked", false}});
    s.press("?PostingPreference:Traditional").check("?MOD:SeparatePostingReports", true).press("?Cancel");
  });
  kesdata::SYSTEMS_Record onFile = systemsRecords().at(0);
  EXPECT_EQ(onFile.PreviewPostingReports, 1);
  EXPECT_EQ(onFile.SeparatePostingReports, 0);

  trail([](rt::ScriptedOperator& s) {
    s.press("?PostingPreference:Traditional").check("?MOD:PreviewChecks", false).check("?MOD:SeparatePostingReports", true);
    s.press("?OK");
  });
  onFile = systemsRecords().at(0);
  EXPECT_EQ(onFile.PreviewPostingReports, 0);
  EXPECT_EQ(onFile.PreviewChecks, 0);
  EXPECT_EQ(onFile.SeparatePostingReports, 1);
  EXPECT_EQ(onFile.CompanyName.clip(), "Acme");
  EXPECT_EQ(kesdata::PREVIEWPOSTINGREPORTS, 0);
  EXPECT_EQ(kesdata::PREVIEWCHECKS, 0);
  EXPECT_EQ(kesdata::SEPARATEPOSTINGREPORTS, 1);
}

}  // namespace
