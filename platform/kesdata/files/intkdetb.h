// INTKDETB: inventory ticket lines of unposted batches, in the layout of INTKDET.
#pragma once
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/files/intkdet.h"

namespace kesdata {

#define INTKDETB_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(INTKDETB, INTKB, INTKDET_FIELDS, INTKDETB_KEYS)

}  // namespace kesdata
