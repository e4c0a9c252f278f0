// SetupOptionsEQ: the equipment-costing options of the company record (three default ledger accounts and
// whether payroll posting posts equipment log entries).
#include <array>

#include "kesm2/setup/options/option_form.h"
#include "kesm2/setup/options/option_windows.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using K = rt::ControlKind;
// The three ledger accounts share this log form, so a change here alters how all of them are
// logged; the payroll switch names its own form.
constexpr LogAs kAccountLog{DetailForm::EquipmentAccount};
// The rows are positional: reordering the members of OptionField would shift their values. The
// array size must follow the row count, since a larger size compiles and leaves an empty field at
// the end.
constexpr std::array<OptionField, 4> kFields{{
    {"EquipmentExpense", "Equipment Expense", K::Entry, "@s12", true, false, kAccountLog},
    {"EquipmentInternalIncome", "Internal Income", K::Entry, "@s12", true, false, kAccountLog},
    {"EquipmentExternalIncome", "External Income", K::Entry, "@s12", true, false, kAccountLog},
    {"POSTEQPR", "Post Equipment Log Entries During Payroll Posting", K::Check, {}, false, false, {DetailForm::Switch}},
}};

// The private-label edition of this name has its own equipment icon.
void wendoverIcon(OptionFormContext& ctx) {
  if (kesdata::GNAME.clipped() == "Wendover Accounting") ctx.manager.Win().icon = "~eqwendover.ico";
}

}  // namespace

const OptionWindow& equipmentOptionsWindow() {
  // Built once, on the first call, and kept until the program ends, so callers may hold the
  // reference. Being local, it does not depend on the initialization order of other source files.
  static const OptionWindow window{
      .procedure = "SetupOptionsEQ",
      .title = "Setup Options",
      .changeTitle = "Equipment Costing Setup Options",
      .icon = "eq.ico",
      .action = "Setup Accounting Options EQ",
      .groupCaption = "Default General Ledger Accounts:",
      .fields = kFields,
      .openingHelp = "html/SU_Accounting_Options.htm",
      .buttonHelp = "html/SU_Equipment_Costing.htm",
      .trainingCode = "SUEQPOIN",
      .trainingTakesScreenValues = true,
      .autoEntrySection = "SetupOptionsEQ",
      .opening = wendoverIcon,
  };
  return window;
}

void SetupOptionsEQ() { RunOptionForm(equipmentOptionsWindow()); }

namespace {
// Nothing refers to this object; it exists for its constructor, which receives the function rather
// than a finished window.
const RegisterOptionWindow kChecked(equipmentOptionsWindow);
}  // namespace

}  // namespace kesm2
