// The report-type table of the view library and the report-type rights check.
#include "kesm2/colvane/library/view_rights.h"

#include <array>

#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

constexpr int kNone = -1;

constexpr ReportTypeRight kGeneralLedger[] = {
    {"Transaction Report", 111, false},      {"Detail by Account", 112, false}, {"Check Registers", 113, false},
    {"Chart of Accounts Listing", 114, false}, {"Trial Balance", 116, false},
};
constexpr ReportTypeRight kAccountsPayable[] = {
    {"Posted Invoice Analysis", 163, false},
    {"Posted Invoice Detail", kNone, false},
    {"Invoice Payment Detail", kNone, false},
    {"Vendor Lists", 167, false},
};
constexpr ReportTypeRight kContactManager[] = {
    {"Contact Listing", kNone, false},
    {"Activity Listing", kNone, false},
};
constexpr ReportTypeRight kSalesOrders[] = {
    {"Quote Listing", kNone, false},
    {"Quote Detail", kNone, false},
    {"Sales Order Listing", kNone, false},
    {"Sales Order Detail", kNone, false},
};
constexpr ReportTypeRight kAccountsReceivable[] = {
    {"AR Invoice Listing", 207, false}, {"AR Invoice Detail Listing", kNone, false}, {"Receipt Listing", 207, false},
    {"Job Status Reports", 209, true},  {"Customer Lists", 210, false},              {"Customer Ship-to Addresses", kNone, false},
};
constexpr ReportTypeRight kPayroll[] = {
    {"Employee Listing", 256, false},  {"Earnings Detail", 257, false},     {"Deduction Detail", kNone, false},
    {"Timesheet Proof Listing", 243, false}, {"Timesheet Detail", 257, false}, {"Federal Earnings", 255, false},
    {"State Earnings", 255, false},    {"Local Earnings", 255, false},      {"Standard Deductions", 261, false},
    {"Union Transactions", 286, false}, {"State Setup", 424, false},        {"Deduction Setup", 424, false},
    {"Union Fringes", 286, false},     {"Union Listing", 286, false},       {"Union Tables", 286, false},
};
constexpr ReportTypeRight kJobCosting[] = {
    {"Job Cost Analysis Report", 302, true}, {"Job Summary Report", 303, true}, {"Job Cost Detail Listing", 304, true},
    {"Job Listing", 333, true},              {"Cost Code Listing", 330, true},  {"Change Order Listing", 308, true},
    {"Change Order Detail", 308, true},      {"Job Billing Phases", kNone, true},
};
constexpr ReportTypeRight kEquipmentCosting[] = {
    {"Equipment Analysis Reports", 343, false}, {"Equipment Detail Reports", 344, false}, {"Equipment Listing", 345, false},
    {"Cost Category Listing", 346, false},      {"Usage Log History", 347, false},
};
constexpr ReportTypeRight kPurchaseOrders[] = {
    {"Purchase Order Listing", 376, false},
    {"Purchase Order Detail", kNone, false},
};
constexpr ReportTypeRight kInventory[] = {{"Item Listing", 403, false}};
constexpr ReportTypeRight kMiscellaneous[] = {{"Notes", kNone, false}};
constexpr ReportTypeRight kUtilities[] = {{"Post Log", kNone, false}};

constexpr std::array<ReportTypeGroup, 12> kGroups{{
    {"General Ledger", false, kGeneralLedger},
    {"Accounts Payable", false, kAccountsPayable},
    {"Contact Manager", false, kContactManager},
    {"Sales Orders", false, kSalesOrders},
    {"Accounts Receivable", false, kAccountsReceivable},
    {"Payroll", false, kPayroll},
    {"Job Costing", true, kJobCosting},
    {"Equipment Costing", false, kEquipmentCosting},
    {"Purchase Orders", false, kPurchaseOrders},
    {"Inventory", false, kInventory},
    {"Miscellaneous", false, kMiscellaneous},
    {"Utilities", false, kUtilities},
}};

std::string_view clipped(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The right byte `rightByte` of the user's USERFILE row; nullopt when the user has no row (or it cannot be
// read).
std::optional<int> userRightByte(std::string_view userId, int rightByte) {
  using kesdata::USERFILE_DECL;
  const bool opened = !rt::isOpen(USERFILE_DECL);
  if (opened) {
    rt::OPEN(USERFILE_DECL);
    if (rt::ErrorCode()) return std::nullopt;
  }
  rt::CLEAR(USERFILE_DECL);
  kesdata::USR.UserID = userId;
  rt::GET(rt::keyOf(USERFILE_DECL, "KeyUserID"));
  std::optional<int> value;
  if (rt::ErrorCode() == 0) {
    std::string name = std::to_string(rightByte);
    name = "Right" + std::string(3 - std::min<std::size_t>(3, name.size()), '0') + name;
    if (const rt::FieldInfo* f = USERFILE_DECL.layout.find(name))
      value = static_cast<int>(rt::FieldRef(*f, USERFILE_DECL.buffer()).number().toInt());
  }
  if (opened) rt::CLOSE(USERFILE_DECL);
  return value;
}

}  // namespace

std::span<const ReportTypeGroup> reportTypeGroups() { return kGroups; }

bool groupVisible(const ReportTypeGroup& group, bool generic) { return !(generic && group.notGeneric); }

bool typeVisible(const ReportTypeGroup& group, const ReportTypeRight& type, bool generic) {
  return groupVisible(group, generic) && !(generic && type.notGeneric);
}

const ReportTypeRight* findReportType(std::string_view name) {
  name = clipped(name);
  for (const ReportTypeGroup& g : kGroups)
    for (const ReportTypeRight& t : g.types)
      if (t.name == name) return &t;
  return nullptr;
}

int reportTypeRightByte(std::string_view name) {
  const ReportTypeRight* t = findReportType(name);
  return t ? t->rightByte : kNone;
}

bool userHasReportTypeRight(std::string_view userId, std::string_view reportType) {
  const int byte = reportTypeRightByte(reportType);
  if (byte == kNone) return true;
  std::optional<int> value = userRightByte(clipped(userId), byte);
  return value && *value != 0;
}

bool CheckReportTypeAccess(std::string_view reportType) {
  return userHasReportTypeRight(kesdata::USERID.clipped(), reportType);
}

void ShowInsufficientAccess() {
  rt::beep(rt::sound::Exclamation);
  rt::message(kInsufficientAccessText, kInsufficientAccessCaption, rt::icon::Exclamation);
}

bool ConfirmReportTypeAccess(std::string_view reportType) {
  if (CheckReportTypeAccess(reportType)) return true;
  ShowInsufficientAccess();
  return false;
}

}  // namespace kesm2
