// APINVPMT: payables invoice payments.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier; and the
// payment's check, invoice and job, which the check register reads.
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
  X(STRING, Reserved0055, 52, 0, 0) /* @55 */ \
  X(STRING, Unnamed0107, 12, 0, 0) /* @107 */ \
  X(STRING, Unnamed0119, 12, 0, 0) /* @119 */

#define APINVPMT_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyCheckNumber, "CheckNo", kDup)
RT_DATA_FILE_H(APINVPMT, APIP, APINVPMT_FIELDS, APINVPMT_KEYS)

}  // namespace kesdata
