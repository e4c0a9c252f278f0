// JCCODE: the cost-code dictionary, one row per cost code.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// The five burdens per unit are BurdenPerUnit fields (packed 5 bytes, 2 places), names chosen.
#define JCCODE_FIELDS(X) \
  X(STRING, CostCode, 10, 0, 0) \
  X(STRING, Description, 100, 0, 0) \
  X(STRING, WCompCraft, 8, 0, 0) \
  X(STRING, LBID, 8, 0, 0) \
  X(STRING, CertCraft, 8, 0, 0) \
  X(STRING, MaterialUnit, 5, 0, 0) \
  X(STRING, LaborControl, 12, 0, 0) \
  X(STRING, MaterialControl, 12, 0, 0) \
  X(STRING, SubcontractControl, 12, 0, 0) \
  X(STRING, EquipmentControl, 12, 0, 0) \
  X(STRING, GeneralControl, 12, 0, 0) \
  X(STRING, BurdenControl, 12, 0, 0) \
  X(REAL, LaborBurden, 0, 0, 0) \
  X(REAL, MaterialBurden, 0, 0, 0) \
  X(REAL, SubcontractBurden, 0, 0, 0) \
  X(REAL, EquipmentBurden, 0, 0, 0) \
  X(REAL, GeneralBurden, 0, 0, 0) \
  X(DECIMAL, LaborBurdenPerUnit, 9, 2, 0) \
  X(DECIMAL, MaterialBurdenPerUnit, 9, 2, 0) \
  X(DECIMAL, SubcontractBurdenPerUnit, 9, 2, 0) \
  X(DECIMAL, EquipmentBurdenPerUnit, 9, 2, 0) \
  X(DECIMAL, GeneralBurdenPerUnit, 9, 2, 0)

#define JCCODE_KEYS(K) \
  K(KeyCostCode, "CostCode", kUnique | kPrimary) \
  K(KeyDescription, "Description", kDup | kNoCase)
RT_DATA_FILE_H(JCCODE, JCD, JCCODE_FIELDS, JCCODE_KEYS)

}  // namespace kesdata
