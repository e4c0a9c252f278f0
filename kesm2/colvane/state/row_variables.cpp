// The per-row variables and their bind names.
#include "kesm2/colvane/state/row_variables.h"

#include <charconv>

#include "platform/runtime/core/str.h"

namespace kesm2 {

RT_RECORD_LAYOUT(RowVariables, KESM2_ROW_VARIABLES)

RowVariables& rowVariables() {
  thread_local RowVariables variables{};
  return variables;
}

rt::FieldRef rowVariable(std::string_view bindName) {
  // "MOD:" names the engine's module; the bind catalogues use some names with it and some without.
  if (bindName.size() > 4 && rt::equalNoCase(bindName.substr(0, 4), "MOD:")) bindName.remove_prefix(4);
  RowVariables& v = rowVariables();
  // The deduction amounts are one array: DedAmt1 .. DedAmt20.
  if (bindName.size() > 6 && rt::equalNoCase(bindName.substr(0, 6), "DedAmt")) {
    int n = 0;
    const std::string_view digits = bindName.substr(6);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > 20) return {};
    return rt::fieldOf(v, "DedAmt", n - 1);
  }
  return rt::fieldOf(v, bindName);
}

}  // namespace kesm2
