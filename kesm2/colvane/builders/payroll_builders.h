// What the fifteen payroll builders add to the builder frame: their sources of rows and the values each
// row needs before the filter sees it. Their column maps and key choices are data of the report-type
// descriptors (builder_payroll.h).
//
// Rules kept here:
// - The rows rule of the payroll rights (BuildRequest::admitEmployee) is applied once per employee, check
//   or timesheet, before any of its detail records is read; the setup and union tables have no employee.
// - A value that a filter or formula can name is computed for the row before the filter, whether or not
//   its column is shown (BuildRequest::refersTo), and never left from an earlier row: a lookup that finds
//   nothing clears its record.
// - The year totals are those of the view's earnings year (CRH:EarningsYear); the hours of Deduction
//   Detail are those of the clock's year, or of the year before when the employee has none yet.
#pragma once
#include "kesm2/colvane/builders/build_request.h"

namespace kesm2 {

extern const BuilderHooks kEmployeeListingHooks;
extern const BuilderHooks kEarningsDetailHooks;
extern const BuilderHooks kDeductionDetailHooks;
extern const BuilderHooks kUnionTransactionsHooks;
extern const BuilderHooks kTimesheetDetailHooks;
extern const BuilderHooks kTimesheetProofListingHooks;
extern const BuilderHooks kFederalEarningsHooks;
extern const BuilderHooks kStateEarningsHooks;
extern const BuilderHooks kLocalEarningsHooks;
extern const BuilderHooks kStandardDeductionsHooks;
extern const BuilderHooks kUnionTablesHooks;
extern const BuilderHooks kStateSetupHooks;

}  // namespace kesm2
