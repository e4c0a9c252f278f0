// CRDETAIL: one row per column of a report-writer view (sort levels are marked on the column rows).
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Field order fixes the record layout: each field starts where the previous one ends, so ReportID
// is at byte 4, ColumnName at 8 and FieldName at 38. Inserting or resizing a field moves all that
// follow. Order is one byte, so it holds 0 to 255.
#define CRDETAIL_FIELDS(X)               \
  X(ULONG, RecordID, 0, 0, 0)            \
  X(ULONG, ReportID, 0, 0, 0)            \
  X(STRING, ColumnName, 30, 0, 0)        \
  X(STRING, FieldName, 30, 0, 0)         \
  X(BYTE, Order, 0, 0, 0)                \
  X(STRING, Formula, 700, 0, 0)          \
  X(STRING, Picture, 12, 0, 0)           \
  X(STRING, Justification, 10, 0, 0)     \
  X(BYTE, DecimalPlaces, 0, 0, 0)        \
  X(STRING, TrueFalseType, 10, 0, 0)     \
  X(USHORT, Width, 0, 0, 0)              \
  X(STRING, UserPicture, 12, 0, 0)       \
  X(STRING, CharCase, 5, 0, 0)           \
  X(BYTE, Total, 0, 0, 0)                \
  X(BYTE, DataQPointer, 0, 0, 0)         \
  X(STRING, SortID, 3, 0, 0)             \
  X(BYTE, Heading, 0, 0, 0)              \
  X(BYTE, Subtotal, 0, 0, 0)             \
  X(BYTE, PageFeed, 0, 0, 0)             \
  X(STRING, RunningField, 30, 0, 0)      \
  X(STRING, UserDef, 30, 0, 0)

// Order is in neither key, so a read by KeyReportID does not follow it where it differs from the
// order of adding.
#define CRDETAIL_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyReportID, "ReportID", kDup)
RT_DATA_FILE_H(CRDETAIL, CRD, CRDETAIL_FIELDS, CRDETAIL_KEYS)

}  // namespace kesdata
