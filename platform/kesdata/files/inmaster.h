// INMASTER: the inventory item master, one row per item.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Description lies at offset 19 (after ItemID and a 4-byte reserved field).
#define INMASTER_FIELDS(X) \
  X(STRING, ItemID, 15, 0, 0) \
  X(STRING, Reserved0015, 4, 0, 0) \
  X(STRING, Description, 60, 0, 0) \
  X(DECIMAL, UPCNumber, 31, 0, 0) \
  X(STRING, UnitOfMeasure, 8, 0, 0) \
  X(STRING, DefaultLocation, 10, 0, 0) \
  X(STRING, DefaultArea, 10, 0, 0) \
  X(DECIMAL, LastCost, 15, 4, 0) \
  X(STRING, EvaluationMethod, 5, 0, 0) \
  X(STRING, ReliefMethod, 10, 0, 0) \
  X(STRING, Category, 30, 0, 0) \
  X(STRING, GLAccount, 12, 0, 0) \
  X(BYTE, Taxable, 0, 0, 0) \
  X(STRING, CostCode, 14, 0, 0) \
  X(DECIMAL, QuantityOnHand, 15, 4, 0) \
  X(DECIMAL, QuantityOnOrder, 15, 4, 0) \
  X(DECIMAL, MinimumReorderLevel, 15, 2, 0) \
  X(BYTE, Serialized, 0, 0, 0) \
  X(REAL, AverageCost, 0, 0, 0) \
  X(STRING, Reserved0236, 5, 0, 0) \
  X(STRING, Unnamed0241, 12, 0, 0) \
  X(STRING, Unnamed0253, 12, 0, 0) \
  X(REAL, StandardCost, 0, 0, 0) \
  KESDATA_USER_DEFINED_FIELDS(X) \
  X(STRING, Reserved0873, 94, 0, 0) /* @873 */ \
  X(BYTE, Active, 0, 0, 0) /* @967 */

// KeyItemID carries no kNoCase, unlike the item keys of INITEM and INVENDOR, so "ab1" and "AB1"
// are distinct here but equal there. Descriptions and categories may repeat.
#define INMASTER_KEYS(K) \
  K(KeyItemID, "ItemID", kUnique | kPrimary) \
  K(KeyDescription, "Description", kDup | kNoCase) \
  K(KeyCategory, "Category", kDup | kNoCase)
// Field order and widths fix the offsets, so a changed width moves all that follows. StandardCost
// ends at 273 and Reserved0873 starts at 873, which leaves the user-defined block exactly 600
// bytes; 873 + 94 then puts Active at 967.
RT_DATA_FILE_H(INMASTER, INM, INMASTER_FIELDS, INMASTER_KEYS)

}  // namespace kesdata
