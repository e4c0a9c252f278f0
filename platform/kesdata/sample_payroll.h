// The sample company's payroll: what every payroll view of the report writer reads.
#pragma once

namespace kesdata {

// Completes the sample's employees and deductions and writes their states, localities, standard
// deductions, year totals, expiring documents and history, the tax tables, unions and fringes, four checks
// for each employee with their lines (and the lines of the payroll checks the ledger names), timesheets,
// and one stored view of each payroll report type (owned by ADM, earnings year 2020) after the sample's
// other views. Runs inside the sample's transaction after the jobs, employees, ledger sources and views
// are written; throws CompanyError when a row cannot be written.
void writePayrollSample();

// Adds `checks` more payroll checks to the open company, each with a line of each of the sample's three
// deductions, in a transaction of its own (the benchmarks' large payroll). Throws CompanyError, having
// written nothing, when a row cannot be written.
void writePayrollChecks(long long checks);

}  // namespace kesdata
