// EQHEADER: the equipment master, one row per unit.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// The sizes must add up to the offsets in the filler names. The fields through SaleDate end at
// 281, and the ten DECIMAL(15,2) amounts take 8 bytes each, giving 361, where Reserved0361 starts;
// its 74 bytes lead to Unnamed0435. A change of size ahead of an Unnamed field must be made up
// elsewhere, or its name no longer tells its place. The user-defined fields come last, from byte
// 615.
#define EQHEADER_FIELDS(X) \
  X(STRING, EquipmentID, 10, 0, 0) \
  X(STRING, Description, 40, 0, 0) \
  X(STRING, PhysicalDescription, 100, 0, 0) \
  X(STRING, ClassCode, 30, 0, 0) \
  X(USHORT, Year, 0, 0, 0) \
  X(STRING, Make, 20, 0, 0) \
  X(STRING, Model, 20, 0, 0) \
  X(STRING, VehicleLicense, 10, 0, 0) \
  X(STRING, LicenseCode, 5, 0, 0) \
  X(STRING, VIN, 30, 0, 0) \
  X(BYTE, Active, 0, 0, 0) \
  X(STRING, UsageUnit, 5, 0, 0) \
  X(DATE, PurchaseDate, 0, 0, 0) \
  X(DATE, SaleDate, 0, 0, 0) \
  X(DECIMAL, PurchaseValue, 15, 2, 0) \
  X(DECIMAL, SalvageValue, 15, 2, 0) \
  X(DECIMAL, SaleValue, 15, 2, 0) \
  X(DECIMAL, InternalBillingRate, 15, 2, 0) \
  X(DECIMAL, RentalBillingRate, 15, 2, 0) \
  X(DECIMAL, CumulativeUnits, 15, 2, 0) \
  X(DECIMAL, CumulativeInternalUnits, 15, 2, 0) \
  X(DECIMAL, CumulativeInternalIncome, 15, 2, 0) \
  X(DECIMAL, CumulativeRentalUnits, 15, 2, 0) \
  X(DECIMAL, CumulativeRentalIncome, 15, 2, 0) \
  X(STRING, Reserved0361, 74, 0, 0) \
  X(STRING, Unnamed0435, 10, 0, 0) \
  X(STRING, Reserved0445, 10, 0, 0) \
  X(STRING, Unnamed0455, 10, 0, 0) \
  X(STRING, Reserved0465, 74, 0, 0) \
  X(STRING, Unnamed0539, 10, 0, 0) \
  X(STRING, Reserved0549, 56, 0, 0) \
  X(STRING, Unnamed0605, 10, 0, 0) \
  KESDATA_USER_DEFINED_FIELDS(X)

// EquipmentID is the row's identity and is not auto-numbered, so the caller supplies it.
// Descriptions may repeat and sort without regard to case.
#define EQHEADER_KEYS(K) \
  K(KeyEquipmentID, "EquipmentID", kUnique | kPrimary) \
  K(KeyDescription, "Description", kDup | kNoCase)
RT_DATA_FILE_H(EQHEADER, EQH, EQHEADER_FIELDS, EQHEADER_KEYS)

}  // namespace kesdata
