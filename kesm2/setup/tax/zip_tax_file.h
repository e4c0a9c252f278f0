// A ZIP-tax rate file read whole, line by line: the accepted rows (kept in a work file, see
// zip_tax_rows.h), the distinct tax codes among them and the rejected lines. Memory stays bounded
// whatever the file's size: a line is read, checked and stored before the next is read, and only the
// codes and the rejected lines (one short text each) are held.
//
// Rules kept here:
// - A line ends at LF; a CR before it is not part of the line. Lines of any length; every line counts,
//   blank ones included, and blank lines are skipped.
// - A line holding a control character (a NUL among them; a TAB is the tab format's separator) is
//   rejected without quoting it; a line that is not UTF-8 is read as Windows-1252.
// - Codes in the order of first appearance, with the rates of their first line.
// - When the rows cannot be kept (the work file cannot be written), the read stops: `failure` says why
//   and the preview holds no rows, so nothing of it can be posted.
#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/setup/tax/zip_tax_line.h"
#include "kesm2/setup/tax/zip_tax_rows.h"

namespace kesm2::tax {

struct ImportPreview {
  ImportRows rows;
  std::vector<ImportCode> codes;
  std::vector<ImportError> errors;
  std::uint64_t lines = 0;  // physical lines read
  std::string failure;      // why the read stopped before the end ("" when it did not)
};

// Reads a whole file: every line cut, validated, kept or rejected. `state` is the source's state (its
// first two characters are used).
ImportPreview readZipTaxFile(std::istream& in, std::string_view layout, FileFormat format, std::string_view state);

}  // namespace kesm2::tax
