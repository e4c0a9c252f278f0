// Header-click sort keys.
#include "kesm2/colvane/engine/header_sort.h"

#include <algorithm>

namespace kesm2 {

// Edits the list of sort keys that header clicks build up and formats the mark of a sorted column.
// A click looks its column up, changes the entries, then renumbers them, so the rank that mark
// prints is the entry's position. No column is held twice, because one is added only after the
// lookup fails.
std::vector<HeaderSortEntry>::iterator HeaderSort::find(int column) {
  return std::find_if(entries_.begin(), entries_.end(), [column](const HeaderSortEntry& e) { return e.column == column; });
}

void HeaderSort::click(HeaderClick kind, int column) {
  auto at = find(column);
  const bool present = at != entries_.end();
  auto flip = [](HeaderSortEntry& e) { e.direction = e.direction == '+' ? '-' : '+'; };
  switch (kind) {
    case HeaderClick::Plain:
      if (present) {
        // Copied out first, because assigning the new list ends the life of the entry that at
        // points to.
        HeaderSortEntry kept = *at;
        flip(kept);
        entries_ = {kept};
      } else {
        entries_ = {{column, '+', 1}};
      }
      break;
    case HeaderClick::AddLevel:
      if (present) flip(*at);
      else if (entries_.size() < kMostHeaderSortKeys) entries_.push_back({column, '+', 0});
      break;
    case HeaderClick::RemoveLevel:
      if (present) entries_.erase(at);
      break;
  }
  // Taking out the first of three keys leaves ranks 2 and 3, which become 1 and 2 here.
  int order = 0;
  for (HeaderSortEntry& e : entries_) e.order = ++order;
}

std::string HeaderSort::mark(int column) const {
  for (const HeaderSortEntry& e : entries_) {
    if (e.column != column) continue;
    std::string m = "[" + std::string(1, e.direction);
    if (entries_.size() >= 2) m += std::to_string(e.order);
    return m + "]";
  }
  return "";
}

}  // namespace kesm2
