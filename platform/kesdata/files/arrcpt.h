// ARRCPT: receivables receipts.
// Declared as far as this library reads it: the account fields that the account-number lengthening rewrites, and the
// receipt's number and customer at the places they hold in the batch file ARRCPTB, and the job, date, amounts, check,
// deposit and posting state that the job and receipt views show; each field at its byte offset (@offset), the rest
// as Reserved filler.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARRCPT_FIELDS(X) \
  X(ULONG, ReceiptNumber, 0, 0, 0) /* @0 */ \
  X(ULONG, CustomerID, 0, 0, 0) /* @4 */ \
  X(STRING, JobID, 10, 0, 0) /* @8 */ \
  X(DATE, ReceiptDate, 0, 0, 0) /* @18 */ \
  X(DECIMAL, Amount, 15, 2, 0) /* @22 */ \
  X(STRING, CheckNumber, 15, 0, 0) /* @30 */ \
  X(DECIMAL, RetentionPaid, 15, 2, 0) /* @45 */ \
  X(DECIMAL, DiscountTaken, 15, 2, 0) /* @53 */ \
  X(STRING, DepositRef, 15, 0, 0) /* @61 */ \
  X(BYTE, Posted, 0, 0, 0) /* @76 */ \
  X(USHORT, FPPosted, 0, 0, 0) /* @77 */ \
  X(STRING, FPPostedLabel, 5, 0, 0) /* @79 */ \
  X(BYTE, MiscReceipt, 0, 0, 0) /* @84 */ \
  X(STRING, Reserved0085, 11, 0, 0) /* @85 */ \
  X(STRING, Unnamed0096, 12, 0, 0) /* @96 */ \
  X(STRING, Reserved0108, 31, 0, 0) /* @108 */ \
  X(STRING, GLAccount, 12, 0, 0) /* @139 */ \
  X(STRING, MiscSource, 35, 0, 0) /* @151: the payer of a receipt from no customer */ \
  X(STRING, Reserved0186, 38, 0, 0) /* @186 */ \
  X(STRING, Unnamed0224, 12, 0, 0) /* @224 */

#define ARRCPT_KEYS(K) \
  K(KeyReceiptNumber, "ReceiptNumber", kUnique | kPrimary) \
  K(KeyCustomerID, "CustomerID", kDup) \
  K(KeyJobID, "JobID", kDup) \
  K(KeyFPPosted, "FPPosted", kDup)
RT_DATA_FILE_H(ARRCPT, ARR, ARRCPT_FIELDS, ARRCPT_KEYS)

}  // namespace kesdata
