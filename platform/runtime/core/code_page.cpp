// Text of files from the Windows code page (code_page.h).
#include "platform/runtime/core/code_page.h"

#include <algorithm>
#include <iterator>

#include "platform/runtime/core/text.h"

namespace rt {

namespace {

// Windows-1252 codes 128..159 and their Unicode characters (0 where the code page has none); the other
// codes are the Latin-1 characters of the same number.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

char32_t windows1252Character(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kCp1252High[byte - 0x80];
  return byte;
}

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid one.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  std::size_t n;
  unsigned min;
  unsigned cp;
  if ((c & 0xE0) == 0xC0) {
    n = 2, min = 0x80, cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, min = 0x800, cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4, min = 0x10000, cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = utf8SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string fromWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      std::string u = chr(c);
      out += u.empty() ? std::string(" ") : u;  // the code page's five unassigned codes
    }
  }
  return out;
}

std::string textAsUtf8(std::string_view bytes) { return validUtf8(bytes) ? std::string(bytes) : fromWindows1252(bytes); }

std::string outgoingText(std::string_view bytes) {
  std::size_t i = 0;
  for (std::size_t n; i < bytes.size() && (n = utf8SequenceLength(bytes, i)) != 0;) i += n;
  if (i == bytes.size()) return std::string(bytes);  // valid throughout: the common case, one pass
  std::string out(bytes.substr(0, i));
  out.reserve(bytes.size() + bytes.size() / 8);
  while (i < bytes.size()) {
    if (const std::size_t n = utf8SequenceLength(bytes, i)) {
      out.append(bytes.substr(i, n));
      i += n;
    } else {
      out += fromWindows1252(bytes.substr(i, 1));
      ++i;
    }
  }
  return out;
}

std::optional<std::string> toWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = utf8SequenceLength(utf8, i);
    if (n == 0) return std::nullopt;
    char32_t cp = static_cast<unsigned char>(utf8[i]) & (n == 1 ? 0x7F : 0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    // The 27 characters the code page keeps at 128..159 (U+0080..U+009F themselves have no code there).
    const char32_t* high = std::find(std::begin(kCp1252High), std::end(kCp1252High), cp);
    if (high == std::end(kCp1252High)) return std::nullopt;
    out += static_cast<char>(0x80 + (high - std::begin(kCp1252High)));
  }
  return out;
}

std::string firstBeyondWindows1252(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = std::max<std::size_t>(utf8SequenceLength(utf8, i), 1);
    const std::string_view character = utf8.substr(i, length);
    if (!toWindows1252(character)) return std::string(character);
    i += length;
  }
  return {};
}

}  // namespace rt
