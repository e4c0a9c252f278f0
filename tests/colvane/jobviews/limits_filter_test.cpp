// The filter of a job-cost standard limits row, clause kind by clause kind, to the character.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kesm2/colvane/builders/job_limits_filter.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {
namespace {

using kesdata::JCLIMITS_Record;

// A row that limits nothing: every cost kind wanted, inactive and closed jobs included.
JCLIMITS_Record openRow() {
  // The record buffer is shared, so it is cleared before it is copied; otherwise values left there
  // by earlier code would show up as extra clauses. The tests then change their own copy and leave
  // the buffer alone.
  rt::CLEAR(kesdata::JCLIMITS_DECL);
  JCLIMITS_Record r = kesdata::JCL;
  // With all seven flags on, no cost clause is written. Turning one off makes the builder list the
  // kinds still wanted, and turning all off gives the filter "0", so a flag missed here would add
  // a clause to every case.
  r.LaborCosts = r.MaterialCosts = r.SubcontractCosts = r.EquipmentCosts = r.GeneralCosts = r.BurdenCosts = r.IncomeLines = 1;
  r.IncludeInactiveJobs = r.IncludeClosedJobs = 1;
  return r;
}

// One case: set changes an open row, filter is the whole text expected from it, and lists holds
// the entries of each list under the type name the builder asks for, such as "JobID" or
// "GLAccount". Cases that use no list leave it empty.
struct LimitsCase {
  const char* name;
  std::function<void(JCLIMITS_Record&)> set;
  std::string filter;
  std::map<std::string, std::vector<std::string>> lists = {};
};

TEST(JobCostLimitsFilter, EveryClauseKind) {
  const LimitsCase cases[] = {
      {"job range and fiscal periods: the job leads",
       [](JCLIMITS_Record& r) {
         // Unequal ends give a bracketed pair of tests with both ends included; equal ends, as in
         // the next case, shrink to a single "=" test without brackets.
         r.JobSelection = 1, r.JobFrom = "100", r.JobTo = "199";
         r.FPSelection = 1, r.FPFrom = 1, r.FPTo = 3;
       },
       "(UPPER(GLT:JobID) >= '100' and UPPER(GLT:JobID) <= '199') and (GLT:FiscalPeriod>=1 and GLT:FiscalPeriod<=3)"},
      {"one fiscal period", [](JCLIMITS_Record& r) { r.FPSelection = 1, r.FPFrom = 4, r.FPTo = 4; }, "GLT:FiscalPeriod=4"},
      {"a job list", [](JCLIMITS_Record& r) { r.JobSelection = 2; }, "( UPPER(GLT:JobID)='100' or UPPER(GLT:JobID)='200' )",
       {{"JobID", {"100", "200"}}}},
      {"a list never leads: the fiscal periods come first",
       [](JCLIMITS_Record& r) {
         // The same job field leads when it is a range, as in the first case. As a list (selection
         // 2) it moves behind the fiscal periods.
         r.JobSelection = 2;
         r.FPSelection = 1, r.FPFrom = 1, r.FPTo = 3;
       },
       "(GLT:FiscalPeriod>=1 and GLT:FiscalPeriod<=3) and ( UPPER(GLT:JobID)='100' )", {{"JobID", {"100"}}}},
      {"an apostrophe in a job number is doubled", [](JCLIMITS_Record& r) { r.JobSelection = 1, r.JobFrom = r.JobTo = "O'NEIL-01"; },
       "UPPER(GLT:JobID)='O''NEIL-01'"},
      {"a list without entries adds nothing", [](JCLIMITS_Record& r) { r.JobSelection = 2; }, ""},
      {"a selection the window never writes adds nothing", [](JCLIMITS_Record& r) { r.JobSelection = 3, r.JobFrom = "1"; }, ""},
      {"transaction dates and one journal number",
       [](JCLIMITS_Record& r) {
         // The date range comes out bracketed, while the journal number, whose two ends are both
         // 5, becomes a plain equality.
         r.DateSelection = 1, r.DateFrom = 80084, r.DateTo = 80100;
         r.JournalNoSelection = 1, r.JournalNoFrom = r.JournalNoTo = 5;
       },
       "(GLT:TransDate>=80084 and GLT:TransDate<=80100) and GLT:JournalNo=5"},
      {"journal numbers lead when nothing before them is selected",
       [](JCLIMITS_Record& r) {
         // The account is set first here, yet its clause comes out second: the order of the
         // clauses is the builder's own and does not follow the order of these assignments.
         r.AccountSelection = 1, r.AccountFrom = "1000", r.AccountTo = "2000";
         r.JournalNoSelection = 1, r.JournalNoFrom = 2, r.JournalNoTo = 9;
       },
       "(GLT:JournalNo>=2 and GLT:JournalNo<=9) and (UPPER(GLT:AccountNumber)>='1000' and UPPER(GLT:AccountNumber)<='2000')"},
      {"an account list", [](JCLIMITS_Record& r) { r.AccountSelection = 2; },
       "( UPPER(GLT:AccountNumber)='1000' or UPPER(GLT:AccountNumber)='2000')", {{"GLAccount", {"1000", "2000"}}}},
      {"a cost-code range and a single code",
       [](JCLIMITS_Record& r) { r.CostCodeSelection = 1, r.CostCodeFrom = "01000", r.CostCodeTo = "03000"; },
       "(UPPER(GLT:CostCode) >= '01000' and UPPER(GLT:CostCode) <= '03000')"},
      {"a cost-code list", [](JCLIMITS_Record& r) { r.CostCodeSelection = 2; }, "( UPPER(GLT:CostCode)='01000')",
       {{"CostCode", {"01000"}}}},
      {"every cost kind but burden", [](JCLIMITS_Record& r) { r.BurdenCosts = 0; },
       "( GLT:CostType='L' or GLT:CostType='M' or GLT:CostType='S' or GLT:CostType='E' or GLT:CostType='G' or "
       "GLT:CostCode='0000000000')"},
      {"no cost kind: no line", [](JCLIMITS_Record& r) { r.LaborCosts = r.MaterialCosts = r.SubcontractCosts = r.EquipmentCosts = r.GeneralCosts = r.BurdenCosts = r.IncomeLines = 0; },
       "0"},
      {"a customer range", [](JCLIMITS_Record& r) { r.CustomerSelection = 1, r.CustomerFrom = 5, r.CustomerTo = 9; },
       "(JCH:CustomerID >= 5 and JCH:CustomerID <= 9)"},
      {"one customer", [](JCLIMITS_Record& r) { r.CustomerSelection = 1, r.CustomerFrom = r.CustomerTo = 5; }, "JCH:CustomerID=5"},
      {"a customer list", [](JCLIMITS_Record& r) { r.CustomerSelection = 2; }, "( JCH:CustomerID=3 or JCH:CustomerID=4)",
       {{"CustomerID", {"3", "4"}}}},
      {"category, billing type, managers",
       [](JCLIMITS_Record& r) {
         // The category needs no selection flag: a text in it is enough to add its clause, and the
         // blank one of an open row adds none. Billing selection 3 is written as 'U'. The
         // managers' names are compared as they stand, without UPPER, and an apostrophe in them is
         // doubled as in a job number.
         r.JobCategory = "C";
         r.BillingTypeSelection = 3;
         r.ProjectManagerSelection = 1, r.ProjectManager = "Morgan Lee";
         r.SuperintendentSelection = 1, r.Superintendent = "D'Arcy Dunn";
       },
       "JCH:Category='C' and JCH:BillingType='U' and JCH:ProjectManager='Morgan Lee' and JCH:Superintendent='D''Arcy Dunn'"},
      {"a billing type the window never writes", [](JCLIMITS_Record& r) { r.BillingTypeSelection = 5; }, ""},
      {"one loan date", [](JCLIMITS_Record& r) { r.JobDateKind = 8, r.JobDateFrom = r.JobDateTo = 80084; }, "JCH:LoanDate=80084"},
      {"a range of closing dates", [](JCLIMITS_Record& r) { r.JobDateKind = 11, r.JobDateFrom = 80084, r.JobDateTo = 80100; },
       "(JCH:DateClosed>=80084 and JCH:DateClosed<=80100)"},
      {"journal IDs in their fixed order",
       [](JCLIMITS_Record& r) {
         // The flags are set in the order J/C, G/J, A/P, but the clause lists A/P, G/J, J/C and
         // then the free ID. JournalOther2 brings in the text of OtherJournalID2, with its
         // apostrophe doubled.
         r.JournalIDSelection = 1;
         r.JournalJC = r.JournalGJ = r.JournalAP = r.JournalOther2 = 1;
         r.OtherJournalID2 = "X'Y";
       },
       "( GLT:JournalID='A/P' or GLT:JournalID='G/J' or GLT:JournalID='J/C' or GLT:JournalID='X''Y')"},
      {"active and open jobs only", [](JCLIMITS_Record& r) { r.IncludeInactiveJobs = r.IncludeClosedJobs = 0; },
       "JCH:Active=1 and JCH:Closed=0"},
  };
  for (const LimitsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh open row, so no selection carries over into the next one.
    JCLIMITS_Record row = openRow();
    c.set(row);
    // A type the case does not name yields an empty list, which is how "a list without entries"
    // reaches the builder. The view is turned into a std::string because the map is looked up by
    // that key type.
    const auto lists = [&](std::string_view type) {
      const auto it = c.lists.find(std::string(type));
      return it == c.lists.end() ? std::vector<std::string>{} : it->second;
    };
    // The comparison is exact, so the spaces inside brackets and around operators count, and they
    // differ between clause kinds.
    EXPECT_EQ(joinLimitsClauses(jobCostLimitsClauses(row, lists)), c.filter);
  }
}

TEST(JobCostLimitsFilter, TheLeadingClauseNamesItsKey) {
  JCLIMITS_Record row = openRow();
  row.DateSelection = 1, row.DateFrom = row.DateTo = 80084;
  row.AccountSelection = 1, row.AccountFrom = row.AccountTo = "1000";
  const auto clauses = jobCostLimitsClauses(row, [](std::string_view) { return std::vector<std::string>{}; });
  // An assertion that stops the test, since the lines below index both clauses.
  ASSERT_EQ(clauses.size(), 2u);
  // Every clause here carries the key of its own field, not just the first. The date comes before
  // the account, so its key is the one at the front.
  EXPECT_EQ(clauses[0].key, "GLT:KeyTransDate");
  EXPECT_EQ(clauses[1].key, "GLT:KeyAccountNumber");
}

}  // namespace
}  // namespace kesm2
