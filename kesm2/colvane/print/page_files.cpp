// Run folders, page-file names and the page list (page_files.h).
#include "kesm2/colvane/print/page_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "kesm2/pdf/pdf_report.h"
#include "platform/runtime/core/clock.h"

namespace kesm2 {
namespace {

// Gives each print run a folder of its own for page files, hands out new file names in it, and
// keeps the name lists for the PDF writer and the clean-up. The folder in use is per thread: a
// PageFileFolder makes itself current and remembers its predecessor, so nested ones must end in
// the reverse order of their start. A name request passes through makeTempMetafile to
// PageFileFolder::make, which creates the file before the name is given out.
thread_local PageFileFolder* tCurrentFolder = nullptr;
thread_local std::string tLastName;
thread_local rt::Byte tMakePdf = 0, tViewPdf = 0;

// The page file MakeTempMetafileName names, made in the thread's run folder (its name in tLastName), or why
// none could be made.
rt::Status makeTempMetafile(long n) {
  char stem[48];
  // Only the last four digits of the clock value are used: 1234567 leaves 4567, so page 3 gets the
  // stem 000045670003. Such stems can repeat, and uniqueness rests on make().
  const long hundredths = static_cast<long>(rt::readClock().time % 10000);
  std::snprintf(stem, sizeof stem, "%08ld%04ld", hundredths, n);
  // Cleared before the folder check, so that a refusal leaves an empty name instead of the
  // previous page's.
  tLastName.clear();
  if (!tCurrentFolder) return rt::Status::refused("A page file could not be made: no print run is under way.");
  return tCurrentFolder->make(stem, tLastName);
}

}  // namespace

rt::Byte& MakePdfFlag() { return tMakePdf; }
rt::Byte& ViewPdfFlag() { return tViewPdf; }

PageFileFolder::PageFileFolder() {
  previous_ = tCurrentFolder;
  tCurrentFolder = this;
}

PageFileFolder::~PageFileFolder() {
  if (tCurrentFolder == this) tCurrentFolder = previous_;
}

rt::Status PageFileFolder::make(const std::string& stem, std::string& path) {
  path.clear();
  if (const rt::Status made = status(); !made.ok()) return made;
  const std::filesystem::path& folder = folder_.path();
  for (int attempt = 1; attempt < 1000; ++attempt) {
    const std::string name =
        (folder / (stem + (attempt == 1 ? std::string() : "_" + std::to_string(attempt)) + ".wmf")).string();
    // O_EXCL checks for the name and creates the file in one step, so two runs cannot both take
    // it. After a taken "stem.wmf" the next try is "stem_2.wmf".
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      path = name;
      return rt::Status::success();
    }
    // Only a taken name is worth another try; other errors end the search at once.
    if (errno != EEXIST) return rt::Status::failure(errno, "Creating the page file " + name + ": " + std::strerror(errno));
  }
  return rt::Status::refused("No free page file name for " + stem + " in " + folder.string());
}

PageFileFolder* currentPageFileFolder() { return tCurrentFolder; }

std::string MakeTempMetafileName(long n) {
  makeTempMetafile(n);
  return tLastName;
}

const std::string& lastTempMetafileName() { return tLastName; }

void PreviewPageList::Init() {
  new_.clear();
  saved_.clear();
}

void PreviewPageList::SetTempNameFunc(kits::report::Report& report) {
  // The lambda captures nothing, so it does not depend on this list staying alive.
  report.setPageFileNamer([](long page, std::string& path) {
    const rt::Status made = makeTempMetafile(page);
    path = tLastName;
    return made;
  });
}

void PreviewPageList::CopyPages(const std::vector<std::string>& previewQueue) {
  new_.insert(new_.end(), previewQueue.begin(), previewQueue.end());
  saved_.insert(saved_.end(), previewQueue.begin(), previewQueue.end());
}

bool PreviewPageList::WritePdf(pdf::PdfReport& writer, bool landscape, const std::string& fileName, bool view) const {
  writer.init(landscape, 0, fileName, "");
  writer.setPaper(0, 0, 0, 0, 0);
  writer.setAuthor();
  writer.setTitle();
  writer.setSubject();
  writer.setCreator();
  writer.setKeywords();
  writer.setRunViewer(view);
  const bool written = writer.generate(new_, true, 0, 0);
  writer.reset();
  return written;
}

std::string PdfNotWrittenText(const std::string& fileName, const std::string& cause) {
  return "The PDF file " + fileName + " was not written: " + cause;
}

void PreviewPageList::DeleteFiles() {
  for (const std::string& name : saved_) std::remove(name.c_str());
}

void PreviewPageList::Kill() {
  DeleteFiles();
  new_.clear();
  saved_.clear();
}

}  // namespace kesm2
