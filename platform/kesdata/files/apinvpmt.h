// APINVPMT: payables invoice payments.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier; and the
// payment's check, invoice and job, which the check register reads; the date, period, amounts and co-payee that
// the invoice payment view reads, carved from the filler before the account fields.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define APINVPMT_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, CheckNo, 15, 0, 0) /* @4 */ \
  X(ULONG, InvoiceID, 0, 0, 0) /* @19 */ \
  X(STRING, JobID, 10, 0, 0) /* @23 */ \
  X(STRING, Reserved0033, 10, 0, 0) /* @33 */ \
  X(STRING, CheckingAccount, 12, 0, 0) /* @43 */ \
  X(DATE, PaidDate, 0, 0, 0) /* @55 */ \
  X(USHORT, FPPaid, 0, 0, 0) /* @59 */ \
  X(STRING, FPPaidLabel, 5, 0, 0) /* @61 */ \
  X(DECIMAL, AmountPaid, 15, 2, 0) /* @66 */ \
  X(DECIMAL, DiscountTaken, 17, 2, 0) /* @74 */ \
  X(DECIMAL, RetentionPaid, 15, 2, 0) /* @83 */ \
  X(ULONG, CoPayee, 0, 0, 0) /* @91 */ \
  X(STRING, Reserved0095, 12, 0, 0) /* @95 */ \
  X(STRING, Unnamed0107, 12, 0, 0) /* @107 */ \
  X(STRING, Unnamed0119, 12, 0, 0) /* @119 */

#define APINVPMT_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyCheckNumber, "CheckNo", kDup) \
  K(KeyInvoiceID, "InvoiceID,RecordID", kUnique)
RT_DATA_FILE_H(APINVPMT, APIP, APINVPMT_FIELDS, APINVPMT_KEYS)

}  // namespace kesdata
