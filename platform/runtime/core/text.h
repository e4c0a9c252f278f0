// The runtime's string functions (CLIP, LEN, SUB, LEFT, RIGHT, CENTER, UPPER, LOWER, INSTRING, ALL, NUMERIC,
// VAL, CHR, INLIST) on UTF-8 text. Positions and lengths count characters, as the runtime counted the one-byte
// characters of its code page; no result ever splits a character.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The text without trailing blanks.
std::string clip(std::string_view s);
// The text without leading and trailing blanks (tabs and other spaces stay).
std::string trim(std::string_view s);
// Its length in characters (trailing blanks count).
long len(std::string_view s);
// SUB(s, start, length): `length` characters from position `start` (1 is the first). A negative start counts
// from the end (-1 is the last character); a start of 0 reads as 1. A start beyond the end, or a length of 0
// or less, gives ""; a length reaching past the end gives the rest.
std::string sub(std::string_view s, long start, long length);
// SUB(s, start): from `start` to the end.
std::string sub(std::string_view s, long start);
// LEFT: leading blanks removed and the text padded with blanks to its own length, or to `length` characters
// (cut when longer).
std::string left(std::string_view s);
std::string left(std::string_view s, long length);
// RIGHT: trailing blanks removed and the text padded in front to its own length, or to `length` characters
// (a text longer than `length` keeps its first `length` characters, as any assignment to a shorter field).
std::string right(std::string_view s);
std::string right(std::string_view s, long length);
// CENTER: blanks around removed, the text centred in its own length or in `length` characters; an odd blank
// goes to the right.
std::string center(std::string_view s);
std::string center(std::string_view s, long length);
// UPPER and LOWER change the letters whose case the code page changes (code_page.h): ASCII, the Latin-1
// letters and Š, Œ, Ž, Ÿ; a byte of no valid sequence as the code page's character of that byte.
std::string upper(std::string_view s);
std::string lower(std::string_view s);
// The CAP attribute's "Capitalized Text": the first letter of each word (after the start or a blank) in
// upper case as UPPER makes it, every other character as typed (a capital typed inside a word stays).
std::string capitalised(std::string_view s);
// INSTRING(needle, haystack, step, start): looks for needle at positions start, start + step, ... (backwards
// for a negative step) and returns the step count of the position where it starts, (position - 1) / |step| + 1,
// which for a step of 1 or -1 is the position itself; 0 when not found, for an empty needle or a step of 0.
long instring(std::string_view needle, std::string_view haystack, long step = 1, long start = 1);
// ALL(s, length): s repeated to `length` characters (blanks when s is empty).
std::string all(std::string_view s, long length = 255);
// NUMERIC(s): blanks around, an optional sign, digits with at most one decimal point (at least one digit).
bool numeric(std::string_view s);
// The double that strtod reads from the start of the text (0 when it reads none); a plain decimal such as
// "-1234.56", as numbers are written, is read without the library's general parser.
double textToReal(std::string_view s);
// VAL(s): the code of the first character in the runtime's code page (Windows-1252), or its Unicode code
// point when the code page has none; 0 for "".
long val(std::string_view s);
// CHR(code): the character of that code in the runtime's code page, as UTF-8; codes past 255 are Unicode code
// points; "" for a code that is no character.
std::string chr(long code);
// INLIST(value, items): the 1-based position of the first item equal to value (trailing blanks do not count,
// case does); 0 when none is.
long inlist(std::string_view value, const std::vector<std::string_view>& items);
template <class... Items>
long inlist(std::string_view value, const Items&... items) {
  return inlist(value, std::vector<std::string_view>{std::string_view(items)...});
}

// The text cut or padded with blanks to n characters, as an assignment to a STRING(n) leaves it.
std::string fitted(std::string_view s, std::size_t n);

// The number of characters of UTF-8 text, and the byte offset of character `index` (0-based; the size of the
// text for index >= the count).
std::size_t charCount(std::string_view s);
std::size_t byteOffset(std::string_view s, std::size_t index);
// The longest start of s of at most n bytes that does not end inside a character (a block of bytes that
// holds text, such as a cipher's).
std::string_view firstBytes(std::string_view s, std::size_t n);

}  // namespace rt
