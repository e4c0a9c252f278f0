// ARINV: receivables invoices.
// Declared as far as this library reads it: the account fields that the account-number lengthening rewrites, and the
// invoice's identifier, customer and number at the places they hold in the batch file ARINVB, and the job, date,
// amount and payment status that the job views show; each field at its byte offset (@offset), the rest as Reserved
// filler.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARINV_FIELDS(X) \
  X(ULONG, InvoiceID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 15, 0, 0) /* @4 */ \
  X(ULONG, CustomerID, 0, 0, 0) /* @19 */ \
  X(STRING, JobID, 10, 0, 0) /* @23 */ \
  X(DATE, InvoiceDate, 0, 0, 0) /* @33 */ \
  X(DECIMAL, Amount, 15, 2, 0) /* @37 */ \
  X(STRING, PayStatusFlag, 1, 0, 0) /* @45 */ \
  X(STRING, Reserved0046, 424, 0, 0) /* @46 */ \
  X(STRING, InvoiceNo, 15, 0, 0) /* @470 */ \
  X(STRING, Reserved0485, 125, 0, 0) /* @485 */ \
  X(STRING, Unnamed0610, 12, 0, 0) /* @610 */ \
  X(STRING, Reserved0622, 764, 0, 0) /* @622 */ \
  X(STRING, Unnamed1386, 12, 0, 0) /* @1386 */ \
  X(STRING, Unnamed1398, 12, 0, 0) /* @1398 */ \
  X(STRING, Reserved1410, 98, 0, 0) /* @1410 */ \
  X(STRING, Unnamed1508, 12, 0, 0) /* @1508 */

#define ARINV_KEYS(K) \
  K(KeyInvoiceID, "InvoiceID", kUnique | kPrimary) \
  K(KeyCustomerID, "CustomerID", kDup) \
  K(KeyJobID, "JobID", kDup)
RT_DATA_FILE_H(ARINV, ARI, ARINV_FIELDS, ARINV_KEYS)

}  // namespace kesdata
