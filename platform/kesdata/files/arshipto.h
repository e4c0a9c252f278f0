// ARSHIPTO: a customer's ship-to addresses besides the default one kept in the customer record.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARSHIPTO_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(ULONG, CustomerID, 0, 0, 0) \
  X(STRING, Name, 40, 0, 0) \
  X(STRING, Address1, 40, 0, 0) \
  X(STRING, Address2, 40, 0, 0) \
  X(STRING, City, 25, 0, 0) \
  X(STRING, State, 2, 0, 0) \
  X(STRING, Zip, 10, 0, 0) \
  X(STRING, TaxCode, 10, 0, 0) \
  X(STRING, JobID, 10, 0, 0)

#define ARSHIPTO_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyCustomerID, "CustomerID", kDup)
RT_DATA_FILE_H(ARSHIPTO, ARS, ARSHIPTO_FIELDS, ARSHIPTO_KEYS)

}  // namespace kesdata
