// After the rows of a view are built: the sort order from the sort levels, the totals row, running
// totals with the alternating row colours, and the page-feed marks that printing reads.
#pragma once
#include <string>

#include "kesm2/colvane/engine/view_context.h"

namespace kesm2 {

// The DataQueue sort text of the view's sort levels, major first: "+DQ3 ,-DQ21" (each level the first six
// characters of "," sign "DQ" slot and two blanks, from position 6 * (level - 1); the leading comma
// dropped), or "" for no levels.
std::string buildSortOrder();
// Sorts DataQueue by ctx.SortString (nothing when blank).
void sortRows(const ViewContext& ctx);

// Appends the totals row: the column sums, the totals of calculated columns by formula, and "Totals:" in
// the last text column before the first totalled column.
void addTotalsRow(ViewContext& ctx);
// Whether the last row of DataQueue is a totals row (some column of the view is totalled).
bool hasTotalsRow();

// Running-total columns down the list in its current order (the totals row left out), and the row colours.
void computeRunningTotals(ViewContext& ctx);

// Marks each row whose page-feed column value differs from the row before (the totals row included).
void markGroupBreaks(ViewContext& ctx);

}  // namespace kesm2
