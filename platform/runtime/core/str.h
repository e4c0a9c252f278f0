// STRING(n): fixed-width, blank-padded text. Assignment cuts to n bytes without splitting a UTF-8
// character; comparisons ignore trailing blanks.
#pragma once
#include <array>
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// Copies src into dst[0..n), cut at a character boundary, padding with blanks.
void assignFixed(char* dst, std::size_t n, std::string_view src);
// The text without trailing blanks.
std::string_view clipView(std::string_view s);
// Whether two names are equal ignoring ASCII letter case (labels, field and global names).
bool equalNoCase(std::string_view a, std::string_view b);
// Compares two texts as the runtime does: trailing blanks do not count.
std::strong_ordering compareText(std::string_view a, std::string_view b);

template <std::size_t N>
class Str {
 public:
  static constexpr std::size_t width = N;

  Str() { buf_.fill(' '); }
  Str(std::string_view s) { assignFixed(buf_.data(), N, s); }  // NOLINT: implicit, like the runtime
  Str(const char* s) : Str(std::string_view(s)) {}
  Str(const std::string& s) : Str(std::string_view(s)) {}
  template <std::size_t M>
  Str(const Str<M>& other) : Str(other.view()) {}

  Str& operator=(std::string_view s) {
    assignFixed(buf_.data(), N, s);
    return *this;
  }
  Str& operator=(const char* s) { return *this = std::string_view(s); }
  Str& operator=(const std::string& s) { return *this = std::string_view(s); }
  template <std::size_t M>
  Str& operator=(const Str<M>& other) {
    return *this = other.view();
  }

  // The whole padded width.
  std::string_view view() const { return std::string_view(buf_.data(), N); }
  std::string str() const { return std::string(view()); }
  // Without trailing blanks.
  std::string_view clipped() const { return clipView(view()); }
  std::string clip() const { return std::string(clipped()); }
  bool blank() const { return clipped().empty(); }
  void clear() { buf_.fill(' '); }
  char* data() { return buf_.data(); }
  const char* data() const { return buf_.data(); }

  friend bool operator==(const Str& a, std::string_view b) { return compareText(a.view(), b) == 0; }
  friend std::strong_ordering operator<=>(const Str& a, std::string_view b) { return compareText(a.view(), b); }
  template <std::size_t M>
  friend bool operator==(const Str& a, const Str<M>& b) {
    return compareText(a.view(), b.view()) == 0;
  }
  template <std::size_t M>
  friend std::strong_ordering operator<=>(const Str& a, const Str<M>& b) {
    return compareText(a.view(), b.view());
  }

 private:
  std::array<char, N> buf_;
};

}  // namespace rt
