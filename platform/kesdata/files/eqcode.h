// EQCODE: the equipment cost categories, one row per category.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define EQCODE_FIELDS(X) \
  X(STRING, CategoryID, 10, 0, 0) \
  X(STRING, Description, 30, 0, 0) \
  X(STRING, DefaultExpenseControl, 12, 0, 0) \
  X(STRING, DefaultContraExpenseControl, 12, 0, 0) \
  X(STRING, DefaultUnit, 5, 0, 0)

#define EQCODE_KEYS(K) \
  K(KeyCategoryID, "CategoryID", kUnique | kPrimary)
RT_DATA_FILE_H(EQCODE, EQD, EQCODE_FIELDS, EQCODE_KEYS)

}  // namespace kesdata
