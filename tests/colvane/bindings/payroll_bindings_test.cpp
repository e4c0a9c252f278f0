// The payroll views' bind catalogues: the table kept beside this test, the names a filter or formula
// becomes for a user with and without the payroll-amounts right, the deduction names of Earnings Detail,
// and the rule that no expression reads an amount its column hides.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/view_bindings.h"
#include "kesm2/colvane/engine/view_context.h"
#include "platform/kesdata/globals.h"
#include "tests/colvane/bindings/bind_table_dump.h"

#ifndef KESM2_BINDINGS_TEST_DIR
#define KESM2_BINDINGS_TEST_DIR "."
#endif

namespace kesm2 {
namespace {

constexpr int kEmployeeListing = 31, kEarningsDetail = 32, kFederalEarnings = 33, kStateEarnings = 34, kLocalEarnings = 35,
              kTimesheetDetail = 40, kTimesheetProofListing = 43, kStandardDeductions = 44, kDeductionDetail = 45;

TEST(PayrollBindings, CataloguesEqualTheTable) {
  const std::string expected = testing::readBindTable(std::string(KESM2_BINDINGS_TEST_DIR) + "/payroll_bindings.txt");
  ASSERT_FALSE(expected.empty()) << "payroll_bindings.txt";
  EXPECT_EQ(testing::dumpBindCatalogues({45, 44, 43, 40, 42, 41, 39, 38, 37, 36, 35, 34, 31, 32, 33}, true), expected);
}

// The deductions of the Earnings Detail builds below, in their list order.
std::vector<DeductionQueueEntry> deductionList() {
  std::vector<DeductionQueueEntry> list;
  const std::pair<const char*, unsigned> deductions[] = {{"Health Insurance", 1}, {"Net Pay", 2}, {"Union Dues", 7}, {"", 8}, {"Loan", 21}};
  for (const auto& [label, place] : deductions) {
    DeductionQueueEntry d;
    d.DQLabel = label;
    d.DQNumber = place;
    d.DQDeductionID = static_cast<rt::UShort>(place + 100);
    list.push_back(d);
  }
  return list;
}

struct TranslationCase {
  int view;
  const char* text;
  bool hidden;  // the user may not see payroll amounts
  const char* translated;
  std::vector<std::string> bound;  // every name bound, no other
  bool withheld;                   // PayrollAmountsWithheld afterwards
};

TEST(PayrollBindings, NamesBecomeFieldsAndGuardedAmountsZero) {
  kesdata::GLO_SUPERINTENDENTTITLE = "";
  kesdata::GLO_PROJECTMANAGERTITLE = "Project Manager";
  const TranslationCase cases[] = {
      {kDeductionDetail, "{Employee ID} = 5 OR {Employee ID} = 7", false, "PRE:EmployeeID = 5 OR PRE:EmployeeID = 7", {"PRE:EmployeeID"}, false},
      {kDeductionDetail, "{employee id} = 5 AND {Job Number} = 'x'", false, "{employee id} = 5 AND {Job Number} = 'x'", {}, false},
      {kDeductionDetail, "{Annual Salary}*2", true, "0*2", {}, true},
      {kDeductionDetail, "{Annual Salary}*2", false, "PRE:YearlySalary*2", {"PRE:YearlySalary"}, false},
      {kDeductionDetail, "{Amount} > 100 AND {Deduction Number} = 3", true, "0 > 100 AND PRD:DedNumber = 3", {"PRD:DedNumber"}, true},
      {kDeductionDetail, "{Regular Rate} + {YTD Hours} + {Social Security}", true, "0 + 0 + PRE:SSN", {"PRE:SSN"}, true},
      {kTimesheetProofListing, "{Regular Hours} * {Regular Rate}", true, "PRTD:RegHours * 0", {"PRTD:RegHours"}, true},
      {kTimesheetProofListing, "{Regular Hours} * {Regular Rate}", false, "PRTD:RegHours * PRTD:RegRate", {"PRTD:RegHours", "PRTD:RegRate"}, false},
      {kStateEarnings, "{YTD State Gross} > 0 AND {State ID} = 'CA'", true, "0 > 0 AND PRES:StateID = 'CA'", {"PRES:StateID"}, true},
      {kStateEarnings, "{Additional State} > 0", true, "PRES:AdditionalState > 0", {"PRES:AdditionalState"}, false},
      {kTimesheetDetail, "{Timesheet Type} = 2", false, "PRDET:RecordType = 2", {"PRDET:RecordType"}, false},
      {kTimesheetProofListing, "{Timesheet Type} = 2", false, "PRTD:DetailType = 2", {"PRTD:DetailType"}, false},
      {kTimesheetDetail, "{Work Comp Gross} + {Employee Paid WC} + {Deduction Amount}", true, "0 + 0 + 0", {}, true},
      {kEarningsDetail, "{Union Dues} > {Health Insurance}", false, "DedAmt7 > DedAmt1", {"DedAmt7", "DedAmt1"}, false},
      {kEarningsDetail, "{Loan} > 0", false, "DedAmt21 > 0", {}, false},
      {kEarningsDetail, "{Net Pay} > 0", false, "PRTR:NetPay > 0", {"PRTR:NetPay"}, false},
      {kEarningsDetail, "{Union Dues} + {401K Amount} + {} + {Regular Hours}", true, "0 + 0 + 0 + PRTR:RegHours", {"PRTR:RegHours"}, true},
      {kEarningsDetail, "{Gross Pay} + {Gross Pay} + {Gross Pay}", true, "0 + 0 + 0", {}, true},
      {kEmployeeListing, "{} = 1 AND {Project Manager} = 0", false, "PRE:Superintendent = 1 AND PRE:ProjectManager = 0",
       {"PRE:Superintendent", "PRE:ProjectManager"}, false},
      {kEmployeeListing, "{Charge Rate 3} > {Pay Periods per Year}", false, "PRE:ChargeRate3 > PRE:PayPeriods", {"PRE:ChargeRate3", "PRE:PayPeriods"}, false},
      {kEmployeeListing, "{Voucher Password} = 'abc'", false, "'' = 'abc'", {}, false},
      {kEmployeeListing, "{Last Raise Date} > 0 AND {Sick Limit} > 0", true, "MOD:LastRaiseDate > 0 AND 0 > 0", {"MOD:LastRaiseDate"}, true},
      {kLocalEarnings, "{First Name} & {Classification} & {Name}", false, "PRE:FirstName & PRE:Classification & PRE:FullName",
       {"PRE:FirstName", "PRE:Classification", "PRE:FullName"}, false},
      {kStandardDeductions, "{Quarter 2} - {Quarter 4} + {Deduction Limit}", false, "PRPD:Quarter2User - PRPD:Quarter4User + PRED:Limit",
       {"PRPD:Quarter2User", "PRPD:Quarter4User", "PRED:Limit"}, false},
      {kStandardDeductions, "{Quarter 2} + {Deduction Limit}", true, "0 + PRED:Limit", {"PRED:Limit"}, true},
      {kFederalEarnings, "{YTD Regular Hours} > {YTD Federal Gross}", true, "PRP:YTDRegHoursUser > 0", {"PRP:YTDRegHoursUser"}, true},
  };
  for (const TranslationCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.view) + ": " + c.text + (c.hidden ? " (amounts hidden)" : ""));
    ViewContext ctx;
    ctx.ViewCode = c.view;
    ctx.HidePayrollAmounts = c.hidden;
    ctx.DeductionQueue = deductionList();
    ctx.BindExpression = c.text;
    ViewsBindVariables(ctx);
    EXPECT_EQ(ctx.BindExpression, c.translated);
    EXPECT_EQ(ctx.PayrollAmountsWithheld, c.withheld);
    EXPECT_EQ(ctx.expressions.size(), c.bound.size());
    for (const std::string& name : c.bound) EXPECT_NE(ctx.expressions.findVariable(name), nullptr) << name;
  }
  kesdata::GLO_PROJECTMANAGERTITLE = "";
}

// A name of the filter and of two formulas is bound with the first of them, once per build; the next
// build binds it again. With amounts hidden a guarded name is replaced in all three and never bound.
TEST(PayrollBindings, OneBindingPerBuild) {
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "amounts hidden" : "amounts shown");
    ViewContext ctx;
    ctx.ViewCode = kDeductionDetail;
    ctx.HidePayrollAmounts = hidden;
    for (int build = 1; build <= 2; ++build) {
      ctx.BoundNames.clear();  // as each build starts
      ctx.expressions.unbindAll();
      int bindings = 0;
      for (const char* expression : {"{Amount} > 0", "{Amount} * 2", "{Amount} + {Check Date}"}) {
        ctx.BindExpression = expression;
        ViewsBindVariables(ctx);
        EXPECT_EQ(ctx.BindExpression.find('{'), std::string::npos) << expression;
        if (ctx.expressions.findVariable("PRTRD:Amount") != nullptr) {
          ++bindings;
          ctx.expressions.unbind("PRTRD:Amount");  // a second binding would show again
        }
      }
      EXPECT_EQ(bindings, hidden ? 0 : 1) << "build " << build;
      EXPECT_NE(ctx.expressions.findVariable("PRTR:CheckDate"), nullptr);
    }
  }
}

// No filter or formula reads an amount that its column hides: every number column stored as 0 for a
// user without the payroll-amounts right has a guarded name, or its builder zeroes the value in the
// buffer before the filter (the Employee Listing's dollar accruals and history wage), or no name.
TEST(PayrollBindings, EveryHiddenAmountIsGuarded) {
  const std::set<std::pair<std::string, std::string>> zeroedInTheBuffer = {
      {"Employee Listing", "Vacation Earned"}, {"Employee Listing", "Sick Earned"},
      {"Employee Listing", "Pension Earned"},  {"Employee Listing", "Emp Hst New Wage"}};
  int hidden = 0;
  for (const ReportTypeDescriptor& type : reportTypeDescriptors()) {
    if (type.group != ModuleGroup::Payroll) continue;
    EXPECT_FALSE(type.bindRoutines.empty()) << type.name;
    for (const ColumnMapEntry& column : type.builder.columns) {
      const bool amount = isPayrollAmount(type.builder, column) || (column.flags & kAmountByBuilder) != 0;
      if (column.value != ColumnValueKind::Number || !amount) continue;
      ++hidden;
      const std::string label(column.label.text);
      const BindEntry* named = nullptr;
      for (const BindRoutine* routine : type.bindRoutines)
        for (const BindEntry& e : routine->entries) {
          const bool same = column.label.form == LabelForm::Deduction ? e.display.form == LabelForm::Deduction
                                                                     : e.display.form == LabelForm::Literal && e.display.text == "{" + label + "}";
          if (same && named == nullptr) named = &e;
        }
      const std::string where = std::string(type.name) + ", " + (label.empty() ? "<each deduction>" : label);
      if (zeroedInTheBuffer.contains({std::string(type.name), label})) {
        EXPECT_TRUE(named == nullptr || (named->flags & kPayrollGuard) == 0) << where << " is zeroed in the buffer";
        continue;
      }
      if (named != nullptr) {
        EXPECT_NE(named->flags & kPayrollGuard, 0) << where;
      }
    }
  }
  EXPECT_GT(hidden, 150);
}

}  // namespace
}  // namespace kesm2
