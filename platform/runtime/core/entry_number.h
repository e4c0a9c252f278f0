// A number typed into an entry, measured against what its field can hold: the field's type (a BYTE holds 0
// to 255, a DECIMAL(5,2) up to 999.99 with two places), the picture it is shown under (no negative value
// under a picture without a sign, no more digits or places than the picture has room for) and a range of
// the caller's. A text that is no such number is refused whole: it never wraps, rounds or cuts into its
// field, and it never reads as 0.
#pragma once
#include <optional>
#include <string_view>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/types.h"

namespace rt {

// The numbers an entry accepts: from `low` to `high`, with at most `places` decimal places.
struct EntryBounds {
  Decimal low, high;
  int places = 0;
  // The bounds narrowed to [low, high] as well.
  EntryBounds within(const Decimal& low, const Decimal& high) const;
};

// What a field of this type holds under this picture (DECIMAL: `digits` and `places` of the declaration);
// a picture that is not a number picture (or none) leaves the type's bounds alone.
EntryBounds entryBounds(TypeCode type, int digits, int places, std::string_view picture);

enum class EntryFault {
  None,
  NotANumber,     // letters, an exponent, two points...
  TooManyPlaces,  // "12.7" for a whole number
  OutOfRange,     // beyond the type, the picture or the caller's range
};

struct EntryNumber {
  EntryFault fault = EntryFault::None;
  Decimal value;
  bool ok() const { return fault == EntryFault::None; }
};

// The typed text as a number within `bounds`: blank text is 0; a plain number ("-1,234.5") or the text
// the picture shows for one ("$1,234.50", "12%", "5-").
EntryNumber readEntryNumber(std::string_view text, std::string_view picture, const EntryBounds& bounds);

}  // namespace rt
