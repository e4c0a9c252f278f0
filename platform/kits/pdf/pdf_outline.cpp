// Bookmarks: a list in document order, each with its depth, becomes the document's outline tree.
#include <algorithm>
#include <cstdlib>

#include "platform/kits/pdf/pdf_library.h"

namespace kits::pdf {

using namespace PoDoFo;

long PdfDocument::setBookmarks(const std::vector<BookmarkItem>& items) {
  if (!needDocument()) return -1;
  if (items.empty()) return succeed();
  return guarded([&] {
    auto& doc = lib_->doc;
    const long pages = doc.GetPageCount();
    // A bookmark that has no page in this document (not yet placed, or past its end) is left out.
    const bool any = std::any_of(items.begin(), items.end(),
                                 [&](const BookmarkItem& i) { return i.dest.page >= 1 && i.dest.page <= pages; });
    if (!any) return succeed();
    // The document's bookmarks are replaced. (The library keeps its outline root once asked for it, so
    // the root stays and loses its items.)
    PdfOutlines* outlines = doc.GetOutlines(ePdfCreateObject);
    while (PdfOutlineItem* first = outlines->First()) first->Erase();
    // The last item made at each depth; a deeper item becomes the last child of the one above it.
    std::vector<PdfOutlineItem*> lastAt;
    for (const auto& item : items) {
      if (item.dest.page < 1 || item.dest.page > pages) continue;
      // A jump of more than one level down hangs under the deepest item there is.
      const std::size_t depth =
          std::min<std::size_t>(static_cast<std::size_t>(std::max(1L, std::labs(item.level))), lastAt.size() + 1);
      const PdfString title = pdfText(item.title);
      const PdfDestination dest = makeDestination(doc, item.dest);
      PdfOutlineItem* made = nullptr;
      if (depth == 1) {
        made = lastAt.empty() ? outlines->CreateRoot(title) : lastAt[0]->CreateNext(title, dest);
        made->SetDestination(dest);
      } else if (lastAt.size() >= depth) {
        made = lastAt[depth - 1]->CreateNext(title, dest);
      } else {
        made = lastAt[depth - 2]->CreateChild(title, dest);
      }
      lastAt.resize(depth);
      lastAt[depth - 1] = made;
      if (item.style & 3)
        made->SetTextFormat(static_cast<EPdfOutlineFormat>(item.style & 3));
      if (item.color != 0) {
        double r, g, b;
        colorComponents(item.color, r, g, b);
        made->SetTextColor(r, g, b);
      }
    }
    return succeed();
  });
}

}  // namespace kits::pdf
