// PdfReport::generate: the page files of a report to one PDF file or several, one page per timer event
// of the status window, so that its Cancel button answers between pages.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "kesm2/pdf/file_name_parts.h"
#include "kesm2/pdf/pdf_file_merger.h"
#include "kesm2/pdf/pdf_report.h"
#include "kesm2/pdf/pdf_work_folder.h"
#include "platform/kits/pdf/pdf_codes.h"
#include "platform/kits/pdf/pdf_page_document.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/types.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"
#include "platform/runtime/core/text.h"

namespace kesm2::pdf {

namespace {

constexpr int kStartNextFile = rt::ev::User + 1;
constexpr int kPageInterval = 10;  // hundredths of a second

bool plainFileName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

// One page of the file being written (a type of the class below, so not file-local).
struct PdfBatchEntry {
  std::string fileName;
  double pWidth = 0, pHeight = 0, mWidth = 0, mHeight = 0;
  bool landscape = false;
};

class PdfGeneration {
 public:
  PdfGeneration(PdfReport& r, const std::vector<std::string>& pages, long pagesPerPart, long pagesPerFile)
      : r_(r), pages_(pages), pagesPerPart_(std::max(0L, pagesPerPart)), pagesPerFile_(pagesPerFile) {}

  // Steps 3 to 5 of a run: false when there is nothing to write.
  bool prepare();
  bool runWithWindow();
  bool runHidden();
  bool result() const { return result_; }
  void openViewer();

 private:
  bool startNextFile();  // false when no page is left
  void finishFile();
  bool nextFileBatch();
  void addPage();
  std::string outputPath() const;
  bool writeOutput(kits::pdf::PdfDocument& doc, const std::string& target);
  // Ends the run with false; the first cause given is the one kept.
  void fail(const std::string& cause) {
    if (result_ && r_.failure.empty()) r_.failure = cause;
    result_ = false;
  }

  PdfReport& r_;
  const std::vector<std::string>& pages_;
  long pagesPerPart_;
  long pagesPerFile_;
  bool embedded_ = false;
  bool result_ = true;
  std::size_t cursor_ = 0;
  long position_ = 0;
  long batchLimit_ = 0;
  bool drawnWhole_ = false;  // the file's pages are all in pageDoc_, drawn as one part
  std::vector<PdfBatchEntry> batch_;
  FileNameParts output_;
  std::string baseName_;
  long fileCounter_ = 0;
  int counterDigits_ = 1;
  std::string embeddedName_;
  std::vector<kits::pdf::BookmarkItem> definedBookmarks_;
  PdfWorkFolder work_;
  kits::pdf::PdfPageDocument pageDoc_;
  PdfFileMerger merger_;
};

bool PdfGeneration::prepare() {
  embedded_ = r_.embedFileNames == 1;
  if (embedded_) {
    pagesPerFile_ = 0;
    r_.doRun = 0;
  } else {
    if (r_.outFileNameCount() == 0 && rt::trim(r_.fileName).empty()) return false;
    if (r_.outFileNameCount() == 0 || pagesPerFile_ > 0) {
      output_.setPath(r_.fileName, false);
      baseName_ = output_.getName();
    }
    if (pagesPerFile_ > 0) {
      const long pages = static_cast<long>(pages_.size());
      const long files = pages / pagesPerFile_ + (pages % pagesPerFile_ ? 1 : 0);
      counterDigits_ = static_cast<int>(std::to_string(files).size());
      fileCounter_ = 0;
      r_.doRun = 0;
    }
  }
  batchLimit_ = pagesPerFile_ > 0 ? pagesPerFile_ : static_cast<long>(pages_.size());
  if (!work_.ok()) r_.failure = work_.error();
  return work_.ok();
}

// The output file is written whole in the run's own folder first; only the finished file is copied beside
// the target, under a temporary name, and renamed over it: a run killed while it writes leaves nothing
// in the user's folder, and one killed while it copies leaves a temporary file that the next writer in
// that folder removes (rt::AtomicWriter).
bool PdfGeneration::writeOutput(kits::pdf::PdfDocument& doc, const std::string& target) {
  if (target.size() > FileNameParts::kMaxPath) {
    fail("the name is longer than " + std::to_string(FileNameParts::kMaxPath) + " characters");
    return false;
  }
  const std::filesystem::path written = work_.newFile();
  bool ok = !written.empty();
  if (!ok) fail(work_.error());
  if (ok) {
    ok = doc.writeDocument(false, -1, 2, 1, written.string()) == 0;
    if (!ok) fail(doc.lastWriteFailure().empty() ? "error " + std::to_string(doc.getLastError()) : doc.lastWriteFailure());
  }
  if (ok) {
    const rt::Status placed = rt::replaceFileByCopy(std::filesystem::path(rt::portableName(target)), written);
    ok = placed.ok();
    if (!ok) fail(placed.code > 0 ? std::strerror(placed.code) : placed.message);
  }
  std::error_code ec;
  if (!written.empty()) std::filesystem::remove(written, ec);
  return ok;
}

std::string PdfGeneration::outputPath() const {
  if (!embedded_) return output_.getPath();
  // A name from the pages goes into the output folder, never elsewhere.
  FileNameParts folder;
  folder.setPath(rt::trim(r_.fileName).empty() ? r_.folderName : r_.fileName, rt::trim(r_.fileName).empty());
  FileNameParts name;
  name.setPath(embeddedName_, false);
  if (!name.hasExtension()) name.setExtension(".pdf");
  return folder.getDrive() + folder.getDirectory() + name.getName() + name.getExtension();
}

bool PdfGeneration::nextFileBatch() {
  batch_.clear();
  r_.wpar->clearObjects();
  long counter = 0;
  for (long i = 0; i < batchLimit_; ++i) {
    if (cursor_ >= pages_.size()) break;
    ++cursor_;
    ++counter;
    PdfBatchEntry e;
    e.fileName = rt::trim(pages_[cursor_ - 1]);
    if (r_.paperCode != 0) {
      e.pWidth = r_.paperWidth;
      e.pHeight = r_.paperHeight;
      e.landscape = r_.orientation == 1;
    }
    r_.wpar->parse(e.fileName, counter, e.pWidth, e.pHeight, e.mWidth, e.mHeight);
    if (embedded_) {
      std::string name = rt::trim(r_.wpar->lastFileName());
      if (name.starts_with("I"))
        name = rt::trim(r_.getOutFileName(std::atol(name.c_str() + 1)));
      else if (name.starts_with("F"))
        name = rt::trim(name.substr(1));
      if (!plainFileName(name)) {
        fail("the name \"" + name + "\" that a page gives is not a plain file name");
        return false;
      }
      if (counter == 1) {
        embeddedName_ = name;
      } else if (name != embeddedName_) {
        --cursor_;  // the page opens the next file
        break;
      }
    }
    batch_.push_back(std::move(e));
  }
  if (batch_.empty()) return false;
  if (pagesPerPart_ > static_cast<long>(batch_.size())) pagesPerPart_ = static_cast<long>(batch_.size());
  if (pagesPerFile_ != 0) {
    ++fileCounter_;
    if (r_.outFileNameCount() > 0) {
      output_.setPath(r_.getOutFileName(fileCounter_), false);
    } else {
      std::string number = std::to_string(fileCounter_);
      if (number.size() < static_cast<std::size_t>(counterDigits_))
        number.insert(0, static_cast<std::size_t>(counterDigits_) - number.size(), '0');
      output_.setName(baseName_ + "_" + number);
    }
  }
  return true;
}

void PdfGeneration::addPage() {
  const long n = pagesPerPart_;
  const long pos = position_;
  const long size = static_cast<long>(batch_.size());
  if (pos == 1 || n == 1 || (n > 0 && pos % n == 1)) {
    pageDoc_.init(true, 0);
    pageDoc_.setAnnotationDefaults(255, 0, 0, 0, 0, 0, 0);
    pageDoc_.setCompression(r_.vbCompress, r_.vbText, r_.vbAscii, r_.vColor, r_.vJpgQual, r_.vIndexed, r_.vMono);
    pageDoc_.enableLinkAnalyzer(r_.vbEnableLink);
    if (r_.doEmbeddedFonts == 1) {
      pageDoc_.setEmbeddingOptions(r_.doEmbedAllow, r_.doEmbedForce, 0);
      if (r_.doEmptyEmbedList == 1) pageDoc_.clearNoEmbedList();
      for (const auto& f : *r_.embedFontQ) pageDoc_.setFontEmbedding(f.embedType, f.fontName);
    }
  }
  const PdfBatchEntry& e = batch_[static_cast<std::size_t>(pos - 1)];
  // A page file that cannot be read adds no page; the other pages are still written.
  if (pageDoc_.loadImages(e.fileName) == 0) {
    for (long i = 1; i <= pageDoc_.getImageCount(); ++i) {
      pageDoc_.newPage(e.landscape ? 1 : 0, kits::pdf::kUnitsPoints, e.pWidth, e.pHeight, e.mWidth, e.mHeight);
      if (e.landscape)
        pageDoc_.placeImage(i, 0, 0, e.pHeight, e.pWidth);
      else
        pageDoc_.placeImage(i, 0, 0, e.pWidth, e.pHeight);
      pageDoc_.endPage();
    }
  }
  // A file drawn as one part is not written out and read back: its document goes on to finishFile.
  if (pos == size && (n == 0 || n >= size)) {
    drawnWhole_ = true;
    return;
  }
  if ((n > 0 && pos % n == 0) || pos == size) {
    const auto part = work_.newFile();
    if (part.empty()) fail(work_.error());
    else if (pageDoc_.writeDocumentTo(false, 0, -1, part.string()) != 0)
      fail(pageDoc_.lastWriteFailure().empty() ? "the pages could not be written to " + part.string()
                                               : pageDoc_.lastWriteFailure() + " (" + part.string() + ")");
    merger_.addFile(true, true, "", "", part.string());
    pageDoc_.kill();
  }
}

void PdfGeneration::finishFile() {
  // The placements that markers of this file's pages make.
  definedBookmarks_ = r_.bookmarks->items();
  for (const auto& obj : r_.wpar->objects()) {
    if (obj.type == WmfMarkerParser::kBookmark) r_.bookmarks->setFromMarker(obj.user, obj.page, false, obj.text);
    if (obj.type == WmfMarkerParser::kAnnotation) r_.annotations->placeOnPage(obj.user, obj.page, obj.x, obj.y);
    if (obj.type == WmfMarkerParser::kWatermark) r_.watermarks->placeOnPage(obj.user, obj.page);
  }
  const std::string target = outputPath();
  // The parts written out are put together and read back; a file drawn whole is still in the page document.
  std::filesystem::path merged;
  kits::pdf::PdfDocument read;
  bool readBack = false;
  bool ok = true;
  if (!drawnWhole_) {
    merged = work_.newFile();
    ok = !merged.empty() && merger_.merge(merged.string()) == 0;
    if (!ok) fail(merged.empty() ? work_.error() : "the pages could not be put together in " + merged.string());
    if (ok) {
      readBack = true;
      read.init(true, false);
      ok = read.readDocument(false, true, "", merged.string()) == 0;
      if (!ok) fail("the pages put together could not be read back from " + merged.string());
    }
  }
  if (drawnWhole_ || readBack) {
    kits::pdf::PdfDocument& doc = drawnWhole_ ? pageDoc_ : read;
    if (drawnWhole_) pageDoc_.stampModified();
    doc.setAuthor(r_.author);
    doc.setCreator(r_.creator);
    doc.setSubject(r_.subject);
    doc.setTitle(r_.title);
    doc.setKeywords(r_.keywords);
    doc.setSpecVersion(r_.vVersion);
    doc.setPageLayout(r_.vLayout);
    doc.setPageMode(r_.vPageMode);
    doc.setViewerPreferences(r_.vViewerPrefs);
    if (r_.bookmarks->count() > 0) r_.bookmarks->apply(doc);
    if (r_.watermarks->count() > 0 || !r_.watermarks->placements().empty()) r_.watermarks->apply(doc);
    if (r_.annotations->count() > 0) r_.annotations->apply(doc);
    // What protects or vouches for the file must have worked, or the file is not written.
    if (ok && r_.doOverlay == 1) {
      ok = doc.overlayFile(r_.ovlPattern, r_.ovlAlignment, r_.pdfOverlayPw, r_.pdfOverlayFile) == 0;
      if (!ok) fail("the overlay file " + r_.pdfOverlayFile + " could not be laid over the pages");
    }
    if (ok && r_.vbEnableSecurity != 0) {
      ok = doc.enableSecurity(r_.vbEnableSecurity, r_.keyLength, r_.permissions, r_.vsOwnerPw, r_.vsUserPw) == 0;
      if (!ok) fail("the file's security settings were refused");
    }
    const auto& s = r_.dsg;
    const kits::pdf::Rect box{s.left, s.top, s.right, s.bottom};
    if (ok && s.source == 1)
      ok = doc.signWithCertificate(s.certificate, s.pageIndex, box, s.flags, s.imageFile, s.contactInfo, s.location,
                                   s.reason) == 0;
    if (ok && s.source == 2)
      ok = doc.signWithPfx(s.pageIndex, box, s.flags, s.imageFile, s.contactInfo, s.location, s.reason,
                           s.pfxPassword, s.pfxFile) == 0;
    if (!ok && s.source != 0 && result_) fail("the file could not be signed");
    doc.optimize(true, true, true);
    if (ok) ok = writeOutput(doc, target);
    doc.kill();
  }
  drawnWhole_ = false;
  std::error_code ec;
  if (!merged.empty()) std::filesystem::remove(merged, ec);
  if (ok) r_.genFileNameList->push_back(target);
  if (!ok) fail("the PDF library could not make the file");
  // The placements belong to this file only; the caller's definitions stay for the next.
  r_.bookmarks->replaceItems(std::move(definedBookmarks_));
  r_.watermarks->clearPlacements();
  r_.annotations->clearPlacements();
}

bool PdfGeneration::startNextFile() {
  merger_.start(false);
  if (!result_ || !nextFileBatch()) return false;
  position_ = 0;
  return true;
}

bool PdfGeneration::runHidden() {
  while (startNextFile()) {
    while (position_ < static_cast<long>(batch_.size())) {
      ++position_;
      addPage();
      if (!result_) return false;
    }
    finishFile();
    merger_.finish(true);
    if (!result_) return false;
  }
  return result_;
}

bool PdfGeneration::runWithWindow() {
  rt::Window* caller = rt::frontWindow();
  const int callerTimer = caller ? caller->timer() : 0;
  rt::Window w{std::string(PdfReport::kStatusCaption)};
  w.font = rt::TextFont{"MS Sans Serif", 8, 0, 400};
  rt::Long progress = 0;
  rt::Str<30> pctDone;
  auto& message = w.add(rt::ControlKind::String, "?STATUSMESSAGE", "Generating PDF");
  auto& bar = w.add(rt::ControlKind::Progress, "?PROGRESS1");
  bar.use = rt::ref(progress);
  bar.rangeHigh = 100;
  w.add(rt::ControlKind::String, "?LOC:PCTDONE").use = rt::ref(pctDone);
  w.add(rt::ControlKind::Button, "?CANCEL", "Cancel");
  auto& shown = r_.lastStatus_;
  shown = {};
  shown.opened = true;
  w.open();
  w.setTimer(0);
  w.post(kStartNextFile);
  bool ended = false;
  while (!ended) {
    auto ev = w.accept();
    if (!ev) break;
    if (ev->is(kStartNextFile)) {
      w.setTimer(0);
      if (!startNextFile()) break;
      message.text = "Generating PDF: " + output_.getName();
      shown.message = message.text;
      w.setTimer(kPageInterval);
    } else if (ev->is(rt::ev::Timer)) {
      w.setTimer(0);
      if (position_ < static_cast<long>(batch_.size())) {
        ++position_;
        addPage();
        if (!result_) break;
        pctDone = "Page " + std::to_string(position_) + " of " + std::to_string(batch_.size());
        progress = static_cast<rt::Long>(position_ * 100 / static_cast<long>(batch_.size()));
        shown.status = pctDone.clip();
        shown.progress = progress;
        w.setTimer(kPageInterval);
        w.display();
      } else {
        finishFile();
        merger_.finish(true);
        if (!result_) break;
        w.post(kStartNextFile);
      }
    } else if ((ev->is(rt::ev::Accepted) && ev->on("?CANCEL")) || ev->is(rt::ev::CloseWindow)) {
      const int answer = rt::message(PdfReport::kCancelQuestion, PdfReport::kCancelTitle, rt::icon::Exclamation,
                                     rt::button::Yes + rt::button::No, rt::button::No);
      if (answer == rt::button::Yes) {
        result_ = false;
        ended = true;
      } else if (ev->is(rt::ev::CloseWindow)) {
        w.cancelClose();
      }
    }
  }
  w.close();
  if (caller) caller->setTimer(callerTimer);
  return result_;
}

void PdfGeneration::openViewer() {
  kits::pdf::PdfPageDocument viewer;
  viewer.init(true, 0);
  if (rt::trim(r_.runAppName).empty())
    viewer.runViewer(1, false, true, "", r_.fileName);
  else
    viewer.runViewer(1, false, false, r_.runAppName, r_.fileName);
  viewer.kill();
}

bool PdfReport::generate(const std::vector<std::string>& pages, bool showStatus, long pagesPerPart,
                         long pagesPerFile) {
  if (pages.empty() || !doneInit) return false;
  // A name refused when it was set leaves nothing to write; its refusal stays the cause.
  if (!failure.empty() && rt::trim(fileName).empty()) return false;
  failure.clear();
  PdfGeneration run(*this, pages, pagesPerPart, pagesPerFile);
  if (!run.prepare()) return false;
  const bool ok = showStatus ? run.runWithWindow() : run.runHidden();
  // The viewer opens only a file that was written whole.
  if (ok && doRun == 1) run.openViewer();
  return ok;
}

}  // namespace kesm2::pdf
