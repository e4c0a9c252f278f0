// The filter a standard limits row makes: each kind of clause as a row of a table (the limits it is made
// from, the filter it gives), the order of the clauses, and what the clauses select when evaluated.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kesm2/colvane/builders/ledger_limits_filter.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/files/gllimits.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/gltrans.h"
#include "platform/runtime/expr/expression.h"

namespace kesm2 {
namespace {

using kesdata::GLLIMITS_Record;

// Value-initialised, so a case starts with its choices off and its texts blank and states just
// what it turns on; the first case below pins the empty filter this gives.
GLLIMITS_Record blankLimits() { return GLLIMITS_Record{}; }

// One limits row and the exact filter text it must give. The account list is passed apart from the
// row, so `accounts` is filled just where AccountSelection is 2 and entries are wanted.
struct FilterCase {
  const char* what;
  std::function<void(GLLIMITS_Record&)> set;
  const char* filter;
  std::vector<std::string> accounts = {};
  // Code 12 goes with the Detail by Account case; the other cases keep 11.
  int viewCode = 11;
};

TEST(LedgerLimitsFilter, EachClauseKind) {
  // Equal bounds collapse to one equality, trailing blanks ignored: `1000` and `1000  ` give
  // `='1000'`, while 1000 and 2000 give a bracketed pair of comparisons. An account list without
  // entries gives `0`, which is false for any line, so an empty list selects nothing instead of
  // lifting the restriction.
  const FilterCase cases[] = {
      {"nothing chosen", [](GLLIMITS_Record&) {}, ""},
      {"account range", [](GLLIMITS_Record& l) { l.AccountSelection = 1; l.AccountFrom = "1000"; l.AccountTo = "2000"; },
       "(UPPER(GLT:AccountNumber)>='1000' and UPPER(GLT:AccountNumber)<='2000')"},
      {"one account", [](GLLIMITS_Record& l) { l.AccountSelection = 1; l.AccountFrom = "1000"; l.AccountTo = "1000  "; },
       "UPPER(GLT:AccountNumber)='1000'"},
      {"account list", [](GLLIMITS_Record& l) { l.AccountSelection = 2; },
       "( UPPER(GLT:AccountNumber)='1000' or UPPER(GLT:AccountNumber)='5000')", {"1000", "5000"}},
      {"account list without entries", [](GLLIMITS_Record& l) { l.AccountSelection = 2; }, "0"},
      {"fiscal periods", [](GLLIMITS_Record& l) { l.FPSelection = 1; l.FPFrom = 3; l.FPTo = 5; },
       "(GLT:FiscalPeriod>=3 and GLT:FiscalPeriod<=5)"},
      {"one fiscal period", [](GLLIMITS_Record& l) { l.FPSelection = 1; l.FPFrom = 4; l.FPTo = 4; }, "GLT:FiscalPeriod=4"},
      {"record numbers", [](GLLIMITS_Record& l) { l.RecordNoSelection = 1; l.RecordNoFrom = 10; l.RecordNoTo = 20; },
       "(GLT:RecordID>=10 and GLT:RecordID<=20)"},
      {"journal numbers", [](GLLIMITS_Record& l) { l.JournalNoSelection = 1; l.JournalNoFrom = 7; l.JournalNoTo = 7; },
       "GLT:JournalNo=7"},
      {"dates", [](GLLIMITS_Record& l) { l.DateSelection = 1; l.DateFrom = 80066; l.DateTo = 80100; },
       "(GLT:TransDate>=80066 and GLT:TransDate<=80100)"},
      {"job range", [](GLLIMITS_Record& l) {
         // With the six cost kinds and NoCostCodeLines all on, no cost clause follows the range.
         // With some of them on, the clause names just those, as in the two-kind case below; with
         // none on it becomes `0`, and the job choice then selects no line.
         l.JobSelection = 1; l.JobFrom = "J1"; l.JobTo = "J9";
         l.LaborCosts = l.MaterialCosts = l.SubcontractCosts = l.EquipmentCosts = l.GeneralCosts = l.BurdenCosts = l.NoCostCodeLines = 1;
       }, "(UPPER(GLT:JobID) >= 'J1' and UPPER(GLT:JobID) <= 'J9')"},
      {"job range, Detail by Account", [](GLLIMITS_Record& l) {
         // The same choices as the case before under view code 12: the text differs by one blank,
         // after `UPPER(` in the upper bound. It selects the same lines, but the comparison is of
         // text, so the blank has to match.
         l.JobSelection = 1; l.JobFrom = "J1"; l.JobTo = "J9";
         l.LaborCosts = l.MaterialCosts = l.SubcontractCosts = l.EquipmentCosts = l.GeneralCosts = l.BurdenCosts = l.NoCostCodeLines = 1;
       }, "(UPPER(GLT:JobID) >= 'J1' and UPPER( GLT:JobID) <= 'J9')", {}, 12},
      {"job range with two cost kinds", [](GLLIMITS_Record& l) { l.JobSelection = 1; l.LaborCosts = 1; l.NoCostCodeLines = 1; },
       "UPPER(GLT:JobID)='' and ( GLT:CostType='L' or GLT:CostCode='0000000000')"},
      {"job range with no cost kind", [](GLLIMITS_Record& l) { l.JobSelection = 1; l.JobFrom = "J1"; l.JobTo = "J1"; },
       "UPPER(GLT:JobID)='J1' and 0"},
      {"job subsidiary kind", [](GLLIMITS_Record& l) { l.SubsidiaryKind = "J"; }, "GLT:SubsidiaryID='J'"},
      {"other subsidiary kind", [](GLLIMITS_Record& l) { l.SubsidiaryKind = "X"; }, ""},
      {"active accounts", [](GLLIMITS_Record& l) { l.ActiveAccountsOnly = 2; }, "GLM:Active=1"},
      {"amounts", [](GLLIMITS_Record& l) { l.AmountSelection = 1; l.AmountFrom = rt::Decimal::fromUnscaled(1000, 2); l.AmountTo = 50; },
       "(GLT:Amount>=10.00 and GLT:Amount<=50.00)"},
      {"journal list", [](GLLIMITS_Record& l) { l.JournalIDList = "AP,AR"; }, "( GLT:JournalID='AP' or GLT:JournalID='AR')"},
      {"journal list with blanks", [](GLLIMITS_Record& l) { l.JournalIDList = "ap, AR , c/r"; },
       "( GLT:JournalID='AP' or GLT:JournalID='AR' or GLT:JournalID='C/R')"},
      {"job lines excluded", [](GLLIMITS_Record& l) { l.ExcludeJobLines = 1; }, "GLT:SubsidiaryID <> 'J'"},
      {"equipment lines excluded", [](GLLIMITS_Record& l) { l.ExcludeEquipmentLines = 1; }, "GLT:SubsidiaryID <> 'E'"},
      {"one unit", [](GLLIMITS_Record& l) { l.EquipmentSelection = 1; l.EquipmentFrom = "D-10"; l.EquipmentTo = "D-10"; },
       "(GLT:SubsidiaryID <> 'E' or (GLT:SubsidiaryID='E' and GLT:EquipmentID='D-10'))"},
      {"units and categories", [](GLLIMITS_Record& l) {
         // Unit and category each make a clause of their own, and each lets a line through when
         // its SubsidiaryID is not 'E'. A 'J' line therefore passes both whatever its unit, while
         // an 'E' line needs a unit from D to E and the category FUEL. The equal category bounds
         // collapse to one equality inside the clause.
         l.EquipmentSelection = 1; l.EquipmentFrom = "D"; l.EquipmentTo = "E"; l.CategoryFrom = "FUEL"; l.CategoryTo = "FUEL";
       }, "(GLT:SubsidiaryID <> 'E' or (GLT:SubsidiaryID='E' and (GLT:EquipmentID>='D' and GLT:EquipmentID<='E'))) and "
          "(GLT:SubsidiaryID <> 'E' or (GLT:SubsidiaryID='E' and GLT:CostCategory='FUEL'))"},
      {"apostrophes doubled", [](GLLIMITS_Record& l) { l.JobSelection = 1; l.JobFrom = "O'NEIL"; l.JobTo = "O'NEIL";
         // The cost kinds are on to keep the cost clause out of the expected text. The apostrophe
         // is doubled so that it does not end the quoted value early.
         l.LaborCosts = l.MaterialCosts = l.SubcontractCosts = l.EquipmentCosts = l.GeneralCosts = l.BurdenCosts = l.NoCostCodeLines = 1; },
       "UPPER(GLT:JobID)='O''NEIL'"},
  };
  for (const FilterCase& c : cases) {
    // A fresh record for each case, so a choice set by one cannot reach the next.
    GLLIMITS_Record l = blankLimits();
    c.set(l);
    EXPECT_EQ(ledgerLimitsFilter(l, c.accounts, c.viewCode).filter, c.filter) << c.what;
  }
}

// The first keyed choice that is on leads, whatever the order its clause is written in; the others
// follow in their fixed order.
TEST(LedgerLimitsFilter, LeadingKeyComesFirst) {
  // Four choices are on, set here in an order that is neither that of the rows nor that of the
  // filter: account, fiscal period, date, then the journal list.
  GLLIMITS_Record l = blankLimits();
  l.DateSelection = 1;
  l.DateFrom = 80066;
  l.DateTo = 80066;
  l.AccountSelection = 1;
  l.AccountFrom = "1000";
  l.AccountTo = "1000";
  // The journal list has no key to read by, so its row carries a blank type and comes after the
  // keyed ones.
  l.JournalIDList = "AP";
  l.FPSelection = 1;
  l.FPFrom = 2;
  l.FPTo = 2;
  const LedgerLimitsFilter f = ledgerLimitsFilter(l, {}, 11);
  // Stops the test here when the count is wrong, since the lines below index the rows.
  ASSERT_EQ(f.rows.size(), 4u);
  EXPECT_EQ(f.rows[0].type, "GLT:KeyAccountNumber");
  EXPECT_EQ(f.rows[1].type, "GLT:KeyFiscalPeriod");
  EXPECT_EQ(f.rows[2].type, "GLT:KeyTransDate");
  EXPECT_EQ(f.rows[3].type, "");
  // The clauses are joined in the order of the rows, so the leading key's clause is also the first
  // one in the text.
  EXPECT_EQ(f.filter, "UPPER(GLT:AccountNumber)='1000' and GLT:FiscalPeriod=2 and GLT:TransDate=80066 and ( GLT:JournalID='AP')");

  // The date leads when the account is not chosen: its row opens the queue, and its clause fills it.
  l.AccountSelection = 0;
  // The date and the journal list stay on from the first half; account and period are turned off
  // and a job is added.
  l.FPSelection = 0;
  // No cost kind is on, so this job clause would select no line; only the order of rows and names
  // is looked at here.
  l.JobSelection = 1;
  l.JobFrom = "J1";
  l.JobTo = "J1";
  const LedgerLimitsFilter g = ledgerLimitsFilter(l, {}, 11);
  ASSERT_GE(g.rows.size(), 2u);
  EXPECT_EQ(g.rows[0].type, "GLT:KeyTransDate");
  EXPECT_EQ(g.rows[1].type, "GLT:KeyJobID");
  // The names follow the order of the clauses too, so the date's field is the first one listed.
  EXPECT_EQ(g.names.front(), "GLT:TransDate");
}

// Evaluated against lines: the journal list selects both journals, blanks after the comma or not; a
// name with an apostrophe is one value.
TEST(LedgerLimitsFilter, ClausesSelectTheLines) {
  // The two fields the clauses below read, and whether a line holding them is to be selected.
  struct Line {
    const char* journal;
    const char* job;
    bool passes;
  };
  struct Check {
    std::function<void(GLLIMITS_Record&)> set;
    std::vector<Line> lines;
  };
  // Turns on each cost kind and the lines without a cost code, so that the job range alone
  // decides; with none on, the filter would end in `and 0` and O'NEIL would fail as well.
  auto allKinds = [](GLLIMITS_Record& l) {
    l.LaborCosts = l.MaterialCosts = l.SubcontractCosts = l.EquipmentCosts = l.GeneralCosts = l.BurdenCosts = l.NoCostCodeLines = 1;
  };
  const Check checks[] = {
      {[](GLLIMITS_Record& l) { l.JournalIDList = "AP,AR"; }, {{"AP", "", true}, {"AR", "", true}, {"GJ", "", false}}},
      {[](GLLIMITS_Record& l) { l.JournalIDList = "AP, AR"; }, {{"AP", "", true}, {"AR", "", true}, {"A", "", false}}},
      {[&](GLLIMITS_Record& l) { l.JobSelection = 1; l.JobFrom = "O'NEIL"; l.JobTo = "O'NEIL"; allKinds(l); },
       {{"GJ", "O'NEIL", true}, {"GJ", "ONEIL", false}}},
  };
  for (const Check& check : checks) {
    GLLIMITS_Record l = blankLimits();
    check.set(l);
    const LedgerLimitsFilter f = ledgerLimitsFilter(l, {}, 11);
    rt::ExprContext names;
    // Dropping the first four characters turns `GLT:JobID` into `JobID`, the field's name in the
    // record. This holds for GLT names alone: a choice that brings in a GLM field, such as active
    // accounts, would need binding to another record.
    for (const std::string& n : f.names) names.bind(n, rt::fieldOf(kesdata::GLT, n.substr(4)));
    // Built once for each check and tested against several lines: the names are bound to the GLT
    // buffer, so refilling the buffer is enough to test the next line.
    rt::Expression filter(f.filter, names);
    for (const Line& line : check.lines) {
      // Clears the buffer first, so nothing of the line before is left in it.
      kesdata::GLT = {};
      kesdata::GLT.JournalID = line.journal;
      kesdata::GLT.JobID = line.job;
      bool pass = false;
      // An evaluation error ends the test, because `pass` would then say nothing about the line.
      ASSERT_EQ(filter.test(pass), rt::ExprError::None) << f.filter;
      EXPECT_EQ(pass, line.passes) << f.filter << " on " << line.journal << " " << line.job;
    }
  }
}

// The fields lie at their byte offsets in the suite's packed record: the account bounds where the
// account-number lengthening rewrites them, the title and date where a favourite's duplicate reads them.
TEST(LedgerLimitsFilter, LimitsRowOffsets) {
  const rt::RecordLayout& layout = kesdata::GLLIMITS_DECL.layout;
  const std::pair<const char*, std::size_t> fields[] = {{"Report", 14}, {"ReportTitle", 44}, {"Date", 84},
                                                        {"AccountFrom", 277}, {"AccountTo", 289}};
  // Looks up the field at the offset and compares its index with that of the named field, so a
  // field added, removed or resized ahead of one of these shows up as a mismatch under its name.
  for (const auto& [name, offset] : fields) EXPECT_EQ(kesdata::fieldAtPackedOffset(layout, offset), layout.indexOf(name)) << name;
}

}  // namespace
}  // namespace kesm2
