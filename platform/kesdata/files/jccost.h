// JCCOST: the cost lines of the jobs, one row per job, cost code and cost type.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// RecordID is the line's combined job-cost key: JobID (10, as stored) & CostCode (10) & CostType & GroupCode (3),
// the key a ledger line's SubsidiaryCode names; EntryMask the cost code as entered, CLIP(CostCode) & CostType &
// GroupCode; CostType one of "LMSEGB". PercentComplete is written in the buffer by the report writer (the
// line's calculated percent), never stored by it.
#define JCCOST_FIELDS(X) \
  X(STRING, RecordID, 24, 0, 0) \
  X(STRING, JobID, 10, 0, 0) \
  X(STRING, EntryMask, 14, 0, 0) \
  X(STRING, CostType, 1, 0, 0) \
  X(STRING, Description, 100, 0, 0) \
  X(STRING, GroupCode, 3, 0, 0) \
  X(STRING, ControlAccount, 12, 0, 0) \
  X(STRING, UnitName, 8, 0, 0) \
  X(DECIMAL, OriginalBudget, 15, 2, 0) \
  X(DECIMAL, CurrentBudget, 15, 2, 0) \
  X(DECIMAL, ChangeOrders, 15, 2, 0) \
  X(DECIMAL, CostToDate, 15, 2, 0) \
  X(DECIMAL, ChangeOrderCostToDate, 15, 2, 0) \
  X(DECIMAL, CommittedCosts, 15, 2, 0) \
  X(DECIMAL, CostToCompleteReported, 15, 2, 0) \
  X(DECIMAL, AddlCostToCompleteReported, 15, 2, 0) \
  X(DECIMAL, ExtraCostReported, 15, 2, 0) \
  X(DECIMAL, OriginalContract, 15, 2, 0) \
  X(DECIMAL, OriginalUnitBudget, 15, 4, 0) \
  X(DECIMAL, ChangeOrderUnits, 15, 4, 0) \
  X(DECIMAL, CurrentUnitBudget, 15, 4, 0) \
  X(DECIMAL, UnitsToDate, 15, 4, 0) \
  X(DECIMAL, ChangeOrderUnitsToDate, 15, 4, 0) \
  X(DECIMAL, BillingUnitPrice, 15, 4, 0) \
  X(ULONG, VendorNo, 0, 0, 0) \
  X(BYTE, Inactive, 0, 0, 0) \
  X(STRING, WorkersComp, 8, 0, 0) \
  X(STRING, CertifiedCraft, 8, 0, 0) \
  X(STRING, Liability, 8, 0, 0) \
  X(USHORT, FringeTable, 0, 0, 0) \
  X(REAL, PercentComplete, 0, 0, 0) \
  X(DECIMAL, PercentBurden, 5, 2, 0) \
  X(DECIMAL, UnitBurden, 9, 2, 0) \
  X(STRING, CostCode, 10, 0, 0)

#define JCCOST_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyJobID, "JobID", kDup | kNoCase) \
  K(KeyEntryMask, "EntryMask", kDup | kNoCase) \
  K(KeyJobCodeType, "JobID,EntryMask,CostType", kDup | kNoCase)
RT_DATA_FILE_H(JCCOST, JCC, JCCOST_FIELDS, JCCOST_KEYS)

}  // namespace kesdata
