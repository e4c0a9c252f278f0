// SetupOptionsSO: the sales-order and price-quote options of the company record (the next quote and
// order numbers and their automatic assignment, the sales orders' printed title and tax default, and
// for each printed document the standard layout or a Quillmere form file) and the form logos of price
// quotes and sales orders.
#include <array>
#include <string>

#include "kesm2/setup/options/option_form.h"
#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/options/select_logo_file.h"
#include "kesm2/setup/state/setup_state.h"
#include "platform/kesdata/files/userfile.h"

namespace kesm2 {

namespace {

using SalesOrderControl = rt::ControlKind;
using D = DetailForm;

// Pairs of a label and a pattern separated by bars. The lookups of all four form files share it.
constexpr std::string_view kOrderFormFilter = "Quillmere Reports|*.rpt|All Files|*.*";
// Shared by the four format fields. The text "Quillmere" is what each rule in kSalesOrderRules
// compares with, so the two must stay identical.
constexpr Choice kOrderFormats[] = {{0, "Standard"}, {0, "Quillmere"}};

// Keeps the four format lists alike in picture and choices; a choice added to kOrderFormats
// appears in each of them.
constexpr OptionField orderFormat(std::string_view field, std::string_view caption) {
  return {.field = field, .caption = caption, .kind = SalesOrderControl::DropList, .picture = "@s10", .choices = kOrderFormats};
}
// The title is for the file lookup, while the caption labels the entry in the window. The caption
// may be empty, as it is for the pick ticket and the packing slip, whose format field just before
// names the document.
constexpr OptionField orderFormFile(std::string_view field, std::string_view caption, std::string_view title) {
  return {.field = field, .caption = caption, .picture = "@s250", .file = {title, kOrderFormFilter}, .autoEntry = true};
}
constexpr OptionField orderNumber(std::string_view field, std::string_view caption) {
  return {.field = field, .caption = caption, .picture = "@n10b"};
}

// Field names are matched as text by the groups, rules and log below, including their mixed case:
// PriceQuoteFilename is the file and PRICEQUOTEFORMAT the format that governs it.
const std::array kSalesOrderFields{
    // Price Quotes
    orderNumber("ORNEXTQUOTE", "Next Available Quote Number"),
    orderFormat("PRICEQUOTEFORMAT", "Price Quote Format"),
    orderFormFile("PriceQuoteFilename", "Quillmere Price Quote Filename", "Select a Price Quote Format"),
    OptionField{.field = "ORAUTOASSIGNQUOTE", .caption = "Auto Assign Quote Number during Order Entry", .kind = SalesOrderControl::Check},
    // Sales Orders
    orderNumber("ORNEXTORDER", "Next Available Order Number"),
    OptionField{.field = "ORPrintName", .caption = "Title for Printed Sales Orders", .picture = "@s20", .autoEntry = true},
    OptionField{.field = "ORTAXABLE", .caption = "Sales Orders are Taxable", .kind = SalesOrderControl::Check},
    orderFormat("SALESORDERFORMAT", "Sales Order"),
    orderFormFile("SalesOrderFilename", "Quillmere Filename", "Select a Sales Order Format"),
    orderFormat("SOPICKTICKETFORMAT", "Pick Ticket"),
    orderFormFile("SOPickTicketFilename", {}, "Select a Pick Ticket Format"),
    orderFormat("PACKSLIPFORMAT", "Packing Slip"),
    orderFormFile("PackSlipFilename", {}, "Select a Packing Slip Format"),
    OptionField{.field = "ORAUTOASSIGNORDER", .caption = "Auto Assign Sales Order Number during Quote Entry",
                .kind = SalesOrderControl::Check},
};

// Fields and the logo button share one list; the question mark tells the button's equate from a
// field name.
constexpr std::string_view kQuoteMembers[] = {"ORNEXTQUOTE", "PRICEQUOTEFORMAT", "PriceQuoteFilename",
                                              "ORAUTOASSIGNQUOTE", "?QuoteLogo"};
constexpr std::string_view kSalesOrderMembers[] = {
    "ORNEXTORDER",          "ORPrintName",     "ORTAXABLE",        "SALESORDERFORMAT",  "SalesOrderFilename",
    "SOPICKTICKETFORMAT", "SOPickTicketFilename", "PACKSLIPFORMAT", "PackSlipFilename", "ORAUTOASSIGNORDER",
    "?SalesOrderLogo"};
constexpr OptionGroup kSalesOrderGroups[] = {
    {"?QuotesGroup", "Price Quotes", kQuoteMembers},
    {"?SalesOrdersGroup", "Sales Orders", kSalesOrderMembers},
};

// Each document's form file follows its format: a Quillmere form enables the file (with its prompt and
// lookup), any other format (blank included) is the standard layout; the quote's logo is the standard
// layout's.
constexpr std::string_view kQuoteFile[] = {"PriceQuoteFilename"};
// Has a rule of its own because its condition is the reverse of the file's. The sales-order logo
// has no such list, and no rule names its button, so the sales-order format does not switch it.
constexpr std::string_view kQuoteLogo[] = {"?QuoteLogo"};
constexpr std::string_view kSalesOrderFile[] = {"SalesOrderFilename"};
constexpr std::string_view kPickTicketFile[] = {"SOPickTicketFilename"};
constexpr std::string_view kPackSlipFile[] = {"PackSlipFilename"};
// Each document is governed by its own format field. With SALESORDERFORMAT "Quillmere" and
// SOPICKTICKETFORMAT "Standard", SalesOrderFilename is enabled and SOPickTicketFilename is not.
// The true on the second row reverses the test, so the quote's logo button is enabled exactly when
// its file is not.
constexpr OptionRule kSalesOrderRules[] = {
    {"PRICEQUOTEFORMAT", "Quillmere", RuleEffect::Enable, kQuoteFile},
    {"PRICEQUOTEFORMAT", "Quillmere", RuleEffect::Enable, kQuoteLogo, true},
    {"SALESORDERFORMAT", "Quillmere", RuleEffect::Enable, kSalesOrderFile},
    {"SOPICKTICKETFORMAT", "Quillmere", RuleEffect::Enable, kPickTicketFile},
    {"PACKSLIPFORMAT", "Quillmere", RuleEffect::Enable, kPackSlipFile},
};

// The logo dialog writes its own logo row; the universal-logo switch it may set in the buffer is saved
// with this window's OK.
void quoteLogo(OptionFormContext&) {
  // Set before the call because the dialog is given no argument; the letter must differ from the
  // "O" of sales orders and the "P" of purchase orders, which go into the same member.
  setup().LogoFormType = "Q";
  SelectLogoFile();
}
void salesOrderLogo(OptionFormContext&) {
  setup().LogoFormType = "O";
  SelectLogoFile();
}

// The equates must match those in the group lists, and ?QuoteLogo also the one in kQuoteLogo,
// since these are tied together by text.
const OptionButton kSalesOrderButtons[] = {
    {.equate = "?QuoteLogo", .caption = "Logo Setup", .press = quoteLogo},
    {.equate = "?SalesOrderLogo", .caption = "Sales Order Logo Setup", .press = salesOrderLogo},
};

// "Title for Printed Sales Orders from " old " to " new.
std::string printedTitleDetail(const Change& c) {
  // Both titles are clipped before joining, so padding does not end up inside the sentence. A
  // change from Order to Invoice gives "Title for Printed Sales Orders from Order to Invoice"; an
  // empty old title leaves two spaces between "from" and "to".
  return "Title for Printed Sales Orders from " + std::string(rt::clipView(c.oldText)) + " to " +
         std::string(rt::clipView(c.newText));
}

// Uses the unquoted switch form, unlike the purchase-order window, whose switches are logged with
// D::Switch.
constexpr LoggedOption salesOrderTurned(std::string_view field, std::string_view caption) {
  return {field, D::SwitchUnquoted, caption};
}
constexpr LoggedOption salesOrderChanged(std::string_view field, std::string_view caption) {
  return {field, D::ChangedFromTo, caption};
}
// Form files are logged with SetValue and not as a change from one value to another, unlike the
// numbers and formats.
constexpr LoggedOption salesOrderFile(std::string_view field, std::string_view caption) {
  return {field, D::SetValue, caption};
}

// Captions are written to stand alone in the log, without the window around them: "Sales Order"
// becomes "Sales Order Format", and the two file entries with no caption in the window are named
// in full here. The printed title has no caption because printedTitleDetail writes its whole
// sentence.
constexpr LoggedOption kSalesOrderLog[] = {
    salesOrderTurned("ORAUTOASSIGNQUOTE", "Auto Assign Quote Number during Quote Entry"),
    salesOrderChanged("ORNEXTQUOTE", "Next Available Quote Number"),
    salesOrderChanged("PRICEQUOTEFORMAT", "Price Quote Format"),
    salesOrderFile("PriceQuoteFilename", "Quillmere Price Quote Filename"),
    salesOrderTurned("ORAUTOASSIGNORDER", "Auto Assign Order Number during Order Entry"),
    salesOrderChanged("ORNEXTORDER", "Next Available Order Number"),
    {.field = "ORPrintName", .form = D::None, .caption = {}, .detail = printedTitleDetail},
    salesOrderTurned("ORTAXABLE", "Sales Orders are Taxable"),
    salesOrderChanged("SALESORDERFORMAT", "Sales Order Format"),
    salesOrderFile("SalesOrderFilename", "Quillmere Sales Order Filename"),
    salesOrderChanged("SOPICKTICKETFORMAT", "Pick Ticket Format"),
    salesOrderFile("SOPickTicketFilename", "Quillmere Pick Ticket Filename"),
    salesOrderChanged("PACKSLIPFORMAT", "Packing Slip Format"),
    salesOrderFile("PackSlipFilename", "Quillmere Packing Slip Filename"),
};

constexpr const rt::FileDecl* kSalesOrderFiles[] = {&kesdata::USERFILE_DECL};

}  // namespace

// Built on the first call and shared afterwards. There are no starting values, private-label
// differences or opening step, so those members are left at their defaults; one added later must
// be placed in the order OptionWindow declares its members, as designated initializers require.
const OptionWindow& salesOrderOptionsWindow() {
  static const OptionWindow window{
      .procedure = "SetupOptionsSO",
      .title = "Setup Options",
      .changeTitle = "Sales Order Setup Options",
      .icon = "so.ico",
      .action = "Setup Accounting Options SO",
      .fields = kSalesOrderFields,
      .logged = kSalesOrderLog,
      .openingHelp = "html/SU_Sales_Orders.htm",
      .trainingCode = "SUSO",
      .trainingTakesScreenValues = true,
      .autoEntrySection = "SetupOptionsSO",
      .groups = kSalesOrderGroups,
      .rules = kSalesOrderRules,
      .buttons = kSalesOrderButtons,
      .files = kSalesOrderFiles,
  };
  return window;
}

void SetupOptionsSO() { RunOptionForm(salesOrderOptionsWindow()); }

namespace {
// Registers the window through its constructor during static initialization; nothing else in the
// file refers to the object, yet removing it would drop the registration.
const RegisterOptionWindow kSalesOrderChecked(salesOrderOptionsWindow);
}  // namespace

}  // namespace kesm2
