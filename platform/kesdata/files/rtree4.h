// RTREE4: fourth-level work file of the view library's tree (locked with the others).
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Only locked by the view library; declared in the shape of RTREE2.
#define RTREE4_FIELDS(X) \
  X(ULONG, ID, 0, 0, 0) \
  X(ULONG, ParentID, 0, 0, 0) \
  X(STRING, Name, 40, 0, 0) \
  X(BYTE, HasViews, 0, 0, 0)

#define RTREE4_KEYS(K) \
  K(KeyID, "ID", kUnique | kPrimary) \
  K(KeyParentID, "ParentID", kDup)
RT_DATA_FILE_H(RTREE4, RT4, RTREE4_FIELDS, RTREE4_KEYS)

}  // namespace kesdata
