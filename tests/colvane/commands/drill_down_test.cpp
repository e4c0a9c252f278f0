// The drill-down from a result row into the module's window: a ledger view's transaction, a Trial
// Balance account with the filter's fiscal period, a cost category through the double click, a record of
// the payroll setup opened to view for a user who may run the view (and not to be changed or added without
// the payroll setup right), the rows and report types that open nothing, and REPORTFILTER kept in every
// case.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/drill_down.h"
#include "kesm2/colvane/library/view_rights.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/record_rights.h"
#include "platform/modules/browse/generic.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/scripted.h"
#include "tests/colvane/view_fixture/view_fixture.h"
#include "tests/support/export_sweep.h"
#include "tests/support/fixture_writes.h"
#include "tests/support/sql.h"

namespace kesm2::testing {
namespace {

class DrillDown : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    mods::RegisterModuleExports();
    rt::OPEN(kesdata::GLMASTER_DECL);
    rt::CLEAR(kesdata::GLMASTER_DECL);
    kesdata::GLM.AccountNumber = "4000-00";
    kesdata::GLM.Description = "Contract Revenue";
    support::ADD(kesdata::GLMASTER_DECL);
    rt::CLOSE(kesdata::GLMASTER_DECL);
    rt::OPEN(kesdata::GLTRANS_DECL);
    rt::CLEAR(kesdata::GLTRANS_DECL);
    rt::AUTOINC(kesdata::GLTRANS_DECL);
    kesdata::GLT.AccountNumber = "4000-00";
    support::ADD(kesdata::GLTRANS_DECL);
    transaction = kesdata::GLT.RecordID;
    rt::CLOSE(kesdata::GLTRANS_DECL);
    kesdata::CURRENTFISCALPERIOD = 3;
  }
  void TearDown() override {
    replaceExport("OVGLDETAIL@F", [] { mods::GenericUpdateForm(kesdata::GLMASTER_DECL, "OVGLDetail"); });
    ViewFixture::TearDown();
  }
  static void replaceExport(const std::string& name, rt::ExportProcedure procedure) {
    rt::unregisterExport(name);
    rt::registerExport(name, std::move(procedure));
  }
  // One result row with this key text, and the report type in REPORTFILTER as the view library leaves it.
  static void rows(const std::string& reportType, const std::vector<std::string>& keys) {
    kesdata::REPORTFILTER = reportType;
    rw().DataQueue.free();
    for (const std::string& key : keys) {
      clearQueueBuffer(rw().DataQueue);
      rw().DataQueue.buf.DQRecordID = key;
      rw().DataQueue.add();
    }
  }
  rt::ULong transaction = 0;
};

// The transaction is opened in change mode (GLOBALREQUEST 2) as the module's window expects it; a posted
// ledger line is shown there, not rewritten.
TEST_F(DrillDown, LedgerRowOpensItsPostedTransactionToView) {
  rows("Transaction Report", {std::to_string(transaction)});
  auto ran = run(
      [this](rt::ScriptedOperator& s) {
        s.expectWindow("Viewing a GLTrans Record").expect("?GLT:RecordID", {{"value", std::to_string(transaction)}});
        s.expect("?GLT:AccountNumber", {{"value", "4000-00"}}).press("?Cancel");
      },
      [] { drillDownRow(1); });
  EXPECT_EQ(kesdata::REPORTFILTER.clip(), "Transaction Report");
}

// What the account detail window was handed.
struct Handed {
  std::string reportFilter, account;
  std::string period;
  int request = 0;
  int calls = 0;
};

TEST_F(DrillDown, TrialBalanceHandsTheFiltersFiscalPeriodAndRestoresTheReportType) {
  Handed handed;
  replaceExport("OVGLDETAIL@F", [&handed] {
    ++handed.calls;
    handed.reportFilter = kesdata::REPORTFILTER.clip();
    handed.account = kesdata::GLM.AccountNumber.clip();
    handed.period = kesdata::DECIMALVARIABLE.value().normalized().toString();
    handed.request = kesdata::GLOBALREQUEST;
  });
  struct Case {
    const char* filter;
    const char* period;
  };
  for (const Case& c : {Case{"{Fiscal Period} = 7", "7"}, Case{"", "3"}, Case{"{Account Number} = '4000-00'", "3"},
                        Case{"{FISCAL PERIOD}=12", "12"}}) {
    SCOPED_TRACE(c.filter);
    rows("Trial Balance", {"4000-00"});
    rw().LocalFilter = c.filter;
    run([](rt::ScriptedOperator&) {}, [] { drillDownRow(1); });
    EXPECT_EQ(handed.reportFilter, "From Colvane");
    EXPECT_EQ(handed.account, "4000-00");
    EXPECT_EQ(handed.period, c.period);
    EXPECT_EQ(handed.request, 6);
    EXPECT_EQ(kesdata::REPORTFILTER.clip(), "Trial Balance");
  }
  EXPECT_EQ(handed.calls, 4);
}

// A state of the payroll tax setup opens to view from the view that lists it for a user without the
// payroll setup right (byte 475) who may run the view; a user who may not run the view (the right byte of
// its report type withheld too) is refused it in the setup windows' words, as the form's export refuses
// him, and nothing opens.
TEST_F(DrillDown, PayrollSetupRecordOpensToViewOnlyFromAViewTheUserMayRun) {
  const ReportTypeDescriptor* type = nullptr;
  for (const ReportTypeDescriptor& d : reportTypeDescriptors())
    if (d.drillDown != nullptr && std::string_view(d.drillDown->record.file) == "PRSTATE") type = &d;
  ASSERT_NE(type, nullptr) << "no report type's rows open a state of the payroll tax setup";
  const int viewRight = reportTypeRightByte(type->name);
  ASSERT_GE(viewRight, 0);
  support::addRecord(kesdata::PRSTATE_DECL, [] {
    rt::AUTOINC(kesdata::PRSTATE_DECL);
    kesdata::PRS.StateID = "MI";
    kesdata::PRS.StateName = "Michigan";
  });
  addUser("NOV", "No", "View", [viewRight] { support::grantEveryRight({475, viewRight}); });
  addUser("PAY", "Pay", "Roll", [] { support::grantEveryRight({475}); });
  const std::string refusal = "This user does not have a sufficient access level to work with these setup options.";
  rows(std::string(type->name), {"MI"});
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Viewing a PRState Record").expect("?PRS:StateName", {{"value", "Michigan"}}).press("?Cancel");
  }, [] { drillDownRow(1); });
  kesdata::USERID = "NOV";
  run([&](rt::ScriptedOperator& s) { s.answer(refusal, "default"); }, [] { drillDownRow(1); });
  EXPECT_EQ(kesdata::REPORTFILTER.clip(), type->name);
}

// While the drill-down has a form of the payroll setup open the record its view lists, the form asked to
// change that record, or to add one, still asks the payroll setup right: a user who may run the view but
// lacks that right is refused in the setup windows' words, the form does not open, and nothing is written
// however he would have changed the state.
TEST_F(DrillDown, APayrollSetupRecordAskedToChangeFromItsViewKeepsThePayrollSetupRight) {
  support::addRecord(kesdata::PRSTATE_DECL, [] {
    rt::AUTOINC(kesdata::PRSTATE_DECL);
    kesdata::PRS.StateID = "MI";
    kesdata::PRS.StateName = "Michigan";
  });
  addUser("PAY", "Pay", "Roll", [] { support::grantEveryRight({475}); });
  kesdata::USERID = "PAY";
  const std::string stored = support::sqlText("SELECT _rev, * FROM PRSTATE");
  for (const int request : {abc::ChangeRecord, abc::InsertRecord}) {
    SCOPED_TRACE("asked " + std::to_string(request));
    rt::OPEN(kesdata::PRSTATE_DECL);
    kesdata::PRS.StateID = "MI";
    rt::GET(kesdata::PRS_Key::KeyStateID);
    ASSERT_EQ(rt::ErrorCode(), 0);
    rt::CLOSE(kesdata::PRSTATE_DECL);
    // The user's way through the form, were it to open: the state renamed, then OK.
    support::ExportSweep sweep;
    sweep.deepest = 0;
    int step = 0;
    sweep.act = [&](rt::Window&, int) -> std::optional<rt::UserAction> {
      if (++step == 1)
        return rt::UserAction{.kind = rt::UserAction::Kind::Set, .control = "?PRS:StateName", .value = "Ohio"};
      if (step == 2) return rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = "?OK"};
      return std::nullopt;
    };
    std::vector<std::pair<std::string, std::string>> said;
    sweep.dialog = [&](const rt::DialogRequest& d) { said.emplace_back(d.text, d.caption); };
    kesdata::GLOBALRESPONSE = 0;
    support::SweptRun swept;
    {
      kesdata::OpenedFromView fromView(kesdata::PRSTATE_DECL);
      kesdata::GLOBALREQUEST = static_cast<rt::Byte>(request);
      swept = support::sweepExport("UPDATEPRSTATE@F", sweep);
    }
    EXPECT_EQ(swept.windows, std::vector<std::string>{});
    EXPECT_EQ(said, (std::vector<std::pair<std::string, std::string>>{
                        {"This user does not have a sufficient access level to work with these setup options.",
                         "Insufficient User Access Level"}}));
    EXPECT_EQ(kesdata::GLOBALRESPONSE, abc::RequestCancelled);
  }
  EXPECT_EQ(support::sqlText("SELECT _rev, * FROM PRSTATE"), stored) << "a state of the payroll setup was written";
}

TEST_F(DrillDown, FiscalPeriodIsReadFromTheConditionsValue) {
  struct Case {
    const char* filter;
    const char* period;
  };
  const Case cases[] = {
      {"{Fiscal Period} = 5 AND {Account Number} = '1000'", "5"},
      {"{fiscal period} = 11", "11"},
      {"{Active} = 1 AND {FISCAL PERIOD}=12 OR {Fiscal Period} = 1", "12"},
      {"{Fiscal Period}  =  9", "3"},  // neither written form: the current period
      {"{Fiscal Period}=12AND {Active} = 1", "12"},  // the leading number of "12AND"
      {"{Fiscal Period} > 4", "3"},
      {"{Fiscal Period Label} = 'May'", "3"},        // another field: the current period
  };
  for (const Case& c : cases) EXPECT_EQ(filterFiscalPeriod(c.filter, 3).normalized().toString(), c.period) << c.filter;
}

TEST_F(DrillDown, KeyTextsSplitAtTheirBlanks) {
  using K = KeyValue;
  struct Case {
    KeyPart part;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {{"TransID", K::NumberBeforeBlank}, "1045 3 DUES", "1045"},
      {{"UnionID", K::NumberBetweenBlanks}, "1045 3 DUES", "3"},
      {{"FringeID", K::TextAfterSecondBlank, 5}, "1045 3 DUES", "DUES"},
      {{"EmployeeID", K::NumberBeforeBlank}, "12 105 2026", "12"},
      {{"DedNumber", K::NumberBetweenBlanks}, "12 105 2026", "105"},
      {{"DedNumber", K::NumberBetweenBlanks}, "12 7 2026", "7"},
      {{"LocalID", K::TextAfterBlank, 5}, "12 TROYX", "TROYX"},
      {{"StateID", K::TextAfterBlank, 2}, "12 MI", "MI"},
      {{"Year", K::EarningsYear}, "12 MI", "2026"},
      {{"EmployeeID", K::Number}, "12", "12"},
      {{"AccountNumber", K::Text}, "4000-00", "4000-00"},
  };
  for (const Case& c : cases) EXPECT_EQ(keyPartValue(c.part, c.key, rt::Decimal(2026)), c.value) << c.key << " " << c.part.field;
}

TEST_F(DrillDown, RowsAndReportTypesWithoutARecordOpenNothing) {
  struct Case {
    const char* reportType;
    std::size_t row;
    const char* said = nullptr;  // the message shown, if any
  };
  replaceExport("OVGLDETAIL@F", [] { FAIL() << "nothing should open"; });
  replaceExport("OVVIEWTRANSACTION@F", [] { FAIL() << "nothing should open"; });
  for (const Case& c : {Case{"Transaction Report", 2},   // the totals row: blank key
                        Case{"Transaction Report", 3, "This record was deleted by another station."},  // a transaction gone
                        Case{"Transaction Report", 0},   // no highlighted row
                        Case{"Transaction Report", 9},   // beyond the rows
                        Case{"Usage Log History", 1}, Case{"Job Billing Phases", 1}, Case{"Cash Disbursements", 1},
                        Case{"Trial Balance ", 2}}) {
    SCOPED_TRACE(std::string(c.reportType) + " row " + std::to_string(c.row));
    rows(c.reportType, {std::to_string(transaction), "", "999999"});
    run([&](rt::ScriptedOperator& s) { if (c.said) s.answer(c.said, 1); }, [&] { drillDownRow(c.row); });
    EXPECT_EQ(kesdata::REPORTFILTER.clip(), rt::clip(c.reportType));
  }
}

TEST_F(DrillDown, DoubleClickOpensTheHighlightedCategoryInViewMode) {
  const rt::ULong id = addView({}, kColumns);
  run(
      [](rt::ScriptedOperator& s) {
        s.idle().doubleClick("?LIST1", 2).expectWindow("Viewing a EQCode Record");
        s.expect("?EQD:CategoryID", {{"value", "B2"}}).press("?Cancel");
        s.select("?LIST1", 6).press("?VIEW");  // the totals row: nothing opens
        s.press("?CANCEL");
      },
      [&] { openView(id); });
  EXPECT_EQ(kesdata::REPORTFILTER.clip(), "Cost Category Listing");
}

}  // namespace
}  // namespace kesm2::testing
