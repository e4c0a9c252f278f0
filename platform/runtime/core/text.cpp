// The runtime's string functions on UTF-8 text.
#include "platform/runtime/core/text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/str.h"

namespace rt {

namespace {

// A byte of the form 10xxxxxx carries on the character before it, so the bytes that are not of
// this form number the characters of a text.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offsets of the characters of a text, with the text's size at the end.
class Chars {
 public:
  // Keeps a view only, so the text must outlive this object. Offsets are stored just for text with
  // a byte of 0x80 or more; in ASCII text a character's index is its byte offset and off_ stays
  // empty.
  explicit Chars(std::string_view s) : s_(s) {
    for (char c : s)
      if (static_cast<unsigned char>(c) >= 0x80) {
        ascii_ = false;
        break;
      }
    if (!ascii_) {
      for (std::size_t i = 0; i < s.size(); ++i)
        if (!isContinuation(s[i])) off_.push_back(i);
      off_.push_back(s.size());
    }
  }
  // The closing offset is the text's size and no character: "aé" has the offsets 0, 1 and 3 and
  // counts 2.
  long count() const { return static_cast<long>(ascii_ ? s_.size() : off_.size() - 1); }
  // byte offset of 0-based character i (0 <= i <= count)
  std::size_t at(long i) const { return ascii_ ? static_cast<std::size_t>(i) : off_[static_cast<std::size_t>(i)]; }
  // Characters from to - 1, 0-based. `to` may equal count(), where at() gives the end of the text.
  std::string_view slice(long from, long to) const { return s_.substr(at(from), at(to) - at(from)); }

 private:
  std::string_view s_;
  bool ascii_ = true;
  std::vector<std::size_t> off_;
};

std::string_view trimLeading(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

std::string blanks(long n) { return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, ' '); }

// The first `n` characters of s.
std::string_view firstChars(std::string_view s, long n) {
  // Without this a negative n would turn into a huge size_t below and keep the whole text.
  if (n <= 0) return {};
  return s.substr(0, byteOffset(s, static_cast<std::size_t>(n)));
}

// Writes cp in the shortest of the four UTF-8 forms: U+00E9 becomes 0xC0 | 3 and 0x80 | 0x29, the
// bytes C3 A9. Surrogates and codes past 0x10FFFF are not checked here; chr turns them away before
// it calls.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes the character at s[i], advancing i; a malformed byte reads as itself.
std::uint32_t decodeUtf8(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  // The lead byte tells how many bytes follow. A stray continuation byte (0x80-0xBF) gets 0 and so
  // comes back as itself.
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  std::uint32_t cp = extra == 3 ? b & 0x07u : extra == 2 ? b & 0x0Fu : extra == 1 ? b & 0x1Fu : b;
  for (int k = 0; k < extra; ++k) {
    // The sequence ends early, at the end of the text or at a byte that carries nothing on, so the
    // lead byte's own value is the answer.
    if (i >= s.size() || !isContinuation(s[i])) return b;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
  }
  return cp;
}

// The letters whose case the code page changes (code_page.h); a byte of no valid sequence as the code
// page's character of that byte, as text coming in reads it.
template <bool ToUpper>
char changeAsciiCase(char c) {
  if (ToUpper && c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  if (!ToUpper && c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
  return c;
}

// Shared by upper and lower. ASCII is changed by arithmetic, other characters through the code
// page's mapping; a character the mapping leaves alone keeps its original bytes, so a malformed
// byte without a case change passes through as it was.
template <bool ToUpper>
std::string changeCase(std::string_view s) {
  // The plain ASCII lead (the whole of nearly every name and key) is copied at once and changed in place.
  std::size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  std::string out(s.substr(0, i));
  for (char& c : out) c = changeAsciiCase<ToUpper>(c);
  if (i == s.size()) return out;
  out.reserve(s.size());
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += changeAsciiCase<ToUpper>(s[i++]);
      continue;
    }
    const std::size_t start = i;
    std::uint32_t cp = 0;
    // No valid sequence starts here, so one byte is taken as a code page character. A lone E9
    // reads as é, and upper writes it as É in UTF-8, the two bytes C3 89.
    if (utf8SequenceLength(s, i) == 0) {
      cp = windows1252Character(b);
      ++i;
    } else {
      cp = decodeUtf8(s, i);
    }
    const std::uint32_t mapped = ToUpper ? upperInCodePage(cp) : lowerInCodePage(cp);
    if (mapped == cp)
      out.append(s.substr(start, i - start));
    else
      appendUtf8(out, mapped);
  }
  return out;
}

}  // namespace

std::size_t charCount(std::string_view s) {
  std::size_t n = 0;
  for (char c : s)
    if (!isContinuation(c)) ++n;
  return n;
}

// byteOffset gives the text's size when there are fewer than n characters, so one call serves both
// cutting and padding. The blanks are counted in characters: "é" fitted to 3 gets two blanks and
// takes four bytes.
std::string fitted(std::string_view s, std::size_t n) {
  std::string out(s.substr(0, byteOffset(s, n)));
  const std::size_t count = charCount(out);
  if (count < n) out.append(n - count, ' ');
  return out;
}

// Counts the bytes that start a character until `index` of them have gone by: in "aéb" character 2
// starts at byte 3.
std::size_t byteOffset(std::string_view s, std::size_t index) {
  if (s.size() <= index) return s.size();  // no more characters than bytes: none starts at `index`
  std::size_t i = 0, seen = 0;
  for (; i < s.size(); ++i) {
    if (!isContinuation(s[i])) {
      if (seen == index) return i;
      ++seen;
    }
  }
  return s.size();
}

// s[n] is the first byte left out. While it carries a character on, the cut lies inside that
// character and moves back to its lead byte: "a€" is four bytes, and n = 3 steps back to 1 and
// keeps "a".
std::string_view firstBytes(std::string_view s, std::size_t n) {
  if (s.size() <= n) return s;
  while (n > 0 && isContinuation(s[n])) --n;
  return s.substr(0, n);
}

std::string clip(std::string_view s) { return std::string(clipView(s)); }

std::string trim(std::string_view s) { return std::string(clipView(trimLeading(s))); }

long len(std::string_view s) { return static_cast<long>(charCount(s)); }

std::string sub(std::string_view s, long start, long length) {
  Chars c(s);
  long n = c.count();
  // With five characters -1 becomes 5 and -5 becomes 1; a start further back falls to 0 or below
  // and is raised to 1 next.
  if (start < 0) start = n + start + 1;
  if (start <= 0) start = 1;
  if (length <= 0 || start > n) return {};
  // `end` is the 1-based position after the last character taken. Comparing length with what
  // remains, before adding, keeps start + length from overflowing for a huge length.
  long end = length > n - start + 1 ? n + 1 : start + length;
  return std::string(c.slice(start - 1, end - 1));
}

// len(s) + 1 is more than can remain from any start, so the call above takes everything to the
// end.
std::string sub(std::string_view s, long start) { return sub(s, start, len(s) + 1); }

// The length is taken before the blanks are removed, so the result has as many characters as s: "
// ab" becomes "ab  ".
std::string left(std::string_view s) { return left(s, len(s)); }

std::string left(std::string_view s, long length) {
  std::string_view body = trimLeading(s);
  long n = len(body);
  if (n >= length) return std::string(firstChars(body, length));
  return std::string(body) + blanks(length - n);
}

std::string right(std::string_view s) { return right(s, len(s)); }

std::string right(std::string_view s, long length) {
  std::string_view body = clipView(s);
  long n = len(body);
  if (n >= length) return std::string(firstChars(body, length));
  return blanks(length - n) + std::string(body);
}

std::string center(std::string_view s) { return center(s, len(s)); }

// "ab" in 5 characters leaves 3 blanks: lead = 3 / 2 = 1 in front, and the other 2 behind.
std::string center(std::string_view s, long length) {
  std::string_view body = clipView(trimLeading(s));
  long n = len(body);
  if (n >= length) return std::string(firstChars(body, length));
  long lead = (length - n) / 2;
  return blanks(lead) + std::string(body) + blanks(length - n - lead);
}

std::string upper(std::string_view s) { return changeCase<true>(s); }
std::string lower(std::string_view s) { return changeCase<false>(s); }

// Only a blank or a tab starts a new word, so "o'neil-smith" becomes "O'neil-smith". A digit uses
// up the word's start: "3rd" stays as it is.
std::string capitalised(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  bool wordStart = true;
  for (std::size_t i = 0; i < s.size();) {
    // A malformed byte has sequence length 0; taking it as one byte keeps the loop moving.
    const std::size_t length = std::max<std::size_t>(utf8SequenceLength(s, i), 1);
    const std::string_view ch = s.substr(i, length);
    const bool blank = ch == " " || ch == "\t";
    if (wordStart && !blank) out += upper(ch);
    else out += ch;
    wordStart = blank;
    i += length;
  }
  return out;
}

// p is a 1-based character position, turned into a byte offset for the comparison. With step 3 and
// start 1 the positions tried are 1, 4, 7; a match at 7 returns (7 - 1) / 3 + 1 = 3. A start
// outside 1..n finds nothing.
long instring(std::string_view needle, std::string_view haystack, long step, long start) {
  if (needle.empty() || step == 0) return 0;
  Chars c(haystack);
  long n = c.count();
  long stride = step < 0 ? -step : step;
  for (long p = start; p >= 1 && p <= n; p += step) {
    std::size_t at = c.at(p - 1);
    if (haystack.size() - at >= needle.size() && haystack.compare(at, needle.size(), needle) == 0)
      return (p - 1) / stride + 1;
  }
  return 0;
}

// Whole copies go in while they fit, then the first characters of one more: "ab" to 5 characters
// is two copies and "a", giving "ababa".
std::string all(std::string_view s, long length) {
  if (length <= 0) return {};
  long n = len(s);
  // Text without a whole character (empty, or stray continuation bytes) repeats as blanks.
  if (n <= 0) return blanks(length);
  std::string out;
  out.reserve(static_cast<std::size_t>(length) * (s.size() / static_cast<std::size_t>(n) + 1));
  long have = 0;
  while (have + n <= length) {
    out.append(s);
    have += n;
  }
  out.append(firstChars(s, length - have));
  return out;
}

bool numeric(std::string_view s) {
  std::size_t i = 0, e = s.size();
  while (i < e && s[i] == ' ') ++i;
  while (e > i && s[e - 1] == ' ') --e;
  // One sign at most, directly before the number: a blank after it fails in the loop below. A sign
  // or a point alone fails too, as no digit was seen, while "5." passes.
  if (i < e && (s[i] == '-' || s[i] == '+')) ++i;
  bool digit = false, point = false;
  for (; i < e; ++i) {
    if (s[i] >= '0' && s[i] <= '9')
      digit = true;
    else if (s[i] == '.' && !point)
      point = true;
    else
      return false;
  }
  return digit;
}

long val(std::string_view s) {
  if (s.empty()) return 0;
  std::size_t i = 0;
  std::uint32_t cp = decodeUtf8(s, i);
  // Characters below 0x100 are their own code. Of the others, those the code page holds at 128-159
  // are found by searching that range: € (U+20AC) gives 128.
  if (cp >= 0x100) {
    for (unsigned code = 128; code < 160; ++code)
      if (windows1252Character(static_cast<unsigned char>(code)) == cp) return static_cast<long>(code);
  }
  return static_cast<long>(cp);
}

std::string chr(long code) {
  std::string out;
  // Surrogates and codes past 0x10FFFF have no valid UTF-8 form, so the result is empty.
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return out;
  auto cp = static_cast<std::uint32_t>(code);
  if (code >= 128 && code < 160) {
    cp = windows1252Character(static_cast<unsigned char>(code));
    if (cp == 0) cp = static_cast<std::uint32_t>(code);  // undefined in the code page: the control character
  }
  appendUtf8(out, cp);
  return out;
}

// The position is 1-based so that 0 is left to mean not found.
long inlist(std::string_view value, const std::vector<std::string_view>& items) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (compareText(value, items[i]) == 0) return static_cast<long>(i) + 1;
  return 0;
}

double textToReal(std::string_view s) {
  // A sign, up to 15 digits with at most 22 after the point: the digits as an integer and the power of
  // ten are exact doubles, so their quotient is the correctly rounded value strtod gives too.
  std::size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) i = 1;
  std::uint64_t digits = 0;
  int count = 0, decimals = 0;
  bool point = false, plain = i < s.size();
  for (; i < s.size() && plain; ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      // A long run of digits may wrap this unsigned sum; that does no harm, as a count over 15
      // discards it below.
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      ++count;
      if (point) ++decimals;
    } else if (c == '.' && !point && count > 0) {
      point = true;
    } else {
      plain = false;
    }
  }
  // "-1234.56" gives digits 123456 and decimals 2, so 123456 / 100, then the sign. Whatever fails
  // here, such as a leading blank or plus, an exponent or "5.", goes to strtod.
  if (plain && count > 0 && count <= 15 && decimals <= 22 && !(point && decimals == 0)) {
    const double value = static_cast<double>(digits) / kExactPowersOfTen[decimals];
    return negative ? -value : value;
  }
  // strtod needs a terminating zero, which a view does not promise, hence the copy.
  return std::strtod(std::string(s).c_str(), nullptr);
}

}  // namespace rt
