// Saving a view's definition: the current CRHEADER row takes the title, the filter and today's date, and
// its CRDETAIL rows are replaced by one row per UsedQueue column (with the sort level, heading, subtotal
// and page feed of that column's SortQueue level), all in one transaction.
#pragma once
#include "platform/runtime/core/status.h"
#include "platform/runtime/core/types.h"

namespace kesm2 {

// Reads the view's CRHEADER row again by its ReportID into the record buffer, so that PUT and DELETE act
// on it; false when it is not there.
bool ReadViewHeader(rt::ULong reportID);

// LocalReportTitle must not be blank ("Please supply a report title.", "No Report Title"). Answers success
// or the failure, its message shown; on a failure nothing of the view has changed.
rt::Status StoreViewDefinition();

}  // namespace kesm2
