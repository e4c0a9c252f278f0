/*
 * Builds the bookmark items that apply hands to a document. setDestination comes before add, since
 * it empties the list and its values are copied into each item added later. Copies from
 * setFromMarker go to the end, so the numbers of earlier items do not change.
 */
#include "kesm2/pdf/pdf_bookmarks.h"

#include "kesm2/pdf/file_name_parts.h"
#include "platform/runtime/core/text.h"

namespace kesm2::pdf {

namespace {
constexpr long kDestinationMask = 62;  // every destination value applies
}

long PdfBookmarks::setDestination(long fitType, float left, float right, float top, float bottom, float zoom) {
  items_.clear();
  info_ = kits::pdf::Destination{fitType, kDestinationMask, 0, left, top, right, bottom, zoom};
  return 0;
}

void PdfBookmarks::add(long page, long level, std::string_view title) {
  kits::pdf::BookmarkItem item;
  item.title = rt::sub(rt::trim(title), 1, 512);
  item.level = level;
  item.dest = info_;
  item.dest.mask = kDestinationMask;
  item.dest.page = page;
  items_.push_back(std::move(item));
}

void PdfBookmarks::setFromMarker(long n, long page, bool keepTitle, std::string_view title) {
  if (n < 1 || n > count()) return;
  auto& entry = items_[static_cast<std::size_t>(n - 1)];
  if (!keepTitle) entry.title = rt::sub(title, 1, 512);
  // Page 0 means not placed yet: a first marker on page 3 fills the entry, and a second on page 7
  // appends a copy.
  if (entry.dest.page == 0) {
    entry.dest.page = page;
    return;
  }
  // One definition can mark several places: a copy for each further one.
  kits::pdf::BookmarkItem copy = entry;
  copy.dest.page = page;
  items_.push_back(std::move(copy));
}

long PdfBookmarks::apply(kits::pdf::PdfDocument& document) const {
  if (items_.empty()) return -1;
  return document.setBookmarks(items_);
}

}  // namespace kesm2::pdf
