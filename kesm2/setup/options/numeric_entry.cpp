// The numeric entries of the option windows (numeric_entry.h).
#include "kesm2/setup/options/numeric_entry.h"

#include <string>

#include "kesm2/frame/standard_warning.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

// Works out the range an entry accepts, then judges its text against the bounds the caller passes
// back in, so a refusal quotes the same limits that were applied.
rt::EntryBounds numericEntryBounds(const rt::FieldRef& target, std::string_view picture, long low, long high) {
  const rt::TypeCode type = target.isText() ? rt::TypeCode::LONG : target.type();
  const rt::EntryBounds bounds = rt::entryBounds(type, target.width(), target.places(), picture);
  // Equal limits count as no range: the option form passes 0 and 0 to get the bounds of type and
  // picture alone.
  return low < high ? bounds.within(rt::Decimal(low), rt::Decimal(high)) : bounds;
}

std::optional<rt::Decimal> acceptNumericEntry(std::string_view text, std::string_view picture,
                                              const rt::EntryBounds& bounds, std::string_view caption) {
  const rt::EntryNumber read = rt::readEntryNumber(text, picture, bounds);
  if (read.ok()) return read.value;
  const std::string range = bounds.low.toString() + " and " + bounds.high.toString();
  if (read.fault == rt::EntryFault::OutOfRange) {
    StandardWarning(10, caption, range);
  } else {
    // With no decimal places and bounds 1 to 99 this reads "a whole number between 1 and 99".
    const std::string what = bounds.places == 0 ? "a whole number between " + range
                                                : "a number between " + range + " with at most " +
                                                      std::to_string(bounds.places) + " decimal places";
    rt::message("The value of " + std::string(caption) + " must be " + what + ".", "Range Error", rt::icon::Exclamation);
  }
  // The user has been told by now; moving the focus is left to the caller.
  return std::nullopt;
}

}  // namespace kesm2
