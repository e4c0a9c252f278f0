// ORHEADER: sales orders.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Describes the head of a sales order, with customer, dates, terms, totals and notes in one
// record. The ORDETAIL lines point back to it through OrderID.
#define ORHEADER_FIELDS(X) \
  X(ULONG, OrderID, 0, 0, 0) \
  X(ULONG, CustomerID, 0, 0, 0) \
  X(STRING, CustName, 50, 0, 0) \
  X(STRING, OrderNumber, 20, 0, 0) \
  X(DATE, OrderDate, 0, 0, 0) \
  X(DATE, OrderRequiredDate, 0, 0, 0) \
  X(DATE, OrderReleaseDate, 0, 0, 0) \
  X(BYTE, Status, 0, 0, 0) \
  X(STRING, Description, 200, 0, 0) \
  X(STRING, ShipVia, 20, 0, 0) \
  X(STRING, FOB, 1, 0, 0) \
  X(STRING, Terms, 20, 0, 0) \
  X(STRING, SalesRep, 50, 0, 0) \
  X(STRING, PurchaseOrder, 20, 0, 0) \
  X(DECIMAL, Tax, 15, 2, 0) \
  X(DECIMAL, Shipping, 15, 2, 0) \
  X(DECIMAL, Other, 15, 2, 0) \
  X(DECIMAL, Amount, 15, 2, 0) \
  X(BYTE, PickTicketPrinted, 0, 0, 0) \
  X(BYTE, PackSlipPrinted, 0, 0, 0) \
  X(STRING, Notes, 1000, 0, 0)

// OrderNumber may repeat and is compared without regard to case, so it can't replace OrderID as
// the row's identity. It is text, so "10" sorts before "9".
#define ORHEADER_KEYS(K) \
  K(KeyOrderID, "OrderID", kUnique | kPrimary) \
  K(KeyCustomerID, "CustomerID", kDup) \
  K(KeyOrderNumber, "OrderNumber", kDup | kNoCase)
RT_DATA_FILE_H(ORHEADER, ORH, ORHEADER_FIELDS, ORHEADER_KEYS)

}  // namespace kesdata
