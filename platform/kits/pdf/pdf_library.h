// Internal: the PoDoFo side of the wrappers, what a PdfDocument holds of the library.
#pragma once
#include <podofo/podofo.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/kits/metafile/wmf_reader.h"
#include "platform/kits/pdf/pdf_document.h"
#include "platform/kits/pdf/page_tree.h"

namespace kits::pdf {

struct PendingSignature;  // pdf_signature.cpp

struct PdfDocument::Library {
  // The document takes its share of the process's one fontconfig handle, and gives it back when it goes.
  Library();
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // The process's lock over what PoDoFo keeps for all documents: the shares of the fontconfig handle, and
  // the C library's time-zone state that PoDoFo's dates read (a document stamps its creation date when it
  // is made, a signature its date).
  static std::mutex& processLock();

  // Held while the document is made and takes its share; let go at the end of the constructor.
  std::unique_lock<std::mutex> making{processLock()};
  PoDoFo::PdfMemDocument doc;
  long specVersion = 0x14;
  bool encrypt = false;
  long securityLevel = 0, keyLength = 0, permissions = 0;
  std::string ownerPassword, userPassword;
  bool compact = false;
  AnnotationInfo annotationInfo;
  std::shared_ptr<PendingSignature> signature;  // made when the document is written

  // The page document's drawing state.
  std::unique_ptr<PoDoFo::PdfPainter> painter;
  PoDoFo::PdfPage* page = nullptr;
  // A page document's pages: the one being drawn, and the tree they are added to.
  std::unique_ptr<PoDoFo::PdfPage> drawnPage;
  PageTreeAppender pageTree;
  std::vector<kits::wmf::DisplayList> images;
  std::map<std::tuple<std::string, bool, bool>, PoDoFo::PdfFont*> fonts;
  std::map<std::string, bool> embedding;  // font family -> embed (from the embedding list)
  bool embedFonts = true;

  PoDoFo::PdfFont* font(const std::string& windowsName, bool bold, bool italic);
};

// The document written with its pending signature: the bytes of the whole file.
std::string writeSigned(PdfDocument::Library& lib);
// The library's code of an exception: kPasswordNeeded for a password error, else kLibraryBase - error.
long libraryCode(const PoDoFo::PdfError& e);
// The library's text string of a text; every text the document holds of its own (its information,
// bookmarks, watermarks) passes here. Bytes that are not UTF-8 are read as the Windows code page.
PoDoFo::PdfString pdfText(std::string_view utf8);
// 0x00BBGGRR as PDF colour components.
void colorComponents(long color, double& r, double& g, double& b);
// A destination in `doc` (page 1-based, already checked).
PoDoFo::PdfDestination makeDestination(PoDoFo::PdfMemDocument& doc, const Destination& d);

}  // namespace kits::pdf
