// ARTITEM: the local tax items that sales-tax codes add to their state rate (ART.Local1 .. ART.Local4).
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARTITEM_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(STRING, LocalID, 8, 0, 0) \
  X(STRING, Description, 30, 0, 0) \
  X(REAL, Rate, 0, 0, 0)

#define ARTITEM_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyLocalID, "LocalID", kUnique | kNoCase)
RT_DATA_FILE_H(ARTITEM, ARTI, ARTITEM_FIELDS, ARTITEM_KEYS)

}  // namespace kesdata
