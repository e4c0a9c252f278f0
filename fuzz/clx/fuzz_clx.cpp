// libFuzzer target: any bytes read as a view exchange file give views or a refusal with a message, never a
// crash, a hang or a sanitizer report; and what was read, written again and read back, is written the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kesm2/colvane/library/clx_format.h"

namespace {

std::string written(const kesm2::ClxParseResult& parsed) {
  std::string text;
  for (const kesm2::ClxView& view : parsed.views) text += kesm2::clxFileText(view);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const kesm2::ClxParseResult parsed = kesm2::parseClxFile(bytes);
  if (parsed.ok() == parsed.views.empty()) __builtin_trap();  // views exactly when nothing is refused
  if (!parsed.ok()) return 0;
  const std::string once = written(parsed);
  const kesm2::ClxParseResult again = kesm2::parseClxFile(once);
  if (!again.ok() || again.shortLines != 0 || again.views.size() != parsed.views.size()) __builtin_trap();
  if (written(again) != once) __builtin_trap();
  return 0;
}
