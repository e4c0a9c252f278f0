// What Job Summary Report and Job Cost Analysis Report add to the builder frame: the field-reports
// question, their record sources, and per job or per cost line the completion figures of the job-cost
// module's JCCALC with the sums and names their columns and filters read.
//
// Rules kept here:
// - "Are field reports current?" is asked once per build, before anything is read, when the view has a
//   column whose figures depend on it; its answer goes to every JCCALC call of the build (0 without the
//   question).
// - Job Summary: per job, every sum starts at 0 and takes each of the job's own cost lines (exactly its
//   job number); a line for which JCCALC fails adds nothing to the projected cost and the cost to date.
//   A cost type outside L, M, S, E, G, B is in no cost-type total. The job's latest cost estimate, when
//   not 0, is its projected cost. Percent complete is the cost to date over the projected cost, the
//   ratio rounded to four places, times 100 (0 without a projected cost). "Extra Anticipated Costs" is
//   the sum over the job's own lines (0 without lines). Pending change orders are those whose status
//   is exactly "Pending". The last invoice and the last receipt are the job's of the latest date, the
//   first of that date in key order; one without a date is never the last; without any, their columns
//   are blank and 0. They are read only when a column or an expression of the view names them.
// - Job Cost Analysis: a line whose job does not exist gives no row. A line for which JCCALC fails shows
//   0 percent and 0 projected cost, never the previous line's. "Field Report Value" is the field the
//   company's completion method chooses (1 percent complete, 2 final completion cost, 3 additional cost
//   to complete, 4 extra anticipated costs); 0 for any other method. The sub retainage is the retention
//   of the subcontract invoices (type "S") of the line's job and cost code, its open part what of it
//   is not yet billed; read only when a column or an expression of the view names it.
// - Every value is computed before the filter is evaluated, so a filter and the column of the same name
//   read the same value.
#pragma once
#include "kesm2/colvane/builders/build_request.h"

namespace kesm2 {

extern const BuilderHooks kJobSummaryHooks;
extern const BuilderHooks kCostLineHooks;

}  // namespace kesm2
