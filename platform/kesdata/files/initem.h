// INITEM: the stock of the inventory items, one row per item, location and bin.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define INITEM_FIELDS(X) \
  X(STRING, ItemID, 15, 0, 0) \
  X(STRING, LocationID, 10, 0, 0) \
  X(STRING, BinID, 10, 0, 0) \
  X(DECIMAL, Quantity, 15, 4, 0)

// An item's rows are found by its ID as the key compares it: case ignored.
#define INITEM_KEYS(K) K(KeyItemID, "ItemID,LocationID,BinID", kUnique | kPrimary | kNoCase)
RT_DATA_FILE_H(INITEM, INI, INITEM_FIELDS, INITEM_KEYS)

}  // namespace kesdata
