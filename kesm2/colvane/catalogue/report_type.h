// The report-type descriptor: everything the report writer knows of one report type, as data, in one
// record. Its name and view code, its module group, the fields it offers, where its builder reads each
// column from and the hooks of the builder's own logic, which names its expressions can bind, where its
// rows drill down to, the right that guards it and how the view library offers it, and what its filter
// page shows. The view library, the field list, the builder frame, the binding mechanism and the
// drill-down each read their part of it.
//
// Rules kept here:
// - A report type is found by its name exactly as written (case and inner blanks count, trailing blanks of
//   the request do not), or by its view code. The names and the codes are unique.
// - The table is in the view library's tree order: the module groups in ModuleGroup order, the types of a
//   group in table order; a type without kInTree has no node.
// - "Subsidiary Schedule" is a report type without a view code, catalogue, builder work or bindings: its
//   builder reads nothing and leaves the list as it was.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "kesm2/colvane/builders/build_request.h"
#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/catalogue/bind_catalogue.h"
#include "kesm2/colvane/catalogue/catalogue_rows.h"
#include "kesm2/colvane/catalogue/drill_downs.h"

namespace kesm2 {

// The modules that offer report types, as the view library's tree groups them.
enum class ModuleGroup : std::uint8_t {
  GeneralLedger,
  AccountsPayable,
  ContactManager,
  SalesOrders,
  AccountsReceivable,
  Payroll,
  JobCosting,
  EquipmentCosting,
  PurchaseOrders,
  Inventory,
  Miscellaneous,
  Utilities,
};

// The group's caption in the view library's tree ("General Ledger").
std::string_view moduleGroupCaption(ModuleGroup group);

// How the view library offers a report type.
enum LibraryFlags : std::uint8_t {
  kInTree = 1,      // a node of the view library's tree
  kLeftOutWhenGeneric = 2,  // left out of the tree in the private-label edition (GENERIC set)
  kCopied = 4,      // offered by the view copy window, under its module group
};

struct LibraryPlace {
  std::int16_t rightByte = -1;  // the byte of the USERFILE row (counted from 0) that must be non-zero; -1: none
  std::uint8_t flags = 0;       // LibraryFlags
};

// What the report definition's filter page offers besides the filter.
enum class FilterPage : std::uint8_t {
  Plain,
  EarningsYear,             // the earnings year entry
  FiscalPeriods,            // the fiscal-period group
  LedgerTransactionLimits,  // standard limits: a GLLIMITS row kept by the ledger's transaction limits window
  LedgerDetailLimits,       // standard limits: a GLLIMITS row kept by the ledger's detail limits window
  JobCostDetailLimits,      // standard limits: a JCLIMITS row kept by the job-cost detail limits window
};

struct ReportTypeDescriptor {
  std::string_view name;             // CRH:ReportType, REPORTFILTER
  std::uint8_t viewCode = 0;         // 1-70; 0: none
  ModuleGroup group = ModuleGroup::GeneralLedger;
  std::uint16_t recordsPerEvent = 0; // records the builder reads per timer event; 0: it reads none
  std::span<const CatalogueRow> catalogue;  // the field catalogue's rows, in order of addition
  BuilderDecl builder{};
  std::span<const BindRoutine* const> bindRoutines{};  // in run order; the slots count on over them
  RowSourceKind rows = RowSourceKind::Nothing;  // where the builder's rows come from
  const BuilderHooks* hooks = nullptr;            // the builder's own logic; nullptr: none
  const DrillDownEntry* drillDown = nullptr;      // nullptr: its rows open nothing
  LibraryPlace library{};
  FilterPage filterPage = FilterPage::Plain;
};

// The 56 report types in the view library's tree order.
std::span<const ReportTypeDescriptor> reportTypeDescriptors();
// The report type of a name (exact, trailing blanks of `name` ignored); nullptr when none.
const ReportTypeDescriptor* reportTypeByName(std::string_view name);
// The report type of a view code; nullptr for 0 and for codes no report type uses.
const ReportTypeDescriptor* reportTypeByViewCode(int viewCode);

// Whether a report type's filter page offers standard limits.
constexpr bool hasStandardLimits(FilterPage page) {
  return page == FilterPage::LedgerTransactionLimits || page == FilterPage::LedgerDetailLimits ||
         page == FilterPage::JobCostDetailLimits;
}

}  // namespace kesm2
