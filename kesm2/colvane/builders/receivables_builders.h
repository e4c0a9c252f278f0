// What the receivables builders add to the builder frame: the invoice's total tax, its cost of goods sold
// summed over its lines, the job's managers, and the rows of the invoice detail view. Their column maps and
// key choices are data of the report-type descriptors.
//
// Rules kept here:
// - A value the filter or a formula may name is computed for the current row before the filter is
//   evaluated: the total tax always, the cost of goods sold and the managers whenever a column, the filter
//   or a formula names them (never read otherwise).
// - The total tax is the sum of the invoice's five taxes; the cost of goods sold the sum over the invoice's
//   lines of quantity times unit cost, kept to 2 places (half away from zero) after every line, so a
//   credit line (negative quantity) lowers it. A read error ends the sum with the lines read so far.
// - Job Status Reports passes over an invoice without a job: no row, no filter; it still counts toward
//   its batch and the progress.
#pragma once
#include "kesm2/colvane/builders/build_request.h"

namespace kesm2 {

extern const BuilderHooks kArInvoiceListingHooks;
extern const BuilderHooks kArInvoiceDetailHooks;
extern const BuilderHooks kJobStatusHooks;
extern const BuilderHooks kReceiptListingHooks;
// A detail view of one row per line of each header (BuilderDecl::lines), without further logic.
extern const BuilderHooks kHeaderLinesHooks;

}  // namespace kesm2
