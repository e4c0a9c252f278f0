// The view build: the list laid out from the view's columns, the builder of the view's report type run
// through the frame, the headers marked with the sort levels, running totals and the count.
#pragma once
#include "kesm2/colvane/engine/view_context.h"

namespace kesm2 {

// Lays out the list's columns on an empty list; no builder runs.
void buildListFormat(ViewContext& ctx);
// Builds the view's rows; returns the builder's status (0 = done).
int buildView(ViewContext& ctx);
// The builder dispatch: runs the builder of ctx's report type (the one REPORTFILTER named when the window
// opened, matched exactly; none when no name matched, and then no builder runs). A report type without a view code (the
// subsidiary schedule) reads nothing and leaves the list as it was; one whose builder has no logic yet
// adds no rows.
int dispatchBuilder(ViewContext& ctx);
// Headers with their sort marks, into ctx and the list.
void markSortHeaders(ViewContext& ctx);

}  // namespace kesm2
