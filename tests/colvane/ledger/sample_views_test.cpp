// Every ledger report type builds rows on the sample company, and its totals equal the sums taken
// directly from the company's tables in SQL.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <string>

#include "platform/runtime/store/store.h"
#include "tests/colvane/ledger/ledger_fixture.h"

namespace kesm2::ledger_test {
namespace {

// Shows views through the builders and reads the same tables by plain SQL, so that an expected
// figure does not come from the code under test.
class SampleLedger : public ViewRunner {
 protected:
  SampleLedger() : ViewRunner("ledger-sample", {.sample = true, .scale = 300}) {}

  // Gives the first column of the first row as an integer. An SQL NULL, such as the sum over no
  // rows, comes back as 0, and so does a query that fails to prepare, though that also records a
  // test failure.
  static long long sql(const std::string& query) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(rt::threadConnection(), query.c_str(), -1, &stmt, nullptr), SQLITE_OK) << query;
    long long value = 0;
    // The statement stays null when preparing failed, so it is tested before stepping; finalizing
    // a null statement does nothing.
    if (stmt && sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
  }
  // The totals row's value of a column, in cents.
  static long long totalCents(const std::vector<std::vector<std::string>>& rows, std::size_t column) {
    // The totals row is the last one, so `rows` must not be empty. Rounding matters: 1.15 * 100 is
    // slightly under 115 in binary and would be cut to 114. The text must have no thousands
    // separators, as std::stod would stop at the first.
    return std::llround(std::stod(rows.back().at(column)) * 100);
  }
};

// Debits count as positive and other lines as negative: a debit of 250 and a credit of 100 add up
// to 150.
constexpr const char* kSigned = "CASE WHEN \"CreditDebit\" = 'D' THEN \"Amount\" ELSE -\"Amount\" END";

TEST_F(SampleLedger, EveryLedgerViewBuildsRowsThatAddUp) {
  struct Case {
    View view;
    std::string count;  // SQL: the rows the view lists
    std::string sum;    // SQL: the total of its last column, in cents; blank when it has none
  };
  const std::string cash = "\"AccountNumber\" = '10000000'";
  const Case cases[] = {
      {{"Transaction Report", {{"Record Number", "@n9"}, {"Amount", "@n-15.2", nullptr, true}}, ""},
       "SELECT count(*) FROM GLTRANS", std::string("SELECT sum(") + kSigned + ") FROM GLTRANS"},
      {{"Detail by Account", {{"Record Number", "@n9"}, {"Credit Amount", "@n-15.2", nullptr, true}}, "{Account Number} = '10000000'"},
       "SELECT count(*) FROM GLTRANS WHERE " + cash, "SELECT sum(\"Amount\") FROM GLTRANS WHERE \"CreditDebit\" <> 'D' AND " + cash},
      {{"Check Registers", {{"Record Number", "@n9"}, {"Name", "@s40"}, {"Amount", "@n-15.2", nullptr, true}},
        "{Account Number} = '10000000' and {Name} <> ''"},
       "SELECT count(*) FROM GLTRANS WHERE " + cash + " AND \"JournalID\" IN ('C/R', 'CD')",
       std::string("SELECT sum(") + kSigned + ") FROM GLTRANS WHERE " + cash + " AND \"JournalID\" IN ('C/R', 'CD')"},
      {{"Chart of Accounts Listing", {{"Account Number"}, {"Beginning Balance", "@n-15.2", nullptr, true}}, ""},
       "SELECT count(*) FROM GLMASTER", "SELECT sum(\"BeginningBalance\") FROM GLMASTER"},
      {{"Trial Balance", {{"Account Number"}, {"Ending Balance", "@n-15.2", nullptr, true}}, "", 0, 0, 1, 12},
       "SELECT count(*) FROM GLMASTER",
       "SELECT (SELECT sum(\"BeginningBalance\") FROM GLMASTER) + (SELECT sum(b.\"PeriodChange\") FROM GLBAL b JOIN GLMASTER m "
       "ON m.\"AccountNumber\" = b.\"AccountNumber\")"},
      {{"Cash Disbursements", {{"Record Number", "@n9"}, {"Amount", "@n-15.2", nullptr, true}}, ""},
       "SELECT count(*) FROM GLTRANS WHERE " + cash + " AND trim(\"CheckNo\") <> ''",
       std::string("SELECT sum(") + kSigned + ") FROM GLTRANS WHERE " + cash + " AND trim(\"CheckNo\") <> ''"},
  };
  for (const Case& c : cases) {
    const auto rows = show(c.view);
    const long long expected = sql(c.count);
    // Without this, a view with no rows would agree with an empty table.
    EXPECT_GT(expected, 0) << c.view.type;
    // Ends the test on a wrong count, before the last row is taken for the totals row.
    ASSERT_EQ(static_cast<long long>(rows.size()), expected + 1) << c.view.type;  // and the totals row
    // Reads the last column, so a case has to put its totalled column there.
    EXPECT_EQ(totalCents(rows, c.view.columns.size() - 1), sql(c.sum)) << c.view.type;
    EXPECT_TRUE(dialogs.empty()) << c.view.type << ": " << (dialogs.empty() ? "" : dialogs.front());
  }
}

// The sample's payroll lines of its executive are withheld from a user without the executive right.
TEST_F(SampleLedger, PayrollLinesOfTheExecutiveAreWithheld) {
  // No column is totalled, so there is no totals row and the row counts equal the SQL counts
  // without the extra one.
  View v{"Transaction Report", {{"Record Number", "@n9"}}, "{Journal ID} = 'P/R'"};
  const auto all = show(v);
  v.user = "PAY";
  const auto some = show(v);
  EXPECT_EQ(static_cast<long long>(all.size()), sql("SELECT count(*) FROM GLTRANS WHERE \"JournalID\" = 'P/R'"));
  // Employee 1 is the executive; the other payroll lines must all still be listed.
  EXPECT_EQ(static_cast<long long>(some.size()), sql("SELECT count(*) FROM GLTRANS WHERE \"JournalID\" = 'P/R' AND \"EmployeeID\" <> 1"));
  // Shows that the sample does hold such lines; with none, the two counts above would agree even
  // if nothing were withheld.
  EXPECT_LT(some.size(), all.size());
}

}  // namespace
}  // namespace kesm2::ledger_test
