// The report-form table over its 44 rows: the wage-rate refusal comes first and names the user, the
// per-form right refuses with its own text, the sample print data reaches DECIMALVARIABLE and the
// print-data procedure; and every export the table names is one the module stand-ins provide.
#include <set>

#include "kesm2/forms/favourite_kinds.h"
#include "kesm2/forms/form_rights.h"
#include "kesm2/forms/form_table.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/runtime/exports/registry.h"
#include "tests/forms/fixture.h"

namespace {

using namespace formstest;
using kesm2::ReportForm;

const std::string kWageText =
    "Ann Lee does not have access to view employee wage rates.  The selected report could potentially contain such "
    "information, so this report cannot be run by this user.";

TEST_F(FormsTest, EveryFormIsRefusedByTheWageRateRightFirstThenByItsOwnRight) {
  ASSERT_EQ(kesm2::reportForms().size(), 44u);
  for (const ReportForm& form : kesm2::reportForms()) {
    SCOPED_TRACE(std::string(form.title));
    // Without the wage-rate right but with the form's own right: W forms are refused with the user's name.
    mods::clearReportFormCalls();
    const auto noWage = userWithRights({kesdata::kPayrollAmountsRight});
    // One operator serves the whole loop and its dialog list keeps growing, so the earlier size is
    // needed to prove that this row added exactly one.
    const std::size_t before = op->dialogs().size();
    if (form.wageRate) op->answer("does not have access to view employee wage rates", "default");
    EXPECT_EQ(kesm2::CheckWageRateRight(form.procedure, noWage), !form.wageRate);
    if (form.wageRate) {
      ASSERT_EQ(op->dialogs().size(), before + 1);
      EXPECT_EQ(op->dialogs().back().request.text, kWageText);
      EXPECT_EQ(op->dialogs().back().request.caption, "Insufficient Access Level.");
      EXPECT_EQ(op->dialogs().back().request.icon, "Information");
    }
    // Without the form's own byte (and everything else granted): guarded forms clear the access flag.
    if (form.rightByte != 0) {
      // Starts at 1 so that a 0 can only come from CheckFormAccess. ConfirmFormAccess refuses the
      // same user but also tells the operator, so its answer is queued just before it.
      rt::Byte access = 1;
      kesm2::CheckFormAccess(form.procedure, userWithRights({form.rightByte}), access);
      EXPECT_EQ(access, 0);
      op->answer("This user does not have access to the selected report type.", "default");
      EXPECT_FALSE(kesm2::ConfirmFormAccess(form.procedure, userWithRights({form.rightByte})));
      EXPECT_EQ(op->dialogs().back().request.caption, "Insufficient Access Level");
      EXPECT_EQ(op->dialogs().back().request.icon, "Exclamation");
    }
    // Lacking only the wage-rate right must not affect this check. A row whose own right byte were
    // the wage-rate right would fail, as the same user would need both 0 and 1.
    rt::Byte access = 1;
    kesm2::CheckFormAccess(form.procedure, userWithRights({kesdata::kPayrollAmountsRight}), access);
    EXPECT_EQ(access, 1);
  }
  op->finish();
}

TEST_F(FormsTest, EarningsDetailIsRefusedForWagesEvenWithTheEarningsRight) {
  // Byte 257 stays granted, so the refusal can only come from the wage-rate right. The trailing
  // blanks below check that a padded procedure name still matches.
  const auto user = userWithRights({kesdata::kPayrollAmountsRight});
  ASSERT_TRUE(kesm2::HasRight(user, 257));
  op->answer("wage rates", "default");
  EXPECT_FALSE(kesm2::CheckWageRateRight("PrintEarningsDetailQX  ", user));
  op->finish();
  EXPECT_EQ(messages(), std::vector<std::string>{kWageText});
}

// One procedure name with its expected effects. A row with printData needs decimal as well,
// because decimal is also compared with the value handed to the print-data procedure.
struct SampleCase {
  const char* procedure;
  const char* decimal;      // DECIMALVARIABLE after the preparation; "" = left as it was
  const char* printData;    // the print-data procedure called; "" = none
  bool clearsReportFilter;
};

TEST_F(FormsTest, SamplePrintDataSetsTheValueAndCallsItsProcedure) {
  const SampleCase cases[] = {
      {"PrintPriceQuoteQX", "999999999.00", "CREATEQUOTEPRINT@F", false},
      {"PrintAPLienReleaseQX", "777.77", "", false},
      {"PrintAPCheckQX", "1.00", "CREATEAPCPRINT@F", false},
      {"PrintPRCheckQX", "1.00", "CREATEPRCPRINT@F", false},
      {"PrintARBillQX", "888888888.00", "CREATEARINVPRT@F", false},
      {"PrintPurchaseOrder", "999999999.00", "CREATEPOPRINT@F", false},
      {"PrintSOPackSlipQX", "999999999.00", "CREATEORPRINT@F", false},
      {"PrintOwnerChangeOrderQX", "0.00", "", true},
      {"PrintSubChangeOrderQX", "0.00", "", true},
      {"PrintSubcontractQX", "0.00", "", true},
      {"PrintGLTransQX", "", "", false},
      {"PrintAIACoverQX", "", "", false},
  };
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(c.procedure);
    mods::clearReportFormCalls();
    // Seeds that tell untouched from written: PrintOwnerChangeOrderQX turns 5.00 into 0.00 and
    // empties the filter, while PrintGLTransQX leaves 5.00 and "kept".
    kesdata::DECIMALVARIABLE = rt::Decimal(5);
    kesdata::REPORTFILTER = "kept";
    kesm2::PrepareSamplePrintData(c.procedure);
    EXPECT_EQ(kesdata::DECIMALVARIABLE.value().toString(), *c.decimal ? c.decimal : "5.00");
    EXPECT_EQ(kesdata::REPORTFILTER.clip(), c.clearsReportFilter ? "" : "kept");
    // Read without joining threads, since the print-data procedure has already run inside the call
    // above.
    const auto recorded = mods::reportFormCalls();
    if (*c.printData) {
      ASSERT_EQ(recorded.size(), 1u);
      EXPECT_EQ(recorded[0].exportName, c.printData);
      // The print-data procedure ran on the caller's thread and saw the sample value.
      EXPECT_EQ(recorded[0].thread, rt::threadNumber());
      EXPECT_EQ(recorded[0].handOver, c.decimal);
    } else {
      EXPECT_TRUE(recorded.empty());
    }
  }
}

TEST(FormTable, EveryNamedExportIsProvidedAndEveryStandInIsNamed) {
  mods::registerReportFormStandIns();
  std::set<std::string> named;
  for (const ReportForm& form : kesm2::reportForms()) {
    named.insert(kesm2::formExportName(form.procedure));
    if (!form.printData.empty()) named.insert(std::string(form.printData));
  }
  ASSERT_EQ(kesm2::reopenTable().size(), 60u);
  for (const kesm2::ReopenEntry& e : kesm2::reopenTable()) {
    EXPECT_NE(kesm2::findLimitsKind(e.kind), nullptr) << e.kind;
    named.insert(std::string(e.exportName));
  }
  std::set<std::string> provided;
  for (const mods::ReportFormStandIn& s : mods::reportFormStandIns()) provided.insert(std::string(s.exportName));
  EXPECT_EQ(named, provided);
  // Sets drop duplicates, so 110 is reached only if the form, print-data and reopen exports all
  // have different names.
  EXPECT_EQ(provided.size(), 44u + 6u + 60u);
  for (const std::string& name : named) EXPECT_NE(rt::findExport(name), nullptr) << name;
}

// Trailing blanks are ignored but case is not, and an unknown name gives nullopt.
// PrintChangeOrderQX maps to an export with an added S, unlike the table's own names, which give
// the same export through both functions.
TEST(FormTable, FavouritesFindEveryFormAndTheStoredChangeOrderName) {
  EXPECT_EQ(kesm2::formExportName("PrintJCAnalysis"), "PRINTJCANALYSIS@F");
  EXPECT_EQ(kesm2::favouriteFormExport("PrintChangeOrderQX"), "PRINTCHANGEORDERSQX@F");
  EXPECT_EQ(kesm2::favouriteFormExport("PrintPriceQuoteQX   "), "PRINTPRICEQUOTEQX@F");
  EXPECT_EQ(kesm2::favouriteFormExport("printpricequoteqx"), std::nullopt);  // names compare exactly
  for (const ReportForm& form : kesm2::reportForms())
    EXPECT_EQ(kesm2::favouriteFormExport(form.procedure), kesm2::formExportName(form.procedure));
}

}  // namespace
