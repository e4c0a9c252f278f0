// The layout codec of ZIP-tax import sources.
#include "kesm2/setup/tax/zip_tax_layout.h"

#include <algorithm>
#include <array>

#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesm2::tax {

namespace {

// Translates an import source's layout between its stored text and a list of fields. Each field
// takes three characters, a contents code and two length digits, so "A05" is a Zip Code of length
// 5. Loading cuts the text into entries, looks up each code in the table below and then derives
// numbers and start positions, which are not stored; saving reverses the lookup.
struct Contents {
  char code;
  std::string_view text;
};

// In the order the item dialog offers them.
constexpr std::array<Contents, 10> kContents{{
    {'Z', "Zip+4"},
    {'A', "Zip Code"},
    {'B', "4 Digit Ext"},
    {'C', "Tax Code"},
    {'S', "State Tax"},
    {'1', "Local Tax 1"},
    {'2', "Local Tax 2"},
    {'3', "Local Tax 3"},
    {'4', "Local Tax 4"},
    {'T', "Total Tax"},
}};

std::vector<LayoutItem> decode(std::string_view layout, bool forImport) {
  std::vector<LayoutItem> items;
  for (const std::string_view entry : layoutEntries(layout)) {
    // Only an import ends at this entry; the editor goes on and shows it as an unused field.
    if (forImport && entry == "###") break;
    const std::string_view known = contentsText(entry[0]);
    LayoutItem item;
    item.field = std::string(known.empty() ? (forImport ? kNotUsed : kUnused) : known);
    item.length = layoutEntryLength(entry);
    items.push_back(std::move(item));
  }
  renumberLayout(items);
  return items;
}

}  // namespace

// The views point into the caller's text, which must outlive them. Entries are counted in
// characters, so one may be longer than three bytes.
std::vector<std::string_view> layoutEntries(std::string_view layout) {
  std::vector<std::string_view> entries;
  const std::string_view text = rt::clipView(layout);
  // Three characters an entry; characters left over after the last whole entry are none.
  const std::size_t count = rt::charCount(text) / 3;
  for (std::size_t k = 0, start = 0; k < count; ++k) {
    const std::size_t length = rt::byteOffset(text.substr(start), 3);
    entries.push_back(text.substr(start, length));
    start += length;
  }
  return entries;
}

// Reads the second and third characters as a number: "A12" gives 12, "A1x" gives 10.
int layoutEntryLength(std::string_view entry) {
  int n = 0;
  for (long place = 2; place <= 3; ++place) {
    const std::string character = rt::sub(entry, place, 1);
    if (character.empty()) break;
    // A digit place that is not a digit counts as 0, as the runtime's number conversion of "0x" reads.
    const char c = character[0];
    n = n * 10 + (character.size() == 1 && c >= '0' && c <= '9' ? c - '0' : 0);
  }
  return n;
}

std::string_view contentsText(char code) {
  for (const Contents& c : kContents)
    if (c.code == code) return c.text;
  return {};
}

// Text that matches no table entry becomes '0', a code the table lacks, so it loads again as an
// unused field.
char contentsCode(std::string_view text) {
  const std::string_view clipped = rt::clipView(text);
  for (const Contents& c : kContents)
    if (c.text == clipped) return c.code;
  return '0';
}

const std::vector<std::string_view>& contentsChoices() {
  static const std::vector<std::string_view> choices = [] {
    std::vector<std::string_view> v;
    for (const Contents& c : kContents) v.push_back(c.text);
    return v;
  }();
  return choices;
}

std::vector<LayoutItem> loadLayout(std::string_view layout) { return decode(layout, false); }
std::vector<LayoutItem> importLayout(std::string_view layout) { return decode(layout, true); }

// Each start is the previous start plus the previous length: lengths 5, 10 and 4 give positions 1,
// 6 and 16.
void renumberLayout(std::vector<LayoutItem>& items) {
  int start = 1, previous = 0, number = 0;
  for (LayoutItem& item : items) {
    item.number = ++number;
    // Kept whole: a start beyond 255 shows as it is rather than wrapping.
    item.position = start + previous;
    start = item.position;
    previous = item.length;
  }
}

std::string saveLayout(const std::vector<LayoutItem>& items) {
  std::string out;
  for (const LayoutItem& item : items) {
    // Stops at the last entry that fits whole, so no entry is cut in two.
    if (out.size() + 3 > kLayoutWidth) break;
    // Only two digits are written, so the upper limit must not exceed 99.
    const int length = std::clamp(item.length, 0, kMaxFieldLength);
    out += contentsCode(item.field);
    out += static_cast<char>('0' + length / 10);
    out += static_cast<char>('0' + length % 10);
  }
  return out;
}

bool layoutTooLong(const std::vector<LayoutItem>& items) {
  return items.size() > static_cast<std::size_t>(kMaxLayoutItems);
}

}  // namespace kesm2::tax
