// STRING(n): fixed-width, blank-padded text of n characters. Texts are UTF-8 and a STRING(n) holds n
// characters of the Windows code page (Windows-1252) whatever their length in UTF-8, so its buffer is
// textCapacity(n) bytes: its characters, then blanks. Assignment cuts after the n-th character, never
// inside one; comparisons ignore trailing blanks.
#pragma once
#include <array>
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// The bytes a text of `width` characters takes at most: every character of the code page is at most three
// bytes of UTF-8 (ASCII one, the Latin-1 letters two, "\u20AC" and the other codes 0x80-0x9F three).
constexpr std::size_t textCapacity(std::size_t width) { return 3 * width; }

// Copies src into dst[0..textCapacity(width)): at most `width` characters, as many as the bytes hold, cut
// where a character ends, then blanks. A character is a lead byte with the continuation bytes after it,
// so valid UTF-8 stays valid; bytes that are not (a raw byte overlay) are copied as they are.
void assignFixed(char* dst, std::size_t width, std::string_view src);
// The bytes of src that assignFixed keeps: src.size() when it fits whole.
std::size_t fixedLength(std::string_view src, std::size_t width);
// A fixed-width buffer of textCapacity(width) bytes as its value: the first `width` characters (its text
// and the blanks that pad it to the width).
std::string_view fixedText(const char* buffer, std::size_t width);
// The text without trailing blanks.
std::string_view clipView(std::string_view s);
// Whether two texts are equal ignoring letter case as the code page has it (labels, field and global names,
// a caption): the letters UPPER changes (code_page.h).
bool equalNoCase(std::string_view a, std::string_view b);
// Compares two texts as the runtime does, in the code page's order (code_page.h): by the code page's byte of
// the first character in which they differ, taken unsigned; trailing blanks do not count.
std::strong_ordering compareText(std::string_view a, std::string_view b);

template <std::size_t N>
class Str {
 public:
  static constexpr std::size_t width = N;  // in characters
  static constexpr std::size_t capacity = textCapacity(N);  // in bytes

  Str() { buf_.fill(' '); }
  Str(std::string_view s) { assignFixed(buf_.data(), N, s); }  // NOLINT: implicit, like the runtime
  Str(const char* s) : Str(std::string_view(s)) {}
  Str(const std::string& s) : Str(std::string_view(s)) {}
  template <std::size_t M>
  Str(const Str<M>& other) : Str(other.clipped()) {}

  Str& operator=(std::string_view s) {
    assignFixed(buf_.data(), N, s);
    return *this;
  }
  Str& operator=(const char* s) { return *this = std::string_view(s); }
  Str& operator=(const std::string& s) { return *this = std::string_view(s); }
  template <std::size_t M>
  Str& operator=(const Str<M>& other) {
    return *this = other.clipped();
  }

  // The value: its text padded with blanks to N characters.
  std::string_view view() const { return fixedText(buf_.data(), N); }
  std::string str() const { return std::string(view()); }
  // Without trailing blanks.
  std::string_view clipped() const { return clipView(bytes()); }
  std::string clip() const { return std::string(clipped()); }
  bool blank() const { return clipped().empty(); }
  void clear() { buf_.fill(' '); }
  // The whole buffer of `capacity` bytes.
  std::string_view bytes() const { return std::string_view(buf_.data(), capacity); }
  // The first N bytes, for a field that holds N raw bytes rather than text (a cipher block, packed
  // settings), as the stored files lay them out.
  std::string_view rawBytes() const { return std::string_view(buf_.data(), N); }
  char* data() { return buf_.data(); }
  const char* data() const { return buf_.data(); }

  friend bool operator==(const Str& a, std::string_view b) { return compareText(a.bytes(), b) == 0; }
  friend std::strong_ordering operator<=>(const Str& a, std::string_view b) { return compareText(a.bytes(), b); }
  template <std::size_t M>
  friend bool operator==(const Str& a, const Str<M>& b) {
    return compareText(a.bytes(), b.bytes()) == 0;
  }
  template <std::size_t M>
  friend std::strong_ordering operator<=>(const Str& a, const Str<M>& b) {
    return compareText(a.bytes(), b.bytes());
  }

 private:
  std::array<char, capacity> buf_;
};

}  // namespace rt
