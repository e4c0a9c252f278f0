// The line cutter and the line check of the ZIP-tax import.
#include "kesm2/setup/tax/zip_tax_line.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <utility>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesm2::tax {

namespace {

// The first `width` characters of the text.
std::string cutTo(std::string_view text, std::size_t width) { return std::string(text.substr(0, rt::byteOffset(text, width))); }

// The byte index `count` characters after byte index `from` (or the end).
std::size_t advanceChars(std::string_view s, std::size_t from, int count) {
  if (from >= s.size()) return from;
  return from + rt::byteOffset(s.substr(from), static_cast<std::size_t>(std::max(count, 0)));
}

std::string digitsAndHyphens(std::string_view s) {
  std::string out;
  for (char c : s)
    if ((c >= '0' && c <= '9') || c == '-') out += c;
  return out;
}

}  // namespace

FileFormat formatOf(std::string_view printOrder) {
  if (!printOrder.empty() && printOrder[0] == 'T') return FileFormat::Tab;
  if (!printOrder.empty() && printOrder[0] == 'F') return FileFormat::Fixed;
  return FileFormat::Comma;
}

std::optional<double> parseRate(std::string_view text) {
  std::size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
  const std::string_view t = text.substr(a, b - a);
  if (t.empty()) return 0.0;
  std::size_t i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') digits = true;
    else if (t[i] == '.' && !point) point = true;
    else return std::nullopt;
  }
  if (!digits) return std::nullopt;
  std::string_view number = t;
  if (number.front() == '+') number.remove_prefix(1);
  double value = 0;
  const auto r = std::from_chars(number.data(), number.data() + number.size(), value);
  if (r.ec != std::errc() || r.ptr != number.data() + number.size()) return std::nullopt;
  return value;
}

ImportRow cutZipTaxLine(std::string_view line, std::string_view layout, FileFormat format) {
  return cutZipTaxLine(line, layoutEntries(layout), format);
}

ImportRow cutZipTaxLine(std::string_view line, const std::vector<std::string_view>& entries, FileFormat format) {
  ImportRow row;
  // Positions below are 0-based byte indexes: s is the field's start, e one past its separator's place.
  const std::size_t L = rt::clipView(line).size();
  std::size_t s = 0;
  for (const std::string_view entry : entries) {
    if (entry == "###") break;
    std::size_t e = std::string_view::npos;  // where the field's end mark lies (npos: none, the line's end)
    bool unclosed = false;
    if (s < L) {
      switch (format) {
        case FileFormat::Comma:
          if (line[s] != '"') {
            e = line.find(',', s);
          } else {
            e = line.find('"', s + 1);
            if (e == std::string_view::npos) unclosed = true;
            else ++e;  // just past the closing quote: the separator's place
          }
          break;
        case FileFormat::Tab:
          e = line.find('\t', s);
          break;
        case FileFormat::Fixed:
          e = advanceChars(line, s, layoutEntryLength(entry));
          break;
      }
    }
    if (e == std::string_view::npos || e > L) e = (format == FileFormat::Fixed && e != std::string_view::npos) ? e : L;
    std::string_view field;
    if (s < line.size() && s < e) {
      field = line.substr(s, e - s);
      if (field.front() == '"') {
        // The enclosing quotes go; an unclosed quote keeps everything after it. The last character goes
        // whole, never a byte of it (a field cut by its length may end in anything).
        field.remove_prefix(1);
        if (!unclosed && !field.empty()) {
          std::size_t last = field.size() - 1;
          while (last > 0 && (static_cast<unsigned char>(field[last]) & 0xC0) == 0x80) --last;
          field = field.substr(0, last);
        }
      }
    }
    // A text longer than its field would be stored cut: another ZIP code, another tax code.
    auto keep = [&](std::string_view text, std::size_t width, const char* what) {
      if (rt::charCount(rt::clipView(text)) > width && row.overLong == nullptr) {
        row.overLong = what;
        row.overLongWidth = static_cast<std::uint8_t>(width);
      }
      return cutTo(text, width);
    };
    switch (entry[0]) {
      case 'Z': row.zip4 = keep(digitsAndHyphens(field), kZip4Width, "The Zip+4 code"); break;
      case 'A': row.zip = keep(field, kZipWidth, "The Zip Code"); break;
      case 'B': row.ext = keep(field, kExtWidth, "The extension"); break;
      case 'C': row.taxCode = keep(field, kTaxCodeWidth, "The Tax Code"); break;
      case 'S':
      case '1':
      case '2':
      case '3':
      case '4':
      case 'T': {
        const std::optional<double> rate = parseRate(field);
        if (!rate) row.invalidRate = true;
        const double v = rate.value_or(0);
        if (entry[0] == 'S') row.stateTax = v;
        else if (entry[0] == 'T') row.totalTax = v;
        else row.localTax[entry[0] - '1'] = v;
        break;
      }
      default: break;  // unused fields are skipped
    }
    s = e;
    // Past the separator, one character whatever its bytes: after a quoted field it is whatever follows
    // the closing quote, which may be a letter of the code page.
    if (format != FileFormat::Fixed) s = advanceChars(line, s, 1);
  }
  return row;
}

std::optional<std::string> validateZipTaxLine(ImportRow& row) {
  if (row.zip4.blank()) {
    if (row.ext.blank()) row.zip4 = row.zip;
    else row.zip4 = cutTo(row.zip.clip() + "-" + row.ext.str(), kZip4Width);
  }
  const std::string zip = row.zip4.clip();
  const std::string code = row.taxCode.clip();
  if (row.overLong) return std::string(row.overLong) + " is longer than " + std::to_string(row.overLongWidth) + " characters";
  if (zip.empty()) return "Tax Code " + code + " has no Zip Code";
  if (row.invalidRate) return "Zip Code " + zip + " has an invalid rate";
  // A rate is a percentage: below 0 or above 100 it is no tax rate (and 1e20 would overflow every total).
  for (const double rate : {row.stateTax, row.localTax[0], row.localTax[1], row.localTax[2], row.localTax[3], row.totalTax})
    if (!(rate >= 0 && rate <= kMaxRate)) return "Zip Code " + zip + (rate < 0 ? " has a rate below 0 %" : " has a rate above 100 %");
  // The parts are added in this order and compared exactly, as the rates were typed.
  const double parts = row.stateTax + row.localTax[0] + row.localTax[1] + row.localTax[2] + row.localTax[3];
  if (parts != row.totalTax) {
    const bool noParts = row.stateTax == 0 && row.localTax[0] == 0 && row.localTax[1] == 0 &&
                         row.localTax[2] == 0 && row.localTax[3] == 0;
    if (noParts) row.stateTax = row.totalTax;
    else row.totalTax = parts;
  }
  if (row.totalTax == 0) return "Zip Code " + zip + " has no Tax Rate";
  if (row.totalTax > kMaxRate) return "Zip Code " + zip + " has rates above 100 % in all";
  // A blank code would make a tax-code row that the code list removes, leaving its ZIP codes pointing
  // at nothing.
  if (code.empty()) return "Zip Code " + zip + " has no Tax Code";
  // Local item IDs are the code, '-' and a digit in 8 characters: a longer code gives colliding IDs.
  const bool locals = row.localTax[0] != 0 || row.localTax[1] != 0 || row.localTax[2] != 0 || row.localTax[3] != 0;
  if (locals && code.size() > 6) return "Tax Code " + code + " is too long for local taxes";
  return std::nullopt;
}

std::string localItemID(std::string_view taxCode, int n) {
  return cutTo(std::string(rt::clipView(taxCode)) + "-" + std::to_string(n), 8);
}

}  // namespace kesm2::tax
