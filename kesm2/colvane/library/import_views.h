// ImportViews (export "IMPORTVIEWS@F"): the window that copies report-writer views from another company's
// data set into the current one: all of them, those of one module or report type, or a single view.
//
// The other data set is read through a read-only connection of its own (import_views_source.h); the
// current data set's view files stay in place throughout, and the copied views are written in one
// transaction (import_views_copy.h). A view is found in the source by its ReportID and arrives whole.
#pragma once

namespace kesm2 {

void ImportViews();

}  // namespace kesm2
