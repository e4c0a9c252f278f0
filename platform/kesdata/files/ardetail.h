// ARDETAIL: receivables invoice lines.
// Declared as far as this library reads it: the account fields that the account-number lengthening rewrites and the
// line's invoice, item, quantity, prices and flags that the invoice detail view shows, each at its byte offset, the
// rest as Reserved filler; the line's text follows the last account field.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARDETAIL_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(ULONG, InvoiceID, 0, 0, 0) /* @4 */ \
  X(ULONG, SequenceNo, 0, 0, 0) /* @8 */ \
  X(STRING, ItemID, 15, 0, 0) /* @12 */ \
  X(STRING, Description, 150, 0, 0) /* @27 */ \
  X(DECIMAL, Quantity, 17, 4, 0) /* @177 */ \
  X(STRING, UnitName, 8, 0, 0) /* @186 */ \
  X(DECIMAL, UnitPrice, 31, 15, 0) /* @194 */ \
  X(DECIMAL, Amount, 15, 2, 0) /* @210 */ \
  X(BYTE, Taxable, 0, 0, 0) /* @218 */ \
  X(BYTE, EquipmentRental, 0, 0, 0) /* @219 */ \
  X(STRING, Reserved0220, 6, 0, 0) /* @220 */ \
  X(STRING, GLAccount, 12, 0, 0) /* @226 */ \
  X(STRING, EquipmentID, 10, 0, 0) /* @238 */ \
  X(BYTE, TextFlag, 0, 0, 0) /* @248 */ \
  X(BYTE, RelieveInventory, 0, 0, 0) /* @249 */ \
  X(STRING, LocationID, 10, 0, 0) /* @250 */ \
  X(STRING, BinID, 10, 0, 0) /* @260 */ \
  X(BYTE, CostCodeBilling, 0, 0, 0) /* @270 */ \
  X(DECIMAL, CostOfGoodsSold, 15, 2, 0) /* @271: per unit of the quantity */ \
  X(BYTE, FinanceCharge, 0, 0, 0) /* @279 */ \
  X(STRING, CostCode, 14, 0, 0) /* @280 */ \
  X(STRING, Reserved0294, 42, 0, 0) /* @294 */ \
  X(STRING, IncomeAccount, 12, 0, 0) /* @336 */ \
  X(STRING, Text, 1000, 0, 0) /* @348 */

#define ARDETAIL_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyInvoiceID, "InvoiceID,SequenceNo", kDup)
RT_DATA_FILE_H(ARDETAIL, ARD, ARDETAIL_FIELDS, ARDETAIL_KEYS)

}  // namespace kesdata
