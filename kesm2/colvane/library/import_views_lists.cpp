// The module and report-type table of the view copy window and the rows of its lists.
#include "kesm2/colvane/library/import_views_lists.h"

#include <array>

namespace kesm2 {

namespace {

constexpr std::array<std::string_view, 5> kLedger{"Transaction Report", "Detail by Account", "Check Registers",
                                                  "Chart of Accounts Listing", "Trial Balance"};
constexpr std::array<std::string_view, 2> kPayables{"Posted Invoice Analysis", "Vendor Lists"};
constexpr std::array<std::string_view, 4> kReceivables{"AR Invoice Listing", "Receipt Listing", "Job Status Reports",
                                                       "Customer Lists"};
constexpr std::array<std::string_view, 13> kPayroll{
    "Earnings Detail", "Timesheet Proof Listing", "Timesheet Detail", "Federal Earnings", "State Earnings",
    "Local Earnings",  "Standard Deductions",     "Union Transactions", "State Setup",    "Deduction Setup",
    "Union Fringes",   "Union Listing",           "Union Tables"};
constexpr std::array<std::string_view, 5> kJobCost{"Job Cost Analysis Report", "Job Summary Report",
                                                   "Job Cost Detail Listing", "Job Listing", "Cost Code Listing"};
constexpr std::array<std::string_view, 5> kEquipment{"Equipment Analysis Reports", "Equipment Detail Reports",
                                                     "Equipment Listing", "Cost Category Listing", "Usage Log History"};
constexpr std::array<std::string_view, 1> kPurchasing{"Purchase Order Listing"};
constexpr std::array<std::string_view, 1> kInventory{"Item Listing"};

const ImportModule kModules[] = {
    {"General Ledger", kLedger},     {"Accounts Payable", kPayables},   {"Accounts Receivable", kReceivables},
    {"Payroll", kPayroll},           {"Job Costing", kJobCost},         {"Equipment Costing", kEquipment},
    {"Purchase Orders", kPurchasing}, {"Inventory", kInventory},
};

}  // namespace

std::span<const ImportModule> importModules() { return kModules; }

std::vector<ImportListRow> buildImportList(const std::vector<kesdata::CRHEADER_Record>& headers) {
  std::vector<ImportListRow> rows;
  for (const ImportModule& m : kModules) {
    rows.push_back({ImportListRow::Module, std::string(m.name), std::string(m.name), 0});
    for (std::string_view type : m.types) {
      rows.push_back({ImportListRow::Type, "     " + std::string(type), std::string(type), 0});
      for (const kesdata::CRHEADER_Record& h : headers)
        if (h.ReportType == type)
          rows.push_back({ImportListRow::View, "          " + h.ReportTitle.str(), h.ReportTitle.clip(), h.ReportID});
    }
  }
  return rows;
}

std::vector<std::size_t> importSelection(const std::vector<ImportListRow>& rows, std::size_t highlighted, bool all) {
  std::vector<std::size_t> out;
  if (all) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].kind == ImportListRow::View) out.push_back(i);
    return out;
  }
  if (highlighted >= rows.size()) return out;
  const ImportListRow::Kind kind = rows[highlighted].kind;
  if (kind == ImportListRow::View) return {highlighted};
  for (std::size_t i = highlighted + 1; i < rows.size(); ++i) {
    // A module ends at the next module; a type at the next type (or the next module, whose type rows follow).
    if (rows[i].kind == ImportListRow::Module || (kind == ImportListRow::Type && rows[i].kind == ImportListRow::Type)) break;
    if (rows[i].kind == ImportListRow::View) out.push_back(i);
  }
  return out;
}

}  // namespace kesm2
