// The data half of a report type's expression bindings: the name entries that turn braced display names
// in a filter or formula into names the evaluator knows, and what each binds. The one binding mechanism
// reads these tables; an entry's slot is its place in the run order of its view code's routines.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "kesm2/colvane/builders/field_label.h"

namespace kesm2 {

// The evaluator's type codes of a bound variable.
enum class BindType : std::uint8_t {
  Byte = 1,
  Short = 2,
  UShort = 3,
  Date = 4,
  Time = 5,
  Long = 6,
  ULong = 7,
  Real = 9,
  Decimal = 10,
  String = 18,
};

enum BindEntryFlags : std::uint8_t {
  kPayrollGuard = 1,  // a payroll amount: becomes 0, unbound, when the user may not see payroll amounts
  // The bound field is chosen by a company setting at bind time: `replacement` names the setting's field,
  // `boundName` lists the choices, comma-separated, for the setting's values 1, 2, ...
  kBySetting = 2,
  // Replaced by `replacement` for every user and never bound (a password: no expression reads or probes
  // it); `boundName` names the field it stands for.
  kNeverBound = 4,
};

struct BindEntry {
  // A literal display name is written with its braces, as searched ("{Job Number}"); a name built from a
  // caption gets its braces when it is built. LabelForm::None: bound without a search.
  // LabelForm::Deduction: one name per deduction of the build ("{" + its description + "}"), each
  // replaced by `boundName` followed by the deduction's place in the list ("DedAmt7").
  FieldLabel display{};
  std::string_view replacement{};  // what each occurrence becomes; blank: the bound name itself
  std::string_view boundName{};    // a record field ("JCH:JobID") or a per-row variable ("TLab")
  BindType type = BindType::String;
  std::uint16_t size = 0;   // bytes
  std::uint8_t places = 0;  // decimal places of a Decimal
  std::uint8_t flags = 0;
};

// One binding routine: a fixed list of entries, shared by the view codes that run it.
struct BindRoutine {
  std::string_view name{};  // "BindEquipmentHeaderVariables"
  std::span<const BindEntry> entries{};
};

}  // namespace kesm2
