// What the ledger builders add to the builder frame: the journal lines read through their record source
// (with the filter a standard limits row makes, the transaction groups, the payroll-rights rule, the
// split into debit and credit, the detailed description), the check register's payee and paid job, and
// the account views (chart of accounts, trial balance, cash disbursements). Column maps, joins and key
// choices are data of the report-type descriptors.
//
// Rules kept here:
// - A line whose group the limits row does not select (selected groups only) is left out; so is a line
//   of an executive employee for a user without the executive right (the window notes rows withheld).
//   With a "Detailed Description" column and payroll amounts hidden, a payroll line is listed with its
//   amounts but its description names no employee.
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
#include <memory>
#include <string>
#include <vector>

#include "kesm2/colvane/builders/record_source.h"
#include "kesm2/colvane/catalogue/report_type.h"

namespace kesm2 {

struct ViewContext;

std::unique_ptr<RowSource> ledgerLineSource(const ReportTypeDescriptor& type);
std::unique_ptr<RowSource> checkRegisterSource(const ReportTypeDescriptor& type);
void buildLedgerLimitsFilter(ViewContext& ctx);
void afterLedgerLinePrepare(ViewContext& ctx, RowSource* source);
bool prepareLedgerLine(ViewContext& ctx);
bool prepareCheckRegisterLine(ViewContext& ctx);

std::unique_ptr<RowSource> chartOfAccountsSource(const ReportTypeDescriptor& type);
std::unique_ptr<RowSource> trialBalanceSource(const ReportTypeDescriptor& type);
void afterTrialBalancePrepare(ViewContext& ctx, RowSource* source);
bool prepareTrialBalanceRow(ViewContext& ctx);
std::unique_ptr<RowSource> cashDisbursementsSource(const ReportTypeDescriptor& type);
bool prepareCashDisbursementLine(ViewContext& ctx);

// Shared by the line builders: the payroll-rights rule of a line (false: the line is withheld), the
// line's sign with its debit and credit amounts, and the prefixes of the joined files a build reads
// (those its columns, filter and formulas name, the sources of the detailed description, the employee
// when executives' lines are withheld).
bool admitPayrollLine(ViewContext& ctx);
void splitDebitCredit();
std::vector<std::string> lineJoinsRead(const ViewContext& ctx);

}  // namespace kesm2
