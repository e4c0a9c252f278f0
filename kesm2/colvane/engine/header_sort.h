// The sort chosen by clicks on the result list's column headers. A plain click sorts by that column
// alone (a second plain click on it reverses it); Ctrl+click adds the column as the next key (or reverses
// it when it is a key already); Ctrl+Shift+click takes it out. The entries live as long as the window.
#pragma once
#include <string>
#include <vector>

namespace kesm2 {

struct HeaderSortEntry {
  int column = 0;        // list column = UsedQueue row number
  char direction = '+';  // '+' ascending, '-' descending
  int order = 0;         // rank among the keys, 1 = first
};

enum class HeaderClick { Plain, AddLevel, RemoveLevel };

// The DataQueue sort text holds 50 characters: eight keys of six ("-DQ21,") fit. A ninth Ctrl+click
// changes nothing, so the text never loses a key halfway.
inline constexpr std::size_t kMostHeaderSortKeys = 8;

class HeaderSort {
 public:
  // Applies one click on column `column`; the ranks are renumbered to the entries' positions.
  void click(HeaderClick kind, int column);
  // "+DQ3,-DQ21": the entries in order, each by the DataQueue slot of its column (slotOf(column)).
  template <class SlotOf>
  std::string sortText(SlotOf slotOf) const {
    std::string text;
    for (const HeaderSortEntry& e : entries_) text += "," + std::string(1, e.direction) + "DQ" + std::to_string(slotOf(e.column));
    return text.empty() ? text : text.substr(1);
  }
  // The header of a sorted column: its title + "[" + direction + rank (only with two keys or more) + "]";
  // "" for a column that is not a key.
  std::string mark(int column) const;
  const std::vector<HeaderSortEntry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<HeaderSortEntry>::iterator find(int column);
  std::vector<HeaderSortEntry> entries_;
};

}  // namespace kesm2
