// JCPHASE: the billing phases of the jobs, several per job.
// The phase's fields follow its identifier in record order; the account at offset 339 is the one the
// account-number lengthening reads, the Reserved filler before it holds fields no reader names.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define JCPHASE_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, JobID, 10, 0, 0) /* @4 */ \
  X(STRING, PhaseNumber, 10, 0, 0) /* @14 */ \
  X(STRING, Description, 30, 0, 0) /* @24 */ \
  X(STRING, UnitName, 5, 0, 0) /* @54 */ \
  X(DECIMAL, ContractAmount, 15, 2, 0) /* @59 */ \
  X(DECIMAL, EstimatedQuantity, 15, 2, 0) /* @67 */ \
  X(DECIMAL, UnitPrice, 15, 4, 0) /* @75 */ \
  X(DECIMAL, CurrentBilled, 15, 2, 0) /* @83 */ \
  X(DECIMAL, CurrentStoredMaterial, 15, 2, 0) /* @91 */ \
  X(DECIMAL, CurrentRetainage, 15, 2, 0) /* @99 */ \
  X(DECIMAL, CurrentQuantity, 15, 2, 0) /* @107 */ \
  X(DECIMAL, PendingBilled, 15, 2, 0) /* @115 */ \
  X(DECIMAL, PendingStoredMaterial, 15, 2, 0) /* @123 */ \
  X(DECIMAL, PendingRetainage, 15, 2, 0) /* @131 */ \
  X(DECIMAL, PendingQuantity, 15, 2, 0) /* @139 */ \
  X(DECIMAL, PriorBilled, 15, 2, 0) /* @147 */ \
  X(DECIMAL, PriorStoredMaterials, 15, 2, 0) /* @155 */ \
  X(DECIMAL, PriorRetainage, 15, 2, 0) /* @163 */ \
  X(DECIMAL, PriorQuantity, 15, 2, 0) /* @171 */ \
  X(STRING, Reserved0179, 160, 0, 0) /* @179 */ \
  X(STRING, Unnamed0339, 12, 0, 0) /* @339 */

#define JCPHASE_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyJobID, "JobID", kDup | kNoCase)
RT_DATA_FILE_H(JCPHASE, JCP, JCPHASE_FIELDS, JCPHASE_KEYS)

}  // namespace kesdata
