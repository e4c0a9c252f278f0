// APINV: payables invoices.
// Declared as far as this library reads it: the account fields that the account-number lengthening rewrites, and the
// invoice's identifier, vendor and number at the places they hold in the batch file APINVB, whose layout this record
// shares up to its account fields; the job and cost code, type, purchase order, paying check and retention that the job
// views read; the dates, amounts, payment and posting state and description that the invoice views read, carved from
// the filler between the account fields; each field at its byte offset (@offset), the rest as Reserved filler.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define APINV_FIELDS(X) \
  X(ULONG, InvoiceID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 22, 0, 0) /* @4 */ \
  X(ULONG, VendorID, 0, 0, 0) /* @26 */ \
  X(STRING, Reserved0030, 5, 0, 0) /* @30 */ \
  X(STRING, InvoiceNo, 30, 0, 0) /* @35 */ \
  X(STRING, Reserved0065, 25, 0, 0) /* @65 */ \
  X(STRING, CheckingAccount, 12, 0, 0) /* @90 */ \
  X(STRING, JobID, 10, 0, 0) /* @102 */ \
  X(STRING, CostCode, 14, 0, 0) /* @112 */ \
  X(STRING, Type, 1, 0, 0) /* @126 */ \
  X(STRING, PurchaseOrderID, 15, 0, 0) /* @127 */ \
  X(STRING, CheckNo, 15, 0, 0) /* @142 */ \
  X(DECIMAL, Retention, 15, 2, 0) /* @157 */ \
  X(DECIMAL, RetentionBillingsApplied, 15, 2, 0) /* @165 */ \
  X(STRING, Reserved0173, 7, 0, 0) /* @173 */ \
  X(STRING, Unnamed0180, 24, 0, 0) /* @180 */ \
  X(STRING, Reserved0204, 8, 0, 0) /* @204 */ \
  X(STRING, Unnamed0212, 12, 0, 0) /* @212 */ \
  X(DATE, InvoiceDate, 0, 0, 0) /* @224 */ \
  X(DATE, DueDate, 0, 0, 0) /* @228 */ \
  X(DECIMAL, ApprovedAmount, 15, 2, 0) /* @232 */ \
  X(DECIMAL, BackCharged, 15, 2, 0) /* @240 */ \
  X(DECIMAL, Discount, 15, 2, 0) /* @248 */ \
  X(STRING, PayStatusFlag, 1, 0, 0) /* @256 */ \
  X(DATE, PaidDate, 0, 0, 0) /* @257 */ \
  X(DECIMAL, Payments, 15, 2, 0) /* @261 */ \
  X(DECIMAL, DiscountTaken, 15, 2, 0) /* @269 */ \
  X(BYTE, HoldPayment, 0, 0, 0) /* @277 */ \
  X(STRING, HoldReason, 30, 0, 0) /* @278 */ \
  X(BYTE, Posted, 0, 0, 0) /* @308 */ \
  X(USHORT, FPPosted, 0, 0, 0) /* @309 */ \
  X(STRING, FPPostedLabel, 5, 0, 0) /* @311 */ \
  X(LONG, PostedJournalNo, 0, 0, 0) /* @316 */ \
  X(DECIMAL, Tax, 15, 2, 0) /* @320 */ \
  X(DECIMAL, Quantity, 15, 2, 0) /* @328 */ \
  X(DECIMAL, WCSurchargeAmount, 15, 2, 0) /* @336 */ \
  X(DATE, DiscountExpires, 0, 0, 0) /* @344 */ \
  X(STRING, Description, 50, 0, 0) /* @348 */ \
  X(STRING, Reserved0398, 41, 0, 0) /* @398 */ \
  X(STRING, Unnamed0439, 12, 0, 0) /* @439 */ \
  X(STRING, Reserved0451, 143, 0, 0) /* @451 */ \
  X(STRING, Unnamed0594, 12, 0, 0) /* @594 */ \
  X(STRING, Unnamed0606, 12, 0, 0) /* @606 */

#define APINV_KEYS(K) \
  K(KeyInvoiceID, "InvoiceID", kUnique | kPrimary) \
  K(KeyVendorID, "VendorID", kDup) \
  K(KeyJobID, "JobID", kDup | kNoCase) \
  K(KeyFPPosted, "FPPosted", kDup) \
  K(KeyJobCostCode, "JobID,CostCode", kDup)
RT_DATA_FILE_H(APINV, API, APINV_FIELDS, APINV_KEYS)

}  // namespace kesdata
