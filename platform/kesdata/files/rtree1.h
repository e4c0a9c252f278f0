// RTREE1: work file of the view library's tree: one row per module group.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Field names are this file's own (ID, Name, Type).
#define RTREE1_FIELDS(X) \
  X(ULONG, ID, 0, 0, 0) \
  X(STRING, Name, 40, 0, 0) \
  X(STRING, Type, 3, 0, 0)

#define RTREE1_KEYS(K) \
  K(KeyID, "ID", kUnique | kPrimary)
RT_DATA_FILE_H(RTREE1, RT1, RTREE1_FIELDS, RTREE1_KEYS)

}  // namespace kesdata
