/*
 * Collects annotation definitions and placements and writes both into a document on apply. A
 * placement holds only a 1-based index into annotations_; definitions are only ever appended, so
 * that index keeps its meaning. apply sets the common style, adds the definitions that name a
 * page, then adds one more annotation per placement, and addTo picks the document call for the
 * kind.
 */
#include "kesm2/pdf/pdf_annotation_list.h"

namespace kesm2::pdf {

long PdfAnnotationList::setStyle(long opacity, long color, long flags, long borderWidth, long borderType,
                                 long dashCount, long dashArray) {
  // Opacity becomes a fraction: 255 gives 1.0 and 51 gives 0.2.
  info_ = kits::pdf::AnnotationInfo{static_cast<double>(opacity) / 255.0, color, flags,
                                    static_cast<double>(borderWidth), borderType, dashCount, dashArray};
  return 0;
}

void PdfAnnotationList::placeOnPage(long n, long page, double x, double y) {
  // The index is checked against the current count, so a definition must be added before it is
  // placed.
  if (n < 1 || n > count() || page < 1) return;
  placements_.push_back({n, page, x > 0 ? x : 0, y > 0 ? y : 0});
}

kits::pdf::Rect PdfAnnotationList::placedRect(const AnnotationPlacement& p) const {
  const auto& a = annotations_[static_cast<std::size_t>(p.index - 1)];
  const double left = p.left != 0 ? p.left : a.rect.left;
  const double top = p.top != 0 ? p.top : a.rect.top;
  // Height is subtracted because y grows upwards. A definition with left 100, top 700, width 200
  // and height 50, placed at left 0 and top 500, gives left 100, top 500, right 300, bottom 450.
  return {left, top, left + a.rect.right, top - a.rect.bottom};
}

void PdfAnnotationList::addTo(kits::pdf::PdfDocument& doc, const AnnotationDef& a, long page,
                              const kits::pdf::Rect& r) const {
  const kits::pdf::AnnotationInfo own{static_cast<double>(a.style.opacity) / 255.0, a.style.color, a.style.flags,
                                      static_cast<double>(a.style.borderWidth), a.style.borderType,
                                      a.style.dashCount, a.style.dashArray};
  // The results are not checked: an annotation the document refuses is left out.
  switch (a.kind) {
    case AnnotationDef::ThreeD:
      doc.add3DAnnotation(page, a.option, a.camera, a.co, a.fov, a.backColor, r, own, a.altImage, a.extName, a.file3D,
                          a.title);
      break;
    case AnnotationDef::GotoAction:
      doc.addGotoAction(page, a.targetPage, a.mode, a.values, r, own);
      break;
    case AnnotationDef::LaunchAction:
      doc.addLaunchAction(page, false, a.operation, r, own, a.parameters, a.fileName);
      break;
    case AnnotationDef::Line:
      doc.addLineAnnotation(page, a.startX, a.startY, a.startStyle, a.endX, a.endY, a.endStyle, a.interiorColor, r,
                            own, a.contents, a.title);
      break;
    case AnnotationDef::Link:
      doc.addLink(page, r, own, a.url);
      break;
    case AnnotationDef::TextNote:
      doc.addTextAnnotation(page, a.iconType, r, own, a.contents, a.title);
      break;
    default:
      break;
  }
}

long PdfAnnotationList::apply(kits::pdf::PdfDocument& document) const {
  document.setAnnotationInfo(info_);
  for (const auto& a : annotations_) {
    if (a.page == 0) continue;
    // The page count is read here, so -1 means the last page at the time of apply.
    addTo(document, a, a.page == -1 ? document.getPageCount() : a.page, a.rect);
  }
  for (const auto& p : placements_) {
    const auto& a = annotations_[static_cast<std::size_t>(p.index - 1)];
    addTo(document, a, p.page == -1 ? document.getPageCount() : p.page, placedRect(p));
  }
  return 0;
}

}  // namespace kesm2::pdf
