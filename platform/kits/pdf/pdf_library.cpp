// The fontconfig handle the documents share (pdf_library.h). PoDoFo gives each document a fontconfig
// handle of its own, set up when the document first looks a font up and torn down with it: for a
// report's PDF (a part document and the merged one) that was as much time as drawing fifty pages. One
// handle, set up once, serves every document of the process. PoDoFo counts a handle's users without a
// lock, so a document takes and gives back its share under a lock of ours; the lookups themselves go
// through PoDoFo's own fontconfig lock. The same lock covers the making of a document: PoDoFo stamps its
// creation date through localtime and the C library's time-zone state, which threads must not use at once.
#include "platform/kits/pdf/pdf_library.h"

#include <mutex>

namespace kits::pdf {
namespace {

// Given back at the process's end like any share: fontconfig's handle goes with the last of them.
PoDoFo::PdfFontConfigWrapper& sharedFontConfig() {
  static PoDoFo::PdfFontConfigWrapper shared;
  return shared;
}

}  // namespace

std::mutex& PdfDocument::Library::processLock() {
  static std::mutex lock;
  return lock;
}

PdfDocument::Library::Library() {
  // `making` holds the lock since before `doc` was made.
  doc.SetFontConfigWrapper(sharedFontConfig());
  making.unlock();
}

PdfDocument::Library::~Library() {
  // The share goes back here, under the lock; the handle the document is left with is its own and was
  // never set up, so its end costs nothing.
  const PoDoFo::PdfFontConfigWrapper unshared;
  const std::lock_guard<std::mutex> lock(processLock());
  doc.SetFontConfigWrapper(unshared);
}

}  // namespace kits::pdf
