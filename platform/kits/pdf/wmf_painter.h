// Internal: replays a page file's display list with PoDoFo's painter into a rectangle of a PDF page.
#pragma once
#include "platform/kits/pdf/pdf_library.h"

namespace kits::pdf {

// Draws `list` into the rectangle whose top left corner is (x, top) in PDF coordinates (y up), `width`
// by `height` points, with fonts of `lib`.
void paintDisplayList(PdfDocument::Library& lib, PoDoFo::PdfPainter& painter, const kits::wmf::DisplayList& list,
                      double x, double top, double width, double height);

}  // namespace kits::pdf
