// The two tables of the forced defaults: vendors (APVENDOR, settings row "Force AP Defaults" of APLIMITS)
// and customers (ARCUST, "Force AR Defaults" of ARLIMITS).
#include "kesm2/setup/options/force_defaults.h"
#include "platform/kesdata/files/aplimits.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/kesdata/files/arcust.h"
#include "platform/kesdata/files/arlimits.h"

namespace kesm2 {

namespace {

// Fills in the two table objects that drive the forced-defaults window and leaves the behaviour to
// RunForceDefaults. The value arrays list what one check box writes, a settings array gathers the
// check boxes of one master file, and the table points at that array beside the file declarations,
// field names and wording. The arrays live at namespace scope, so the spans held by the tables
// stay valid for as long as the program runs. ForceAPDefaults and ForceARDefaults each hand over
// their own table and drop the returned response.
constexpr ForcedValue kVendorDueTerms[] = {
    {"DueTerms", "APDueTerms"}, {"DueType", "APDUETYPE"}, {"DueDays", "APDUEDAYS"}};
// Terms text, type, days and percent go together under one tick. Leaving one out would give a
// record the new wording with part of its old calculation.
constexpr ForcedValue kVendorDiscountTerms[] = {
    {"DiscTerms", "APDiscTerms"}, {"DiscType", "APDISCTYPE"}, {"DiscDays", "APDISCDAYS"}, {"DiscPercent", "APDISCPERCENT"}};
constexpr ForcedValue kVendorTax[] = {{"SalesTaxPercent", "DEFAULTAPTAX"}};
// A constant instead of a source: no SYSTEMS field is read, and the same "0" goes into every
// chosen vendor.
constexpr ForcedValue kVendorStub[] = {{.target = "PrintDetailOnStub", .constant = "0"}};
// Both accounts hang on one tick. The option names are filled in because these values must name an
// account on file, and the refusal quotes them. Source and target names differ for the first pair:
// AccountsPayable feeds PayablesAccount.
constexpr ForcedValue kVendorAccounts[] = {
    {.target = "PayablesAccount", .source = "AccountsPayable", .option = "Accounts Payable"},
    {.target = "SubcontractsPayable", .source = "SubcontractsPayable", .option = "Subcontracts Payable"}};

// The pictures of the values shown beside the boxes: terms as text; the payables tax with three decimals and
// "%", blank when zero; the finance charge with two; the sales tax with two, or as many as the rate holds
// (its entry takes four), so that 7.125 is never shown as the 7.13 it is not.
constexpr std::string_view kTermsPicture[] = {"@s20"};
constexpr std::string_view kPayablesTaxPicture[] = {"@n7.3~%~b"};
constexpr std::string_view kFinanceChargePicture[] = {"@n6.2~%~"};
// Order matters, fewest decimals first, because the first picture that shows the rate unchanged is
// taken: 7.25 stops at two decimals, 7.125 at three and 7.0625 at four.
constexpr std::string_view kSalesTaxPictures[] = {"@n6.2~%~", "@n7.3~%~", "@n8.4~%~"};

// The first three rows are positional: equate, caption, tick field, ticked when new, shown field,
// pictures, values. The last two name their members so that the tick and shown fields stay blank,
// which makes them switches of one opening with no value beside the box. In a new row only the two
// terms settings start ticked.
constexpr ForcedSetting kVendorSettings[] = {
    {"?DueTerms", "Due Terms:", "PAYSTATUSOPEN", true, "APDueTerms", kTermsPicture, kVendorDueTerms},
    {"?DiscountTerms", "Discount Terms:", "PAYSTATUSREADY", true, "APDiscTerms", kTermsPicture, kVendorDiscountTerms},
    {"?SalesTaxPercent", "Sales Tax Percent:", "PAYSTATUSPAID", false, "DEFAULTAPTAX", kPayablesTaxPicture, kVendorTax},
    {.equate = "?PrintDetailOff", .caption = "Print Detail on Check Stub = FALSE", .values = kVendorStub},
    {.equate = "?FORCEAPACCOUNTS", .caption = "Accounts Payable Account", .values = kVendorAccounts,
     .standardCaption = "Accounts Payable and Subcontracts Payable Accounts"},
};

constexpr ForcedValue kCustomerTax[] = {{"TaxRate", "SALESTAXRATE"}};
constexpr ForcedValue kCustomerFinanceCharge[] = {{"FinanceChargeRate", "FINANCECHARGERATE"}};
constexpr ForcedValue kCustomerDueTerms[] = {
    {"DueTerms", "ARDueTerms"}, {"DueType", "ARDUETYPE"}, {"DueDays", "ARDUEDAYS"}};
constexpr ForcedValue kCustomerDiscountTerms[] = {
    {"DiscTerms", "ARDiscTerms"}, {"DiscType", "ARDISCTYPE"}, {"DiscDays", "ARDISCDAYS"}, {"DiscPercent", "ARDISCPERCENT"}};

// Here all four settings have a stored tick and start ticked in a new row. The tick fields are
// assigned separately from the vendor table: PAYSTATUSPAID holds the due terms tick here but the
// sales tax tick there. Swapping two of them would make settings rows already stored tick the
// wrong boxes.
constexpr ForcedSetting kCustomerSettings[] = {
    {"?SalesTaxRate", "Sales Tax Rate:", "PAYSTATUSOPEN", true, "SALESTAXRATE", kSalesTaxPictures, kCustomerTax},
    {"?FinanceChargeRate", "Finance Charge Rate:", "PAYSTATUSREADY", true, "FINANCECHARGERATE", kFinanceChargePicture,
     kCustomerFinanceCharge},
    {"?DueTerms", "Due Terms:", "PAYSTATUSPAID", true, "ARDueTerms", kTermsPicture, kCustomerDueTerms},
    {"?DiscountTerms", "Discount Terms:", "PAYSTATUSASOF", true, "ARDiscTerms", kTermsPicture, kCustomerDiscountTerms},
};

}  // namespace

// Returns the same object on every call, so callers may keep the reference.
const ForceDefaultsTable& vendorDefaultsTable() {
  // Built on the first call and kept from then on. The settings array converts to a span that
  // refers to it without copying. A bar in confirmText breaks the message line.
  static const ForceDefaultsTable table{
      .procedure = "ForceAPDefaults",
      .title = "Force Vendor Defaults",
      .icon = "ap.ico",
      .limits = &kesdata::APLIMITS_DECL,
      .limitsName = "APLimits",
      .rowName = "Force AP Defaults",
      .settingsGroup = "Select the settings you wish to be applied to Vendor Records",
      .settings = kVendorSettings,
      .recordsGroup = "Select the Vendors to whom the settings will be applied",
      .selectionField = "SELECTEDVENDORS",
      .fromField = "VENDORFROM",
      .toField = "VENDORTO",
      .master = &kesdata::APVENDOR_DECL,
      .masterName = "APVendor",
      .idField = "VendorID",
      .idKey = "KeyVendorID",
      .listType = "VendorID",
      .editListCaption = "Edit Vendor List",
      .browse = "BROWSEAPVENDOR@F",
      .confirmCaption = "Confirm Forcing Vendor Defaults",
      .confirmText = "This process will find all the selected vendor records and |apply the default settings.  "
                     "This process cannot be undone.|Are you sure you wish to proceed?",
      .doneText = "The selected Vendors have been updated.",
  };
  return table;
}

const ForceDefaultsTable& customerDefaultsTable() {
  // Has the same shape as the vendor table, but also turns on f2Lookups, which that table leaves
  // at its default of false.
  static const ForceDefaultsTable table{
      .procedure = "ForceARDefaults",
      .title = "Force Customer Defaults",
      .icon = "ar.ico",
      .limits = &kesdata::ARLIMITS_DECL,
      .limitsName = "ARLimits",
      .rowName = "Force AR Defaults",
      .settingsGroup = "Select the settings you wish to be applied to Customer Records.",
      .settings = kCustomerSettings,
      .recordsGroup = "Select the Customers to whom the settings will be applied.",
      .selectionField = "SELECTEDCUSTOMERS",
      .fromField = "CUSTOMERFROM",
      .toField = "CUSTOMERTO",
      .master = &kesdata::ARCUST_DECL,
      .masterName = "ARCust",
      .idField = "CustomerID",
      .idKey = "KeyCustomerID",
      .listType = "CustomerID",
      .editListCaption = "Edit Customer List",
      .browse = "BROWSEARCUST@F",
      .f2Lookups = true,
      .confirmCaption = "Confirm Forcing Customer Defaults",
      .confirmText = "This process will find all the selected customer records and |apply all the selected settings.  "
                     "This process cannot be undone.|Are you sure you wish to proceed?",
      .doneText = "The selected customers have been updated.",
  };
  return table;
}

void ForceAPDefaults() { RunForceDefaults(vendorDefaultsTable()); }
void ForceARDefaults() { RunForceDefaults(customerDefaultsTable()); }

}  // namespace kesm2
