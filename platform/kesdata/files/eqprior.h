// The equipment period totals: per unit and year (EQPRIOR), unit, year and fiscal period (EQPRIORM), and
// the same per cost category (EQPRIORC, EQPRIORCM). Each is read by its one key.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Shared by EQPRIOR and EQPRIORM, so an edit here changes both record layouts. The block is 40
// bytes, five packed decimals of 8, and starts at byte 12 in EQPRIOR but at 14 in EQPRIORM, where
// Period comes first.
#define EQPRIOR_USAGE_FIELDS(X) \
  X(DECIMAL, Units, 15, 2, 0) \
  X(DECIMAL, InternalUnits, 15, 2, 0) \
  X(DECIMAL, InternalIncome, 15, 2, 0) \
  X(DECIMAL, RentalUnits, 15, 2, 0) \
  X(DECIMAL, RentalIncome, 15, 2, 0)

// X is handed on to the shared block, so its five fields become ordinary members of this record,
// after the unit and year.
#define EQPRIOR_FIELDS(X) \
  X(STRING, EquipmentID, 10, 0, 0) \
  X(USHORT, Year, 0, 0, 0) \
  EQPRIOR_USAGE_FIELDS(X)
// The unit leads the key, so one unit's years lie together in ascending order, while one year
// across all units is not a contiguous range. A unit has at most one row per year.
#define EQPRIOR_KEYS(K) K(KeyEquipmentYear, "EquipmentID,Year", kUnique | kPrimary)
RT_DATA_FILE_H(EQPRIOR, EQP, EQPRIOR_FIELDS, EQPRIOR_KEYS)

#define EQPRIORM_FIELDS(X) \
  X(STRING, EquipmentID, 10, 0, 0) \
  X(USHORT, Year, 0, 0, 0) \
  X(USHORT, Period, 0, 0, 0) \
  EQPRIOR_USAGE_FIELDS(X)
#define EQPRIORM_KEYS(K) K(KeyEquipmentYearPeriod, "EquipmentID,Year,Period", kUnique | kPrimary)
RT_DATA_FILE_H(EQPRIORM, EQPM, EQPRIORM_FIELDS, EQPRIORM_KEYS)

#define EQPRIORC_FIELDS(X) \
  X(STRING, EquipmentID, 10, 0, 0) \
  X(STRING, CostCategory, 10, 0, 0) \
  X(USHORT, Year, 0, 0, 0) \
  X(DECIMAL, Units, 15, 2, 0) \
  X(DECIMAL, Amount, 15, 2, 0)
#define EQPRIORC_KEYS(K) K(KeyEquipmentCategoryYear, "EquipmentID,CostCategory,Year", kUnique | kPrimary)
RT_DATA_FILE_H(EQPRIORC, EQPC, EQPRIORC_FIELDS, EQPRIORC_KEYS)

#define EQPRIORCM_FIELDS(X) \
  X(STRING, EquipmentID, 10, 0, 0) \
  X(STRING, CostCategory, 10, 0, 0) \
  X(USHORT, Year, 0, 0, 0) \
  X(USHORT, Period, 0, 0, 0) \
  X(DECIMAL, Units, 15, 2, 0) \
  X(DECIMAL, Amount, 15, 2, 0)
#define EQPRIORCM_KEYS(K) K(KeyEquipmentCategoryYearPeriod, "EquipmentID,CostCategory,Year,Period", kUnique | kPrimary)
RT_DATA_FILE_H(EQPRIORCM, EQPCM, EQPRIORCM_FIELDS, EQPRIORCM_KEYS)

}  // namespace kesdata
