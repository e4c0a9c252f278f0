// The PDF creation document: a new PDF built page by page from our page files. LoadImages reads one
// page file (a placeable metafile) as one image, a display list; PlaceImage replays it with PoDoFo's
// painter into a rectangle of the current page, y flipped (the rectangle's y is measured from the top,
// as the suite's library had it). Fonts come through fontconfig with their metric twins
// (font_substitution.h) and are embedded unless the embedding list says otherwise.
//
// Mapping of the creation library's settings: SetCompression with a non-zero switch writes compact
// (compressed) objects, its six other values have no counterpart and are ignored; the link analyser has
// none either (stored, no effect); font embedding mode 1 embeds a family, 2 keeps it out.
#pragma once
#include <string>
#include <string_view>

#include "platform/kits/pdf/pdf_document.h"

namespace kits::pdf {

class PdfPageDocument : public PdfDocument {
 public:
  PdfPageDocument();
  ~PdfPageDocument() override;

  // Opens a new empty document; refused while one is open.
  long init(bool useBlankName, long option, std::string_view fileName = {});
  long kill() override;
  long releaseDocument() override;

  long setAnnotationDefaults(long opacity, long color, long flags, long borderWidth, long borderType, long dashCount,
                             long dashArray);
  long setCompression(long enabled, long text, long ascii, long color, long jpegQuality, long indexed, long mono);
  long enableLinkAnalyzer(long flag);
  long setEmbeddingOptions(long allow, long force, long third);
  long clearNoEmbedList();
  long setFontEmbedding(long mode, std::string_view fontName);

  // Reads a page file as one image; -1 when it is not a placeable metafile.
  long loadImages(std::string_view imageFile);
  long getImage(long n);  // n when loaded, else -1

  long setPageFormat(long orientation, long units, double width, double height, double lrMargin, double tbMargin);
  long addPage();
  long newPage(long orientation, long units, double width, double height, double lrMargin, double tbMargin);
  long placeImage(long n, double x, double y, double width, double height);
  long endPage();
  long writeDocumentTo(bool useOwnName, long flags, long marker, std::string_view fileName);

  bool pageInit() const { return pageInit_; }
  double pageWidth() const { return pageWidth_; }
  double pageHeight() const { return pageHeight_; }
  double lrMargin() const { return lrMargin_; }
  double tbMargin() const { return tbMargin_; }
  // The size of the page last added (width, height in points), for tests of the orientation rule.
  double lastPageWidth() const { return lastPageWidth_; }
  double lastPageHeight() const { return lastPageHeight_; }

 private:
  bool pageInit_ = false;
  long orientation_ = 0;
  double pageWidth_ = 0, pageHeight_ = 0, lrMargin_ = 0, tbMargin_ = 0;
  double lastPageWidth_ = 0, lastPageHeight_ = 0;
  bool pageOpen_ = false;
  bool linkAnalyzer_ = false;
};

}  // namespace kits::pdf
