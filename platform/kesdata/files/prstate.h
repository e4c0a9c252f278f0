// PRSTATE: the states and provinces of the payroll tax setup, which also carry each state's sales-tax rate.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// 529 bytes; SalesTaxRate is the 58th field. The payroll settings are named as the report writer lists
// them; Reserved* fields are further payroll settings that this library carries without naming them.
// Unnamed0133 is one more payroll account, which the account-number lengthening converts by its offset.
#define PRSTATE_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, StateID, 2, 0, 0) /* @4 */ \
  X(STRING, StateName, 20, 0, 0) /* @6 */ \
  X(STRING, TaxID, 20, 0, 0) /* @26 */ \
  X(STRING, WithholdingAccount, 12, 0, 0) /* @46 */ \
  X(BYTE, Tax, 0, 0, 0) /* @58 */ \
  X(STRING, TaxBase, 1, 0, 0) /* @59 */ \
  X(BYTE, Cumulative, 0, 0, 0) /* @60 */ \
  X(STRING, StandardDed, 1, 0, 0) /* @61 */ \
  X(STRING, Exemptions, 1, 0, 0) /* @62 */ \
  X(BYTE, DeductFICA, 0, 0, 0) /* @63 */ \
  X(BYTE, DeductFederal, 0, 0, 0) /* @64 */ \
  X(USHORT, AnnualFedLimit, 0, 0, 0) /* @65 */ \
  X(STRING, AddWCEmployerAcct, 12, 0, 0) /* @67 */ \
  X(STRING, AddWCEmployeeAcct, 12, 0, 0) /* @79 */ \
  X(REAL, AddWCEmployerRate, 0, 0, 0) /* @91 */ \
  X(REAL, AddWCEmployeeRate, 0, 0, 0) /* @99 */ \
  X(BYTE, AddWCDed, 0, 0, 0) /* @107 */ \
  X(STRING, SDIAccount, 12, 0, 0) /* @108 */ \
  X(DECIMAL, SDIWageLimit, 15, 2, 0) /* @120 */ \
  X(DECIMAL, SDIRate, 5, 2, 0) /* @128 */ \
  X(STRING, Reserved0131, 2, 0, 0) /* @131 */ \
  X(STRING, Unnamed0133, 12, 0, 0) /* @133 */ \
  X(STRING, UnempEmployerAcct, 12, 0, 0) /* @145 */ \
  X(STRING, UnemEmployeeAcct, 12, 0, 0) /* @157 */ \
  X(REAL, UnempEmployerRate, 0, 0, 0) /* @169 */ \
  X(REAL, UnempEmployeeRate, 0, 0, 0) /* @177 */ \
  X(DECIMAL, UnempWageLimit, 15, 2, 0) /* @185 */ \
  X(STRING, WCEmployerAcct, 12, 0, 0) /* @193 */ \
  X(STRING, WCEmployeeAcct, 12, 0, 0) /* @205 */ \
  X(BYTE, WCBase, 0, 0, 0) /* @217 */ \
  X(BYTE, WCDeduction, 0, 0, 0) /* @218 */ \
  X(DECIMAL, WCWageLimit, 15, 2, 0) /* @219 */ \
  X(DECIMAL, WCModFactor, 7, 3, 0) /* @227 */ \
  X(DECIMAL, WCPayPeriodLimit, 15, 2, 0) /* @231 */ \
  X(STRING, LBEmployerAcct, 12, 0, 0) /* @239 */ \
  X(STRING, LBEmployeeAcct, 12, 0, 0) /* @251 */ \
  X(BYTE, LBBase, 0, 0, 0) /* @263 */ \
  X(BYTE, LBDeduction, 0, 0, 0) /* @264 */ \
  X(DECIMAL, LBWageLimit, 15, 2, 0) /* @265 */ \
  X(DECIMAL, LBModFactor, 7, 3, 0) /* @273 */ \
  X(DECIMAL, LBPayPeriodLimit, 7, 2, 0) /* @277 */ \
  X(STRING, Reserved0281, 14, 0, 0) /* @281 */ \
  X(STRING, Reserved0295, 14, 0, 0) /* @295 */ \
  X(STRING, Reserved0309, 14, 0, 0) /* @309 */ \
  X(STRING, Reserved0323, 14, 0, 0) /* @323 */ \
  X(STRING, Reserved0337, 14, 0, 0) /* @337 */ \
  X(STRING, Reserved0351, 14, 0, 0) /* @351 */ \
  X(STRING, Reserved0365, 14, 0, 0) /* @365 */ \
  X(STRING, Reserved0379, 14, 0, 0) /* @379 */ \
  X(STRING, Reserved0393, 14, 0, 0) /* @393 */ \
  X(STRING, Reserved0407, 14, 0, 0) /* @407 */ \
  X(STRING, Reserved0421, 14, 0, 0) /* @421 */ \
  X(STRING, Reserved0435, 14, 0, 0) /* @435 */ \
  X(STRING, Reserved0449, 14, 0, 0) /* @449 */ \
  X(STRING, Reserved0463, 14, 0, 0) /* @463 */ \
  X(STRING, Reserved0477, 36, 0, 0) /* @477 */ \
  X(REAL, SalesTaxRate, 0, 0, 0) /* @513 sales-tax rate in percent */ \
  X(STRING, Reserved0521, 8, 0, 0) /* @521 */

#define PRSTATE_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyStateID, "StateID", kUnique | kNoCase)
RT_DATA_FILE_H(PRSTATE, PRS, PRSTATE_FIELDS, PRSTATE_KEYS)

}  // namespace kesdata
