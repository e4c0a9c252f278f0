// EQCOST: the costs of one equipment unit in one cost category. RecordID holds the unit's ID in its
// characters 1-10 and the category in 11-20, each filled out with blanks. Unnamed0097 and Unnamed0109 are
// the category's ledger accounts, which the account-number lengthening converts by their offsets.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define EQCOST_FIELDS(X) \
  X(STRING, RecordID, 20, 0, 0) \
  X(STRING, EquipmentID, 10, 0, 0) \
  X(STRING, CostCategory, 10, 0, 0) \
  X(DECIMAL, CumulativeUnitUsed, 15, 2, 0) \
  X(DECIMAL, CumulativeAmount, 15, 2, 0) \
  X(STRING, UnitName, 5, 0, 0) \
  X(STRING, Reserved0061, 36, 0, 0) \
  X(STRING, Unnamed0097, 12, 0, 0) \
  X(STRING, Unnamed0109, 12, 0, 0)

#define EQCOST_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyEquipmentID, "EquipmentID,CostCategory", kDup) \
  K(KeyCostCategory, "CostCategory,EquipmentID", kDup)
RT_DATA_FILE_H(EQCOST, EQC, EQCOST_FIELDS, EQCOST_KEYS)

}  // namespace kesdata
