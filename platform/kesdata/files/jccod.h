// JCCOD: the lines of the change orders, one per cost code of a change order with its budget and
// quantity revisions.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define JCCOD_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(ULONG, COID, 0, 0, 0) \
  X(STRING, JobID, 10, 0, 0) \
  X(STRING, CostCode, 14, 0, 0) \
  X(STRING, UnitName, 8, 0, 0) \
  X(STRING, VarianceReason, 30, 0, 0) \
  X(DECIMAL, BudgetRevisionAmt, 15, 2, 0) \
  X(DECIMAL, QuantityRevisionAmt, 15, 2, 0) \
  X(DATE, SubmitDate, 0, 0, 0) \
  X(DATE, ResponseDate, 0, 0, 0) \
  X(DATE, AcceptDate, 0, 0, 0) \
  X(STRING, Specs, 1000, 0, 0)

#define JCCOD_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyJobCostCode, "JobID,CostCode", kDup | kNoCase) \
  K(KeyCOID, "COID", kDup)
RT_DATA_FILE_H(JCCOD, JCCOD, JCCOD_FIELDS, JCCOD_KEYS)

}  // namespace kesdata
