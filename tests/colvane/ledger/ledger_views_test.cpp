// The ledger views built on the small fixture company: each view's rows as a table of cases (the view,
// the rows it lists), and the rules each builder keeps beside the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "kesm2/colvane/builders/ledger_limits_filter.h"
#include "kesm2/colvane/engine/expression_translation.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "tests/colvane/ledger/ledger_fixture.h"
#include "tests/support/list_of_length.h"
#include "tests/support/fixture_writes.h"

namespace kesm2::ledger_test {
namespace {

using namespace kesdata;
using Rows = std::vector<std::vector<std::string>>;

class LedgerViews : public LedgerCompany {
 protected:
  // A standard limits row with id 1, whose choices `fill` sets.
  void limits(const std::function<void()>& fill, std::vector<std::string> accounts = {}) {
    add(GLLIMITS_DECL, [&] {
      GLL.LimitID = 1;
      fill();
    });
    unsigned id = 0;
    for (const std::string& a : accounts)
      add(LIMLIST_DECL, [&] {
        LL.RecordID = ++id;
        LL.LimitFile = "GLLimits";
        LL.LimitID = 1;
        LL.LimitType = "GLAccount";
        LL.StringValue = a;
      });
  }
  View limited(const std::string& type, std::vector<Column> columns) {
    View v;
    v.type = type;
    v.columns = std::move(columns);
    v.filterType = 2;
    v.limitId = 1;
    return v;
  }
};

struct ViewCase {
  const char* what;
  View view;
  Rows rows;
};

TEST_F(LedgerViews, RowsOfEachView) {
  const ViewCase cases[] = {
      {"credit and debit split, net total",
       {"Transaction Report", {{"Record Number", "@n5"}, {"Amount", "@n-12.2", nullptr, true}, {"Debit Amount", "@n12.2"},
                               {"Credit Amount", "@n12.2"}}, "{Record Number} <= 2"},
       {{"1", "100", "100", "0"}, {"2", "-100", "0", "100"}, {"0", "0", "0", "0"}}},
      {"a typed filter sees the signed amount",
       {"Detail by Account", {{"Record Number", "@n5"}, {"Account Number"}}, "{Amount} < 0 and {Account Number} = '1000'"},
       {{"4", "1000"}, {"5", "1000"}, {"9", "1000"}, {"10", "1000"}}},
      {"account columns joined to the line",
       {"Transaction Report", {{"Record Number", "@n5"}, {"Account Description"}, {"Active"}}, "{Journal Number} = 1"},
       {{"1", "Cash", "1"}, {"2", "Labor Cost", "0"}}},
      {"a filter on a joined field reads the join",
       {"Transaction Report", {{"Record Number", "@n5"}}, "{Account Description} = 'Labor Cost'"}, {{"2"}, {"3"}}},
      {"detailed description of each source",
       {"Transaction Report", {{"Record Number", "@n5"}, {"Detailed Description", "@s50"}}, "{Journal ID} = 'P/R' or {Record Number} = 11"},
       {{"4", "CK#1234-(1) Avery J - Payroll"}, {"5", "CK#1235-(2) Brooks C - Payroll"}, {"11", "(4) Dunn Lumber (Unnumbered Invoice) - Lumber"}}},
      {"payroll rights: the executive's line withheld, the other's employee left out",
       {"Transaction Report", {{"Record Number", "@n5"}, {"Detailed Description", "@s50"}, {"Amount", "@n-12.2"}}, "{Journal ID} = 'P/R'",
        0, 0, 0, 0, "VEW"},
       {{"5", "CK#1235- - Payroll", "-1500"}}},
      {"check register: customers of the receipt, vendor and job of the payments",
       {"Check Registers", {{"Record Number", "@n5"}, {"Name", "@s40"}, {"Vendor ID", "@n5"}, {"Vendor Name"}, {"Job Number"}, {"Job Name"}},
        "{Account Number} = '1000' and {Record Number} >= 6"},
       {{"6", "Adams,Baker", "0", "", "", ""}, {"9", "Carter Supply", "3", "Carter Supply", "Multiple", ""},
        {"10", "Dunn Lumber", "4", "Dunn Lumber", "J1", "Main Street"}}},
      {"check register: cleared date through the reconciliation",
       {"Check Registers", {{"Record Number", "@n5"}, {"Check Status"}, {"Cleared Date", "@n6"}}, "{Record Number} = 1"},
       {{"1", "C", "80100"}}},
      {"check register: a filter on the collected job",
       {"Check Registers", {{"Record Number", "@n5"}}, "{Job Number} = 'Multiple'"}, {{"9"}}},
      {"chart of accounts from 2000 on",
       {"Chart of Accounts Listing", {{"Account Number"}, {"Account Description"}, {"Beginning Balance", "@n-12.2"}, {"Active"}},
        "{Account Number} >= '2000'"},
       {{"2000", "Accounts Payable", "-20", "1"}, {"5000", "Labor Cost", "0", "0"}}},
      {"trial balance over periods 3 to 5",
       {"Trial Balance", {{"Account Number"}, {"Previous Balance", "@n-12.2"}, {"Ending Balance", "@n-12.2"}, {"Fiscal Period", "@n3"},
                          {"Fiscal Period Label", "@s5"}}, "", 0, 0, 3, 5},
       {{"1000", "50", "110", "5", "-N/A-"}, {"2000", "-20", "-25", "4", "P04"}, {"5000", "0", "0", "0", ""}}},
      {"trial balance debits and credits of the period's lines",
       {"Trial Balance", {{"Account Number"}, {"Debits", "@n-12.2"}, {"Credits", "@n-12.2"}}, "", 0, 0, 4, 4},
       {{"1000", "0", "4500"}, {"2000", "0", "0"}, {"5000", "0", "0"}}},
      {"trial balance without a Debits column reads no lines",
       {"Trial Balance", {{"Account Number"}, {"Calculated Field", "@n-12.2", "Net", false, "{Credits} + 1"}}, "", 0, 0, 4, 4},
       {{"1000", "1"}, {"2000", "1"}, {"5000", "1"}}},
      {"cash disbursements: the check lines of the cash account; unfilled labels blank",
       {"Cash Disbursements", {{"Record Number", "@n5"}, {"Check Number"}, {"Amount", "@n-12.2"}, {"Check Amount", "@n12.2"},
                               {"Employee Name"}}, ""},
       {{"1", "1001", "100", "0", ""}, {"4", "1234", "-3000", "0", ""}, {"5", "1235", "-1500", "0", ""}, {"6", "A-1", "700", "0", ""},
        {"9", "2001", "-400", "0", ""}, {"10", "2002", "-120", "0", ""}}},
      {"subsidiary schedule builds nothing", {"Subsidiary Schedule", {{"Account Number"}}, ""}, {}},
  };
  for (const ViewCase& c : cases) {
    // The rows in any order; the totals row stays last.
    Rows rows = show(c.view);
    Rows expected = c.rows;
    const bool totals = std::any_of(c.view.columns.begin(), c.view.columns.end(), [](const Column& col) { return col.total; });
    std::sort(rows.begin(), rows.end() - (totals ? 1 : 0));
    std::sort(expected.begin(), expected.end() - (totals ? 1 : 0));
    EXPECT_EQ(rows, expected) << c.what;
    EXPECT_TRUE(dialogs.empty()) << c.what << ": " << (dialogs.empty() ? "" : dialogs.front());
  }
}

// A view kept as a limits row: its clauses are the filter, the first keyed one chooses the order the
// lines are read in, and the transaction groups not selected are left out.
TEST_F(LedgerViews, LimitsRowFiltersAndOrders) {
  limits([] {
    GLL.AccountSelection = 1;
    GLL.AccountFrom = "1000";
    GLL.AccountTo = "2000";
    GLL.DateSelection = 1;
    GLL.DateFrom = 80067;
    GLL.DateTo = 80076;
  });
  View v = limited("Transaction Report", {{"Record Number", "@n5"}, {"Account"}});
  v.sorted = false;
  show(v);
  // Read in account order, then date: the key choice took the account key, and no sort level reorders.
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "4", "5", "6", "9", "10", "7", "8"}));
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(LedgerViews, LimitsRowJournalListAccountListAndGroups) {
  struct LimitsCase {
    const char* what;
    std::function<void()> fill;
    std::vector<std::string> accounts;
    std::vector<std::string> ids;
  };
  const LimitsCase cases[] = {
      {"journal list with a blank after the comma", [] { GLL.JournalIDList = "A/P, A/R"; }, {}, {"11", "12"}},
      {"account list", [] { GLL.AccountSelection = 2; }, {"2000", "5000"}, {"2", "3", "11", "12"}},
      {"selected groups only", [] { GLL.SelectedGroupsOnly = 1; GLL.RecordNoSelection = 1; GLL.RecordNoFrom = 1; GLL.RecordNoTo = 3; },
       {}, {"1", "2"}},
      {"a job with an apostrophe", [] {
         GLL.JobSelection = 1; GLL.JobFrom = "O'NEIL"; GLL.JobTo = "O'NEIL";
         GLL.LaborCosts = GLL.MaterialCosts = GLL.SubcontractCosts = GLL.EquipmentCosts = GLL.GeneralCosts = GLL.BurdenCosts = 1;
         GLL.NoCostCodeLines = 1;
       }, {}, {"12"}},
      {"every choice off lists every line", [] {}, {}, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
  };
  for (const LimitsCase& c : cases) {
    for (const rt::FileDecl* f : {&GLLIMITS_DECL, &LIMLIST_DECL}) {
      rt::OPEN(*f);
      rt::Scan all(*f);
      while (all.next()) support::DELETE(*f);
      rt::CLOSE(*f);
    }
    limits(c.fill, c.accounts);
    show(limited("Detail by Account", {{"Record Number", "@n5"}}));
    std::vector<std::string> got = ids, expected = c.ids;
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected) << c.what;
    EXPECT_TRUE(dialogs.empty()) << c.what << ": " << (dialogs.empty() ? "" : dialogs.front());
  }
}

// An account list whose filter passes the 2000 characters an expression holds is refused whole with the
// build's question, never evaluated cut; up to the limit it is evaluated whole, its one clause far past
// the 300 characters a clause row holds.
TEST_F(LedgerViews, ALimitsFilterPastItsWidthIsRefusedWhole) {
  struct Case {
    std::size_t length;
    std::vector<std::string> answers;  // to the question; none when none is to be asked
    std::vector<std::string> ids;
  } cases[] = {
      {1999, {}, {"2", "3", "11", "12"}},
      {2000, {}, {"2", "3", "11", "12"}},
      {2001, {"&Cancel"}, {}},
      {3000, {"&Cancel"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    // The accounts 2000 and 5000 and accounts no line has.
    std::vector<std::string> accounts{"2000", "5000"};
    GLLIMITS_Record row{};
    row.LimitID = 1;
    row.AccountSelection = 2;
    auto filterOf = [&] { return ledgerLimitsFilter(row, accounts, 12).filter; };
    support::extendToLength(accounts, c.length, [&] { return filterOf().size(); });
    const std::string filter = filterOf();
    ASSERT_EQ(filter.size(), c.length);

    for (const rt::FileDecl* f : {&GLLIMITS_DECL, &LIMLIST_DECL}) {
      rt::OPEN(*f);
      rt::Scan all(*f);
      while (all.next()) support::DELETE(*f);
      rt::CLOSE(*f);
    }
    limits([] { GLL.AccountSelection = 2; }, accounts);
    View view = limited("Detail by Account", {{"Record Number", "@n5"}});
    view.answers = c.answers;
    show(view);
    std::vector<std::string> got = ids, expected = c.ids;
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
    if (c.answers.empty()) {
      EXPECT_TRUE(dialogs.empty()) << dialogs.front();
    } else {
      ASSERT_EQ(dialogs.size(), 1u);
      EXPECT_EQ(dialogs[0], "Illegal Expression in Report Filter:||" + rt::clip(filter.substr(0, 2000)) + "...||" +
                                std::string(kProblemLimitsTooLong));
    }
  }
}

// Every value of a trial balance row is the account's own: the row of an account does not change with
// the accounts read before it.
TEST_F(LedgerViews, TrialBalanceRowsDoNotDependOnTheAccountsBefore) {
  View all{"Trial Balance", {{"Account Number"}, {"Fiscal Period", "@n3"}, {"Fiscal Period Label", "@s5"}}, "", 0, 0, 3, 5};
  Rows every = show(all);
  View one = all;
  one.filter = "{Account Number} = '2000'";
  Rows alone = show(one);
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_NE(std::find(every.begin(), every.end(), alone.front()), every.end());
  EXPECT_EQ(alone.front(), (std::vector<std::string>{"2000", "4", "P04"}));
  // Both tests of the filter: the first sees the last balance row's label, the second the final one.
  View na = all;
  na.filter = "{Fiscal Period Label} = '-N/A-'";
  EXPECT_TRUE(show(na).empty());
}

}  // namespace
}  // namespace kesm2::ledger_test
