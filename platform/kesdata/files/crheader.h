// CRHEADER: one row per report-writer view (the view itself); its columns are CRDETAIL rows and its
// simple-filter elements CRLIMITS rows, joined by ReportID.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// EarningsYear is a 3-byte packed decimal: DECIMAL(5,0).
#define CRHEADER_FIELDS(X)                \
  X(ULONG, ReportID, 0, 0, 0)             \
  X(STRING, ReportType, 30, 0, 0)         \
  X(STRING, ReportTitle, 40, 0, 0)        \
  X(STRING, UserID, 3, 0, 0)              \
  X(DATE, ModifyDate, 0, 0, 0)            \
  X(STRING, LimitFile, 8, 0, 0)           \
  X(ULONG, LimitID, 0, 0, 0)              \
  X(STRING, Filter, 2000, 0, 0)           \
  X(STRING, Typeface, 20, 0, 0)           \
  X(LONG, FontSize, 0, 0, 0)              \
  X(LONG, FontColor, 0, 0, 0)             \
  X(LONG, FontStyle, 0, 0, 0)             \
  X(STRING, Orientation, 1, 0, 0)         \
  X(STRING, Paper, 6, 0, 0)               \
  X(BYTE, DoubleSpace, 0, 0, 0)           \
  X(LONG, ReadabilityBars, 0, 0, 0)       \
  X(BYTE, Locked, 0, 0, 0)                \
  X(BYTE, SubtotalsOnly, 0, 0, 0)         \
  X(DECIMAL, EarningsYear, 5, 0, 0)       \
  X(BYTE, FilterType, 0, 0, 0)            \
  X(BYTE, Spare1, 0, 0, 0)                \
  X(BYTE, PrintFilter, 0, 0, 0)           \
  X(ULONG, FromNumeric, 0, 0, 0)          \
  X(ULONG, ToNumeric, 0, 0, 0)            \
  X(STRING, Spare2, 20, 0, 0)             \
  X(STRING, Spare3, 20, 0, 0)

#define CRHEADER_KEYS(K) \
  K(KeyReportID, "ReportID", kUnique | kPrimary) \
  K(KeyReportTitle, "ReportTitle", kDup | kNoCase)
RT_DATA_FILE_H(CRHEADER, CRH, CRHEADER_FIELDS, CRHEADER_KEYS)

}  // namespace kesdata
