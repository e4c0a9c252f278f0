// EQHEADER: the equipment master, one row per unit.
#pragma once
#include "platform/kesdata/filedecl.h"

namespace kesdata {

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
  X(STRING, UD1, 40, 0, 0) \
  X(STRING, UD2, 40, 0, 0) \
  X(STRING, UD3, 40, 0, 0) \
  X(STRING, UD4, 40, 0, 0) \
  X(STRING, UD5, 40, 0, 0) \
  X(STRING, UD6, 40, 0, 0) \
  X(STRING, UD7, 40, 0, 0) \
  X(STRING, UD8, 40, 0, 0) \
  X(STRING, UD9, 40, 0, 0) \
  X(STRING, UD10, 40, 0, 0) \
  X(STRING, UD11, 40, 0, 0) \
  X(STRING, UD12, 40, 0, 0) \
  X(STRING, UD13, 40, 0, 0) \
  X(STRING, UD14, 40, 0, 0) \
  X(STRING, UD15, 40, 0, 0)

KESDATA_FILE_H(EQHEADER, EQH, EQHEADER_FIELDS)

}  // namespace kesdata
