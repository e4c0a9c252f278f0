// Bind catalogues of the ledger report types: the braced display names a filter or formula of such a view
// may use, the text each becomes and the field or per-row variable it binds. Each view runs one routine,
// so its slots count from 1. "{Amount}" and "{Quantity}" become the line's value signed by its side
// (CDsign, bound without a search at its own slot). Cash Disbursements has no catalogue.
#pragma once
#include "kesm2/colvane/catalogue/bind_catalogue.h"

namespace kesm2::bind_catalogues {

// Fills the label place of an entry that no display name reaches. The text given for {Amount} and
// {Quantity} itself names CDsign, so the variable has to be bound even though a user has no braced
// name for it. An entry with this label still takes a slot, so removing or moving it renumbers the
// entries after it.
inline constexpr FieldLabel kLedgerSign{LabelForm::None};

// Each row holds the braced name, the text that replaces it, the bound field or variable, its
// type, its size and, for many decimals, the decimal places. Empty braces in second place mean
// that no separate text is given. Row order is slot order: {Account Number} is slot 1 and {Active}
// slot 9, so a row put in the middle moves those below it. The balances, debits, credits and
// period carry no file prefix: they are per-row variables, which must hold the row's figures
// before a filter reads them.
inline constexpr BindEntry kTrialBalanceEntries[] = {
    {literalLabel("{Account Number}"), {}, "GLM:AccountNumber", BindType::String, 12},
    {literalLabel("{Account Description}"), {}, "GLM:Description", BindType::String, 40},
    {literalLabel("{Previous Balance}"), {}, "PreviousBalance", BindType::Decimal, 9, 2},
    {literalLabel("{Debits}"), {}, "DebitAmount", BindType::Decimal, 9, 2},
    {literalLabel("{Credits}"), {}, "CreditAmount", BindType::Decimal, 9, 2},
    {literalLabel("{Ending Balance}"), {}, "EndingBalance", BindType::Decimal, 9, 2},
    {literalLabel("{Fiscal Period}"), {}, "LastFP", BindType::UShort, 2},
    {literalLabel("{Fiscal Period Label}"), {}, "FPLabel", BindType::String, 5},
    {literalLabel("{Active}"), {}, "GLM:Active", BindType::Byte, 1},
};
// Pairs the table with the routine's name as text. That text is separate from the C++ identifier,
// so renaming one leaves the other as it was.
inline constexpr BindRoutine kBindTrialBalanceVariables{"BindTrialBalanceVariables", kTrialBalanceEntries};

// Six slots, bound wholly to fields of the GLM record, with no per-row variable among them.
// {Debit/Credit} is the account's own GLM:DebitCredit here, while the same name in the two
// transaction lists below is the line's GLT:CreditDebit.
inline constexpr BindEntry kChartOfAccountsListingEntries[] = {
    {literalLabel("{Account Number}"), {}, "GLM:AccountNumber", BindType::String, 12},
    {literalLabel("{Account Description}"), {}, "GLM:Description", BindType::String, 40},
    {literalLabel("{Debit/Credit}"), {}, "GLM:DebitCredit", BindType::String, 1},
    {literalLabel("{Beginning Balance}"), {}, "GLM:BeginningBalance", BindType::Decimal, 8, 2},
    {literalLabel("{Account Type}"), {}, "GLM:AccountType", BindType::String, 1},
    {literalLabel("{Active}"), {}, "GLM:Active", BindType::Byte, 1},
};
// {Beginning Balance} exists in this routine alone; the trial balance offers {Previous Balance}, a
// per-row variable, so a formula does not carry over between the two views unchanged.
inline constexpr BindRoutine kBindChartOfAccountsListingVariables{"BindChartOfAccountsListingVariables",
                                                                   kChartOfAccountsListingEntries};

// Twenty-five slots, with CDsign at slot 20 between {Job Name} and {Name}. {Amount} becomes
// CDsign*GLT:Amount, so with a CDsign of -1 a stored 250.00 is compared or summed as -250.00.
// {Debit Amount} and {Credit Amount} are separate per-row variables and are not multiplied here.
// The rows draw on several records: the line (GLT), its account (GLM), GLR for the cleared date,
// APV for the vendor's name and JCH for the job.
inline constexpr BindEntry kCheckRegistersEntries[] = {
    {literalLabel("{Account Number}"), {}, "GLT:AccountNumber", BindType::String, 12},
    {literalLabel("{Account Description}"), {}, "GLM:Description", BindType::String, 40},
    {literalLabel("{Check Number}"), {}, "GLT:CheckNo", BindType::String, 15},
    {literalLabel("{Check Date}"), {}, "GLT:TransDate", BindType::Date, 4},
    {literalLabel("{Cleared Date}"), {}, "GLR:CompletionDate", BindType::Date, 4},
    {literalLabel("{Check Status}"), {}, "GLT:ClearedStatus", BindType::String, 1},
    {literalLabel("{Description}"), {}, "GLT:Description", BindType::String, 60},
    {literalLabel("{Amount}"), "CDsign*GLT:Amount", "GLT:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{Fiscal Period}"), {}, "GLT:FiscalPeriod", BindType::Decimal, 2},
    {literalLabel("{Fiscal Period Label}"), {}, "GLT:FiscalPeriodLabel", BindType::String, 5},
    {literalLabel("{Journal ID}"), {}, "GLT:JournalID", BindType::String, 3},
    {literalLabel("{Journal Number}"), {}, "GLT:JournalNo", BindType::Decimal, 4},
    {literalLabel("{Line Number}"), {}, "GLT:LineNo", BindType::Decimal, 3},
    {literalLabel("{Record Number}"), {}, "GLT:RecordID", BindType::ULong, 4},
    {literalLabel("{Detailed Description}"), {}, "GLDescDetail", BindType::String, 50},
    {literalLabel("{Vendor ID}"), {}, "GLT:VendorID", BindType::ULong, 4},
    {literalLabel("{Vendor Name}"), {}, "APV:VendorName", BindType::String, 50},
    {literalLabel("{Job Number}"), {}, "JCH:JobID", BindType::String, 10},
    {literalLabel("{Job Name}"), {}, "JCH:JobName", BindType::String, 50},
    {kLedgerSign, {}, "CDsign", BindType::Short, 2},
    {literalLabel("{Name}"), {}, "GenName", BindType::String, 40},
    {literalLabel("{User ID}"), {}, "GLT:UserID", BindType::String, 3},
    {literalLabel("{Debit Amount}"), {}, "DebitAmount", BindType::Decimal, 9, 2},
    {literalLabel("{Credit Amount}"), {}, "CreditAmount", BindType::Decimal, 9, 2},
    {literalLabel("{Active}"), {}, "GLM:Active", BindType::Byte, 1},
};
// {Job Number} binds JCH:JobID through this routine, but GLT:JobID in the transaction report, so
// the same filter text reads a different record in each view.
inline constexpr BindRoutine kBindCheckRegistersVariables{"BindCheckRegistersVariables", kCheckRegistersEntries};

// Twenty-three slots, with CDsign at slot 22. Two names are signed here: a GLT:SubsidiaryQuantity
// of 10 with a CDsign of -1 gives a {Quantity} of -10, as {Amount} does for money. {Amount Billed}
// has no replacement text, so it keeps the sign it is stored with. {Active} is the account's flag
// from GLM, not a state of the transaction line.
inline constexpr BindEntry kDetailByAccountEntries[] = {
    {literalLabel("{Account Number}"), {}, "GLT:AccountNumber", BindType::String, 12},
    {literalLabel("{Account Description}"), {}, "GLM:Description", BindType::String, 40},
    {literalLabel("{Record Number}"), {}, "GLT:RecordID", BindType::ULong, 4},
    {literalLabel("{Transaction Date}"), {}, "GLT:TransDate", BindType::Date, 4},
    {literalLabel("{Fiscal Period}"), {}, "GLT:FiscalPeriod", BindType::Decimal, 2},
    {literalLabel("{Fiscal Period Label}"), {}, "GLT:FiscalPeriodLabel", BindType::String, 5},
    {literalLabel("{Journal ID}"), {}, "GLT:JournalID", BindType::String, 3},
    {literalLabel("{Journal Number}"), {}, "GLT:JournalNo", BindType::Decimal, 4},
    {literalLabel("{Line Number}"), {}, "GLT:LineNo", BindType::Decimal, 3},
    {literalLabel("{Description}"), {}, "GLT:Description", BindType::String, 60},
    {literalLabel("{Amount}"), "CDsign*GLT:Amount", "GLT:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{Debit/Credit}"), {}, "GLT:CreditDebit", BindType::String, 1},
    {literalLabel("{Debit Amount}"), {}, "DebitAmount", BindType::Decimal, 9, 2},
    {literalLabel("{Credit Amount}"), {}, "CreditAmount", BindType::Decimal, 9, 2},
    {literalLabel("{Check Number}"), {}, "GLT:CheckNo", BindType::String, 15},
    {literalLabel("{Subsidiary Code}"), {}, "GLT:SubsidiaryCode", BindType::String, 24},
    {literalLabel("{Quantity}"), "CDsign*GLT:SubsidiaryQuantity", "GLT:SubsidiaryQuantity", BindType::Decimal, 8, 2},
    {literalLabel("{Unit Name}"), {}, "GLT:SubsidiaryUnit", BindType::String, 10},
    {literalLabel("{Detailed Description}"), {}, "GLDescDetail", BindType::String, 50},
    {literalLabel("{Amount Billed}"), {}, "GLT:AmountBilled", BindType::Decimal, 8, 2},
    {literalLabel("{User ID}"), {}, "GLT:UserID", BindType::String, 3},
    {kLedgerSign, {}, "CDsign", BindType::Short, 2},
    {literalLabel("{Active}"), {}, "GLM:Active", BindType::Byte, 1},
};
// The period is GLT:FiscalPeriod, a Decimal taken from the line; the trial balance binds the same
// display name to LastFP, a UShort variable.
inline constexpr BindRoutine kBindDetailByAccountVariables{"BindDetailByAccountVariables", kDetailByAccountEntries};

// Thirty-one slots, with CDsign at slot 24. The account is named {Account} here rather than
// {Account Number}, so a filter moved from Detail by Account needs that name changed. {Subsidiary
// Type} is followed by separate names for job, cost code, equipment and cost category, and {Item
// ID}, {Location} and {Area} come later, where Detail by Account has the single {Subsidiary Code}.
inline constexpr BindEntry kTransactionReportEntries[] = {
    {literalLabel("{Record Number}"), {}, "GLT:RecordID", BindType::ULong, 4},
    {literalLabel("{Account}"), {}, "GLT:AccountNumber", BindType::String, 12},
    {literalLabel("{Transaction Date}"), {}, "GLT:TransDate", BindType::Date, 4},
    {literalLabel("{Fiscal Period}"), {}, "GLT:FiscalPeriod", BindType::Decimal, 2},
    {literalLabel("{Fiscal Period Label}"), {}, "GLT:FiscalPeriodLabel", BindType::String, 5},
    {literalLabel("{Journal ID}"), {}, "GLT:JournalID", BindType::String, 3},
    {literalLabel("{Journal Number}"), {}, "GLT:JournalNo", BindType::Decimal, 4},
    {literalLabel("{Line Number}"), {}, "GLT:LineNo", BindType::Decimal, 3},
    {literalLabel("{Description}"), {}, "GLT:Description", BindType::String, 60},
    {literalLabel("{Amount}"), "CDsign*GLT:Amount", "GLT:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{Debit/Credit}"), {}, "GLT:CreditDebit", BindType::String, 1},
    {literalLabel("{Check Number}"), {}, "GLT:CheckNo", BindType::String, 15},
    {literalLabel("{Subsidiary Type}"), {}, "GLT:SubsidiaryID", BindType::String, 1},
    {literalLabel("{Job Number}"), {}, "GLT:JobID", BindType::String, 10},
    {literalLabel("{Cost Code}"), {}, "GLT:CostCode", BindType::String, 10},
    {literalLabel("{Equipment ID}"), {}, "GLT:EquipmentID", BindType::String, 10},
    {literalLabel("{Cost Category}"), {}, "GLT:CostCategory", BindType::String, 10},
    {literalLabel("{Quantity}"), "CDsign*GLT:SubsidiaryQuantity", "GLT:SubsidiaryQuantity", BindType::Decimal, 8, 2},
    {literalLabel("{Unit Name}"), {}, "GLT:SubsidiaryUnit", BindType::String, 10},
    {literalLabel("{Detailed Description}"), {}, "GLDescDetail", BindType::String, 50},
    {literalLabel("{Amount Billed}"), {}, "GLT:AmountBilled", BindType::Decimal, 8, 2},
    {literalLabel("{Vendor ID}"), {}, "GLT:VendorID", BindType::ULong, 4},
    {literalLabel("{User ID}"), {}, "GLT:UserID", BindType::String, 3},
    {kLedgerSign, {}, "CDsign", BindType::Short, 2},
    {literalLabel("{Debit Amount}"), {}, "DebitAmount", BindType::Decimal, 9, 2},
    {literalLabel("{Credit Amount}"), {}, "CreditAmount", BindType::Decimal, 9, 2},
    {literalLabel("{Item ID}"), {}, "GLT:ItemID", BindType::String, 15},
    {literalLabel("{Location}"), {}, "GLT:LocationID", BindType::String, 10},
    {literalLabel("{Area}"), {}, "GLT:BinID", BindType::String, 10},
    {literalLabel("{Active}"), {}, "GLM:Active", BindType::Byte, 1},
    {literalLabel("{Account Description}"), {}, "GLM:Description", BindType::String, 40},
};
// {Active} and {Account Description}, slots 30 and 31, are the two names here that read the
// account record; the others read the line or a per-row variable.
inline constexpr BindRoutine kBindTransactionReportVariables{"BindTransactionReportVariables",
                                                              kTransactionReportEntries};

// An array even for one routine, so that views with one routine and views with several have the
// same shape. It holds the address of an inline constant, which is the same object in each source
// file that includes this header.
inline constexpr const BindRoutine* kTrialBalanceRoutines[] = {&kBindTrialBalanceVariables};
// One routine, so {Account Number} is slot 1 and {Active} slot 6.
inline constexpr const BindRoutine* kChartOfAccountsListingRoutines[] = {&kBindChartOfAccountsListingVariables};
// One routine of 25 entries; the unsearched CDsign counts among them.
inline constexpr const BindRoutine* kCheckRegistersRoutines[] = {&kBindCheckRegistersVariables};
// One routine of 23 entries, ending with {Active}.
inline constexpr const BindRoutine* kDetailByAccountRoutines[] = {&kBindDetailByAccountVariables};
// One routine of 31 entries, the longest ledger list; {Account Description} is its last slot.
inline constexpr const BindRoutine* kTransactionReportRoutines[] = {&kBindTransactionReportVariables};

}  // namespace kesm2::bind_catalogues
