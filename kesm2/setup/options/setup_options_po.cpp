// SetupOptionsPO: the purchase-order options of the company record (how payables invoice entry treats
// purchase-order numbers, the dates entry asks for, vendor priority, duplicate numbers, numbering, the
// over-budget warning, the default tax rate, ship-to and detail types, the printed form and its logo,
// and the reconciliation of purchase orders by invoice posting).
#include <array>
#include <string>

#include "kesm2/setup/options/option_form.h"
#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/options/select_logo_file.h"
#include "kesm2/setup/state/setup_state.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using PurchaseOrderControl = rt::ControlKind;
using D = DetailForm;

// The same name ties three tables together: the field row in kPurchaseOrderFields, its starting
// text in kPurchaseOrderValues and its place in kReconciliationMembers. They are matched by text,
// so the constant keeps them from drifting apart.
constexpr std::string_view kReconcileSecondLine = "LOC:RECONCILELINE2";

// The letters I, N and A return in kInvoiceEntryTexts, which holds the log sentence for each
// choice. A choice added or recoded here needs the same change there.
constexpr Choice kInvoiceEntryDefaults[] = {{0, "Ask During Invoice Entry", "I"},
                                            {0, "Never Enter Invoices by PO Number", "N"},
                                            {0, "Always Enter Invoices by PO Number", "A"}};
// The private-label edition has no jobs: "Job" is not offered there (opening step).
constexpr Choice kShipToTypes[] = {{0, "Job"}, {0, "Vendor"}, {0, "Customer"}, {0, "Company"}, {0, "Other"}};
// The private-label list is spelled out again in openPurchaseOrderOptions, so a type added here
// alone would be missing in that edition.
constexpr Choice kDetailTypes[] = {{0, "Job"}, {0, "GL Account"}, {0, "Equipment"}, {0, "Inventory"}};
// kPurchaseOrderRules compares the field with the text "Quillmere", so renaming that choice means
// renaming it in both rules too.
constexpr Choice kPurchaseOrderFormats[] = {{0, "Standard"}, {0, "Quillmere"}};

// Sets just the three members a plain check box needs; picture, choices, file and autoEntry keep
// their defaults.
constexpr OptionField purchaseOrderCheck(std::string_view field, std::string_view caption) {
  return {.field = field, .caption = caption, .kind = PurchaseOrderControl::Check};
}

// The array size is deduced from the rows, so a field can be added without changing a count.
// Groups, rules and log rows refer to a field by its name as text, so a rename has to be carried
// through all of them.
const std::array kPurchaseOrderFields{
    // Purchase Order Entry
    OptionField{.field = "POINVOICEDEFAULT", .caption = "Default Behavior for Invoice Entry", .kind = PurchaseOrderControl::Option,
                .choices = kInvoiceEntryDefaults},
    purchaseOrderCheck("ACCEPTANCEDATE", "Acceptance Date"),
    purchaseOrderCheck("DELIVERYDATE", "Delivery Date"),
    purchaseOrderCheck("DEADLINEDATE", "Deadline Date"),
    purchaseOrderCheck("POVENDORPRIORITY", "Show Priority Vendors during PO Detail Entry"),
    purchaseOrderCheck("CHECKFORDUPLICATEPOS", "Check for Duplicate PO Numbers During PO Entry"),
    purchaseOrderCheck("AUTOASSIGNPO", "Auto Assign PO Number during PO Entry"),
    purchaseOrderCheck("POWARNOVERBUDGET", "Warn if amount will push cost code over budget"),
    OptionField{.field = "NEXTPONUMBER", .caption = "Next Available PO Number", .picture = "@n10b"},
    OptionField{.field = "DEFAULTPOTAXRATE", .caption = "Default PO Tax Rate", .picture = "@n9.4b"},
    OptionField{.field = "POSHIPTOTYPE", .caption = "Default Ship-To Type", .kind = PurchaseOrderControl::DropList, .picture = "@s8",
                .choices = kShipToTypes},
    OptionField{.field = "PODETAILTYPE", .caption = "Default Detail Type", .kind = PurchaseOrderControl::DropList, .picture = "@s11",
                .choices = kDetailTypes},
    // Purchase Order Printing
    OptionField{.field = "POFORMAT", .caption = "Purchase Order Format", .kind = PurchaseOrderControl::DropList, .picture = "@s10",
                .choices = kPurchaseOrderFormats},
    OptionField{.field = "POFilename", .caption = "Quillmere Purchase Order Filename", .picture = "@s250",
                .file = {"Select a Purchase Order Format", "Quillmere Reports|*.rpt|All Files|*.*"}, .autoEntry = true},
    // Reconciliation
    purchaseOrderCheck("NOPOAUTORECONCILE", "DO NOT automatically set Purchase Orders to "),
    OptionField{.field = kReconcileSecondLine, .caption = {}, .kind = PurchaseOrderControl::String, .picture = "@s45"},
};

// Completes the caption of NOPOAUTORECONCILE, which breaks off after "Purchase Orders to ". Read
// together, the two lines say: DO NOT automatically set Purchase Orders to 'Fully-Reconciled'
// during AP Invoice Posting. Changing one line means rereading both.
constexpr OptionValue kPurchaseOrderValues[] = {
    {.name = kReconcileSecondLine, .initial = "'Fully-Reconciled' during AP Invoice Posting"},
};

constexpr std::string_view kPurchaseOrderEntryMembers[] = {
    "POINVOICEDEFAULT", "ACCEPTANCEDATE", "DELIVERYDATE", "DEADLINEDATE", "POVENDORPRIORITY", "CHECKFORDUPLICATEPOS",
    "AUTOASSIGNPO", "POWARNOVERBUDGET", "NEXTPONUMBER", "DEFAULTPOTAXRATE", "POSHIPTOTYPE", "PODETAILTYPE"};
// The logo is a button and not a field, so it is listed by its equate with the leading question
// mark, spelled as in kPurchaseOrderButtons.
constexpr std::string_view kPurchaseOrderPrintingMembers[] = {"POFORMAT", "POFilename", "?PurchaseOrderLogo"};
constexpr std::string_view kReconciliationMembers[] = {"NOPOAUTORECONCILE", kReconcileSecondLine};
constexpr OptionGroup kPurchaseOrderGroups[] = {
    {"?EntryGroup", "Purchase Order Entry", kPurchaseOrderEntryMembers},
    {"?PrintingGroup", "Purchase Order Printing", kPurchaseOrderPrintingMembers},
    {"?ReconciliationGroup", "Reconciliation", kReconciliationMembers},
};

// A Quillmere form enables its file (with prompt and lookup); the standard layout (any other format,
// blank included) enables the logo.
constexpr std::string_view kPurchaseOrderFile[] = {"POFilename"};
constexpr std::string_view kPurchaseOrderLogo[] = {"?PurchaseOrderLogo"};
// Both rules test the same field, and the closing true reverses the second. With "Quillmere"
// chosen, POFilename is enabled and the logo button is not; with "Standard" or a blank format it
// is the other way round. Keeping the pair on the same field and text is what makes the two
// exclusive.
constexpr OptionRule kPurchaseOrderRules[] = {
    {"POFORMAT", "Quillmere", RuleEffect::Enable, kPurchaseOrderFile},
    {"POFORMAT", "Quillmere", RuleEffect::Enable, kPurchaseOrderLogo, true},
};

// SelectLogoFile takes no argument, so the form type is left in the shared setup state first. The
// assignment must stay ahead of the call, because the sales-order window puts other letters in the
// same member.
void purchaseOrderLogo(OptionFormContext&) {
  setup().LogoFormType = "P";
  SelectLogoFile();
}

const OptionButton kPurchaseOrderButtons[] = {
    {.equate = "?PurchaseOrderLogo", .caption = "Select Purchase Order Logo", .press = purchaseOrderLogo},
};

// Goes into the privateLabel member of the window description; the warning speaks of cost codes,
// and that edition has no jobs.
constexpr std::string_view kOverBudgetHidden[] = {"POWARNOVERBUDGET"};

// The reconciliation rows end without a closing quote.
std::string reconcileDetail(const Change& c) {
  // The wording follows the check box and not the posting: ticking it logs "Turned on 'DO NOT
  // automatically set POs...", which means the automatic step is now off. The std::string around
  // the choice is needed because two character literals cannot be joined with +.
  return std::string(c.switchOn ? "Turned on" : "Turned off") +
         " 'DO NOT automatically set POs to 'Fully Reconciled' during AP Invoice Posting";
}

// The caption here is the log's own wording, fuller than the one in the window: "Acceptance Date"
// there is "Include Acceptance Date during Purchase Order Entry" here.
constexpr LoggedOption purchaseOrderSwitch(std::string_view field, std::string_view caption) {
  return {field, D::Switch, caption};
}
// The style matters for numbers and defaults to Plain; the tax rate, shown with four decimals, is
// the one row that passes another.
constexpr LoggedOption purchaseOrderChanged(std::string_view field, std::string_view caption,
                                            NumberStyle style = NumberStyle::Plain) {
  return {field, D::ChangedFromTo, caption, style};
}
constexpr Choice kInvoiceEntryTexts[] = {
    {0, "Set Default Behavior for Invoice Entry to 'Ask During Invoice Entry'", "I"},
    {0, "Set Default Behavior for Invoice Entry to 'Never Enter Invoices by PO Number'", "N"},
    {0, "Set Default Behavior for Invoice Entry to 'Always Enter Invoices by PO Number'", "A"}};

// The over-budget warning is saved but never logged.
constexpr LoggedOption kPurchaseOrderLog[] = {
    purchaseOrderSwitch("ACCEPTANCEDATE", "Include Acceptance Date during Purchase Order Entry"),
    purchaseOrderSwitch("DELIVERYDATE", "Include Delivery Date during Purchase Order Entry"),
    purchaseOrderSwitch("DEADLINEDATE", "Include Deadline Date during Purchase Order Entry"),
    purchaseOrderSwitch("POVENDORPRIORITY", "Show Priority Vendors during PO Detail Entry"),
    purchaseOrderSwitch("CHECKFORDUPLICATEPOS", "Check for Duplicate PO Numbers During PO Entry"),
    purchaseOrderSwitch("AUTOASSIGNPO", "Auto Assign PO Number during PO Entry"),
    purchaseOrderChanged("NEXTPONUMBER", "Next Available PO Number"),
    purchaseOrderChanged("DEFAULTPOTAXRATE", "Default PO Tax Rate", NumberStyle::NoTrailingZeros),
    purchaseOrderChanged("POSHIPTOTYPE", "Default Ship-To Type"),
    purchaseOrderChanged("PODETAILTYPE", "Default Detail Type"),
    {.field = "NOPOAUTORECONCILE", .form = D::None, .caption = {}, .detail = reconcileDetail},
    {"POINVOICEDEFAULT", D::OwnTexts, {}, NumberStyle::Plain, kInvoiceEntryTexts},
    purchaseOrderChanged("POFORMAT", "Purchase Order Format"),
    {"POFilename", D::SetValue, "Quillmere PO Filename"},
};

// The private-label edition offers no job as ship-to or detail type.
void openPurchaseOrderOptions(OptionFormContext& ctx) {
  // A zero GENERIC is the edition with jobs, where the lists stay as built from kShipToTypes and
  // kDetailTypes.
  if (kesdata::GENERIC == 0) return;
  // Each string is its table without the leading "Job", in the same order: five ship-to types
  // become four, and four detail types become three.
  ctx.manager.Win().control("?SYS:POSHIPTOTYPE").setItems("Vendor|Customer|Company|Other");
  ctx.manager.Win().control("?SYS:PODETAILTYPE").setItems("GL Account|Equipment|Inventory");
}

}  // namespace

// The description is built once, on the first call, and later calls return the same object. The
// tables it draws on are defined above it, so they are ready before the registration object at the
// end is constructed.
const OptionWindow& purchaseOrderOptionsWindow() {
  static const OptionWindow window{
      .procedure = "SetupOptionsPO",
      .title = "Setup Options",
      .changeTitle = "Purchase Order Setup Options",
      .icon = "po.ico",
      .action = "Setup Accounting Options PO",
      .fields = kPurchaseOrderFields,
      .logged = kPurchaseOrderLog,
      .openingHelp = "html/SU_Purchase_Orders.htm",
      .trainingCode = "SUEQPOIN",
      .trainingTakesScreenValues = true,
      .autoEntrySection = "SetupOptionsPO",
      .groups = kPurchaseOrderGroups,
      .values = kPurchaseOrderValues,
      .rules = kPurchaseOrderRules,
      .buttons = kPurchaseOrderButtons,
      .privateLabel = {kOverBudgetHidden, {}},
      .opening = openPurchaseOrderOptions,
  };
  return window;
}

void SetupOptionsPO() { RunOptionForm(purchaseOrderOptionsWindow()); }

namespace {
// Constructing this object is the registration. It is given the function itself and not its
// result, so this line does not build the description.
const RegisterOptionWindow kPurchaseOrderChecked(purchaseOrderOptionsWindow);
}  // namespace

}  // namespace kesm2
