// ORDETAIL: the lines of a sales order, in the order they were entered.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Lays out one order line as a single record, with the keys that find it; OrderID ties it to its
// ORHEADER row. UnitPrice keeps 15 decimals within 31 digits, Amount just two.
#define ORDETAIL_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(ULONG, OrderID, 0, 0, 0) \
  X(STRING, ItemID, 15, 0, 0) \
  X(STRING, Description, 60, 0, 0) \
  X(REAL, Quantity, 0, 0, 0) \
  X(REAL, QuantityBackordered, 0, 0, 0) \
  X(REAL, QuantityShipped, 0, 0, 0) \
  X(DECIMAL, UnitPrice, 31, 15, 0) \
  X(STRING, UnitName, 8, 0, 0) \
  X(DECIMAL, Amount, 15, 2, 0) \
  X(STRING, LocationID, 10, 0, 0) \
  X(STRING, BinID, 10, 0, 0) \
  X(STRING, Text, 1000, 0, 0) \
  X(BYTE, TextFlag, 0, 0, 0)

// RecordID follows OrderID in the second key, so the lines of one order read back by ascending
// record number.
#define ORDETAIL_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyOrderID, "OrderID,RecordID", kDup)
RT_DATA_FILE_H(ORDETAIL, ORD, ORDETAIL_FIELDS, ORDETAIL_KEYS)

}  // namespace kesdata
