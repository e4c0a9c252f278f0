// ORQDET: the lines of a price quote, in the order they were entered.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ORQDET_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(ULONG, QuoteID, 0, 0, 0) \
  X(STRING, ItemID, 15, 0, 0) \
  X(STRING, Description, 60, 0, 0) \
  X(REAL, QuoteQuantity, 0, 0, 0) \
  X(DECIMAL, QuoteUnitPrice, 31, 15, 0) \
  X(STRING, UnitName, 8, 0, 0) \
  X(DECIMAL, QuoteAmount, 15, 2, 0) \
  X(STRING, LocationID, 10, 0, 0) \
  X(STRING, BinID, 10, 0, 0) \
  X(STRING, Text, 1000, 0, 0) \
  X(BYTE, TextFlag, 0, 0, 0)

#define ORQDET_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyQuoteID, "QuoteID,RecordID", kDup)
RT_DATA_FILE_H(ORQDET, ORQD, ORQDET_FIELDS, ORQDET_KEYS)

}  // namespace kesdata
