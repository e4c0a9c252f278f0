// The numbers an entry accepts, and a typed text read as one of them (entry_number.h).
#include "platform/runtime/core/entry_number.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/runtime/core/picture_kinds.h"
#include "platform/runtime/core/picture_parsed.h"

namespace rt {

namespace {

constexpr int kRealDigits = 15;  // what a REAL carries; an SREAL carries 7

Decimal nines(int digits, int places) {
  __int128 unscaled = 1;
  for (int i = 0; i < digits + places; ++i) unscaled *= 10;
  return Decimal::fromUnscaled(unscaled - 1, places);
}

EntryBounds typeBounds(TypeCode type, int digits, int places) {
  auto whole = [](long long low, long long high) { return EntryBounds{Decimal(low), Decimal(high), 0}; };
  switch (type) {
    case TypeCode::BYTE: return whole(0, std::numeric_limits<Byte>::max());
    case TypeCode::SHORT: return whole(std::numeric_limits<Short>::min(), std::numeric_limits<Short>::max());
    case TypeCode::USHORT: return whole(0, std::numeric_limits<UShort>::max());
    case TypeCode::DATE:
    case TypeCode::TIME:
    case TypeCode::LONG: return whole(std::numeric_limits<Long>::min(), std::numeric_limits<Long>::max());
    case TypeCode::ULONG: return whole(0, std::numeric_limits<ULong>::max());
    case TypeCode::SREAL: return {-nines(7, 0), nines(7, 0), 7};
    case TypeCode::REAL: return {-nines(kRealDigits, 0), nines(kRealDigits, 0), kRealDigits};
    case TypeCode::DECIMAL: {
      const int p = std::clamp(places, 0, digits);
      return {-nines(digits - p, p), nines(digits - p, p), p};
    }
    case TypeCode::STRING:
    case TypeCode::CSTRING: break;
  }
  return {Decimal(), Decimal(), 0};
}

bool fits(const Decimal& value, const detail::NumberPicture& picture) {
  const std::string shown = detail::formatNumber(value, picture);
  return shown.empty() || shown.find_first_not_of('#') != std::string::npos;
}

// The largest number of nines with `places` decimals, of at most `digits` whole digits, that the picture
// shows (negated when `negative`); 0 when none.
Decimal mostShown(int digits, int places, bool negative, const detail::NumberPicture& picture) {
  for (int d = digits; d >= 0; --d) {
    const Decimal candidate = negative ? -nines(d, places) : nines(d, places);
    if (fits(candidate, picture)) return candidate;
  }
  return Decimal();
}

// Whether every grouping mark of the text stands between groups of digits as a number is grouped: after
// a first group of one to three digits that does not start with 0, groups of exactly three, and none
// among the decimals. "1,5" is a decimal comma, not 15; "12,34", "1,2,3" and "0,001" are no numbers.
bool wellGrouped(std::string_view text, char grouping, char point) {
  bool amongDecimals = false, inGroups = false, leadingZero = false;
  int digits = 0;  // of the run of digits being read
  for (const char ch : text) {
    if (ch >= '0' && ch <= '9') {
      if (digits == 0 && !inGroups) leadingZero = ch == '0';
      ++digits;
      continue;
    }
    if (ch == grouping) {
      if (amongDecimals || digits == 0 || digits > 3 || (inGroups ? digits != 3 : leadingZero)) return false;
      inGroups = true;
      digits = 0;
      continue;
    }
    if (inGroups && digits != 3) return false;
    inGroups = false;
    if (ch == point) amongDecimals = true;
    digits = 0;
  }
  return !inGroups || digits == 3;
}

// A text as the picture shows a number: its currency texts, then nothing but digits, blanks, points,
// grouping marks, fill and sign marks.
std::optional<Decimal> shownNumber(std::string_view text, const detail::NumberPicture& picture) {
  std::string rest(text);
  for (const std::string& currency : {picture.leadCurrency, picture.trailCurrency})
    if (!currency.empty())
      if (const auto at = rest.find(currency); at != std::string::npos) rest.erase(at, currency.size());
  std::string allowed = "0123456789 \t.,-()*";
  if (picture.grouping) allowed += picture.grouping;
  if (picture.decimalPoint) allowed += picture.decimalPoint;
  if (rest.find_first_not_of(allowed) != std::string::npos) return std::nullopt;
  // A picture that shows no grouping (a fill drops it) still reads a comma as one: as the grouping of
  // thousands, or not at all.
  const char grouping = picture.grouping && picture.grouping != ' ' ? picture.grouping : picture.decimalPoint == ',' ? '.' : ',';
  if (!wellGrouped(rest, grouping, picture.decimalPoint)) return std::nullopt;
  return detail::deformatNumber(text, picture);
}

}  // namespace

EntryBounds EntryBounds::within(const Decimal& from, const Decimal& to) const {
  return {std::max(low, from), std::min(high, to), places};
}

EntryBounds entryBounds(TypeCode type, int digits, int places, std::string_view picture) {
  EntryBounds b = typeBounds(type, digits, places);
  const auto parsed = detail::parsePicture(picture);
  if (!parsed || parsed->kind != 'N') return b;
  const detail::NumberPicture& n = parsed->number;
  b.places = std::min(b.places, n.places);
  const int digitsOfType = std::max(b.high.integerDigits(), (-b.low).integerDigits());
  b.high = std::min(b.high, mostShown(digitsOfType, b.places, false, n));
  // Without a sign in the picture a negative value is none of its values.
  const bool signed_ = n.leadSign != 0 || n.trailSign != 0;
  b.low = signed_ ? std::max(b.low, mostShown(digitsOfType, b.places, true, n)) : std::max(b.low, Decimal());
  return b;
}

EntryNumber readEntryNumber(std::string_view text, std::string_view picture, const EntryBounds& bounds) {
  std::size_t from = 0, to = text.size();
  while (from < to && (text[from] == ' ' || text[from] == '\t')) ++from;
  while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t')) --to;
  const std::string_view typed = text.substr(from, to - from);
  std::optional<Decimal> value = typed.empty() ? Decimal() : Decimal::parse(typed);
  if (!value)
    if (const auto parsed = detail::parsePicture(picture); parsed && parsed->kind == 'N')
      value = shownNumber(typed, parsed->number);
  if (!value) return {EntryFault::NotANumber, Decimal()};
  if (value->normalized().scale() > bounds.places) return {EntryFault::TooManyPlaces, *value};
  if (*value < bounds.low || *value > bounds.high) return {EntryFault::OutOfRange, *value};
  return {EntryFault::None, *value};
}

}  // namespace rt
