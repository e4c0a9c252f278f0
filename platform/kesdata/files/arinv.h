// ARINV: receivables invoices.
// Declared as far as this library reads it: the account fields that the account-number lengthening rewrites, the
// invoice's identifier, customer and number at the places they hold in the batch file ARINVB, and what the job and
// receivables views show (dates, amounts and taxes, posting and payment, ship-to address); each field at its byte
// offset (@offset), the rest as Reserved filler.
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
  X(DATE, DueDate, 0, 0, 0) /* @46 */ \
  X(STRING, PurchaseOrderID, 15, 0, 0) /* @50 */ \
  X(STRING, WorkOrder, 15, 0, 0) /* @65 */ \
  X(STRING, SalesRep, 50, 0, 0) /* @80 */ \
  X(BYTE, Type, 0, 0, 0) /* @130 */ \
  X(BYTE, Posted, 0, 0, 0) /* @131 */ \
  X(USHORT, FPPosted, 0, 0, 0) /* @132 */ \
  X(STRING, FPPostedLabel, 5, 0, 0) /* @134 */ \
  X(DECIMAL, Retention, 15, 2, 0) /* @139 */ \
  X(DECIMAL, Discount, 15, 2, 0) /* @147 */ \
  X(DECIMAL, Profit, 15, 2, 0) /* @155 */ \
  X(DECIMAL, Tax1, 15, 2, 0) /* @163: state tax */ \
  X(DECIMAL, Tax2, 15, 2, 0) /* @171: local taxes 1 to 4 */ \
  X(DECIMAL, Tax3, 15, 2, 0) /* @179 */ \
  X(DECIMAL, Tax4, 15, 2, 0) /* @187 */ \
  X(DECIMAL, Tax5, 15, 2, 0) /* @195 */ \
  X(DECIMAL, Freight, 15, 2, 0) /* @203 */ \
  X(DECIMAL, MiscCharge, 15, 2, 0) /* @211 */ \
  X(STRING, Description, 200, 0, 0) /* @219 */ \
  X(STRING, Terms, 20, 0, 0) /* @419 */ \
  X(DATE, PaidDate, 0, 0, 0) /* @439 */ \
  X(STRING, FPPaid, 3, 0, 0) /* @443 */ \
  X(STRING, FPPaidLabel, 5, 0, 0) /* @446 */ \
  X(STRING, CheckNo, 10, 0, 0) /* @451 */ \
  X(STRING, Reserved0461, 9, 0, 0) /* @461 */ \
  X(STRING, InvoiceNo, 15, 0, 0) /* @470 */ \
  X(DECIMAL, AmountReconciled, 15, 2, 0) /* @485 */ \
  X(DECIMAL, RetentionReconciled, 15, 2, 0) /* @493 */ \
  X(DECIMAL, DiscountReconciled, 15, 2, 0) /* @501 */ \
  X(STRING, ShipToName, 30, 0, 0) /* @509 */ \
  X(STRING, ShipToAddress1, 30, 0, 0) /* @539 */ \
  X(STRING, ShipToAddress2, 30, 0, 0) /* @569 */ \
  X(STRING, Reserved0599, 11, 0, 0) /* @599 */ \
  X(STRING, Unnamed0610, 12, 0, 0) /* @610 */ \
  X(STRING, ShipToCity, 20, 0, 0) /* @622 */ \
  X(STRING, ShipToState, 2, 0, 0) /* @642 */ \
  X(STRING, ShipToZip, 10, 0, 0) /* @644 */ \
  X(STRING, TaxCode, 10, 0, 0) /* @654 */ \
  X(STRING, Reserved0664, 722, 0, 0) /* @664 */ \
  X(STRING, Unnamed1386, 12, 0, 0) /* @1386 */ \
  X(STRING, Unnamed1398, 12, 0, 0) /* @1398 */ \
  X(STRING, Reserved1410, 98, 0, 0) /* @1410 */ \
  X(STRING, Unnamed1508, 12, 0, 0) /* @1508 */

#define ARINV_KEYS(K) \
  K(KeyInvoiceID, "InvoiceID", kUnique | kPrimary) \
  K(KeyCustomerID, "CustomerID", kDup) \
  K(KeyJobID, "JobID", kDup) \
  K(KeyFPPosted, "FPPosted", kDup)
RT_DATA_FILE_H(ARINV, ARI, ARINV_FIELDS, ARINV_KEYS)

}  // namespace kesdata
