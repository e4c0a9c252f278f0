// SetupOptionsAR: the receivables options of the company record (the receivables accounts, invoice
// numbering and warnings, the sales-tax, additional-tax and finance-charge rates, invoice and statement
// printing and mailing, the terms and aging given to new customers) and the doors to the additional-tax
// names, the sales-tax codes, the invoice format picker, the form logos and the forced customer defaults.
#include <array>
#include <string>

#include "kesm2/frame/run_program.h"
#include "kesm2/setup/options/call_export.h"
#include "kesm2/setup/options/option_form.h"
#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/options/select_check_format.h"
#include "kesm2/setup/options/select_logo_file.h"
#include "kesm2/setup/state/setup_state.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using K = rt::ControlKind;
using D = DetailForm;

// Besides naming the pages, these equates serve as parents of the groups and as targets of
// tabKeySelects, which the last field of a page uses to name another tab.
constexpr std::string_view kAccountsTab = "?Tab:Accounts";
constexpr std::string_view kInvoicesTab = "?Tab:Invoices";
constexpr std::string_view kCustomersTab = "?Tab:Customers";

// The order matters outside this table: tradeAccountIsReceivable goes back to page 1 of the sheet
// to show the trade account, so the Accounts tab has to stay the first row.
constexpr OptionTab kReceivablesTabs[] = {
    {kAccountsTab, "&Accounts && Miscellaneous", "html/SU_Accounts_Receivable.htm#receivables___1_tab"},
    {kInvoicesTab, "&Invoices && Statements", "html/SU_Accounts_Receivable.htm#receivables_2_tab"},
    {kCustomersTab, "Customer Defaults"},  // the Help button keeps the page shown
};

// Descriptions and patterns alternate, separated by bars: "Quillmere Reports" goes with *.rpt and
// "All Files" with *.*. An added type needs both halves, or the pairs after it shift.
constexpr std::string_view kQuillmereFilter = "Quillmere Reports|*.rpt|All Files|*.*";
// Used for the trade invoice and for the progress billing file alike, so the title must suit both.
constexpr FileLookup kInvoiceFile{"Select an Invoice Format", kQuillmereFilter};
constexpr FileLookup kStatementFile{"Select a Statement Format", kQuillmereFilter};

// The caption follows the tax name in the record: an abbreviation of "GST" gives "GST Account". A
// blank one would leave only " Account", which is why nameAdditionalTax fills it when the window
// opens.
constexpr BuiltText kTaxAccountCaption{.from = "VATAbbreviation", .after = " Account"};
constexpr BuiltText kTaxSettingsCaption{.from = "VATAbbreviation", .after = " Settings"};
// Shows the code now in the record on the button itself: with "13405" it reads "Select Invoice
// Format (13405)".
constexpr BuiltText kInvoiceFormatCaption{.from = "InvoiceFormat", .before = "Select Invoice Format (", .after = ")"};
// Keyed by the number of decimals, with one sample for each value the spin box allows, 2 to 4.
// Three decimals, for instance, show "(e.g. 6.025%)". Widening the limits of that box calls for a
// sample here too.
constexpr Choice kTaxSamples[] = {{2, "(e.g. 6.25%)"}, {3, "(e.g. 6.025%)"}, {4, "(e.g. 6.0025%)"}};

// As in the vendors' list of the payables window, the number is the value and not the position:
// the second row on the screen stands for 0.
constexpr Choice kCustomerNotes[] = {{1, "Create a note to document the change"},
                                     {0, "Do not create a note"},
                                     {2, "Ask the user whether to create a note"}};
// Neither row has a letter and both have the number 0, so the text itself is the value. The rules
// below compare STATEMENTFORMAT with "Quillmere", so rewording that row would stop them from
// matching. The field's picture allows ten characters.
constexpr Choice kStatementFormats[] = {{0, "Standard"}, {0, "Quillmere"}};
// Read by the due type, the discount type and their two log rows. The log falls back on its own
// copy of the N caption, so the two wordings have to be changed together.
constexpr Choice kDayTypes[] = {{0, "Day of Month", "D"}, {0, "Number of Days from Invoice Date", "N"}};

// Covers the accounts whose caption is fixed. The additional-tax account is written out in full in
// the table because its caption is built from the tax abbreviation.
constexpr OptionField accountField(std::string_view field, std::string_view caption) {
  return {.field = field, .caption = caption, .picture = "@s12", .account = true, .tab = {}};
}
constexpr OptionField checkField(std::string_view field, std::string_view caption) {
  return {.field = field, .caption = caption, .kind = K::Check};
}
// Sets neither limits nor a file lookup nor choices; a field that needs one of these has its own
// full row in the table.
constexpr OptionField entryField(std::string_view field, std::string_view caption, std::string_view picture) {
  return {.field = field, .caption = caption, .picture = picture};
}

// The element type and the length come from the rows, so each must be an OptionField and the
// longer ones say so. Names beginning with "LOC:" are not fields of the company record: each must
// also be declared in kReceivablesValues. An ampersand is doubled in these captions, as in "T&&M",
// to appear once on the screen.
const std::array kReceivablesFields{
    // Default G/L Accounts
    accountField("AccountsReceivableTrade", "Trade Receivable"),
    accountField("RetentionReceivable", "Retention Receivable"),
    accountField("ARCash", "Cash Receipts"),
    accountField("SalesIncome", "Sales Income"),
    accountField("JobIncome", "Job Income"),
    accountField("ClosedJobIncome", "Job Income (Closed)"),
    accountField("JobIncomePrior", "Job Income (Prior Years)"),
    accountField("FreightIncome", "Freight Income"),
    accountField("MiscIncome", "Misc. Income"),
    accountField("DiscountsAllowed", "Discounts Allowed"),
    accountField("SalesTaxPayable", "Sales Tax Payable"),
    OptionField{.field = "VATaxAccount", .caption = "GST Account", .picture = "@s12", .account = true,
                .captionFrom = kTaxAccountCaption},
    accountField("FinanceChargeIncome", "Finance Charge Income"),
    accountField("BadDebt", "Bad Debt"),
    // Miscellaneous
    checkField("ASKSALESLEVEL", "Ask Sales Level on Invoices"),
    checkField("ARPOSTINSUMMARY", "Post Invoice Line Items in Summary"),
    entryField("VATaxPercent", "", "@n10.4~%~b"),
    entryField("SALESTAXRATE", "Default Sales Tax Rate", "@n11.4~%~b"),
    entryField("FINANCECHARGERATE", "Finance Charge Rate", "@N6.2~%~B"),
    checkField("ARPREPAIDWARNING", "Warn for Prepaid Invoices during Invoice Entry"),
    checkField("ARCHECKFORDUPLICATES", "Warn of Duplicate Invoice Numbers"),
    checkField("AUTOASSIGNAR", "Auto Assign Invoice Numbers"),
    OptionField{.field = "NEXTARINVOICE", .caption = "Next Available Invoice Number", .picture = "@n_13b",
                .tabKeySelects = kAccountsTab},
    checkField("ARWARNOFMISSINGJOBID", "Warn of Missing Job ID on AR Invoices"),
    checkField("ARMULTIPLEINCOMEACCOUNTS", "Enter Multiple Income Accounts on T&&M Invoice"),
    checkField("ARLINEITEMPREF", "Charge T&&M Invoice Line Items to Specific Cost Codes"),
    checkField("SUMMARIZETMPOSTING", "Post T&&M Invoices in Summary"),
    checkField("ARDISPLAYTAXABLEFLAG", "Line Item is \"T\"axable Flag on Printed Invoices"),
    checkField("CUSTOMERIDAUTOINC", "New Customer ID Highest Plus One"),
    OptionField{.field = "LOGCUSTOMERCHANGES", .caption = "When changes are made to Customer record", .kind = K::Option,
                .choices = kCustomerNotes},
    // Invoice Printing
    OptionField{.field = "ARInvFilename", .caption = "Quillmere Trade Invoice Filename", .picture = "@s250",
                .file = kInvoiceFile},
    OptionField{.field = "ARBillFilename", .caption = "Quillmere Progress Billing Filename", .picture = "@s250",
                .file = kInvoiceFile},
    OptionField{.field = "DEFAULTARMEMO", .caption = "Default Memo", .kind = K::Text, .picture = "@s250"},
    checkField("LOC:PRINTPHONE", "Include Phone Number"),
    checkField("LOC:PRINTFAX", "Include Fax Number"),
    checkField("LOC:PRINTDATA", "Include Data Number"),
    checkField("LOC:PRINTCUSTPHONE", "Include Phone Number"),
    checkField("LOC:PRINTCUSTFAX", "Include Fax Number"),
    OptionField{.field = "ARINVOICECOPIES", .caption = "Number of Copies", .kind = K::Spin, .picture = "@n1", .low = 1,
                .high = 3},
    entryField("ARInvoiceCopy1Label", "Label 1", "@s20"),
    entryField("ARInvoiceCopy2Label", "Label 2", "@s20"),
    entryField("ARInvoiceCopy3Label", "Label 3", "@s20"),
    entryField("ARInvEmailSubject", "Subject", "@s60"),
    OptionField{.field = "ARINVEMAILMESSAGE", .caption = "Message", .kind = K::Text, .picture = "@s200"},
    OptionField{.field = "LOC:TAXPERCENTDIGITS", .caption = "Decimal places for tax percent", .kind = K::Spin,
                .picture = "@n1", .low = 2, .high = 4},
    OptionField{.field = "LOC:TAXPERCENTSAMPLE", .caption = "", .kind = K::String, .picture = "@s20"},
    // Statement Printing
    OptionField{.field = "STATEMENTFORMAT", .caption = "Statement Format", .kind = K::DropList, .picture = "@s10",
                .choices = kStatementFormats},
    OptionField{.field = "ARStatementFilename", .caption = "Quillmere Statement Filename", .picture = "@s250",
                .file = kStatementFile},
    checkField("LOC:PRINTSPHONE", "Include Phone Number"),
    checkField("LOC:PRINTSFAX", "Include Fax Number"),
    checkField("LOC:PRINTSCUSTPHONE", "Include Phone Number"),
    checkField("LOC:PRINTSCUSTFAX", "Include Fax Number"),
    entryField("ARStatementEmailSubject", "Subject", "@s60"),
    OptionField{.field = "ARSTATEMENTEMAILMESSAGE", .caption = "Message", .kind = K::Text, .picture = "@s200"},
    // Customer Defaults
    entryField("ARDueTerms", "Due Terms", "@s20"),
    entryField("ARDUEDAYS", "", "@n2b"),
    OptionField{.field = "ARDUETYPE", .caption = "", .kind = K::Option, .choices = kDayTypes},
    entryField("ARDiscTerms", "Discount Terms", "@s20"),
    entryField("ARDISCDAYS", "", "@n2b"),
    OptionField{.field = "ARDISCTYPE", .caption = "", .kind = K::Option, .choices = kDayTypes},
    entryField("ARDISCPERCENT", "Discount Percent", "@n5.2b"),
    entryField("AGINGPERIOD1", "", "@n3b"),
    entryField("AGINGPERIOD2", "", "@n3b"),
    entryField("AGINGPERIOD3", "", "@n3b"),
    entryField("AGINGPERIOD4", "", "@n3b"),
    OptionField{.field = "AGINGPERIOD5", .caption = "", .picture = "@n3b", .tabKeySelects = kInvoicesTab},
};

// The nine address boxes have no starting value here because they are unpacked from the flag bytes
// below. The decimals start at 4 and are kept under a section and key instead of in the record.
// The sample is derived: it is looked up in kTaxSamples by the decimals, so 4 gives "(e.g.
// 6.0025%)".
constexpr OptionValue kReceivablesValues[] = {
    {.name = "LOC:PRINTPHONE"},      {.name = "LOC:PRINTFAX"},      {.name = "LOC:PRINTDATA"},
    {.name = "LOC:PRINTCUSTPHONE"},  {.name = "LOC:PRINTCUSTFAX"},  {.name = "LOC:PRINTSPHONE"},
    {.name = "LOC:PRINTSFAX"},       {.name = "LOC:PRINTSCUSTPHONE"}, {.name = "LOC:PRINTSCUSTFAX"},
    {.name = "LOC:TAXPERCENTDIGITS", .initial = "4", .section = "Marrowell Kestrin", .key = "AR Tax Percent Digits"},
    {.name = "LOC:TAXPERCENTSAMPLE", .builtFrom = {.from = "LOC:TAXPERCENTDIGITS", .choices = kTaxSamples}},
};

// Each box owns one bit of a byte in the record. An invoice with the company phone, the company
// fax and the customer phone holds 1 + 2 + 4 = 7; with its five boxes ticked it holds 31. The bits
// are stored data: changing one would alter the meaning of existing records, so a new box takes a
// free bit.
constexpr PackedFlag kAddressBlockFlags[] = {
    {"LOC:PRINTPHONE", "InvoicePrintFlags", 1},       {"LOC:PRINTFAX", "InvoicePrintFlags", 2},
    {"LOC:PRINTCUSTPHONE", "InvoicePrintFlags", 4},   {"LOC:PRINTCUSTFAX", "InvoicePrintFlags", 8},
    {"LOC:PRINTDATA", "InvoicePrintFlags", 16},       {"LOC:PRINTSPHONE", "StatementPrintFlags", 1},
    {"LOC:PRINTSFAX", "StatementPrintFlags", 2},      {"LOC:PRINTSCUSTPHONE", "StatementPrintFlags", 4},
    {"LOC:PRINTSCUSTFAX", "StatementPrintFlags", 8},
};

// Groups, in the tabs' screen order.
constexpr std::string_view kAccountMembers[] = {
    "AccountsReceivableTrade", "RetentionReceivable", "ARCash", "SalesIncome", "JobIncome", "ClosedJobIncome",
    "JobIncomePrior", "FreightIncome", "MiscIncome", "DiscountsAllowed", "SalesTaxPayable", "VATaxAccount",
    "FinanceChargeIncome", "BadDebt"};
// Buttons, marked by "?", stand between the fields they belong with: the tax settings before the
// tax percent, the tax codes after the sales-tax rate.
constexpr std::string_view kMiscMembers[] = {
    "ASKSALESLEVEL", "ARPOSTINSUMMARY", "?VATSettings", "VATaxPercent", "SALESTAXRATE", "?SalesTaxCodes",
    "FINANCECHARGERATE", "ARPREPAIDWARNING", "ARCHECKFORDUPLICATES", "AUTOASSIGNAR", "NEXTARINVOICE",
    "ARWARNOFMISSINGJOBID", "ARMULTIPLEINCOMEACCOUNTS", "ARLINEITEMPREF", "SUMMARIZETMPOSTING",
    "ARDISPLAYTAXABLEFLAG", "CUSTOMERIDAUTOINC", "LOGCUSTOMERCHANGES"};
constexpr std::string_view kInvoiceMembers[] = {"?InvoiceFormat", "ARInvFilename", "ARBillFilename", "DEFAULTARMEMO",
                                                "?InvoiceLogo", "LOC:TAXPERCENTDIGITS", "LOC:TAXPERCENTSAMPLE"};
// The address boxes are split into blocks because their captions repeat: "Include Phone Number"
// occurs four times in the window, and only the title of the block and its parent group tell the
// boxes apart.
constexpr std::string_view kInvoiceCompanyMembers[] = {"LOC:PRINTPHONE", "LOC:PRINTFAX", "LOC:PRINTDATA"};
constexpr std::string_view kInvoiceCustomerMembers[] = {"LOC:PRINTCUSTPHONE", "LOC:PRINTCUSTFAX"};
constexpr std::string_view kCopiesMembers[] = {"ARINVOICECOPIES", "ARInvoiceCopy1Label", "ARInvoiceCopy2Label",
                                               "ARInvoiceCopy3Label"};
constexpr std::string_view kInvoiceMailMembers[] = {"ARInvEmailSubject", "ARINVEMAILMESSAGE"};
constexpr std::string_view kStatementMembers[] = {"STATEMENTFORMAT", "ARStatementFilename", "?StatementLogo"};
constexpr std::string_view kStatementCompanyMembers[] = {"LOC:PRINTSPHONE", "LOC:PRINTSFAX"};
constexpr std::string_view kStatementCustomerMembers[] = {"LOC:PRINTSCUSTPHONE", "LOC:PRINTSCUSTFAX"};
constexpr std::string_view kStatementMailMembers[] = {"ARStatementEmailSubject", "ARSTATEMENTEMAILMESSAGE"};
constexpr std::string_view kDueMembers[] = {"ARDueTerms", "ARDUEDAYS", "ARDUETYPE"};
constexpr std::string_view kDiscountMembers[] = {"ARDiscTerms", "ARDISCDAYS", "ARDISCTYPE", "ARDISCPERCENT"};
constexpr std::string_view kAgingMembers[] = {"AGINGPERIOD1", "AGINGPERIOD2", "AGINGPERIOD3", "AGINGPERIOD4",
                                              "AGINGPERIOD5"};

// The last column names a tab or an enclosing group. Titles may repeat, as "Company Address Block"
// and "Email Options" do, so the equate in the first column is the identity and must be unique.
// The nested groups follow the group that holds them.
constexpr OptionGroup kReceivablesGroups[] = {
    {"?AccountsGroup", "Default G/L Accounts", kAccountMembers, kAccountsTab},
    {"?MiscGroup", "Miscellaneous", kMiscMembers, kAccountsTab},
    {"?InvoiceGroup", "Invoice Printing", kInvoiceMembers, kInvoicesTab},
    {"?InvoiceCompanyBlock", "Company Address Block", kInvoiceCompanyMembers, "?InvoiceGroup"},
    {"?InvoiceCustomerBlock", "Customer Address Block", kInvoiceCustomerMembers, "?InvoiceGroup"},
    {"?CopiesGroup", "Copies", kCopiesMembers, "?InvoiceGroup"},
    {"?InvoiceMailGroup", "Email Options", kInvoiceMailMembers, "?InvoiceGroup"},
    {"?StatementGroup", "Statement Printing", kStatementMembers, kInvoicesTab},
    {"?StatementCompanyBlock", "Company Address Block", kStatementCompanyMembers, "?StatementGroup"},
    {"?StatementCustomerBlock", "Customer Address Block", kStatementCustomerMembers, "?StatementGroup"},
    {"?StatementMailGroup", "Email Options", kStatementMailMembers, "?StatementGroup"},
    {"?DueGroup", "Due Terms for New Customers", kDueMembers, kCustomersTab},
    {"?DiscountGroup", "Discount Terms and Rate for New Customers", kDiscountMembers, kCustomersTab},
    {"?AgingGroup", "Aging Periods (In # of Days from Due Date)", kAgingMembers, kCustomersTab},
};

// EnableInvoiceFormatFields, the statement-format rule and ShowInvoiceCopyLabels.
constexpr std::string_view kCompanyBlockFormats[] = {"Blank Page", "13006PF", "13006C", "13405"};
// The logo button goes with the company's boxes: both matter only where the form prints the
// company's own heading. The customer's boxes are not targets and stay available with other
// formats.
constexpr std::string_view kCompanyBlockTargets[] = {"LOC:PRINTPHONE", "LOC:PRINTFAX", "LOC:PRINTDATA", "?InvoiceLogo"};
constexpr std::string_view kQuillmereInvoiceRows[] = {"ARInvFilename", "ARBillFilename"};
// The file row and the logo button are separate lists because the statement format moves them in
// opposite directions.
constexpr std::string_view kStatementFileRow[] = {"ARStatementFilename"};
constexpr std::string_view kStatementLogo[] = {"?StatementLogo"};
// Labels one and two appear together, since a single copy needs no label; the third has its own
// list because it depends on a count of exactly 3.
constexpr std::string_view kLabelsOneAndTwo[] = {"ARInvoiceCopy1Label", "ARInvoiceCopy2Label"};
constexpr std::string_view kLabelThree[] = {"ARInvoiceCopy3Label"};
constexpr std::string_view kTwoOrThreeCopies[] = {"2", "3"};
// The formats in the first row must match in full, as beginsWith is not set: "13006" alone would
// not enable the boxes. "Quillmere" enables the statement file and disables the statement logo,
// and "Standard" does the reverse. One copy hides the three labels, two copies show the first two,
// and three show them all. Counts are compared as text, hence "2" and "3" in quotes.
constexpr OptionRule kReceivablesRules[] = {
    {.when = "InvoiceFormat", .is = {}, .effect = RuleEffect::Enable, .targets = kCompanyBlockTargets,
     .oneOf = kCompanyBlockFormats},
    {"InvoiceFormat", "Quillmere", RuleEffect::Enable, kQuillmereInvoiceRows},
    {"STATEMENTFORMAT", "Quillmere", RuleEffect::Enable, kStatementFileRow},
    {"STATEMENTFORMAT", "Quillmere", RuleEffect::Enable, kStatementLogo, true},
    {.when = "ARINVOICECOPIES", .is = {}, .effect = RuleEffect::Hide, .targets = kLabelsOneAndTwo, .unless = true,
     .oneOf = kTwoOrThreeCopies},
    {"ARINVOICECOPIES", "3", RuleEffect::Hide, kLabelThree, true},
};

// The format picker: a chosen code replaces the invoice format; a cancelled choice changes nothing.
void pickInvoiceFormat(OptionFormContext&) {
  // The assignment changes only the record buffer. The button's caption and the rules for the
  // address boxes and the file rows depend on this field, so they follow the new code.
  if (auto chosen = pickFormatCode("AR", kesdata::SYS.InvoiceFormat.view())) kesdata::SYS.InvoiceFormat = *chosen;
}

// The logo buttons: the packed address-block bytes are in the buffer already (the button took the screen
// values), so the logo dialog sees the boxes as they are shown.
void invoiceLogo(OptionFormContext&) {
  // The logo dialog takes no argument; the form type reaches it through the shared setup state. It
  // must be set before the call, or the dialog would work with the type left by the last button
  // pressed.
  setup().LogoFormType = "I";
  SelectLogoFile();
}

void statementLogo(OptionFormContext&) {
  // "S" marks the statement where the invoice button sets "I"; both buttons open the same dialog,
  // so each has to set its own letter every time.
  setup().LogoFormType = "S";
  SelectLogoFile();
}

void orderFormsOnline(OptionFormContext&) { RunProgram(0, kOrderFormsPage); }

// The last two buttons belong to no group and name their tab directly; the others are placed by
// the member lists. A button has either a handler or an export name. The invoice format button
// also has a fixed caption beside the one built from the record.
const OptionButton kReceivablesButtons[] = {
    {.equate = "?VATSettings", .caption = "GST Settings", .callExport = "SETUPVAT@F", .captionFrom = kTaxSettingsCaption},
    {.equate = "?SalesTaxCodes", .caption = "Sales Tax Codes", .callExport = "BROWSETAXCODES@F"},
    {.equate = "?InvoiceFormat", .caption = "Invoice Format (Click to Select)", .press = pickInvoiceFormat,
     .captionFrom = kInvoiceFormatCaption},
    {.equate = "?InvoiceLogo", .caption = "Logo", .press = invoiceLogo},
    {.equate = "?StatementLogo", .caption = "Logo", .press = statementLogo},
    {.equate = "?ForceDefaults", .caption = "Force Defaults to Existing Customers", .callExport = "FORCEARDEFAULTS@F",
     .tab = kCustomersTab},
    {.equate = "?OrderForms", .caption = "Order Checks && Forms Online", .press = orderFormsOnline, .tab = kInvoicesTab},
};

// The private-label edition hides the job-cost rows and closes the gaps in the accounts.
constexpr std::string_view kPrivateLabelHidden[] = {"RetentionReceivable", "JobIncome", "ClosedJobIncome",
                                                    "JobIncomePrior", "ARWARNOFMISSINGJOBID", "ARLINEITEMPREF",
                                                    "ARBillFilename"};
// The rows are 13 units apart, from 34 to 125, so the accounts left after the hidden ones follow
// each other without holes. Hiding or restoring an account means recounting the positions below
// it: Sales Income, fifth of the eight steps less two, sits at 34 + 2 x 13 = 60.
constexpr PlacedRow kPrivateLabelRows[] = {{"AccountsReceivableTrade", 34}, {"ARCash", 47},          {"SalesIncome", 60},
                                           {"FreightIncome", 73},           {"MiscIncome", 86},      {"DiscountsAllowed", 99},
                                           {"SalesTaxPayable", 112},        {"FinanceChargeIncome", 125}};

// The change log of OK, in its order.
constexpr LoggedOption logChanged(std::string_view field, std::string_view caption, NumberStyle style = NumberStyle::Plain) {
  // The style defaults to plain text; the rates pass kRate so that the log shows them as
  // percentages.
  return {field, D::ChangedFromTo, caption, style};
}
constexpr LoggedOption logTurned(std::string_view field, std::string_view caption) {
  return {field, D::SwitchUnquoted, caption};
}
// For the free texts, the memo and the copy labels, which are logged in a different form from the
// accounts and rates.
constexpr LoggedOption logChangedTo(std::string_view field, std::string_view caption) {
  return {field, D::ChangedTo, caption};
}
// A list with a single row is enough: type D finds its caption here, and another type takes the
// "otherwise" text of the log row. A value of 15 is therefore described as a day of the month or
// as a number of days, depending on ARDUETYPE.
constexpr Choice kDueDayCaptions[] = {{0, "Due Day of the Month", "D"}};
constexpr Choice kDiscountDayCaptions[] = {{0, "Discount Expiration Day of the Month", "D"}};
constexpr NumberStyle kRate = NumberStyle::Percent3;

// The address boxes are logged one by one under their "LOC:" names, not as the packed bytes, so an
// entry says which box was turned on or off. The invoice format is logged although it is no entry
// field, since the picker changes it. The rate of the additional tax takes its caption from the
// abbreviation, for example "GST rate".
constexpr LoggedOption kReceivablesLog[] = {
    logChanged("AccountsReceivableTrade", "AR Trade Account"),
    logChanged("RetentionReceivable", "Retention Receivable Account"),
    logChanged("ARCash", "AR Cash Account"),
    logChanged("SalesIncome", "Sales Income Account"),
    logChanged("JobIncome", "Job Income Account"),
    logChanged("ClosedJobIncome", "Closed Job Income Account"),
    logChanged("JobIncomePrior", "Prior Year Job Income Account"),
    logChanged("FreightIncome", "Freight Income Account"),
    logChanged("MiscIncome", "Miscellaneous Income Account"),
    logChanged("DiscountsAllowed", "Discounts Allowed Account"),
    logChanged("SalesTaxPayable", "Sales Tax Payable Account"),
    logChanged("VATaxAccount", "VAT Payable Account"),
    logChanged("FinanceChargeIncome", "Finance Charge Incom Account"),
    logChanged("BadDebt", "Bad Debt Account"),
    logTurned("ASKSALESLEVEL", "Ask Sales Level on Invoices"),
    logTurned("ARPOSTINSUMMARY", "Post Invoice Line Items in Summary"),
    {.field = "VATaxPercent", .form = D::ChangedFromTo, .caption = {}, .style = kRate,
     .captionFrom = {.from = "VATAbbreviation", .after = " rate"}},
    logChanged("SALESTAXRATE", "Default Sales Tax Rate", kRate),
    logChanged("FINANCECHARGERATE", "Default Finance Charge Rate", kRate),
    logTurned("ARPREPAIDWARNING", "Warn for Prepaid Invoices during Invoice Entry"),
    logTurned("ARLINEITEMPREF", "Charge T&M Billing Line Items to Specific Cost Codes"),
    logTurned("AUTOASSIGNAR", "Auto Assign Invoice Number During Invoice Entry"),
    logTurned("ARMULTIPLEINCOMEACCOUNTS", "Enter Multiple Income Accounts on T&M Invoice"),
    logChanged("NEXTARINVOICE", "Next Available Invoice Number"),
    logChanged("InvoiceFormat", "Invoice Format"),
    {"ARInvFilename", D::ChangedToValue, "Quillmere Invoice Filename"},
    {"ARBillFilename", D::ChangedToValue, "Quillmere Progress Billing Filename"},
    logChangedTo("DEFAULTARMEMO", "Default Invoice Memo"),
    logChanged("ARINVOICECOPIES", "Number of Invoice Copies"),
    logChangedTo("ARInvoiceCopy1Label", "Invoice Copy 1 Label"),
    logChangedTo("ARInvoiceCopy2Label", "Invoice Copy 2 Label"),
    logChangedTo("ARInvoiceCopy3Label", "Invoice Copy 3 Label"),
    logTurned("LOC:PRINTPHONE", "Include Company Phone Number on Invoice"),
    logTurned("LOC:PRINTFAX", "Include Company Fax Number on Invoice"),
    logTurned("LOC:PRINTDATA", "Include Company Data Number on Invoice"),
    logTurned("LOC:PRINTCUSTPHONE", "Include Customer Phone Number on Invoice"),
    logTurned("LOC:PRINTCUSTFAX", "Include Customer Fax Number on Invoice"),
    logChanged("STATEMENTFORMAT", "Statement Format"),
    {"ARStatementFilename", D::ChangedToValue, "Quillmere Statement Filename"},
    {"ARDueTerms", D::ChangedFromToQuoted, "Due Terms"},
    {.field = "ARDUETYPE", .form = D::SetTo, .caption = "Due Type", .choices = kDayTypes,
     .otherwise = "Number of Days from Invoice Date"},
    {.field = "ARDUEDAYS", .form = D::SetValue, .caption = {},
     .captionFrom = {.from = "ARDUETYPE", .choices = kDueDayCaptions, .otherwise = "Number of Days until Due"}},
    {"ARDiscTerms", D::ChangedFromToQuoted, "Discount Terms"},
    {.field = "ARDISCTYPE", .form = D::SetTo, .caption = "Discount Type", .choices = kDayTypes,
     .otherwise = "Number of Days from Invoice Date"},
    {.field = "ARDISCDAYS", .form = D::SetValue, .caption = {},
     .captionFrom = {.from = "ARDISCTYPE", .choices = kDiscountDayCaptions,
                     .otherwise = "Number of Days until Discount Expires"}},
    logChanged("ARDISCPERCENT", "Default Discount Percent", kRate),
};

// The additional tax is named "Goods and Service Tax" ("GST") until the company names it.
void nameAdditionalTax(OptionFormContext&) {
  // The two names are tested separately, so a company that has entered only a description keeps it
  // and still gets an abbreviation. A name already present is left alone.
  if (kesdata::SYS.VATDescription.blank()) kesdata::SYS.VATDescription = "Goods and Service Tax";
  // This has to be in place when captions are built: the account row, the settings button and the
  // log entry for the rate begin with it.
  if (kesdata::SYS.VATAbbreviation.blank()) kesdata::SYS.VATAbbreviation = "GST";
}

// The trade account must be a receivable one when the chart has it.
bool tradeAccountIsReceivable(OptionFormContext& ctx) {
  // The account just typed may still be only on the screen. Without this step the check would
  // judge the value the buffer held before the edit.
  ctx.takeScreenValues();
  const std::string account = kesdata::SYS.AccountsReceivableTrade.clip();
  // The keyed read looks for the account number held in the ledger buffer, so it must be filled
  // before GET. Both this and the read change the shared GLM buffer, and the previous row is not
  // put back.
  kesdata::GLM.AccountNumber = kesdata::SYS.AccountsReceivableTrade;
  rt::GET(kesdata::GLM_Key::KeyAccount);
  // Only an account that is found with a type other than "R" is refused. A number missing from the
  // chart, or a read that ends in an error, passes this check.
  if (rt::ErrorCode() != 0 || kesdata::GLM.AccountType == "R") return true;
  rt::message("The A/R Account specified (" + account + ") is not designated|as a Receivable account in Account Setup.",
              "Invalid A/R Account", rt::icon::None, rt::button::Ok);
  // The page comes first and the field second: OK can be pressed from another tab, and the trade
  // account is on the first one.
  ctx.manager.Win().select("?Sheet", 1);
  ctx.manager.Win().select("?SYS:AccountsReceivableTrade");
  // False reports the refusal to the form's OK steps, where this function is registered as the
  // first; the cursor is already on the field to correct.
  return false;
}

}  // namespace

// Built once, at the first call, and kept until the program ends, so callers may hold the
// reference. The opening step and the first OK step are handed over here as plain functions, which
// is the only way the form reaches them.
const OptionWindow& receivablesOptionsWindow() {
  static const OptionWindow window{
      .procedure = "SetupOptionsAR",
      .title = "Setup Options",
      .changeTitle = "Accounts Receivable Setup Options",
      .icon = "ar.ico",
      .action = "Setup Accounting Options AR",
      .fields = kReceivablesFields,
      .logged = kReceivablesLog,
      .openingHelp = "html/SU_Accounting_Options.htm",
      .trainingCode = "SUAR",
      .autoEntrySection = "SetupOptionsAR",
      .tabs = kReceivablesTabs,
      .groups = kReceivablesGroups,
      .values = kReceivablesValues,
      .rules = kReceivablesRules,
      .buttons = kReceivablesButtons,
      .packedFlags = kAddressBlockFlags,
      .privateLabel = {kPrivateLabelHidden, kPrivateLabelRows},
      .opening = nameAdditionalTax,
      .firstOkSteps = tradeAccountIsReceivable,
  };
  return window;
}

// The function has no state of its own: the form engine does the work from the description, and
// the edited values are in the shared SYS buffer and the form's "LOC:" values.
void SetupOptionsAR() { RunOptionForm(receivablesOptionsWindow()); }

namespace {
// Must stay below the tables: within one source file objects are initialised in the order they are
// defined, so the arrays are complete by the time this one is constructed. Its own name is used
// nowhere else; the construction is what counts.
const RegisterOptionWindow kReceivablesChecked(receivablesOptionsWindow);
}  // namespace

}  // namespace kesm2
