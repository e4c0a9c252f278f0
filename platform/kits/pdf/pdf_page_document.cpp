/*
 * Turns metafile page images into PDF pages through one reused PoDoFo painter. After init,
 * setPageFormat stores the sheet in points, addPage (or newPage, which does both) opens a page,
 * loadImages parses a file into a display list and placeImage replays it onto the open page.
 * pageOpen_ ties the steps together: placeImage needs it set, and addPage, endPage and
 * writeDocumentTo use it to finish a page that is still open. The format belongs to this object
 * and outlives a release, while the painter, pages, images and font list live in lib_.
 */
#include "platform/kits/pdf/pdf_page_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/kits/fonts/font_substitution.h"
#include "platform/kits/pdf/pdf_library.h"
#include "platform/kits/pdf/wmf_painter.h"
#include "platform/runtime/core/text.h"

namespace kits::pdf {

using namespace PoDoFo;

namespace {

// The whole of a page file, read with one read of its size (a report reads one file for each page); none
// when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readPageFile(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  // The size is a snapshot: bytes added to the file after fstat are not read. If fstat fails, the
  // vector is empty, the loop is skipped and the descriptor is still closed below.
  std::vector<std::uint8_t> bytes(ok ? static_cast<std::size_t>(st.st_size) : 0);
  std::size_t got = 0;
  while (ok && got < bytes.size()) {
    const ssize_t r = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (r > 0)
      got += static_cast<std::size_t>(r);
    else if (r == 0)
      break;  // shorter than it was: what is there is the file
    else if (errno != EINTR)
      ok = false;
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  bytes.resize(got);
  return bytes;
}
}  // namespace

PdfPageDocument::PdfPageDocument() = default;
// A virtual call in a destructor goes no further down than this class; the qualified name makes
// that plain.
PdfPageDocument::~PdfPageDocument() { PdfPageDocument::releaseDocument(); }

long PdfPageDocument::init(bool useBlankName, long option, std::string_view fileName) {
  (void)option;
  const long rc = PdfDocument::init(useBlankName, false, fileName);
  // Leaving here keeps the annotation defaults of a document that was already open.
  if (rc != 0) return rc;
  // Full opacity, and blue, since the colour is 0x00BBGGRR.
  lib_->annotationInfo = AnnotationInfo{1.0, 0xFF0000, 0, 1, 4, 0, 0};
  return 0;
}

long PdfPageDocument::releaseDocument() {
  // A new Library starts without a painter; with the flag left set, the next addPage would call
  // FinishPage through a null pointer.
  pageOpen_ = false;
  return PdfDocument::releaseDocument();
}
long PdfPageDocument::kill() { return releaseDocument(); }

long PdfPageDocument::setAnnotationDefaults(long opacity, long color, long flags, long borderWidth, long borderType,
                                            long dashCount, long dashArray) {
  if (!needDocument()) return -1;
  if (opacity < 0 || opacity > 255) return refuse();
  // Opacity comes in as 0..255 and is kept as 0.0..1.0: 51 becomes 0.2.
  lib_->annotationInfo = AnnotationInfo{static_cast<double>(opacity) / 255.0, color, flags,
                                        static_cast<double>(borderWidth), borderType, dashCount, dashArray};
  return succeed();
}

long PdfPageDocument::setCompression(long enabled, long, long, long, long, long, long) {
  if (!needDocument()) return -1;
  if (enabled != 0) lib_->compact = true;
  return succeed();
}

long PdfPageDocument::enableLinkAnalyzer(long flag) {
  if (!needDocument()) return -1;
  linkAnalyzer_ = flag != 0;
  return succeed();
}

long PdfPageDocument::setEmbeddingOptions(long allow, long force, long third) {
  if (!needDocument()) return -1;
  // All three values are checked before anything changes, so a refusal leaves the list as it was.
  for (long v : {allow, force, third})
    if (v != 0 && v != 1) return refuse();
  // Forcing embeds every font whatever the list says; allowing keeps the list's word.
  if (force == 1) lib_->embedding.clear();
  lib_->embedFonts = allow == 1 || force == 1 || lib_->embedFonts;
  return succeed();
}

long PdfPageDocument::clearNoEmbedList() {
  if (!needDocument()) return -1;
  // Only families marked as kept out go; those set with mode 1 stay listed.
  std::erase_if(lib_->embedding, [](const auto& e) { return !e.second; });
  return succeed();
}

long PdfPageDocument::setFontEmbedding(long mode, std::string_view fontName) {
  if (!needDocument()) return -1;
  const std::string name = rt::trim(fontName);
  if ((mode != 1 && mode != 2) || name.empty()) return refuse();
  // The key is the substitute's name, so two names with the same substitute share one entry and
  // the later call wins.
  lib_->embedding[fonts::substituteFont(rt::sub(name, 1, 127))] = mode == 1;
  return succeed();
}

long PdfPageDocument::loadImages(std::string_view imageFile) {
  if (!needDocument()) return -1;
  // The old image goes before the new name is even checked, so after a failed load placeImage
  // refuses instead of drawing the previous page again.
  imageCount_ = 0;
  lib_->images.clear();
  const std::string name = rt::trim(imageFile);
  if (name.empty() || name.size() > 260) return refuse();
  const auto bytes = readPageFile(name);
  auto list = bytes ? kits::wmf::readDisplayList(*bytes) : std::nullopt;
  if (!list) return fail(kFileError);
  lib_->images.push_back(std::move(*list));
  imageCount_ = 1;
  return succeed();
}

long PdfPageDocument::getImage(long n) {
  if (!needDocument()) return -1;
  // The count is the base class's and the list is the library's; both bounds must hold before
  // placeImage indexes with n - 1.
  if (n < 1 || n > imageCount_ || static_cast<std::size_t>(n) > lib_->images.size()) return refuse();
  return n;
}

long PdfPageDocument::setPageFormat(long orientation, long units, double width, double height, double lrMargin,
                                    double tbMargin) {
  // No document is needed here, so the error is cleared by hand. Written as !(width > 0), the test
  // also refuses a NaN size.
  lastError_ = 0;
  if ((orientation != 0 && orientation != 1) || !(width > 0) || !(height > 0) || lrMargin < 0 || tbMargin < 0)
    return refuse();
  orientation_ = orientation;
  double factor = 0;
  // A width of 210 mm gives 210 * 72 / 25.4 = 595.3 points; 8500 thousandths of an inch give 612.
  if (units == kUnitsMillimetres) factor = 72.0 / 25.4;
  if (units == kUnitsThousandthsInch) factor = 72.0 / 1000.0;
  if (units == kUnitsPoints) factor = 1.0;
  if (factor != 0) {
    pageWidth_ = width * factor;
    pageHeight_ = height * factor;
    lrMargin_ = lrMargin * factor;
    tbMargin_ = tbMargin * factor;
  }
  pageInit_ = true;
  return 0;
}

long PdfPageDocument::addPage() {
  if (!needDocument()) return -1;
  if (!pageInit_) return refuse();
  return guarded([&] {
    // Orientation 1 swaps the sides: a 595 x 842 format makes a page 842 wide and 595 high. The
    // stored format itself stays unswapped.
    const double w = orientation_ == 1 ? pageHeight_ : pageWidth_;
    const double h = orientation_ == 1 ? pageWidth_ : pageHeight_;
    // This must come before drawnPage is replaced, because the painter still points at the old
    // page. Only the PdfPage wrapper is destroyed then; the page's object belongs to the document.
    if (pageOpen_) lib_->painter->FinishPage();
    // A page of its own, added to the document's balanced page tree (see page_tree.h).
    lib_->drawnPage = std::make_unique<PdfPage>(PdfRect(0, 0, w, h), &lib_->doc);
    // Constructing the page only creates its object in the document; this links it into the page
    // tree.
    lib_->pageTree.append(lib_->doc, lib_->drawnPage->GetObject());
    lib_->page = lib_->drawnPage.get();
    if (!lib_->painter) lib_->painter = std::make_unique<PdfPainter>();
    lib_->painter->SetPage(lib_->page);
    pageOpen_ = true;
    lastPageWidth_ = w;
    lastPageHeight_ = h;
    return succeed();
  });
}

long PdfPageDocument::newPage(long orientation, long units, double width, double height, double lrMargin,
                              double tbMargin) {
  // A refused format changes nothing: the former one stays and a page being drawn remains open.
  if (setPageFormat(orientation, units, width, height, lrMargin, tbMargin) != 0) return -1;
  const long rc = addPage();
  lastError_ = rc;
  return rc;
}

long PdfPageDocument::placeImage(long n, double x, double y, double width, double height) {
  if (!needDocument()) return -1;
  if (!pageOpen_ || x < 0 || y < 0 || n < 1 || n > imageCount_) return refuse();
  if (getImage(n) < 0) return -1;
  return guarded([&] {
    // The suite's library measured y from the top of the page: it is given (height - y).
    paintDisplayList(*lib_, *lib_->painter, lib_->images[static_cast<std::size_t>(n - 1)], x, height - y, width,
                     height);
    return succeed();
  });
}

long PdfPageDocument::endPage() {
  if (!needDocument()) return -1;
  if (!pageInit_) return refuse();
  return guarded([&] {
    // With a format set but no page open this is skipped and the call still succeeds, so ending a
    // page twice does no harm.
    if (pageOpen_) lib_->painter->FinishPage();
    pageOpen_ = false;
    return succeed();
  });
}

long PdfPageDocument::writeDocumentTo(bool useOwnName, long flags, long marker, std::string_view fileName) {
  if (!needDocument()) return -1;
  // The painter hands its drawing over to the page in FinishPage, so an open page has to be ended
  // before the file is written.
  if (pageOpen_ && endPage() != 0) return -1;
  // A marker of -1 passes the flags unchanged; any other adds 8, so flags 1 become 9. The show
  // command -1 opens no viewer.
  return writeDocument(useOwnName, -1, marker != -1 ? flags + 8 : flags, 1, fileName);
}

}  // namespace kits::pdf
