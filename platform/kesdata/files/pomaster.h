// POMASTER: purchase orders, one row per order.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Describes the head of a purchase order, with its dates, amounts, delivery address, approval and
// reconciled totals; its PODETAIL lines share its POID. QuantityReconciled keeps two decimals
// while the line quantities keep four, so 1.2345 on a line has no exact equal here.
#define POMASTER_FIELDS(X) \
  X(ULONG, POID, 0, 0, 0) \
  X(STRING, PONumber, 15, 0, 0) \
  X(STRING, JobID, 10, 0, 0) \
  X(ULONG, VendorID, 0, 0, 0) \
  X(STRING, PreparedBy, 20, 0, 0) \
  X(DATE, PreparedDate, 0, 0, 0) \
  X(DATE, IssueDate, 0, 0, 0) \
  X(DATE, DeliverAfterDate, 0, 0, 0) \
  X(DATE, DeliveryDate, 0, 0, 0) \
  X(DATE, DeadlineDate, 0, 0, 0) \
  X(DECIMAL, PreTaxAmount, 15, 2, 0) \
  X(DECIMAL, POAmount, 15, 2, 0) \
  X(DECIMAL, TaxAmount, 15, 2, 0) \
  X(STRING, DefaultJob, 10, 0, 0) \
  X(STRING, ShipToName, 50, 0, 0) \
  X(STRING, ShipToAddress1, 50, 0, 0) \
  X(STRING, ShipToAddress2, 50, 0, 0) \
  X(STRING, ShipToCity, 30, 0, 0) \
  X(STRING, ShipToState, 2, 0, 0) \
  X(STRING, ShipToZip, 10, 0, 0) \
  X(STRING, ShipToContact, 40, 0, 0) \
  X(STRING, ShipVia, 20, 0, 0) \
  X(STRING, ShipToInstructions, 50, 0, 0) \
  X(STRING, ApprovedName, 20, 0, 0) \
  X(DATE, ApprovedDate, 0, 0, 0) \
  X(BYTE, Reconciled, 0, 0, 0) \
  X(DECIMAL, AmountReconciled, 15, 2, 0) \
  X(DECIMAL, QuantityReconciled, 15, 2, 0)

// KeyJobID covers JobID and not DefaultJob, so a job held only in DefaultJob isn't found through
// it. PONumber may repeat, so links to an order go by POID.
#define POMASTER_KEYS(K) \
  K(KeyPOID, "POID", kUnique | kPrimary) \
  K(KeyPONumber, "PONumber", kDup | kNoCase) \
  K(KeyVendorID, "VendorID", kDup) \
  K(KeyJobID, "JobID", kDup | kNoCase)
RT_DATA_FILE_H(POMASTER, POM, POMASTER_FIELDS, POMASTER_KEYS)

}  // namespace kesdata
