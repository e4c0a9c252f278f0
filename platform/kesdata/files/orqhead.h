// ORQHEAD: price quotes.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Describes the head of a price quote; its ORQDET lines carry the QuoteID. Field widths match
// ORHEADER's up to Amount, but without the two printed flags Notes starts at byte 434 here and 436
// there, so a raw byte copy between them would shift it.
#define ORQHEAD_FIELDS(X) \
  X(ULONG, QuoteID, 0, 0, 0) \
  X(ULONG, CustomerID, 0, 0, 0) \
  X(STRING, CustName, 50, 0, 0) \
  X(STRING, QuoteNumber, 20, 0, 0) \
  X(DATE, QuoteDate, 0, 0, 0) \
  X(DATE, QuoteRequiredDate, 0, 0, 0) \
  X(DATE, QuoteExpirationDate, 0, 0, 0) \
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
  X(STRING, Notes, 1000, 0, 0)

// QuoteNumber may repeat; only QuoteID identifies one quote.
#define ORQHEAD_KEYS(K) \
  K(KeyQuoteID, "QuoteID", kUnique | kPrimary) \
  K(KeyCustomerID, "CustomerID", kDup) \
  K(KeyQuoteNumber, "QuoteNumber", kDup | kNoCase)
RT_DATA_FILE_H(ORQHEAD, ORQH, ORQHEAD_FIELDS, ORQHEAD_KEYS)

}  // namespace kesdata
