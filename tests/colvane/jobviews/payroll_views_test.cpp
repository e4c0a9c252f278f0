// The fifteen payroll views built on the sample company (platform/kesdata/sample_payroll.cpp): the rows
// each lists, in order, against SQL over the company's tables; the payroll rights seen by the sample's
// three users; and the values the builders derive per row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kesm2/colvane/builders/payroll_rows.h"
#include "kesm2/colvane/engine/expression_translation.h"
#include "kesm2/colvane/engine/filter_conjuncts.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "kesm2/colvane/catalogue/report_type.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "tests/colvane/jobviews/job_views.h"
#include "tests/colvane/view_fixture/view_fixture.h"
#include "tests/support/fixture_writes.h"

namespace kesm2::testing {
namespace {

struct PayrollColumn {
  std::string field;
  std::string picture = "@s100";
  std::string userDef = "";
};

PayrollColumn payrollAmount(const char* field) { return {field, "@n-15.2"}; }

class PayrollViews : public JobViews {
 protected:
  // The rows of a view of `type` with these columns (unsorted: in the builder's order) for `user`.
  Shown showPayroll(const std::string& type, const std::vector<PayrollColumn>& columns, const std::string& user = "ADM",
                    const std::string& filter = "") {
    kesdata::USERID = user;
    std::vector<Column> stored;
    for (const PayrollColumn& c : columns)
      stored.push_back({.title = c.field.c_str(), .field = c.field.c_str(), .picture = c.picture.c_str(), .userDef = c.userDef.c_str()});
    const rt::ULong id = addStoredView({.reportType = type, .title = "Payroll", .filter = filter, .earningsYear = 2020}, stored);
    return showStored(id);
  }
  static std::vector<std::string> firstColumn(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.empty() ? "" : r.front());
    return out;
  }
};

struct ListCase {
  const char* type;
  std::vector<PayrollColumn> columns;
  std::string sql;  // each row's record key, then its first column, in the builder's order
};

TEST_F(PayrollViews, EveryReportTypeListsTheRowsSqlGivesInOrder) {
  const std::vector<ListCase> cases = {
      {"Employee Listing", {{"Full Name"}}, "SELECT EmployeeID, FullName FROM PREMP ORDER BY EmployeeID"},
      {"Earnings Detail", {{"Check Number"}}, "SELECT TransID, CheckNo FROM PRTRANS ORDER BY EmployeeID, TransID"},
      {"Deduction Detail", {{"Description"}},
       "SELECT d.TransID, p.Description FROM PRTDED d JOIN PRTRANS t ON t.TransID = d.TransID "
       "JOIN PRDED p ON p.DedNumber = d.DedNumber ORDER BY d.TransID, d.RecordID"},
      // Batches from "1" on (not "0001"); the header of an employee 0 shows a blank name.
      {"Timesheet Proof Listing", {{"Full Name"}},
       "SELECT d.TimesheetID, COALESCE(e.FullName, '') FROM PRTIMHD h JOIN PRTIMDET d ON d.TimesheetID = h.TimesheetID "
       "LEFT JOIN PREMP e ON e.EmployeeID = h.EmployeeID AND h.EmployeeID <> 0 "
       "WHERE h.BatchID >= '1' ORDER BY h.BatchID, h.EmployeeID, d.RecordID"},
      // The batch's text read as a number: batch "1" is 1, "2" is 2 (not the codes of their characters).
      {"Timesheet Proof Listing", {{"Batch ID", "@n-10"}},
       "SELECT d.TimesheetID, CAST(h.BatchID AS INTEGER) FROM PRTIMHD h JOIN PRTIMDET d ON d.TimesheetID = h.TimesheetID "
       "WHERE h.BatchID >= '1' ORDER BY h.BatchID, h.EmployeeID, d.RecordID"},
      // A line without a locality on file shows a blank locality ID.
      {"Timesheet Detail", {{"Locality ID Number"}},
       "SELECT d.TransID, COALESCE(l.TaxID, '') FROM PREMP e JOIN PRTRANS t ON t.EmployeeID = e.EmployeeID "
       "JOIN PRDETAIL d ON d.TransID = t.TransID LEFT JOIN PRLOCAL l ON l.LocalID = d.Locality AND d.Locality <> '' "
       "WHERE e.EmployeeID >= 1 ORDER BY e.EmployeeID, t.TransID, d.DetailID"},
      {"Federal Earnings", {payrollAmount("YTD Federal Gross")},
       "SELECT e.EmployeeID, COALESCE(p.YTDFedGrossUser, 0) / 100.0 FROM PREMP e LEFT JOIN PRPRIOR p ON p.EmployeeID = e.EmployeeID "
       "AND p.Year = 2020 WHERE e.EmployeeID >= 1 ORDER BY e.EmployeeID"},
      {"State Earnings", {{"State ID"}},
       "SELECT s.EmployeeID || ' ' || s.StateID, s.StateID FROM PREMP e JOIN PREMPS s ON s.EmployeeID = e.EmployeeID "
       "ORDER BY e.EmployeeID, s.StateID"},
      {"Local Earnings", {payrollAmount("YTD Local Gross")},
       "SELECT l.EmployeeID || ' ' || l.LocalityID, COALESCE(p.YTDLocalGrossUser, 0) / 100.0 FROM PREMP e JOIN PREMPL l ON "
       "l.EmployeeID = e.EmployeeID LEFT JOIN PRPRIORL p ON p.EmployeeID = l.EmployeeID AND p.LocalID = l.LocalityID "
       "AND p.Year = 2020 ORDER BY e.EmployeeID, l.LocalityID"},
      // A deduction without the year's totals shows 0.
      {"Standard Deductions", {payrollAmount("Year to Date")},
       "SELECT d.EmployeeID || ' ' || d.DedNumber || ' 2020', COALESCE(p.YearUser, 0) / 100.0 FROM PREMP e JOIN PREMPD d ON "
       "d.EmployeeID = e.EmployeeID LEFT JOIN PRPRIORD p ON p.EmployeeID = d.EmployeeID AND p.DedNumber = d.DedNumber "
       "AND p.Year = 2020 ORDER BY e.EmployeeID, d.DedNumber"},
      {"Union Transactions", {{"Fringe ID"}},
       "SELECT u.TransID || ' ' || u.UnionID || ' ' || u.FringeID, u.FringeID FROM PRTRANS t JOIN PRUNTRAN u ON "
       "u.TransID = t.TransID ORDER BY t.TransID, u.rowid"},
      {"State Setup", {{"State Name"}}, "SELECT StateID, StateName FROM PRSTATE ORDER BY StateID"},
      {"Deduction Setup", {{"Paycheck Abbreviation"}}, "SELECT DedNumber, Abbreviation FROM PRDED ORDER BY DedNumber"},
      {"Union Fringes", {{"Description"}}, "SELECT FringeID, Description FROM PRFRINGE ORDER BY FringeID"},
      {"Union Listing", {{"Contact"}}, "SELECT UnionID, Contact FROM PRUNHD ORDER BY UnionID"},
      // A table naming no union, and a line of a fringe not on file, show blank descriptions.
      {"Union Tables", {{"Fringe Desc"}},
       "SELECT t.TableID, COALESCE(f.Description, '') FROM PRUNTABL t JOIN PRUNDET d ON d.TableID = t.TableID "
       "LEFT JOIN PRFRINGE f ON f.FringeID = d.FringeID ORDER BY t.TableID, d.FringeID"},
      // The union's text read as a number: union "1" is 1, "9" (no such union) is 9.
      {"Union Tables", {{"Union ID", "@n-10"}},
       "SELECT t.TableID, CAST(t.UnionID AS INTEGER) FROM PRUNTABL t JOIN PRUNDET d ON d.TableID = t.TableID "
       "ORDER BY t.TableID, d.FringeID"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.type);
    const Shown shown = showPayroll(c.type, c.columns);
    EXPECT_TRUE(shown.dialogs.empty()) << (shown.dialogs.empty() ? "" : shown.dialogs.front());
    const auto expected = select(c.sql);
    ASSERT_FALSE(expected.empty());
    std::vector<std::string> ids, values;
    for (const auto& row : expected) {
      ids.push_back(row[0]);
      values.push_back(c.columns.front().picture[1] == 'n' ? std::to_string(number(row[1])) : row[1]);
    }
    EXPECT_EQ(shown.ids, ids);
    std::vector<std::string> shownValues = firstColumn(shown.rows);
    if (c.columns.front().picture[1] == 'n')
      for (std::string& v : shownValues) v = std::to_string(number(v));
    EXPECT_EQ(shownValues, values);
  }
}

// A batch reads ten checks of Union Transactions, each with all its union lines; a build cancelled after the
// first batch, its rows kept, lists those checks' lines and reads nothing further.
TEST_F(PayrollViews, ACancelledUnionTransactionsBuildKeepsItsFirstTenChecks) {
  const rt::ULong id = addStoredView({.reportType = "Union Transactions", .title = "Unions", .filter = "", .earningsYear = 2020},
                                     {{.title = "Fringe ID", .field = "Fringe ID", .picture = "@s100"}});
  auto ran = run(
      [](rt::ScriptedOperator& s) {
        s.timers(1).close().answer("Cancel the building", 1).answer("keep or abandon", 1);
        s.idle().press("?Cancel");
      },
      [&] { openStoredView(id); });
  const QueueCells cells = dataQueueCells();
  const auto expected = select(
      "SELECT u.TransID || ' ' || u.UnionID || ' ' || u.FringeID FROM PRUNTRAN u WHERE u.TransID IN "
      "(SELECT TransID FROM PRTRANS ORDER BY TransID LIMIT 10) ORDER BY u.TransID, u.rowid");
  const auto later = select("SELECT COUNT(*) FROM PRUNTRAN WHERE TransID > (SELECT MAX(TransID) FROM (SELECT TransID FROM PRTRANS ORDER BY TransID LIMIT 10))");
  ASSERT_FALSE(expected.empty());
  ASSERT_GT(number(later.at(0).at(0)), 0) << "the sample has union lines after the tenth check";
  std::vector<std::string> ids;
  for (const auto& row : expected) ids.push_back(row[0]);
  EXPECT_EQ(cells.ids, ids);
}

// The three users of the sample: ADM has both rights, PAY the amounts only, VEW neither.
TEST_F(PayrollViews, RightsWithholdExecutivesAndAmounts) {
  struct RightsCase {
    const char* user;
    bool executives;  // the executive's checks are listed
    bool amounts;     // gross pay shows its value
  };
  const auto checks = select("SELECT COUNT(*) FROM PRTRANS");
  const auto executiveChecks = select("SELECT COUNT(*) FROM PRTRANS t JOIN PREMP e ON e.EmployeeID = t.EmployeeID WHERE e.Executive <> 0");
  for (const RightsCase& c : {RightsCase{"ADM", true, true}, RightsCase{"PAY", false, true}, RightsCase{"VEW", false, false}}) {
    SCOPED_TRACE(c.user);
    const Shown shown = showPayroll("Earnings Detail", {{"Employee ID", "@n_5"}, payrollAmount("Gross Pay"), {"Employee is Active", "@n-2"}}, c.user);
    const std::size_t expected = std::stoul(checks[0][0]) - (c.executives ? 0 : std::stoul(executiveChecks[0][0]));
    ASSERT_EQ(shown.rows.size(), expected);
    for (const auto& row : shown.rows) {
      if (!c.executives) {
        EXPECT_NE(row[0], "1") << "the executive";
      }
      // Flags are no amounts: the active flag keeps its value for every user.
      EXPECT_EQ(number(row[2]) != 0, row[0] != "5") << row[0];
      if (!c.amounts) {
        EXPECT_EQ(number(row[1]), 0);
      }
    }
    if (c.amounts) {
      EXPECT_GT(number(shown.rows.back()[1]), 0);
    }
  }
  // The rates zeroed for VEW lived only in the buffer: the file keeps them.
  showPayroll("Employee Listing", {payrollAmount("Regular Rate")}, "VEW");
  EXPECT_EQ(number(select("SELECT RegularRate FROM PREMP WHERE EmployeeID = 2")[0][0]), 21.0);
}

TEST_F(PayrollViews, EmployeeListingDerivesItsValues) {
  const Shown shown =
      showPayroll("Employee Listing", {{"Employee ID", "@n_5"}, {"Social Security No."}, {"Fed Tax Table"}, payrollAmount("Last Raise Amount"),
                                       {"Vacation Accrual Desc.", "@s40", "Vacation Accrual Desc."}, {"Sick Accrual Desc.", "@s40", "Sick Accrual Desc."},
                                       {"Pay Periods", "@n-6"}, {"Months Worked", "@n-6"}, {"Voucher Password"}});
  ASSERT_EQ(shown.rows.size(), 5u);
  for (const auto& row : shown.rows) EXPECT_EQ(row[8], "") << "the voucher password is shown to no one";
  const std::vector<std::string> brooks = shown.rows[1];
  EXPECT_EQ(brooks[1], "000-02-4690");
  EXPECT_EQ(brooks[2], "Married");
  EXPECT_EQ(number(brooks[3]), 1.5) << "20.00 to 21.50";
  EXPECT_EQ(brooks[4], "8 Hours per Month");
  const std::vector<std::string> chen = shown.rows[2];
  EXPECT_EQ(chen[2], "Single");
  EXPECT_EQ(chen[4], "1 Dollar every 2 Weeks");
  EXPECT_EQ(chen[5], "No Accrual Defined");
  // Four checks every other Friday over April and May: four periods in two months.
  const auto periods = select("SELECT COUNT(DISTINCT PeriodEndDate) FROM PRTRANS WHERE EmployeeID = 3");
  EXPECT_EQ(number(chen[6]), number(periods[0][0]));
  EXPECT_EQ(number(chen[7]), 2);

  // Two documents and three history lines: five rows, the documents first, each blank in the other's columns.
  const Shown details = showPayroll("Employee Listing", {{"Employee ID", "@n_5"}, {"Document"}, {"Emp Hst Type"}});
  std::vector<std::vector<std::string>> brooksRows;
  for (const auto& row : details.rows)
    if (row[0] == "2") brooksRows.push_back(row);
  const std::vector<std::vector<std::string>> expected = {{"2", "Driver License", ""}, {"2", "Forklift Cert", ""}, {"2", "", "Hired"},
                                                          {"2", "", "Raise"}, {"2", "", "Raise"}};
  EXPECT_EQ(brooksRows, expected);
  EXPECT_EQ(details.rows.size(), 4u + 5u);
}

// The sample's stored payroll views, one of each report type, build for VEW without a question and list
// none of the executive's rows.
TEST_F(PayrollViews, StoredViewsShowViewersNoExecutive) {
  int payroll = 0;
  for (const auto& view : select("SELECT ReportID, ReportType FROM CRHEADER ORDER BY ReportID")) {
    const ReportTypeDescriptor* type = reportTypeByName(view[1]);
    if (type == nullptr || type->group != ModuleGroup::Payroll) continue;
    ++payroll;
    SCOPED_TRACE(view[1]);
    kesdata::USERID = "VEW";
    const Shown shown = showStored(std::stoul(view[0]));
    EXPECT_TRUE(shown.dialogs.empty()) << (shown.dialogs.empty() ? "" : shown.dialogs.front());
    for (std::size_t c = 0; c < rw().UsedQueue.records(); ++c) {
      const UsedQueueRecord& column = rw().UsedQueue.row(c + 1);
      const bool employee = column.UQFieldName == "Employee ID";
      for (const auto& row : shown.rows) {
        if (employee) {
          EXPECT_NE(row[c], "1") << "the executive";
        }
      }
    }
  }
  EXPECT_EQ(payroll, 15);
}

// A filter or formula whose translation would pass 2000 characters is refused whole and asks the
// build's question, never evaluated cut: the filter ignored lists every line, the formula ignored
// leaves its column blank.
TEST_F(PayrollViews, ATranslationPastItsWidthAsksTheQuestion) {
  std::string filter;
  while (filter.size() < 1960) filter += "{Zip} <> 'x' OR ";  // each name grows by two characters
  filter += "{Deduction Number} = 0";
  // A formula holds 700 characters: 77 company macros, written out, pass 2000.
  std::string formula;
  for (int n = 0; n < 77; ++n) formula += "{RetEarn}";
  kesdata::USERID = "ADM";
  const rt::ULong id = addStoredView({.reportType = "Deduction Detail", .title = "Long", .filter = filter},
                                     {{.title = "Deduction Number", .field = "Deduction Number", .picture = "@n_3"},
                                      {.title = "Zips", .field = "Calculated Field", .picture = "@s100", .formula = formula.c_str()}});
  const Shown shown = showStored(id, {}, {"&Ignore", "&Ignore"});
  ASSERT_EQ(shown.dialogs.size(), 2u);
  EXPECT_NE(shown.dialogs[0].find("Illegal Expression in Report Filter:||" + filter + "||" + std::string(kProblemTooLong)), std::string::npos)
      << shown.dialogs[0];
  EXPECT_NE(shown.dialogs[1].find("Illegal Expression 1019 in Zips:||"), std::string::npos) << shown.dialogs[1];
  const auto lines = select("SELECT COUNT(*) FROM PRTDED d JOIN PRTRANS t ON t.TransID = d.TransID");
  ASSERT_EQ(shown.rows.size(), std::stoul(lines[0][0]));
  for (const auto& row : shown.rows) EXPECT_EQ(row[1], "");
}

// Deduction Detail reads the lines in their own order, each joined to its check, when the checks would be
// read whole in TransID order, and the checks (by employee) when the filter names the employee: either way
// the lines of the checks in that order, each check's in file order, a line of no check on file left out.
// A filter over the lines' own fields is tested before their checks are read, but for a user from whom
// the executive's rows are withheld.
TEST_F(PayrollViews, DeductionDetailListsTheLinesSqlGivesForEachFilter) {
  // Lines of no check (before the first and after the last), and a third deduction and one not on file
  // added last to the first check.
  const rt::Long first = static_cast<rt::Long>(std::stol(select("SELECT MIN(TransID) FROM PRTRANS")[0][0]));
  const rt::OpenFiles lines{&kesdata::PRTDED_DECL};
  for (const auto& [check, deduction] : {std::pair<rt::Long, int>{999999, 1}, {0, 2}, {first, 3}, {first, 9}}) {
    rt::CLEAR(kesdata::PRTDED_DECL);
    rt::AUTOINC(kesdata::PRTDED_DECL);
    kesdata::PRTRD.TransID = check;
    kesdata::PRTRD.DedNumber = static_cast<rt::UShort>(deduction);
    kesdata::PRTRD.Amount = rt::Decimal(70);
    support::ADD(kesdata::PRTDED_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
  }
  struct FilterCase {
    const char* filter;
    const char* user;
    const char* where;  // over d (the line), t (its check), e (the check's employee)
    const char* order;
  };
  const char* const byLine = "d.TransID, d.RecordID";
  const char* const byEmployee = "t.EmployeeID, t.TransID, d.RecordID";
  const std::vector<FilterCase> cases = {
      {"", "ADM", "1", byLine},
      {"{Amount} > 55", "ADM", "d.Amount > 5500", byLine},
      {"{Amount} > 55 AND {Deduction Number} = 3", "ADM", "d.Amount > 5500 AND d.DedNumber = 3", byLine},
      {"{Deduction Number} = 9", "ADM", "d.DedNumber = 9", byLine},
      {"({Amount} < 55 OR {Amount} = 70) AND {Check Number} <> ''", "ADM", "(d.Amount < 5500 OR d.Amount = 7000) AND t.CheckNo <> ''", byLine},
      {"{Amount} > 55 OR {Check Date} = 0", "ADM", "d.Amount > 5500 OR t.CheckDate = 0", byLine},
      {"{Employee ID} = 2 AND {Amount} < 55", "ADM", "t.EmployeeID = 2 AND d.Amount < 5500", byEmployee},
      {"{Amount} > 55 OR {Employee ID} = 2", "ADM", "d.Amount > 5500 OR t.EmployeeID = 2", byEmployee},
      {"", "PAY", "COALESCE(e.Executive, 0) = 0", byLine},
      {"{Amount} > 55", "PAY", "d.Amount > 5500 AND COALESCE(e.Executive, 0) = 0", byLine},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + " as " + c.user);
    const std::size_t parsed = conjunctSplits();
    const Shown shown = showPayroll("Deduction Detail", {{"Deduction Number", "@n_5"}, payrollAmount("Amount")}, c.user, c.filter);
    EXPECT_TRUE(shown.dialogs.empty()) << (shown.dialogs.empty() ? "" : shown.dialogs.front());
    // The key choice, the clause over the lines and the frame's test of a settled line all come from one
    // parse of the build's filter.
    EXPECT_EQ(conjunctSplits() - parsed, 1u);
    const auto expected = select(std::string("SELECT d.TransID, d.DedNumber, d.Amount / 100.0 FROM PRTDED d JOIN PRTRANS t ON t.TransID = d.TransID "
                                             "LEFT JOIN PREMP e ON e.EmployeeID = t.EmployeeID WHERE ") +
                                 c.where + " ORDER BY " + c.order);
    ASSERT_FALSE(expected.empty());
    std::vector<std::string> ids;
    std::vector<std::vector<double>> values, shownValues;
    for (const auto& row : expected) {
      ids.push_back(row[0]);
      values.push_back({number(row[1]), number(row[2])});
    }
    for (const auto& row : shown.rows) shownValues.push_back({number(row[0]), number(row[1])});
    EXPECT_EQ(shown.ids, ids);
    EXPECT_EQ(shownValues, values);
  }
}

TEST(PayrollRows, SocialSecurityNumbersHaveNineDigits) {
  const std::pair<long long, const char*> cases[] = {{12345, "000-01-2345"}, {0, "000-00-0000"}, {123456789, "123-45-6789"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(socialSecurityText(number), text);
}

// A check's deduction sums, read ahead when the build reads every check and per check when its filter
// reads a part of them; two lines of the first check lie apart from its others (last in the file).
TEST_F(PayrollViews, EarningsDetailSumsDeductionsAndTheir401K) {
  const rt::Long first = static_cast<rt::Long>(std::stol(select("SELECT MIN(TransID) FROM PRTRANS")[0][0]));
  {
    const rt::OpenFiles lines{&kesdata::PRTDED_DECL};
    for (const int deduction : {2, 3}) {
      rt::CLEAR(kesdata::PRTDED_DECL);
      rt::AUTOINC(kesdata::PRTDED_DECL);
      kesdata::PRTRD.TransID = first;
      kesdata::PRTRD.DedNumber = static_cast<rt::UShort>(deduction);
      kesdata::PRTRD.Amount = rt::Decimal(7);
      kesdata::PRTRD.MatchAmount = rt::Decimal(1);
      support::ADD(kesdata::PRTDED_DECL);
      ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    }
  }
  const auto sums = select(
      "SELECT t.CheckNo, SUM(CASE WHEN d.DedNumber = 2 THEN d.Amount ELSE 0 END) / 100.0, SUM(CASE WHEN d.DedNumber = 2 THEN "
      "d.MatchAmount ELSE 0 END) / 100.0, SUM(CASE WHEN d.DedNumber = 1 THEN d.Amount ELSE 0 END) / 100.0, SUM(CASE WHEN "
      "d.DedNumber = 3 THEN d.Amount ELSE 0 END) / 100.0 FROM PRTRANS t JOIN PRTDED d ON d.TransID = t.TransID "
      "GROUP BY t.TransID ORDER BY t.EmployeeID, t.TransID");
  for (const char* filter : {"", "{Employee ID} > 0"}) {
    SCOPED_TRACE(filter);
    const Shown shown = showPayroll("Earnings Detail", {{"Check Number"}, payrollAmount("401K Amount"), payrollAmount("401K Match"),
                                                        {"Health Insurance", "@n-15.2", "1"}, {"Union Dues", "@n-15.2", "3"}},
                                    "ADM", filter);
    ASSERT_EQ(shown.rows.size(), sums.size());
    for (std::size_t i = 0; i < sums.size(); ++i) {
      EXPECT_EQ(shown.rows[i][0], sums[i][0]);
      for (std::size_t c = 1; c <= 4; ++c) EXPECT_DOUBLE_EQ(number(shown.rows[i][c]), number(sums[i][c])) << i << " " << c;
    }
  }
  // A sum the filter reads without its column.
  const Shown dues = showPayroll("Earnings Detail", {{"Check Number"}}, "ADM", "{Union Dues} > 0");
  EXPECT_EQ(firstColumn(dues.rows), firstColumn(select("SELECT CheckNo FROM PRTRANS WHERE TransID = " + std::to_string(first))));
}

TEST_F(PayrollViews, DeductionDetailNamesAndHours) {
  // Two lines of a deduction the dictionary lacks; the employees' hours of the clock's year or the year before.
  rt::OPEN(kesdata::PRTDED_DECL);
  for (rt::ULong id : {9001u, 9002u}) {
    rt::CLEAR(kesdata::PRTDED_DECL);
    kesdata::PRTRD.RecordID = id;
    kesdata::PRTRD.TransID = std::stoi(select("SELECT MAX(TransID) FROM PRTRANS")[0][0]);
    kesdata::PRTRD.DedNumber = 9;
    support::ADD(kesdata::PRTDED_DECL);
  }
  rt::CLOSE(kesdata::PRTDED_DECL);
  struct HoursCase {
    long year;
    double brooks;  // employee 2 has totals of 2019 and 2020
  };
  const auto hours = [](int year) {
    const auto r = select("SELECT (YTDRegHoursUser + YTDOvertimeHoursUser + YTDPremiumHoursUser) / 100.0 FROM PRPRIOR WHERE EmployeeID = 2 AND Year = " +
                          std::to_string(year));
    return r.empty() ? 0.0 : number(r[0][0]);
  };
  for (const HoursCase& c : {HoursCase{2020, hours(2020)}, HoursCase{2021, hours(2020)}, HoursCase{2022, 0}}) {
    SCOPED_TRACE(c.year);
    rt::setTestClock(rt::date(6, 1, c.year), 1);
    const Shown shown = showPayroll("Deduction Detail", {{"Employee ID", "@n_5"}, {"Description"}, payrollAmount("YTD Hours")});
    int notFound = 0;
    for (const auto& row : shown.rows) {
      if (row[1] == "Not Found") ++notFound;
      if (row[0] == "2") {
        EXPECT_DOUBLE_EQ(number(row[2]), c.brooks);
      }
    }
    EXPECT_EQ(notFound, 2);
  }
  rt::clearTestClock();
}

// Deduction Detail for a user without the payroll-amounts right (VEW): the line's amounts, the employee's
// rates, salary, hours of the year, active flag and four dates hold 0; the deduction's and the employee's
// numbers and the check's dates keep their values. ADM sees every value as the tables hold it.
TEST_F(PayrollViews, DeductionDetailWithholdsTheEmployeesAmountsFlagAndDates) {
  rt::setTestClock(rt::date(6, 1, 2020), 1);
  // An employee who left and came back, and one paid a salary: every column has a value to withhold.
  rt::OPEN(kesdata::PREMP_DECL);
  for (const rt::UShort id : {rt::UShort{2}, rt::UShort{5}}) {
    rt::CLEAR(kesdata::PREMP_DECL);
    kesdata::PRE.EmployeeID = id;
    rt::GET(kesdata::PRE_Key::KeyEmployeeID);
    ASSERT_EQ(rt::ErrorCode(), 0);
    if (id == 2) kesdata::PRE.YearlySalary = rt::Decimal::parse("41000.00").value();
    if (id == 5) {
      kesdata::PRE.TerminationDate = rt::date(3, 1, 2019);
      kesdata::PRE.ReHireDate = rt::date(2, 1, 2020);
    }
    support::PUT(kesdata::PREMP_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  rt::CLOSE(kesdata::PREMP_DECL);
  struct ColumnCase {
    PayrollColumn column;
    std::string sql;  // the value as the tables hold it
    bool withheld;    // 0 for a user without the payroll-amounts right
  };
  const std::vector<ColumnCase> cases = {
      {{"Deduction Number", "@n-10"}, "d.DedNumber", false},
      {{"Employee ID", "@n-10"}, "e.EmployeeID", false},
      {{"Period End Date", "@n-10"}, "t.PeriodEndDate", false},
      {{"Check Date", "@n-10"}, "t.CheckDate", false},
      {payrollAmount("Amount"), "d.Amount / 100.0", true},
      {payrollAmount("Match Amount"), "d.MatchAmount / 100.0", true},
      {payrollAmount("Regular Rate"), "e.RegularRate", true},
      {payrollAmount("Overtime Rate"), "e.OvertimeRate", true},
      {payrollAmount("Premium Rate"), "e.PremiumRate", true},
      {payrollAmount("Annual Salary"), "e.YearlySalary / 100.0", true},
      {payrollAmount("YTD Hours"),
       "COALESCE((SELECT (p.YTDRegHoursUser + p.YTDOvertimeHoursUser + p.YTDPremiumHoursUser) / 100.0 FROM PRPRIOR p "
       "WHERE p.EmployeeID = e.EmployeeID AND p.Year = 2020), 0)",
       true},
      {{"Employee is Active", "@n-10"}, "e.Status", true},
      {{"Birth Date", "@n-10"}, "e.BirthDate", true},
      {{"Hire Date", "@n-10"}, "e.HireDate", true},
      {{"Termination Date", "@n-10"}, "e.TerminationDate", true},
      {{"ReHire Date", "@n-10"}, "e.ReHireDate", true},
  };
  std::vector<PayrollColumn> columns;
  std::string values;
  for (const ColumnCase& c : cases) {
    columns.push_back(c.column);
    values += ", " + c.sql;
  }
  for (const std::string user : {"ADM", "VEW"}) {
    SCOPED_TRACE(user);
    const bool amounts = user == "ADM";
    const Shown shown = showPayroll("Deduction Detail", columns, user);
    const auto expected = select("SELECT d.TransID" + values +
                                 " FROM PRTDED d JOIN PRTRANS t ON t.TransID = d.TransID JOIN PREMP e ON e.EmployeeID = t.EmployeeID"
                                 " WHERE e.Executive = 0 OR " + std::string(amounts ? "1" : "0") +
                                 " ORDER BY d.TransID, d.RecordID");
    ASSERT_EQ(shown.rows.size(), expected.size());
    std::vector<bool> seenNonZero(cases.size(), false);
    for (std::size_t r = 0; r < expected.size(); ++r) {
      EXPECT_EQ(shown.ids[r], expected[r][0]) << "row " << r;
      for (std::size_t i = 0; i < cases.size(); ++i) {
        const double stored = number(expected[r][i + 1]);
        seenNonZero[i] = seenNonZero[i] || stored != 0;
        const double seen = cases[i].withheld && !amounts ? 0.0 : stored;
        EXPECT_NEAR(number(shown.rows[r][i]), seen, 0.005) << cases[i].column.field << ", row " << r;
      }
    }
    for (std::size_t i = 0; i < cases.size(); ++i)
      EXPECT_TRUE(seenNonZero[i]) << cases[i].column.field << " holds 0 on every line: the case shows nothing";
  }
  rt::clearTestClock();
}

}  // namespace
}  // namespace kesm2::testing
