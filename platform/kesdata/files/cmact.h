// CMACT: the activities logged against a contact (CMMASTER by CMMID).
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define CMACT_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(ULONG, CMMID, 0, 0, 0) \
  X(DATE, Date, 0, 0, 0) \
  X(TIME, Time, 0, 0, 0) \
  X(STRING, UserID, 3, 0, 0) \
  X(STRING, Heading, 30, 0, 0) \
  X(STRING, Type, 30, 0, 0) \
  X(STRING, Body, 1000, 0, 0)

#define CMACT_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyCMMID, "CMMID,RecordID", kDup)
RT_DATA_FILE_H(CMACT, CMA, CMACT_FIELDS, CMACT_KEYS)

}  // namespace kesdata
