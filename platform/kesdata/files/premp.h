// PREMP: the payroll employee master, one row per employee.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Money is DECIMAL(15,2); accrual limits DECIMAL(15,4); exemptions and pay periods DECIMAL(3,0).
// FullName keys KeyEmployeeName. The marital status, federal tax table, posted periods and accrual rules
// sit in the filler before the account at byte 1552, which stays there.
#define PREMP_FIELDS(X) \
  X(USHORT, EmployeeID, 0, 0, 0) \
  X(STRING, ExternalID, 20, 0, 0) \
  X(STRING, FullName, 50, 0, 0) \
  X(STRING, FirstName, 20, 0, 0) \
  X(STRING, LastName, 20, 0, 0) \
  X(STRING, Middle, 20, 0, 0) \
  X(BYTE, Status, 0, 0, 0) \
  X(LONG, SSN, 0, 0, 0) \
  X(DECIMAL, FedExempt, 3, 0, 0) \
  X(DECIMAL, StateExempt, 3, 0, 0) \
  X(STRING, Phone, 20, 0, 0) \
  X(STRING, Phone2, 20, 0, 0) \
  X(STRING, Email, 60, 0, 0) \
  X(STRING, Email2, 60, 0, 0) \
  X(STRING, Address1, 50, 0, 0) \
  X(STRING, Address2, 50, 0, 0) \
  X(STRING, City, 30, 0, 0) \
  X(STRING, State, 2, 0, 0) \
  X(STRING, Zip, 10, 0, 0) \
  X(STRING, WComp, 8, 0, 0) \
  X(STRING, Liability, 8, 0, 0) \
  X(STRING, Certified, 8, 0, 0) \
  X(STRING, LBState, 2, 0, 0) \
  X(STRING, WCompState, 2, 0, 0) \
  X(STRING, TaxState, 2, 0, 0) \
  X(STRING, UnempState, 2, 0, 0) \
  X(STRING, DriverLicense, 20, 0, 0) \
  X(DATE, BirthDate, 0, 0, 0) \
  X(DATE, HireDate, 0, 0, 0) \
  X(DATE, TerminationDate, 0, 0, 0) \
  X(DATE, ReHireDate, 0, 0, 0) \
  X(DATE, LastDateWorked, 0, 0, 0) \
  X(STRING, TerminationReason, 200, 0, 0) \
  X(STRING, Classification, 15, 0, 0) \
  X(BYTE, ProjectManager, 0, 0, 0) \
  X(BYTE, Superintendent, 0, 0, 0) \
  X(USHORT, DefaultUnion, 0, 0, 0) \
  X(DECIMAL, PayPeriods, 3, 0, 0) \
  X(STRING, PayType, 10, 0, 0) \
  X(REAL, RegularRate, 0, 0, 0) \
  X(REAL, OvertimeRate, 0, 0, 0) \
  X(REAL, PremiumRate, 0, 0, 0) \
  X(DECIMAL, YearlySalary, 15, 2, 0) \
  X(DECIMAL, ChargeRate, 9, 2, 0) \
  X(DECIMAL, ChargeRate2, 9, 2, 0) \
  X(DECIMAL, ChargeRate3, 9, 2, 0) \
  X(STRING, Sex, 6, 0, 0) \
  X(STRING, EthnicCode, 16, 0, 0) \
  X(BYTE, Executive, 0, 0, 0) \
  X(BYTE, MailingLabel, 0, 0, 0) \
  X(BYTE, NonResidentAlien, 0, 0, 0) \
  X(BYTE, Disabled, 0, 0, 0) \
  X(BYTE, Veteran, 0, 0, 0) \
  X(BYTE, DirectDeposit, 0, 0, 0) \
  X(STRING, EmergencyCont, 30, 0, 0) \
  X(STRING, EmergencyContRelationship, 20, 0, 0) \
  X(STRING, EmergencyContPhone, 20, 0, 0) \
  X(STRING, EmergencyContMobile, 20, 0, 0) \
  X(REAL, VacEarned, 0, 0, 0) \
  X(REAL, SickEarned, 0, 0, 0) \
  X(REAL, PenEarned, 0, 0, 0) \
  X(DECIMAL, VacLimit, 15, 4, 0) \
  X(DECIMAL, SickLimit, 15, 4, 0) \
  X(DECIMAL, PenLimit, 15, 4, 0) \
  X(STRING, VoucherPassword, 20, 0, 0) \
  X(DECIMAL, AdditionalFederal, 15, 2, 0) \
  X(BYTE, MaritalStatus, 0, 0, 0) /* @987: 1 married */ \
  X(USHORT, FedTaxTable, 0, 0, 0) /* the federal tax table's number (PRTAXTBL) */ \
  X(USHORT, PostedPeriod, 0, 0, 0) \
  X(USHORT, PostedPeriod2, 0, 0, 0) \
  X(STRING, VacAccrualType, 1, 0, 0) /* 'H' hours, 'D' dollars */ \
  X(REAL, VacAccrualRate, 0, 0, 0) \
  X(DECIMAL, VacIntervals, 15, 2, 0) \
  X(STRING, VacIntervalUnit, 10, 0, 0) \
  X(DATE, VacAccrualDate, 0, 0, 0) \
  X(STRING, SickAccrualType, 1, 0, 0) \
  X(REAL, SickAccrualRate, 0, 0, 0) \
  X(DECIMAL, SickIntervals, 7, 2, 0) \
  X(STRING, SickIntervalUnit, 10, 0, 0) \
  X(DATE, SickAccrualDate, 0, 0, 0) \
  X(STRING, PenAccrualType, 1, 0, 0) \
  X(REAL, PenAccrualRate, 0, 0, 0) \
  X(DECIMAL, PenIntervals, 7, 2, 0) \
  X(STRING, PenIntervalUnit, 10, 0, 0) \
  X(DATE, PenAccrualDate, 0, 0, 0) \
  X(STRING, Unnamed1079, 10, 0, 0) /* @1079 */ \
  X(STRING, Unnamed1089, 14, 0, 0) /* @1089 */ \
  X(STRING, Reserved1103, 449, 0, 0) /* @1103 */ \
  X(STRING, Unnamed1552, 12, 0, 0) \
  KESDATA_USER_DEFINED_FIELDS(X)

// Employees are reached in two ways: by EmployeeID, which must be unique, or by last name and then
// first name. The name key takes duplicates, since two people can share a name, and ignores case,
// so "Smith, Ann" and "SMITH, ANN" count as equal. A search by name can therefore stop at the
// wrong person and has to be settled by EmployeeID, the number the deduction, state and locality
// rows also store. FullName is in neither key, so changing it alone does not move the row. The key
// parts are quoted text: renaming LastName in the field list does not rename it here.
#define PREMP_KEYS(K) \
  K(KeyEmployeeID, "EmployeeID", kUnique | kPrimary) \
  K(KeyEmployeeName, "LastName,FirstName", kDup | kNoCase)
// Both lists are passed by name, so they must be defined above this line and stay defined for
// premp.cpp, which passes them again. The row is packed in list order, so a changed width moves
// every field after it. From MaritalStatus at 987 the tax, period and accrual fields take 92 bytes
// and end at 1079; then 10, 14 and 449 bytes reach 1552, where the 12-byte account ends at 1564. A
// field carved out of Reserved1103 must shorten it by its own size: a DATE takes 4 bytes and
// leaves 445.
RT_DATA_FILE_H(PREMP, PRE, PREMP_FIELDS, PREMP_KEYS)

}  // namespace kesdata
