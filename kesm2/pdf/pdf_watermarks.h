// The watermarks of an output file: definitions, and placements on single pages made by watermark
// markers found in the pages.
#pragma once
#include <string>
#include <vector>

#include "platform/kits/pdf/pdf_document.h"

namespace kesm2::pdf {

struct WatermarkDef {
  std::string description;
  long kind = 0;       // 0 text, 1 image; others are skipped
  long placeType = 0;  // 5 = on one page only
  long order = 0;
  long opacity = 255;
  long align = 0;
  double hOffset = 0, vOffset = 0;
  long page = 0;  // one-page watermark: 1-based, -1 the last page, 0 only where a marker places it
  std::string fontName;  // a font name or a standard-font number
  long fontSize = 0;
  long textMode = 0;
  double lineWidth = 0;
  long color = 0;
  long imagePage = 1;
  long imageWidth = 0, imageHeight = 0;
  long keepAspect = 0;
  long angle = 0;
  std::string text;  // the text, or the image file
};

class PdfWatermarks {
 public:
  static constexpr long kOnePage = 5;
  void define(WatermarkDef def) { definitions_.push_back(std::move(def)); }
  long count() const { return static_cast<long>(definitions_.size()); }
  // A copy of definition n on `page`, when n exists and is a one-page watermark.
  void placeOnPage(long n, long page);
  void clearPlacements() { placements_.clear(); }
  // Paints the definitions (those waiting for a marker excepted) and then the placements.
  void apply(kits::pdf::PdfDocument& document) const;
  const std::vector<WatermarkDef>& placements() const { return placements_; }

 private:
  std::vector<WatermarkDef> definitions_;
  std::vector<WatermarkDef> placements_;
};

}  // namespace kesm2::pdf
