// The layout of a ZIP-tax import source: which field of a line holds which value and, for fixed-position
// files, how many characters it takes. Stored as a run of 3-character entries (contents code, then the
// length as two digits: "A05003C10" is a 5-character ZIP code, 3 characters skipped, a 10-character tax
// code); edited as a list of items. Pure functions, so that tables and the fuzz target reach them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kesm2::tax {

// One field of the layout, as the source form lists it.
struct LayoutItem {
  int number = 0;       // its place in the layout, 1 for the first
  std::string field;    // contents text: "Zip+4", "Tax Code", ... "Unused" / "Not Used"
  int length = 0;       // 0 to 99
  int position = 0;     // start in a fixed-position line: 1, then the previous start plus its length
  bool operator==(const LayoutItem&) const = default;
};

inline constexpr std::size_t kLayoutWidth = 500;   // characters of the stored layout
inline constexpr int kMaxLayoutItems = 166;        // whole entries that fit in it
inline constexpr int kMaxFieldLength = 99;

inline constexpr std::string_view kUnused = "Unused";     // unknown code, as the source form shows it
inline constexpr std::string_view kNotUsed = "Not Used";  // a new item, and unknown codes at import

// The contents text of a code ('Z' "Zip+4", 'A' "Zip Code", 'B' "4 Digit Ext", 'C' "Tax Code",
// 'S' "State Tax", '1'..'4' "Local Tax n", 'T' "Total Tax"); empty for any other character.
std::string_view contentsText(char code);
// The code of a contents text (exact, trailing blanks ignored); '0' for "Unused", "Not Used" and anything else.
char contentsCode(std::string_view text);
// The ten texts the item dialog offers, in its order.
const std::vector<std::string_view>& contentsChoices();

// The whole 3-character entries of a stored layout, in order, from its text without trailing blanks (a
// partial entry at the end is dropped). Characters are counted, not bytes: a letter of the code page in a
// layout mended by hand is one character of its entry. Every reader of a layout cuts it here.
std::vector<std::string_view> layoutEntries(std::string_view layout);
// An entry's length: its second and third characters as two digits (a place that is no digit reads as 0).
int layoutEntryLength(std::string_view entry);

// The items of a stored layout, numbered and positioned: one per whole entry of the text without trailing
// blanks (a partial entry at the end is dropped); unknown codes read as "Unused".
std::vector<LayoutItem> loadLayout(std::string_view layout);
// As the import reads it: an entry "###" ends the layout, and unknown codes read as "Not Used".
std::vector<LayoutItem> importLayout(std::string_view layout);
// Numbers the items 1, 2, ... and sets each start position from the lengths before it.
void renumberLayout(std::vector<LayoutItem>& items);
// The stored text of the items: code and two-digit length each (lengths outside 0..99 are held to it).
// At most kMaxLayoutItems entries fit; callers refuse more before saving (see layoutTooLong).
std::string saveLayout(const std::vector<LayoutItem>& items);
bool layoutTooLong(const std::vector<LayoutItem>& items);

}  // namespace kesm2::tax
