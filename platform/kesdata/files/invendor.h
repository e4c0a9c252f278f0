// INVENDOR: the vendors of the inventory items, one row per item and vendor, with the vendor's rank for
// the item (the lowest is the preferred vendor), its catalogue number, unit and price.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define INVENDOR_FIELDS(X) \
  X(STRING, ItemID, 15, 0, 0) \
  X(ULONG, VendorID, 0, 0, 0) \
  X(BYTE, Priority, 0, 0, 0) \
  X(STRING, CatalogNumber, 20, 0, 0) \
  X(STRING, Unit, 8, 0, 0) \
  X(DECIMAL, Price, 31, 15, 0)

// An item's rows are found by its ID as the key compares it: case ignored.
#define INVENDOR_KEYS(K) K(KeyItemID, "ItemID,VendorID", kUnique | kPrimary | kNoCase)
RT_DATA_FILE_H(INVENDOR, INV, INVENDOR_FIELDS, INVENDOR_KEYS)

}  // namespace kesdata
