// The report-type descriptor: everything the report writer knows of one report type, as data. Its name and
// view code, its module group, the fields it offers, where its builder reads each column from and which
// names its expressions can bind; the field list, the builder frame and the binding mechanism each read
// their part of it.
//
// Rules kept here:
// - A report type is found by its name exactly as written (case and inner blanks count, trailing blanks of
//   the request do not), or by its view code. The names and the codes are unique, so the order of the
//   table (the builder dispatch order) decides nothing.
// - "Subsidiary Schedule" is a report type without a view code, catalogue, builder work or bindings: its
//   builder reads nothing and leaves the list as it was.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "kesm2/colvane/catalogue/bind_catalogue.h"
#include "kesm2/colvane/builders/build_request.h"
#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/catalogue/catalogue_rows.h"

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

struct ReportTypeDescriptor {
  std::string_view name;             // CRH:ReportType, REPORTFILTER
  std::uint8_t viewCode = 0;         // 1-70; 0: none
  ModuleGroup group = ModuleGroup::GeneralLedger;
  std::uint16_t recordsPerEvent = 0; // records the builder reads per timer event; 0: it reads none
  std::span<const CatalogueRow> catalogue;  // the field catalogue's rows, in order of addition
  BuilderDecl builder{};
  std::span<const BindRoutine* const> bindRoutines{};  // in run order; the slots count on over them
  RowSourceKind rows = RowSourceKind::NotBuilt;  // where the builder's rows come from
  const BuilderHooks* hooks = nullptr;            // the builder's own logic; nullptr: none
};

// The 56 report types in the order the builder dispatch compares their names.
std::span<const ReportTypeDescriptor> reportTypeDescriptors();
// The report type of a name (exact, trailing blanks of `name` ignored); nullptr when none.
const ReportTypeDescriptor* reportTypeByName(std::string_view name);
// The report type of a view code; nullptr for 0 and for codes no report type uses.
const ReportTypeDescriptor* reportTypeByViewCode(int viewCode);

}  // namespace kesm2
