// What the ledger builders add to the builder frame: the journal lines read through their record source
// (with the filter a standard limits row makes, the transaction groups, the payroll-rights rule, the
// split into debit and credit, the detailed description), the check register's payee and paid job, and
// the account views (chart of accounts, trial balance, cash disbursements). Column maps, joins and key
// choices are data of the report-type descriptors.
//
// Rules kept here:
// - A line whose group the limits row does not select (selected groups only) is left out; then the
//   frame's payroll rights rule (build_request.h) judges a payroll line: an executive's line is withheld
//   from a user without the executive right; for a user without the payroll right the line is listed
//   with its amounts but names no employee (nor does its detailed description).
// - A credit line of 100.00 is Amount -100.00, Debit Amount 0, Credit Amount 100.00.
// - Check register: the customers of a cash receipt's journal, in line order, a customer repeated on
//   consecutive lines once, up to 40 characters; a line's vendor name wins; a line without vendor or job
//   takes them from the payments of its check (a blank check number has none): the first paid invoice
//   found gives the vendor, whose name is read; payments of two jobs give the job "Multiple".
// - Trial balance: every value of an account row comes from that account's own balance rows over the
//   view's periods (nothing is carried from the account before): the highest period met and its label,
//   or "-N/A-" when the account has rows in more than one period; an account without rows shows period
//   0 with a blank label. Debits and credits are read only when a column or heading asks for them. The
//   account must pass the filter both before and after its period and label are settled.
// - Cash disbursements: the lines with a check number of the accounts marked as cash accounts.
#pragma once
#include <string>
#include <vector>

#include "kesm2/colvane/builders/build_request.h"
#include "kesm2/colvane/builders/record_source.h"

namespace kesm2 {

// The hooks of the journal-line views (Transaction Report, Detail by Account), the check register and
// the account views.
extern const BuilderHooks kLedgerLineHooks;
extern const BuilderHooks kCheckRegisterHooks;
extern const BuilderHooks kTrialBalanceHooks;
extern const BuilderHooks kCashDisbursementsHooks;

// Shared by the line builders: the line's sign with its debit and credit amounts, and the prefixes of
// the joined files a build reads (those its columns, filter and formulas name, the sources of the
// detailed description, the employee when executives' lines are withheld).
void splitDebitCredit();
std::vector<std::string> lineJoinsRead(const BuildRequest& req);
// After the filter is translated: the detailed description wanted, the joins the lines read.
void afterLedgerLinePrepare(BuildRequest& req);

}  // namespace kesm2
