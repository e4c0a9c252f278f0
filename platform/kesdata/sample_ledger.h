// The sample company's ledger sources: each journal line of the sample gets its source journal (cash
// receipts, payroll checks, payables, receivables, check disbursements or the general journal) with the
// customer, employee, vendor, invoice and check that journal carries; and the records those name are
// written after the lines (fiscal periods, balances by period, transaction groups, invoices, payments of
// the checks, payroll checks, a bank reconciliation), so that every ledger view builds rows at any scale.
#pragma once

namespace kesdata {

// Before the line in the GLTRANS buffer (its account, period, amount and side set) is added: its source.
void sampleLedgerLine(long long line, long long vendors, long long customers);
// Before a line balancing the one before it (its fields set from that line's) is added: its period label,
// group, and its share of the balances by period.
void sampleBalancingLine();
// After the lines: the records the sources name. Throws CompanyError when a row cannot be written.
void writeSampleLedgerSources(long long jobs);

}  // namespace kesdata
