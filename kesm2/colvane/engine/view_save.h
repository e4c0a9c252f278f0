// Saving a view's definition: the current CRHEADER row takes the title, the filter and today's date, and
// its CRDETAIL rows are replaced by one row per UsedQueue column (with the sort level, heading, subtotal
// and page feed of that column's SortQueue level), all in one transaction.
#pragma once
#include "platform/runtime/core/status.h"
#include "platform/runtime/core/types.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

// Reads the view's CRHEADER row again by its ReportID into the record buffer, so that PUT and DELETE act
// on it; false when it is not there.
bool ReadViewHeader(rt::ULong reportID);

// LocalReportTitle must not be blank ("Please supply a report title.", "No Report Title"). The definition is
// written over the header as the window read it (`headerRead`): when another station saved the view since,
// nothing is written and the refusal says so under "Record Was Not Updated" (the window keeps its own
// definition; `headerRead` is then the header on file, so that saving again replaces the other station's
// definition knowingly); when another station deleted the view (or an import replaced it), "This record was
// deleted by another station.". Answers success (`headerRead` the header as saved) or the failure, its
// message shown; on a failure nothing of the view has changed.
rt::Status StoreViewDefinition(rt::RecordAsRead& headerRead);

}  // namespace kesm2
