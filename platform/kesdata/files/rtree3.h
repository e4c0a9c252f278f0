// RTREE3: third-level work file of the view library's tree (locked with the others).
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Only locked by the view library; declared in the shape of RTREE2.
#define RTREE3_FIELDS(X) \
  X(ULONG, ID, 0, 0, 0) \
  X(ULONG, ParentID, 0, 0, 0) \
  X(STRING, Name, 40, 0, 0) \
  X(BYTE, HasViews, 0, 0, 0)

#define RTREE3_KEYS(K) \
  K(KeyID, "ID", kUnique | kPrimary) \
  K(KeyParentID, "ParentID", kDup)
RT_DATA_FILE_H(RTREE3, RT3, RTREE3_FIELDS, RTREE3_KEYS)

}  // namespace kesdata
