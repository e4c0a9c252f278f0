// Builder declarations of the ledger report types: the journal lines with their joined records (the
// transaction views and the check register), the accounts (chart of accounts, trial balance) and the
// check lines of the cash accounts, with the catalogue label each column is filled from.
#pragma once
#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/builders/ledger_description.h"
#include "kesm2/colvane/catalogue/table_join.h"

namespace kesm2::builder_decls {

// The records joined to a journal line: its reconciliation entry and through it the reconciliation, its
// payroll check, receivables and payables invoices, account, job, employee, customer and vendor.
inline constexpr JoinDecl kLedgerLineJoins[] = {
    {"GLRT:KeyGLTransID", 0, "RecordID"},
    {"GLR:KeyRecordID", 1, "ReconciliationID"},
    {"PRTR:KeyTransID", 0, "PRTransIID"},
    {"ARI:KeyInvoiceID", 0, "ARINVOICEID"},
    {"API:KeyInvoiceID", 0, "APINVOICEID"},
    {"GLM:KeyAccount", 0, {}},
    {"JCH:KeyJobID", 0, {}},
    {"PRE:KeyEmployeeID", 0, {}},
    {"ARC:KeyCustomerID", 0, {}},
    {"APV:KeyVendorID", 0, {}},
};

// The employee of a journal line (a payroll line has one), for the payroll rights rule.
inline constexpr EmployeeFields kPayrollLineEmployee{"GLT:EmployeeID", "PRE:Executive", "PRE:FullName"};

// The fields a filter may choose the reading order by, first named first.
inline constexpr KeyChoice kLedgerLineKeys[] = {
    {"GLT:ACCOUNTNUMBER", "GLT:KeyAccountNumber", {}}, {"GLT:FISCALPERIOD", "GLT:KeyFiscalPeriod", {}},
    {"GLT:RECORDID", "GLT:KeyRecordID", {}},           {"GLT:JOURNALNO", "GLT:KeyJournalNo", {}},
    {"GLT:TRANSDATE", "GLT:KeyTransDate", {}},         {"GLT:JOBID", "GLT:KeyJobID", {}},
    {"GLT:EQUIPMENTID", "GLT:KEYEQUIPMENTID", {}},     {"GLT:APINVOICEID", "GLT:KEYAPINVOICEID", {}},
    {"GLT:ARINVOICEID", "GLT:KEYARINVOICEID", {}},     {"GLT:GROUPID", "GLT:KEYGROUPID", {}},
    {"GLT:CHECKNO", "GLT:KEYCHECKNO", {}},             {"GLT:PRTRANSIID", "GLT:KEYPRTRANSID", {}},
};

// The columns every view of journal lines shows alike (Transaction Report, Detail by Account, Check
// Registers, Cash Disbursements); each view's own columns come before them.
inline constexpr ColumnMapEntry kJournalLineColumns[] = {
    {literalLabel("Record Number"), ColumnSourceKind::Field, "GLT:RecordID", ColumnValueKind::Number},
    {literalLabel("Account Description"), ColumnSourceKind::Field, "GLM:Description"},
    {literalLabel("Fiscal Period"), ColumnSourceKind::Field, "GLT:FiscalPeriod", ColumnValueKind::Number},
    {literalLabel("Fiscal Period Label"), ColumnSourceKind::Field, "GLT:FiscalPeriodLabel"},
    {literalLabel("Journal ID"), ColumnSourceKind::Field, "GLT:JournalID"},
    {literalLabel("Journal Number"), ColumnSourceKind::Field, "GLT:JournalNo", ColumnValueKind::Number},
    {literalLabel("Line Number"), ColumnSourceKind::Field, "GLT:LineNo", ColumnValueKind::Number},
    {literalLabel("Description"), ColumnSourceKind::Field, "GLT:Description"},
    {literalLabel("Amount"), ColumnSourceKind::Computed, "CDsign*GLT:Amount", ColumnValueKind::Number},
    {literalLabel("Debit Amount"), ColumnSourceKind::RowVariable, "DebitAmount", ColumnValueKind::Number},
    {literalLabel("Credit Amount"), ColumnSourceKind::RowVariable, "CreditAmount", ColumnValueKind::Number},
    {literalLabel("Check Number"), ColumnSourceKind::Field, "GLT:CheckNo"},
    {literalLabel("User ID"), ColumnSourceKind::Field, "GLT:UserID"},
    {literalLabel("Detailed Description"), ColumnSourceKind::RowVariable, "GLDescDetail"},
};

inline constexpr ColumnMapEntry kTransactionReportOwnColumns[] = {
    {literalLabel("Account"), ColumnSourceKind::Field, "GLT:AccountNumber"},
    {literalLabel("Active"), ColumnSourceKind::Field, "GLM:Active"},
    {literalLabel("Transaction Date"), ColumnSourceKind::Field, "GLT:TransDate", ColumnValueKind::Number},
    {literalLabel("Debit/Credit"), ColumnSourceKind::Field, "GLT:CreditDebit"},
    {literalLabel("Subsidiary Type"), ColumnSourceKind::Field, "GLT:SubsidiaryID"},
    {literalLabel("Job Number"), ColumnSourceKind::Field, "GLT:JobID"},
    {literalLabel("Cost Code"), ColumnSourceKind::Field, "GLT:CostCode"},
    {literalLabel("Equipment ID"), ColumnSourceKind::Field, "GLT:EquipmentID"},
    {literalLabel("Cost Category"), ColumnSourceKind::Field, "GLT:CostCategory"},
    {literalLabel("Item ID"), ColumnSourceKind::Field, "GLT:ItemID"},
    {literalLabel("Location"), ColumnSourceKind::Field, "GLT:LocationID"},
    {literalLabel("Area"), ColumnSourceKind::Field, "GLT:BinID"},
    // Recognised, though the catalogue does not offer it.
    {literalLabel("Quantity"), ColumnSourceKind::Computed, "CDsign*GLT:SubsidiaryQuantity", ColumnValueKind::Number},
    {literalLabel("Unit Name"), ColumnSourceKind::Field, "GLT:SubsidiaryUnit"},
    {literalLabel("Amount Billed"), ColumnSourceKind::Field, "GLT:AmountBilled", ColumnValueKind::Number},
    {literalLabel("Vendor ID"), ColumnSourceKind::Field, "GLT:VendorID", ColumnValueKind::Number},
};
inline constexpr auto kTransactionReportColumns = joinTables(kTransactionReportOwnColumns, kJournalLineColumns);

// What the ledger lines' logic reads: debit or credit, the group selection, the customers of a receipt's
// journal, the vendor and job of a check's payments, and the detailed description's sources.
inline constexpr std::string_view kLedgerLineOwnReads[] = {
    "GLT:CreditDebit", "GLT:Amount", "GLT:GROUPID", "GLTP:GroupID", "GLTP:Selected", "GLT:JournalNo", "GLT:JobID",
    "ARC:CustomerID", "APIP:CheckNo", "APIP:InvoiceID", "APIP:JobID", "API:InvoiceID", "API:VendorID",
    "APV:VendorID", "JCH:JobID"};
inline constexpr auto kLedgerLineReads = joinTables(kLedgerLineOwnReads, kGLSourceDescriptionReads);
inline constexpr BuilderDecl kTransactionReport{
    .primaryFile = "GLTRANS",
    .recordSource = "GLTRANSView",
    .key = "GLT:KeyRecordID",
    .recordId = "GLT:RecordID",
    .joins = kLedgerLineJoins,
    .keyChoices = kLedgerLineKeys,
    .columns = kTransactionReportColumns,
    .employee = kPayrollLineEmployee,
    .reads = kLedgerLineReads,
};

inline constexpr ColumnMapEntry kDetailByAccountOwnColumns[] = {
    {literalLabel("Account Number"), ColumnSourceKind::Field, "GLT:AccountNumber"},
    {literalLabel("Active"), ColumnSourceKind::Field, "GLM:Active"},
    {literalLabel("Transaction Date"), ColumnSourceKind::Field, "GLT:TransDate", ColumnValueKind::Number},
    {literalLabel("Debit/Credit"), ColumnSourceKind::Field, "GLT:CreditDebit"},
    {literalLabel("Subsidiary Code"), ColumnSourceKind::Field, "GLT:SubsidiaryCode"},
    {literalLabel("Quantity"), ColumnSourceKind::Computed, "CDsign*GLT:SubsidiaryQuantity", ColumnValueKind::Number},
    {literalLabel("Unit Name"), ColumnSourceKind::Field, "GLT:SubsidiaryUnit"},
    {literalLabel("Amount Billed"), ColumnSourceKind::Field, "GLT:AmountBilled", ColumnValueKind::Number},
};
inline constexpr auto kDetailByAccountColumns = joinTables(kDetailByAccountOwnColumns, kJournalLineColumns);

inline constexpr BuilderDecl kDetailByAccount{
    .primaryFile = "GLTRANS",
    .recordSource = "GLTRANSView",
    .key = "GLT:KeyRecordID",
    .recordId = "GLT:RecordID",
    .joins = kLedgerLineJoins,
    .keyChoices = kLedgerLineKeys,
    .columns = kDetailByAccountColumns,
    .employee = kPayrollLineEmployee,
    .reads = kLedgerLineReads,
};

// Check Registers: the journal lines as register entries, with the payee or payer and the paid job.
inline constexpr ColumnMapEntry kCheckRegistersOwnColumns[] = {
    {literalLabel("Account Number"), ColumnSourceKind::Field, "GLT:AccountNumber"},
    {literalLabel("Active"), ColumnSourceKind::Field, "GLM:Active"},
    {literalLabel("Check Date"), ColumnSourceKind::Field, "GLT:TransDate", ColumnValueKind::Number},
    {literalLabel("Cleared Date"), ColumnSourceKind::Field, "GLR:CompletionDate", ColumnValueKind::Number},
    {literalLabel("Check Status"), ColumnSourceKind::Field, "GLT:ClearedStatus"},
    {literalLabel("Name"), ColumnSourceKind::RowVariable, "GenName"},
    {literalLabel("Vendor ID"), ColumnSourceKind::Field, "GLT:VendorID", ColumnValueKind::Number},
    {literalLabel("Vendor Name"), ColumnSourceKind::Field, "APV:VendorName"},
    {literalLabel("Job Number"), ColumnSourceKind::Field, "JCH:JobID"},
    {literalLabel("Job Name"), ColumnSourceKind::Field, "JCH:JobName"},
};
inline constexpr auto kCheckRegistersColumns = joinTables(kCheckRegistersOwnColumns, kJournalLineColumns);

inline constexpr BuilderDecl kCheckRegisters{
    .primaryFile = "GLTRANS",
    .recordSource = "GLTRANSView",
    .key = "GLT:KeyRecordID",
    .recordId = "GLT:RecordID",
    .joins = kLedgerLineJoins,
    .keyChoices = kLedgerLineKeys,
    .columns = kCheckRegistersColumns,
    .employee = kPayrollLineEmployee,
    .reads = kLedgerLineReads,
};

inline constexpr ColumnMapEntry kChartOfAccountsListingColumns[] = {
    {literalLabel("Account Number"), ColumnSourceKind::Field, "GLM:AccountNumber"},
    {literalLabel("Account Description"), ColumnSourceKind::Field, "GLM:Description"},
    {literalLabel("Active"), ColumnSourceKind::Field, "GLM:Active"},
    {literalLabel("Debit/Credit"), ColumnSourceKind::Field, "GLM:DebitCredit"},
    {literalLabel("Beginning Balance"), ColumnSourceKind::Field, "GLM:BeginningBalance", ColumnValueKind::Number},
    {literalLabel("Account Type"), ColumnSourceKind::Field, "GLM:AccountType"},
};
inline constexpr KeyChoice kAccountKeys[] = {{"GLM:ACCOUNTNUMBER", "GLM:KeyAccount", {}}};
inline constexpr BuilderDecl kChartOfAccountsListing{
    .primaryFile = "GLMASTER",
    .recordSource = "GLMASTERView",
    .key = "GLM:KeyAccount",
    .recordId = "GLM:AccountNumber",
    .keyChoices = kAccountKeys,
    .columns = kChartOfAccountsListingColumns,
};

// Trial Balance: each account with its balances over the view's periods; read whole, in account order.
inline constexpr ColumnMapEntry kTrialBalanceColumns[] = {
    {literalLabel("Account Number"), ColumnSourceKind::Field, "GLM:AccountNumber"},
    {literalLabel("Account Description"), ColumnSourceKind::Field, "GLM:Description"},
    {literalLabel("Active"), ColumnSourceKind::Field, "GLM:Active"},
    {literalLabel("Previous Balance"), ColumnSourceKind::RowVariable, "PreviousBalance", ColumnValueKind::Number},
    {literalLabel("Debits"), ColumnSourceKind::RowVariable, "DebitAmount", ColumnValueKind::Number},
    {literalLabel("Credits"), ColumnSourceKind::RowVariable, "CreditAmount", ColumnValueKind::Number},
    {literalLabel("Ending Balance"), ColumnSourceKind::RowVariable, "EndingBalance", ColumnValueKind::Number},
    {literalLabel("Fiscal Period"), ColumnSourceKind::RowVariable, "LastFP", ColumnValueKind::Number},
    {literalLabel("Fiscal Period Label"), ColumnSourceKind::RowVariable, "FPLabel"},
};
// What the account views' logic reads: balances, period labels, the accounts and their lines, and the
// detailed description's sources.
inline constexpr std::string_view kLedgerAccountOwnReads[] = {
    "GLBAL:AccountNumber", "GLBAL:FiscalPeriod", "GLBAL:PeriodBalance", "GLBAL:PeriodChange", "GLF:FiscalPeriod",
    "GLF:FPLabel", "GLM:AccountNumber", "GLM:BeginningBalance", "GLM:CashAccount", "GLT:AccountNumber", "GLT:Amount",
    "GLT:CreditDebit", "GLT:FiscalPeriod"};
inline constexpr auto kLedgerAccountReads = joinTables(kLedgerAccountOwnReads, kGLSourceDescriptionReads);
inline constexpr BuilderDecl kTrialBalance{
    .primaryFile = "GLMASTER",
    .key = "GLM:KeyAccount",
    .recordId = "GLM:AccountNumber",
    .columns = kTrialBalanceColumns,
    .reads = kLedgerAccountReads,
};

// Cash Disbursements: the check lines of the cash accounts. The catalogue offers labels this map does
// not hold; their columns stay blank or 0.
inline constexpr ColumnMapEntry kCashDisbursementsOwnColumns[] = {
    {literalLabel("Account Number"), ColumnSourceKind::Field, "GLT:AccountNumber"},
    {literalLabel("Check Date"), ColumnSourceKind::Field, "GLT:TransDate", ColumnValueKind::Number},
    {literalLabel("Check Status"), ColumnSourceKind::Field, "GLT:ClearedStatus"},
    {literalLabel("Vendor ID"), ColumnSourceKind::Field, "GLT:VendorID", ColumnValueKind::Number},
    {literalLabel("Vendor Name"), ColumnSourceKind::Field, "APV:VendorName"},
    {literalLabel("Job Number"), ColumnSourceKind::Field, "JCH:JobID"},
    {literalLabel("Job Name"), ColumnSourceKind::Field, "JCH:JobName"},
};
inline constexpr auto kCashDisbursementsColumns = joinTables(kCashDisbursementsOwnColumns, kJournalLineColumns);

inline constexpr BuilderDecl kCashDisbursements{
    .primaryFile = "GLMASTER",
    .key = "GLM:KeyAccount",
    .recordId = "GLT:RecordID",
    .joins = kLedgerLineJoins,
    .columns = kCashDisbursementsColumns,
    .employee = kPayrollLineEmployee,
    .reads = kLedgerAccountReads,
};

}  // namespace kesm2::builder_decls
