// The one rule for text coming in (typed at a terminal, a run's script, line files, imports, view files,
// INI files): valid UTF-8 is kept as it is; anything else was written in the Windows code page
// (Windows-1252), as the suite's Windows days and a Latin-1 terminal write, and is converted character by
// character, so that what is stored, shown and written out is always valid text. Each source applies it to
// its own unit of text (a line, a record, a file), so that one stray byte reads the unit the same way.
//
// The code page's order and letter case are kept here too, the one place the runtime takes them from: every
// comparison of texts (compareText: sorts, keys of queues, a filter's < and >), UPPER and LOWER, and every
// comparison that ignores case ("contains", equalNoCase) follow them.
#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The Unicode character of a Windows-1252 byte (0 for the five codes the code page leaves undefined).
char32_t windows1252Character(unsigned char byte);
// The length of the UTF-8 sequence that starts at s[i], or 0 when none valid starts there.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i);
bool validUtf8(std::string_view s);
// Every byte as the Windows-1252 character of its code (its five unassigned codes as a blank).
std::string fromWindows1252(std::string_view bytes);
// The text as UTF-8: kept when valid, else converted from Windows-1252. Every text coming in passes here.
std::string textAsUtf8(std::string_view bytes);
// Text going out (a workbook's cells, a page's texts, a text file): valid UTF-8 is kept as it is, and each
// byte that begins no valid sequence is read as its Windows-1252 character, as text coming in is read. A
// value stored in the code page (an older data set, a repair by hand) thus goes out as the text it meant,
// while valid text beside it in the same line or file stays as it is.
std::string outgoingText(std::string_view bytes);
// UTF-8 text as Windows-1252 bytes, one a character; nothing when a character has no code there (or the
// text is not valid UTF-8).
std::optional<std::string> toWindows1252(std::string_view utf8);
// The first character of UTF-8 text that Windows-1252 has no code for (a byte of no valid sequence alone);
// blank when the code page has every one.
std::string firstBeyondWindows1252(std::string_view utf8);

// The order of the code page from the first byte in which the texts differ (`from`, below both sizes; the
// texts alike before it): the character that holds that byte in each, ranked by its byte in the code page
// taken unsigned, as the runtime compares the code page's bytes. A character the code page does not have
// ranks after all of them, by its code point; a byte of no valid sequence (a value stored in the code page)
// just after the character of that byte, so that only texts of the same bytes compare equal.
std::strong_ordering codePageOrder(std::string_view a, std::string_view b, std::size_t from);

// A letter's capital and small letter in the code page: ASCII, the Latin-1 letters and the code page's own
// Š, Œ, Ž and Ÿ (ÿ's capital); any other character as it is.
char32_t upperInCodePage(char32_t c);
char32_t lowerInCodePage(char32_t c);

}  // namespace rt
