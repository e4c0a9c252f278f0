// libFuzzer target: FORMAT and DEFORMAT under any picture, of any text and value. The input is
// "PICTURE\nTEXT"; the value formatted is read from the text's last bytes. Whatever comes, both return;
// a malformed picture formats as "" and deformats as "0"; and under a number picture, what FORMAT shows
// (when it fits) DEFORMAT reads back to a value that FORMAT shows the same way.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/runtime/core/picture.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\n');
  const std::string_view picture = input.substr(0, cut);
  const std::string_view text = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

  long long raw = 0;
  if (!text.empty())
    std::memcpy(&raw, text.data() + (text.size() > 8 ? text.size() - 8 : 0), text.size() < 8 ? text.size() : 8);
  const int scale = text.empty() ? 0 : static_cast<unsigned char>(text[0]) % 6;
  const rt::Decimal value = rt::Decimal::fromUnscaled(raw, scale);

  const std::string shown = rt::format(value, picture);
  const std::string whole = rt::format(raw, picture);
  const std::string real = rt::formatReal(static_cast<double>(raw) / 1000.0, picture);
  const std::string asText = rt::formatText(text, picture);
  const std::string read = rt::deformat(text, picture);
  rt::tryDeformat(text, picture);

  const bool valid = rt::validPicture(picture);
  check(valid == (rt::pictureKind(picture) != 0));
  if (!valid) {
    check(shown.empty() && whole.empty() && real.empty() && asText.empty());
    if (!blank(picture)) check(read == "0");
    return 0;
  }
  if (rt::pictureKind(picture) == 'N' && shown.find('#') == std::string::npos && !blank(shown)) {
    const auto back = rt::tryDeformat(shown, picture);
    check(back.has_value());
    const auto again = rt::Decimal::parse(*back);
    check(again.has_value());
    check(rt::format(*again, picture) == shown);
  }
  return 0;
}
