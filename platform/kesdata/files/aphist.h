// APHIST: the payables vendor history, one row per vendor and calendar year with what the vendor was paid.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define APHIST_FIELDS(X) \
  X(LONG, VendorID, 0, 0, 0) \
  X(SHORT, Year, 0, 0, 0) \
  X(DECIMAL, Paid, 15, 2, 0)

#define APHIST_KEYS(K) K(KeyVendorYear, "VendorID,Year", kUnique | kPrimary)
RT_DATA_FILE_H(APHIST, APH, APHIST_FIELDS, APHIST_KEYS)

}  // namespace kesdata
