// LIMLIST: the values of list selections of limits rows and filter elements, one row per value.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// LimitFile names the owner file ("CRLimits", "GLLimits", "JCLimits", "APLimits", "ARLimits"); LimitType the kind
// of value ("GLAccount", "JobID", "CostCode", "CustomerID", "VendorID"). RecordID is this file's row identity.
#define LIMLIST_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(STRING, LimitFile, 10, 0, 0) \
  X(ULONG, LimitID, 0, 0, 0) \
  X(STRING, LimitType, 20, 0, 0) \
  X(STRING, StringValue, 30, 0, 0) \
  X(ULONG, NumericValue, 0, 0, 0)

#define LIMLIST_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyLimit, "LimitFile,LimitID,LimitType,StringValue,NumericValue", kDup | kNoCase)
RT_DATA_FILE_H(LIMLIST, LL, LIMLIST_FIELDS, LIMLIST_KEYS)

}  // namespace kesdata
