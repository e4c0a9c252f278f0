// USERDEF: the captions users give to the fifteen user-defined fields, one row per kind of master record.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// File holds the kind ("JCHeader", "EQHeader", "INMaster", "PREmp", "ARCust", "CMMaster", "APVendor", "PDPunch").
#define USERDEF_FIELDS(X) \
  X(STRING, File, 8, 0, 0) \
  X(STRING, U1, 40, 0, 0) \
  X(STRING, U2, 40, 0, 0) \
  X(STRING, U3, 40, 0, 0) \
  X(STRING, U4, 40, 0, 0) \
  X(STRING, U5, 40, 0, 0) \
  X(STRING, U6, 40, 0, 0) \
  X(STRING, U7, 40, 0, 0) \
  X(STRING, U8, 40, 0, 0) \
  X(STRING, U9, 40, 0, 0) \
  X(STRING, U10, 40, 0, 0) \
  X(STRING, U11, 40, 0, 0) \
  X(STRING, U12, 40, 0, 0) \
  X(STRING, U13, 40, 0, 0) \
  X(STRING, U14, 40, 0, 0) \
  X(STRING, U15, 40, 0, 0)

#define USERDEF_KEYS(K) \
  K(KeyFile, "File", kUnique | kPrimary | kNoCase)
RT_DATA_FILE_H(USERDEF, USD, USERDEF_FIELDS, USERDEF_KEYS)

}  // namespace kesdata
