// libFuzzer target: any bytes read as a ZIP-tax rate file under any layout and format must be cut and
// checked without a crash, and every accepted line must hold what the posting relies on: a ZIP key of at
// most 10 characters, a tax code, a total that is not zero, the parts adding to it, rates of 0 to 100,
// and text that is valid UTF-8 without control characters; an error's description is at most 50
// characters (a text of the Windows code page may take up to three bytes a character).
//
// Input: byte 0 picks the format, byte 1 the length of the layout that follows, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "kesm2/setup/tax/zip_tax_layout.h"
#include "kesm2/setup/tax/zip_tax_file.h"
#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static constexpr kesm2::tax::FileFormat kFormats[] = {kesm2::tax::FileFormat::Comma, kesm2::tax::FileFormat::Tab,
                                                        kesm2::tax::FileFormat::Fixed};
  const auto format = kFormats[data[0] % 3];
  const std::size_t layoutSize = data[1] < size - 2 ? data[1] : size - 2;
  const std::string_view layout(reinterpret_cast<const char*>(data + 2), layoutSize);
  const std::string file(reinterpret_cast<const char*>(data + 2 + layoutSize), size - 2 - layoutSize);

  // The codec round-trips whatever it loaded.
  auto items = kesm2::tax::loadLayout(layout);
  const std::string saved = kesm2::tax::saveLayout(items);
  if (saved.size() % 3 != 0 || saved.size() > kesm2::tax::kLayoutWidth) __builtin_trap();
  if (kesm2::tax::loadLayout(saved).size() != items.size() && !kesm2::tax::layoutTooLong(items)) __builtin_trap();

  std::istringstream in(file);
  auto preview = kesm2::tax::readZipTaxFile(in, layout, format, "CA");
  if (preview.codes.size() > preview.rows.size()) __builtin_trap();
  for (const auto& row : preview.rows) {
    if (row.zip4.blank() || row.taxCode.blank()) __builtin_trap();
    if (row.totalTax == 0 || row.invalidRate) __builtin_trap();
    // Stored text is valid text without control characters; every rate is a percentage.
    for (const std::string_view text : {row.zip4.view(), row.zip.view(), row.ext.view(), row.taxCode.view()}) {
      if (!rt::validUtf8(text)) __builtin_trap();
      for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) __builtin_trap();
    }
    for (double rate : {row.stateTax, row.localTax[0], row.localTax[1], row.localTax[2], row.localTax[3], row.totalTax})
      if (!(rate >= 0 && rate <= kesm2::tax::kMaxRate)) __builtin_trap();
    const double parts = row.stateTax + row.localTax[0] + row.localTax[1] + row.localTax[2] + row.localTax[3];
    if (parts != row.totalTax && parts == parts) __builtin_trap();  // NaN aside: parts from huge rates
  }
  for (const auto& e : preview.errors) {
    if (e.line == 0 || e.line > preview.lines || rt::charCount(e.description) > 50) __builtin_trap();
  }
  return 0;
}
