// CRLIMITS: one row per element of a report-writer view's simple filter.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Offsets follow from the sizes: Order is at 8, FieldName at 9, Operator at 80, StringValue1 at
// 110 and NumericValue1 at 170. The Spare fields hold their places in that count, so dropping
// Spare1 would pull Operator down to 60.
#define CRLIMITS_FIELDS(X)              \
  X(ULONG, LimitID, 0, 0, 0)            \
  X(ULONG, ReportID, 0, 0, 0)           \
  X(BYTE, Order, 0, 0, 0)               \
  X(STRING, FieldName, 30, 0, 0)        \
  X(STRING, Spare1, 20, 0, 0)           \
  X(STRING, Spare2, 20, 0, 0)           \
  X(STRING, Spare3, 1, 0, 0)            \
  X(STRING, Operator, 30, 0, 0)         \
  X(STRING, StringValue1, 30, 0, 0)     \
  X(STRING, StringValue2, 30, 0, 0)     \
  X(ULONG, NumericValue1, 0, 0, 0)      \
  X(ULONG, NumericValue2, 0, 0, 0)      \
  X(REAL, Real1, 0, 0, 0)               \
  X(REAL, Real2, 0, 0, 0)               \
  X(STRING, Constant, 20, 0, 0)         \
  X(STRING, Prefix, 3, 0, 0)            \
  X(STRING, Display, 50, 0, 0)          \
  X(STRING, Picture, 10, 0, 0)          \
  X(STRING, Spare4, 1, 0, 0)

// ReportID repeats for each element of a view, hence kDup; LimitID alone tells two elements apart.
#define CRLIMITS_KEYS(K) \
  K(KeyLimitID, "LimitID", kUnique | kPrimary) \
  K(KeyReportID, "ReportID", kDup)
RT_DATA_FILE_H(CRLIMITS, CRL, CRLIMITS_FIELDS, CRLIMITS_KEYS)

}  // namespace kesdata
