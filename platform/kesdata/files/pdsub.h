// PDSUB: the submittal register, one row per submittal package of a job.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// 2487 bytes packed. SubID is given when an insert form opens, so that items entered before the package
// is saved already carry it; the package's items are PDSUBDET rows with the same SubID.
#define PDSUB_FIELDS(X) \
  X(ULONG, SubID, 0, 0, 0) \
  X(STRING, Number, 15, 0, 0) \
  X(STRING, JobID, 10, 0, 0) \
  X(STRING, CostCode, 14, 0, 0) \
  X(USHORT, Revision, 0, 0, 0) \
  X(STRING, Description, 100, 0, 0) \
  X(STRING, Trade, 100, 0, 0) \
  X(STRING, Vendor, 50, 0, 0) \
  X(STRING, Supplier, 50, 0, 0) \
  X(STRING, Consultant, 50, 0, 0) \
  X(DATE, DueDate, 0, 0, 0) \
  X(DATE, ReceivedDate, 0, 0, 0) \
  X(DATE, ToConsultantDate, 0, 0, 0) \
  X(DATE, DueFromConsultant, 0, 0, 0) \
  X(DATE, ReceivedFromConsultant, 0, 0, 0) \
  X(DATE, DateReturned, 0, 0, 0) \
  X(DATE, ScheduledDelivery, 0, 0, 0) \
  X(DATE, ActualDelivery, 0, 0, 0) \
  X(STRING, PackageAction, 30, 0, 0) \
  X(STRING, ApprovedBy, 30, 0, 0) \
  X(STRING, Notes1, 1000, 0, 0) \
  X(STRING, Notes2, 1000, 0, 0)

#define PDSUB_KEYS(K) \
  K(KeySubID, "SubID", kUnique | kPrimary) \
  K(KeyNumber, "Number", kDup | kNoCase) \
  K(KeyJobID, "JobID", kDup | kNoCase)
RT_DATA_FILE_H(PDSUB, PDS, PDSUB_FIELDS, PDSUB_KEYS)

}  // namespace kesdata
