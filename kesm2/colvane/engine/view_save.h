// Saving a view's definition: the current CRHEADER row takes the title, the filter and today's date, and
// its CRDETAIL rows are replaced by one row per UsedQueue column (with the sort level, heading, subtotal
// and page feed of that column's SortQueue level), all in one transaction.
#pragma once
#include "kesm2/colvane/state/stored_filter_elements.h"
#include "platform/runtime/core/status.h"
#include "platform/runtime/core/types.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

// What a result window read of its view, and shows: the header as read, and the filter elements as read
// and as the window shows them (its filter text built from the ones shown): one read, shared, until a save
// refused over another station's elements reads them again as read.
struct ViewDefinitionRead {
  rt::RecordAsRead header;
  SharedFilterElements elementsRead = noFilterElements();
  SharedFilterElements elementsShown = noFilterElements();
};
// The filter elements as the report writer last read them (rw().FilterElementsRead, when of this view and
// not to be read `again`, else read now) are what the window reads and shows from now on.
void TakeElementsRead(ViewDefinitionRead& read, rt::ULong reportID, bool again = false);

// LocalReportTitle must not be blank ("Please supply a report title.", "No Report Title"). The definition
// is written whole in one transaction: the header over the header as the window read it, the columns with
// their sort levels, and the filter elements the window shows (where they differ from those on file), the
// filter text of a view kept as elements the one they build. When another station saved the view since,
// or changed its filter elements, nothing is written and the refusal says so under "Record Was Not
// Updated" (the window keeps its own definition; what it read is then the view as it is on file, so that
// saving again replaces the other station's definition, elements and all, knowingly); when another
// station deleted the view (or an import replaced it), "This record was deleted by another station.".
// Answers success (what was read being the view as saved) or the failure, its message shown; on a failure
// nothing of the view has changed.
rt::Status StoreViewDefinition(ViewDefinitionRead& read);

}  // namespace kesm2
