// PDRFI: the requests for information (RFIs) of the jobs, one row per RFI.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// 2767 bytes packed. The party types are "O" (own company), "S" or "V" (vendor), "C" (customer) or blank;
// the IDs are vendor or customer IDs. CarbonCopies packs up to 50 parties of 6 characters each: the type,
// then the ID right-aligned in five positions. Reserved169 holds two fields this library neither reads
// nor writes.
#define PDRFI_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(STRING, Number, 15, 0, 0) \
  X(STRING, JobID, 10, 0, 0) \
  X(DATE, RFIDate, 0, 0, 0) \
  X(STRING, SentTo, 50, 0, 0) \
  X(STRING, SentToType, 1, 0, 0) \
  X(USHORT, SentToID, 0, 0, 0) \
  X(STRING, Attention, 30, 0, 0) \
  X(STRING, From, 50, 0, 0) \
  X(STRING, FromType, 1, 0, 0) \
  X(USHORT, FromID, 0, 0, 0) \
  X(STRING, Reserved169, 130, 0, 0) \
  X(STRING, Subject, 100, 0, 0) \
  X(STRING, CarbonCopies, 300, 0, 0) \
  X(DATE, RequiredBy, 0, 0, 0) \
  X(STRING, RequestedBy, 30, 0, 0) \
  X(DATE, AnswerDate, 0, 0, 0) \
  X(STRING, ResponseBy, 30, 0, 0) \
  X(STRING, InfoRequested, 1000, 0, 0) \
  X(STRING, Response, 1000, 0, 0)

// RFI numbers are typed text and sort as text ("10" before "9").
#define PDRFI_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyNumber, "Number", kDup | kNoCase) \
  K(KeyJobID, "JobID,Number", kDup | kNoCase)
RT_DATA_FILE_H(PDRFI, PDR, PDRFI_FIELDS, PDRFI_KEYS)

}  // namespace kesdata
