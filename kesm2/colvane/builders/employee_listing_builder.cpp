// The Employee Listing builder: its source of rows (an employee, or each of its expiring documents and
// history lines) and the values it derives per employee.
#include "kesm2/colvane/builders/payroll_builders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <utility>

#include "kesm2/colvane/builders/payroll_rows.h"
#include "kesm2/colvane/builders/record_source.h"
#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/expire.h"
#include "platform/kesdata/files/premp.h"
#include "platform/kesdata/files/premphst.h"
#include "platform/kesdata/files/prprior.h"
#include "platform/kesdata/files/prtaxtbl.h"
#include "platform/kesdata/files/prtrans.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {
namespace {

using namespace kesdata;

// What a build of the listing computes, decided once from its columns, filter and formulas.
struct EmployeeListingBuild {
  bool raise = false;
  bool workPeriods = false;
  bool expiryRows = false;
  bool historyRows = false;
  bool accrualText[3] = {false, false, false};
  rt::Byte federalMarried = 0;
};

// Whether the view shows a column of these names or its expressions name one of these variables.
bool uses(const BuildRequest& req, std::initializer_list<std::string_view> columns, std::initializer_list<std::string_view> upperNames) {
  for (std::string_view c : columns)
    if (req.hasColumnNamed(c)) return true;
  for (std::string_view n : upperNames)
    if (req.refersTo(n)) return true;
  return false;
}

// A number as the accrual texts write it: plain, without grouping or trailing zeros (8, 1.5).
std::string plainNumber(const rt::Decimal& value) {
  std::string text = value.normalized().toString();
  return text;
}

std::string plainNumber(double value) { return plainNumber(rt::Decimal::fromDouble(value, 6)); }

// "8 Hours per Month", "1 Dollar every 2 Weeks", "No Accrual Defined".
std::string accrualText(double rate, std::string_view type, const rt::Decimal& intervals, std::string_view unit) {
  if (rate == 0) return "No Accrual Defined";
  std::string text = plainNumber(rate) + " " + (rt::clipView(type) == "H" ? "Hour" : "Dollar");
  if (rate != 1) text += "s";
  if (intervals > rt::Decimal(1)) {
    text += " every " + plainNumber(intervals) + " " + std::string(rt::clipView(unit)) + "s";
  } else {
    text += " per " + std::string(rt::clipView(unit));
  }
  return rt::sub(text, 1, 30);
}

void setAccrualTexts(const EmployeeListingBuild& build) {
  RowVariables& v = rowVariables();
  v.VacationDescription.clear();
  v.SickDescription.clear();
  v.PensionDescription.clear();
  if (build.accrualText[0]) v.VacationDescription = accrualText(PRE.VacAccrualRate, PRE.VacAccrualType.view(), PRE.VacIntervals, PRE.VacIntervalUnit.view());
  if (build.accrualText[1]) v.SickDescription = accrualText(PRE.SickAccrualRate, PRE.SickAccrualType.view(), PRE.SickIntervals, PRE.SickIntervalUnit.view());
  if (build.accrualText[2]) v.PensionDescription = accrualText(PRE.PenAccrualRate, PRE.PenAccrualType.view(), PRE.PenIntervals, PRE.PenIntervalUnit.view());
}

// A value of a change note read as a number: only its digits, decimal point and sign count; none is 0.
rt::Decimal noteNumber(std::string_view text) {
  std::string kept;
  for (char c : text)
    if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+') kept += c;
  return rt::Decimal::parse(kept).value_or(rt::Decimal(0));
}

// The old and new values of a change note whose phrase starts at `at` and whose old value `skip`
// characters later; false when the phrase's new value is not a number ("####.##").
bool noteChange(std::string_view note, std::size_t valueAt, rt::Decimal& change) {
  const std::size_t to = note.find("to", valueAt);
  const std::string_view oldText = to == std::string_view::npos || to < valueAt + 1 ? std::string_view() : note.substr(valueAt, to - 1 - valueAt);
  std::string_view newText;
  if (to != std::string_view::npos && to + 3 <= note.size()) {
    const std::size_t from = to + 3;
    const std::size_t point = note.find('.', from);
    newText = point == std::string_view::npos ? note.substr(from) : note.substr(from, std::min(note.size(), point + 3) - from);
  }
  if (newText == "####.##") return false;
  change = noteNumber(newText) - noteNumber(oldText);
  return true;
}

// The last raise: the latest history line with a new wage, and the change its note gives of the regular
// rate or the annual salary.
void readLastRaise() {
  RowVariables& v = rowVariables();
  rt::CLEAR(PREMPHST_DECL);
  PREH.EmployeeID = PRE.EmployeeID;
  rt::Scan lines(PREH_Key::KeyEmployeeID, 1);
  while (lines.next()) {
    if (PREH.NewWage.value().isZero() || PREH.Date <= v.LastRaiseDate) continue;
    v.LastRaiseDate = PREH.Date;
    const std::string note = PREH.ChangeNote.clip();
    rt::Decimal change;
    if (const std::size_t rate = note.find("Regular Rate changed from"); rate != std::string::npos) {
      if (noteChange(note, rate + 26, change)) v.LastRaiseAmount = change;
    } else if (const std::size_t salary = note.find("Annual Salary changed from"); salary != std::string::npos) {
      if (noteChange(note, salary + 27, change)) v.LastRaiseAmount = change;
    }
  }
}

// The distinct period-end dates and months of all the employee's checks.
void readWorkPeriods() {
  std::set<rt::Date> dates;
  std::set<std::pair<long, long>> months;
  rt::CLEAR(PRTRANS_DECL);
  PRTR.EmployeeID = PRE.EmployeeID;
  rt::Scan checks(PRTR_Key::KeyEmployeeID, 1);
  while (checks.next()) {
    dates.insert(PRTR.PeriodEndDate);
    months.insert({rt::year(PRTR.PeriodEndDate), rt::month(PRTR.PeriodEndDate)});
  }
  rowVariables().PayPeriods = static_cast<rt::ULong>(dates.size());
  rowVariables().MonthsWorked = static_cast<rt::ULong>(months.size());
}

void readYearTotals() {
  rt::CLEAR(PRPRIOR_DECL);
  PRP.EmployeeID = PRE.EmployeeID;
  PRP.Year = static_cast<rt::UShort>(rt::Decimal(CRH.EarningsYear).toInt());
  rt::GET(PRP_Key::KeyEmployeeYear);
  if (rt::ErrorCode() != 0) rt::CLEAR(PRPRIOR_DECL);
}

// The amounts a user without the payroll right may not see, zeroed in the employee's buffer before any
// filter or column reads them; an accrual earned in dollars is one of them.
void zeroEmployeeAmounts() {
  PRE.RegularRate = 0;
  PRE.OvertimeRate = 0;
  PRE.PremiumRate = 0;
  PRE.YearlySalary = 0;
  if (PRE.VacAccrualType == "D") PRE.VacEarned = 0;
  if (PRE.SickAccrualType == "D") PRE.SickEarned = 0;
  if (PRE.PenAccrualType == "D") PRE.PenEarned = 0;
}

void blankExpiry() {
  EXP.Document.clear();
  EXP.PolicyNumber.clear();
  EXP.Carrier.clear();
  EXP.ExpireDate = 0;
}

void blankHistory() {
  PREH.Date = 0;
  PREH.Type.clear();
  PREH.NewWage = 0;
  PREH.Description.clear();
}

// The employees, each as its expiring documents and history lines when the view shows their columns,
// else (or when it has none) as one row.
class EmployeeListingSource : public DetailRowSource {
 public:
  EmployeeListingSource(BuildRequest& req) : req_(req), employees_(req.builder().primaryFile, {}) {
    employees_.alsoOpen({&PRPRIOR_DECL, &EXPIRE_DECL, &PREMPHST_DECL, &PRTRANS_DECL, &PRTAXTBL_DECL});
  }
  long long count() override { return employees_.count(); }
  void open() override { employees_.open(); }
  bool nextMain() override {
    phase_ = Phase::Done;
    if (!employees_.next()) return false;
    if (!req_.admitEmployee()) return true;
    startEmployee();
    phase_ = Phase::Expiry;
    return true;
  }
  bool nextDetail() override {
    for (;;) {
      switch (phase_) {
        case Phase::Expiry:
          if (nextDetailRecord(build().expiryRows, EXPIRE_DECL, EXP_Key::KeyEmployeeID, [] { EXP.EmployeeID = PRE.EmployeeID; })) return true;
          blankExpiry();
          phase_ = Phase::History;
          continue;
        case Phase::History:
          if (nextDetailRecord(build().historyRows, PREMPHST_DECL, PREH_Key::KeyEmployeeID, [] { PREH.EmployeeID = PRE.EmployeeID; })) {
            if (req_.withholdsPayrollAmounts()) PREH.NewWage = 0;
            return true;
          }
          blankHistory();
          phase_ = Phase::Main;
          continue;
        case Phase::Main:
          phase_ = Phase::Done;
          if (!rowsFromDetails_) return true;
          continue;
        case Phase::Done:
          return false;
      }
    }
  }
  void close() override {
    details_.reset();
    employees_.close();
    // The amounts zeroed for the user and the wages blanked live only in the buffers: none is written.
    rt::CLEAR(PREMP_DECL);
    rt::CLEAR(PREMPHST_DECL);
  }
  void dropFilter() override { employees_.dropFilter(); }
  std::string error() const override { return error_.empty() ? employees_.error() : error_; }
  RecordSource* keyedSource() override { return &employees_; }

 private:
  enum class Phase { Expiry, History, Main, Done };

  EmployeeListingBuild& build() { return req_.state<EmployeeListingBuild>(); }

  void startEmployee() {
    const EmployeeListingBuild& b = build();
    RowVariables& v = rowVariables();
    v.LastRaiseAmount = 0;
    v.LastRaiseDate = 0;
    if (b.raise) readLastRaise();
    readYearTotals();
    setSocialSecurity();
    v.LastFPPosted = std::max(PRE.PostedPeriod, PRE.PostedPeriod2);
    if (req_.withholdsPayrollAmounts()) zeroEmployeeAmounts();
    setMaritalWords(b.federalMarried);
    if (b.workPeriods) readWorkPeriods();
    setAccrualTexts(b);
    rowsFromDetails_ = false;
    // No row sees the detail records of the employee before.
    blankExpiry();
    blankHistory();
  }

  // The next detail record of the employee in `file`, when the view shows that kind; a read error ends
  // the employee's records of that kind.
  template <class Start>
  bool nextDetailRecord(bool shown, const rt::FileDecl& file, const rt::Key& key, Start start) {
    if (!shown) return false;
    if (!details_ || detailsFile_ != &file) {
      rt::CLEAR(file);
      start();
      details_ = std::make_unique<rt::Scan>(key, 1);
      detailsFile_ = &file;
    }
    if (details_->next()) {
      rowsFromDetails_ = true;
      return true;
    }
    details_.reset();
    detailsFile_ = nullptr;
    return false;
  }

  BuildRequest& req_;
  RecordSource employees_;
  std::unique_ptr<rt::Scan> details_;
  const rt::FileDecl* detailsFile_ = nullptr;
  Phase phase_ = Phase::Done;
  bool rowsFromDetails_ = false;
  std::string error_;
};

std::unique_ptr<RowSource> employeeListingSource(BuildRequest& req) { return std::make_unique<EmployeeListingSource>(req); }

void afterEmployeeListingPrepare(BuildRequest& req) {
  EmployeeListingBuild& b = req.state<EmployeeListingBuild>();
  b.raise = uses(req, {"Last Raise Date", "Last Raise Amount"}, {"MOD:LASTRAISEDATE", "MOD:LASTRAISEAMOUNT"});
  b.workPeriods = uses(req, {"Months Worked", "Pay Periods"}, {"MOD:MONTHSWORKED", "MOD:PAYPERIODS"});
  b.accrualText[0] = uses(req, {"Vacation Accrual Desc."}, {"MOD:VACATIONDESCRIPTION"});
  b.accrualText[1] = uses(req, {"Sick Accrual Desc."}, {"MOD:SICKDESCRIPTION"});
  b.accrualText[2] = uses(req, {"Pension Accrual Desc."}, {"MOD:PENSIONDESCRIPTION"});
  b.expiryRows = uses(req, {"Document", "Policy Number", "Carrier", "Expiration Date"}, {});
  b.historyRows = uses(req, {"Emp Hst Date", "Emp Hst Type", "Emp Hst New Wage", "Emp Hst Desc"}, {});
  b.federalMarried = federalMarriedTable();
  // A view that shows a hidden amount says so even when no employee passes its filter.
  if (req.withholdsPayrollAmounts() &&
      uses(req, {"Regular Rate", "Overtime Rate", "Premium Rate", "Annual Salary", "Emp Hst New Wage", "Vacation Earned", "Sick Earned", "Pension Earned"}, {}))
    req.noteAmountsWithheld();
}

// An accrual earned in dollars is a payroll amount; one earned in hours is not.
bool employeeListingAmount(BuildRequest&, std::string_view source) {
  if (source == "PRE:VacEarned") return PRE.VacAccrualType == "D";
  if (source == "PRE:SickEarned") return PRE.SickAccrualType == "D";
  if (source == "PRE:PenEarned") return PRE.PenAccrualType == "D";
  return false;
}

}  // namespace

const BuilderHooks kEmployeeListingHooks{.makeSource = employeeListingSource,
                                         .afterPrepare = afterEmployeeListingPrepare,
                                         .isAmount = employeeListingAmount};

}  // namespace kesm2
