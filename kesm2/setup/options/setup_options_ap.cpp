// SetupOptionsAP: the payables options of the company record (the payables accounts, invoice entry and
// posting switches, the 1099 and invoice amounts, the vendors' default tax percent, the printed check and
// the terms given to new vendors) and the doors to the check format picker, the check copies, the lien
// waiver formats, the forced vendor defaults, the check-forms manager and the reconciliation file.
#include <algorithm>
#include <array>
#include <string>

#include "kesm2/frame/run_program.h"
#include "kesm2/setup/options/call_export.h"
#include "kesm2/setup/options/lien_waiver_setup.h"
#include "kesm2/setup/options/option_form.h"
#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/options/select_check_format.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/aplimits.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using PayablesControl = rt::ControlKind;
using D = DetailForm;
using kesdata::SYS;

// These equates tie the tables below together: kPayablesTabs declares a page under each one, and
// the groups and the "?ForceDefaults" button name the same constant as the place they belong to.
constexpr std::string_view kPayablesDefaultsTab = "?Tab:Defaults";
constexpr std::string_view kPayablesChecksTab = "?Tab:Checks";
// In a caption a single & marks the hot key and && shows one ampersand, so the first tab reads
// "Defaults & Miscellaneous". Both tabs lead to the same help page, the second to a bookmark
// within it.
constexpr OptionTab kPayablesTabs[] = {
    {kPayablesDefaultsTab, "&Defaults && Miscellaneous", "html/SU_Accounts_Payable.htm"},
    {kPayablesChecksTab, "&Checks && Due Terms", "html/SU_Accounts_Payable.htm#su_ap_checks_and_due_terms"},
};

// One spelling serves the visibility rule, the test in the picker and, through its first four
// characters "Quil", the list of formats with copies. It must stay equal to the code stored in
// APCheckFormat, or these three stop recognising the format.
constexpr std::string_view kPayablesQuillmere = "Quillmere";
// The tables name this box by its bare field, SEPARATECHECKSBYSUB; code that reaches the control
// directly needs the equate with the "?SYS:" prefix. A renamed field has to be changed in both
// forms.
constexpr std::string_view kSubcontractSummaryBox = "?SYS:SEPARATECHECKSBYSUB";

// The number is 0 in both rows, so the letter is what tells them apart: E or V is the value of
// APPOSTINGORDER. Lists without a letter, such as kVendorNotes, go by the number instead.
constexpr Choice kPostingOrders[] = {{0, "Post in Entry Order", "E"}, {0, "Post in Vendor Order", "V"}};
// The number is the value, not the position on the screen: the first choice stands for 1, the
// second for 0 and the third for 2. Rows can change places, but a changed number gives records
// already stored another meaning.
constexpr Choice kVendorNotes[] = {{1, "Create a note to document the change"},
                                   {0, "Do not create a note"},
                                   {2, "Ask the user whether to create a note"}};
// Shared by the due type and the discount type, and read again by the change log, so a caption
// edited here also changes the logged text. The log rows repeat the N caption as their fallback
// and need the same edit.
constexpr Choice kPayablesDayTypes[] = {{0, "Day of Month", "D"}, {0, "Number of Days from Invoice Date", "N"}};

// Builds the row of a ledger account: twelve characters wide and marked as an account. The rows
// differ only in field and caption, so a change here reaches all eight accounts of the window.
constexpr OptionField payablesAccount(std::string_view field, std::string_view caption) {
  return {.field = field, .caption = caption, .picture = "@s12", .account = true};
}
constexpr OptionField payablesCheck(std::string_view field, std::string_view caption) {
  return {.field = field, .caption = caption, .kind = PayablesControl::Check};
}
// autoEntry is off unless a row asks for it. The tax ID and the two terms texts pass true; the
// check filename, which also needs a file lookup, sets the flag in a row written out in full.
constexpr OptionField payablesEntry(std::string_view field, std::string_view caption, std::string_view picture,
                                    bool autoEntry = false) {
  return {.field = field, .caption = caption, .picture = picture, .autoEntry = autoEntry};
}
// The picture has room for two digits and its closing b shows zero as blank, so 99 is the largest
// count that can be displayed and an unset one appears empty. The caption is empty because the day
// type beside it explains the number.
constexpr OptionField payablesDays(std::string_view field) {
  return {.field = field, .caption = {}, .kind = PayablesControl::Spin, .picture = "@n2b"};
}

// The array takes its element type and its length from the rows, which must therefore all be
// OptionField: the longer rows name the type instead of using bare braces. Each field here also
// appears in exactly one of the member lists below, which place it on a tab; a new field needs
// both entries.
const std::array kPayablesFields{
    // Default G/L Accounts
    payablesAccount("AccountsPayable", "Accounts Payable"),
    payablesAccount("APChecking", "A/P Checking"),
    payablesAccount("DiscountsEarned", "Discounts Earned"),
    payablesAccount("RefundsPayable", "Refunds Payable"),
    payablesAccount("SubcontractsPayable", "Subcontracts Payable"),
    payablesAccount("RetentionPayable", "Retention Payable"),
    payablesAccount("BackchargeIncome", "Insurance Backcharge"),
    payablesAccount("VATaxPaidAccount", "GST Amounts Paid"),
    // Miscellaneous
    payablesEntry("FedTaxID", "Federal Tax ID", "@s12", true),
    payablesCheck("APJOBCOSTSUMMARIES", "Print Job Cost Summaries"),
    payablesCheck("READYTOPAY", "Post Invoices as Ready To Pay"),
    payablesCheck("CHECKFORDUPLICATES", "Check For Duplicates During Invoice Entry"),
    payablesCheck("APPOSTINSUMMARY", "Post Invoice Line Items in Summary"),
    OptionField{.field = "APPOSTINGORDER", .caption = {}, .kind = PayablesControl::Option, .choices = kPostingOrders},
    payablesCheck("CHECKFORDUPLICATEVENDORS", "Check for Duplicates during Vendor Entry"),
    payablesCheck("APVDISPLAY", "Show Vendor Address During Invoice Entry"),
    payablesCheck("APINVOICENUMBERWARNING", "Warn for Missing Invoice Number"),
    payablesCheck("APPREPAIDWARNING", "Warn for Prepaid Invoices"),
    payablesCheck("APDETAILDESCRIPTIONDEFAULT", "Invoice Detail Description default from Invoice Header"),
    payablesCheck("SIGNEDCONTRACTWARNING", "Warn of Unsigned Contracts during Invoice Entry/Payment Selection"),
    payablesCheck("APCHECKDBA", "Include Doing Business As (DBA) on printed checks"),
    payablesCheck("VENDORIDAUTOINC", "New Vendor ID Highest Plus One"),
    payablesEntry("MINIMUM1099AMOUNT", "Minimum Amount for 1099 Forms", "@n-17.2b"),
    payablesEntry("MAXIMUMAPINVOICEAMOUNT", "Maximum Invoice Amount", "@n-24.2b"),
    payablesEntry("DEFAULTAPTAX", "Default Sales Tax Percent", "@n8.3~%~"),
    OptionField{.field = "LOGVENDORCHANGES", .caption = "When changes are made to Vendor record", .kind = PayablesControl::Option,
                .choices = kVendorNotes},
    // Accounts Payable Checks
    OptionField{.field = "APCheckFilename", .caption = "Quillmere AP Check Filename", .picture = "@s250",
                .file = {"Select a Check Format", "Quillmere Reports|*.rpt|All Files|*.*"}, .autoEntry = true},
    OptionField{.field = "APCHECKLINEITEMS", .caption = "# of Line Items", .picture = "@n3b", .low = 0, .high = 255,
                .checkedOnAccept = true},
    payablesCheck("SEPARATECHECKSBYSUB", "Print Subcontract Summaries on Checks"),
    payablesCheck("APPRINTCHECKNUMBER", "Print Check Number on Check Face"),
    // Due Terms for New Vendors
    payablesEntry("APDueTerms", "Due Terms", "@s20", true),
    payablesDays("APDUEDAYS"),
    OptionField{.field = "APDUETYPE", .caption = {}, .kind = PayablesControl::Option, .choices = kPayablesDayTypes},
    payablesEntry("APDiscTerms", "Discount Terms", "@s20", true),
    payablesDays("APDISCDAYS"),
    OptionField{.field = "APDISCTYPE", .caption = {}, .kind = PayablesControl::Option, .choices = kPayablesDayTypes},
    payablesEntry("APDISCPERCENT", "Percent", "@n6.2~%~b"),
};

constexpr std::string_view kPayablesAccountMembers[] = {"AccountsPayable", "APChecking", "DiscountsEarned",
                                                        "RefundsPayable", "VATaxPaidAccount"};
// These three accounts have a box of their own so that one equate, "?SubcontractGroup", can stand
// for them in the list of things the private label hides.
constexpr std::string_view kSubcontractMembers[] = {"SubcontractsPayable", "RetentionPayable", "BackchargeIncome"};
constexpr std::string_view kPayablesMiscMembers[] = {
    "FedTaxID", "APJOBCOSTSUMMARIES", "READYTOPAY", "CHECKFORDUPLICATES", "APPOSTINSUMMARY", "APPOSTINGORDER",
    "CHECKFORDUPLICATEVENDORS", "APVDISPLAY", "APINVOICENUMBERWARNING", "APPREPAIDWARNING",
    "APDETAILDESCRIPTIONDEFAULT", "SIGNEDCONTRACTWARNING", "APCHECKDBA", "VENDORIDAUTOINC", "MINIMUM1099AMOUNT",
    "MAXIMUMAPINVOICEAMOUNT", "DEFAULTAPTAX", "LOGVENDORCHANGES"};
// The list mixes two kinds of name: those beginning with "?" are buttons from kPayablesButtons,
// the others are fields from kPayablesFields. "?ForceDefaults" is absent because its own row puts
// it straight on the Checks tab.
constexpr std::string_view kPayablesCheckMembers[] = {
    "?OrderForms", "?AlignmentCheck", "?CopiesCollation", "APCheckFilename", "APCHECKLINEITEMS",
    "?ModifyQuillmereCheck", "SEPARATECHECKSBYSUB", "?LienReleaseForms", "?ReconciliationFile",
    "APPRINTCHECKNUMBER", "?CheckFormat"};
constexpr std::string_view kPayablesDueMembers[] = {"APDueTerms", "APDUEDAYS", "APDUETYPE", "APDiscTerms",
                                                    "APDISCDAYS", "APDISCTYPE", "APDISCPERCENT"};
// The last column is the parent, either a tab or another group. The nested group comes after the
// one that contains it; keep that order when adding another.
constexpr OptionGroup kPayablesGroups[] = {
    {"?AccountsGroup", "Default G/L Accounts", kPayablesAccountMembers, kPayablesDefaultsTab},
    {"?SubcontractGroup", "", kSubcontractMembers, "?AccountsGroup"},  // inside the accounts' group
    {"?MiscGroup", "Miscellaneous", kPayablesMiscMembers, kPayablesDefaultsTab},
    {"?ChecksGroup", "Accounts Payable Checks", kPayablesCheckMembers, kPayablesChecksTab},
    {"?DueGroup", "Due Terms for New Vendors", kPayablesDueMembers, kPayablesChecksTab},
};

// The copies and collation of the check apply to the laser, custom, magnetic-ink and Quillmere formats
// only: the first four characters of the code, case included.
constexpr std::string_view kPayablesFormatsWithCopies[] = {"9039", "9085", "9099", "Cust", "Magn",
                                                           kPayablesQuillmere.substr(0, 4)};
// A rule takes a list of targets, so even a single button needs an array.
constexpr std::string_view kPayablesCopiesButton[] = {"?CopiesCollation"};
constexpr std::string_view kPayablesQuillmereControls[] = {"APCheckFilename", "APCHECKLINEITEMS",
                                                           "?ModifyQuillmereCheck"};
constexpr std::string_view kAdditionalTaxAccount[] = {"VATaxPaidAccount"};
// The closing true in a short row reverses the test, so the effect applies unless the value
// matches. With the format "Custom" the three Quillmere controls are hidden, with "Quillmere" they
// are shown; country "1" keeps the GST account and another value hides it. The first row compares
// beginnings, so "Custom" enables the copies button through "Cust".
constexpr OptionRule kPayablesRules[] = {
    {.when = "APCheckFormat", .is = {}, .effect = RuleEffect::Enable, .targets = kPayablesCopiesButton,
     .oneOf = kPayablesFormatsWithCopies, .beginsWith = true},
    {"APCheckFormat", kPayablesQuillmere, RuleEffect::Hide, kPayablesQuillmereControls, true},
    // The additional tax (GST) is Canada's.
    {"COUNTRY", "1", RuleEffect::Hide, kAdditionalTaxAccount, true},
};

// Must give the same answer as the first rule above, which is why both read one array: otherwise
// the button could be enabled for a format whose copies are reset. "Custom" passes through "Cust",
// "custom" does not, and a blank code matches no prefix.
bool payablesFormatTakesCopies(std::string_view code) {
  return std::any_of(std::begin(kPayablesFormatsWithCopies), std::end(kPayablesFormatsWithCopies),
                     [&](std::string_view prefix) { return code.starts_with(prefix); });
}

// A custom or Quillmere check always prints the subcontract summaries: the box is set and hidden.
void showSubcontractSummaries(OptionFormContext& ctx, bool forced) {
  // The value is only ever raised here. Going from "Custom" to a format that does not force the
  // summaries shows the box again but leaves it at 1, for the user to clear.
  if (forced) SYS.SEPARATECHECKSBYSUB = 1;
  ctx.manager.Win().control(kSubcontractSummaryBox).hidden = forced;
}

// "Select Check Format": a chosen code replaces the format; outside the private label it decides the
// subcontract summaries, and a format without copies prints one copy, uncollated. A cancelled choice
// changes nothing.
void pickPayablesCheckFormat(OptionFormContext& ctx) {
  // The present code is handed over with the "AP" kind, and the answer is empty when nothing was
  // chosen. The new code goes only into the SYS buffer here; nothing in this function writes the
  // record.
  const auto chosen = pickFormatCode("AP", SYS.APCheckFormat.view());
  if (!chosen) return;
  SYS.APCheckFormat = *chosen;
  // The private label hides this box through its own list. Without this test, choosing an ordinary
  // format there would pass false and set hidden to false, bringing the box back.
  if (kesdata::GENERIC == 0)
    showSubcontractSummaries(ctx, SYS.APCheckFormat == "Custom" || SYS.APCheckFormat == kPayablesQuillmere);
  // The test reads the code just assigned, so it judges the new format and not the old one. A
  // format that takes copies leaves both settings as they were; for any other, counts left from an
  // earlier format would remain while the Copies button is disabled.
  if (!payablesFormatTakesCopies(SYS.APCheckFormat.view())) {
    SYS.APCHECKCOPIES = 1;
    SYS.APCHECKCOLLATE = 0;
  }
}

// A button's press handler is given the form context. The copies window takes no argument, so this
// wrapper only fits the one signature to the other, as the lien waiver one does.
void payablesCopies(OptionFormContext&) { SetupCopies(); }

void lienReleaseForms(OptionFormContext&) { EditLienWaiverRow(); }

// "Alignment Check" prints a test check from the stored record: the record is written first, and
// nothing prints when it could not be (the error object has said why). The record is read again after
// the print; a read that fails keeps the values shown, which are the ones just written.
void payablesAlignmentCheck(OptionFormContext& ctx) {
  // The write comes first because the test check is printed from the stored record: without it the
  // print would show the options as they were before the edits on the screen.
  if (!ctx.writeRecordNow()) return;
  callExport("PRINTALIGNMENTAPCHECK@F");
  // Copied after the print and before the read, because SYS is the shared buffer that the read
  // works on. Taken any later, the copy could hold what a failed read left behind.
  const kesdata::SYSTEMS_Record written = SYS;
  const kesdata::CompanyRecord company = kesdata::readCompanyRecord("Reading");
  // Three outcomes are told apart: a record found keeps SYS as read, a record missing puts the
  // copy back silently, and a failed read puts it back and then shows the reason.
  if (company.found()) return;
  SYS = written;
  if (company.failed()) rt::message(company.message, "Accounts Payable Setup Options", rt::icon::Hand);
}

void orderPayablesForms(OptionFormContext&) { RunProgram(0, kOrderFormsPage); }

// Each row has either a press handler in this file or the name of an export to call, never both.
// An export name is plain text, so a misspelt one still compiles. The format button builds its
// caption from the record: with the code "Custom" it reads "Select Check Format (Custom)".
const OptionButton kPayablesButtons[] = {
    {.equate = "?OrderForms", .caption = "Order Checks && Forms Online", .press = orderPayablesForms},
    {.equate = "?AlignmentCheck", .caption = "Alignment Check", .press = payablesAlignmentCheck},
    {.equate = "?CopiesCollation", .caption = "Copies/Collation", .press = payablesCopies},
    {.equate = "?ModifyQuillmereCheck", .caption = "Modify Quillmere Check", .callExport = "REPORTMANAGERCHECKSONLY@F"},
    {.equate = "?LienReleaseForms", .caption = "Lien Release Forms", .press = lienReleaseForms},
    {.equate = "?ReconciliationFile", .caption = "Account Reconciliation File", .callExport = "APCHECKEXPORT@F"},
    {.equate = "?CheckFormat", .caption = "Select Check Format", .press = pickPayablesCheckFormat,
     .captionFrom = {.from = "APCheckFormat", .before = "Select Check Format (", .after = ")"}},
    {.equate = "?ForceDefaults", .caption = "Force Defaults to Existing Vendors", .callExport = "FORCEAPDEFAULTS@F",
     .tab = kPayablesChecksTab},
};

// Fields, a button and a whole group can stand side by side here. The summaries box is in the
// list, which is why the code that shows or hides it first tests GENERIC.
constexpr std::string_view kPayablesPrivateLabelHidden[] = {"?LienReleaseForms", "APJOBCOSTSUMMARIES",
                                                            "SEPARATECHECKSBYSUB", "?SubcontractGroup",
                                                            "SIGNEDCONTRACTWARNING"};

// The change log of OK, in its order.
constexpr LoggedOption payablesChanged(std::string_view field, std::string_view caption,
                                       NumberStyle style = NumberStyle::Plain) {
  return {field, D::ChangedFromTo, caption, style};
}
constexpr LoggedOption payablesTurned(std::string_view field, std::string_view caption) {
  return {field, D::SwitchUnquoted, caption};
}
// Full sentences for the log, apart from the shorter screen captions in kPostingOrders. The
// letters must match in both lists, since both describe the value of APPOSTINGORDER.
constexpr Choice kPostingOrderTexts[] = {{0, "Set to post in Entry Order", "E"}, {0, "Set to post in Vendor Order", "V"}};
// Only D has a row; a type without one falls to the log row's "otherwise" text. A due day of 10 is
// thus logged as "Due Day of the Month" with type D and as "Number of Days until Due" with type N.
constexpr Choice kPayablesDueDayCaption[] = {{0, "Due Day of the Month", "D"}};
constexpr Choice kPayablesDiscountDayCaption[] = {{0, "Discount Expiration Day of the Month", "D"}};
constexpr NumberStyle kAmount = NumberStyle::Amount;
constexpr NumberStyle kPercent = NumberStyle::Percent3;

// The check format, the collation and the copies are logged though they are not in
// kPayablesFields: the picker changes them in the record buffer rather than through an entry
// field. Captions here carry no doubled ampersands, as they are log text and not control text.
constexpr LoggedOption kPayablesLog[] = {
    payablesChanged("AccountsPayable", "AP Account"),
    payablesChanged("APChecking", "AP Checking Account"),
    payablesChanged("DiscountsEarned", "Discounts Earned Account"),
    payablesChanged("RefundsPayable", "Refunds Payable Account"),
    payablesChanged("SubcontractsPayable", "Subcontracts Payable Account"),
    payablesChanged("RetentionPayable", "Retention Payable Account"),
    payablesChanged("BackchargeIncome", "Backcharge Income Account"),
    payablesChanged("FedTaxID", "Federal Tax ID"),
    payablesTurned("APJOBCOSTSUMMARIES", "printing of Job Cost Summary during AP Posting"),
    payablesTurned("READYTOPAY", "Post Invoices as Ready to Pay flag"),
    payablesTurned("CHECKFORDUPLICATES", "checking for duplicates during invoice entry"),
    payablesTurned("APPOSTINSUMMARY", "Post Invoice Line Items in Summary"),
    {"APPOSTINGORDER", D::OwnTexts, {}, NumberStyle::Plain, kPostingOrderTexts},
    payablesTurned("APVDISPLAY", "Show Vendor Address During Invoice Entry"),
    payablesTurned("APINVOICENUMBERWARNING", "Warn for Missing Invoice Number"),
    payablesTurned("APPREPAIDWARNING", "Warn for Prepaid Invoices"),
    payablesTurned("SIGNEDCONTRACTWARNING", "Warn of Unsigned Contracts during Invoice Entry/Payment Selection"),
    payablesChanged("MINIMUM1099AMOUNT", "Minimum Amount for 1099 Forms", kAmount),
    payablesChanged("MAXIMUMAPINVOICEAMOUNT", "Maximum Invoice Amount", kAmount),
    payablesChanged("DEFAULTAPTAX", "Default Tax Percent", kPercent),
    payablesChanged("APCheckFormat", "Check Format"),
    {"APCheckFilename", D::ChangedToValue, "Quillmere Check Filename"},
    payablesChanged("APCHECKLINEITEMS", "number of check stub line items"),
    payablesTurned("APPRINTCHECKNUMBER", "Print Check Number on Check Face"),
    payablesTurned("SEPARATECHECKSBYSUB", "Print Subcontract Summaries on Checks"),
    {"APDueTerms", D::ChangedFromToQuoted, "Due Terms"},
    {.field = "APDUETYPE", .form = D::SetTo, .caption = "Due Type", .choices = kPayablesDayTypes,
     .otherwise = "Number of Days from Invoice Date"},
    {.field = "APDUEDAYS", .form = D::SetValue, .caption = {},
     .captionFrom = {.from = "APDUETYPE", .choices = kPayablesDueDayCaption, .otherwise = "Number of Days until Due"}},
    {"APDiscTerms", D::ChangedFromToQuoted, "Discount Terms"},
    {.field = "APDISCTYPE", .form = D::SetTo, .caption = "Discount Type", .choices = kPayablesDayTypes,
     .otherwise = "Number of Days from Invoice Date"},
    {.field = "APDISCDAYS", .form = D::SetValue, .caption = {},
     .captionFrom = {.from = "APDISCTYPE", .choices = kPayablesDiscountDayCaption,
                     .otherwise = "Number of Days until Discount Expires"}},
    payablesChanged("APDISCPERCENT", "Default Discount Percent", kPercent),
    payablesTurned("APCHECKCOLLATE", "AP Check Collation"),
    payablesChanged("APCHECKCOPIES", "number of check copies"),
};

constexpr const rt::FileDecl* kPayablesFiles[] = {&kesdata::APLIMITS_DECL};

// A record not on file yet cannot be written alone for a test check: "Alignment Check" waits for OK. A
// stored custom check format keeps the subcontract summaries on (outside the private label).
void openPayablesOptions(OptionFormContext& ctx) {
  // Set in both directions, so the button is enabled again when the window opens on a stored
  // record.
  ctx.manager.Win().control("?AlignmentCheck").disabled = ctx.insertMode;
  if (kesdata::GENERIC == 0 && SYS.APCheckFormat == "Custom") showSubcontractSummaries(ctx, true);
}

}  // namespace

// The description is built at the first call and lives until the program ends, so the reference
// stays valid. Running the form and registering the window both go through this function and share
// the one object.
const OptionWindow& payablesOptionsWindow() {
  static const OptionWindow window{
      .procedure = "SetupOptionsAP",
      .title = "Accounts Payable Setup Options",
      .changeTitle = "Accounts Payable Setup Options",
      .icon = "ap.ico",
      .action = "Setup Accounting Options AP",
      .fields = kPayablesFields,
      .logged = kPayablesLog,
      .openingHelp = "html/SU_Accounting_Options.htm",
      .trainingCode = "SUAP",
      .trainingTakesScreenValues = true,
      .autoEntrySection = "SetupOptionsAP",
      .tabs = kPayablesTabs,
      .groups = kPayablesGroups,
      .rules = kPayablesRules,
      .buttons = kPayablesButtons,
      .files = kPayablesFiles,
      .privateLabel = {kPayablesPrivateLabelHidden, {}},
      .opening = openPayablesOptions,
  };
  return window;
}

void SetupOptionsAP() { RunOptionForm(payablesOptionsWindow()); }

namespace {
// Defined after the tables on purpose of order: objects in one source file are initialised from
// top to bottom, so the field and button arrays are ready before this constructor runs. It
// receives the function, not the finished window.
const RegisterOptionWindow kPayablesChecked(payablesOptionsWindow);
}  // namespace

}  // namespace kesm2
