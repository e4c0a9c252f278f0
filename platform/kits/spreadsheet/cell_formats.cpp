// Number formats of display pictures, and date serials.
#include "platform/kits/spreadsheet/cell_formats.h"

#include "platform/runtime/core/picture_parsed.h"

namespace kits {
namespace {

// A text shown as it is inside a number format.
std::string literal(std::string_view text) {
  if (text == "$") return "$";
  std::string out = "\"";
  for (const char c : text) {
    if (c != '"') out += c;
  }
  return out + "\"";
}

std::string numberFormat(const rt::detail::NumberPicture& n) {
  std::string digits;
  if (n.fill == '0') {
    // Leading zeros over the width the integer part has in the picture.
    int width = n.size - (n.places > 0 ? n.places + (n.decimalPoint ? 1 : 0) : 0) - (n.leadSign || n.trailSign ? 1 : 0) -
                static_cast<int>(n.leadCurrency.size() + n.trailCurrency.size());
    digits.assign(static_cast<std::size_t>(width > 1 ? width : 1), '0');
  } else {
    digits = n.grouping ? "#,##0" : "0";
  }
  if (n.places > 0) digits += "." + std::string(static_cast<std::size_t>(n.places), '0');
  const std::string positive = (n.leadCurrency.empty() ? "" : literal(n.leadCurrency)) + digits +
                               (n.trailCurrency.empty() ? "" : literal(n.trailCurrency));
  if (n.leadSign == '(') return positive + ";(" + positive + ")";
  if (n.trailSign == '-') return positive + ";" + positive + "-";
  return positive;
}

// The formats of @D1 ... @D18, the leading month or day as the picture shows it (blank-filled: one digit).
constexpr const char* kDateFormats[] = {
    "",           "m/dd/yy",    "m/dd/yyyy", "mmm d,yyyy", "mmmm d, yyyy", "d/mm/yy", "d/mm/yyyy", "d mmm yy",
    "d mmm yyyy", "yy/mm/dd",   "yyyy/mm/dd", "yymmdd",    "yyyymmdd",     "m/yy",    "m/yyyy",    "yy/mm",
    "yyyy/mm",    "m/d/yyyy",   "dddd, mmmm d, yyyy"};

std::string dateFormat(const rt::detail::DatePicture& d) {
  if (d.format < 1 || d.format > 18) return {};
  std::string format = kDateFormats[d.format];
  if (d.zeroFill && format.size() > 1 && format[1] != format[0] && (format[0] == 'm' || format[0] == 'd'))
    format.insert(format.begin(), format[0]);
  if (d.separator) {
    const char separator = d.separator == '`' ? ',' : d.separator == '_' ? ' ' : d.separator;
    for (char& c : format)
      if (c == '/') c = separator;
  }
  return format;
}

}  // namespace

std::string numberFormatOfPicture(std::string_view picture) {
  const auto parsed = rt::detail::parsePicture(picture);
  if (!parsed) return {};
  if (parsed->kind == 'N') return numberFormat(parsed->number);
  if (parsed->kind == 'D') return dateFormat(parsed->date);
  return {};
}

std::optional<long> dateSerial(long dayNumber) {
  constexpr long kDayBeforeFirstSerial = 36161;  // 31 December 1899 is serial 0 (from March 1900 on)
  long serial = dayNumber - kDayBeforeFirstSerial;
  if (serial < 61) --serial;  // before the application's 29 February 1900
  if (serial < 1) return std::nullopt;
  return serial;
}

}  // namespace kits
