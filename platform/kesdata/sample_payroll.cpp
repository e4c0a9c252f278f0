// The sample's payroll rows. Every amount is a fixed function of the employee's and the check's place, so
// that tests can recompute any row from the tables.
//
// What the rows show:
// - five employees (the first an executive): Brooks has two tax states, two expiring documents and three
//   history lines, the last a raise of the regular rate from 20.00 to 21.50; Chen a locality and accruals
//   in dollars, Brooks accruals in hours; Ellis no standard deductions;
// - a federal "Married" tax table (number 2), which Brooks and Diaz use;
// - four checks for each employee, every other Friday over April and May 2020, with two deduction lines
//   each (health and 401(k), the 401(k) with a match), two detail lines each (Chen's in locality SF), and
//   two union transactions each for Diaz and Ellis; the payroll checks the ledger names get the same;
// - the year totals of 2020 (the views' earnings year) and, for Brooks, of 2019;
// - timesheets of batch "1" for Brooks and Chen, one of batch "0001" (not listed by the proof listing) and
//   one of an employee 0;
// - two unions, two fringes and three pay tables: the second names a union that does not exist, the
//   third has a line of a fringe that does not exist;
// - one stored view of each payroll report type.
#include "platform/kesdata/sample_payroll.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kesdata/company.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/sample_writing.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesdata {
namespace {

// Writes the record buffer that the caller has cleared and filled as a new row. A failed ADD only
// sets an error code, so it is turned into an exception here; otherwise the sample would go on
// with a row missing.
void addPayrollRow(const rt::FileDecl& file) {
  rt::ADD(file);
  if (rt::ErrorCode()) throw CompanyError(rt::fileErrorMessage("Inserting", file));
}

// Writes the buffer back over a row, so the row must have been read with GET first. The fields a
// caller leaves alone go back as they were read.
void putPayrollRow(const rt::FileDecl& file) {
  rt::PUT(file);
  if (rt::ErrorCode()) throw CompanyError(rt::fileErrorMessage("Updating", file));
}


// Takes whole hundredths, so that amounts are computed in integers and stay exact: 12345 becomes
// 123.45. Hours and rates go through it too, so 32000 is 320.00 hours and 110 is a rate of 1.10.
rt::Decimal payrollCents(long long value) { return rt::Decimal::fromUnscaled(value, 2); }

// Employees 1 to 5 must already be on file, since completeEmployees reads each by its number. The
// pay types there are an array of five, so a larger count needs more entries.
constexpr int kEmployees = 5;
constexpr rt::Date kFirstPayday = 80092;  // Friday 10 April 2020; the checks follow every other Friday

// Fills in employee rows that exist already: each is read by its ID, changed in the buffer and put
// back. The values follow from the employee number n, and the fields not set here keep what was
// read.
void completeEmployees() {
  const char* const types[] = {"Salary", "Hourly", "Hourly", "Hourly", "Hourly"};
  for (int n = 1; n <= kEmployees; ++n) {
    rt::CLEAR(PREMP_DECL);
    PRE.EmployeeID = static_cast<rt::UShort>(n);
    // The lookup takes its key from the buffer, so the ID must be set after CLEAR, which empties
    // it, and before GET. A missing employee ends the sample with an exception.
    rt::GET(PRE_Key::KeyEmployeeID);
    if (rt::ErrorCode()) throw CompanyError(rt::fileErrorMessage("Reading", PREMP_DECL));
    PRE.Status = n != 5;
    PRE.SSN = 12345 * n;
    PRE.ExternalID = "E-" + std::to_string(100 + n);
    PRE.Classification = n == 1 ? "Officer" : "Carpenter";
    PRE.PayType = types[n - 1];
    // The three rates share one base. Employee 4 gets 18.00 + 6.00 = 24.00 regular, 36.00 overtime
    // at one and a half times and 48.00 premium at twice the rate.
    PRE.RegularRate = 18.0 + 1.5 * n;
    PRE.OvertimeRate = (18.0 + 1.5 * n) * 1.5;
    PRE.PremiumRate = (18.0 + 1.5 * n) * 2;
    PRE.YearlySalary = n == 1 ? payrollCents(9500000) : rt::Decimal(0);
    PRE.BirthDate = rt::date(3, n, 1980 + n);
    // The arguments are month, day and year. Employee 2 gets 4 January 2015, the date of the
    // "Hired" line in writeEmployeeRecords, so the two must change together.
    PRE.HireDate = rt::date(1, 2 * n, 2015);
    PRE.Address1 = std::to_string(100 * n) + " Main Street";
    PRE.City = "Springfield";
    PRE.State = "CA";
    PRE.Zip = "9500" + std::to_string(n);
    PRE.Sex = n % 2 ? "Male" : "Female";
    PRE.FedExempt = n % 3;
    PRE.StateExempt = n % 2;
    PRE.MaritalStatus = n == 2 || n == 4;
    // Employees 2 and 4, the married ones, use federal table 2, and the others table 1. Both
    // tables are written by writeTaxTablesAndStates.
    PRE.FedTaxTable = n == 2 || n == 4 ? 2 : 1;
    PRE.PostedPeriod = static_cast<rt::UShort>(3 + n % 2);
    PRE.PostedPeriod2 = 4;
    // Employee 3 is the one case of accrual type "D": a rate of 1 every 2 weeks, where the others
    // accrue 8 hours each month.
    PRE.VacAccrualType = n == 3 ? "D" : "H";
    PRE.VacAccrualRate = n == 3 ? 1 : 8;
    PRE.VacIntervals = n == 3 ? 2 : 1;
    PRE.VacIntervalUnit = n == 3 ? "Week" : "Month";
    PRE.VacAccrualDate = rt::date(1, 1, 2020);
    PRE.VacEarned = 10.0 * n;
    PRE.VacLimit = 80;
    PRE.SickAccrualType = n == 3 ? "D" : "H";
    PRE.SickAccrualRate = n == 3 ? 0 : 4;
    PRE.SickIntervals = 1;
    PRE.SickIntervalUnit = "Month";
    PRE.SickEarned = 4.0 * n;
    PRE.VoucherPassword = "secret" + std::to_string(n);
    PRE.UD1 = "Crew " + std::to_string(1 + n % 2);
    PRE.DirectDeposit = static_cast<rt::Byte>(n % 2);  // the executive among those paid by direct deposit
    putPayrollRow(PREMP_DECL);
  }
}

// Writes the tables, states and locality that the employee rows refer to by number or ID: federal
// tables 1 and 2, the states CA and OR, and the locality SF of employee 3.
void writeTaxTablesAndStates() {
  struct Table {
    int number;
    const char* state;
    const char* name;
  };
  // Table number 1 occurs for both US and CA, so a number identifies a table only together with
  // its state.
  for (const Table& t : {Table{1, "US", "Single"}, Table{2, "US", "Married"}, Table{1, "CA", "Single"}}) {
    rt::CLEAR(PRTAXTBL_DECL);
    PRTT.TableNumber = static_cast<rt::Byte>(t.number);
    PRTT.StateID = t.state;
    PRTT.Name = t.name;
    addPayrollRow(PRTAXTBL_DECL);
  }
  struct State {
    const char* id;
    const char* name;
  };
  rt::ULong record = 0;
  for (const State& s : {State{"CA", "California"}, State{"OR", "Oregon"}}) {
    rt::CLEAR(PRSTATE_DECL);
    PRS.RecordID = ++record;
    PRS.StateID = s.id;
    PRS.StateName = s.name;
    // The record number ends the tax ID, giving "CA-778-1" and "OR-778-2".
    PRS.TaxID = std::string(s.id) + "-778-" + std::to_string(record);
    PRS.WithholdingAccount = "21000000";
    PRS.Tax = 1;
    PRS.UnempEmployerRate = 3.4;
    PRS.UnempWageLimit = payrollCents(700000);
    PRS.SDIRate = payrollCents(110);
    addPayrollRow(PRSTATE_DECL);
  }
  rt::CLEAR(PRLOCAL_DECL);
  PRLO.RecordID = 1;
  PRLO.LocalID = "SF";
  PRLO.TaxID = "SF-12345";
  addPayrollRow(PRLOCAL_DECL);
}

// Completes deductions 1 to 3 where they are on file. Number 2, the 401(k), is the only one made
// pre-tax, exempt from federal tax and matched by the employer.
void completeDeductions() {
  const char* const abbreviations[] = {"HLTH", "401K", "UNION"};
  for (int n = 1; n <= 3; ++n) {
    rt::CLEAR(PRDED_DECL);
    PRD.DedNumber = static_cast<rt::UShort>(n);
    rt::GET(PRD_Key::KeyDedNumber);
    // Unlike a missing employee, a deduction that cannot be read is passed over, so the sample
    // still completes without it.
    if (rt::ErrorCode()) continue;
    PRD.Abbreviation = abbreviations[n - 1];
    PRD.DeductionCode = n == 2 ? "D" : "";
    PRD.GLAccount = "21000000";
    PRD.Type = n == 2 ? "Pre-Tax" : "After-Tax";
    PRD.ExemptFedTax = n == 2;
    PRD.EmployerMatch = n == 2;
    putPayrollRow(PRDED_DECL);
  }
}

// The employee's states, locality, standard deductions and year totals.
void writeEmployeeSetup() {
  // Each pass writes all the setup of one employee, and the rows of the various files are tied
  // together only by the employee number. The branches on n create the special cases: 2 has a
  // second state and an earlier year, 3 a locality, 5 no deductions.
  for (int n = 1; n <= kEmployees; ++n) {
    // Both branches spell out the vector type because the two sides of the conditional need a
    // common type, which bare brace lists do not give.
    for (const char* state : n == 2 ? std::vector<const char*>{"CA", "OR"} : std::vector<const char*>{"CA"}) {
      rt::CLEAR(PREMPS_DECL);
      PRES.EmployeeID = static_cast<rt::UShort>(n);
      PRES.StateID = state;
      PRES.TaxTable = 1;
      PRES.AdditionalState = payrollCents(500 * n);
      addPayrollRow(PREMPS_DECL);
      // The year totals are kept per state, so employee 2 gets a row for CA and one for OR with
      // the same amounts: 8000.00 gross and 400.00 tax in each. The second quarter equals the
      // year, as no other quarter is filled.
      rt::CLEAR(PRPRIORS_DECL);
      PRPS.EmployeeID = static_cast<rt::UShort>(n);
      PRPS.StateID = state;
      PRPS.Year = 2020;
      PRPS.Q2StateGrossUser = payrollCents(400000 * n);
      PRPS.YTDStateGrossUser = payrollCents(400000 * n);
      PRPS.Q2StateTaxUser = payrollCents(20000 * n);
      PRPS.YTDStateTaxUser = payrollCents(20000 * n);
      // This one is in whole currency units, not cents: 25.00 for employee 2.
      PRPS.Q2UnempEmployeeUser = 12.5 * n;
      addPayrollRow(PRPRIORS_DECL);
    }
    // The local gross of 12000.00 equals the state gross that the loop above gives employee 3
    // (4000.00 times 3), and the local tax of 180.00 is 1.5 percent of it.
    if (n == 3) {
      rt::CLEAR(PREMPL_DECL);
      PREL.EmployeeID = 3;
      PREL.LocalityID = "SF";
      PREL.AdditionalLocal = payrollCents(250);
      addPayrollRow(PREMPL_DECL);
      rt::CLEAR(PRPRIORL_DECL);
      PRPL.EmployeeID = 3;
      PRPL.LocalID = "SF";
      PRPL.Year = 2020;
      PRPL.Q2LocalGrossUser = payrollCents(1200000);
      PRPL.YTDLocalGrossUser = payrollCents(1200000);
      PRPL.Q2LocalTaxUser = payrollCents(18000);
      PRPL.YTDLocalTaxUser = payrollCents(18000);
      addPayrollRow(PRPRIORL_DECL);
    }
    // Employee 5 is left without standard deductions, so that a view can be tested on an employee
    // who has none.
    if (n != 5) {
      for (int d = 1; d <= 2; ++d) {
        rt::CLEAR(PREMPD_DECL);
        PRED.EmployeeID = static_cast<rt::UShort>(n);
        PRED.DedNumber = static_cast<rt::UShort>(d);
        PRED.DedDescription = d == 1 ? "Health Insurance" : "401(k)";
        PRED.Abbreviation = d == 1 ? "HLTH" : "401K";
        PRED.Rate = d == 2 ? 3.0 : 0.0;
        // Health is 120.00 for everyone, which is two of the 60.00 deductions completeCheck takes
        // from each check. The 401(k) grows with the employee: 50.00 for the first and 200.00 for
        // the fourth.
        PRED.Month = payrollCents(d == 1 ? 12000 : 5000 * n);
        PRED.PriorYear = payrollCents(150000 + 1000 * n);
        PRED.Limit = payrollCents(1950000);
        PRED.MatchAmount = payrollCents(d == 2 ? 2500 : 0);
        addPayrollRow(PREMPD_DECL);
        // Only the 401(k) has totals for the view's year.
        if (d != 2) continue;
        rt::CLEAR(PRPRIORD_DECL);
        PRPD.EmployeeID = static_cast<rt::UShort>(n);
        PRPD.DedNumber = d;
        PRPD.Year = 2020;
        PRPD.Quarter2User = payrollCents(20000 * n);
        PRPD.YearUser = payrollCents(20000 * n);
        PRPD.MatchQuarter2User = payrollCents(10000 * n);
        PRPD.MatchYearUser = payrollCents(10000 * n);
        addPayrollRow(PRPRIORD_DECL);
      }
    }
    for (int year : {2019, 2020}) {
      // Only employee 2 has a row for 2019, so a view that does not select by year would show that
      // employee twice.
      if (year == 2019 && n != 2) continue;
      rt::CLEAR(PRPRIOR_DECL);
      PRP.EmployeeID = static_cast<rt::UShort>(n);
      PRP.Year = static_cast<rt::UShort>(year);
      PRP.Q2RegHoursUser = payrollCents(32000);
      // The 320.00 hours of 2020 are four checks of 80 hours. For 2019 it is 2080.00, or 52 weeks
      // of 40 hours, which makes the two years easy to tell apart.
      PRP.YTDRegHoursUser = payrollCents(year == 2020 ? 32000 : 208000);
      PRP.YTDOvertimeHoursUser = payrollCents(year == 2020 ? 1000 * n : 5000);
      PRP.Q2FedGrossUser = payrollCents(640000 * n);
      PRP.YTDFedGrossUser = payrollCents(640000 * n);
      PRP.Q2FedTaxUser = payrollCents(64000 * n);
      PRP.YTDFedTaxUser = payrollCents(64000 * n);
      // This and the Medicare line are 6.2 and 1.45 percent of the 6400.00 federal gross per
      // employee number: 396.80 and 92.80 for employee 1. A change of the gross must carry over to
      // both.
      PRP.YTDSocialSecurityUser = payrollCents(39680 * n);
      PRP.YTDMedicareUser = payrollCents(9280 * n);
      PRP.YTDVacHoursUser = payrollCents(800);
      PRP.YTDVacDollarsUser = payrollCents(16000 * n);
      addPayrollRow(PRPRIOR_DECL);
    }
  }
}

// Writes the expiring documents and the history, all of employee 2; the other employees get
// neither.
void writeEmployeeRecords() {
  struct Document {
    const char* name;
    const char* policy;
    const char* carrier;
    rt::Date expires;
  };
  rt::ULong record = 0;
  // The document that expires later is written first, so record order and date order differ, and a
  // view that sorts by date can be told from one that does not.
  for (const Document& d : {Document{"Driver License", "D1234567", "State DMV", rt::date(6, 30, 2021)},
                            Document{"Forklift Cert", "FL-88", "Safety Council", rt::date(9, 15, 2020)}}) {
    rt::CLEAR(EXPIRE_DECL);
    EXP.RecordID = ++record;
    EXP.EmployeeID = 2;
    EXP.Document = d.name;
    EXP.PolicyNumber = d.policy;
    EXP.Carrier = d.carrier;
    EXP.ExpireDate = d.expires;
    addPayrollRow(EXPIRE_DECL);
  }
  struct History {
    rt::Date date;
    const char* type;
    long long newWage;  // cents
    const char* note;
  };
  // The history lines are rows of another file, so their record numbers start again at 1.
  record = 0;
  // The lines run from oldest to newest, and each note repeats the wages in words. A changed wage
  // must therefore be changed in its note and in the note of the next line as well.
  for (const History& h : {History{rt::date(1, 4, 2015), "Hired", 1800, "Hired as a carpenter."},
                           History{rt::date(3, 1, 2018), "Raise", 2000, "Regular Rate changed from 18.00 to 20.00."},
                           History{rt::date(3, 1, 2020), "Raise", 2150, "Regular Rate changed from 20.00 to 21.50."}}) {
    rt::CLEAR(PREMPHST_DECL);
    PREH.RecordID = ++record;
    PREH.EmployeeID = 2;
    PREH.Date = h.date;
    PREH.Type = h.type;
    PREH.NewWage = payrollCents(h.newWage);
    // The description is the type and the year taken from the date, such as "Raise 2018".
    PREH.Description = std::string(h.type) + " " + std::to_string(rt::year(h.date));
    PREH.ChangeNote = h.note;
    addPayrollRow(PREMPHST_DECL);
  }
}

// Writes the fringes and unions first, then the pay tables that name a union, then the lines that
// tie a table to a fringe with its rates.
void writeUnions() {
  for (int n = 1; n <= 2; ++n) {
    rt::CLEAR(PRFRINGE_DECL);
    PRF.FringeID = static_cast<rt::ULong>(n);
    PRF.Description = n == 1 ? "Vacation Fund" : "Health Fund";
    PRF.Account = n == 1 ? "21000000" : "50000000";
    PRF.PaidBy = n == 1 ? "Employee" : "Employer";
    PRF.Taxable = n == 1;
    // Fringe 1 is tied to deduction 3, the one completeDeductions abbreviates "UNION". Fringe 2,
    // paid by the employer, has 0 here and so names no deduction.
    PRF.DedNumber = static_cast<rt::Byte>(n == 1 ? 3 : 0);
    addPayrollRow(PRFRINGE_DECL);
    rt::CLEAR(PRUNHD_DECL);
    PRUH.UnionID = static_cast<rt::UShort>(n);
    PRUH.Description = n == 1 ? "Carpenters Local 22" : "Laborers Local 5";
    PRUH.Address1 = std::to_string(40 * n) + " Union Hall Road";
    PRUH.City = "Springfield";
    PRUH.State = "CA";
    PRUH.Contact = n == 1 ? "Dana Ruiz" : "Sam Ortiz";
    addPayrollRow(PRUNHD_DECL);
  }
  struct Table {
    int id;
    const char* unionId;
    const char* description;
  };
  // A table gives its union as text, while the union row above takes its ID as a number: "1"
  // stands for union 1.
  for (const Table& t : {Table{1, "1", "Journeyman"}, Table{2, "9", "Apprentice"}, Table{3, "2", "Laborer"}}) {
    rt::CLEAR(PRUNTABL_DECL);
    PRUT.TableID = static_cast<rt::UShort>(t.id);
    PRUT.UnionID = t.unionId;
    PRUT.Description = t.description;
    addPayrollRow(PRUNTABL_DECL);
  }
  struct Line {
    int table;
    int fringe;
    double rate;
  };
  rt::ULong record = 0;
  for (const Line& l : {Line{1, 1, 2.25}, Line{1, 2, 4.5}, Line{2, 1, 1.75}, Line{3, 7, 3.0}}) {
    rt::CLEAR(PRUNDET_DECL);
    PRUD.RecordID = ++record;
    PRUD.TableID = static_cast<rt::UShort>(l.table);
    PRUD.FringeID = static_cast<rt::Byte>(l.fringe);
    PRUD.Type = "H";
    PRUD.Rate = l.rate;
    // Overtime and premium follow from the hourly rate: 2.25 gives 3.375 and 4.50. The first does
    // not fit in two decimals, so tests should not expect 3.38 from the calculation itself.
    PRUD.OvertimeRate = l.rate * 1.5;
    PRUD.PremiumRate = l.rate * 2;
    PRUD.PaidBy = "Employer";
    addPayrollRow(PRUNDET_DECL);
  }
}

// A check's amounts, deduction lines, detail lines and union transactions, from its place.
struct CheckIds {
  // The last record numbers used, carried from check to check so that the lines of all checks have
  // distinct numbers. They start at 0 and not from the rows on file, unlike the numbering in
  // writePayrollChecks.
  rt::ULong deductionLine = 0, detailLine = 0;
};

// Fills in the check that the caller has read into the PRTRANS buffer and adds its dependent rows.
// The check itself is not saved here: writeChecks puts it back afterwards, so nothing in here may
// clear or reread that buffer. k is the check's place among all checks, from 0.
void completeCheck(long long k, CheckIds& ids) {
  const int n = PRTR.EmployeeID;
  // k modulo 4 picks 10 April, 24 April, 8 May or 22 May. Any four checks in a row cover all four
  // paydays, even when earlier checks shift where an employee's own begin.
  const rt::Date payday = kFirstPayday + static_cast<rt::Date>(14 * (k % 4));
  PRTR.PeriodEndDate = payday - 5;
  PRTR.CheckDate = payday;
  PRTR.Paid = 1;
  // April becomes period 1 and May period 2, labelled "P01" and "P02". This holds only for paydays
  // from April on: a March payday would give 0, and an earlier one would wrap round in the
  // unsigned type.
  PRTR.FPPosted = static_cast<rt::UShort>(rt::month(payday) - 3);
  PRTR.FPPostedLabel = "P0" + std::to_string(rt::month(payday) - 3);
  PRTR.FPPaid = PRTR.FPPosted;
  PRTR.FPPaidLabel = PRTR.FPPostedLabel;
  PRTR.PostedJournalNo = static_cast<rt::Long>(500 + k);
  PRTR.CheckingAccount = "10000000";
  // In cents, and a multiple of 100 for every n and k. With n 2 and k 5 it is 160000 + 2000 + 500
  // = 162500, or 1625.00.
  const long long gross = 160000 + 1000 * n + 100 * (k % 7);
  PRTR.RegHours = 80;
  // Runs through 0, 1 and 2 hours. The gross does not depend on it, so a test must not expect
  // overtime pay for these hours.
  PRTR.OvtHours = rt::Decimal(static_cast<long long>(k % 3));
  PRTR.RegEarnings = payrollCents(gross);
  PRTR.GrossPay = payrollCents(gross);
  PRTR.Federal = payrollCents(gross / 10);
  // Multiplying before dividing keeps the precision, and the integer division then drops any part
  // of a cent. For a gross of 162500 this is 10075, and the Medicare amount 2356.25 becomes 2356.
  PRTR.SSWithheld = payrollCents(gross * 62 / 1000);
  PRTR.MCWithheld = payrollCents(gross * 145 / 10000);
  PRTR.State = payrollCents(gross / 20);
  // Repeats the exact expressions of the withheld amounts, so that each is cut to whole cents the
  // same way and the check adds up. The 6000 and the 3 percent are the deduction lines below; a
  // change there belongs here too. A gross of 162500 leaves 162500 - 16250 - 10075 - 2356 - 8125 -
  // 6000 - 4875 = 114819, or 1148.19.
  PRTR.NetPay = payrollCents(gross - gross / 10 - gross * 62 / 1000 - gross * 145 / 10000 - gross / 20 - 6000 - gross * 3 / 100);
  PRTR.VacationHours = rt::Decimal(static_cast<long long>(k % 2 * 8));
  struct Deduction {
    int number;
    long long amount, match;
  };
  // Deduction 1 is a flat 60.00 without a match. Deduction 2 is 3 percent of the gross with half
  // of that as match: for 1625.00 it is 48.75 and a match of 24.37, the half cent being dropped.
  for (const Deduction& d : {Deduction{1, 6000, 0}, Deduction{2, gross * 3 / 100, gross * 3 / 200}}) {
    rt::CLEAR(PRTDED_DECL);
    PRTRD.RecordID = ++ids.deductionLine;
    PRTRD.TransID = PRTR.TransID;
    PRTRD.DedNumber = static_cast<rt::UShort>(d.number);
    PRTRD.Amount = payrollCents(d.amount);
    PRTRD.MatchAmount = payrollCents(d.match);
    addPayrollRow(PRTDED_DECL);
  }
  for (int line = 1; line <= 2; ++line) {
    rt::CLEAR(PRDETAIL_DECL);
    PRDET.DetailID = ++ids.detailLine;
    PRDET.TransID = PRTR.TransID;
    PRDET.RecordType = static_cast<rt::Byte>(line);
    PRDET.Date = payday - 5 - line;
    PRDET.Description = line == 1 ? "Framing" : "Cleanup";
    PRDET.DetailType = "Job";
    // The two lines go to jobs J10002 and J10003.
    PRDET.JobID = "J1000" + std::to_string(1 + line);
    PRDET.CostCode = "06000";
    PRDET.GLAccount = "50000000";
    PRDET.RegHours = 40;
    PRDET.RegRate = 18.0 + 1.5 * n;
    // Each line takes half the gross rather than hours times rate. The gross is an even number of
    // cents, so the two lines add up to it exactly.
    PRDET.RegEarnings = payrollCents(gross / 2);
    PRDET.Amount = payrollCents(gross / 2);
    PRDET.State = "CA";
    // Employee 3 has SF on both lines. Employee 4 has LA on the second line only, so one check
    // carries a line with a locality and one without.
    PRDET.Locality = n == 3 ? "SF" : (n == 4 && line == 2 ? "LA" : "");
    PRDET.StateWith = payrollCents(gross / 40);
    PRDET.WCEmplrRate = 4.25;
    addPayrollRow(PRDETAIL_DECL);
  }
  // Only employees 4 and 5 have union transactions, two for each check. The union is the employee
  // number less 2.
  if (n >= 4) {
    for (const char* fringe : {"VAC", "HLTH"}) {
      rt::CLEAR(PRUNTRAN_DECL);
      PRUNTR.TransID = static_cast<rt::ULong>(PRTR.TransID);
      PRUNTR.UnionID = static_cast<rt::UShort>(n - 2);
      PRUNTR.FringeID = fringe;
      PRUNTR.PostingDate = payday;
      PRUNTR.RegularHours = 80;
      // The first letter of the fringe ID picks the rate, and the amounts below are the 80 hours
      // at that rate: 180.00 at 2.25 and 360.00 at 4.50. Hours, rate and amount must change
      // together.
      PRUNTR.RegularRate = fringe[0] == 'V' ? 2.25 : 4.5;
      PRUNTR.Amount = payrollCents(fringe[0] == 'V' ? 18000 : 36000);
      PRUNTR.PaidBy = "Employer";
      addPayrollRow(PRUNTRAN_DECL);
    }
  }
}

// Four checks for each employee, and the details of every check (the ledger's payroll checks included).
void writeChecks() {
  // New checks are numbered after those already on file. The scan runs in the order of the
  // transaction ID, so its last row holds the highest; with no rows the first new check is 1.
  rt::Long last = 0;
  {
    rt::Scan all(PRTR_Key::KeyTransID);
    while (all.next()) last = PRTR.TransID;
    // The loop ends both at the last row and on a failed read. Without this test a failure would
    // look like the end, and numbers already in use would be given out again.
    if (all.failed()) throw CompanyError(all.message("Reading"));
  }
  for (int n = 1; n <= kEmployees; ++n) {
    for (int k = 0; k < 4; ++k) {
      rt::CLEAR(PRTRANS_DECL);
      PRTR.TransID = ++last;
      PRTR.EmployeeID = static_cast<rt::UShort>(n);
      // Ten numbers are set aside for each employee, so the four checks never collide: employee 2
      // has 7020 to 7023.
      PRTR.CheckNo = std::to_string(7000 + 10 * n + k);
      addPayrollRow(PRTRANS_DECL);
    }
  }
  // The IDs are collected before any check is completed. Completing a check reads and rewrites
  // rows through the same buffer and file that the scan is using, so the scan has to be over
  // first.
  std::vector<rt::Long> checks;
  {
    rt::Scan all(PRTR_Key::KeyTransID);
    while (all.next()) checks.push_back(PRTR.TransID);
    if (all.failed()) throw CompanyError(all.message("Reading"));
  }
  CheckIds ids;
  // Counts on over all checks in the order of their IDs, the ledger's included. The amounts of an
  // employee's checks therefore depend on how many checks were on file before.
  long long k = 0;
  for (rt::Long id : checks) {
    rt::CLEAR(PRTRANS_DECL);
    PRTR.TransID = id;
    rt::GET(PRTR_Key::KeyTransID);
    if (rt::ErrorCode()) throw CompanyError(rt::fileErrorMessage("Reading", PRTRANS_DECL));
    // The order matters: GET fills the buffer, completeCheck reads the employee and ID from it and
    // changes it, and the put then saves the result.
    completeCheck(k++, ids);
    putPayrollRow(PRTRANS_DECL);
  }
}

// Writes four timesheets with two lines each, the line numbers running on from 1 to 8 across the
// sheets.
void writeTimesheets() {
  struct Sheet {
    rt::ULong id;
    const char* batch;
    int employee;
  };
  rt::ULong line = 0;
  // Batch IDs are text here: "1" and "0001" are equal as numbers but not as strings, so these
  // sheets show which way a view compares them.
  for (const Sheet& s : {Sheet{1, "1", 2}, Sheet{2, "1", 3}, Sheet{3, "0001", 4}, Sheet{4, "2", 0}}) {
    rt::CLEAR(PRTIMHD_DECL);
    PRTH.TimesheetID = s.id;
    PRTH.BatchID = s.batch;
    PRTH.EmployeeID = static_cast<rt::UShort>(s.employee);
    PRTH.WeekEnding = kFirstPayday - 5;
    addPayrollRow(PRTIMHD_DECL);
    for (int day = 1; day <= 2; ++day) {
      rt::CLEAR(PRTIMDET_DECL);
      PRTD.RecordID = ++line;
      PRTD.TimesheetID = static_cast<rt::Long>(s.id);
      // The lines are dated the two days before the week ending, the later day first.
      PRTD.Date = kFirstPayday - 5 - day;
      PRTD.Description = day == 1 ? "Framing" : "Cleanup";
      PRTD.DetailType = "Job";
      PRTD.JobID = "J10002";
      PRTD.RegHours = 8;
      PRTD.RegRate = 21.5;
      // The 172.00 is 8 hours at 21.50, so a formula of hours times rate can be checked against
      // the stored earnings.
      PRTD.RegEarnings = payrollCents(17200);
      PRTD.Amount = payrollCents(17200);
      PRTD.State = "CA";
      addPayrollRow(PRTIMDET_DECL);
    }
  }
}


// One stored view of each payroll report type, owned by ADM, for the earnings year 2020, after the
// company's other views. Each has a filter and a calculated column over the view's display names, most
// naming a payroll amount, which reads as 0 for a user who may not see payroll amounts (Federal Earnings
// lists no one to such a user); the Earnings Detail formula names a deduction.
void writePayrollViews() {
  // The first four members have no default, so every column must give them, if only as "": one
  // left out would be a null pointer. The heading and formula may be left out and are then empty,
  // which marks a plain column.
  struct Column {
    const char* field;  // "Calculated Field": a formula column headed `heading`
    const char* picture;
    const char* sortId;
    const char* userDef;  // the fixed label of a captioned field, or a deduction's number
    const char* heading = "";
    const char* formula = "";
  };
  struct View {
    const char* type;
    const char* title;
    const char* filter;
    std::vector<Column> columns;
  };
  // Each filter and formula names fields in braces, and these need not be among the view's own
  // columns: the Federal Earnings formula uses the regular hours, which it does not show.
  const View views[] = {
      {"Employee Listing", "Employee Roster", "{Employee ID} >= 2 AND {Annual Salary} >= 0",
       {{"Employee ID", "@n_5", "+1", ""}, {"Full Name", "@s30", "", ""}, {"Social Security No.", "@s11", "", ""},
        {"Regular Rate", "@n-8.2", "", ""}, {"Vacation Accrual Desc.", "@s40", "", "Vacation Accrual Desc."},
        {"Last Raise Amount", "@n-21.2", "", ""}, {"Calculated Field", "@n-15.2", "", "", "Double Rate", "{Regular Rate} * 2"}}},
      {"Earnings Detail", "Payroll Checks", "{Gross Pay} >= 0 AND {Employee ID} <> 3",
       {{"Employee ID", "@n_5", "+1", ""}, {"Check Number", "@s10", "+2", ""}, {"Check Date", "@d1b", "", ""},
        {"Gross Pay", "@n-21.2", "", ""}, {"401K Amount", "@n-21.2", "", ""}, {"Health Insurance", "@n-21.2", "", "1"},
        {"Calculated Field", "@n-15.2", "", "", "Gross and Health", "{Gross Pay} + {Health Insurance}"}}},
      {"Deduction Detail", "Deduction Lines", "{Deduction Number} = 1 OR {Amount} > 1000000",
       {{"Deduction Number", "@n_3", "", ""}, {"Description", "@s40", "", ""}, {"Employee ID", "@n_5", "", ""},
        {"Amount", "@n-21.2", "", ""}, {"Fed Tax Table", "@s7", "", ""},
        {"Calculated Field", "@n-15.2", "", "", "Twice", "{Amount} * 2"}}},
      {"Timesheet Proof Listing", "Timesheet Proof", "{Regular Hours} > 0 OR {Regular Rate} > 0",
       {{"Batch ID", "@n-10", "", ""}, {"Employee ID", "@n_10", "", ""}, {"Full Name", "@s30", "", ""}, {"Date", "@d1b", "", ""},
        {"Regular Hours", "@n-21.2", "", ""}, {"Regular Earnings", "@n-21.2", "", ""},
        {"Calculated Field", "@n-15.2", "", "", "Hours at Rate", "{Regular Hours} * {Regular Rate}"}}},
      {"Timesheet Detail", "Timesheet Lines", "{Employee ID} >= 2 AND {Regular Earnings} >= 0",
       {{"Employee ID", "@n_5", "", ""}, {"Check Number", "@s10", "", ""}, {"Description", "@s30", "", ""},
        {"Locality ID Number", "@s15", "", ""}, {"Regular Earnings", "@n-21.2", "", ""},
        {"Calculated Field", "@n-15.2", "", "", "Earnings and Hours", "{Regular Earnings} + {Regular Hours}"}}},
      {"Federal Earnings", "Federal Earnings 2020", "{YTD Federal Gross} > 0",
       {{"Employee ID", "@n_5", "", ""}, {"Name", "@s30", "", ""}, {"YTD Federal Gross", "@n-21.2", "", ""},
        {"YTD Federal Tax", "@n-21.2", "", ""}, {"Calculated Field", "@n-15.2", "", "", "Tax and Hours", "{YTD Federal Tax} + {YTD Regular Hours}"}}},
      {"State Earnings", "State Earnings 2020", "{State ID} <> '' AND {YTD State Gross} >= 0",
       {{"Employee ID", "@n_5", "", ""}, {"State ID", "@s2", "", ""}, {"YTD State Gross", "@n-21.2", "", ""},
        {"Calculated Field", "@n-15.2", "", "", "Gross and Additional", "{YTD State Gross} + {Additional State}"}}},
      {"Local Earnings", "Local Earnings 2020", "{Employee ID} > 0 AND {YTD Local Gross} >= 0",
       {{"Employee ID", "@n_5", "", ""}, {"Locality ID", "@s5", "", ""}, {"YTD Local Gross", "@n-21.2", "", ""},
        {"Calculated Field", "@n-15.2", "", "", "Tax and Additional", "{YTD Local Tax} + {Additional Local}"}}},
      {"Standard Deductions", "Standard Deductions 2020", "{Deduction Number} >= 1 AND {Year to Date} >= 0",
       {{"Employee ID", "@n_10", "", ""}, {"Deduction Number", "@n-3", "", ""}, {"Description", "@s30", "", ""},
        {"Month to Date", "@n-21.2", "", ""}, {"Year to Date", "@n-21.2", "", ""}, {"Deduction Limit", "@n-21.2", "", ""},
        {"Calculated Field", "@n-15.2", "", "", "Year and Limit", "{Year to Date} + {Deduction Limit}"}}},
      {"Union Transactions", "Union Transactions", "{Regular Hours} >= 0 AND {Amount} >= 0",
       {{"Employee ID", "@n_5", "", ""}, {"Check Number", "@s15", "", ""}, {"Fringe ID", "@s10", "", ""},
        {"Amount", "@n-21.2", "", ""}, {"Calculated Field", "@n-15.2", "", "", "Hours at Rate", "{Regular Hours} * {Regular Rate}"}}},
      {"State Setup", "Payroll States", "{State ID} <> '' AND {First Name} = ''",
       {{"State ID", "@s2", "", ""}, {"State Name", "@s20", "", ""}, {"Unemp Rate (Emplr)", "@n-8.2", "", ""},
        {"Calculated Field", "@n-15.2", "", "", "Rate in Percent", "{Unemp Rate (Emplr)} * 100"}}},
      {"Deduction Setup", "Deductions", "{Deduction Number} > 0",
       {{"Deduction Number", "@n-3", "", ""}, {"Deduction Name", "@s30", "", ""}, {"Exempt Fed Tax", "@n-2", "", ""},
        {"Calculated Field", "@n-15.2", "", "", "Limit and Match", "{Limit} + {Match Amount}"}}},
      {"Union Fringes", "Fringes", "{Fringe ID} > 0",
       {{"Fringe ID", "@s10", "", ""}, {"Description", "@s30", "", ""}, {"GL Account", "@s10", "", ""},
        {"Calculated Field", "@n-15.2", "", "", "Next Deduction", "{Deduction No.} + 1"}}},
      {"Union Listing", "Unions", "{Union ID} > 0",
       {{"Union ID", "@n_10", "", ""}, {"Description", "@s30", "", ""}, {"Contact", "@s30", "", ""},
        {"Calculated Field", "@n-15.2", "", "", "Union Times Ten", "{Union ID} * 10"}}},
      {"Union Tables", "Union Pay Tables", "{Table ID} > 0 AND {Reg Rate} >= 0",
       {{"Table ID", "@n_10", "", ""}, {"Union Desc", "@s30", "", ""}, {"Fringe Desc", "@s30", "", ""},
        {"Reg Rate", "@n-12.3", "", ""}, {"Calculated Field", "@n-15.2", "", "", "Rate and a Half", "{Reg Rate} * 1.5"}}},
  };
  const SampleFiles files{&CRHEADER_DECL, &CRDETAIL_DECL};
  // The highest numbers on file, so that the new views and columns follow those already there.
  // Both stay 0 when the files are empty.
  rt::ULong report = 0, record = 0;
  {
    rt::Scan all(CRH_Key::KeyReportID);
    while (all.next()) report = std::max<rt::ULong>(report, CRH.ReportID);
    // This scan names no key, so the last row need not hold the highest number, and the maximum is
    // taken over all rows.
    rt::Scan columns(CRDETAIL_DECL);
    while (columns.next()) record = std::max<rt::ULong>(record, CRD.RecordID);
  }
  for (const View& v : views) {
    rt::CLEAR(CRHEADER_DECL);
    CRH.ReportID = ++report;
    CRH.ReportType = v.type;
    CRH.ReportTitle = v.title;
    CRH.UserID = "ADM";
    CRH.ModifyDate = kFirstPayday;
    CRH.Typeface = "Segoe UI";
    CRH.FontSize = 9;
    CRH.FontStyle = 400;
    CRH.Orientation = "P";
    CRH.Paper = "Letter";
    CRH.ReadabilityBars = -1;
    // Has to agree with the year of the totals written by writeEmployeeSetup, or the earnings
    // views would have no amounts to show.
    CRH.EarningsYear = 2020;
    CRH.FilterType = 0;  // a filter written as an expression
    CRH.PrintFilter = 1;
    CRH.Filter = v.filter;
    addPayrollRow(CRHEADER_DECL);
    // Starts again for each view, so its columns are numbered from 1. As a byte it allows up to
    // 255 columns in a view.
    rt::Byte order = 0;
    for (const Column& c : v.columns) {
      // The letter after the "@" tells the kind of picture: "@s30" is text, and everything else,
      // dates such as "@d1b" included, counts as numeric and is aligned right.
      const bool numeric = c.picture[1] != 's';
      rt::CLEAR(CRDETAIL_DECL);
      CRD.RecordID = ++record;
      CRD.ReportID = report;
      const bool formula = *c.formula != '\0';
      // A formula column shows its own heading, while its field name stays "Calculated Field". A
      // plain column uses the field's name for both.
      CRD.ColumnName = formula ? c.heading : c.field;
      CRD.FieldName = c.field;
      CRD.Formula = c.formula;
      CRD.Order = ++order;
      CRD.Picture = c.picture;
      CRD.UserPicture = c.picture;
      CRD.Justification = numeric ? "Right" : "Left";
      // Only a number picture with a point gets decimal places: "@n-8.2" gives 2, while "@n_5" and
      // the date "@d1b" give 0.
      CRD.DecimalPlaces = static_cast<rt::Byte>(numeric && c.picture[1] == 'n' && std::string_view(c.picture).find('.') != std::string_view::npos ? 2 : 0);
      CRD.Width = 60;
      CRD.CharCase = "Mixed";
      CRD.SortID = c.sortId;
      CRD.UserDef = c.userDef;
      addPayrollRow(CRDETAIL_DECL);
    }
  }
}

}  // namespace

// Adds the given number of checks with three deduction lines each, for tests at scale, in a
// transaction of its own: either all rows are kept or none. The new numbers follow the highest on
// file, so it can run after writePayrollSample or again. With a count of 0 only the keys are
// rebuilt.
void writePayrollChecks(long long checks) {
  const rt::FileDecl* const files[] = {&PRTRANS_DECL, &PRTDED_DECL};
  const SampleFiles opened{&PRTRANS_DECL, &PRTDED_DECL};
  rt::LOGOUT(30, {&PRTRANS_DECL, &PRTDED_DECL});
  if (rt::ErrorCode()) throw CompanyError("cannot start writing the payroll checks: " + rt::Error());
  try {
    rt::Long last = 0;
    {
      rt::Scan all(PRTR_Key::KeyTransID);
      while (all.next()) last = PRTR.TransID;
    }
    rt::ULong line = 0;
    {
      // The last line number has to be read before the keys are dropped, because this scan runs
      // along one of them.
      rt::Scan all(PRTRD_Key::KeyRecordID);
      while (all.next()) line = PRTRD.RecordID;
    }
    // Keys are built once after the rows: far faster than keeping them up to date row by row.
    for (const rt::FileDecl* f : files) rt::dropKeys(*f);
    for (long long k = 0; k < checks; ++k) {
      rt::CLEAR(PRTRANS_DECL);
      PRTR.TransID = ++last;
      // The employees take turns: checks 0 to 4 go to employees 1 to 5, and check 5 to employee 1
      // again.
      PRTR.EmployeeID = static_cast<rt::UShort>(1 + k % kEmployees);
      // Stays within six digits, from 100000 to 999999, and repeats after 900000 checks. The
      // transaction ID, not the check number, is what tells checks apart.
      PRTR.CheckNo = std::to_string(100000 + k % 900000);
      // The 26 paydays cover a year of two-week periods, from 10 April 2020 to 26 March 2021.
      PRTR.CheckDate = kFirstPayday + static_cast<rt::Date>(14 * (k % 26));
      PRTR.PeriodEndDate = PRTR.CheckDate - 5;
      // Runs from 1500.00 to 2496.00 in steps of 1.00. Since 997 shares no factor with the 5
      // employees or the 26 paydays, every employee and payday meets the whole range of amounts.
      const long long gross = 150000 + 100 * (k % 997);
      PRTR.GrossPay = payrollCents(gross);
      PRTR.RegEarnings = payrollCents(gross);
      PRTR.RegHours = 80;
      addPayrollRow(PRTRANS_DECL);
      for (int d = 1; d <= 3; ++d) {
        rt::CLEAR(PRTDED_DECL);
        PRTRD.RecordID = ++line;
        PRTRD.TransID = PRTR.TransID;
        PRTRD.DedNumber = static_cast<rt::UShort>(d);
        // The third deduction's amount runs from 40.00 to 239.00, so that a filter on it selects a part.
        PRTRD.Amount = payrollCents(d == 2 ? gross * 3 / 100 : d == 3 ? 4000 + 100 * (k % 200) : 1000 + k % 13);
        PRTRD.MatchAmount = payrollCents(d == 2 ? gross * 3 / 200 : 0);
        addPayrollRow(PRTDED_DECL);
      }
    }
    // Puts back the keys dropped above. It stays inside the try block, so a key that cannot be
    // built undoes the rows as well.
    for (const rt::FileDecl* f : files) {
      rt::BUILD(*f);
      if (rt::ErrorCode()) throw CompanyError(rt::fileErrorMessage("Building", *f));
    }
  } catch (...) {
    // The rows are undone before the exception goes on, and the bare throw passes on the original
    // one with its message.
    rt::ROLLBACK();
    throw;
  }
  rt::COMMIT();
  if (rt::ErrorCode()) throw CompanyError("cannot save the payroll checks: " + rt::Error());
}

// Runs after the employees, deductions and the ledger's payroll checks are on file, because it
// completes those rows as well as adding its own. It starts no transaction, unlike
// writePayrollChecks, so when a step throws, undoing the earlier steps is up to the caller.
void writePayrollSample() {
  // Names every file the steps below read or write, except the two of the stored views, which
  // writePayrollViews lists itself. A step that uses another file needs it added here.
  const SampleFiles files{&PREMP_DECL, &PRDED_DECL, &PRTRANS_DECL, &PRTDED_DECL, &PRDETAIL_DECL, &PRLOCAL_DECL,
                          &PRTAXTBL_DECL, &PRSTATE_DECL, &PREMPS_DECL, &PREMPL_DECL, &PREMPD_DECL, &PRPRIOR_DECL,
                          &PRPRIORS_DECL, &PRPRIORL_DECL, &PRPRIORD_DECL, &EXPIRE_DECL, &PREMPHST_DECL, &PRTIMHD_DECL,
                          &PRTIMDET_DECL, &PRFRINGE_DECL, &PRUNHD_DECL, &PRUNTABL_DECL, &PRUNDET_DECL, &PRUNTRAN_DECL};
  completeEmployees();
  writeTaxTablesAndStates();
  completeDeductions();
  writeEmployeeSetup();
  writeEmployeeRecords();
  writeUnions();
  // Works on all checks on file at this point, so checks added later would stay without details.
  writeChecks();
  writeTimesheets();
  writePayrollViews();
}

}  // namespace kesdata
