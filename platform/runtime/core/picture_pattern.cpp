// @P...P pattern pictures: '#' a digit, '<' a digit left blank while only zeros precede it.
#include "platform/runtime/core/picture_kinds.h"

namespace rt::detail {

// Lays the digits of a number's absolute, truncated value into the slots of a pattern, and reads
// digits back out of such text.
std::string formatPattern(const Decimal& value, const PatternPicture& pic) {
  Decimal whole = abs(value).truncated(0);
  if (whole.isZero() && pic.blankZero) return std::string(pic.body.size(), ' ');
  std::string digits = whole.toString();
  std::size_t slots = 0;
  for (char c : pic.body)
    if (c == '#' || c == '<') ++slots;
  if (digits.size() > slots) return std::string(pic.body.size(), '#');
  // Left-padded to one digit per slot: 704 in "<#/##" becomes 0704 and shows as " 7/04".
  digits.insert(0, slots - digits.size(), '0');
  std::string out;
  std::size_t next = 0;
  bool significant = false;
  for (char c : pic.body) {
    if (c != '#' && c != '<') {
      out += c;
      continue;
    }
    char d = digits[next++];
    // A '#' ends the blanking even on a zero, so later '<' slots print their zeros.
    if (d != '0' || c == '#') significant = true;
    out += (c == '<' && !significant) ? ' ' : d;
  }
  return out;
}

std::optional<Decimal> deformatPattern(std::string_view text, const PatternPicture&) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.empty()) return std::nullopt;
  return Decimal::parse(digits);
}

}  // namespace rt::detail
