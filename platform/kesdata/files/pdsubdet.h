// PDSUBDET: the detail items of the submittal packages, many per PDSUB row (linked on SubID).
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// 839 bytes packed. Closed is 1 for a closed item, else 0.
#define PDSUBDET_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(ULONG, SubID, 0, 0, 0) \
  X(STRING, Item, 30, 0, 0) \
  X(STRING, Description, 100, 0, 0) \
  X(STRING, Action, 100, 0, 0) \
  X(STRING, Note1, 300, 0, 0) \
  X(STRING, Note2, 300, 0, 0) \
  X(BYTE, Closed, 0, 0, 0)

#define PDSUBDET_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeySubID, "SubID", kDup)
RT_DATA_FILE_H(PDSUBDET, PDSD, PDSUBDET_FIELDS, PDSUBDET_KEYS)

}  // namespace kesdata
