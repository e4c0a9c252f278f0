// ARRCPTB: receivables receipts of unposted batches.
// Declared as far as this library reads it: the account fields that the account-number lengthening rewrites, and the
// receipt's number (its first field) and customer (read by the file cabinet); each field at its byte offset
// (@offset), the rest as Reserved filler.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARRCPTB_FIELDS(X) \
  X(ULONG, ReceiptNumber, 0, 0, 0) /* @0 */ \
  X(ULONG, CustomerID, 0, 0, 0) /* @4 */ \
  X(STRING, Unnamed0008, 10, 0, 0) /* @8 */ \
  X(STRING, Reserved0018, 78, 0, 0) /* @18 */ \
  X(STRING, Unnamed0096, 12, 0, 0) /* @96 */ \
  X(STRING, Reserved0108, 31, 0, 0) /* @108 */ \
  X(STRING, Unnamed0139, 12, 0, 0) /* @139 */ \
  X(STRING, Reserved0151, 22, 0, 0) /* @151 */ \
  X(STRING, Unnamed0173, 12, 0, 0) /* @173 */

#define ARRCPTB_KEYS(K) \
  K(KeyReceiptNumber, "ReceiptNumber", kUnique | kPrimary) \
  K(KeyCustomerID, "CustomerID", kDup)
RT_DATA_FILE_H(ARRCPTB, ARRB, ARRCPTB_FIELDS, ARRCPTB_KEYS)

}  // namespace kesdata
