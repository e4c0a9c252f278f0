// GLLIMITS: stored criteria of the ledger's reports (standard limits windows), one row per saved set.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// LimitID, UserID, Report, ReportTitle and Date lie at offsets 0, 4, 14, 44 and 84; the settings that
// follow are named by their role, in record order.
#define GLLIMITS_FIELDS(X) \
  X(ULONG, LimitID, 0, 0, 0) \
  X(STRING, UserID, 10, 0, 0) \
  X(STRING, Report, 30, 0, 0) \
  X(STRING, ReportTitle, 40, 0, 0) \
  X(DATE, Date, 0, 0, 0) \
  X(BYTE, FPSelection, 0, 0, 0) \
  X(DECIMAL, FPFrom, 5, 0, 0) \
  X(DECIMAL, FPTo, 5, 0, 0) \
  X(STRING, JournalIDList, 15, 0, 0) \
  X(BYTE, JournalNoSelection, 0, 0, 0) \
  X(DECIMAL, JournalNoFrom, 7, 0, 0) \
  X(DECIMAL, JournalNoTo, 7, 0, 0) \
  X(BYTE, DateSelection, 0, 0, 0) \
  X(DATE, DateFrom, 0, 0, 0) \
  X(DATE, DateTo, 0, 0, 0) \
  X(BYTE, AmountSelection, 0, 0, 0) \
  X(DECIMAL, AmountFrom, 15, 2, 0) \
  X(DECIMAL, AmountTo, 15, 2, 0) \
  X(BYTE, RecordNoSelection, 0, 0, 0) \
  X(ULONG, RecordNoFrom, 0, 0, 0) \
  X(ULONG, RecordNoTo, 0, 0, 0) \
  X(BYTE, ExcludeJobLines, 0, 0, 0) \
  X(BYTE, JobSelection, 0, 0, 0) \
  X(STRING, JobFrom, 10, 0, 0) \
  X(STRING, JobTo, 10, 0, 0) \
  X(BYTE, LaborCosts, 0, 0, 0) \
  X(BYTE, MaterialCosts, 0, 0, 0) \
  X(BYTE, SubcontractCosts, 0, 0, 0) \
  X(BYTE, EquipmentCosts, 0, 0, 0) \
  X(BYTE, GeneralCosts, 0, 0, 0) \
  X(BYTE, BurdenCosts, 0, 0, 0) \
  X(BYTE, NoCostCodeLines, 0, 0, 0) \
  X(BYTE, ExcludeEquipmentLines, 0, 0, 0) \
  X(BYTE, EquipmentSelection, 0, 0, 0) \
  X(STRING, EquipmentFrom, 10, 0, 0) \
  X(STRING, EquipmentTo, 10, 0, 0) \
  X(STRING, CategoryFrom, 10, 0, 0) \
  X(STRING, CategoryTo, 10, 0, 0) \
  X(STRING, Reserved0225, 51, 0, 0) \
  X(BYTE, AccountSelection, 0, 0, 0) \
  X(STRING, AccountFrom, 12, 0, 0) \
  X(STRING, AccountTo, 12, 0, 0) \
  X(STRING, SubsidiaryKind, 1, 0, 0) \
  X(BYTE, SelectedGroupsOnly, 0, 0, 0) \
  X(BYTE, ActiveAccountsOnly, 0, 0, 0)

#define GLLIMITS_KEYS(K) \
  K(KeyLimitID, "LimitID", kUnique | kPrimary) \
  K(KeyReport, "Report,ReportTitle", kDup | kNoCase)
RT_DATA_FILE_H(GLLIMITS, GLL, GLLIMITS_FIELDS, GLLIMITS_KEYS)

}  // namespace kesdata
