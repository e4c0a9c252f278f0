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

namespace {

// The code page's byte of a character; nullopt for a character it does not have.
std::optional<unsigned char> windows1252Byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  const char32_t* high = std::find(std::begin(kCp1252High), std::end(kCp1252High), c);
  if (high == std::end(kCp1252High)) return std::nullopt;
  return static_cast<unsigned char>(0x80 + (high - std::begin(kCp1252High)));
}

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The rank in the code page's order of the character that starts at s[i], and its length: twice its byte
// in the code page, one more for a byte of no valid sequence, past all of them for a character the code
// page does not have.
struct Ranked {
  std::uint32_t rank;
  std::size_t length;
};
Ranked rankAt(std::string_view s, std::size_t i) {
  const auto first = static_cast<unsigned char>(s[i]);
  const std::size_t n = utf8SequenceLength(s, i);
  if (n == 0) return {2u * first + 1u, 1};
  char32_t c = first & (n == 1 ? 0x7F : 0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  if (const std::optional<unsigned char> byte = windows1252Byte(c)) return {2u * *byte, n};
  return {0x200u + static_cast<std::uint32_t>(c), n};
}

}  // namespace

std::strong_ordering codePageOrder(std::string_view a, std::string_view b, std::size_t from) {
  // Back to the first byte of the character that holds the difference: a byte that continues a character
  // never starts one, in either text.
  std::size_t at = from;
  while (at > 0 && (continuationByte(a[at]) || continuationByte(b[at]))) --at;
  while (at < a.size() && at < b.size()) {
    const Ranked x = rankAt(a, at), y = rankAt(b, at);
    if (x.rank != y.rank) return x.rank <=> y.rank;
    at += x.length;  // the same rank is the same bytes
  }
  // Not reached: the characters that hold the differing byte differ.
  return a.compare(b) <=> 0;
}

char32_t upperInCodePage(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  switch (c) {
    case 0xFF: return 0x178;   // ÿ Ÿ
    case 0x161: return 0x160;  // š Š
    case 0x153: return 0x152;  // œ Œ
    case 0x17E: return 0x17D;  // ž Ž
    default: return c;
  }
}

char32_t lowerInCodePage(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  switch (c) {
    case 0x178: return 0xFF;
    case 0x160: return 0x161;
    case 0x152: return 0x153;
    case 0x17D: return 0x17E;
    default: return c;
  }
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
