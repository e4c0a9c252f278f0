// The payroll rights rule and the table of payroll amounts (payroll_rights.h).
#include "platform/kesdata/payroll_rights.h"

#include <vector>

#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/files/premp.h"
#include "platform/kesdata/files/prtrans.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/kept_buffer.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesdata {
namespace {

using F = std::string_view;

// clang-format off
// The employee's pay: rates, salary, accruals (dollars, for an accrual kept in dollars) with their rates
// and limits. The charge rates (what a job is billed) and the additional withholdings the employee asked
// for are no pay: the views show them to every user.
constexpr F kEmployee[] = {"RegularRate", "OvertimeRate", "PremiumRate", "YearlySalary", "VacEarned", "SickEarned",
                           "PenEarned", "VacAccrualRate", "SickAccrualRate", "PenAccrualRate", "VacLimit",
                           "SickLimit", "PenLimit"};
// A check: its pay, taxes and accruals; its hours are no amounts.
constexpr F kCheck[] = {"GrossPay", "RegEarnings", "OvtEarnings", "PremiumEarnings", "NetPay", "TXFringes", "NonTaxPay",
                        "VacationPay", "SickPay", "PensionPay", "Federal", "SSWithheld", "SSAccrued", "MCWithheld",
                        "MCAccrued", "FedUnemp", "State", "Local", "WCWithheld", "WCAccrued", "LiabWithheld",
                        "LiabAccrued", "StateUnempWith", "StateUnempAccr", "SDIWithheld"};
constexpr F kCheckDeduction[] = {"Amount", "MatchAmount"};
// A check's line and a timesheet's line: pay rates and earnings (the insurance rates are the company's).
constexpr F kCheckLine[] = {"RegRate", "RegEarnings", "OvtRate", "OvtEarnings", "PremiumRate", "PremiumEarnings", "Amount",
                            "StateWith", "LocWith", "Loc2With", "SSAccrual", "FedUnempAccr", "StateUnempAccr",
                            "StateUnempWith", "MCAccrual", "WCEmplr", "WCEmple", "LBEmplr", "LBEmple", "FRTotal",
                            "SDIWithheld", "WCGross", "LBGross", "Deduction", "StateUnempWages"};
constexpr F kTimesheetLine[] = {"RegRate", "RegEarnings", "OvtRate", "OvtEarnings", "PremiumRate", "PremiumEarnings", "Amount"};
// Prior earnings by year: every amount the user keeps; the hours are no amounts.
constexpr F kPriorFederal[] = {
    "Q1FedGrossUser", "Q2FedGrossUser", "Q3FedGrossUser", "Q4FedGrossUser", "YTDFedGrossUser",
    "Q1OtherPayUser", "Q2OtherPayUser", "Q3OtherPayUser", "Q4OtherPayUser", "YTDOtherPayUser",
    "Q1FedTaxUser", "Q2FedTaxUser", "Q3FedTaxUser", "Q4FedTaxUser", "YTDFedTaxUser",
    "Q1SocialSecurityUser", "Q2SocialSecurityUser", "Q3SocialSecurityUser", "Q4SocialSecurityUser", "YTDSocialSecurityUser",
    "Q1MedicareUser", "Q2MedicareUser", "Q3MedicareUser", "Q4MedicareUser", "YTDMedicareUser",
    "YTDVacDollarsUser", "YTDSickDollarsUser", "YTDPenDollarsUser"};
constexpr F kPriorState[] = {
    "Q1StateGrossUser", "Q2StateGrossUser", "Q3StateGrossUser", "Q4StateGrossUser", "YTDStateGrossUser",
    "Q1StateTaxUser", "Q2StateTaxUser", "Q3StateTaxUser", "Q4StateTaxUser", "YTDStateTaxUser",
    "Q1StateOtherPayUser", "Q2StateOtherPayUser", "Q3StateOtherPayUser", "Q4StateOtherPayUser", "YTDStateOtherPayUser",
    "Q1StateNonTaxableDedUser", "Q2StateNonTaxableDedUser", "Q3StateNonTaxableDedUser", "Q4StateNonTaxableDedUser",
    "YTDStateNonTaxableDedUser",
    "Q1DisabilityUser", "Q2DisabilityUser", "Q3DisabilityUser", "Q4DisabilityUser", "YTDDisabilityUser",
    "Q1UnempEmployeeUser", "Q2UnempEmployeeUser", "Q3UnempEmployeeUser", "Q4UnempEmployeeUser", "YTDUnempEmployeeUser",
    "Q1LiabEmployeeUser", "Q2LiabEmployeeUser", "Q3LiabEmployeeUser", "Q4LiabEmployeeUser", "YTDLiabEmployeeUser",
    "Q1WCEmployeeUser", "Q2WCEmployeeUser", "Q3WCEmployeeUser", "Q4WCEmployeeUser", "YTDWCEmployeeUser",
    "Q1UnemploymentWagesUser", "Q2UnemploymentWagesUser", "Q3UnemploymentWagesUser", "Q4UnemploymentWagesUser",
    "YTDUnemploymentWagesUser"};
constexpr F kPriorLocal[] = {
    "Q1LocalGrossUser", "Q2LocalGrossUser", "Q3LocalGrossUser", "Q4LocalGrossUser", "YTDLocalGrossUser",
    "Q1LocalTaxUser", "Q2LocalTaxUser", "Q3LocalTaxUser", "Q4LocalTaxUser", "YTDLocalTaxUser",
    "Q1LocalOtherPayUser", "Q2LocalOtherPayUser", "Q3LocalOtherPayUser", "Q4LocalOtherPayUser", "YTDLocalOtherPayUser",
    "Q1LocalNonTaxableDedUser", "Q2LocalNonTaxableDedUser", "Q3LocalNonTaxableDedUser", "Q4LocalNonTaxableDedUser",
    "YTDLocalNonTaxableDedUser"};
constexpr F kPriorDeduction[] = {"Quarter1User", "Quarter2User", "Quarter3User", "Quarter4User", "YearUser",
                                 "MatchQuarter1User", "MatchQuarter2User", "MatchQuarter3User", "MatchQuarter4User",
                                 "MatchYearUser"};
// An employee's standard deduction: its rate and what it took; its limits are the deduction's setup.
constexpr F kEmployeeDeduction[] = {"Rate", "Month", "PriorYear", "MatchAmount", "MatchMonth"};
constexpr F kEmployeeHistory[] = {"NewWage"};
// A check's union fringe and a union table's line: the fringe rates and amounts.
constexpr F kUnionFringe[] = {"RegularRate", "OvertimeRate", "PremiumRate", "Amount"};
constexpr F kUnionTableLine[] = {"Rate", "OvertimeRate", "PremiumRate"};

// Each payroll file: its employee number field, or (a check's records) its check number field, whose
// check names the employee; then its amounts. A union table's lines and a timesheet's lines are looked
// at for their amounts only (no module window opens them on their own).
constexpr PayrollFile kFiles[] = {
    {"PREMP", "EmployeeID", kEmployee},
    {"PRTRANS", "EmployeeID", kCheck},
    {"PRTDED", {}, kCheckDeduction, "TransID"},
    {"PRDETAIL", {}, kCheckLine, "TransID"},
    {"PRUNTRAN", {}, kUnionFringe, "TransID"},
    {"PRTIMHD", "EmployeeID", {}},
    {"PRTIMDET", {}, kTimesheetLine},
    {"PRPRIOR", "EmployeeID", kPriorFederal},
    {"PRPRIORS", "EmployeeID", kPriorState},
    {"PRPRIORL", "EmployeeID", kPriorLocal},
    {"PRPRIORD", "EmployeeID", kPriorDeduction},
    {"PREMPD", "EmployeeID", kEmployeeDeduction},
    {"PREMPS", "EmployeeID", {}},
    {"PREMPL", "EmployeeID", {}},
    {"PREMPHST", "EmployeeID", kEmployeeHistory},
    {"PRUNDET", {}, kUnionTableLine},
};

struct NeverShown {
  F file, field;
};
constexpr NeverShown kNeverShown[] = {{"PREMP", "VoucherPassword"}};
// clang-format on

// A number field of the file's buffer; 0 when the file has no such field.
long long numberOf(const rt::FileDecl& file, std::string_view field) {
  const int index = file.layout.indexOf(field);
  return index < 0 ? 0 : file.fieldRef(index).number().toInt();
}

enum class Employee { Executive, NotExecutive, Unknown };

// The executive flag of an employee by number, read into PREMP's buffer while it is kept.
Employee employeeByNumber(long long id) {
  rt::KeptBuffer kept(PREMP_DECL);
  rt::CLEAR(PREMP_DECL);
  PRE.EmployeeID = static_cast<rt::UShort>(id);
  rt::GET(PRE_Key::KeyEmployeeID);
  const int code = rt::ErrorCode();
  const bool executive = code == 0 && PRE.Executive != 0;
  rt::clearError();
  if (code == rt::kRecordNotFound) return Employee::NotExecutive;
  if (code != 0) return Employee::Unknown;
  return executive ? Employee::Executive : Employee::NotExecutive;
}

// The employee of a check by its number, read into PRTRANS's buffer while it is kept; 0 when none.
long long checkEmployee(long long transId, bool& readFailed) {
  rt::KeptBuffer kept(PRTRANS_DECL);
  rt::CLEAR(PRTRANS_DECL);
  PRTR.TransID = static_cast<rt::Long>(transId);
  rt::GET(PRTR_Key::KeyTransID);
  const int code = rt::ErrorCode();
  const long long employee = code == 0 ? static_cast<long long>(PRTR.EmployeeID) : 0;
  rt::clearError();
  readFailed = code != 0 && code != rt::kRecordNotFound;
  return employee;
}

}  // namespace

PayrollRights payrollRights(const UserRecord& user) {
  if (!user.found()) return {};
  return payrollRights(user.row);
}

PayrollRights payrollRights(const USERFILE_Record& row) {
  return {userRight(row, kPayrollAmountsRight) != 0, userRight(row, kExecutivesRight) != 0};
}

PayrollRights currentPayrollRights() { return payrollRights(userRecord(USERID.view())); }

std::span<const PayrollFile> payrollFiles() { return kFiles; }

const PayrollFile* payrollFile(std::string_view fileLabel) {
  for (const PayrollFile& f : kFiles)
    if (rt::equalNoCase(f.file, fileLabel)) return &f;
  return nullptr;
}

bool isPayrollAmount(std::string_view fileLabel, std::string_view field) {
  const PayrollFile* f = payrollFile(fileLabel);
  if (f == nullptr) return false;
  for (std::string_view amount : f->amounts)
    if (rt::equalNoCase(amount, field)) return true;
  return false;
}

bool isNeverShown(std::string_view fileLabel, std::string_view field) {
  for (const NeverShown& n : kNeverShown)
    if (rt::equalNoCase(n.file, fileLabel) && rt::equalNoCase(n.field, field)) return true;
  return false;
}

bool belongsToExecutive(const rt::FileDecl& file) {
  if (&file == &PREMP_DECL) return PRE.Executive != 0;
  const PayrollFile* payroll = payrollFile(file.label);
  if (payroll == nullptr) return false;
  rt::OpenFiles files{&PREMP_DECL, &PRTRANS_DECL};
  if (!files.ok()) {
    rt::clearError();
    return true;  // the employee cannot be looked at: withheld, as from a user without the right
  }
  long long employee = 0;
  if (!payroll->employee.empty()) {
    employee = numberOf(file, payroll->employee);
  } else if (!payroll->check.empty()) {
    bool readFailed = false;
    employee = checkEmployee(numberOf(file, payroll->check), readFailed);
    if (readFailed) return true;
  }
  if (employee == 0) return false;
  return employeeByNumber(employee) != Employee::NotExecutive;
}

bool withholdsRecord(const PayrollRights& rights, const rt::FileDecl& file) {
  return !rights.executives && belongsToExecutive(file);
}

bool refusesToOpen(const PayrollRights& rights, const rt::FileDecl& file) {
  if (!withholdsRecord(rights, file)) return false;
  rt::message("User " + USERID.clip() + " is not allowed to view this Executive Employee.", "Insufficient Access Level");
  return true;
}

}  // namespace kesdata
