// Key names and their codes.
#include "platform/runtime/window/keys.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "platform/runtime/core/nearest.h"
#include "platform/runtime/core/str.h"

namespace rt::key {

namespace {

// Turns key texts into integer codes and codes back into texts. parse peels off modifier prefixes
// and hands what is left to plainKey, name does the reverse, and refusal builds the message for a
// text that parse turned down. All of them read the one table kNames, so a key added there is
// parsed, named and suggested together. A code is a base in the low byte with the modifier bits
// above it, which is why the parts can be joined with a plain "or".
struct KeyName {
  std::string_view name;
  int code;
};

// Keys with names of their own; letters and digits are their character codes.
constexpr std::array kNames{
    KeyName{"MouseLeft", MouseLeft},   KeyName{"MouseRight", MouseRight}, KeyName{"MouseCenter", MouseCenter},
    KeyName{"MouseLeft2", MouseLeft2}, KeyName{"MouseRight2", MouseRight2}, KeyName{"Backspace", Backspace},
    KeyName{"Tab", Tab},               KeyName{"Enter", Enter},           KeyName{"ShiftKey", ShiftKey},
    KeyName{"CtrlKey", CtrlKey},       KeyName{"AltKey", AltKey},         KeyName{"Esc", Esc},
    KeyName{"Space", Space},           KeyName{"PgUp", PgUp},             KeyName{"PgDn", PgDn},
    KeyName{"End", End},               KeyName{"Home", Home},             KeyName{"Left", Left},
    KeyName{"Up", Up},                 KeyName{"Right", Right},           KeyName{"Down", Down},
    KeyName{"Insert", Insert},         KeyName{"Delete", Delete},         KeyName{"Apps", Apps},
    KeyName{"'", 0xDE},                KeyName{";", 0xBA},                KeyName{"=", 0xBB},
    KeyName{",", 0xBC},                KeyName{"-", 0xBD},                KeyName{".", 0xBE},
    KeyName{"/", 0xBF},                KeyName{"[", 0xDB},                KeyName{"]", 0xDD},
    KeyName{"Plus", 0x6B},             KeyName{"Minus", 0x6D},
};

// Tries the table first, then a single letter or digit, then F1 to F24. "F" alone has one
// character and so is the letter key; "f5" reads 5 and gives 112 + 5 - 1 = 116.
std::optional<int> plainKey(std::string_view s) {
  for (const auto& k : kNames)
    if (equalNoCase(k.name, s)) return k.code;
  if (s.size() == 1 && std::isalnum(static_cast<unsigned char>(s[0])))
    return std::toupper(static_cast<unsigned char>(s[0]));
  if (s.size() >= 2 && (s[0] == 'F' || s[0] == 'f')) {
    int n = 0;
    auto [p, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), n);
    // The number must use up the rest of the text, so "F1x" is no key, and neither are "F0" and
    // "F25".
    if (ec == std::errc() && p == s.data() + s.size() && n >= 1 && n <= 24) return F1 + n - 1;
  }
  return std::nullopt;
}

}  // namespace

std::string refusal(std::string_view text) {
  std::vector<std::string> names;
  for (const auto& k : kNames) names.emplace_back(k.name);
  // Past the modifiers: "Ctrl+Rigth" is near "Right", and is shown as "Ctrl+Right".
  const std::size_t plus = text.rfind('+');
  // A plus at the very end separates nothing, so "Ctrl+" has no modifiers here and is compared
  // whole with the names.
  const std::string_view modifiers = plus == std::string_view::npos || plus + 1 >= text.size() ? "" : text.substr(0, plus + 1);
  std::vector<std::string> near = nearestNames(text.substr(modifiers.size()), names);
  for (auto& n : near) n = std::string(modifiers) + n;
  std::string out = "\"" + std::string(text) + "\" is not a key name or code";
  if (!near.empty()) out += " (did you mean " + joinNames(near, " or ") + "?)";
  return out + "; keys are " + joinNames(names, " ") +
         " F1..F24, a letter or digit, with Ctrl+ Shift+ Alt+ before them, or a code (734, 0x2DE)";
}

std::optional<int> parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    auto [p, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
    if (ec == std::errc() && p == text.data() + text.size()) return value;
    return std::nullopt;
  }
  // A lone digit is left for plainKey, because it means the key: "7" gives the character code 55,
  // while "734" is read as a code.
  if (std::isdigit(static_cast<unsigned char>(text[0])) && text.size() > 1) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && p == text.data() + text.size()) return value;
    return std::nullopt;
  }
  int mods = 0;
  std::string_view rest = text;
  // Each pass takes one modifier off the front, in whatever order they come: "Ctrl+Shift+Tab"
  // collects 0x200 and 0x100, then Tab adds 9, giving 0x309.
  for (;;) {
    auto plus = rest.find('+');
    if (plus == std::string_view::npos || plus == 0 || plus + 1 >= rest.size()) break;
    std::string_view mod = rest.substr(0, plus);
    if (equalNoCase(mod, "Shift")) mods |= Shift;
    else if (equalNoCase(mod, "Ctrl")) mods |= Ctrl;
    else if (equalNoCase(mod, "Alt")) mods |= Alt;
    else return std::nullopt;
    rest = rest.substr(plus + 1);
  }
  auto base = plainKey(rest);
  if (!base) return std::nullopt;
  return *base | mods;
}

std::string name(int code) {
  std::string out;
  if (code & Ctrl) out += "Ctrl+";
  if (code & Alt) out += "Alt+";
  if (code & Shift) out += "Shift+";
  int base = code & 0xFF;
  // Bits beyond the three modifiers have no name, so such a code is shown as its whole number.
  if (code & ~0x7FF) return std::to_string(code);
  for (const auto& k : kNames)
    if (k.code == base) return out + std::string(k.name);
  if ((base >= 'A' && base <= 'Z') || (base >= '0' && base <= '9')) return out + static_cast<char>(base);
  if (base >= F1 && base < F1 + 24) return out + "F" + std::to_string(base - F1 + 1);
  return std::to_string(code);
}

}  // namespace rt::key
