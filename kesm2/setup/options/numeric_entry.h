// The option windows' own part of the numeric entries. What a field's type, picture and range cannot hold
// the window's entry rule refuses as it is typed (platform/runtime/window/entry_rule.h), a window value
// held as text (the mail port) too, by the range its entry is given. What is left here is the window's own
// look, with the same titled message naming the narrowest range: OK asks again of every entry, so a value
// the window set itself is held to its range too.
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
