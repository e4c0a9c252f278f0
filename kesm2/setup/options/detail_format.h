// The detail texts of the activity log's option rows, in the forms every option window shares, and the
// number styles they show values in. Every text is cut to the log's 100-character detail.
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/core/decimal.h"

namespace kesm2 {

inline constexpr std::size_t kDetailWidth = 100;

// How a number appears in a detail text.
enum class NumberStyle {
  Plain,            // the plain decimal text at the value's own places: 7.25, 30, 1234.50
  NoTrailingZeros,  // plain, without trailing zeros after the point (and without a bare point): 8.5, 5
  Percent3,         // three places and a percent sign, left-aligned: 7.250%
  Amount,           // grouped thousands and two places, left-aligned: 1,234.50
};
std::string formatNumber(const rt::Decimal& value, NumberStyle style);

// How an option's change reads.
enum class DetailForm {
  None,               // not logged
  Switch,             // "Turned on '" caption "'" for 1, "Turned off '" caption "'" for anything else
  SwitchUnquoted,     // the same without the quotes
  ChangedTo,          // "Changed " caption " to '" choice "'"
  SetTo,              // "Set " caption " to '" choice "'"
  ChangedToValue,     // "Changed " caption " to " new (clipped)
  ChangedFromTo,      // "Changed " caption " from " old (clipped) " to " new
  ChangedFromToQuoted,  // "Changed " caption " from '" old (clipped) "' to '" new (clipped) "'"
  ChangedFromToFullWidth,  // "Changed " caption " from " old " to " new, both at full width
  SetValue,           // "Set " caption " to " new (clipped)
  CaptionChangedFrom, // caption " changed from " old (clipped) " to " new
  CaptionChangedFromQuoted,  // caption " changed from '" old (clipped) "' to '" new (clipped) "'"
  EquipmentAccount,   // caption " account changed from (" old at full width ") " new
  OwnTexts,           // the choice's own text for the new value: "Set to Preview Checks"
};

// The detail text of one change. `oldText` and `newText` are the values as text (strings at their full
// width, numbers already formatted); `switchOn` is whether a switch's new value is 1; `choice` is the
// text of a choice's new value (the option's otherwise text when no choice has it).
struct Change {
  std::string_view oldText{};
  std::string_view newText{};
  bool switchOn = false;
  std::string_view choice{};
};
std::string detailText(DetailForm form, std::string_view caption, const Change& change);

// A text cut to the detail width (never inside a UTF-8 character).
std::string cutDetail(std::string text);

}  // namespace kesm2
