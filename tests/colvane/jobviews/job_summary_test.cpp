// Job Summary and Job Cost Analysis built on the sample company: the job sums against sums selected
// directly from the cost lines in SQL, the worked examples of percent complete and the latest estimate,
// the field-reports question, and values never carried from one row to the next.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/kesdata/files/jccost.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/store/statements.h"
#include "tests/colvane/jobviews/job_views.h"
#include "tests/support/fixture_writes.h"

namespace kesm2::testing {
namespace {

using kesdata::JCC;
using kesdata::JCH;
using rt::Decimal;

JobColumn summaryAmount(const char* label) { return {label, "@n-15.2"}; }

class JobSummaryViews : public JobViews {
 protected:
  void addJob(const char* id, long long estimateCents) {
    rt::OPEN(kesdata::JCHEADER_DECL);
    rt::CLEAR(kesdata::JCHEADER_DECL);
    JCH.JobID = id;
    JCH.CustomerID = 1;
    JCH.LatestCostEstimate = Decimal::fromUnscaled(estimateCents, 2);
    support::ADD(kesdata::JCHEADER_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
    rt::CLOSE(kesdata::JCHEADER_DECL);
  }
  void addLine(const char* recordId, const char* job, const char* type, long long toDateCents, long long budgetCents) {
    rt::OPEN(kesdata::JCCOST_DECL);
    rt::CLEAR(kesdata::JCCOST_DECL);
    JCC.RecordID = recordId;
    JCC.JobID = job;
    JCC.CostType = type;
    JCC.CostToDate = Decimal::fromUnscaled(toDateCents, 2);
    JCC.CurrentBudget = Decimal::fromUnscaled(budgetCents, 2);
    support::ADD(kesdata::JCCOST_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
    rt::CLOSE(kesdata::JCCOST_DECL);
  }
  void setCompletionMethod(int method) {
    rt::OPEN(kesdata::SYSTEMS_DECL);
    rt::SET(kesdata::SYSTEMS_DECL);
    rt::NEXT(kesdata::SYSTEMS_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
    kesdata::SYS.EstimatedCompletionMethod = Decimal(method);
    support::PUT(kesdata::SYSTEMS_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
    rt::CLOSE(kesdata::SYSTEMS_DECL);
  }
};

TEST_F(JobSummaryViews, JobSumsEqualTheSumsOfTheJobsOwnLines) {
  const std::vector<JobColumn> columns = {{"Job Number"},
                                          summaryAmount("Original Budget"),
                                          summaryAmount("Current Budget"),
                                          summaryAmount("Cost to Date"),
                                          summaryAmount("Total Labor Costs"),
                                          summaryAmount("Total Burden Budget"),
                                          summaryAmount("Man Hours"),
                                          summaryAmount("Extra Anticipated Costs"),
                                          summaryAmount("Committed Costs")};
  const Shown shown = show("Job Summary Report", columns, "");
  EXPECT_TRUE(shown.dialogs.empty());
  std::map<std::string, std::vector<std::string>> byJob;
  for (const auto& row : shown.rows) byJob[row.front()] = row;
  // Straight from the rows: a line counts for the job of exactly its number; "X" is in no type total.
  const auto sums = select(
      "SELECT rtrim(h.JobID), SUM(c.OriginalBudget) / 100.0, SUM(c.CurrentBudget) / 100.0, SUM(c.CostToDate) / 100.0,"
      " SUM(CASE WHEN c.CostType = 'L' THEN c.CostToDate END) / 100.0, SUM(CASE WHEN c.CostType = 'B' THEN c.CurrentBudget END) / 100.0,"
      " SUM(CASE WHEN c.CostType = 'L' THEN c.UnitsToDate END) / 10000.0, SUM(c.ExtraCostReported) / 100.0, SUM(c.CommittedCosts) / 100.0"
      " FROM JCHEADER h LEFT JOIN JCCOST c ON c.JobID = h.JobID GROUP BY h.JobID");
  ASSERT_EQ(sums.size(), byJob.size());
  ASSERT_GE(sums.size(), 7u);
  for (const auto& expected : sums) {
    SCOPED_TRACE(expected.front());
    ASSERT_TRUE(byJob.count(expected.front()));
    const auto& row = byJob[expected.front()];
    for (std::size_t i = 1; i < expected.size(); ++i) EXPECT_NEAR(number(row[i]), number(expected[i]), 0.005) << columns[i].field;
  }
  // The line of type "X" adds to the budget but to no type total.
  const auto x = select("SELECT COUNT(*) FROM JCCOST WHERE CostType = 'X'");
  EXPECT_EQ(x.at(0).at(0), "1");
}

TEST_F(JobSummaryViews, PercentCompleteAndTheLatestEstimate) {
  addJob("PCT", 500000);
  addLine("PCT 01000L", "PCT", "L", 123456, 900000);
  addJob("EST", 500000);  // no lines
  const std::vector<JobColumn> columns = {{"Job Number"}, summaryAmount("Cost to Date"), summaryAmount("Projected Costs"), summaryAmount("Percent Complete"),
                                          summaryAmount("Latest Cost Estimate")};
  const Shown shown = show("Job Summary Report", columns, "{Job Number} = 'PCT' OR {Job Number} = 'EST'", {"&No"});
  ASSERT_EQ(shown.dialogs.size(), 1u);
  EXPECT_EQ(shown.dialogs.front(), "Are field reports current?");
  const std::vector<std::vector<std::string>> expected = {{"EST", "0", "5000", "0", "5000"}, {"PCT", "1234.56", "5000", "24.69", "5000"}};
  EXPECT_EQ(shown.rows, expected);
}

TEST_F(JobSummaryViews, PendingChangeOrdersAndAnApostropheInTheJobNumber) {
  const Shown shown = show("Job Summary Report", {{"Job Number"}, summaryAmount("Pending Change Orders"), summaryAmount("Current Budget")},
                           "{Pending Change Orders} > 0 OR {Job Number} = 'O''NEIL'");
  // Only the exact status "Pending" counts; the job O'NEIL gets its two lines.
  const std::vector<std::vector<std::string>> expected = {{"J10001", "2510", "30870"}, {"J10004", "2540", "23340"}, {"O'NEIL", "0", "2000"}};
  EXPECT_EQ(shown.rows, expected);
}

// The job's invoice and receipt of the latest date, the first of that date in key order, straight from
// the rows: the first job's latest date has two invoices and two receipts, the second job an invoice
// without a date; a job without any shows a blank number and zeros.
TEST_F(JobSummaryViews, LastInvoiceAndReceiptAreTheJobsLatestFirstInKeyOrder) {
  const std::vector<JobColumn> columns = {{"Job Number"},          {"Last Invoice Number"},  {"Last Invoice Date", "@n-7"},
                                          summaryAmount("Last Invoice Amount"), {"Last Receipt Date", "@n-7"}, summaryAmount("Last Receipt Amount")};
  const Shown shown = show("Job Summary Report", columns, "");
  EXPECT_TRUE(shown.dialogs.empty());
  const auto latest = [](const char* file, const char* date, const char* number) {
    return std::string("(SELECT ") + number + " FROM " + file + " x WHERE rtrim(x.JobID) = rtrim(h.JobID) AND x." + date +
           " > 0 ORDER BY x." + date + " DESC, x.rowid LIMIT 1)";
  };
  const auto expected = select("SELECT rtrim(h.JobID), COALESCE(" + latest("ARINV", "InvoiceDate", "rtrim(x.InvoiceNo)") + ", ''), COALESCE(" +
                               latest("ARINV", "InvoiceDate", "x.InvoiceDate") + ", 0), COALESCE(" +
                               latest("ARINV", "InvoiceDate", "x.Amount") + ", 0) / 100.0, COALESCE(" +
                               latest("ARRCPT", "ReceiptDate", "x.ReceiptDate") + ", 0), COALESCE(" +
                               latest("ARRCPT", "ReceiptDate", "x.Amount") + ", 0) / 100.0 FROM JCHEADER h ORDER BY 1");
  std::map<std::string, std::vector<std::string>> byJob;
  for (const auto& row : shown.rows) byJob[row.front()] = row;
  ASSERT_EQ(byJob.size(), expected.size());
  for (const auto& want : expected) {
    SCOPED_TRACE(want.front());
    const auto& row = byJob[want.front()];
    ASSERT_EQ(row.size(), want.size());
    EXPECT_EQ(row[1], want[1]);
    for (std::size_t i = 2; i < want.size(); ++i) EXPECT_NEAR(number(row[i]), number(want[i]), 0.005) << columns[i].field;
  }
  // The ties: the first of the date is kept, not the one after it; the undated invoice is never kept.
  EXPECT_EQ(byJob["J10001"][1], "JB-1-2");
  EXPECT_NEAR(number(byJob["J10001"][5]), 1204.44, 0.005);
  EXPECT_EQ(byJob["J10002"][1], "JB-2-2");
  EXPECT_EQ(byJob["O'NEIL"], (std::vector<std::string>{"O'NEIL", "", "0", "0", "0", "0"}));
}

// A filter names the last invoice and receipt of a view that has no column of them, and reads the values
// such a column would show.
TEST_F(JobSummaryViews, AFilterOnTheLastInvoiceReadsItWithoutItsColumn) {
  EXPECT_EQ(show("Job Summary Report", {{"Job Number"}}, "{Last Invoice Number} = 'JB-1-2'").rows, (std::vector<std::vector<std::string>>{{"J10001"}}));
  const auto received = select("SELECT COUNT(DISTINCT JobID) FROM ARRCPT WHERE ReceiptDate > 0 AND rtrim(JobID) <> ''");
  EXPECT_EQ(std::to_string(show("Job Summary Report", {{"Job Number"}}, "{Last Receipt Amount} > 0").rows.size()), received.at(0).at(0));
}

// Each line's retention of the subcontract invoices of its job and cost code, straight from the rows; an
// invoice of another type counts for nothing.
TEST_F(JobSummaryViews, SubRetainageIsTheRetentionOfTheLinesSubcontractInvoices) {
  const Shown shown = show("Job Cost Analysis Report", {{"Job Number"}, summaryAmount("Sub Retainage to Date"), summaryAmount("Open Sub Retainage")}, "");
  const auto expected = select(
      "SELECT rtrim(c.RecordID), COALESCE(SUM(a.Retention), 0) / 100.0, COALESCE(SUM(a.Retention - a.RetentionBillingsApplied), 0) / 100.0"
      " FROM JCCOST c JOIN JCHEADER h ON h.JobID = c.JobID LEFT JOIN APINV a ON rtrim(a.JobID) = rtrim(c.JobID)"
      " AND rtrim(a.CostCode) = rtrim(c.EntryMask) AND a.Type = 'S' GROUP BY c.RecordID");
  std::map<std::string, std::vector<std::string>> byLine;
  for (std::size_t i = 0; i < shown.rows.size(); ++i) byLine[shown.ids[i]] = shown.rows[i];
  ASSERT_EQ(byLine.size(), expected.size());
  std::size_t partlyBilled = 0;
  for (const auto& want : expected) {
    SCOPED_TRACE(want.front());
    ASSERT_TRUE(byLine.count(want.front()));
    const auto& row = byLine[want.front()];
    EXPECT_NEAR(number(row[1]), number(want[1]), 0.005);
    EXPECT_NEAR(number(row[2]), number(want[2]), 0.005);
    partlyBilled += number(want[2]) > 0 && number(want[2]) < number(want[1]) ? 1 : 0;
  }
  EXPECT_GT(partlyBilled, 0u);
  // Invoices of another type with retention on the same codes are there, and left out.
  EXPECT_NE(select("SELECT COUNT(*) FROM APINV WHERE Type = 'M' AND Retention > 0").at(0).at(0), "0");
  // A filter on it without its column.
  std::size_t open = 0;
  for (const auto& want : expected) open += number(want[2]) > 0 ? 1 : 0;
  EXPECT_EQ(show("Job Cost Analysis Report", {{"Job Number"}}, "{Open Sub Retainage} > 0").rows.size(), open);
}

TEST_F(JobSummaryViews, AViewWithoutCalculatedColumnsAsksNothing) {
  const Shown shown = show("Job Summary Report", {{"Job Number"}, summaryAmount("Additional Cost to Complete")}, "");
  EXPECT_TRUE(shown.dialogs.empty());
  EXPECT_FALSE(shown.rows.empty());
}

TEST_F(JobSummaryViews, AnalysisListsTheLinesOfExistingJobs) {
  addLine("NOJOB 01000L", "NOJOB", "L", 100, 100);
  const Shown shown = show("Job Cost Analysis Report", {{"Cost Code"}, {"Job Number"}}, "");
  const auto lines = select("SELECT rtrim(c.RecordID) FROM JCCOST c JOIN JCHEADER h ON h.JobID = c.JobID ORDER BY 1");
  std::vector<std::string> ids = shown.ids;
  std::sort(ids.begin(), ids.end());
  std::vector<std::string> expected;
  for (const auto& l : lines) expected.push_back(l.front());
  EXPECT_EQ(ids, expected);
}

TEST_F(JobSummaryViews, ProjectedCostsInAFilterIsTheColumnsValue) {
  const std::vector<JobColumn> columns = {{"Job Number"}, summaryAmount("Projected Costs")};
  const Shown all = show("Job Cost Analysis Report", columns, "", {"&No"});
  std::size_t over = 0;
  for (const auto& row : all.rows) over += number(row[1]) > 2000 ? 1 : 0;
  ASSERT_GT(over, 0u);
  ASSERT_LT(over, all.rows.size());
  const Shown filtered = show("Job Cost Analysis Report", columns, "{Projected Costs} > 2000", {"&No"});
  EXPECT_EQ(filtered.rows.size(), over);
  for (const auto& row : filtered.rows) EXPECT_GT(number(row[1]), 2000);
}

TEST_F(JobSummaryViews, FieldReportValueFollowsTheCompletionMethod) {
  const std::vector<JobColumn> columns = {{"Cost Code"}, summaryAmount("Field Report Value"), summaryAmount("Percent Complete")};
  setCompletionMethod(1);
  for (const auto& row : show("Job Cost Analysis Report", columns, "{Job Number} = 'J10001'", {"&Yes"}).rows) EXPECT_EQ(row[1], row[2]);
  setCompletionMethod(2);
  // The lines report final completion costs of 900.00 times their place: one line of the job reports 900.
  const Shown two = show("Job Cost Analysis Report", columns, "{Field Report Value} = 900 AND {Job Number} = 'J10002'", {"&Yes"});
  EXPECT_EQ(two.rows.size(), 1u);
  // A method outside 1-4: the name is not replaced, and the filter fails as an illegal expression.
  setCompletionMethod(9);
  const Shown nine = show("Job Cost Analysis Report", columns, "{Field Report Value} = 0", {"&Yes"}, {"&Cancel"});
  ASSERT_EQ(nine.dialogs.size(), 2u);
  EXPECT_EQ(nine.dialogs[1].rfind("Illegal Expression in Report Filter:", 0), 0u);
  EXPECT_TRUE(nine.rows.empty());
}

TEST_F(JobSummaryViews, ALineWithoutFiguresShowsNoneOfThePreviousLine) {
  // A line JCCALC cannot calculate (no record key) among lines it can.
  addLine("", "J10001", "L", 50000, 100000);
  const Shown shown = show("Job Cost Analysis Report", {{"Job Number"}, summaryAmount("Percent Complete"), summaryAmount("Projected Costs")},
                           "{Job Number} = 'J10001'", {"&No"});
  ASSERT_EQ(shown.rows.size(), 8u);
  bool seen = false;
  for (std::size_t i = 0; i < shown.rows.size(); ++i) {
    if (!shown.ids[i].empty()) {
      EXPECT_NE(shown.rows[i][2], "0");
      continue;
    }
    seen = true;
    EXPECT_EQ(shown.rows[i][1], "0");
    EXPECT_EQ(shown.rows[i][2], "0");
  }
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace kesm2::testing
