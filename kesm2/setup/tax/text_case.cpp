// Text-case choices and their menu.
#include "kesm2/setup/tax/text_case.h"

#include <array>

#include "platform/runtime/core/str.h"

namespace kesm2::tax {

namespace {

// Settles which text-case choice applies and converts between choices and menu items. The two
// arrays run in parallel: an item's number is its index plus one, so reordering one array means
// reordering the other.
constexpr std::array<std::string_view, 3> kChoices{"DEF", "CAP", "UPR"};
constexpr std::array<std::string_view, 3> kItems{"small text", "Capitalized Text", "ALL CAPS"};
constexpr std::string_view kBullet = "\xE2\x80\xA2";  // U+2022, the code page's bullet character

}  // namespace

std::string resolveTextCase(std::string_view stored, bool fieldUpper, bool fieldCapitalised) {
  const std::string_view s = rt::clipView(stored);
  for (std::string_view c : kChoices)
    if (s == c) return std::string(c);
  // Upper case wins when both field settings are on.
  if (fieldUpper) return "UPR";
  if (fieldCapitalised) return "CAP";
  return "DEF";
}

std::string textCaseMenu(std::string_view present) {
  std::string out;
  for (std::size_t i = 0; i < kItems.size(); ++i) {
    if (i) out += '|';
    // A value that matches no choice, such as a blank one, leaves all three items without a
    // bullet.
    if (rt::clipView(present) == kChoices[i]) {
      out += kBullet;
      out += ' ';
    } else {
      out += "   ";
    }
    out += kItems[i];
  }
  return out;
}

std::string textCaseOfItem(int item) {
  if (item < 1 || item > 3) return {};
  return std::string(kChoices[static_cast<std::size_t>(item - 1)]);
}

}  // namespace kesm2::tax
