// ARINVB: receivables invoices of unposted batches.
// Declared as far as this library reads it: the account fields that the account-number lengthening rewrites, and the
// invoice's identifier, customer and number (read by the file cabinet); each field at its byte offset (@offset), the
// rest as Reserved filler.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARINVB_FIELDS(X) \
  X(ULONG, InvoiceID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 15, 0, 0) /* @4 */ \
  X(ULONG, CustomerID, 0, 0, 0) /* @19 */ \
  X(STRING, Unnamed0023, 10, 0, 0) /* @23 */ \
  X(STRING, Unnamed0033, 10, 0, 0) /* @33 */ \
  X(STRING, Reserved0043, 427, 0, 0) /* @43 */ \
  X(STRING, InvoiceNo, 15, 0, 0) /* @470 */ \
  X(STRING, Reserved0485, 33, 0, 0) /* @485 */ \
  X(STRING, Unnamed0518, 12, 0, 0) /* @518 */ \
  X(STRING, Reserved0530, 705, 0, 0) /* @530 */ \
  X(STRING, Unnamed1235, 12, 0, 0) /* @1235 */ \
  X(STRING, Unnamed1247, 12, 0, 0) /* @1247 */ \
  X(STRING, Reserved1259, 56, 0, 0) /* @1259 */ \
  X(STRING, Unnamed1315, 12, 0, 0) /* @1315 */

#define ARINVB_KEYS(K) \
  K(KeyInvoiceID, "InvoiceID", kUnique | kPrimary) \
  K(KeyCustomerID, "CustomerID", kDup)
RT_DATA_FILE_H(ARINVB, ARIB, ARINVB_FIELDS, ARINVB_KEYS)

}  // namespace kesdata
