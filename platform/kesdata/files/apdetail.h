// APDETAIL: payables invoice lines.
// Declared as far as the account-number and job-number lengthenings and the job views read it: its account,
// job and cost-code fields and its description (which holds the account of a "G/L Account" line) at their byte
// offsets, the rest of the record as Reserved filler up to the last of them, after the record's identifier,
// which the ledger's lines name; the invoice's lines in its invoice key, with the equipment, item, quantity and
// amounts the invoice detail view reads (the equipment fields and the taxable flag carved from the filler, the
// rest after the description).
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define APDETAIL_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(ULONG, InvoiceID, 0, 0, 0) /* @4 */ \
  X(STRING, ControlAccount, 12, 0, 0) /* @8 */ \
  X(STRING, DetailType, 11, 0, 0) /* @20 */ \
  X(STRING, JobID, 10, 0, 0) /* @31 */ \
  X(STRING, CostCode, 14, 0, 0) /* @41 */ \
  X(STRING, EquipmentID, 10, 0, 0) /* @55 */ \
  X(STRING, CostCategory, 10, 0, 0) /* @65 */ \
  X(BYTE, Taxable, 0, 0, 0) /* @75 */ \
  X(STRING, Reserved0076, 13, 0, 0) /* @76 */ \
  X(STRING, Description, 100, 0, 0) /* @89 */ \
  X(STRING, ItemID, 15, 0, 0) /* @189 */ \
  X(STRING, LocationID, 10, 0, 0) /* @204 */ \
  X(STRING, BinID, 10, 0, 0) /* @214 */ \
  X(DECIMAL, Quantity, 15, 4, 0) /* @224 */ \
  X(DECIMAL, UnitCost, 31, 15, 0) /* @232 */ \
  X(STRING, UnitName, 8, 0, 0) /* @248 */ \
  X(DECIMAL, Amount, 15, 2, 0) /* @256 */ \
  X(DECIMAL, TaxAmount, 15, 2, 0) /* @264 */ \
  X(DECIMAL, TotalAmount, 15, 2, 0) /* @272 */

#define APDETAIL_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyInvoiceID, "InvoiceID,RecordID", kUnique)
RT_DATA_FILE_H(APDETAIL, APD, APDETAIL_FIELDS, APDETAIL_KEYS)

}  // namespace kesdata
