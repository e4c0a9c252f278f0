// The annotations of an output file: six kinds of annotation defined by a caller, each on its own page
// or only where an annotation marker in the pages places it, with one common style.
#pragma once
#include <string>
#include <vector>

#include "platform/kits/pdf/pdf_document.h"

namespace kesm2::pdf {

struct AnnotationStyle {
  long opacity = 255, color = 0, flags = 0, borderWidth = 0, borderType = 0, dashCount = 0, dashArray = 0;
};

struct AnnotationDef {
  enum Kind : long { ThreeD = 1, GotoAction = 2, LaunchAction = 3, Line = 4, Link = 5, TextNote = 6 };
  long kind = TextNote;
  std::string title, contents;
  long page = 0;  // 1-based, -1 the last page, 0 only where a marker places it
  kits::pdf::Rect rect;  // for a placed annotation right and bottom are its width and height
  AnnotationStyle style;
  // 3D
  long option = 0;
  std::vector<double> camera;  // at most 12
  double co = 0, fov = 0;
  long backColor = 0;
  std::string file3D, extName, altImage;
  // go-to
  long targetPage = 0, mode = 0;
  double values[4] = {0, 0, 0, 0};
  // launch
  std::string fileName, parameters;
  long operation = 0;
  // line
  long startX = 0, startY = 0, startStyle = 0, endX = 0, endY = 0, endStyle = 0, interiorColor = 0;
  // link
  std::string url;
  // text note
  long iconType = 0;
};

struct AnnotationPlacement {
  long index = 0, page = 0;
  double left = 0, top = 0;  // 0 = the annotation's own
};

class PdfAnnotationList {
 public:
  // The common style: opacity 0..255.
  long setStyle(long opacity, long color, long flags, long borderWidth, long borderType, long dashCount, long dashArray);
  const kits::pdf::AnnotationInfo& style() const { return info_; }

  void add(AnnotationDef def) { annotations_.push_back(std::move(def)); }
  long count() const { return static_cast<long>(annotations_.size()); }
  void placeOnPage(long n, long page, double x, double y);
  const std::vector<AnnotationPlacement>& placements() const { return placements_; }
  void clearPlacements() { placements_.clear(); }
  // The rectangle of a placement (left, top, right = left + width, bottom = top - height).
  kits::pdf::Rect placedRect(const AnnotationPlacement& p) const;
  long apply(kits::pdf::PdfDocument& document) const;

 private:
  void addTo(kits::pdf::PdfDocument& doc, const AnnotationDef& a, long page, const kits::pdf::Rect& r) const;

  kits::pdf::AnnotationInfo info_{};
  std::vector<AnnotationDef> annotations_;
  std::vector<AnnotationPlacement> placements_;
};

}  // namespace kesm2::pdf
