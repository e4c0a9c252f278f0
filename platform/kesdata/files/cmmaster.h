// CMMASTER: the contact manager's contacts, one row per person or company.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define CMMASTER_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(STRING, Company, 50, 0, 0) \
  X(STRING, Name, 50, 0, 0) \
  X(STRING, Phone, 20, 0, 0) \
  X(STRING, Email, 60, 0, 0)

#define CMMASTER_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyCompany, "Company,Name", kDup | kNoCase)
RT_DATA_FILE_H(CMMASTER, CMM, CMMASTER_FIELDS, CMMASTER_KEYS)

}  // namespace kesdata
