// The bookmarks of an output file: entries defined by a caller, and copies placed by bookmark markers
// found in the pages. Applied to a document as an outline tree by level.
#pragma once
#include <string_view>
#include <vector>

#include "platform/kits/pdf/pdf_document.h"

namespace kesm2::pdf {

class PdfBookmarks {
 public:
  // The destination given to bookmarks added from now on; empties the list.
  long setDestination(long fitType, float left, float right, float top, float bottom, float zoom);
  void add(long page, long level, std::string_view title);
  // Entry n takes `page` (and the title unless keepTitle); an entry that has a page already is copied.
  void setFromMarker(long n, long page, bool keepTitle, std::string_view title);
  long count() const { return static_cast<long>(items_.size()); }
  void clear() { items_.clear(); }
  // -1 for an empty list, else the result of setting the document's bookmarks.
  long apply(kits::pdf::PdfDocument& document) const;
  const std::vector<kits::pdf::BookmarkItem>& items() const { return items_; }
  void replaceItems(std::vector<kits::pdf::BookmarkItem> items) { items_ = std::move(items); }

 private:
  kits::pdf::Destination info_{};
  std::vector<kits::pdf::BookmarkItem> items_;
};

}  // namespace kesm2::pdf
