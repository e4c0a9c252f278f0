// The sample company's payroll: what every payroll view of the report writer reads.
#pragma once

namespace kesdata {

// Completes the sample's employees and deductions and writes their states, localities, standard
// deductions, year totals, expiring documents and history, the tax tables, unions and fringes, four checks
// for each employee with their lines (and the lines of the payroll checks the ledger names) and timesheets.
// Runs inside the sample's transaction after the jobs, employees and ledger sources are written; throws
// CompanyError when a row cannot be written.
void writePayrollSample();

// Adds one stored view of each payroll report type (owned by ADM, earnings year 2020) after the views
// the company has; throws CompanyError when a row cannot be written.
void writePayrollViews();

}  // namespace kesdata
