/*
 * Replays a display list of texts, lines, rectangles, polygons and images onto a PDF page.
 * paintDisplayList derives a Mapping from the list's window to the target rectangle, then paints
 * the operations in list order, so later ones cover earlier ones. Texts get their fonts from the
 * library's cache, which holds one entry for a name, bold and italic. Pens and brushes pass
 * through helpers that share one Colours record of what was last written; a colour or line width
 * set on the painter without updating that record would make the helpers skip a change that is
 * needed.
 */
#include "platform/kits/pdf/wmf_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/kits/metafile/wmf_records.h"
#include "platform/kits/fonts/font_substitution.h"

namespace kits::pdf {

using namespace PoDoFo;

PdfFont* PdfDocument::Library::font(const std::string& windowsName, bool bold, bool italic) {
  // The key holds the requested name, not the substituted family, and leaves out the embedding
  // choice: a cached font keeps the choice it was created with.
  const auto key = std::make_tuple(windowsName, bold, italic);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  const std::string family = fonts::substituteFont(windowsName);
  bool embed = embedFonts;
  // An entry for the substituted family overrides the general embedFonts setting.
  if (auto e = embedding.find(family); e != embedding.end()) embed = e->second;
  PdfFont* f = doc.CreateFont(family.c_str(), bold, italic, false, PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                              PdfFontCache::eFontCreationFlags_None, embed);
  if (!f) f = doc.CreateFont("Liberation Sans", bold, italic, false, PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                             PdfFontCache::eFontCreationFlags_None, embed);
  // A null left after the fallback is cached too, so later requests return it without another
  // attempt, and callers must test for it.
  fonts.emplace(key, f);
  return f;
}

namespace {

// Turns window coordinates into PDF points. Window y grows downwards and PDF y upwards, so py
// subtracts: with top 792, orgY 0 and sy 0.072, y 1000 lands at 720.
struct Mapping {
  double x0, top, sx, sy, orgX, orgY;
  double px(double x) const { return x0 + (x - orgX) * sx; }
  double py(double y) const { return top - (y - orgY) * sy; }
};

// The colours and line width the page's content has set so far: each is written again only when it
// changes, not before every text and line (a report page is black throughout).
struct Colours {
  // An empty optional differs from every value, so the first use of a colour or width is written.
  std::optional<std::uint32_t> fill, stroke;
  std::optional<double> width;
};

void setStroke(PdfPainter& p, Colours& now, const kits::wmf::Pen& pen, double scale) {
  if (now.stroke != pen.color) {
    double r, g, b;
    colorComponents(static_cast<long>(pen.color), r, g, b);
    p.SetStrokingColor(r, g, b);
    now.stroke = pen.color;
  }
  // Thin pens are raised to 0.25 points: at scale 0.072 a width of 10 gives 0.72, but a width of 1
  // gives 0.25.
  const double width = std::max(pen.width * scale, 0.25);
  if (now.width != width) {
    p.SetStrokeWidth(width);
    now.width = width;
  }
}
void setFill(PdfPainter& p, Colours& now, std::uint32_t color) {
  if (now.fill == color) return;
  double r, g, b;
  colorComponents(static_cast<long>(color), r, g, b);
  p.SetColor(r, g, b);
  now.fill = color;
}
// The text as the painter draws it. Printable ASCII goes as a plain string: it is drawn with the same
// character codes as the UTF-8 conversion gives it, without that conversion's cost (a report draws
// some fifty texts a page); any other text is converted.
PdfString drawnText(const std::string& text) {
  // Bytes of multibyte UTF-8 characters fail this test whether char is signed (they are negative)
  // or unsigned (they exceed 0x7E).
  const bool printable =
      std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
  return printable ? PdfString(text.data(), static_cast<pdf_long>(text.size())) : pdfText(text);
}

constexpr int kPenNull = 5;
constexpr int kBrushHollow = 1;

void finishPath(PdfPainter& p, Colours& now, const kits::wmf::Pen& pen, const kits::wmf::Brush& brush, double scale) {
  const bool stroke = pen.style != kPenNull;
  const bool fill = brush.style != kBrushHollow;
  if (stroke) setStroke(p, now, pen, scale);
  if (fill) setFill(p, now, brush.color);
  // The path has to be consumed in every case: with neither pen nor brush EndPath discards it, or
  // its points would run into the next shape.
  if (stroke && fill)
    p.FillAndStroke();
  else if (fill)
    p.Fill();
  else if (stroke)
    p.Stroke();
  else
    p.EndPath();
}

}  // namespace

void paintDisplayList(PdfDocument::Library& lib, PdfPainter& painter, const kits::wmf::DisplayList& list, double x,
                      double top, double width, double height) {
  namespace wmf = kits::wmf;
  // An extent of 0 is replaced by 1 to keep the divisions below defined. A negative extent stays
  // and mirrors its axis.
  const double extX = list.windowExtX != 0 ? list.windowExtX : 1;
  const double extY = list.windowExtY != 0 ? list.windowExtY : 1;
  const Mapping m{x, top, width / extX, height / extY, list.windowOrgX, list.windowOrgY};
  // Font heights and pen widths need a positive factor even when the axis is mirrored; the
  // vertical one serves for both.
  const double scale = std::fabs(m.sy);
  Colours now;
  for (const auto& op : list.ops) {
    if (const auto* t = std::get_if<wmf::TextOp>(&op)) {
      PdfFont* f = lib.font(t->font.face, t->font.weight >= 600, t->font.italic);
      if (!f) continue;
      // The cached font object is shared by texts of different sizes, so size and underline are
      // set anew for each text, before it is measured or drawn.
      f->SetFontSize(static_cast<float>(std::max(t->font.height * scale, 1.0)));
      f->SetUnderlined(t->font.underline);
      painter.SetFont(f);
      setFill(painter, now, t->color);
      double px = m.px(t->x), py = m.py(t->y);
      // In the Windows constants centre (6) contains the bit of right (2), so the masked value is
      // compared as a whole. The baseline test below compares the same way, because baseline (24)
      // contains the bit of bottom (8).
      const std::uint16_t horizontal = t->align & wmf::kTaCenter;
      if (horizontal == wmf::kTaCenter || horizontal == wmf::kTaRight) {
        const double w = f->GetFontMetrics()->StringWidth(pdfText(t->text));
        px -= horizontal == wmf::kTaCenter ? w / 2 : w;
      }
      // The metafile places text by its top unless the baseline is asked for.
      if ((t->align & wmf::kTaBaseline) != wmf::kTaBaseline) py -= f->GetFontMetrics()->GetAscent();
      // An underline is as long as the painter measures the text: that stays the converted text's width.
      painter.DrawText(px, py, t->font.underline ? pdfText(t->text) : drawnText(t->text));
    } else if (const auto* l = std::get_if<wmf::LineOp>(&op)) {
      if (l->pen.style == kPenNull) continue;
      setStroke(painter, now, l->pen, scale);
      painter.DrawLine(m.px(l->x1), m.py(l->y1), m.px(l->x2), m.py(l->y2));
    } else if (const auto* r = std::get_if<wmf::RectOp>(&op)) {
      const double left = m.px(std::min(r->left, r->right)), right = m.px(std::max(r->left, r->right));
      const double upper = m.py(std::min(r->top, r->bottom)), lower = m.py(std::max(r->top, r->bottom));
      // Rectangle wants the lower left corner and positive sizes, whichever way the metafile gave
      // its corners.
      painter.Rectangle(left, std::min(upper, lower), right - left, std::fabs(upper - lower));
      finishPath(painter, now, r->pen, r->brush, scale);
    } else if (const auto* p = std::get_if<wmf::PolyOp>(&op)) {
      // The first point is read unconditionally, so a PolyOp must hold at least one.
      painter.MoveTo(m.px(p->points[0].first), m.py(p->points[0].second));
      for (std::size_t i = 1; i < p->points.size(); ++i) painter.LineTo(m.px(p->points[i].first), m.py(p->points[i].second));
      // An open polyline is only stroked; its brush is ignored.
      if (p->closed) {
        painter.ClosePath();
        finishPath(painter, now, p->pen, p->brush, scale);
      } else if (p->pen.style != kPenNull) {
        setStroke(painter, now, p->pen, scale);
        painter.Stroke();
      } else {
        painter.EndPath();
      }
    } else if (const auto* img = std::get_if<wmf::ImageOp>(&op)) {
      PdfImage image(&lib.doc);
      PdfMemoryInputStream in(reinterpret_cast<const char*>(img->rgb.data()), static_cast<pdf_long>(img->rgb.size()));
      image.SetImageData(static_cast<unsigned>(img->pixelsWide), static_cast<unsigned>(img->pixelsHigh), 8, &in);
      const double w = std::fabs(img->width * m.sx), h = std::fabs(img->height * scale);
      // DrawImage anchors the lower left corner, so the height is taken off the mapped top. Its
      // last arguments are scales: 200 pixels across 50 points give 0.25.
      painter.DrawImage(m.px(img->x), m.py(img->y) - h, &image, w / img->pixelsWide, h / img->pixelsHigh);
    }
  }
}

}  // namespace kits::pdf
