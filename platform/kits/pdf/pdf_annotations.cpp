// Annotations and actions on the pages of an editing document.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/kits/pdf/pdf_library.h"
#include "platform/runtime/core/text.h"

namespace kits::pdf {

using namespace PoDoFo;

namespace {

// The rectangle (top above bottom, in points from the page's lower left corner) as PoDoFo's.
PdfRect pdfRect(const Rect& r) {
  // Swapped corners are put in order so that width and height never come out negative: left 50,
  // right 20, top 100, bottom 300 becomes x 20, y 100, width 30, height 200.
  const double bottom = std::min(r.top, r.bottom), top = std::max(r.top, r.bottom);
  const double left = std::min(r.left, r.right), right = std::max(r.left, r.right);
  return PdfRect(left, bottom, right - left, top - bottom);
}

// Puts the shared look on an annotation made through PoDoFo. Opacity goes straight into the
// dictionary under "CA"; the two zeros before the border width leave the corners square.
void applyInfo(PdfAnnotation& a, const AnnotationInfo& info) {
  double r, g, b;
  colorComponents(info.color, r, g, b);
  a.SetColor(r, g, b);
  a.SetFlags(static_cast<pdf_uint32>(info.flags));
  a.SetBorderStyle(0, 0, info.borderWidth);
  a.GetObject()->GetDictionary().AddKey("CA", PdfVariant(info.opacity));
}

// A new annotation of the page. PoDoFo stamps it with the time through the C library's shared time-zone
// state, so it is made under the process's lock (pdf_library.h).
PdfAnnotation* newAnnotation(PdfPage& page, EPdfAnnotation type, const Rect& r) {
  const std::lock_guard<std::mutex> lock(PdfDocument::Library::processLock());
  return page.CreateAnnotation(type, pdfRect(r));
}

// The page, or none when the number is outside the document.
PdfPage* pageOf(PdfMemDocument& doc, long page) {
  // Callers count pages from 1 and PoDoFo from 0, so page 1 is index 0. The range test comes
  // before the narrowing to int, so an oversized long gives null instead of wrapping onto a real
  // page.
  return page >= 1 && page <= doc.GetPageCount() ? doc.GetPage(static_cast<int>(page - 1)) : nullptr;
}

}  // namespace

long PdfDocument::setAnnotationInfo(const AnnotationInfo& info) {
  if (!needDocument()) return -1;
  if (info.opacity < 0 || info.opacity > 1) return refuse();
  // Reached when the opacity is within 0 to 1; a refused call leaves the earlier stored settings
  // as they were.
  lib_->annotationInfo = info;
  return succeed();
}

long PdfDocument::addTextAnnotation(long page, long iconType, const Rect& r, const AnnotationInfo& info,
                                    std::string_view contents, std::string_view title) {
  if (!needDocument()) return -1;
  PdfPage* target = pageOf(lib_->doc, page);
  if (!target) return refuse();
  return guarded([&] {
    static constexpr const char* kIcons[] = {"Note", "Comment", "Help", "Insert", "Key", "NewParagraph", "Paragraph"};
    PdfAnnotation* a = newAnnotation(*target, ePdfAnnotation_Text, r);
    a->SetContents(pdfText(rt::clip(contents)));
    a->SetTitle(pdfText(rt::clip(title)));
    // An icon number outside 0 to 6 falls back to the first name: 2 gives "Help", while 7 and -1
    // give "Note".
    a->GetObject()->GetDictionary().AddKey("Name", PdfName(kIcons[iconType >= 0 && iconType < 7 ? iconType : 0]));
    applyInfo(*a, info);
    return succeed();
  });
}

long PdfDocument::addLink(long page, const Rect& r, const AnnotationInfo& info, std::string_view url) {
  if (!needDocument()) return -1;
  PdfPage* target = pageOf(lib_->doc, page);
  if (!target) return refuse();
  return guarded([&] {
    PdfAnnotation* a = newAnnotation(*target, ePdfAnnotation_Link, r);
    PdfAction action(ePdfAction_URI, &lib_->doc);
    // The address does not go through pdfText as the visible texts do, so outgoingText does not
    // convert it and it is stored as a plain string, which is what a URI entry takes.
    action.SetURI(PdfString(rt::clip(url)));
    a->SetAction(action);
    applyInfo(*a, info);
    return succeed();
  });
}

// Builds on PoDoFo's plain line annotation and adds by hand the keys for end points, end styles
// and fill colour. The rectangle is taken as given and is not computed from the end points, so the
// caller has to pass one that encloses the line.
long PdfDocument::addLineAnnotation(long page, long startX, long startY, long startStyle, long endX, long endY,
                                    long endStyle, long interiorColor, const Rect& r, const AnnotationInfo& info,
                                    std::string_view contents, std::string_view title) {
  if (!needDocument()) return -1;
  PdfPage* target = pageOf(lib_->doc, page);
  if (!target) return refuse();
  return guarded([&] {
    static constexpr const char* kEnds[] = {"None", "Square", "Circle", "Diamond", "OpenArrow", "ClosedArrow"};
    PdfAnnotation* a = newAnnotation(*target, ePdfAnnotation_Line, r);
    a->SetContents(pdfText(rt::clip(contents)));
    a->SetTitle(pdfText(rt::clip(title)));
    auto& d = a->GetObject()->GetDictionary();
    PdfArray line;
    // The order is fixed by the format: start x, start y, end x, end y.
    for (long v : {startX, startY, endX, endY}) line.push_back(PdfVariant(static_cast<double>(v)));
    d.AddKey("L", line);
    PdfArray ends;
    // The start style must come first, matching the order of the points in "L". Unknown styles
    // become "None": 4 gives "OpenArrow", 6 or -1 gives "None".
    ends.push_back(PdfName(kEnds[startStyle >= 0 && startStyle < 6 ? startStyle : 0]));
    ends.push_back(PdfName(kEnds[endStyle >= 0 && endStyle < 6 ? endStyle : 0]));
    d.AddKey("LE", ends);
    double cr, cg, cb;
    colorComponents(interiorColor, cr, cg, cb);
    PdfArray ic;
    // The interior colour is stored as three components from 0 to 1, which readers take as RGB
    // because of the count.
    for (double v : {cr, cg, cb}) ic.push_back(PdfVariant(v));
    d.AddKey("IC", ic);
    applyInfo(*a, info);
    return succeed();
  });
}

long PdfDocument::addLaunchAction(long page, bool omitParameters, long operation, const Rect& r,
                                  const AnnotationInfo& info, std::string_view parameters, std::string_view fileName) {
  if (!needDocument()) return -1;
  PdfPage* target = pageOf(lib_->doc, page);
  if (!target) return refuse();
  // Checked before anything is created, so a refused call leaves the page without a half-made
  // link.
  if (rt::clip(fileName).empty()) return refuse();
  return guarded([&] {
    PdfAnnotation* a = newAnnotation(*target, ePdfAnnotation_Link, r);
    PdfAction action(ePdfAction_Launch, &lib_->doc);
    auto& d = action.GetObject()->GetDictionary();
    d.AddKey("F", pdfText(rt::clip(fileName)));
    // The general "F" entry names the file by itself; parameters and the operation can be stated
    // only in the Windows-specific dictionary. With omitParameters set, that dictionary is left
    // out, and the operation is then ignored too.
    if (!omitParameters) {
      PdfDictionary win;
      win.AddKey("F", pdfText(rt::clip(fileName)));
      win.AddKey("P", pdfText(rt::clip(parameters)));
      // Operation 1 prints; other values open the file.
      win.AddKey("O", PdfString(operation == 1 ? "print" : "open"));
      d.AddKey("Win", win);
    }
    a->SetAction(action);
    applyInfo(*a, info);
    return succeed();
  });
}

long PdfDocument::addGotoAction(long page, long targetPage, long mode, const double values[4], const Rect& r,
                                const AnnotationInfo& info) {
  if (!needDocument()) return -1;
  PdfPage* target = pageOf(lib_->doc, page);
  if (!target) return refuse();
  // makeDestination fetches the target page without a range check of its own, so the number has to
  // be settled here.
  if (targetPage < 1 || targetPage > lib_->doc.GetPageCount()) return refuse();
  return guarded([&] {
    PdfAnnotation* a = newAnnotation(*target, ePdfAnnotation_Link, r);
    // The fourth value fills the last two fields. makeDestination then reads just the fields that
    // the mode uses, so one array of four numbers serves all modes.
    Destination d{mode, 0, targetPage, values[0], values[1], values[2], values[3], values[3]};
    a->SetDestination(makeDestination(lib_->doc, d));
    applyInfo(*a, info);
    return succeed();
  });
}

// Reads the model file whole, embeds it as a stream object, and hangs a handmade annotation
// dictionary with one default view on the page. As there is no PdfAnnotation here, applyInfo is
// not used: flags and opacity are copied from info, colour and border width are not.
long PdfDocument::add3DAnnotation(long page, long option, const std::vector<double>& camera, double co, double fov,
                                  long backColor, const Rect& r, const AnnotationInfo& info, std::string_view altImage,
                                  std::string_view extName, std::string_view file3D, std::string_view title) {
  (void)altImage;
  if (!needDocument()) return -1;
  PdfPage* target = pageOf(lib_->doc, page);
  if (!target) return refuse();
  std::ifstream in(rt::clip(file3D), std::ios::binary);
  if (!in) return refuse();
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty or unreadable model is refused before the document is touched, so no orphaned stream
  // object is left in it.
  if (in.bad() || data.empty()) return refuse();
  return guarded([&] {
    // PoDoFo has no 3D annotation type: the dictionary is built by hand (ISO 32000 13.6).
    PdfObject* stream = lib_->doc.GetObjects().CreateObject("3D");
    // Without a given name the stream is declared as U3D.
    stream->GetDictionary().AddKey("Subtype", PdfName(rt::clip(extName).empty() ? "U3D" : rt::clip(extName)));
    stream->GetStream()->Set(data.data(), static_cast<pdf_long>(data.size()));
    PdfObject* annot = lib_->doc.GetObjects().CreateObject("Annot");
    auto& d = annot->GetDictionary();
    d.AddKey("Subtype", PdfName("3D"));
    PdfVariant rectVariant;
    pdfRect(r).ToVariant(rectVariant);
    d.AddKey("Rect", rectVariant);
    // The model is an indirect object, as streams must be, so the annotation holds a reference to
    // it.
    d.AddKey("3DD", stream->Reference());
    d.AddKey("Contents", pdfText(rt::clip(title)));
    d.AddKey("F", PdfVariant(static_cast<pdf_int64>(info.flags)));
    d.AddKey("CA", PdfVariant(info.opacity));
    PdfDictionary view;
    view.AddKey("Type", PdfName("3DView"));
    view.AddKey("XN", PdfString("Default"));
    // A camera position is a 3 by 4 matrix of 12 numbers. With another count both "MS" and "C2W"
    // are left out, and the reader uses the view stored in the model itself.
    if (camera.size() == 12) {
      PdfArray c2w;
      for (double v : camera) c2w.push_back(PdfVariant(v));
      view.AddKey("MS", PdfName("M"));
      view.AddKey("C2W", c2w);
    }
    view.AddKey("CO", PdfVariant(co));
    PdfDictionary projection;
    projection.AddKey("Subtype", PdfName("P"));
    projection.AddKey("FOV", PdfVariant(fov));
    view.AddKey("P", projection);
    double br, bg, bb;
    colorComponents(backColor, br, bg, bb);
    PdfDictionary background;
    PdfArray cs;
    for (double v : {br, bg, bb}) cs.push_back(PdfVariant(v));
    background.AddKey("C", cs);
    view.AddKey("BG", background);
    d.AddKey("3DV", view);
    // An empty activation dictionary leaves the reader to its default rules for starting and
    // stopping the model.
    d.AddKey("3DA", PdfDictionary());
    (void)option;
    PdfObject& pageObject = *target->GetObject();
    // A page without annotations has no "Annots" key, so the array is created before it is looked
    // up. GetIndirectKey follows a reference, so the new entry also lands in the right array when
    // the page keeps it as a separate object.
    if (!pageObject.GetDictionary().HasKey("Annots")) pageObject.GetDictionary().AddKey("Annots", PdfArray());
    pageObject.GetIndirectKey("Annots")->GetArray().push_back(annot->Reference());
    return succeed();
  });
}

}  // namespace kits::pdf
