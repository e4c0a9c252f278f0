// APINVB: payables invoices of unposted batches.
// Declared as far as this library reads it: the account fields that the account-number lengthening rewrites, and the
// invoice's identifier, vendor and number (read by the file cabinet); each field at its byte offset (@offset), the
// rest as Reserved filler.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define APINVB_FIELDS(X) \
  X(ULONG, InvoiceID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 22, 0, 0) /* @4 */ \
  X(ULONG, VendorID, 0, 0, 0) /* @26 */ \
  X(STRING, Reserved0030, 5, 0, 0) /* @30 */ \
  X(STRING, InvoiceNo, 30, 0, 0) /* @35 */ \
  X(STRING, Reserved0065, 25, 0, 0) /* @65 */ \
  X(STRING, Unnamed0090, 12, 0, 0) /* @90 */ \
  X(STRING, Unnamed0102, 10, 0, 0) /* @102 */ \
  X(STRING, Reserved0112, 68, 0, 0) /* @112 */ \
  X(STRING, Unnamed0180, 24, 0, 0) /* @180 */ \
  X(STRING, Reserved0204, 8, 0, 0) /* @204 */ \
  X(STRING, Unnamed0212, 12, 0, 0) /* @212 */ \
  X(STRING, Reserved0224, 215, 0, 0) /* @224 */ \
  X(STRING, Unnamed0439, 12, 0, 0) /* @439 */ \
  X(STRING, Reserved0451, 109, 0, 0) /* @451 */ \
  X(STRING, Unnamed0560, 12, 0, 0) /* @560 */ \
  X(STRING, Unnamed0572, 12, 0, 0) /* @572 */

#define APINVB_KEYS(K) \
  K(KeyInvoiceID, "InvoiceID", kUnique | kPrimary) \
  K(KeyVendorID, "VendorID", kDup)
RT_DATA_FILE_H(APINVB, APIB, APINVB_FIELDS, APINVB_KEYS)

}  // namespace kesdata
