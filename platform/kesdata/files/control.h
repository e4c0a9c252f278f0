// CONTROL: the suite's control record (the first record in file order), declared as far as this library
// reads it: the system password that unlocks the activity-log levels of the company setup.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// RecordNo, after the record's own bytes, is the stand-in's row identity (auto-numbered), so that "the
// first record in file order" is the lowest RecordNo.
#define CONTROL_FIELDS(X) \
  X(STRING, SystemPassword, 20, 0, 0) \
  X(ULONG, RecordNo, 0, 0, 0)

#define CONTROL_KEYS(K) \
  K(KeyRecordNo, "RecordNo", kUnique | kPrimary)
RT_DATA_FILE_H(CONTROL, CTL, CONTROL_FIELDS, CONTROL_KEYS)

}  // namespace kesdata
