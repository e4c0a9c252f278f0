// One line of a ZIP-tax rate file: cut into its fields by the source's layout and format, then checked
// (a whole file is read by zip_tax_file.h).
//
// Rules kept here:
// - Positions count characters from 1; L is the line's length without trailing blanks. For each entry, the
//   field ends at the first comma (comma format; a field that starts with '"' ends after its closing
//   quote), the first tab (tab format) or after the entry's length (fixed format); no end found means the
//   end of the line. A field that starts with '"' loses its enclosing quotes, in every format; a quoted
//   field without its closing quote runs to the end of the line. The next field starts after the end, plus
//   the separator for the two delimited formats. Fields are not trimmed; texts are cut to their widths.
// - A Zip+4 field keeps its digits and '-' only, so "12345-6789" from a Zip+4 field, from a ZIP and an
//   extension, and from the tax-code form are one key.
// - A blank rate is 0; a rate that is not a decimal number (blanks around it aside) rejects the line, as
//   does a rate below 0 or above 100 (a percentage), or rates adding up to more than 100.
// - A ZIP code, extension, Zip+4 or tax code longer than its field rejects the line: cut, it would name
//   another code.
// - A line holding a control character (a NUL among them; a TAB is the tab format's separator) is
//   rejected without quoting it; a line that is not UTF-8 is read as Windows-1252, so every text stored
//   is valid text.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/setup/tax/zip_tax_layout.h"
#include "platform/runtime/core/str.h"

namespace kesm2::tax {

enum class FileFormat : char { Comma = 'C', Tab = 'T', Fixed = 'F' };
// The format of a source's PrintOrder letter; anything but 'T' and 'F' reads as comma delimited.
FileFormat formatOf(std::string_view printOrder);

inline constexpr std::size_t kZip4Width = 10, kZipWidth = 5, kExtWidth = 4, kTaxCodeWidth = 10, kStateWidth = 2;
inline constexpr double kMaxRate = 100;  // percent

// One line's values (the import's row buffer). Texts are held in fields of their widths, as the queue's
// row holds them.
struct ImportRow {
  rt::Str<kZip4Width> zip4;  // the ZIP code with or without its extension: the key of the ARZIPTAX row
  rt::Str<kTaxCodeWidth> taxCode;
  double stateTax = 0;
  double localTax[4] = {0, 0, 0, 0};
  double totalTax = 0;
  rt::Str<kZipWidth> zip;      // 5-digit ZIP code
  rt::Str<kExtWidth> ext;      // 4-digit extension
  rt::Str<kStateWidth> stateID;  // the source's state
  bool invalidRate = false;  // a rate field held text that is not a number
  const char* overLong = nullptr;  // the first text longer than its field (its name), or none
  std::uint8_t overLongWidth = 0;  // and that field's width
};

// A distinct tax code and state among the accepted lines, with the rates of its first line.
struct ImportCode {
  std::string code;
  std::string stateID;
  double stateTax = 0;
  double localTax[4] = {0, 0, 0, 0};
  double total = 0;
};

struct ImportError {
  std::uint64_t line = 0;  // 1 for the first line of the file; blank lines count
  std::string description;
};

// Cuts one line (without its line end) into a row by the layout's entries (the stored text).
ImportRow cutZipTaxLine(std::string_view line, std::string_view layout, FileFormat format);
// The same by the entries of the layout taken apart once (layoutEntries), for a file of many lines.
ImportRow cutZipTaxLine(std::string_view line, const std::vector<std::string_view>& entries, FileFormat format);

// Completes and checks a cut row: the Zip+4 key from ZIP and extension, the state rate or total from the
// parts, then the checks in order. Answers the error text of a rejected line, nothing for an accepted one.
std::optional<std::string> validateZipTaxLine(ImportRow& row);

// The local item ID of local n (1..4) of a code: the code without trailing blanks, "-", n, cut to 8.
std::string localItemID(std::string_view taxCode, int n);

// A decimal number with optional sign and point ("7.25", "-1", ".5", "3."), blanks around it allowed.
std::optional<double> parseRate(std::string_view text);

}  // namespace kesm2::tax
