// libFuzzer target: page files, scanned for markers and read into a display list. Whatever the bytes, the
// scan keeps the size, changes bytes only inside the stretches it reports (the characters of matched
// texts), keeps a text to its 511 characters (whole characters: a Windows letter may take three bytes), and
// never reads or writes outside the bytes (the sanitizers see to that).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kesm2/pdf/wmf_marker_parser.h"
#include "platform/kits/metafile/wmf_reader.h"
#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/text.h"

namespace {
void check(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> before(data, data + size);
  std::vector<std::uint8_t> bytes = before;
  kesm2::pdf::WmfMarkerParser scanner;
  scanner.addMarker(1, 1, "BM");
  scanner.addMarker(3, 2, "W");
  scanner.addMarker(4, 0, "FN");
  double w = 0, h = 0, mw = 0, mh = 0;
  std::vector<kesm2::pdf::ChangedBytes> changed;
  scanner.parseBytes(bytes, 1, w, h, mw, mh, &changed);
  check(bytes.size() == before.size());
  std::vector<bool> allowed(bytes.size(), false);
  for (const auto& c : changed) {
    check(c.offset <= bytes.size() && c.length <= bytes.size() - c.offset);
    for (std::size_t i = c.offset; i < c.offset + c.length; ++i) allowed[i] = true;
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) check(allowed[i] || bytes[i] == before[i]);
  for (const auto& o : scanner.objects()) check(rt::charCount(o.text) <= 511 && rt::validUtf8(o.text));
  (void)kits::wmf::readDisplayList(before);
  return 0;
}
