// INTICKB: inventory tickets of unposted batches, in the layout of INTICKET.
#pragma once
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/files/inticket.h"

namespace kesdata {

#define INTICKB_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(INTICKB, INTB, INTICKET_FIELDS, INTICKB_KEYS)

}  // namespace kesdata
