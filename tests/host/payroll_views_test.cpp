// The sample company's stored payroll views, each with a filter and a calculated column over display
// names, run by the host as the main job does ("kesm2 run VIEWREPORT@F --data DIR --script S.json") for
// a user who may see payroll amounts but no executive (PAY) and one who may open the payroll views but
// see neither (VEW, given in this test's own company every right but those two): every row, in order,
// with its calculated value, is the one SQL over the company's tables gives, a payroll amount read as 0
// for VEW.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/host/host_fixture.h"
#include "tests/kits/pdf/pdf_tools.h"

namespace hosttest {
namespace {

using json = nlohmann::json;

// The query as a user sees it: each payroll amount $(...) as written, or 0 when amounts are hidden.
std::string asSeen(const std::string& sql, bool amountsShown) {
  std::string out;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    if (sql.compare(i, 2, "$(") != 0) {
      out += sql[i];
      continue;
    }
    int depth = 1;
    std::size_t end = i + 2;
    for (; end < sql.size() && depth > 0; ++end) depth += sql[end] == '(' ? 1 : sql[end] == ')' ? -1 : 0;
    out += amountsShown ? "(" + sql.substr(i + 2, end - i - 3) + ")" : "0";
    i = end - 1;
  }
  return out;
}

// A company of its own, whose VEW may open every view but sees no payroll amount and no executive.
class HostPayrollViewer : public HostTest {
 protected:
  static void SetUpTestSuite() {
    HostTest::SetUpTestSuite();
    if (!support::hostProgram().empty()) grantEveryRightBut(company() + "/company.db", "VEW", {"Right287", "Right288"});
  }
};

struct PayrollViewCase {
  const char* title;
  // Each row's record key and calculated value, in the view's order, for a user without the executive
  // right; $(...) marks a payroll amount.
  std::string sql;
};

TEST_F(HostPayrollViewer, StoredPayrollViewsListWhatSqlGivesForEachRight) {
  const std::vector<PayrollViewCase> cases = {
      {"Employee Roster",
       "SELECT EmployeeID, $(RegularRate) * 2 FROM PREMP WHERE EmployeeID >= 2 AND $(YearlySalary / 100.0) >= 0 AND Executive = 0 "
       "ORDER BY EmployeeID"},
      {"Payroll Checks",
       "SELECT t.TransID, $(t.GrossPay / 100.0) + $((SELECT COALESCE(SUM(d.Amount), 0) FROM PRTDED d WHERE d.TransID = t.TransID AND "
       "d.DedNumber = 1) / 100.0) FROM PRTRANS t JOIN PREMP e ON e.EmployeeID = t.EmployeeID WHERE $(t.GrossPay / 100.0) >= 0 AND "
       "t.EmployeeID <> 3 AND e.Executive = 0 ORDER BY t.EmployeeID, t.CheckNo, t.TransID"},
      {"Deduction Lines",
       "SELECT d.TransID, $(d.Amount / 100.0) * 2 FROM PRTDED d JOIN PRTRANS t ON t.TransID = d.TransID JOIN PRDED p ON "
       "p.DedNumber = d.DedNumber JOIN PREMP e ON e.EmployeeID = t.EmployeeID WHERE (p.DedNumber = 1 OR $(d.Amount / 100.0) > 1000000) "
       "AND e.Executive = 0 ORDER BY d.TransID, d.RecordID"},
      {"Timesheet Proof",
       "SELECT d.TimesheetID, d.RegHours / 100.0 * $(d.RegRate) FROM PRTIMHD h JOIN PRTIMDET d ON d.TimesheetID = h.TimesheetID "
       "LEFT JOIN PREMP e ON e.EmployeeID = h.EmployeeID AND h.EmployeeID <> 0 WHERE h.BatchID >= '1' AND COALESCE(e.Executive, 0) = 0 "
       "AND (d.RegHours > 0 OR $(d.RegRate) > 0) ORDER BY h.BatchID, h.EmployeeID, d.RecordID"},
      {"Timesheet Lines",
       "SELECT d.TransID, $(d.RegEarnings / 100.0) + d.RegHours / 100.0 FROM PREMP e JOIN PRTRANS t ON t.EmployeeID = e.EmployeeID "
       "JOIN PRDETAIL d ON d.TransID = t.TransID WHERE e.EmployeeID >= 2 AND $(d.RegEarnings / 100.0) >= 0 AND e.Executive = 0 "
       "ORDER BY e.EmployeeID, t.TransID, d.DetailID"},
      // Nobody for a user who may not see payroll amounts: the filter tests 0 > 0.
      {"Federal Earnings 2020",
       "SELECT e.EmployeeID, $(COALESCE(p.YTDFedTaxUser, 0) / 100.0) + COALESCE(p.YTDRegHoursUser, 0) / 100.0 FROM PREMP e LEFT JOIN "
       "PRPRIOR p ON p.EmployeeID = e.EmployeeID AND p.Year = 2020 WHERE e.EmployeeID >= 1 AND e.Executive = 0 AND "
       "$(COALESCE(p.YTDFedGrossUser, 0) / 100.0) > 0 ORDER BY e.EmployeeID"},
      {"State Earnings 2020",
       "SELECT s.EmployeeID || ' ' || s.StateID, $(COALESCE(p.YTDStateGrossUser, 0) / 100.0) + s.AdditionalState / 100.0 FROM PREMP e "
       "JOIN PREMPS s ON s.EmployeeID = e.EmployeeID LEFT JOIN PRPRIORS p ON p.EmployeeID = s.EmployeeID AND p.StateID = s.StateID AND "
       "p.Year = 2020 WHERE s.StateID <> '' AND $(COALESCE(p.YTDStateGrossUser, 0) / 100.0) >= 0 AND e.Executive = 0 "
       "ORDER BY e.EmployeeID, s.StateID"},
      {"Local Earnings 2020",
       "SELECT l.EmployeeID || ' ' || l.LocalityID, $(COALESCE(p.YTDLocalTaxUser, 0) / 100.0) + l.AdditionalLocal / 100.0 FROM PREMP e "
       "JOIN PREMPL l ON l.EmployeeID = e.EmployeeID LEFT JOIN PRPRIORL p ON p.EmployeeID = l.EmployeeID AND p.LocalID = l.LocalityID "
       "AND p.Year = 2020 WHERE e.EmployeeID > 0 AND $(COALESCE(p.YTDLocalGrossUser, 0) / 100.0) >= 0 AND e.Executive = 0 "
       "ORDER BY e.EmployeeID, l.LocalityID"},
      {"Standard Deductions 2020",
       "SELECT d.EmployeeID || ' ' || d.DedNumber || ' 2020', $(COALESCE(p.YearUser, 0) / 100.0) + d.\"Limit\" / 100.0 FROM PREMP e "
       "JOIN PREMPD d ON d.EmployeeID = e.EmployeeID LEFT JOIN PRPRIORD p ON p.EmployeeID = d.EmployeeID AND p.DedNumber = d.DedNumber "
       "AND p.Year = 2020 WHERE d.DedNumber >= 1 AND $(COALESCE(p.YearUser, 0) / 100.0) >= 0 AND e.Executive = 0 "
       "ORDER BY e.EmployeeID, d.DedNumber"},
      {"Union Transactions",
       "SELECT u.TransID || ' ' || u.UnionID || ' ' || u.FringeID, u.RegularHours / 100.0 * $(u.RegularRate) FROM PRTRANS t JOIN "
       "PRUNTRAN u ON u.TransID = t.TransID JOIN PREMP e ON e.EmployeeID = t.EmployeeID WHERE u.RegularHours >= 0 AND "
       "$(u.Amount / 100.0) >= 0 AND e.Executive = 0 ORDER BY t.TransID, u.rowid"},
      // The filter's employee names read a cleared employee record.
      {"Payroll States", "SELECT StateID, UnempEmployerRate * 100 FROM PRSTATE WHERE StateID <> '' ORDER BY StateID"},
      {"Deductions", "SELECT DedNumber, (\"Limit\" + MatchAmount) / 100.0 FROM PRDED WHERE DedNumber > 0 ORDER BY DedNumber"},
      {"Fringes", "SELECT FringeID, DedNumber + 1 FROM PRFRINGE WHERE FringeID > 0 ORDER BY FringeID"},
      {"Unions", "SELECT UnionID, UnionID * 10 FROM PRUNHD WHERE UnionID > 0 ORDER BY UnionID"},
      {"Union Pay Tables",
       "SELECT t.TableID, $(d.Rate) * 1.5 FROM PRUNTABL t JOIN PRUNDET d ON d.TableID = t.TableID WHERE t.TableID > 0 AND "
       "$(d.Rate) >= 0 ORDER BY t.TableID, d.FringeID"},
  };
  const std::string database = company() + "/company.db";
  for (const PayrollViewCase& c : cases) {
    const auto id = companyRows(database, "SELECT ReportID FROM CRHEADER WHERE ReportTitle = '" + std::string(c.title) + "'");
    ASSERT_EQ(id.size(), 1u) << c.title;
    for (const bool amounts : {true, false}) {
      const std::string user = amounts ? "PAY" : "VEW";
      SCOPED_TRACE(std::string(c.title) + " as " + user);
      const auto r = host({"run", "VIEWREPORT@F", "--data", "CO"},
                          R"({"user": ")" + user + R"(", "globals": {"GLOBALREPORTLIMIT": )" + id[0][0] +
                              R"(}, "steps": [{"timers": "idle"}, {"dump": "queue", "name": "UsedQueue"},
                              {"dump": "queue", "name": "DataQueue"}, {"press": "?Cancel"}]})");
      ASSERT_EQ(r.exitCode, 0) << r.transcript();
      std::vector<json> dumps;
      for (const json& line : jsonLines(r.out))
        if (line.value("verb", "") == "dump") dumps.push_back(line["content"].value("rows", json::array()));
      ASSERT_EQ(dumps.size(), 2u) << r.out;
      EXPECT_EQ(r.out.find("Illegal Expression"), std::string::npos) << r.out;
      std::string slot;
      for (const json& column : dumps[0])
        if (column.value("UQFieldName", "") == "Calculated Field") slot = "DQ" + std::to_string(column["DataQPointer"].get<int>());
      ASSERT_FALSE(slot.empty()) << dumps[0];
      const auto expected = companyRows(database, asSeen(c.sql, amounts));
      ASSERT_EQ(dumps[1].size(), expected.size()) << dumps[1];
      for (std::size_t i = 0; i < expected.size(); ++i) {
        const json& row = dumps[1][i];
        std::string key = row.value("DQRecordID", "");
        key.erase(key.find_last_not_of(' ') + 1);
        EXPECT_EQ(key, expected[i][0]) << "row " << i;
        EXPECT_NEAR(row.value(slot, 0.0), std::stod(expected[i][1].empty() ? "0" : expected[i][1]), 0.005) << "row " << i;
      }
    }
  }
}

// The same views printed to a PDF file: every page's footer says so when amounts or an executive's rows
// were withheld, and lists the calculated column as "Name=formula", under the printed filter line.
TEST_F(HostPayrollViewer, PrintedPayrollViewsSayWhatWasWithheldAndListTheirFormulas) {
  constexpr const char* kRestricted = "Information restricted due to insufficient user access level.";
  struct Case {
    const char* title;
    const char* user;
    bool restricted;
  };
  const Case cases[] = {{"Payroll Checks", "VEW", true},  {"Payroll Checks", "PAY", true},  {"Payroll Checks", "ADM", false},
                        {"Employee Roster", "VEW", true}, {"Union Pay Tables", "VEW", true}};
  const std::string database = company() + "/company.db";
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " as " + c.user);
    const auto id = companyRows(database, "SELECT ReportID FROM CRHEADER WHERE ReportTitle = '" + std::string(c.title) + "'");
    ASSERT_EQ(id.size(), 1u);
    const auto formula = companyRows(database, "SELECT trim(ColumnName) || '=' || trim(Formula) FROM CRDETAIL WHERE ReportID = " +
                                                   id[0][0] + " AND FieldName = 'Calculated Field'");
    ASSERT_EQ(formula.size(), 1u);
    const std::string pdf = folder() + "/payroll" + std::to_string(++n) + ".pdf";
    const auto r = host({"run", "VIEWREPORT@F", "--data", "CO"},
                        R"({"user": ")" + std::string(c.user) + R"(", "globals": {"GLOBALREPORTLIMIT": )" + id[0][0] +
                            R"(}, "steps": [{"timers": "idle"}, {"press": "?PRINT"}, {"timers": "idle"},
        {"expect_window": "Report Preview"}, {"press": "?PDF"}, {"press": "?CLOSE"}, {"answer_file": ")" + pdf +
                            R"("}, {"answer": {"text": "view the PDF", "button": "&No"}}, {"expect_window": "Please Wait..."},
        {"timers": "idle"}, {"press": "?CANCEL"}]})");
    ASSERT_EQ(r.exitCode, 0) << r.transcript();
    const int pages = std::stoi(testpages::pdfInfo(pdf, "Pages"));
    ASSERT_GE(pages, 1);
    for (int page = 1; page <= pages; ++page) {
      const std::string text = testpages::pdfText(pdf, page, page);
      EXPECT_NE(text.find("Record Filter: "), std::string::npos) << "page " << page << ":\n" << text;
      EXPECT_NE(text.find(formula[0][0]), std::string::npos) << formula[0][0] << " on page " << page << ":\n" << text;
      EXPECT_EQ(text.find(kRestricted) != std::string::npos, c.restricted) << "page " << page << ":\n" << text;
    }
  }
}

}  // namespace
}  // namespace hosttest
