// The PDF editing document: one PDF file read into memory (PoDoFo's PdfMemDocument), edited and
// written again. The PDF writer reopens its merged pages with it to add document information, viewer
// settings, bookmarks, watermarks, annotations, an overlay, encryption and a signature; the merger uses
// it to read files and copy their pages into one.
//
// Every operation answers 0 (success) or -1 (failure) and keeps the cause in lastError(): kRefused for
// a refusal of its own (no document open, an argument out of range), else a library code (pdf_codes.h).
// No exception leaves an operation. Page numbers are 1-based. Texts are UTF-8.
//
// How the suite's library settings map onto PoDoFo 0.9.8:
// - PDF version: the value is the version's two hex digits (20 = 0x14 = PDF 1.4, 0x17 = PDF 1.7); a
//   value outside 0x10..0x17 keeps 1.4. Writing raises it to what an encryption needs (AES-128 1.6,
//   AES-256 1.7).
// - security level 0 none, 1 and 2 AES-128, 3 AES-256 (revision 6); other levels are refused. The
//   permissions are the PDF permission bits (4 print, 8 modify, 16 copy, 32 annotate, 256 fill in,
//   512 accessibility, 1024 assemble, 2048 print high quality).
// - page layout 1..6: single page, one column, two columns left/right, two pages left/right; page mode
//   1..6: none, outlines, thumbnails, full screen, optional content, attachments; 0 leaves either unset.
//   Viewer preferences: bits 1 hide toolbar, 2 hide menu bar, 4 hide window controls, 8 fit window,
//   16 centre window, 32 show the title.
// - destinations (bookmarks, go-to actions): fit type 1 XYZ (left, top, zoom), 2 fit page, 3 fit width
//   (top), 4 fit height (left), 5 fit rectangle, 6 fit bounding box, 7/8 its width/height forms.
// - annotations: text notes, links (URI), lines, launch and go-to actions as PoDoFo annotations; the 3D
//   annotation as a raw dictionary with the file's contents as its 3D stream.
// - watermarks are painted onto the pages (text in a fontconfig font or an image file), with opacity
//   0..255 and rotation; placement type 5 puts one on a single page, others on every page.
// - signing with a certificate handle answers -1 (there is no certificate store here); a PFX file signs
//   through OpenSSL.
// - optimise: stream compression writes compact (compressed) objects; removing named destinations
//   drops the catalogue's /Dests and the names tree's destinations; font optimisation keeps fonts.
// - viewers open through the runtime's shell-open service (xdg-open, an argument vector).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/pdf/pdf_codes.h"

namespace kits::pdf {

// A destination in a document.
struct Destination {
  long fitType = 2;
  long mask = 0;
  long page = 0;  // 1-based; 0 = none
  double left = 0, top = 0, right = 0, bottom = 0, zoom = 0;
};

// One bookmark of a list in document order; level gives its depth (1 = top, the sign is ignored).
struct BookmarkItem {
  std::string title;
  long level = 1;
  long open = 0;
  long style = 0;  // 1 italic, 2 bold
  long color = 0;  // 0x00BBGGRR
  Destination dest;
};

// The common style of annotations: opacity 0.0..1.0, colour 0x00BBGGRR, annotation flags, border.
struct AnnotationInfo {
  double opacity = 1.0;
  long color = 0;
  long flags = 0;
  double borderWidth = 0;
  long borderType = 0;
  long dashCount = 0;
  long dashArray = 0;
};
struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

class PdfDocument {
 public:
  PdfDocument();
  virtual ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Opens an empty library document; refused while one is open.
  long init(bool useBlankName, bool unicode, std::string_view fileName = {});
  virtual long kill();
  virtual long releaseDocument();
  bool isOpen() const;
  long getLastError() const { return lastError_; }
  // Why the last write of a file failed, in words ("No space left on device"); "" otherwise.
  const std::string& lastWriteFailure() const { return writeFailure_; }
  long getImageCount();
  const std::string& fileName() const { return fileName_; }

  long readDocument(bool useOwnName, bool passwordOmitted, std::string_view password, std::string_view fileName);
  long getPageCount();
  // Dates the document's information as modified now, as reading it from a file does.
  long stampModified();

  long setDocumentInfo(long kind, std::string_view text);  // 0 title, 1 subject, 2 author, 3 keywords, 4 creator
  long setTitle(std::string_view t) { return setDocumentInfo(0, t); }
  long setSubject(std::string_view t) { return setDocumentInfo(1, t); }
  long setAuthor(std::string_view t) { return setDocumentInfo(2, t); }
  long setKeywords(std::string_view t) { return setDocumentInfo(3, t); }
  long setCreator(std::string_view t) { return setDocumentInfo(4, t); }
  long setSpecVersion(long value);
  long setPageLayout(long value);
  long setPageMode(long value);
  long setViewerPreferences(long value);

  // Replaces the document's bookmarks by the list, as a tree by level; an empty list changes nothing.
  long setBookmarks(const std::vector<BookmarkItem>& items);

  long setAnnotationInfo(const AnnotationInfo& info);
  long addTextAnnotation(long page, long iconType, const Rect& r, const AnnotationInfo& info, std::string_view contents,
                         std::string_view title);
  long addLink(long page, const Rect& r, const AnnotationInfo& info, std::string_view url);
  long addLineAnnotation(long page, long startX, long startY, long startStyle, long endX, long endY, long endStyle,
                         long interiorColor, const Rect& r, const AnnotationInfo& info, std::string_view contents,
                         std::string_view title);
  long addLaunchAction(long page, bool omitParameters, long operation, const Rect& r, const AnnotationInfo& info,
                       std::string_view parameters, std::string_view fileName);
  long addGotoAction(long page, long targetPage, long mode, const double values[4], const Rect& r,
                     const AnnotationInfo& info);
  long add3DAnnotation(long page, long option, const std::vector<double>& camera, double co, double fov,
                       long backColor, const Rect& r, const AnnotationInfo& info, std::string_view altImage,
                       std::string_view extName, std::string_view file3D, std::string_view title);

  struct Placement {
    long placeType = 0;  // 5 = on `page` only
    long order = 0;
    long align = 0;  // 0 centre; else the offsets from the lower left corner
    double xOffset = 0, yOffset = 0;
    long opacity = 255;
    long page = 0;
  };
  long addTextWatermark(long mode, long fillColor, long angle, double fontSize, double lineWidth, const Placement& p,
                        std::string_view fontName, std::string_view text);
  long addImageWatermark(long imagePage, double width, double height, bool keepAspect, long angle,
                         const Placement& p, std::string_view imageFile);

  // Places the pages of another PDF file over this document's pages: pattern 0 page k on page k, 1 the
  // overlay's last page repeats, 2 the overlay starts again; an overlay at least as long uses 0.
  long overlayFile(long pattern, long alignment, std::string_view password, std::string_view fileName);
  // The source's pages firstPage..lastPage (-1 = its last) before page insertBefore (-1 = at the end).
  long insertPages(PdfDocument& source, long insertBefore, long firstPage, long lastPage);
  long enableSecurity(long level, long keyLength, long permissions, std::string_view ownerPassword,
                      std::string_view userPassword);
  long signWithCertificate(long certificate, long page, const Rect& r, long flags, std::string_view imageFile,
                           std::string_view contactInfo, std::string_view location, std::string_view reason);
  long signWithPfx(long page, const Rect& r, long flags, std::string_view imageFile, std::string_view contactInfo,
                   std::string_view location, std::string_view reason, std::string_view pfxPassword,
                   std::string_view pfxFile);
  long optimize(bool fonts, bool removeNamedDests, bool streamCompression);
  // Writes the document to the file under a temporary name in its folder and renames it when whole: a
  // failed write leaves an existing file as it was. showCommand -1 opens nothing afterwards.
  long writeDocument(bool useOwnName, long showCommand, long flags, long keepDocument, std::string_view fileName);
  long runViewer(long showCommand, bool useOwnName, bool openDirectly, std::string_view program,
                 std::string_view fileName);

  // The PDF version written for the document as it stands (after the encryption's needs), e.g. "1.4".
  std::string versionText() const;

  struct Library;  // the PoDoFo objects

 protected:
  long refuse();
  long fail(long code);
  long succeed();
  bool needDocument();  // false (refused) when no document is open
  long guarded(const std::function<long()>& f);  // runs f, mapping a library exception to its code

  std::unique_ptr<Library> lib_;
  long lastError_ = 0;
  std::string writeFailure_;
  long imageCount_ = 0;
  bool unicode_ = false;
  std::string fileName_;
};

// The name of one of the 14 standard fonts by number ("9" is "Times New Roman Bold"); any other number
// is "Arial"; a text that is not a number is returned as it is.
std::string standardFontName(std::string_view font);

}  // namespace kits::pdf
