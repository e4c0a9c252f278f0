// GLTARC: ledger transactions moved to the archive, in the layout of GLTRANS.
#pragma once
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/files/gltrans.h"

namespace kesdata {

#define GLTARC_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyJobID, "JobID,CostCode", kDup)
RT_DATA_FILE_H(GLTARC, GLTA, GLTRANS_FIELDS, GLTARC_KEYS)

}  // namespace kesdata
