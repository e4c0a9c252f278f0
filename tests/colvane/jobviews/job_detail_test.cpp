// Job Cost Detail Listing over the sample company with a few ledger lines of its own: the job-line
// restriction, the cost line and subcontractor of each line, signed amounts, the income code, payroll
// rights, and a view kept as a job-cost standard limits row.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kesm2/colvane/builders/job_limits_filter.h"
#include "kesm2/colvane/engine/expression_translation.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/gltrans.h"
#include "platform/kesdata/files/jclimits.h"
#include "platform/kesdata/files/limlist.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/job_cost_key.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/statements.h"
#include "tests/colvane/jobviews/job_views.h"
#include "tests/support/list_of_length.h"
#include "tests/support/fixture_writes.h"

namespace kesm2::testing {
namespace {

using kesdata::GLT;
using rt::Decimal;

struct Line {
  rt::ULong id;
  const char* job;
  const char* subsidiary;  // "J" for a job line
  const char* costCode;
  const char* costType;
  const char* creditDebit;
  long long cents;
  rt::ULong vendor = 0;
  rt::ULong employee = 0;
};

// Ledger lines numbered from 900001, beyond the sample's.
const Line kLines[] = {
    {900001, "J10001", "J", "01000", "L", "D", 25000},
    {900002, "J10001", "J", "01000", "L", "C", 25000},
    {900003, "J10001", "J", "0000000000", "", "C", 100000},
    {900004, "J10001", "", "01000", "L", "D", 700},                 // not a job line
    {900005, "J10001", "J", "09999", "L", "D", 1200},               // no such cost line
    {900006, "J10001", "J", "03000", "S", "D", 5000, 2},            // subcontract line of vendor 1, paid to vendor 2
    {900007, "J10001", "J", "01000", "L", "D", 3000, 0, 1},        // an executive's payroll line
    {900008, "O'NEIL", "J", "01000", "L", "D", 4000},
};

class JobCostDetail : public JobViews {
 protected:
  void SetUp() override {
    JobViews::SetUp();
    rt::OPEN(kesdata::GLTRANS_DECL);
    for (const Line& l : kLines) {
      rt::CLEAR(kesdata::GLTRANS_DECL);
      GLT.RecordID = l.id;
      GLT.JobID = l.job;
      GLT.SubsidiaryID = l.subsidiary;
      GLT.CostCode = l.costCode;
      GLT.CostType = l.costType;
      // The combined key of the cost line: the sample's jobs' lines are of group A, O'Neil's of none.
      GLT.SubsidiaryCode = kesdata::combinedJobCostKey(l.job, l.costCode, l.costType, std::string_view(l.job) == "O'NEIL" ? "" : "A");
      GLT.CreditDebit = l.creditDebit;
      GLT.Amount = Decimal::fromUnscaled(l.cents, 2);
      GLT.SubsidiaryQuantity = Decimal(2);
      GLT.VendorID = l.vendor;
      GLT.EmployeeID = l.employee;
      GLT.JournalID = "J/C";
      support::ADD(kesdata::GLTRANS_DECL);
      ASSERT_EQ(rt::ErrorCode(), 0) << l.id;
    }
    rt::CLOSE(kesdata::GLTRANS_DECL);
  }

  // The lines of this test that a view lists, by record ID.
  static std::map<std::string, std::vector<std::string>> ours(const Shown& shown) {
    std::map<std::string, std::vector<std::string>> rows;
    for (std::size_t i = 0; i < shown.ids.size(); ++i)
      if (shown.ids[i].rfind("9000", 0) == 0) rows[shown.ids[i]] = shown.rows[i];
    return rows;
  }

  // Keeps view `id` as a standard limits row with these settings (every cost kind, inactive and closed
  // jobs wanted unless `set` says otherwise) and these job-list entries.
  static void limitView(unsigned long id, const std::function<void(kesdata::JCLIMITS_Record&)>& set,
                        const std::vector<std::string>& jobs = {}) {
    for (const rt::FileDecl* f : {&kesdata::JCLIMITS_DECL, &kesdata::LIMLIST_DECL, &kesdata::CRHEADER_DECL}) rt::OPEN(*f);
    rt::CLEAR(kesdata::JCLIMITS_DECL);
    kesdata::JCLIMITS_Record& r = kesdata::JCL;
    r.LimitID = static_cast<rt::ULong>(id);
    r.IncludeInactiveJobs = r.IncludeClosedJobs = 1;
    r.LaborCosts = r.MaterialCosts = r.SubcontractCosts = r.EquipmentCosts = r.GeneralCosts = r.BurdenCosts = r.IncomeLines = 1;
    set(r);
    support::ADD(kesdata::JCLIMITS_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
    for (const std::string& job : jobs) {
      rt::CLEAR(kesdata::LIMLIST_DECL);
      rt::AUTOINC(kesdata::LIMLIST_DECL);
      kesdata::LL.LimitFile = "JCLimits";
      kesdata::LL.LimitID = static_cast<rt::ULong>(id);
      kesdata::LL.LimitType = "JobID";
      kesdata::LL.StringValue = job;
      support::ADD(kesdata::LIMLIST_DECL);
    }
    rt::CLEAR(kesdata::CRHEADER_DECL);
    kesdata::CRH.ReportID = static_cast<rt::ULong>(id);
    rt::GET(kesdata::CRH_Key::KeyReportID);
    ASSERT_EQ(rt::ErrorCode(), 0);
    kesdata::CRH.FilterType = 2;
    kesdata::CRH.LimitID = static_cast<rt::ULong>(id);
    support::PUT(kesdata::CRHEADER_DECL);
    for (const rt::FileDecl* f : {&kesdata::JCLIMITS_DECL, &kesdata::LIMLIST_DECL, &kesdata::CRHEADER_DECL}) rt::CLOSE(*f);
  }

  static std::string vendorName(rt::ULong id) {
    rt::OPEN(kesdata::APVENDOR_DECL);
    rt::CLEAR(kesdata::APVENDOR_DECL);
    kesdata::APV.VendorID = id;
    rt::GET(kesdata::APV_Key::KeyVendorID);
    std::string name = rt::ErrorCode() == 0 ? kesdata::APV.VendorName.clip() : "";
    rt::CLOSE(kesdata::APVENDOR_DECL);
    return name;
  }
};

const std::vector<JobColumn> kColumns = {{"Job Number"},        {"Cost Code"},           {"Cost Code Description"}, {"Cost Type"},
                                         {"Amount", "@n-15.2"}, {"Quantity", "@n-15.2"}, {"Subcontractor Name"},    {"Vendor ID", "@n-7"},
                                         {"Employee ID", "@n-7"}};

TEST_F(JobCostDetail, ListsJobLinesWithTheirCostLines) {
  const Shown shown = show("Job Cost Detail Listing", kColumns, "");
  EXPECT_TRUE(shown.dialogs.empty());
  const auto rows = ours(shown);
  const std::map<std::string, std::vector<std::string>> expected = {
      // The cost code shown is the cost line's entry mask: its code, type and group.
      {"900001", {"J10001", "01000LA", "Sample line L", "L", "250", "2", "", "0", "0"}},
      {"900002", {"J10001", "01000LA", "Sample line L", "L", "-250", "-2", "", "0", "0"}},
      {"900003", {"J10001", "0000000000", "Income", "", "-1000", "-2", "", "0", "0"}},
      {"900005", {"J10001", "", "", "", "12", "2", "", "0", "0"}},
      // The subcontractor is the cost line's vendor 1, not the line's vendor 2.
      {"900006", {"J10001", "03000SA", "Sample line S", "S", "50", "2", vendorName(1), "2", "0"}},
      {"900007", {"J10001", "01000LA", "Sample line L", "L", "30", "2", "", "0", "1"}},
      {"900008", {"O'NEIL", "01000L", "", "L", "40", "2", "", "0", "0"}},
  };
  EXPECT_EQ(rows, expected);
  ASSERT_FALSE(vendorName(1).empty());
  // A filter names the subcontractor the column shows.
  const Shown subcontractor = show("Job Cost Detail Listing", kColumns, "{Subcontractor Name} <> ''");
  EXPECT_EQ(ours(subcontractor).size(), 1u);
}

// Every job line's invoices, paid check and payables line, straight from the rows: the sample's job lines
// of payables invoices (some paid, each with a line), of payroll checks, and of the jobs' bills.
TEST_F(JobCostDetail, InvoicesChecksAndPayablesLinesOfEveryJobLine) {
  const std::vector<JobColumn> columns = {{"Job Number"},          {"AR Invoice Number"}, {"AR Invoice Date", "@n-7"},
                                          {"AR Invoice Pay Flag"}, {"AP Invoice Number"}, {"PO Number"},
                                          {"Paid Check Number"},   {"Extended Description"}};
  const Shown shown = show("Job Cost Detail Listing", columns, "");
  EXPECT_TRUE(shown.dialogs.empty());
  const auto expected = select(
      "SELECT g.RecordID, rtrim(g.JobID), rtrim(COALESCE(i.InvoiceNo, '')), COALESCE(i.InvoiceDate, 0), rtrim(COALESCE(i.PayStatusFlag, '')),"
      " rtrim(COALESCE(a.InvoiceNo, '')), rtrim(COALESCE(a.PurchaseOrderID, '')),"
      " CASE WHEN g.APINVOICEID <> 0 THEN rtrim(COALESCE(a.CheckNo, '')) WHEN g.PRTransIID <> 0 THEN rtrim(COALESCE(p.CheckNo, '')) ELSE '' END,"
      " CASE WHEN g.APDetailID <> 0 THEN rtrim(COALESCE(d.Description, '')) ELSE '' END"
      " FROM GLTRANS g LEFT JOIN ARINV i ON i.InvoiceID = g.ARINVOICEID LEFT JOIN APINV a ON a.InvoiceID = g.APINVOICEID"
      " LEFT JOIN PRTRANS p ON p.TransID = g.PRTransIID LEFT JOIN APDETAIL d ON d.RecordID = g.APDetailID"
      " WHERE rtrim(g.SubsidiaryID) = 'J'");
  std::map<std::string, std::vector<std::string>> byLine;
  for (std::size_t i = 0; i < shown.ids.size(); ++i) byLine[shown.ids[i]] = shown.rows[i];
  ASSERT_EQ(byLine.size(), expected.size());
  std::vector<int> filled(columns.size(), 0);
  for (const auto& want : expected) {
    SCOPED_TRACE(want.front());
    ASSERT_TRUE(byLine.count(want.front()));
    const std::vector<std::string> row(want.begin() + 1, want.end());
    EXPECT_EQ(byLine[want.front()], row);
    for (std::size_t c = 1; c < row.size(); ++c) filled[c] += row[c].empty() || row[c] == "0" ? 0 : 1;
  }
  // Each column shows values on some lines: the fixture has every kind of source.
  for (std::size_t c = 1; c < columns.size(); ++c) EXPECT_GT(filled[c], 0) << columns[c].field;
  // A paid check of each kind: a payables invoice's and a payroll check's.
  EXPECT_NE(select("SELECT COUNT(*) FROM GLTRANS g JOIN APINV a ON a.InvoiceID = g.APINVOICEID WHERE rtrim(g.SubsidiaryID) = 'J'"
                   " AND rtrim(a.CheckNo) <> ''").at(0).at(0), "0");
  EXPECT_NE(select("SELECT COUNT(*) FROM GLTRANS WHERE rtrim(SubsidiaryID) = 'J' AND PRTransIID <> 0 AND APINVOICEID = 0").at(0).at(0), "0");
}

// The detailed description is the ledger's, for a column and for a filter that names it without one; a
// user who may not see payroll amounts gets it without the employee.
TEST_F(JobCostDetail, DetailedDescriptionOfPayablesAndPayrollLines) {
  rt::OPEN(kesdata::GLTRANS_DECL);
  const auto line = [](rt::ULong id, const char* journal, const std::function<void()>& set) {
    rt::CLEAR(kesdata::GLTRANS_DECL);
    GLT.RecordID = id;
    GLT.JobID = "J10001";
    GLT.SubsidiaryID = "J";
    GLT.CostCode = "01000";
    GLT.CostType = "L";
    GLT.SubsidiaryCode = kesdata::combinedJobCostKey("J10001", "01000", "L", "A");
    GLT.JournalID = journal;
    GLT.CreditDebit = "D";
    GLT.Amount = Decimal(10);
    set();
    support::ADD(kesdata::GLTRANS_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0) << id;
  };
  line(900011, "A/P", [] {
    GLT.VendorID = 2;
    GLT.APINVOICEID = 1;
    GLT.Description = "Lumber";
  });
  line(900012, "P/R", [] {
    GLT.EmployeeID = 2;
    GLT.CheckNo = "4321";
    GLT.Description = "Wages";
  });
  rt::CLOSE(kesdata::GLTRANS_DECL);
  const std::string vendor = vendorName(2).substr(0, 13);
  ASSERT_FALSE(vendor.empty());
  const std::string payables = "(2) " + rt::clip(vendor) + " (Inv#INV-1) - Lumber";
  const std::string payroll = "CK#4321-(2) Brooks C - Wages";
  const std::vector<JobColumn> columns = {{"Job Number"}, {"Detailed Description"}};
  auto rows = ours(show("Job Cost Detail Listing", columns, "{Job Number} = 'J10001'"));
  EXPECT_EQ(rows["900011"], (std::vector<std::string>{"J10001", payables}));
  EXPECT_EQ(rows["900012"], (std::vector<std::string>{"J10001", payroll}));
  // Without the column, the filter reads the text the column would show.
  const Shown filtered = show("Job Cost Detail Listing", {{"Job Number"}}, "{Detailed Description} = '" + payroll + "'");
  EXPECT_EQ(filtered.ids, std::vector<std::string>{"900012"});
  kesdata::USERID = "VEW";
  rows = ours(show("Job Cost Detail Listing", columns, "{Job Number} = 'J10001'"));
  EXPECT_EQ(rows["900012"], (std::vector<std::string>{"J10001", "CK#4321- - Wages"}));
}

// A limits row whose clauses test the line's cost code lists the code's lines that are not job lines too.
TEST_F(JobCostDetail, ACostCodeLimitListsLinesOtherThanJobLines) {
  const unsigned long id = storeView("Job Cost Detail Listing", kColumns, "");
  limitView(id, [](kesdata::JCLIMITS_Record& r) {
    r.CostCodeSelection = 1, r.CostCodeFrom = r.CostCodeTo = "01000";
    r.JobSelection = 1, r.JobFrom = r.JobTo = "J10001";
  });
  const Shown shown = showStored(id);
  EXPECT_TRUE(shown.dialogs.empty()) << (shown.dialogs.empty() ? "" : shown.dialogs.front());
  std::vector<std::string> ids;
  for (const auto& [recordId, row] : ours(shown)) ids.push_back(recordId);
  EXPECT_EQ(ids, (std::vector<std::string>{"900001", "900002", "900004", "900007"}));
}

TEST_F(JobCostDetail, PayrollRightsWithholdTheExecutivesLine) {
  kesdata::USERID = "PAY";
  const auto rows = ours(show("Job Cost Detail Listing", kColumns, "{Job Number} = 'J10001'"));
  EXPECT_FALSE(rows.count("900007"));
  EXPECT_TRUE(rows.count("900001"));
}

TEST_F(JobCostDetail, AJobListWithAnApostropheSelectsItsLines) {
  const unsigned long id = storeView("Job Cost Detail Listing", kColumns, "");
  limitView(id, [](kesdata::JCLIMITS_Record& r) { r.JobSelection = 2; }, {"O'NEIL"});
  const Shown shown = showStored(id);
  EXPECT_TRUE(shown.dialogs.empty()) << (shown.dialogs.empty() ? "" : shown.dialogs.front());
  EXPECT_EQ(rw().LocalFilter.clip(), "( UPPER(GLT:JobID)='O''NEIL' )");
  EXPECT_EQ(shown.ids, std::vector<std::string>{"900008"});
}

// Without its limits row the view has no filter of its own: the job lines are listed.
TEST_F(JobCostDetail, AMissingLimitsRowListsEveryJobLine) {
  const unsigned long id = storeView("Job Cost Detail Listing", kColumns, "");
  limitView(id, [](kesdata::JCLIMITS_Record& r) { r.LimitID = 999; });
  const Shown shown = showStored(id);
  EXPECT_EQ(ours(shown).size(), 7u);
}

// A job list whose filter passes the 2000 characters an expression holds is refused whole with the
// build's question, never evaluated cut; up to the limit it is evaluated whole (its one clause far past
// the 300 characters a clause row holds). Ignored, the refused filter still lists job lines only.
TEST_F(JobCostDetail, ALimitsFilterPastItsWidthIsRefusedWhole) {
  struct Case {
    std::size_t length;
    std::string answer;  // to the question; "" when none is to be asked
    std::vector<std::string> ids;
  } cases[] = {
      {1999, "", {"900008"}},
      {2000, "", {"900008"}},
      {2001, "&Cancel", {}},
      {2600, "&Cancel", {}},
      {2001, "&Ignore", {"900001", "900002", "900003", "900005", "900006", "900007", "900008"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " " + c.answer);
    // O'Neil's job and jobs no line has.
    std::vector<std::string> jobs{"O'NEIL"};
    kesdata::JCLIMITS_Record row{};
    row.JobSelection = 2;
    row.IncludeInactiveJobs = row.IncludeClosedJobs = 1;
    row.LaborCosts = row.MaterialCosts = row.SubcontractCosts = row.EquipmentCosts = row.GeneralCosts = row.BurdenCosts = row.IncomeLines = 1;
    auto filterOf = [&] { return joinLimitsClauses(jobCostLimitsClauses(row, [&](std::string_view) { return jobs; })); };
    support::extendToLength(jobs, c.length, [&] { return filterOf().size(); });
    std::sort(jobs.begin(), jobs.end());  // the list's key order, as the view reads it
    const std::string filter = filterOf();
    ASSERT_EQ(filter.size(), c.length);

    const unsigned long id = storeView("Job Cost Detail Listing", kColumns, "");
    limitView(id, [&](kesdata::JCLIMITS_Record& r) { r.JobSelection = 2; }, jobs);
    const Shown shown = c.answer.empty() ? showStored(id) : showStored(id, {}, {c.answer});
    if (c.answer.empty()) {
      EXPECT_TRUE(shown.dialogs.empty()) << shown.dialogs.front();
    } else {
      ASSERT_EQ(shown.dialogs.size(), 1u);
      EXPECT_EQ(shown.dialogs[0], "Illegal Expression in Report Filter:||" + rt::clip(filter.substr(0, 2000)) + "...||" +
                                      std::string(kProblemLimitsTooLong));
    }
    std::vector<std::string> ids;
    for (const auto& [recordId, r] : ours(shown)) ids.push_back(recordId);
    EXPECT_EQ(ids, c.ids);
  }
}

}  // namespace
}  // namespace kesm2::testing
