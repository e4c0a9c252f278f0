// EQLOG: the equipment usage log, one row per usage entry of a unit.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// RecordID (the row's own number) is a chosen name; the other fields are those the report writer reads.
#define EQLOG_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(STRING, EquipmentID, 10, 0, 0) \
  X(STRING, Type, 1, 0, 0) \
  X(DATE, Date, 0, 0, 0) \
  X(DECIMAL, Units, 15, 2, 0) \
  X(STRING, ChargeType, 1, 0, 0) \
  X(DECIMAL, GrossAmount, 15, 2, 0) \
  X(DECIMAL, AdjustedAmount, 15, 2, 0) \
  X(STRING, DetailType, 11, 0, 0) \
  X(STRING, GLAccount, 12, 0, 0) \
  X(STRING, JobID, 10, 0, 0) \
  X(STRING, CostCode, 14, 0, 0) \
  X(STRING, Category, 10, 0, 0) \
  X(STRING, Comments, 20, 0, 0) \
  X(USHORT, EmployeeID, 0, 0, 0) \
  X(STRING, Location, 5, 0, 0) \
  X(DECIMAL, JournalNumber, 7, 0, 0)

#define EQLOG_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyEquipmentID, "EquipmentID,Date", kDup)
RT_DATA_FILE_H(EQLOG, EQL, EQLOG_FIELDS, EQLOG_KEYS)

}  // namespace kesdata
