// What Job Cost Detail Listing adds to the builder frame: the filter of a job-cost standard limits row, the
// restriction to job lines, and per ledger line the payroll rights, its cost line and subcontractor, its
// sign, its detailed description and its job's names. Its column map and key choice are data of the
// report-type descriptor.
//
// Rules kept here:
// - A view kept as a standard limits row (CRH:FilterType 2) is filtered by the clauses of its JCLIMITS
//   row (job_limits_filter.h), bound as they stand; without the row it has no filter of its own.
// - Unless the filter itself tests the line's job, cost code or cost type (GLT:JobID, GLT:CostCode,
//   GLT:CostType), only job lines are listed: "GLT:SubsidiaryID='J' AND " goes before the filter (or is
//   the filter). The key choice is made before, on the filter as the user wrote it, and the filter shown
//   in messages is the user's.
// - Payroll rights: a line of an executive employee is withheld from a user who may not see executives;
//   a user who may not see payroll amounts sees the line with its amounts but without its employee.
// - A line with the income code "0000000000" shows that code and "Income"; a line whose cost line does
//   not exist shows the cost line's columns blank or 0, never the previous line's.
// - The line's detailed description is the ledger's (its source journal's vendor and invoice, customer
//   and bill, or check and employee, before its own description), made for a column of that label or
//   heading and for a filter or formula that names it. The paid check number is its payables invoice's
//   check, else its payroll check's; the extended description its payables invoice line's; a source
//   that does not exist leaves them blank.
// - Only the joined records the view needs are read: those its columns, filter and formulas name, the
//   description's sources, the job.
#pragma once
#include "kesm2/colvane/builders/build_request.h"

namespace kesm2 {

extern const BuilderHooks kJobCostDetailHooks;

}  // namespace kesm2
