// ARZIPTAX: the postal codes of the sales-tax codes, one row per ZIP code (five digits, or ZIP+4 written
// "12345-6789"), with the tax code it leads to and, when the ZIP-tax import made it, the code's state.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARZIPTAX_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(STRING, ZipCode, 10, 0, 0) \
  X(STRING, TaxCode, 10, 0, 0) \
  X(STRING, StateID, 2, 0, 0)

#define ARZIPTAX_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyTaxCode, "TaxCode,ZipCode", kDup | kNoCase) \
  K(KeyZipCode, "ZipCode", kUnique | kNoCase)
RT_DATA_FILE_H(ARZIPTAX, ARZ, ARZIPTAX_FIELDS, ARZIPTAX_KEYS)

}  // namespace kesdata
