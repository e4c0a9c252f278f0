// The file reader of the ZIP-tax import.
#include "kesm2/setup/tax/zip_tax_file.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "kesm2/setup/tax/zip_tax_layout.h"
#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/str.h"

namespace kesm2::tax {

ImportPreview readZipTaxFile(std::istream& in, std::string_view layout, FileFormat format, std::string_view state) {
  ImportPreview out;
  const rt::Str<kStateWidth> stateID = state;
  std::map<std::string, std::size_t> seen;  // code (without trailing blanks) -> index in codes
  // The layout taken apart once for all the lines.
  const std::vector<std::string_view> entries = layoutEntries(layout);
  std::string line;
  while (std::getline(in, line)) {
    ++out.lines;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    // A control character (a NUL among them) is no part of a rate file's text: the line is refused, and
    // its text is not quoted. Text that is not UTF-8 was written in the Windows code page.
    if (const auto control = std::find_if(line.begin(), line.end(), [&](char ch) {
          const auto c = static_cast<unsigned char>(ch);
          return (c < 0x20 && !(c == '\t' && format == FileFormat::Tab)) || c == 0x7F;
        });
        control != line.end()) {
      char code[8];
      std::snprintf(code, sizeof code, "%02X", static_cast<unsigned char>(*control));
      out.errors.push_back({out.lines, std::string("The line holds the control character 0x") + code});
      continue;
    }
    line = rt::textAsUtf8(line);
    ImportRow row = cutZipTaxLine(line, entries, format);
    row.stateID = stateID;
    if (std::optional<std::string> error = validateZipTaxLine(row)) {
      out.errors.push_back({out.lines, std::move(*error)});
      continue;
    }
    std::string key = row.taxCode.clip();
    if (seen.emplace(key, out.codes.size()).second) {
      ImportCode c{key, stateID.clip(), row.stateTax, {}, row.totalTax};
      for (int n = 0; n < 4; ++n) c.localTax[n] = row.localTax[n];
      out.codes.push_back(std::move(c));
    }
    if (!out.rows.push_back(row)) break;
  }
  if (!out.rows.finish().ok()) {
    out.failure = out.rows.status().message;
    out.rows.clear();
    out.codes.clear();
  }
  return out;
}

}  // namespace kesm2::tax
