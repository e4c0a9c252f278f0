// The payroll rights of a user and the payroll fields they guard: one rule for every window that shows a
// payroll record, the report writer's views and the module windows alike.
//
// - The payroll-amounts right (USERFILE byte 287) lets a user see pay rates, salaries, earnings, taxes,
//   deductions and fringes. A view shows such an amount as 0 to a user without it; a form does not show
//   it at all and writes none back.
// - The executive right (byte 288) lets a user see the records of executive employees (PRE:Executive not
//   0) and the records that belong to them.
// - A user without a USERFILE row, or whose row cannot be read, has neither right.
// - A voucher password is shown to nobody.
//
// Which fields are payroll amounts is data: one list per data file below (payroll_rights.cpp), kept in
// step with the amounts the report writer's views withhold.
#pragma once
#include <span>
#include <string_view>

#include "platform/kesdata/user_record.h"
#include "platform/runtime/store/filedecl.h"

namespace kesdata {

inline constexpr int kPayrollAmountsRight = 287;
inline constexpr int kExecutivesRight = 288;

struct PayrollRights {
  bool amounts = false;     // may see payroll amounts
  bool executives = false;  // may see executive employees
};

// The rights of a user's row as userRecord read it.
PayrollRights payrollRights(const UserRecord& user);
// The rights a row grants, for a caller that keeps the row it read (a user without one keeps a cleared
// row, which grants neither).
PayrollRights payrollRights(const USERFILE_Record& row);
// The rights of the user this thread runs for (USERID).
PayrollRights currentPayrollRights();

// A payroll data file: its payroll amounts, and how a record names the employee it belongs to.
struct PayrollFile {
  std::string_view file;      // the data file's label ("PRTRANS")
  std::string_view employee;  // the employee number field ("EmployeeID"); blank: see `check`
  std::span<const std::string_view> amounts;  // field names, as declared
  std::string_view check{};   // the check number field ("TransID") of a check's record: the check's employee
};

// Every payroll data file with amounts or an employee, in one table.
std::span<const PayrollFile> payrollFiles();
// A file's row by its label (case-insensitive); nullptr for a file that holds no payroll amounts.
const PayrollFile* payrollFile(std::string_view fileLabel);

// Whether a field of a data file is a payroll amount (names compared case-insensitively).
bool isPayrollAmount(std::string_view fileLabel, std::string_view field);
// Whether a field is shown to nobody (PREMP's VoucherPassword).
bool isNeverShown(std::string_view fileLabel, std::string_view field);

// Whether the record in this thread's buffer of `file` is an executive employee or belongs to one: the
// employee (and a check's record's check) is read by its number with the file's buffer kept as it was.
// A record whose employee is not on file belongs to no executive; one whose employee cannot be read for
// an error is taken for an executive's (withheld rather than shown).
bool belongsToExecutive(const rt::FileDecl& file);

// Whether the record in this thread's buffer of `file` is withheld from a user with these rights: one of
// an executive employee, or belonging to one, from a user without the executive right. Every window that
// lists or opens employee or payroll records asks this.
bool withholdsRecord(const PayrollRights& rights, const rt::FileDecl& file);

// Whether the record in this thread's buffer of `file` is withheld from a user with these rights, the
// refusal shown when it is: "User " + USERID + " is not allowed to view this Executive Employee.", titled
// "Insufficient Access Level", the one text of every window that refuses to open such a record. A window
// asks this before it shows the record, lets another window edit it or writes it.
bool refusesToOpen(const PayrollRights& rights, const rt::FileDecl& file);

}  // namespace kesdata
