// GLTRANSB: ledger transactions of unposted batches, in the layout of GLTRANS.
#pragma once
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/files/gltrans.h"

namespace kesdata {

#define GLTRANSB_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyJobID, "JobID,CostCode", kDup)
RT_DATA_FILE_H(GLTRANSB, GLTB, GLTRANS_FIELDS, GLTRANSB_KEYS)

}  // namespace kesdata
