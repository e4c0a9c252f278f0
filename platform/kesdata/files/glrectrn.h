// GLRECTRN: the entries of bank reconciliations, one per ledger line reconciled.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define GLRECTRN_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(ULONG, GLTransID, 0, 0, 0) \
  X(ULONG, ReconciliationID, 0, 0, 0)

#define GLRECTRN_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyGLTransID, "GLTransID", kDup)
RT_DATA_FILE_H(GLRECTRN, GLRT, GLRECTRN_FIELDS, GLRECTRN_KEYS)

}  // namespace kesdata
