// Watermarks: a text or an image painted over (or on) finished pages.
#include <cmath>

#include "platform/kits/fonts/font_substitution.h"
#include "platform/kits/pdf/pdf_library.h"
#include "platform/runtime/core/text.h"

namespace kits::pdf {

using namespace PoDoFo;

namespace {

// The placeType that limits a placement to the page in p.page; any other value covers the whole
// document.
constexpr long kOnePage = 5;

// The pages a placement covers (0-based), or none when its page is outside the document.
std::vector<int> placementPages(PdfMemDocument& doc, const PdfDocument::Placement& p) {
  const int count = doc.GetPageCount();
  std::vector<int> pages;
  if (p.placeType == kOnePage) {
    // p.page counts from 1: in a document of 3 pages, page 3 gives index 2, while 0 and 4 give an
    // empty list, for which nothing is painted.
    if (p.page >= 1 && p.page <= count) pages.push_back(static_cast<int>(p.page - 1));
    return pages;
  }
  for (int i = 0; i < count; ++i) pages.push_back(i);
  return pages;
}

// Paints `draw` (which draws a box of w x h with its lower left corner at 0, 0) on each page, rotated by
// `angle` degrees about its centre, centred on the page or at the offsets, with the opacity.
template <class Draw>
void paintOnPages(PdfMemDocument& doc, const std::vector<int>& pages, const PdfDocument::Placement& p, double angle,
                  double w, double h, Draw&& draw) {
  PdfExtGState state(&doc);
  // The opacity comes as 0 to 255 and is clamped before it is scaled to the 0 to 1 of PDF, so 51
  // gives 0.2 and 300 gives 1.
  const double opacity = std::clamp(static_cast<double>(p.opacity), 0.0, 255.0) / 255.0;
  state.SetFillOpacity(static_cast<float>(opacity));
  state.SetStrokeOpacity(static_cast<float>(opacity));
  for (int index : pages) {
    PdfPage* page = doc.GetPage(index);
    const PdfRect box = page->GetPageSize();
    // With align 0 the offsets shift the box from the page's centre; otherwise they are its lower
    // left corner before rotation. On a page 612 wide, a box 100 wide with xOffset 10 gets cx 316
    // in the first case and 60 in the second.
    const double cx = p.align == 0 ? box.GetWidth() / 2 + p.xOffset : p.xOffset + w / 2;
    const double cy = p.align == 0 ? box.GetHeight() / 2 + p.yOffset : p.yOffset + h / 2;
    PdfPainter painter;
    painter.SetPage(page);
    // Save and Restore bracket the opacity and the matrix, so neither carries over to what is
    // painted on the page afterwards.
    painter.Save();
    painter.SetExtGState(&state);
    const double rad = angle * M_PI / 180.0;
    // The matrix must send the box's centre (w/2, h/2) to (cx, cy). At 90 degrees c is 0 and s is
    // 1, so the translation becomes (cx + h/2, cy - w/2). Positive angles turn counterclockwise.
    const double c = std::cos(rad), s = std::sin(rad);
    // Move to the centre, rotate, then back by half the box.
    painter.SetTransformationMatrix(c, s, -s, c, cx - (c * w / 2 - s * h / 2), cy - (s * w / 2 + c * h / 2));
    draw(painter);
    painter.Restore();
    painter.FinishPage();
  }
}

}  // namespace

long PdfDocument::addTextWatermark(long mode, long fillColor, long angle, double fontSize, double lineWidth,
                                   const Placement& p, std::string_view fontName, std::string_view text) {
  if (!needDocument()) return -1;
  const std::string t = rt::trim(text);
  // The limit of 255 counts bytes of the trimmed text, not characters. Writing the size test as
  // !(fontSize > 0) also refuses a NaN. Modes 0 to 7 are the text rendering modes of PDF, which
  // makes the later cast valid.
  if (t.empty() || t.size() > 255 || !(fontSize > 0) || mode < 0 || mode > 7) return refuse();
  return guarded([&] {
    std::string face = standardFontName(rt::trim(fontName));
    // Both flags are read before the style words are cut from the name: "Arial Bold Italic" sets
    // both and leaves "Arial" to be substituted.
    const bool bold = face.find(" Bold") != std::string::npos, italic = face.find(" Italic") != std::string::npos;
    for (const char* style : {" Bold", " Italic"})
      if (auto at = face.find(style); at != std::string::npos) face.erase(at, std::string_view(style).size());
    PdfFont* font = lib_->doc.CreateFont(fonts::substituteFont(face).c_str(), bold, italic, false,
                                         PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                                         PdfFontCache::eFontCreationFlags_None, true);
    if (!font) return fail(kLibraryBase);
    // The size must be set before measuring, since the width and line spacing below depend on it.
    font->SetFontSize(static_cast<float>(fontSize));
    const PdfString s = pdfText(t);
    const double w = font->GetFontMetrics()->StringWidth(s);
    const double h = font->GetFontMetrics()->GetLineSpacing();
    double r, g, b;
    colorComponents(fillColor, r, g, b);
    paintOnPages(lib_->doc, placementPages(lib_->doc, p), p, static_cast<double>(angle), w, h, [&](PdfPainter& painter) {
      painter.SetFont(font);
      painter.SetColor(r, g, b);
      // The rendering mode may fill the glyphs, stroke them or do both, so both colours are set.
      painter.SetStrokingColor(r, g, b);
      painter.SetStrokeWidth(lineWidth);
      painter.SetTextRenderingMode(static_cast<EPdfTextRenderingMode>(mode));
      // DrawText places the baseline. The descent is negative, so subtracting it lifts the text
      // until its descenders rest on the bottom of the box.
      painter.DrawText(0, -font->GetFontMetrics()->GetDescent(), s);
    });
    return succeed();
  });
}

long PdfDocument::addImageWatermark(long imagePage, double width, double height, bool keepAspect, long angle,
                                    const Placement& p, std::string_view imageFile) {
  if (!needDocument()) return -1;
  const std::string file = rt::trim(imageFile);
  if (file.empty() || imagePage < 1) return refuse();
  return guarded([&] {
    PdfImage image(&lib_->doc);
    image.LoadFromFile(file.c_str());
    // A width or height of 0 or less falls back to the image's own, one pixel to one PDF unit.
    double w = width > 0 ? width : image.GetWidth();
    double h = height > 0 ? height : image.GetHeight();
    if (keepAspect && image.GetWidth() > 0 && image.GetHeight() > 0) {
      // The smaller ratio makes the image fit the box both ways: 200 x 100 pixels in a box of 100
      // x 100 scale by 0.5 to 100 x 50.
      const double scale = std::min(w / image.GetWidth(), h / image.GetHeight());
      w = image.GetWidth() * scale;
      h = image.GetHeight() * scale;
    }
    paintOnPages(lib_->doc, placementPages(lib_->doc, p), p, static_cast<double>(angle), w, h, [&](PdfPainter& painter) {
      // DrawImage takes scale factors rather than a size, hence the divisions by the pixel counts.
      painter.DrawImage(0, 0, &image, w / image.GetWidth(), h / image.GetHeight());
    });
    return succeed();
  });
}

}  // namespace kits::pdf
