/*
 * Paints watermarks from two lists: the definitions themselves, and copies of them bound to a
 * single page. placeOnPage only records such a copy; nothing is drawn until apply walks both
 * lists, so placements have to be made before it runs.
 */
#include "kesm2/pdf/pdf_watermarks.h"

namespace kesm2::pdf {

namespace {

void paint(kits::pdf::PdfDocument& doc, const WatermarkDef& w, long page) {
  kits::pdf::PdfDocument::Placement p{w.placeType, w.order, w.align, w.hOffset, w.vOffset, w.opacity, page};
  if (w.kind == 0)
    doc.addTextWatermark(w.textMode, w.color, w.angle, static_cast<double>(w.fontSize), w.lineWidth, p, w.fontName,
                         w.text);
  else if (w.kind == 1)
    doc.addImageWatermark(w.imagePage, static_cast<double>(w.imageWidth), static_cast<double>(w.imageHeight),
                          w.keepAspect == 1, w.angle, p, w.text);
}

long pageOf(kits::pdf::PdfDocument& doc, const WatermarkDef& w) {
  // Page 0 goes with every place type other than the one-page type.
  if (w.placeType != PdfWatermarks::kOnePage) return 0;
  // The last page is resolved at painting time: -1 in a 12-page document becomes 12.
  return w.page == -1 ? doc.getPageCount() : w.page;
}

}  // namespace

void PdfWatermarks::placeOnPage(long n, long page) {
  if (n < 1 || n > count()) return;
  const auto& def = definitions_[static_cast<std::size_t>(n - 1)];
  if (def.placeType != kOnePage) return;
  // A copy is placed, so the definition keeps its own page and can be placed again on other pages.
  WatermarkDef copy = def;
  copy.page = page;
  placements_.push_back(std::move(copy));
}

void PdfWatermarks::apply(kits::pdf::PdfDocument& document) const {
  for (const auto& w : definitions_) {
    if (w.placeType == kOnePage && w.page == 0) continue;  // waits for a marker
    paint(document, w, pageOf(document, w));
  }
  for (const auto& w : placements_) paint(document, w, pageOf(document, w));
}

}  // namespace kesm2::pdf
