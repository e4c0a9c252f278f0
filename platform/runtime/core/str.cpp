// Fixed-width text helpers shared by Str<N>, record fields and queues.
#include "platform/runtime/core/str.h"

#include <cstdint>
#include <cstring>

namespace rt {

void assignFixed(char* dst, std::size_t n, std::string_view src) {
  std::size_t count = src.size() < n ? src.size() : n;
  // Never cut inside a UTF-8 sequence: back up over continuation bytes at the cut.
  if (count < src.size())
    while (count > 0 && (static_cast<unsigned char>(src[count]) & 0xC0) == 0x80) --count;
  if (count) std::memcpy(dst, src.data(), count);
  std::memset(dst + count, ' ', n - count);
}

std::string_view clipView(std::string_view s) {
  // Eight blanks at a time first: a wide field is mostly the blanks that pad it.
  constexpr std::uint64_t kBlanks = 0x2020202020202020;
  std::size_t end = s.size();
  for (; end >= 8; end -= 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + end - 8, 8);
    if (word != kBlanks) break;
  }
  while (end > 0 && s[end - 1] == ' ') --end;
  return s.substr(0, end);
}

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::strong_ordering compareText(std::string_view a, std::string_view b) {
  // As if the shorter text were padded with blanks to the longer one's length.
  std::size_t common = a.size() < b.size() ? a.size() : b.size();
  if (common != 0) {
    // memcmp orders by the first differing byte taken as unsigned, as the runtime does.
    if (const int c = std::memcmp(a.data(), b.data(), common); c != 0) return c < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
  }
  std::string_view rest = a.size() > b.size() ? a.substr(common) : b.substr(common);
  int sign = a.size() > b.size() ? 1 : -1;
  for (char c : rest) {
    auto cc = static_cast<unsigned char>(c);
    if (cc != ' ') return (cc > ' ') == (sign > 0) ? std::strong_ordering::greater : std::strong_ordering::less;
  }
  return std::strong_ordering::equal;
}

}  // namespace rt
