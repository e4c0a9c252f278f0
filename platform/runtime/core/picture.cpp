// FORMAT and DEFORMAT: picture parsing is shared; each kind formats in its own unit.
#include "platform/runtime/core/picture.h"

#include <algorithm>

#include "platform/runtime/core/decimal_rounding.h"
#include "platform/runtime/core/picture_kinds.h"
#include "platform/runtime/core/picture_parsed.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace rt {

namespace {

using detail::ParsedPicture;

// Takes a Decimal to the whole number that the date and time formatters expect, turning an
// overflow into a value instead of letting it reach the caller.
long long wholeOf(const Decimal& v) {
  try {
    return v.toInt();
  } catch (const DecimalOverflow&) {
    // For a date either value is outside the calendar, so formatDate gives its '#' marks. The
    // negative case is -1 and not 0 because a 0 would show blank under a picture with B.
    return v.sign() < 0 ? -1 : 1LL << 62;  // far outside any date or time
  }
}

// Callers deal with 'S' before coming here, since @S works on text and not on a Decimal; an 'S'
// passed in would give "".
std::string formatParsed(const Decimal& value, const ParsedPicture& p) {
  switch (p.kind) {
    case 'N': return detail::formatNumber(value, p.number);
    case 'D': return detail::formatDate(wholeOf(value), p.date);
    case 'T': return detail::formatTime(wholeOf(value), p.time);
    case 'P': return detail::formatPattern(value, p.pattern);
    case 'E': return detail::formatScientific(value, p.scientific);
    default: return {};
  }
}

// @S: cut or padded to the width, leading blanks kept
std::string fitText(std::string_view text, int width) { return fitted(text, static_cast<std::size_t>(std::max(width, 0))); }

}  // namespace

std::string format(const Decimal& value, std::string_view picture) {
  auto p = detail::parsePicture(picture);
  if (!p) return {};
  if (p->kind == 'S') return fitText(value.toString(), p->width);
  return formatParsed(value, *p);
}

std::string format(long long value, std::string_view picture) { return format(Decimal(value), picture); }

std::string formatReal(double value, std::string_view picture) {
  auto p = detail::parsePicture(picture);
  if (!p) return {};
  Decimal d;
  try {
    // An @N picture shows the value rounded to its places: the double rounded there at once is the same
    // decimal as the double taken to 15 digits and then rounded, without writing the digits out.
    d = p->kind == 'N' ? roundedDecimal(value, p->number.places) : Decimal::fromDouble(value);
  } catch (const DecimalOverflow&) {
    // There is no Decimal to measure here, so the overflow mark is written directly over the
    // picture's whole size.
    if (p->kind == 'N') return std::string(static_cast<std::size_t>(p->number.size), '#');
    if (p->kind == 'E') return std::string(static_cast<std::size_t>(p->scientific.size), '#');
    // The remaining kinds go on with a substitute that keeps only the sign of the double.
    d = Decimal(value < 0 ? -1 : 1) * Decimal::fromUnscaled(1, -30);
  }
  if (p->kind == 'S') return fitText(d.toString(), p->width);
  return formatParsed(d, *p);
}

// The year part of the layout is widened before rendering: under @D1, 15 March 2020 gives "
// 3/15/2020" where format gives " 3/15/20".
std::string formatWholeYear(long long day, std::string_view picture) {
  auto p = detail::parsePicture(picture);
  if (!p || p->kind != 'D') return {};
  return detail::formatDateWholeYear(day, p->date);
}

// The order follows the layout: under @D12, 15 March 2020 gives "20200315", or "200315" without
// wholeYear.
std::string formatDigits(long long day, std::string_view picture, bool wholeYear) {
  auto p = detail::parsePicture(picture);
  if (!p || p->kind != 'D') return {};
  return detail::formatDateDigits(day, p->date, wholeYear);
}

std::string formatText(std::string_view value, std::string_view picture) {
  auto p = detail::parsePicture(picture);
  if (!p) return {};
  if (p->kind == 'S') return fitText(value, p->width);
  // Under @D or @T the text must therefore hold the day or time number, not a written date or
  // time.
  auto number = Decimal::parse(value);
  return formatParsed(number ? *number : Decimal(), *p);
}

std::optional<std::string> tryDeformat(std::string_view text, std::string_view picture) {
  // Tested before parsing because a blank picture selects the loose reading: "$1,234-" gives
  // "-1234".
  if (clipView(picture).empty()) {
    auto d = detail::looseNumber(text);
    if (!d) return std::nullopt;
    return d->toString();
  }
  auto p = detail::parsePicture(picture);
  if (!p) return std::nullopt;
  std::optional<Decimal> number;
  switch (p->kind) {
    // Returned as it came, neither trimmed nor cut to the picture's width.
    case 'S': return std::string(text);
    case 'N': number = detail::deformatNumber(text, p->number); break;
    case 'P': number = detail::deformatPattern(text, p->pattern); break;
    case 'E': number = detail::deformatScientific(text); break;
    case 'D': {
      auto d = detail::deformatDate(text, p->date);
      if (!d) return std::nullopt;
      return std::to_string(*d);
    }
    case 'T': {
      auto t = detail::deformatTime(text, p->time);
      if (!t) return std::nullopt;
      return std::to_string(*t);
    }
    default: return std::nullopt;
  }
  // Shared exit of @N, @P and @E; the other kinds have returned from inside the switch.
  if (!number) return std::nullopt;
  return (p->kind == 'E' ? number->normalized() : *number).toString();
}

// A result of "0" can mean a real zero or unreadable text; tryDeformat tells them apart.
std::string deformat(std::string_view text, std::string_view picture) {
  auto v = tryDeformat(text, picture);
  return v ? *v : "0";
}

std::optional<Decimal> shownValue(const Decimal& value, std::string_view picture) {
  auto p = detail::parsePicture(picture);
  if (!p) return std::nullopt;
  if (p->kind == 'D') {
    const long long day = wholeOf(value);
    if (auto shown = detail::shownDate(day, p->date)) return Decimal(*shown);
    return std::nullopt;
  }
  if (p->kind != 'N') return std::nullopt;
  Decimal r;
  try {
    // Rounding comes before both tests below because it can change their outcome: at two places
    // 0.004 becomes zero, and 9.996 becomes 10.00, five characters instead of four.
    r = value.rounded(p->number.places);
  } catch (const DecimalOverflow&) {
    return std::nullopt;
  }
  if (r.isZero() && p->number.blankZero) return std::nullopt;
  // The same count decides when formatNumber shows '#', so 9.996 under @N4.2 has no shown value.
  if (detail::numberWidth(r, p->number) > p->number.size) return std::nullopt;
  return r;
}

std::optional<int> numberPlaces(std::string_view picture) {
  auto p = detail::parsePicture(picture);
  if (!p || p->kind != 'N') return std::nullopt;
  return p->number.places;
}

bool validPicture(std::string_view picture) { return detail::parsePicture(picture).has_value(); }

char pictureKind(std::string_view picture) {
  auto p = detail::parsePicture(picture);
  // The failure result is the null character, not the digit '0'.
  return p ? p->kind : 0;
}

}  // namespace rt
