// The report writer's field catalogue queue (`AvailableQueue`): the fields that a view of the current
// report type may use, one row per field, and the report-type name the catalogue was last built for.
#pragma once
#include "platform/runtime/core/record.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/queue/queue.h"

namespace kesm2 {

// AVSort is wider than the one byte the numbering once had: Earnings Detail adds one row per deduction
// record, and a company with many deductions must still get every row numbered in order (1, 2, ... n).
#define KESM2_AVAILABLEQUEUE_FIELDS(X) \
  X(STRING, AVFieldName, 30, 0, 0)     \
  X(LONG, AVFieldName_NFG, 0, 0, 0)    \
  X(LONG, AVFieldName_NBG, 0, 0, 0)    \
  X(LONG, AVFieldName_SFG, 0, 0, 0)    \
  X(LONG, AVFieldName_SBG, 0, 0, 0)    \
  X(ULONG, AVSort, 0, 0, 0)            \
  X(STRING, AVPicture, 12, 0, 0)       \
  X(STRING, AVUserDef, 30, 0, 0)

RT_RECORD(AvailableQueueRecord, KESM2_AVAILABLEQUEUE_FIELDS);

using AvailableQueueType = rt::Queue<AvailableQueueRecord>;

// The report writer's shared state is kept per thread, so two report-writer windows never mix rows.
extern thread_local AvailableQueueType AvailableQueue;
// The report-type name the catalogue was last built for (the first 50 characters of the request).
extern thread_local rt::Str<50> ReportTypeName;

// Sets the four colour values of a row buffer to -1: the list's own colours.
void setListColours(AvailableQueueRecord& record);

}  // namespace kesm2
