// The one builder frame: every report type's rows are built by it. A builder hands it a row source (the
// records of its report type, read into the thread's record buffers) and its column map; the frame runs
// the window's events in batches on the timer, asks the close question, evaluates the view's filter on
// each record, fills one result row per record that passes, then sorts the rows and adds the totals.
//
// Rules it keeps:
// - Every record read counts toward the batch, also those the filter skips.
// - A close request during the build asks "Cancel the building of this view?"; with rows found it then
//   asks Keep / Abandon / Resume. It never closes the window.
// - An illegal filter asks Ignore (the filter is dropped for the rest of the build, this record included)
//   or Cancel (the build ends with the rows found so far, sorted and totalled).
// - Cancel on an illegal calculated column, and Abandon, leave an empty list without a totals row.
// - A column whose label the builder does not provide is stored blank (or 0), never with the value of
//   the column before it; so is a field the catalogue withholds from every user (a password). A text or
//   memo field reaches whichever slot the column's picture chose (a text slot keeps 100 characters, the
//   memo 300).
// - A payroll amount (builder_decl.h) is stored as 0, its text kept, for a user without the payroll-amounts
//   right, and the build notes that amounts were withheld.
// - A source of detail records (a header's lines) counts main records toward a batch and the progress
//   bar; a main record's rows are all read in the batch that read it.
// - A column map entry is a record field, a per-row variable, or a small formula over them (evaluated per
//   row in names of its own, apart from the view's expressions).
// - A read error of the source ends the build with the rows found so far and is shown.
// - The build reads one state of the data set from its start to its end (rt::ReadSnapshot): what another
//   station writes meanwhile is not seen, so no record is listed twice nor one missed.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "kesm2/colvane/builders/build_request.h"
#include "kesm2/colvane/builders/row_source.h"
#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/engine/view_context.h"

namespace kesm2 {

struct BuilderRun {
  const BuilderDecl* builder = nullptr;  // the column map and the record key field
  RowSource* source = nullptr;        // null: the builder reads nothing and adds no rows
  int recordsPerEvent = 200;
  const BuilderHooks* hooks = nullptr;  // the builder's own logic; null: none
  BuildRequest* request = nullptr;      // what the hooks are handed
  // After the filter is translated, before the source opens: the key choice of a record source.
  std::function<void()> beforeOpen;
};

// Runs one build of the current view in `ctx` (its window takes the events). Returns 0.
int runBuilder(ViewContext& ctx, const BuilderRun& run);

// The per-build set-up: counters and flags cleared, DataQueue emptied, the filter and the calculated
// columns translated, the numeric column names noted and the sort order made.
void prepareViewBuild(ViewContext& ctx);

}  // namespace kesm2
