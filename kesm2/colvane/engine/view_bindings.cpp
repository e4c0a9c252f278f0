// The binding mechanism: slots, flags, the replacement loop, the payroll guard and the dispatch.
#include "kesm2/colvane/engine/view_bindings.h"

#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/bind_names.h"
#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {
namespace {

std::string_view costTypeCaption(std::uint8_t which) {
  switch (which) {
    case kLabour: return kesdata::UDCOSTTYPEL.clipped();
    case kMaterial: return kesdata::UDCOSTTYPEM.clipped();
    case kSubcontract: return kesdata::UDCOSTTYPES.clipped();
    case kEquipment: return kesdata::UDCOSTTYPEE.clipped();
    case kGeneral: return kesdata::UDCOSTTYPEG.clipped();
    default: return kesdata::UDCOSTTYPE.clipped();
  }
}

// Replaces every occurrence of `display` by `into`; true when at least one was replaced. The text may
// grow past the expression's width here: the translation refuses such a text whole, never cut.
bool replaceAll(std::string& text, std::string_view display, std::string_view into) {
  bool replaced = false;
  // On after the text put in, so that a replacement holding its own display name cannot loop.
  for (std::size_t at = text.find(display); at != std::string::npos; at = text.find(display, at + into.size())) {
    text.replace(at, display.size(), into);
    replaced = true;
  }
  return replaced;
}

char& slotFlag(ViewContext& ctx, std::size_t slot) {
  if (ctx.BoundNames.size() < slot) ctx.BoundNames.resize(slot, '0');
  return ctx.BoundNames[slot - 1];
}

void bindSlot(ViewContext& ctx, std::size_t slot, std::string_view boundName) {
  char& flag = slotFlag(ctx, slot);
  if (flag != '0') return;
  const rt::FieldRef target = bindTarget(boundName);
  if (target.valid() && ctx.expressions.bind(boundName, target)) flag = '1';
}

// The bound name a company setting chooses: the setting's value n picks the n-th of the entry's names;
// blank for any other value.
std::string chosenBySetting(const BindEntry& entry) {
  const rt::FieldRef setting = recordField(entry.replacement);
  if (!setting.valid()) return {};
  const double value = setting.real();
  std::string_view names = entry.boundName;
  for (double n = 1; !names.empty(); ++n) {
    const std::size_t comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    if (n == value) return std::string(name);
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
  }
  return {};
}

// One name of an entry: every occurrence replaced, a payroll amount by 0 while the user may not see
// payroll amounts, and `bound` bound at `slot` unless the entry is never bound.
void runName(ViewContext& ctx, const BindEntry& entry, std::size_t slot, std::string_view display, std::string_view replacement,
             std::string_view bound) {
  const bool guarded = (entry.flags & kPayrollGuard) != 0 && ctx.HidePayrollAmounts;
  const std::string_view into = guarded ? std::string_view("0") : !replacement.empty() ? replacement : bound;
  if (!replaceAll(ctx.BindExpression, display, into)) return;
  if (guarded) {
    ctx.PayrollAmountsWithheld = true;
    return;
  }
  if ((entry.flags & kNeverBound) == 0) bindSlot(ctx, slot, bound);
}

// The deduction names of an Earnings Detail build, one slot each in the deduction list's order: a
// deduction's name becomes the bound name and its place ("DedAmt7"), bound when the place has a sum.
void runDeductions(ViewContext& ctx, const BindEntry& entry, std::size_t& slot) {
  for (const DeductionQueueEntry& d : ctx.DeductionQueue) {
    ++slot;
    const std::string display = "{" + std::string(d.DQLabel.clipped()) + "}";
    const std::string name = std::string(entry.boundName) + std::to_string(d.DQNumber);
    runName(ctx, entry, slot, display, {}, name);
  }
}

void runEntry(ViewContext& ctx, const BindEntry& entry, std::size_t& slot) {
  if (entry.display.form == LabelForm::Deduction) {
    runDeductions(ctx, entry, slot);
    return;
  }
  ++slot;
  if (entry.display.form == LabelForm::None) {
    bindSlot(ctx, slot, entry.boundName);
    return;
  }
  const std::string display = bindDisplayName(entry);
  if (display.empty()) return;
  if ((entry.flags & kBySetting) != 0) {
    // No field stands for the name under this setting: it stays as written, and the expression fails.
    const std::string chosen = chosenBySetting(entry);
    if (!chosen.empty()) runName(ctx, entry, slot, display, chosen, chosen);
    return;
  }
  runName(ctx, entry, slot, display, entry.replacement, entry.boundName);
}

}  // namespace

std::string fieldLabelText(const FieldLabel& label) {
  switch (label.form) {
    case LabelForm::Literal:
      return std::string(label.text);
    case LabelForm::Title:
      return std::string(label.which == kProjectManager ? kesdata::GLO_PROJECTMANAGERTITLE.clipped()
                                                        : kesdata::GLO_SUPERINTENDENTTITLE.clipped());
    case LabelForm::CostType:
      return std::string(label.prefix) + std::string(costTypeCaption(label.which)) + std::string(label.text);
    case LabelForm::Deduction:  // one entry per deduction: the payroll routines expand it
    case LabelForm::None:
      return {};
  }
  return {};
}

std::string bindDisplayName(const BindEntry& entry) {
  const FieldLabel& d = entry.display;
  switch (d.form) {
    case LabelForm::Literal:
      return std::string(d.text);
    case LabelForm::Title:
    case LabelForm::CostType:
      return "{" + fieldLabelText(d) + "}";
    case LabelForm::Deduction:
    case LabelForm::None:
      return {};
  }
  return {};
}

rt::FieldRef bindTarget(std::string_view boundName) {
  if (rt::FieldRef field = recordField(boundName); field.valid()) return field;
  return rowVariable(boundName);
}

void runBindRoutines(ViewContext& ctx, std::span<const BindRoutine* const> routines) {
  std::size_t slot = 0;
  for (const BindRoutine* routine : routines)
    for (const BindEntry& entry : routine->entries) runEntry(ctx, entry, slot);
}

void ViewsBindVariables(ViewContext& ctx) {
  // The company record as stored now, for the names a company setting chooses: an empty or unreadable
  // SYSTEMS leaves the cleared record (the setting 0).
  kesdata::readCompanyRecord();
  if (const ReportTypeDescriptor* type = reportTypeByViewCode(ctx.ViewCode)) runBindRoutines(ctx, type->bindRoutines);
}

}  // namespace kesm2
