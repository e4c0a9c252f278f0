// APDETAIL: payables invoice lines.
// Declared as far as the account-number and job-number lengthenings and the job views read it: its account,
// job and cost-code fields and its description (which holds the account of a "G/L Account" line) at their byte
// offsets, the rest of the record as Reserved filler up to the last of them, after the record's identifier,
// which the ledger's lines name.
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
  X(STRING, Reserved0055, 34, 0, 0) /* @55 */ \
  X(STRING, Description, 100, 0, 0) /* @89 */

#define APDETAIL_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(APDETAIL, APD, APDETAIL_FIELDS, APDETAIL_KEYS)

}  // namespace kesdata
