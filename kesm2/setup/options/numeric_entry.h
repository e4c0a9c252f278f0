// The one rule of every numeric entry of the option windows: the text typed must be a number that the
// field's type and picture can hold (entry_number.h) and, where the window gives one, inside its range;
// anything else is refused with a titled message that names the problem.
#pragma once
#include <optional>
#include <string_view>

#include "platform/runtime/core/entry_number.h"
#include "platform/runtime/core/record.h"

namespace kesm2 {

// The numbers an entry over `target` with this picture accepts, narrowed to [low, high] when low < high.
// A window value (a text) with a range is a whole number within it.
rt::EntryBounds numericEntryBounds(const rt::FieldRef& target, std::string_view picture, long low, long high);

// Reads the text; when it is refused, says why under the control's caption and gives nullopt.
std::optional<rt::Decimal> acceptNumericEntry(std::string_view text, std::string_view picture,
                                              const rt::EntryBounds& bounds, std::string_view caption);

}  // namespace kesm2
