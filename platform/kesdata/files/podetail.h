// PODETAIL: purchase order lines. The account, job and cost-code fields sit at the byte offsets where the
// account-number and job-number lengthenings read them; the line's order and sequence and its flags are carved
// from the bytes before them, the rest of the line follows the account.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PODETAIL_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(ULONG, POID, 0, 0, 0) /* @4 */ \
  X(ULONG, SequenceNo, 0, 0, 0) /* @8 */ \
  X(BYTE, Taxable, 0, 0, 0) /* @12 */ \
  X(BYTE, TextFlag, 0, 0, 0) /* @13 */ \
  X(STRING, Reserved0014, 2, 0, 0) /* @14 */ \
  X(STRING, JobID, 10, 0, 0) /* @16 */ \
  X(STRING, CostCode, 14, 0, 0) /* @26 */ \
  X(STRING, Account, 12, 0, 0) /* @40 */ \
  X(STRING, ItemID, 15, 0, 0) /* @52 */ \
  X(STRING, DetailType, 11, 0, 0) \
  X(STRING, Description, 200, 0, 0) \
  X(DECIMAL, QtyOrdered, 15, 4, 0) \
  X(REAL, UnitPrice, 0, 0, 0) \
  X(DECIMAL, TotalAmount, 15, 2, 0) \
  X(DECIMAL, QtyInvoiced, 15, 4, 0) \
  X(DECIMAL, QtyRcvdNotInvoiced, 15, 4, 0) \
  X(STRING, EquipmentID, 10, 0, 0) \
  X(STRING, CostCategory, 10, 0, 0) \
  X(STRING, Text, 1000, 0, 0) \
  X(ULONG, DetailID, 0, 0, 0)

#define PODETAIL_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyPOID, "POID,SequenceNo", kDup)
RT_DATA_FILE_H(PODETAIL, POD, PODETAIL_FIELDS, PODETAIL_KEYS)

}  // namespace kesdata
