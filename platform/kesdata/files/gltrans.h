// GLTRANS: the general ledger, one row per journal line.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// GROUPID is taken as a signed 16-bit number; PostingDate and the subsidiary fields are as the builders read them.
// A job line (SubsidiaryID "J") names its cost line: SubsidiaryCode is the combined job-cost key, JobID (10, as
// stored) & CostCode (10) & CostType & GroupCode (3), the key of JCCOST; EntryMask is CLIP(CostCode) & CostType &
// GroupCode. GLTRANSB and GLTARC have this layout.
#define GLTRANS_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(SHORT, GROUPID, 0, 0, 0) \
  X(STRING, AccountNumber, 12, 0, 0) \
  X(DECIMAL, FiscalPeriod, 3, 0, 0) \
  X(STRING, FiscalPeriodLabel, 5, 0, 0) \
  X(STRING, JournalID, 3, 0, 0) \
  X(DECIMAL, JournalNo, 7, 0, 0) \
  X(DECIMAL, LineNo, 5, 0, 0) \
  X(DATE, TransDate, 0, 0, 0) \
  X(DATE, PostingDate, 0, 0, 0) \
  X(STRING, CheckNo, 15, 0, 0) \
  X(STRING, ClearedStatus, 1, 0, 0) \
  X(STRING, SubsidiaryID, 1, 0, 0) \
  X(STRING, SubsidiaryCode, 24, 0, 0) \
  X(STRING, JobID, 10, 0, 0) \
  X(STRING, CostCode, 10, 0, 0) \
  X(STRING, CostType, 1, 0, 0) \
  X(STRING, ChangeOrderID, 10, 0, 0) \
  X(STRING, EquipmentID, 10, 0, 0) \
  X(STRING, CostCategory, 10, 0, 0) \
  X(DECIMAL, SubsidiaryQuantity, 15, 2, 0) \
  X(STRING, SubsidiaryUnit, 10, 0, 0) \
  X(STRING, Description, 60, 0, 0) \
  X(STRING, CreditDebit, 1, 0, 0) \
  X(DECIMAL, Amount, 15, 2, 0) \
  X(BYTE, Billed, 0, 0, 0) \
  X(ULONG, VendorID, 0, 0, 0) \
  X(ULONG, EmployeeID, 0, 0, 0) \
  X(ULONG, CustomerID, 0, 0, 0) \
  X(ULONG, APINVOICEID, 0, 0, 0) \
  X(ULONG, ARINVOICEID, 0, 0, 0) \
  X(ULONG, PRTransIID, 0, 0, 0) \
  X(ULONG, APDetailID, 0, 0, 0) \
  X(STRING, UserID, 3, 0, 0) \
  X(DECIMAL, AmountBilled, 15, 2, 0) \
  X(STRING, ItemID, 15, 0, 0) \
  X(STRING, LocationID, 10, 0, 0) \
  X(STRING, BinID, 10, 0, 0) \
  X(STRING, EntryMask, 14, 0, 0) \
  X(STRING, GroupCode, 3, 0, 0)

#define GLTRANS_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyAccountNumber, "AccountNumber,TransDate", kDup) \
  K(KeyFiscalPeriod, "FiscalPeriod", kDup) \
  K(KeyJournalNo, "JournalNo,LineNo", kDup) \
  K(KeyTransDate, "TransDate", kDup) \
  K(KeyJobID, "JobID,CostCode", kDup) \
  K(KEYEQUIPMENTID, "EquipmentID,CostCategory", kDup) \
  K(KEYAPINVOICEID, "APINVOICEID", kDup) \
  K(KEYARINVOICEID, "ARINVOICEID", kDup) \
  K(KEYGROUPID, "GROUPID", kDup) \
  K(KEYCHECKNO, "CheckNo", kDup) \
  K(KEYPRTRANSID, "PRTransIID", kDup) \
  K(KeyAccountFP, "AccountNumber,FiscalPeriod", kDup)
RT_DATA_FILE_H(GLTRANS, GLT, GLTRANS_FIELDS, GLTRANS_KEYS)

}  // namespace kesdata
