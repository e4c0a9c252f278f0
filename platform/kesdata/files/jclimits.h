// JCLIMITS: stored criteria of the job-cost reports (standard limits windows), one row per saved set.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// LimitID, UserID, Report, ReportTitle and Date lie at offsets 0, 4, 14, 44 and 84; the settings that
// follow are named by their role, in record order. A row of report type "ZipTax Import" is a ZIP-tax
// import source: JobFrom (@155) holds its state, PrintOrder (@307) its format, NameFrom (@430) the path of
// its file and ImportLayout (@831) its layout. Flag is the byte at 1333. Reserved* bytes are kept by the job-cost module's windows.
#define JCLIMITS_FIELDS(X) \
  X(ULONG, LimitID, 0, 0, 0) \
  X(STRING, UserID, 10, 0, 0) \
  X(STRING, Report, 30, 0, 0) \
  X(STRING, ReportTitle, 40, 0, 0) \
  X(DATE, Date, 0, 0, 0) \
  X(BYTE, FPSelection, 0, 0, 0) \
  X(DECIMAL, FPFrom, 5, 0, 0) \
  X(DECIMAL, FPTo, 5, 0, 0) \
  X(BYTE, JournalNoSelection, 0, 0, 0) \
  X(DECIMAL, JournalNoFrom, 7, 0, 0) \
  X(DECIMAL, JournalNoTo, 7, 0, 0) \
  X(BYTE, DateSelection, 0, 0, 0) \
  X(DATE, DateFrom, 0, 0, 0) \
  X(DATE, DateTo, 0, 0, 0) \
  X(BYTE, JobDateKind, 0, 0, 0) \
  X(DECIMAL, JobDateFrom, 15, 2, 0) \
  X(DECIMAL, JobDateTo, 15, 2, 0) \
  X(BYTE, CustomerSelection, 0, 0, 0) \
  X(ULONG, CustomerFrom, 0, 0, 0) \
  X(ULONG, CustomerTo, 0, 0, 0) \
  X(BYTE, JobSelection, 0, 0, 0) \
  X(STRING, Reserved0140, 15, 0, 0) \
  X(STRING, JobFrom, 10, 0, 0) \
  X(STRING, JobTo, 10, 0, 0) \
  X(BYTE, CostCodeSelection, 0, 0, 0) \
  X(STRING, CostCodeFrom, 10, 0, 0) \
  X(STRING, CostCodeTo, 10, 0, 0) \
  X(BYTE, LaborCosts, 0, 0, 0) \
  X(BYTE, MaterialCosts, 0, 0, 0) \
  X(BYTE, SubcontractCosts, 0, 0, 0) \
  X(BYTE, EquipmentCosts, 0, 0, 0) \
  X(BYTE, GeneralCosts, 0, 0, 0) \
  X(BYTE, BurdenCosts, 0, 0, 0) \
  X(BYTE, IncomeLines, 0, 0, 0) \
  X(BYTE, AccountSelection, 0, 0, 0) \
  X(STRING, Reserved0204, 73, 0, 0) \
  X(STRING, AccountFrom, 12, 0, 0) \
  X(STRING, AccountTo, 12, 0, 0) \
  X(BYTE, IncludeInactiveJobs, 0, 0, 0) \
  X(STRING, Reserved0302, 5, 0, 0) \
  X(STRING, PrintOrder, 1, 0, 0) \
  X(STRING, JobCategory, 1, 0, 0) \
  X(STRING, ProjectManager, 30, 0, 0) \
  X(STRING, Superintendent, 30, 0, 0) \
  X(LONG, ProjectManagerSelection, 0, 0, 0) \
  X(LONG, SuperintendentSelection, 0, 0, 0) \
  X(BYTE, JournalIDSelection, 0, 0, 0) \
  X(BYTE, JournalAP, 0, 0, 0) \
  X(BYTE, JournalSJ, 0, 0, 0) \
  X(BYTE, JournalUnused, 0, 0, 0) \
  X(BYTE, JournalPR, 0, 0, 0) \
  X(BYTE, JournalJC, 0, 0, 0) \
  X(BYTE, JournalGJ, 0, 0, 0) \
  X(BYTE, JournalEC, 0, 0, 0) \
  X(BYTE, JournalOther1, 0, 0, 0) \
  X(BYTE, JournalOther2, 0, 0, 0) \
  X(STRING, OtherJournalID1, 3, 0, 0) \
  X(STRING, OtherJournalID2, 3, 0, 0) \
  X(BYTE, IncludeClosedJobs, 0, 0, 0) \
  X(LONG, BillingTypeSelection, 0, 0, 0) \
  X(STRING, Reserved0398, 32, 0, 0) \
  X(STRING, NameFrom, 200, 0, 0) \
  X(STRING, Reserved0630, 201, 0, 0) \
  X(STRING, ImportLayout, 500, 0, 0) \
  X(STRING, Reserved1331, 2, 0, 0) \
  X(BYTE, Flag, 0, 0, 0)

#define JCLIMITS_KEYS(K) \
  K(KeyLimitID, "LimitID", kUnique | kPrimary) \
  K(KeyReport, "Report,ReportTitle", kDup | kNoCase)
RT_DATA_FILE_H(JCLIMITS, JCL, JCLIMITS_FIELDS, JCLIMITS_KEYS)

}  // namespace kesdata
