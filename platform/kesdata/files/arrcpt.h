// ARRCPT: receivables receipts.
// Declared as far as this library reads it: the account fields that the account-number lengthening rewrites, and the
// receipt's number and customer at the places they hold in the batch file ARRCPTB, and the job, date and amount that
// the job views show; each field at its byte offset (@offset), the rest as Reserved filler.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARRCPT_FIELDS(X) \
  X(ULONG, ReceiptNumber, 0, 0, 0) /* @0 */ \
  X(ULONG, CustomerID, 0, 0, 0) /* @4 */ \
  X(STRING, JobID, 10, 0, 0) /* @8 */ \
  X(DATE, ReceiptDate, 0, 0, 0) /* @18 */ \
  X(DECIMAL, Amount, 15, 2, 0) /* @22 */ \
  X(STRING, Reserved0030, 66, 0, 0) /* @30 */ \
  X(STRING, Unnamed0096, 12, 0, 0) /* @96 */ \
  X(STRING, Reserved0108, 31, 0, 0) /* @108 */ \
  X(STRING, GLAccount, 12, 0, 0) /* @139 */ \
  X(STRING, Reserved0151, 73, 0, 0) /* @151 */ \
  X(STRING, Unnamed0224, 12, 0, 0) /* @224 */

#define ARRCPT_KEYS(K) \
  K(KeyReceiptNumber, "ReceiptNumber", kUnique | kPrimary) \
  K(KeyCustomerID, "CustomerID", kDup) \
  K(KeyJobID, "JobID", kDup)
RT_DATA_FILE_H(ARRCPT, ARR, ARRCPT_FIELDS, ARRCPT_KEYS)

}  // namespace kesdata
