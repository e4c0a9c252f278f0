// GLLIMITS: stored criteria of the ledger's reports (standard limits windows), one row per saved set.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// LimitID, UserID, Report, ReportTitle and Date lie at offsets 0, 4, 14, 44 and 84; the settings that
// follow are named by their role, in record order (AccountFrom and AccountTo at 277 and 289). The file cabinet
// keeps each user's settings in a row of this file ("File Cabinet Settings " + user) at bytes 170 to 303: the
// sorts at 227-234 are named Cabinet* here; the other settings share their bytes with the ledger's fields and
// are reached by offset (kesm2/cabinet/settings.cpp). Flag is the byte at 564.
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
  X(STRING, Reserved0225, 2, 0, 0) /* @225 */ \
  X(BYTE, CabinetViewChange, 0, 0, 0) /* @227 */ \
  X(BYTE, CabinetCustomerSort, 0, 0, 0) /* @228 */ \
  X(BYTE, CabinetVendorSort, 0, 0, 0) /* @229 */ \
  X(BYTE, CabinetEmployeeSort, 0, 0, 0) /* @230 */ \
  X(BYTE, CabinetJobSort, 0, 0, 0) /* @231 */ \
  X(BYTE, CabinetEquipmentSort, 0, 0, 0) /* @232 */ \
  X(BYTE, CabinetItemSort, 0, 0, 0) /* @233 */ \
  X(BYTE, CabinetAccountSort, 0, 0, 0) /* @234 */ \
  X(STRING, Reserved0235, 41, 0, 0) /* @235 */ \
  X(BYTE, AccountSelection, 0, 0, 0) \
  X(STRING, AccountFrom, 12, 0, 0) \
  X(STRING, AccountTo, 12, 0, 0) \
  X(STRING, SubsidiaryKind, 1, 0, 0) \
  X(BYTE, SelectedGroupsOnly, 0, 0, 0) \
  X(BYTE, ActiveAccountsOnly, 0, 0, 0) \
  X(STRING, Reserved0304, 6, 0, 0) /* @304 */ \
  X(STRING, CostCodeFrom, 10, 0, 0) /* @310 */ \
  X(STRING, CostCodeTo, 10, 0, 0) /* @320 */ \
  X(STRING, Reserved0330, 234, 0, 0) /* @330 */ \
  X(BYTE, Flag, 0, 0, 0)

#define GLLIMITS_KEYS(K) \
  K(KeyLimitID, "LimitID", kUnique | kPrimary) \
  K(KeyReport, "Report,ReportTitle", kDup | kNoCase)
RT_DATA_FILE_H(GLLIMITS, GLL, GLLIMITS_FIELDS, GLLIMITS_KEYS)

}  // namespace kesdata
