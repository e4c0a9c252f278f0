// Builder declarations of the fifteen payroll report types: where each builder's rows come from, the key
// fields a filter may choose, and which catalogue label is filled from which field or per-row variable,
// with the payroll amounts that a user without the payroll-amounts right sees as 0 (builder_decl.h).
//
// Rules kept here:
// - Flags, dates, identifiers, hours and counts are no amounts: they keep their values for every user,
//   but in Deduction Detail, whose employee's active flag, dates and hours of the year show 0.
// - "Voucher Password" is offered but shows blank for every user: no row, export or print holds it.
#pragma once
#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/catalogue/table_join.h"
#include "kesm2/colvane/catalogue/user_defined_fields.h"

namespace kesm2::builder_decls {

namespace payroll_columns {

// Makes an entry whose label is fixed text and whose value is a field copied as text. It must stay
// constexpr: the tables below are constexpr arrays and would not compile with an entry made at run
// time. Label and field arrive as string_view, which owns nothing, so callers pass literals that
// live as long as the program. No text entry in these tables passes flags, even in the views that
// count unflagged columns as amounts; names, codes and check numbers go in unmarked.
constexpr ColumnMapEntry text(std::string_view label, std::string_view field, std::uint8_t flags = 0) {
  // The braces fill the entry by position: label, source kind, source name, value kind, flags. Two
  // string_views sit on either side of the source kind, so swapping label and field would still
  // compile and would look up a field by its heading. Because the label goes through
  // literalLabel(), entries with another kind of label, such as titleLabel() or deductionLabel(),
  // cannot use these helpers and are written out in the tables.
  return {literalLabel(label), ColumnSourceKind::Field, field, ColumnValueKind::Text, flags};
}
// Makes a field entry with a numeric value. Number does not mean money: dates, yes/no flags,
// identifiers and hours come through here too, so the flags argument has to tell them apart. In a
// view that does not set amountsUnlessExempt an amount needs kAmount; in one that does, everything
// that is not an amount needs kExempt. For example "Hire Date" in the Employee Listing passes
// nothing, while "Check Date" in Earnings Detail passes kExempt.
constexpr ColumnMapEntry number(std::string_view label, std::string_view field, std::uint8_t flags = 0) {
  // Differs from text() in the value kind alone. The kind has to suit the field, since the entry
  // is the one place in this table where the column is declared as a number or a text.
  return {literalLabel(label), ColumnSourceKind::Field, field, ColumnValueKind::Number, flags};
}
// Makes a text entry filled from a per-row variable, such as "SSN" or "MOD:MaritalStatus", in
// place of a stored field. The name must match the one under which the view's logic sets the
// value, since nothing here checks the string. The fields behind such a variable do not appear in
// the column table, so they belong in the view's reads list: views with an "SSN" column list
// PRE:SSN there, and Local Earnings, which has no such column, does not.
constexpr ColumnMapEntry textVariable(std::string_view label, std::string_view name, std::uint8_t flags = 0) {
  // RowVariable is what separates "SSN" from a field name. With ColumnSourceKind::Field the same
  // string would be taken as a field to read from a file.
  return {literalLabel(label), ColumnSourceKind::RowVariable, name, ColumnValueKind::Text, flags};
}
// Makes a numeric entry filled from a per-row variable, for values that no single field holds,
// such as months worked or the 401K sums of a check. The amount rules are the same as for
// number(): "MOD:LastRaiseAmount" passes kAmount while "MOD:LastRaiseDate" beside it does not, and
// in Earnings Detail the two 401K variables are amounts just because they pass no kExempt.
constexpr ColumnMapEntry numberVariable(std::string_view label, std::string_view name, std::uint8_t flags = 0) {
  // The source kind and the value kind are independent: a variable may be a text or a number, and
  // so may a field. This is why four small helpers cover the four pairs.
  return {literalLabel(label), ColumnSourceKind::RowVariable, name, ColumnValueKind::Number, flags};
}
// Makes an entry whose value comes from evaluating a formula for each row. The value kind is a
// parameter here, unlike in the four helpers above, because the formula string does not show
// whether its result is a number or a text. Both uses below add 0 to a text field to get a number,
// so a stored "12" becomes 12.
constexpr ColumnMapEntry computed(std::string_view label, std::string_view formula, ColumnValueKind value,
                                  std::uint8_t flags = 0) {
  // The formula takes the position that holds the field or variable name in the other helpers; the
  // Computed kind tells that the string is an expression and not a name. Fields named inside it
  // are plain text to the compiler, so a misspelt one still builds.
  return {literalLabel(label), ColumnSourceKind::Computed, formula, value, flags};
}

// Marks a column as a payroll amount in views where columns are no amounts by default. It is used
// in just those tables whose declaration leaves amountsUnlessExempt unset: Employee Listing, both
// timesheet views, Standard Deductions, Union Transactions and Union Tables. In such a table a new
// pay column without this mark would keep its value for a user without the right.
inline constexpr std::uint8_t kAmount = kPayrollAmount;
// The opposite mark, for views that set amountsUnlessExempt: Earnings Detail, Deduction Detail and
// the Federal, State and Local Earnings. There a number without it counts as an amount, so a new
// hours, date or identifier column that lacks it would show 0 to a user without the right. Moving
// a column between the two kinds of view means changing its mark as well, since kAmount and
// kExempt answer opposite defaults.
inline constexpr std::uint8_t kExempt = kNotPayrollAmount;

}  // namespace payroll_columns

// clang-format off
inline constexpr auto kEmployeeUserDefinedColumns = UserDefinedFields<"PRE">::columns;

// Employee Listing: one row per employee, or one per expiring document or history line when the view
// shows their columns. Rates and salary are zeroed in the employee's buffer for a user without the
// payroll right; an accrual earned in dollars is an amount, one earned in hours is not.
inline constexpr ColumnMapEntry kEmployeeListingOwnColumns[] = {
    payroll_columns::number("Employee ID", "PRE:EmployeeID"),
    payroll_columns::text("External ID", "PRE:ExternalID"),
    payroll_columns::text("Full Name", "PRE:FullName"),
    payroll_columns::text("First Name", "PRE:FirstName"),
    payroll_columns::text("Last Name", "PRE:LastName"),
    payroll_columns::text("Middle Name", "PRE:Middle"),
    payroll_columns::number("Employee is Active", "PRE:Status"),
    payroll_columns::textVariable("Social Security No.", "SSN"),
    payroll_columns::number("Federal Exemptions", "PRE:FedExempt"),
    payroll_columns::number("State Exemptions", "PRE:StateExempt"),
    payroll_columns::textVariable("Marital Status", "MOD:MaritalStatus"),
    payroll_columns::textVariable("Fed Tax Table", "MOD:FedTaxTable"),
    payroll_columns::text("Phone", "PRE:Phone"),
    payroll_columns::text("Phone 2", "PRE:Phone2"),
    payroll_columns::text("Email", "PRE:Email"),
    payroll_columns::text("Email 2", "PRE:Email2"),
    payroll_columns::text("Address 1", "PRE:Address1"),
    payroll_columns::text("Address 2", "PRE:Address2"),
    payroll_columns::text("City", "PRE:City"),
    payroll_columns::text("State", "PRE:State"),
    payroll_columns::text("Zip", "PRE:Zip"),
    payroll_columns::text("Workers Comp Code", "PRE:WComp"),
    payroll_columns::text("General Liability Code", "PRE:Liability"),
    payroll_columns::text("Certified Payroll Code", "PRE:Certified"),
    payroll_columns::text("Liability State", "PRE:LBState"),
    payroll_columns::text("Workers Comp State", "PRE:WCompState"),
    payroll_columns::text("Tax State", "PRE:TaxState"),
    payroll_columns::text("Unemployment State", "PRE:UnempState"),
    payroll_columns::text("Drivers License", "PRE:DriverLicense"),
    payroll_columns::number("Birth Date", "PRE:BirthDate"),
    payroll_columns::number("Hire Date", "PRE:HireDate"),
    payroll_columns::number("Termination Date", "PRE:TerminationDate"),
    payroll_columns::text("Termination Reason", "PRE:TerminationReason"),
    payroll_columns::number("ReHire Date", "PRE:ReHireDate"),
    payroll_columns::number("Last Date Worked", "PRE:LastDateWorked"),
    payroll_columns::text("Classification", "PRE:Classification"),
    {titleLabel(kProjectManager), ColumnSourceKind::Field, "PRE:ProjectManager", ColumnValueKind::Number},
    {titleLabel(kSuperintendent), ColumnSourceKind::Field, "PRE:Superintendent", ColumnValueKind::Number},
    payroll_columns::number("Fringe Table", "PRE:DefaultUnion"),
    payroll_columns::number("Pay Periods per Year", "PRE:PayPeriods"),
    payroll_columns::text("Pay Type", "PRE:PayType"),
    payroll_columns::number("Regular Rate", "PRE:RegularRate", payroll_columns::kAmount),
    payroll_columns::number("Overtime Rate", "PRE:OvertimeRate", payroll_columns::kAmount),
    payroll_columns::number("Premium Rate", "PRE:PremiumRate", payroll_columns::kAmount),
    payroll_columns::number("Annual Salary", "PRE:YearlySalary", payroll_columns::kAmount),
    payroll_columns::numberVariable("Last Raise Date", "MOD:LastRaiseDate"),
    payroll_columns::numberVariable("Last Raise Amount", "MOD:LastRaiseAmount", payroll_columns::kAmount),
    payroll_columns::number("Charge Rate 1", "PRE:ChargeRate"),
    payroll_columns::number("Charge Rate 2", "PRE:ChargeRate2"),
    payroll_columns::number("Charge Rate 3", "PRE:ChargeRate3"),
    payroll_columns::text("Sex", "PRE:Sex"),
    payroll_columns::text("Ethnic Code", "PRE:EthnicCode"),
    payroll_columns::number("Executive", "PRE:Executive"),
    payroll_columns::number("Mailing List", "PRE:MailingLabel"),
    payroll_columns::number("Nonresident Alien", "PRE:NonResidentAlien"),
    payroll_columns::number("Disabled", "PRE:Disabled"),
    payroll_columns::number("Veteran", "PRE:Veteran"),
    payroll_columns::text("Emergency Contact", "PRE:EmergencyCont"),
    payroll_columns::text("Emergency Relationship", "PRE:EmergencyContRelationship"),
    payroll_columns::text("Emergency Phone", "PRE:EmergencyContPhone"),
    payroll_columns::text("Emergency Phone 2", "PRE:EmergencyContMobile"),
    payroll_columns::textVariable("Vacation Accrual Desc.", "MOD:VacationDescription"),
    payroll_columns::number("Vacation Accrual Date", "PRE:VacAccrualDate"),
    payroll_columns::number("Vacation Earned", "PRE:VacEarned", kAmountByBuilder),
    payroll_columns::number("Vacation Hrs Taken", "PRP:YTDVacHoursUser"),
    payroll_columns::number("Vacation Amt Taken", "PRP:YTDVacDollarsUser", payroll_columns::kAmount),
    payroll_columns::number("Vacation Limit", "PRE:VacLimit", payroll_columns::kAmount),
    payroll_columns::textVariable("Sick Accrual Desc.", "MOD:SickDescription"),
    payroll_columns::number("Sick Accrual Date", "PRE:SickAccrualDate"),
    payroll_columns::number("Sick Earned", "PRE:SickEarned", kAmountByBuilder),
    payroll_columns::number("Sick Hrs Taken", "PRP:YTDSickHoursUser"),
    payroll_columns::number("Sick Amt Taken", "PRP:YTDSickDollarsUser", payroll_columns::kAmount),
    payroll_columns::number("Sick Limit", "PRE:SickLimit", payroll_columns::kAmount),
    payroll_columns::textVariable("Pension Accrual Desc.", "MOD:PensionDescription"),
    payroll_columns::number("Pension Accrual Date", "PRE:PenAccrualDate"),
    payroll_columns::number("Pension Earned", "PRE:PenEarned", kAmountByBuilder),
    payroll_columns::number("Pension Hrs Taken", "PRP:YTDPenHoursUser"),
    payroll_columns::number("Pension Amt Taken", "PRP:YTDPenDollarsUser", payroll_columns::kAmount),
    payroll_columns::number("Pension Limit", "PRE:PenLimit", payroll_columns::kAmount),
    payroll_columns::numberVariable("Last FP Posted", "LastFPPosted"),
    payroll_columns::text("Document", "EXP:Document"),
    payroll_columns::text("Policy Number", "EXP:PolicyNumber"),
    payroll_columns::text("Carrier", "EXP:Carrier"),
    payroll_columns::number("Expiration Date", "EXP:ExpireDate"),
    payroll_columns::number("Emp Hst Date", "PREH:Date"),
    payroll_columns::text("Emp Hst Type", "PREH:Type"),
    payroll_columns::number("Emp Hst New Wage", "PREH:NewWage", payroll_columns::kAmount),
    payroll_columns::text("Emp Hst Desc", "PREH:Description"),
    payroll_columns::numberVariable("Months Worked", "MOD:MonthsWorked"),
    payroll_columns::numberVariable("Pay Periods", "MOD:PayPeriods"),
    // Withheld by the catalogue (kWithheld): the frame stores it blank for every user.
    payroll_columns::text("Voucher Password", "PRE:VoucherPassword"),
};
// Combines the listing's own entries with the user-defined fields of the employee prefix "PRE"
// into one table at compile time. The result is a named namespace constant so that the declaration
// below has a table that lasts as long as the program. The own table includes two entries written
// without a helper, project manager and superintendent, because their labels come from
// titleLabel() and not from fixed text. Columns added to the listing go in the own table, not
// here.
inline constexpr auto kEmployeeListingColumns = joinTables(kEmployeeListingOwnColumns, kEmployeeUserDefinedColumns);
// A filter on the employee number can be answered through the employee key instead of by reading
// the whole file. The last member is empty because the filtered field is itself the field of the
// key; compare kDeductionLineKeys, where a filter on the employee has to be turned into a value of
// the check's field. The field is written in capitals here and in the other key choices, unlike in
// the column tables.
inline constexpr KeyChoice kEmployeeKeys[] = {{"PRE:EMPLOYEEID", "PRE:KeyEmployeeID", {}}};
// What the employee listing's logic reads: the rights rule, the social security and marital texts, the
// last posted period, the accrual texts, the amounts it zeroes, the raise and the work periods.
inline constexpr std::string_view kEmployeeListingReads[] = {
    "PRE:Executive", "PRE:SSN", "PRE:MaritalStatus", "PRE:FedTaxTable", "PRE:PostedPeriod", "PRE:PostedPeriod2",
    "PRE:RegularRate", "PRE:OvertimeRate", "PRE:PremiumRate", "PRE:YearlySalary",
    "PRE:VacAccrualType", "PRE:VacAccrualRate", "PRE:VacEarned", "PRE:VacIntervals", "PRE:VacIntervalUnit",
    "PRE:SickAccrualType", "PRE:SickAccrualRate", "PRE:SickEarned", "PRE:SickIntervals", "PRE:SickIntervalUnit",
    "PRE:PenAccrualType", "PRE:PenAccrualRate", "PRE:PenEarned", "PRE:PenIntervals", "PRE:PenIntervalUnit",
    "PREH:EmployeeID", "PREH:Date", "PREH:NewWage", "PREH:ChangeNote", "PRTR:EmployeeID", "PRTR:PeriodEndDate",
    "PRP:EmployeeID", "PRP:Year", "EXP:EmployeeID"};
// Starts from the employees, in employee number order, and leaves amountsUnlessExempt unset, so
// just the flagged columns are amounts. The three "Earned" accrual columns carry kAmountByBuilder
// because the answer changes by row: earned in dollars it is an amount, earned in hours it is not.
// The record ID is the employee, not the row: an employee with three expiring documents gives
// three rows with one ID. Members named with a dot must keep the order in which BuilderDecl
// declares them, or the initialiser does not compile; the same holds for the declarations below.
inline constexpr BuilderDecl kEmployeeListing{
    .primaryFile = "PREMP",
    .recordSource = "PREMPView",
    .key = "PRE:KeyEmployeeID",
    .recordId = "PRE:EmployeeID",
    .keyChoices = kEmployeeKeys,
    .columns = kEmployeeListingColumns,
    .reads = kEmployeeListingReads,
};

// Earnings Detail: one row per check with its employee; every column is a payroll amount but the
// identifiers, dates, periods, journals, hours and flags. One column per deduction (its sum on the check).
inline constexpr ColumnMapEntry kEarningsDetailOwnColumns[] = {
    payroll_columns::number("Employee ID", "PRE:EmployeeID", payroll_columns::kExempt),
    payroll_columns::text("External ID", "PRE:ExternalID"),
    payroll_columns::text("Full Name", "PRE:FullName"),
    payroll_columns::text("First Name", "PRE:FirstName"),
    payroll_columns::text("Last Name", "PRE:LastName"),
    payroll_columns::text("Middle Name", "PRE:Middle"),
    payroll_columns::text("Classification", "PRE:Classification"),
    payroll_columns::textVariable("Social Security No.", "SSN"),
    payroll_columns::number("Employee is Active", "PRE:Status", payroll_columns::kExempt),
    payroll_columns::number("Executive", "PRE:Executive", payroll_columns::kExempt),
    payroll_columns::number("Paid", "PRTR:Paid", payroll_columns::kExempt),
    payroll_columns::number("Period End Date", "PRTR:PeriodEndDate", payroll_columns::kExempt),
    payroll_columns::number("Posted FP", "PRTR:FPPosted", payroll_columns::kExempt),
    payroll_columns::text("Posted FP Label", "PRTR:FPPostedLabel"),
    payroll_columns::number("Posted Journal #", "PRTR:PostedJournalNo", payroll_columns::kExempt),
    payroll_columns::text("Check Number", "PRTR:CheckNo"),
    payroll_columns::number("Check Date", "PRTR:CheckDate", payroll_columns::kExempt),
    payroll_columns::number("Paid FP", "PRTR:FPPaid", payroll_columns::kExempt),
    payroll_columns::text("Paid FP Label", "PRTR:FPPaidLabel"),
    payroll_columns::number("Paid Journal #", "PRTR:PaidJournalNo", payroll_columns::kExempt),
    payroll_columns::number("Gross Pay", "PRTR:GrossPay"),
    payroll_columns::number("Regular Hours", "PRTR:RegHours", payroll_columns::kExempt),
    payroll_columns::number("Overtime Hours", "PRTR:OvtHours", payroll_columns::kExempt),
    payroll_columns::number("Premium Hours", "PRTR:PremiumHours", payroll_columns::kExempt),
    payroll_columns::number("Vacation Hours", "PRTR:VacationHours", payroll_columns::kExempt),
    payroll_columns::number("Sick Hours", "PRTR:SickHours", payroll_columns::kExempt),
    payroll_columns::number("Pension Hours", "PRTR:PensionHours", payroll_columns::kExempt),
    payroll_columns::number("Regular Earnings", "PRTR:RegEarnings"),
    payroll_columns::number("Overtime Earnings", "PRTR:OvtEarnings"),
    payroll_columns::number("Premium Earnings", "PRTR:PremiumEarnings"),
    payroll_columns::number("Net Pay", "PRTR:NetPay"),
    payroll_columns::number("Taxable Fringes", "PRTR:TXFringes"),
    payroll_columns::number("Non Taxable Pay", "PRTR:NonTaxPay"),
    payroll_columns::number("Vacation Pay", "PRTR:VacationPay"),
    payroll_columns::number("Sick Pay", "PRTR:SickPay"),
    payroll_columns::number("Pension Pay", "PRTR:PensionPay"),
    payroll_columns::number("Federal Tax Withheld", "PRTR:Federal"),
    payroll_columns::number("Social Security Withheld", "PRTR:SSWithheld"),
    payroll_columns::number("Social Security Accrued", "PRTR:SSAccrued"),
    payroll_columns::number("Medicare Withheld", "PRTR:MCWithheld"),
    payroll_columns::number("Medicare Accrued", "PRTR:MCAccrued"),
    payroll_columns::number("Federal Unemployment Accrued", "PRTR:FedUnemp"),
    payroll_columns::number("State Tax Withheld", "PRTR:State"),
    payroll_columns::number("Local Tax Withheld", "PRTR:Local"),
    payroll_columns::number("Workers Comp Withheld", "PRTR:WCWithheld"),
    payroll_columns::number("Workers Comp Accrued", "PRTR:WCAccrued"),
    payroll_columns::number("Gen Liability Withheld", "PRTR:LiabWithheld"),
    payroll_columns::number("Gen Liability Accrued", "PRTR:LiabAccrued"),
    payroll_columns::number("State Unemp. Withheld", "PRTR:StateUnempWith"),
    payroll_columns::number("State Unemp. Accrued", "PRTR:StateUnempAccr"),
    payroll_columns::number("State Disability Withheld", "PRTR:SDIWithheld"),
    payroll_columns::text("Checking Account", "PRTR:CheckingAccount"),
    payroll_columns::numberVariable("401K Amount", "Amount401K"),
    payroll_columns::numberVariable("401K Match", "Match401K"),
    // Every other name is a deduction's description: its sum on the check.
    {deductionLabel(), ColumnSourceKind::RowVariable, "DedAmt", ColumnValueKind::Number},
};
// The own table ends with an entry that does not stand for one heading: deductionLabel() lets a
// single entry serve each column named after a deduction. A view that shows two deductions
// therefore uses that one entry twice, and the table need not change when a deduction is added.
// The employee's user-defined fields are joined to it as in the Employee Listing, since each check
// row also carries its employee.
inline constexpr auto kEarningsDetailColumns = joinTables(kEarningsDetailOwnColumns, kEmployeeUserDefinedColumns);
// Brings in the employee of a check through the employee number key. Three declarations share this
// one join: Earnings Detail, Deduction Detail and Union Transactions. Their PRE: columns, names
// and active flag among them, come from the employee found this way, so a change made here for one
// view changes the other two as well.
inline constexpr JoinDecl kCheckEmployeeJoins[] = {{"PRE:KeyEmployeeID", 0, {}}};
// Lets a filter on the check's employee or on its check number pick the matching key of the check
// file. Both fields belong to the check (PRTR:), not to the joined employee, so each can be used
// as the key's value directly and the last member stays empty. A filter on another field finds no
// entry here and leaves the view on its default key.
inline constexpr KeyChoice kCheckKeys[] = {
    {"PRTR:EMPLOYEEID", "PRTR:KeyEmployeeID", {}},
    {"PRTR:CHECKNO", "PRTR:KeyCheckNo", {}},
};
// What Earnings Detail's logic reads: the rights rule, the social security text and the check's
// deduction lines with their deductions' codes.
inline constexpr std::string_view kEarningsDetailReads[] = {
    "PRE:Executive", "PRE:SSN", "PRTR:TransID", "PRTRD:TransID", "PRTRD:DedNumber", "PRTRD:Amount", "PRTRD:MatchAmount",
    "PRD:DedNumber", "PRD:DeductionCode"};
// One row per check, read in employee order unless a filter on the check number selects the other
// key. amountsUnlessExempt turns the default round: "Gross Pay" has no flag and is therefore an
// amount, while "Regular Hours" passes kExempt and keeps its value. The deduction columns and the
// two 401K columns are row variables worked out from the check's deduction lines, so those lines'
// fields stand in the reads list though no column names them. If a check has two lines of one
// deduction, 25.00 and 10.00, that deduction's column holds 35.00.
inline constexpr BuilderDecl kEarningsDetail{
    .primaryFile = "PRTRANS",
    .recordSource = "PRTRANSView",
    .key = "PRTR:KeyEmployeeID",
    .recordId = "PRTR:TransID",
    .joins = kCheckEmployeeJoins,
    .keyChoices = kCheckKeys,
    .columns = kEarningsDetailColumns,
    .amountsUnlessExempt = true,
    .reads = kEarningsDetailReads,
};

// Deduction Detail: one row per deduction line of a check, with the check and its employee. Every column
// is a payroll amount but the deduction's and the employee's numbers and the check's dates: unlike the
// other views, it also shows the employee's active flag and dates as 0 to a user without the right.
inline constexpr ColumnMapEntry kDeductionDetailOwnColumns[] = {
    payroll_columns::number("Deduction Number", "PRTRD:DedNumber", payroll_columns::kExempt),
    payroll_columns::text("Description", "PRD:Description"),
    payroll_columns::text("Abbreviation", "PRD:Abbreviation"),
    payroll_columns::number("Amount", "PRTRD:Amount"),
    payroll_columns::number("Match Amount", "PRTRD:MatchAmount"),
    payroll_columns::number("Period End Date", "PRTR:PeriodEndDate", payroll_columns::kExempt),
    payroll_columns::text("Check Number", "PRTR:CheckNo"),
    payroll_columns::number("Check Date", "PRTR:CheckDate", payroll_columns::kExempt),
    payroll_columns::number("Employee ID", "PRE:EmployeeID", payroll_columns::kExempt),
    payroll_columns::text("External ID", "PRE:ExternalID"),
    payroll_columns::text("Full Name", "PRE:FullName"),
    payroll_columns::text("First Name", "PRE:FirstName"),
    payroll_columns::text("Last Name", "PRE:LastName"),
    payroll_columns::text("Middle Name", "PRE:Middle"),
    payroll_columns::textVariable("Social Security", "SSN"),
    payroll_columns::number("Employee is Active", "PRE:Status"),
    payroll_columns::text("Pay Type", "PRE:PayType"),
    payroll_columns::number("Regular Rate", "PRE:RegularRate"),
    payroll_columns::number("Overtime Rate", "PRE:OvertimeRate"),
    payroll_columns::number("Premium Rate", "PRE:PremiumRate"),
    payroll_columns::number("Annual Salary", "PRE:YearlySalary"),
    payroll_columns::textVariable("Marital Status", "MOD:MaritalStatus"),
    payroll_columns::textVariable("Fed Tax Table", "MOD:FedTaxTable"),
    payroll_columns::text("Address 1", "PRE:Address1"),
    payroll_columns::text("Address 2", "PRE:Address2"),
    payroll_columns::text("City", "PRE:City"),
    payroll_columns::text("State", "PRE:State"),
    payroll_columns::text("Zip", "PRE:Zip"),
    payroll_columns::number("Birth Date", "PRE:BirthDate"),
    payroll_columns::text("Gender", "PRE:Sex"),
    payroll_columns::number("Hire Date", "PRE:HireDate"),
    payroll_columns::number("Termination Date", "PRE:TerminationDate"),
    payroll_columns::number("ReHire Date", "PRE:ReHireDate"),
    payroll_columns::numberVariable("YTD Hours", "MOD:YTDHours"),
};
// Joins the employee's user-defined fields to the line, check and employee columns. In the own
// table just four entries pass kExempt: the deduction number, the period end date, the check date
// and the employee number. The remaining numbers, among them the active flag, the birth and hire
// dates and the hours of the year, have no flag on purpose, so adding kExempt to them for
// consistency with Earnings Detail would change what a user without the right sees.
inline constexpr auto kDeductionDetailColumns = joinTables(kDeductionDetailOwnColumns, kEmployeeUserDefinedColumns);
// A filter on the employee reads the checks in employee order; the key value is the check's employee.
inline constexpr KeyChoice kDeductionLineKeys[] = {{"PRE:EMPLOYEEID", "PRTR:KeyEmployeeID", "PRTR:EMPLOYEEID"}};
// What Deduction Detail's logic reads: the rights rule, the social security and marital texts, the
// check's lines and their deductions' names, the employee's hours of the year.
inline constexpr std::string_view kDeductionDetailReads[] = {
    "PRE:Executive", "PRE:SSN", "PRE:MaritalStatus", "PRE:FedTaxTable", "PRE:EmployeeID", "PRTR:TransID", "PRTRD:TransID",
    "PRTRD:DedNumber", "PRD:DedNumber", "PRD:Description", "PRD:Abbreviation", "PRP:EmployeeID", "PRP:Year",
    "PRP:YTDRegHoursUser", "PRP:YTDOvertimeHoursUser", "PRP:YTDPremiumHoursUser"};
// The rows are deduction lines (PRTDED), yet the default key and the employee filter's key both
// belong to the check (PRTR:), so the lines are reached by way of their check. The record ID is
// the check's transaction as held on the line: a check with transaction 500 and three deduction
// lines gives three rows that all carry 500. It cannot be used to tell the lines of one check
// apart. The employee comes through the same join as in Earnings Detail.
inline constexpr BuilderDecl kDeductionDetail{
    .primaryFile = "PRTDED",
    .recordSource = "PRTDEDView",
    .key = "PRTR:KeyTransID",
    .recordId = "PRTRD:TransID",
    .joins = kCheckEmployeeJoins,
    .keyChoices = kDeductionLineKeys,
    .columns = kDeductionDetailColumns,
    .amountsUnlessExempt = true,
    .reads = kDeductionDetailReads,
};

// Timesheet Detail: one row per detail line of each check of each employee; earnings, rates of pay and
// withholdings are payroll amounts.
inline constexpr ColumnMapEntry kTimesheetDetailOwnColumns[] = {
    payroll_columns::number("Employee ID", "PRE:EmployeeID"),
    payroll_columns::text("External ID", "PRE:ExternalID"),
    payroll_columns::text("Full Name", "PRE:FullName"),
    payroll_columns::text("First Name", "PRE:FirstName"),
    payroll_columns::text("Last Name", "PRE:LastName"),
    payroll_columns::text("Middle Name", "PRE:Middle"),
    payroll_columns::text("Classification", "PRE:Classification"),
    payroll_columns::number("Employee is Active", "PRE:Status"),
    payroll_columns::number("Executive", "PRE:Executive"),
    payroll_columns::text("Check Number", "PRTR:CheckNo"),
    payroll_columns::number("Check Date", "PRTR:CheckDate"),
    payroll_columns::number("Period End Date", "PRTR:PeriodEndDate"),
    payroll_columns::number("Posted FP", "PRTR:FPPosted"),
    payroll_columns::number("Paid FP", "PRTR:FPPaid"),
    payroll_columns::text("Timesheet Type", "PRDET:RecordType"),
    payroll_columns::number("Date", "PRDET:Date"),
    payroll_columns::text("Description", "PRDET:Description"),
    payroll_columns::text("Detail Type", "PRDET:DetailType"),
    payroll_columns::text("GL Account", "PRDET:GLAccount"),
    payroll_columns::text("Job ID", "PRDET:JobID"),
    payroll_columns::text("Cost Code", "PRDET:CostCode"),
    payroll_columns::text("Equipment ID", "PRDET:EquipmentID"),
    payroll_columns::text("Cost Category", "PRDET:CostCategory"),
    payroll_columns::text("Shift", "PRDET:Shift"),
    payroll_columns::number("Regular Hours", "PRDET:RegHours"),
    payroll_columns::number("Regular Rate", "PRDET:RegRate", payroll_columns::kAmount),
    payroll_columns::number("Regular Earnings", "PRDET:RegEarnings", payroll_columns::kAmount),
    payroll_columns::number("Overtime Hours", "PRDET:OvtHours"),
    payroll_columns::number("Overtime Rate", "PRDET:OvtRate", payroll_columns::kAmount),
    payroll_columns::number("Overtime Earnings", "PRDET:OvtEarnings", payroll_columns::kAmount),
    payroll_columns::number("Premium Hours", "PRDET:PremiumHours"),
    payroll_columns::number("Premium Rate", "PRDET:PremiumRate", payroll_columns::kAmount),
    payroll_columns::number("Premium Earnings", "PRDET:PremiumEarnings", payroll_columns::kAmount),
    payroll_columns::number("Total Amount", "PRDET:Amount", payroll_columns::kAmount),
    payroll_columns::text("Certified Code", "PRDET:CertID"),
    payroll_columns::text("Work Comp Code", "PRDET:WCID"),
    payroll_columns::text("Gen Liability Code", "PRDET:LiabID"),
    payroll_columns::text("Work Comp State", "PRDET:WCState"),
    payroll_columns::number("WC Employer Rate", "PRDET:WCEmplrRate"),
    payroll_columns::number("WC Employee Rate", "PRDET:WCEmpleRate"),
    payroll_columns::number("WC Add Emplr Rate", "PRDET:AddWCEmplr"),
    payroll_columns::number("WC Add Emple Rate", "PRDET:AddWCEmple"),
    payroll_columns::text("Gen Liability State", "PRDET:LBState"),
    payroll_columns::number("Liab Emplr Rate", "PRDET:LBEmplrRate"),
    payroll_columns::number("Liab Emple Rate", "PRDET:LBEmpleRate"),
    payroll_columns::text("Tax State", "PRDET:State"),
    payroll_columns::text("Locality 1", "PRDET:Locality"),
    payroll_columns::text("Locality 2", "PRDET:Locality2"),
    // The line's first locality's tax ID; blank for a line without one on file.
    payroll_columns::text("Locality ID Number", "PRLO:TaxID"),
    payroll_columns::number("Fringe Table", "PRDET:FRTable"),
    payroll_columns::number("State Withheld", "PRDET:StateWith", payroll_columns::kAmount),
    payroll_columns::number("Local 1 Withheld", "PRDET:LocWith", payroll_columns::kAmount),
    payroll_columns::number("Local 2 Withheld", "PRDET:Loc2With", payroll_columns::kAmount),
    payroll_columns::number("Social Security", "PRDET:SSAccrual", payroll_columns::kAmount),
    payroll_columns::number("Fed Unemp Accrued", "PRDET:FedUnempAccr", payroll_columns::kAmount),
    payroll_columns::text("Unemp State", "PRDET:UnempState"),
    payroll_columns::number("State Unemp Accrued", "PRDET:StateUnempAccr", payroll_columns::kAmount),
    payroll_columns::number("State Unemp Withheld", "PRDET:StateUnempWith", payroll_columns::kAmount),
    payroll_columns::number("Medicare", "PRDET:MCAccrual", payroll_columns::kAmount),
    payroll_columns::number("Employer Paid WC", "PRDET:WCEmplr", payroll_columns::kAmount),
    payroll_columns::number("Employee Paid WC", "PRDET:WCEmple", payroll_columns::kAmount),
    payroll_columns::number("Employer Paid Liab", "PRDET:LBEmplr", payroll_columns::kAmount),
    payroll_columns::number("Employee Paid Liab", "PRDET:LBEmple", payroll_columns::kAmount),
    payroll_columns::number("Total Fringes", "PRDET:FRTotal", payroll_columns::kAmount),
    payroll_columns::number("State Disability", "PRDET:SDIWithheld", payroll_columns::kAmount),
    payroll_columns::number("Work Comp Gross", "PRDET:WCGross", payroll_columns::kAmount),
    payroll_columns::number("Gen Liability Gross", "PRDET:LBGross", payroll_columns::kAmount),
    payroll_columns::number("Deduction Amount", "PRDET:Deduction", payroll_columns::kAmount),
    payroll_columns::number("Wages for State Unemp", "PRDET:StateUnempWages", payroll_columns::kAmount),
    payroll_columns::number("Piecework", "PRDET:Piecework"),
    payroll_columns::number("Paid", "PRDET:Paid"),
    payroll_columns::number("Other Pay Type", "PRDET:OtherPayID"),
};
// Joins the employee's user-defined fields to columns that come from four levels: employee (PRE:),
// check (PRTR:), detail line (PRDET:) and the line's locality (PRLO:). Values of the upper levels
// repeat on each line below them, so an employee field, user-defined or not, appears once for each
// detail line of that employee. Adding up such a column would count it many times over.
inline constexpr auto kTimesheetDetailColumns = joinTables(kTimesheetDetailOwnColumns, kEmployeeUserDefinedColumns);
// What the timesheet detail's logic reads: the rights rule, an employee's checks, a check's lines and
// the line's locality.
inline constexpr std::string_view kTimesheetDetailReads[] = {"PRE:Executive", "PRE:EmployeeID", "PRTR:EmployeeID", "PRTR:TransID",
                                                              "PRDET:TransID", "PRDET:Locality", "PRLO:LocalID"};
// Has no record source view and no joins: the logic starts at the employees and goes down to their
// checks and each check's lines, matching on the fields in the reads list. Two checks with five
// lines each give ten rows; an employee without checks gives none. The record ID is the line's
// TransID, which the lines of one check share. Amounts are marked one by one, so the hours and the
// workers comp and liability rates stay visible while the rates of pay, earnings and withholdings
// do not.
inline constexpr BuilderDecl kTimesheetDetail{
    .primaryFile = "PREMP",
    .key = "PRE:KeyEmployeeID",
    .recordId = "PRDET:TransID",
    .columns = kTimesheetDetailColumns,
    .reads = kTimesheetDetailReads,
};

// Timesheet Proof Listing: one row per line of each timesheet, with the header's employee.
inline constexpr ColumnMapEntry kTimesheetProofListingOwnColumns[] = {
    // The batch's text read as a number ("1" is 1): arithmetic converts a text, VAL would give its first
    // character's code.
    payroll_columns::computed("Batch ID", "PRTH:BatchID + 0", ColumnValueKind::Number),
    payroll_columns::number("Employee ID", "PRE:EmployeeID"),
    payroll_columns::text("External ID", "PRE:ExternalID"),
    payroll_columns::text("Full Name", "PRE:FullName"),
    payroll_columns::text("First Name", "PRE:FirstName"),
    payroll_columns::text("Last Name", "PRE:LastName"),
    payroll_columns::text("Middle Name", "PRE:Middle"),
    payroll_columns::number("Executive", "PRE:Executive"),
    payroll_columns::text("Timesheet Type", "PRTD:DetailType"),
    payroll_columns::number("Date", "PRTD:Date"),
    payroll_columns::text("Description", "PRTD:Description"),
    payroll_columns::text("Detail Type", "PRTD:DetailType"),
    payroll_columns::text("GL Account", "PRTD:GLAccount"),
    payroll_columns::text("Job ID", "PRTD:JobID"),
    payroll_columns::text("Cost Code", "PRTD:CostCode"),
    payroll_columns::text("Equipment ID", "PRTD:EquipmentID"),
    payroll_columns::text("Cost Category", "PRTD:CostCategory"),
    payroll_columns::text("Shift", "PRTD:Shift"),
    payroll_columns::number("Regular Hours", "PRTD:RegHours"),
    payroll_columns::number("Regular Rate", "PRTD:RegRate", payroll_columns::kAmount),
    payroll_columns::number("Regular Earnings", "PRTD:RegEarnings", payroll_columns::kAmount),
    payroll_columns::number("Overtime Hours", "PRTD:OvtHours"),
    payroll_columns::number("Overtime Rate", "PRTD:OvtRate", payroll_columns::kAmount),
    payroll_columns::number("Overtime Earnings", "PRTD:OvtEarnings", payroll_columns::kAmount),
    payroll_columns::number("Premium Hours", "PRTD:PremiumHours"),
    payroll_columns::number("Premium Rate", "PRTD:PremiumRate", payroll_columns::kAmount),
    payroll_columns::number("Premium Earnings", "PRTD:PremiumEarnings", payroll_columns::kAmount),
    payroll_columns::number("Total Amount", "PRTD:Amount", payroll_columns::kAmount),
    payroll_columns::text("Certified Code", "PRTD:CertID"),
    payroll_columns::text("Work Comp Code", "PRTD:WCID"),
    payroll_columns::text("Gen Liability Code", "PRTD:LiabID"),
    payroll_columns::text("Work Comp State", "PRTD:WCState"),
    payroll_columns::number("WC Employer Rate", "PRTD:WCEmplrRate"),
    payroll_columns::number("WC Employee Rate", "PRTD:WCEmpleRate"),
    payroll_columns::text("Gen Liability State", "PRTD:LBState"),
    payroll_columns::number("Liab Emplr Rate", "PRTD:LBEmplrRate"),
    payroll_columns::number("Liab Emple Rate", "PRTD:LBEmpleRate"),
    payroll_columns::text("Tax State", "PRTD:State"),
    payroll_columns::text("Locality 1", "PRTD:Locality"),
    payroll_columns::text("Locality 2", "PRTD:Locality2"),
    payroll_columns::number("Fringe Table", "PRTD:FRTable"),
    payroll_columns::text("Unemp State", "PRTD:UnempState"),
    payroll_columns::number("Other Pay Type", "PRTD:OtherPayID"),
};
// Joins the user-defined fields of the employee named on the timesheet header. "Batch ID" is the
// one computed column of the own table: the batch is stored as text and the entry declares a
// number, so a stored "25" arrives as 25 and compares above 3, where as texts "3" would sort after
// "25".
inline constexpr auto kTimesheetProofListingColumns = joinTables(kTimesheetProofListingOwnColumns, kEmployeeUserDefinedColumns);
// What the proof listing's logic reads: the header's employee with the rights rule, the header's lines.
inline constexpr std::string_view kTimesheetProofListingReads[] = {"PRE:Executive", "PRE:EmployeeID", "PRTH:EmployeeID",
                                                                    "PRTH:TimesheetID", "PRTH:BatchID", "PRTD:TimesheetID"};
// Reads the timesheet headers in the order of their batch and employee key, then the lines of each
// header by TimesheetID; the employee is found from the header's EmployeeID. The record ID is the
// timesheet, so seven lines of one timesheet give seven rows with the same ID. A header without
// lines gives no row. No key choices are declared, so a filter does not change the key that is
// read.
inline constexpr BuilderDecl kTimesheetProofListing{
    .primaryFile = "PRTIMHD",
    .key = "PRTH:KeyBatchEmployee",
    .recordId = "PRTD:TimesheetID",
    .columns = kTimesheetProofListingColumns,
    .reads = kTimesheetProofListingReads,
};

// The employee columns of the three earnings views; the flags are no amounts.
#define KESM2_EARNINGS_EMPLOYEE_COLUMNS                                                 \
  payroll_columns::number("Employee ID", "PRE:EmployeeID", payroll_columns::kExempt),   \
      payroll_columns::text("External ID", "PRE:ExternalID"),                          \
      payroll_columns::text("Name", "PRE:FullName"),                                    \
      payroll_columns::text("First Name", "PRE:FirstName"),                             \
      payroll_columns::text("Last Name", "PRE:LastName"),                               \
      payroll_columns::text("Middle Name", "PRE:Middle"),                               \
      payroll_columns::text("Classification", "PRE:Classification"),                    \
      payroll_columns::number("Employee is Active", "PRE:Status", payroll_columns::kExempt), \
      payroll_columns::number("Executive", "PRE:Executive", payroll_columns::kExempt)

// The five columns of a family of totals: "Q1 Label" .. "Q4 Label", "YTD Label" from Q1Field .. YTDField.
#define KESM2_QUARTERS(prefix, label, field, flags)                                          \
  payroll_columns::number("Q1 " label, prefix ":Q1" field "User", flags),                    \
      payroll_columns::number("Q2 " label, prefix ":Q2" field "User", flags),                \
      payroll_columns::number("Q3 " label, prefix ":Q3" field "User", flags),                \
      payroll_columns::number("Q4 " label, prefix ":Q4" field "User", flags),                \
      payroll_columns::number("YTD " label, prefix ":YTD" field "User", flags)

// Federal Earnings: one row per employee with the year's federal totals.
inline constexpr ColumnMapEntry kFederalEarningsColumns[] = {
    KESM2_EARNINGS_EMPLOYEE_COLUMNS,
    payroll_columns::number("Federal Exemptions", "PRE:FedExempt", payroll_columns::kExempt),
    payroll_columns::number("Additional Federal", "PRE:AdditionalFederal", payroll_columns::kExempt),
    payroll_columns::textVariable("Social Security No.", "SSN"),
    KESM2_QUARTERS("PRP", "Regular Hours", "RegHours", payroll_columns::kExempt),
    KESM2_QUARTERS("PRP", "Overtime Hours", "OvertimeHours", payroll_columns::kExempt),
    KESM2_QUARTERS("PRP", "Premium Hours", "PremiumHours", payroll_columns::kExempt),
    KESM2_QUARTERS("PRP", "Federal Gross", "FedGross", 0),
    KESM2_QUARTERS("PRP", "Other Pay", "OtherPay", 0),
    KESM2_QUARTERS("PRP", "Federal Tax", "FedTax", 0),
    KESM2_QUARTERS("PRP", "Social Security", "SocialSecurity", 0),
    KESM2_QUARTERS("PRP", "Medicare", "Medicare", 0),
};
// What the earnings views' logic reads: the rights rule, the social security text, the employee's
// records of the year.
inline constexpr std::string_view kFederalEarningsReads[] = {"PRE:Executive", "PRE:SSN", "PRE:EmployeeID", "PRP:EmployeeID", "PRP:Year"};
// The totals columns come from KESM2_QUARTERS, which glues string literals together, so its
// arguments must be literals. KESM2_QUARTERS("PRP", "Federal Tax", "FedTax", 0) gives "Q1 Federal
// Tax" from PRP:Q1FedTaxUser and so on, up to "YTD Federal Tax" from PRP:YTDFedTaxUser. Eight such
// families make 40 columns: the three families of hours pass kExempt, 15 columns that keep their
// values, and the other five pass 0, 25 columns that are amounts. With one row per employee, the
// employee number is enough as record ID.
inline constexpr BuilderDecl kFederalEarnings{
    .primaryFile = "PREMP",
    .key = "PRE:KeyEmployeeID",
    .recordId = "PRE:EmployeeID",
    .columns = kFederalEarningsColumns,
    .amountsUnlessExempt = true,
    .reads = kFederalEarningsReads,
};

// State Earnings: one row per tax state of each employee with the year's state totals.
inline constexpr ColumnMapEntry kStateEarningsColumns[] = {
    KESM2_EARNINGS_EMPLOYEE_COLUMNS,
    payroll_columns::textVariable("Social Security No.", "SSN"),
    payroll_columns::text("State ID", "PRES:StateID"),
    payroll_columns::number("State Exemptions", "PRE:StateExempt", payroll_columns::kExempt),
    payroll_columns::number("State Tax Table #", "PRES:TaxTable", payroll_columns::kExempt),
    payroll_columns::number("Additional State", "PRES:AdditionalState", payroll_columns::kExempt),
    KESM2_QUARTERS("PRPS", "State Gross", "StateGross", 0),
    KESM2_QUARTERS("PRPS", "State Tax", "StateTax", 0),
    KESM2_QUARTERS("PRPS", "Other Pay", "StateOtherPay", 0),
    KESM2_QUARTERS("PRPS", "Non-Tax Deductions", "StateNonTaxableDed", 0),
    KESM2_QUARTERS("PRPS", "Disability", "Disability", 0),
    KESM2_QUARTERS("PRPS", "Unemployment", "UnempEmployee", 0),
    KESM2_QUARTERS("PRPS", "Gen Liability", "LiabEmployee", 0),
    KESM2_QUARTERS("PRPS", "Workers Comp", "WCEmployee", 0),
    KESM2_QUARTERS("PRPS", "Unemployment Wages", "UnemploymentWages", 0),
};
// Names the fields on both sides of each match: the employee's states (PRES:) by employee number,
// then the totals (PRPS:) by employee, state and year. They are needed whether or not a view shows
// them, which is why they are listed apart from the columns. Without the state in the match, an
// employee with two tax states would get the totals of one against the other. Fields that are just
// displayed, such as PRES:TaxTable, are left to the column table.
inline constexpr std::string_view kStateEarningsReads[] = {"PRE:Executive", "PRE:SSN",        "PRE:EmployeeID", "PRES:EmployeeID",
                                                            "PRES:StateID",  "PRPS:EmployeeID", "PRPS:StateID",   "PRPS:Year"};
// An employee with two tax states gives two rows, and PRE:EmployeeID would be the same on both, so
// the record ID is MOD:RecordKey and not a file field. In the column tables the MOD: prefix marks
// per-row variables, so the logic has to set this one for each row. The nine families of totals
// pass 0 and are all amounts, 45 columns; the exemptions, the tax table number and the additional
// state tax pass kExempt and are not.
inline constexpr BuilderDecl kStateEarnings{
    .primaryFile = "PREMP",
    .key = "PRE:KeyEmployeeID",
    .recordId = "MOD:RecordKey",
    .columns = kStateEarningsColumns,
    .amountsUnlessExempt = true,
    .reads = kStateEarningsReads,
};

// Local Earnings: one row per locality of each employee with the year's local totals.
inline constexpr ColumnMapEntry kLocalEarningsColumns[] = {
    KESM2_EARNINGS_EMPLOYEE_COLUMNS,
    payroll_columns::text("Locality ID", "PREL:LocalityID"),
    payroll_columns::number("Additional Local", "PREL:AdditionalLocal", payroll_columns::kExempt),
    KESM2_QUARTERS("PRPL", "Local Gross", "LocalGross", 0),
    KESM2_QUARTERS("PRPL", "Local Tax", "LocalTax", 0),
    KESM2_QUARTERS("PRPL", "Other Pay", "LocalOtherPay", 0),
    KESM2_QUARTERS("PRPL", "Non-Tax Deductions", "LocalNonTaxableDed", 0),
};
// The locality has a different name on each side: LocalityID on the employee's record (PREL:),
// LocalID on the year's totals (PRPL:). Both spellings are needed, so do not make them alike.
// PRE:SSN, which the Federal and State lists include, is absent because this view has no social
// security column; adding that column means adding the field here too.
inline constexpr std::string_view kLocalEarningsReads[] = {"PRE:Executive", "PRE:EmployeeID", "PREL:EmployeeID", "PREL:LocalityID",
                                                            "PRPL:EmployeeID", "PRPL:LocalID", "PRPL:Year"};
// Follows the same pattern as State Earnings one level further down: each locality of an employee
// is a row, so the record ID is again the per-row MOD:RecordKey. Four families of totals make 20
// amount columns, and "Additional Local" passes kExempt. This is the last table built with the two
// column macros, which are undefined right after it; a further earnings table that uses them must
// stand above that point.
inline constexpr BuilderDecl kLocalEarnings{
    .primaryFile = "PREMP",
    .key = "PRE:KeyEmployeeID",
    .recordId = "MOD:RecordKey",
    .columns = kLocalEarningsColumns,
    .amountsUnlessExempt = true,
    .reads = kLocalEarningsReads,
};
#undef KESM2_QUARTERS
#undef KESM2_EARNINGS_EMPLOYEE_COLUMNS

// Standard Deductions: one row per standard deduction of each employee with the year's totals of it. Its
// rates and amounts are payroll amounts; its limits are not.
inline constexpr ColumnMapEntry kStandardDeductionsColumns[] = {
    payroll_columns::number("Employee ID", "PRE:EmployeeID"),
    payroll_columns::text("External ID", "PRE:ExternalID"),
    payroll_columns::text("Full Name", "PRE:FullName"),
    payroll_columns::textVariable("Social Security No.", "SSN"),
    payroll_columns::number("Employee is Active", "PRE:Status"),
    payroll_columns::number("Executive", "PRE:Executive"),
    payroll_columns::number("Deduction Number", "PRED:DedNumber"),
    payroll_columns::text("Description", "PRED:DedDescription"),
    payroll_columns::text("Abbreviation", "PRED:Abbreviation"),
    payroll_columns::number("Rate", "PRED:Rate", payroll_columns::kAmount),
    payroll_columns::number("Month to Date", "PRED:Month", payroll_columns::kAmount),
    payroll_columns::number("Quarter 1", "PRPD:Quarter1User", payroll_columns::kAmount),
    payroll_columns::number("Quarter 2", "PRPD:Quarter2User", payroll_columns::kAmount),
    payroll_columns::number("Quarter 3", "PRPD:Quarter3User", payroll_columns::kAmount),
    payroll_columns::number("Quarter 4", "PRPD:Quarter4User", payroll_columns::kAmount),
    payroll_columns::number("Year to Date", "PRPD:YearUser", payroll_columns::kAmount),
    payroll_columns::number("Prior Year", "PRED:PriorYear", payroll_columns::kAmount),
    payroll_columns::number("Deduction Limit", "PRED:Limit"),
    payroll_columns::number("Ignore Exempt Flags", "PRED:IgnoreExemptFlags"),
    payroll_columns::number("Not to Exceed Amount", "PRED:NotToExceed"),
    payroll_columns::number("Monthly Limit", "PRED:MonthlyLimit"),
    payroll_columns::number("Match Amount", "PRED:MatchAmount", payroll_columns::kAmount),
    payroll_columns::number("Match MTD", "PRED:MatchMonth", payroll_columns::kAmount),
    payroll_columns::number("Match Quarter1", "PRPD:MatchQuarter1User", payroll_columns::kAmount),
    payroll_columns::number("Match Quarter2", "PRPD:MatchQuarter2User", payroll_columns::kAmount),
    payroll_columns::number("Match Quarter3", "PRPD:MatchQuarter3User", payroll_columns::kAmount),
    payroll_columns::number("Match Quarter4", "PRPD:MatchQuarter4User", payroll_columns::kAmount),
    payroll_columns::number("Match YTD", "PRPD:MatchYearUser", payroll_columns::kAmount),
    payroll_columns::number("Hire Date", "PRE:HireDate"),
    payroll_columns::text("Pay Type", "PRE:PayType"),
    payroll_columns::text("First Name", "PRE:FirstName"),
    payroll_columns::text("Last Name", "PRE:LastName"),
    payroll_columns::text("Middle Name", "PRE:Middle"),
};
// An employee's standard deductions (PRED:) are matched with the totals of the year (PRPD:) on
// employee and deduction number, with the year choosing which totals count. For employee 7 and
// deduction 3, the quarters must come from the PRPD: record that has 7, 3 and the wanted year;
// leaving out the deduction number would mix the totals of that employee's deductions.
inline constexpr std::string_view kStandardDeductionsReads[] = {"PRE:Executive",  "PRE:SSN",         "PRE:EmployeeID", "PRED:EmployeeID",
                                                                 "PRED:DedNumber", "PRPD:EmployeeID", "PRPD:DedNumber", "PRPD:Year"};
// Leaves amountsUnlessExempt unset, so the 15 columns marked kAmount, rate, match and totals, are
// the amounts and the limits stay visible. The periods come from two records: month to date and
// prior year are on the employee's deduction (PRED:), the quarters and the year on the totals
// (PRPD:). An employee has a row for each deduction, so the employee number would repeat and
// MOD:RecordKey is the record ID. The employee's user-defined fields are not joined to this table.
inline constexpr BuilderDecl kStandardDeductions{
    .primaryFile = "PREMP",
    .key = "PRE:KeyEmployeeID",
    .recordId = "MOD:RecordKey",
    .columns = kStandardDeductionsColumns,
    .reads = kStandardDeductionsReads,
};

// Union Transactions: one row per union transaction of each check, with the check's employee; the rates
// and the amount are payroll amounts.
inline constexpr ColumnMapEntry kUnionTransactionsColumns[] = {
    payroll_columns::number("Employee ID", "PRE:EmployeeID"),
    payroll_columns::text("External ID", "PRE:ExternalID"),
    payroll_columns::text("Name", "PRE:FullName"),
    payroll_columns::text("First Name", "PRE:FirstName"),
    payroll_columns::text("Last Name", "PRE:LastName"),
    payroll_columns::text("Middle Name", "PRE:Middle"),
    payroll_columns::text("Classification", "PRE:Classification"),
    payroll_columns::textVariable("Social Security No.", "SSN"),
    payroll_columns::number("Employee is Active", "PRE:Status"),
    payroll_columns::number("Executive", "PRE:Executive"),
    payroll_columns::number("Period End Date", "PRTR:PeriodEndDate"),
    payroll_columns::text("Check Number", "PRTR:CheckNo"),
    payroll_columns::number("Union Table", "PRUNTR:UnionID"),
    payroll_columns::text("Fringe ID", "PRUNTR:FringeID"),
    payroll_columns::number("Posting Date", "PRUNTR:PostingDate"),
    payroll_columns::number("Regular Hours", "PRUNTR:RegularHours"),
    payroll_columns::number("Regular Rate", "PRUNTR:RegularRate", payroll_columns::kAmount),
    payroll_columns::number("Overtime Hours", "PRUNTR:OvertimeHours"),
    payroll_columns::number("Overtime Rate", "PRUNTR:OvertimeRate", payroll_columns::kAmount),
    payroll_columns::number("Premium Hours", "PRUNTR:PremiumHours"),
    payroll_columns::number("Premium Rate", "PRUNTR:PremiumRate", payroll_columns::kAmount),
    payroll_columns::number("Amount", "PRUNTR:Amount", payroll_columns::kAmount),
    payroll_columns::text("Paid By", "PRUNTR:PaidBy"),
    payroll_columns::number("Paid To Employee", "PRUNTR:PaidToEmployee"),
    payroll_columns::number("Taxable", "PRUNTR:Taxable"),
    payroll_columns::number("Deduction No.", "PRUNTR:DedNumber"),
    payroll_columns::number("Workers Comp", "PRUNTR:WorkersComp"),
    payroll_columns::text("Certified Craft", "PRUNTR:CertifiedCraft"),
};
// Holds the same two choices as kCheckKeys, the check's employee and its check number, but as a
// table of its own, so a key choice added for Earnings Detail does not reach this view and the
// other way round. Here both choices differ from the view's default key, which is the check's
// TransID, so either filter changes the order in which the checks are read.
inline constexpr KeyChoice kUnionCheckKeys[] = {
    {"PRTR:EMPLOYEEID", "PRTR:KeyEmployeeID", {}},
    {"PRTR:CHECKNO", "PRTR:KeyCheckNo", {}},
};
// What Union Transactions' logic reads: the rights rule, the social security text, the check's union
// transactions.
inline constexpr std::string_view kUnionTransactionsReads[] = {"PRE:Executive",   "PRE:SSN",       "PRTR:TransID",
                                                                "PRUNTR:TransID", "PRUNTR:UnionID", "PRUNTR:FringeID"};
// Reads the checks in transaction order, takes the employee through the join shared with Earnings
// Detail, and gives a row for each union transaction of a check. A check with four fringes gives
// four rows, so TransID would repeat and the record ID is the per-row MOD:RecordKey. The default
// is that columns are no amounts: the three rates and "Amount" are marked, while the hours, dates
// and yes/no columns need no flag. A check without union transactions gives no row.
inline constexpr BuilderDecl kUnionTransactions{
    .primaryFile = "PRTRANS",
    .recordSource = "PRTRANSView",
    .key = "PRTR:KeyTransID",
    .recordId = "MOD:RecordKey",
    .joins = kCheckEmployeeJoins,
    .keyChoices = kUnionCheckKeys,
    .columns = kUnionTransactionsColumns,
    .reads = kUnionTransactionsReads,
};

// State Setup: one row per state of the payroll's state table.
inline constexpr ColumnMapEntry kStateSetupColumns[] = {
    payroll_columns::text("State ID", "PRS:StateID"),
    payroll_columns::text("State Name", "PRS:StateName"),
    payroll_columns::text("Tax ID Number", "PRS:TaxID"),
    payroll_columns::text("Tax Withholding Account", "PRS:WithholdingAccount"),
    payroll_columns::number("Taxes are Withheld", "PRS:Tax"),
    payroll_columns::text("Tax Base", "PRS:TaxBase"),
    payroll_columns::number("Tables are Cumulative", "PRS:Cumulative"),
    payroll_columns::text("Standard Deductions", "PRS:StandardDed"),
    payroll_columns::text("Subtract Exemptions From", "PRS:Exemptions"),
    payroll_columns::number("Deduct FICA", "PRS:DeductFICA"),
    payroll_columns::number("Deduct Federal", "PRS:DeductFederal"),
    payroll_columns::number("Annual Fed Limit", "PRS:AnnualFedLimit"),
    payroll_columns::text("Unemp Account (Emplr)", "PRS:UnempEmployerAcct"),
    payroll_columns::text("Unemp Account (Emple)", "PRS:UnemEmployeeAcct"),
    payroll_columns::number("Unemp Rate (Emplr)", "PRS:UnempEmployerRate"),
    payroll_columns::number("Unemp Rate (Emple)", "PRS:UnempEmployeeRate"),
    payroll_columns::number("Unemp Wage Limit", "PRS:UnempWageLimit"),
    payroll_columns::text("Disability Account", "PRS:SDIAccount"),
    payroll_columns::number("Disability Wage Limit", "PRS:SDIWageLimit"),
    payroll_columns::number("Disability Rate", "PRS:SDIRate"),
    payroll_columns::text("WC Account (Emplr)", "PRS:WCEmployerAcct"),
    payroll_columns::text("WC Account (Emple)", "PRS:WCEmployeeAcct"),
    payroll_columns::number("WC Wage Base", "PRS:WCBase"),
    payroll_columns::number("WC Deduction", "PRS:WCDeduction"),
    payroll_columns::number("WC Wage Limit", "PRS:WCWageLimit"),
    payroll_columns::number("WC Mod Factor", "PRS:WCModFactor"),
    payroll_columns::number("WC Pay Period Limit", "PRS:WCPayPeriodLimit"),
    payroll_columns::text("Add WC Account (Emplr)", "PRS:AddWCEmployerAcct"),
    payroll_columns::text("Add WC Account (Emple)", "PRS:AddWCEmployeeAcct"),
    payroll_columns::number("Add WC Rate (Emplr)", "PRS:AddWCEmployerRate"),
    payroll_columns::number("Add WC Rate (Emple)", "PRS:AddWCEmployeeRate"),
    payroll_columns::number("Add WC Deduction", "PRS:AddWCDed"),
    payroll_columns::text("Liab Account (Emplr)", "PRS:LBEmployerAcct"),
    payroll_columns::text("Liab Account (Emple)", "PRS:LBEmployeeAcct"),
    payroll_columns::number("Liab Wage Base", "PRS:LBBase"),
    payroll_columns::number("Liab Deduction", "PRS:LBDeduction"),
    payroll_columns::number("Liab Wage Limit", "PRS:LBWageLimit"),
    payroll_columns::number("Liab Mod Factor", "PRS:LBModFactor"),
    payroll_columns::number("Liab Pay Period Limit", "PRS:LBPayPeriodLimit"),
};
// A plain listing of one file: the columns all come from the state's own record (PRS:), so there
// are no joins, no reads list and no key choices. No entry has a flag and amountsUnlessExempt is
// unset, so the rates and limits of a state are visible to every user; they are settings of the
// payroll and not the pay of a person. The state ID is unique enough to serve as both key and
// record ID, one row per state.
inline constexpr BuilderDecl kStateSetup{
    .primaryFile = "PRSTATE",
    .key = "PRS:KeyStateID",
    .recordId = "PRS:StateID",
    .columns = kStateSetupColumns,
};

// Deduction Setup: one row per deduction of the deduction dictionary.
inline constexpr ColumnMapEntry kDeductionSetupColumns[] = {
    payroll_columns::number("Deduction Number", "PRD:DedNumber"),
    payroll_columns::text("Deduction Name", "PRD:Description"),
    payroll_columns::text("Paycheck Abbreviation", "PRD:Abbreviation"),
    payroll_columns::text("GL Account", "PRD:GLAccount"),
    payroll_columns::text("Type", "PRD:Type"),
    payroll_columns::number("Limit", "PRD:Limit"),
    payroll_columns::text("Limit Base", "PRD:LimitBase"),
    payroll_columns::number("Exempt Fed Tax", "PRD:ExemptFedTax"),
    payroll_columns::number("Exempt Social Sec", "PRD:ExemptSS"),
    payroll_columns::number("Exempt Medicare", "PRD:ExemptMC"),
    payroll_columns::number("Exempt Fed Unemp", "PRD:ExemptFedUnemp"),
    payroll_columns::number("Exempt State Tax", "PRD:ExemptStateTax"),
    payroll_columns::number("Exempt State Unemp", "PRD:ExemptStateUnemp"),
    payroll_columns::number("Exempt Work Comp", "PRD:ExemptWorkComp"),
    payroll_columns::number("Exempt Gen Liability", "PRD:ExemptLiability"),
    payroll_columns::number("Exempt Local Tax", "PRD:ExemptLocalTax"),
    payroll_columns::number("Exempt State Disability", "PRD:ExemptDisability"),
    payroll_columns::number("Cert PR Assessment", "PRD:CertPRAssessment"),
    payroll_columns::number("Direct Deposit", "PRD:DirectDeposit"),
    payroll_columns::number("Employer Match", "PRD:EmployerMatch"),
    payroll_columns::number("Match Amount", "PRD:MatchAmount"),
    payroll_columns::number("Match Limit", "PRD:MatchLimit"),
    payroll_columns::number("Match Limit Base", "PRD:MatchLimitBase"),
    payroll_columns::text("Match GL Account", "PRD:MatchGLAccount"),
    payroll_columns::number("Vendor ID", "PRD:VendorID"),
    payroll_columns::number("Match Vendor ID", "PRD:MatchVendorID"),
};
// Built like State Setup, from one file in the order of its key. "Match Amount" is not flagged
// here, though the column of the same name is an amount in Deduction Detail and Standard
// Deductions: there it belongs to an employee, here to the definition of the deduction. The same
// heading can therefore follow different rules in different views, so check the source field
// before copying an entry from one table to another.
inline constexpr BuilderDecl kDeductionSetup{
    .primaryFile = "PRDED",
    .key = "PRD:KeyDedNumber",
    .recordId = "PRD:DedNumber",
    .columns = kDeductionSetupColumns,
};

// Union Fringes: one row per fringe; the fringe's ID is a text column.
inline constexpr ColumnMapEntry kUnionFringesColumns[] = {
    payroll_columns::text("Fringe ID", "PRF:FringeID"),
    payroll_columns::text("Description", "PRF:Description"),
    payroll_columns::text("GL Account", "PRF:Account"),
    payroll_columns::text("Paid By", "PRF:PaidBy"),
    payroll_columns::number("Paid to Employee", "PRF:PaidToEmployee"),
    payroll_columns::number("Taxable", "PRF:Taxable"),
    payroll_columns::number("Workers Comp", "PRF:WorkersComp"),
    payroll_columns::number("Deduction No.", "PRF:DedNumber"),
};
// Lists the fringe definitions in the order of their ID. The ID is a text in the columns and
// should stay one: read as numbers, IDs such as "010" and "10" would become the same value. Union
// Tables looks up its fringe descriptions and accounts by this same PRF:FringeID, so the two views
// must agree on its kind. There are no amounts to mark, since a fringe has no rate here; the rates
// are on the lines of the pay tables.
inline constexpr BuilderDecl kUnionFringes{
    .primaryFile = "PRFRINGE",
    .key = "PRF:KeyFringeID",
    .recordId = "PRF:FringeID",
    .columns = kUnionFringesColumns,
};

// Union Listing: one row per union.
inline constexpr ColumnMapEntry kUnionListingColumns[] = {
    payroll_columns::number("Union ID", "PRUH:UnionID"),
    payroll_columns::text("Description", "PRUH:Description"),
    payroll_columns::text("Address1", "PRUH:Address1"),
    payroll_columns::text("Address2", "PRUH:Address2"),
    payroll_columns::text("City", "PRUH:City"),
    payroll_columns::text("State", "PRUH:State"),
    payroll_columns::text("Zip", "PRUH:Zip"),
    payroll_columns::text("Phone", "PRUH:Phone"),
    payroll_columns::text("Fax", "PRUH:Fax"),
    payroll_columns::text("Contact", "PRUH:Contact"),
};
// Lists the union headers by number, with nothing but fields of that file. The union ID is a
// number here, whereas a pay table stores its union as text; that is why Union Tables converts its
// own copy, so that the ID has the same kind in both views. The record ID and the key are both the
// union number, which gives one row for each.
inline constexpr BuilderDecl kUnionListing{
    .primaryFile = "PRUNHD",
    .key = "PRUH:KeyUnionID",
    .recordId = "PRUH:UnionID",
    .columns = kUnionListingColumns,
};

// Union Tables: one row per line of each pay table, with its union's and its fringe's descriptions; the
// three rates are payroll amounts.
inline constexpr ColumnMapEntry kUnionTablesColumns[] = {
    payroll_columns::number("Table ID", "PRUT:TableID"),
    payroll_columns::text("Description", "PRUT:Description"),
    payroll_columns::computed("Union ID", "PRUT:UnionID + 0", ColumnValueKind::Number),  // the text as a number
    payroll_columns::text("Union Desc", "PRUH:Description"),
    payroll_columns::text("Fringe ID", "PRUD:FringeID"),
    payroll_columns::text("Fringe Desc", "PRF:Description"),
    payroll_columns::text("GL Account", "PRF:Account"),
    payroll_columns::text("Type", "PRUD:Type"),
    payroll_columns::number("Reg Rate", "PRUD:Rate", payroll_columns::kAmount),
    payroll_columns::number("OT Rate", "PRUD:OvertimeRate", payroll_columns::kAmount),
    payroll_columns::number("Prem Rate", "PRUD:PremiumRate", payroll_columns::kAmount),
    payroll_columns::text("Paid By", "PRUD:PaidBy"),
    payroll_columns::number("Paid To Emp", "PRUD:PaidToEmployee"),
    payroll_columns::number("Taxable", "PRUD:Taxable"),
    payroll_columns::number("Workers Comp", "PRUD:WorkersComp"),
    payroll_columns::number("Pay To Home", "PRUD:PayToHome"),
    payroll_columns::number("Ded Number", "PRUD:DedNumber"),
};
// What the union tables' logic reads: a table's lines, its union and each line's fringe.
inline constexpr std::string_view kUnionTablesReads[] = {"PRUT:TableID", "PRUT:UnionID", "PRUD:TableID", "PRUD:FringeID", "PRUH:UnionID",
                                                          "PRF:FringeID"};
// Starts from the pay tables, reads the lines of each by TableID, and looks up the union by
// UnionID and each line's fringe by FringeID. "Paid By", "Taxable" and the other settings come
// from the line (PRUD:), not from the fringe (PRF:), so a line that differs from its fringe's
// definition shows its own values. The record ID is the table, so a table with four lines gives
// four rows with one ID. Just the three rates are marked as amounts, since amountsUnlessExempt is
// unset.
inline constexpr BuilderDecl kUnionTables{
    .primaryFile = "PRUNTABL",
    .key = "PRUT:KeyTableID",
    .recordId = "PRUT:TableID",
    .columns = kUnionTablesColumns,
    .reads = kUnionTablesReads,
};
// clang-format on

}  // namespace kesm2::builder_decls
