// RTREE2: work file of the view library's tree: one row per report type under a group.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Field names are this file's own; HasViews is 1 when views of the type exist.
#define RTREE2_FIELDS(X) \
  X(ULONG, ID, 0, 0, 0) \
  X(ULONG, ParentID, 0, 0, 0) \
  X(STRING, Name, 40, 0, 0) \
  X(BYTE, HasViews, 0, 0, 0)

#define RTREE2_KEYS(K) \
  K(KeyID, "ID", kUnique | kPrimary) \
  K(KeyParentID, "ParentID", kDup)
RT_DATA_FILE_H(RTREE2, RT2, RTREE2_FIELDS, RTREE2_KEYS)

}  // namespace kesdata
