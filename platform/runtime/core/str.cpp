// Fixed-width text helpers shared by Str<N>, record fields and queues.
#include "platform/runtime/core/str.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/text.h"

namespace rt {

namespace {

constexpr std::uint64_t kEightBlanks = 0x2020202020202020;

bool continuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Whether none of the bytes is above ASCII, eight at a time.
bool asciiOnly(const char* p, std::size_t n) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (word & kHighBits) return false;
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
  return true;
}

// The bytes of the first `width` characters of src that fit in `capacity` bytes.
std::size_t bytesOfCharacters(std::string_view src, std::size_t width, std::size_t capacity) {
  std::size_t end = 0, count = 0;
  while (end < src.size() && count < width) {
    std::size_t next = end + 1;
    while (next < src.size() && continuesCharacter(src[next])) ++next;
    if (next > capacity) break;
    end = next;
    ++count;
  }
  return end;
}

}  // namespace

std::size_t fixedLength(std::string_view src, std::size_t width) {
  // Most texts are shorter than the width in bytes, so in characters too: they go whole.
  return src.size() <= width ? src.size() : bytesOfCharacters(src, width, textCapacity(width));
}

void assignFixed(char* dst, std::size_t width, std::string_view src) {
  const std::size_t count = fixedLength(src, width);
  if (count) std::memcpy(dst, src.data(), count);
  std::memset(dst + count, ' ', textCapacity(width) - count);
}

std::string_view fixedText(const char* buffer, std::size_t width) {
  // Blanks are one byte each, so the first `width` bytes are the value when they are all ASCII.
  if (asciiOnly(buffer, width)) return std::string_view(buffer, width);
  return std::string_view(buffer, bytesOfCharacters(std::string_view(buffer, textCapacity(width)), width, textCapacity(width)));
}

std::string_view clipView(std::string_view s) {
  // Eight blanks at a time first: a wide field is mostly the blanks that pad it.
  std::size_t end = s.size();
  for (; end >= 8; end -= 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + end - 8, 8);
    if (word != kEightBlanks) break;
  }
  while (end > 0 && s[end - 1] == ' ') --end;
  return s.substr(0, end);
}

bool equalNoCase(std::string_view a, std::string_view b) {
  // Lengths first: UPPER gives each character of the code page as many bytes as its other case, so texts
  // of different lengths differ. Names are ASCII and compare without a look at the rest of the text: only
  // a byte where the two differ and either is beyond ASCII sends both texts to UPPER.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x == y) continue;
    if ((x | y) >= 0x80) return upper(a) == upper(b);
    const unsigned char folded = x | 0x20;
    if (folded != (y | 0x20) || folded < 'a' || folded > 'z') return false;
  }
  return true;
}

namespace {

// The first byte at which the texts differ within their first `common` bytes; `common` when none does.
std::size_t firstDifference(const char* a, const char* b, std::size_t common) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= common; i += 8) {
      std::uint64_t x, y;
      std::memcpy(&x, a + i, 8);
      std::memcpy(&y, b + i, 8);
      if (x != y) return i + static_cast<std::size_t>(std::countr_zero(x ^ y) / 8);
    }
  }
  while (i < common && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

std::strong_ordering compareText(std::string_view a, std::string_view b) {
  // As if the shorter text were padded with blanks to the longer one's length.
  std::size_t common = a.size() < b.size() ? a.size() : b.size();
  if (const std::size_t at = firstDifference(a.data(), b.data(), common); at < common) {
    const auto x = static_cast<unsigned char>(a[at]), y = static_cast<unsigned char>(b[at]);
    // Two ASCII characters order by their bytes; any other pair by the code page's bytes of the characters.
    if (x < 0x80 && y < 0x80) return x < y ? std::strong_ordering::less : std::strong_ordering::greater;
    return codePageOrder(a, b, at);
  }
  std::string_view rest = a.size() > b.size() ? a.substr(common) : b.substr(common);
  int sign = a.size() > b.size() ? 1 : -1;
  // Eight blanks at a time first: the rest of a wide field beside a short text is mostly its padding.
  std::size_t i = 0;
  for (; i + 8 <= rest.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, rest.data() + i, 8);
    if (word != kEightBlanks) break;
  }
  for (; i < rest.size(); ++i) {
    auto cc = static_cast<unsigned char>(rest[i]);
    if (cc != ' ') return (cc > ' ') == (sign > 0) ? std::strong_ordering::greater : std::strong_ordering::less;
  }
  return std::strong_ordering::equal;
}

}  // namespace rt
