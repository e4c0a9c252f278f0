// Page files of a printing procedure and the list the PDF step reads.
//
// PageFileFolder: a private folder "print-XXXXXX" made for one run in the user's temporary folder and
// locked while the run lives (rt::WorkFolder); every page file of the run is made in it, and the folder
// goes with everything in it when the run ends, whichever way it ends (no preview, a cancel, Escape, a
// failure, the process stopped by SIGINT or SIGTERM), so no page is left behind. The folder of a run that
// was killed otherwise is removed by the next run.
//
// MakeTempMetafileName(n): the name of a new, empty page file in the calling thread's run folder: eight
// digits of the time of day, n with at least four digits, ".wmf". The file is created exclusively: a name
// taken already gets a suffix, never an emptied file. "" when no file could be made.
//
// PreviewPageList: the page files handed to the PDF writer (NewPreviewQueue) and deleted at the end
// (SavPreviewQueue). Counts are not limited to 16 bits. WritePdf writes them into one PDF file through the
// PDF writer, each page at the size of its page file, with the writer's status window.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kits/report/report.h"
#include "platform/runtime/core/status.h"
#include "platform/runtime/core/types.h"
#include "platform/runtime/files/work_folder.h"

namespace kesm2::pdf {
class PdfReport;
}

namespace kesm2 {

// The PDF flags of the printing procedures: MakePdfFlag (a PDF was asked for) and ViewPdfFlag (open it
// once written). One pair per thread: a print on another thread never sees this one's.
rt::Byte& MakePdfFlag();
rt::Byte& ViewPdfFlag();

class PageFileFolder {
 public:
  PageFileFolder();   // makes the folder; ok() says whether it could
  ~PageFileFolder();  // removes the files made in it and the folder; becomes the thread's folder no more
  PageFileFolder(const PageFileFolder&) = delete;
  PageFileFolder& operator=(const PageFileFolder&) = delete;

  // Whether the folder could be made, and why not.
  rt::Status status() const { return folder_.ok() ? rt::Status::success() : rt::Status::refused(folder_.error()); }
  const std::filesystem::path& path() const { return folder_.path(); }
  // A new empty file "<stem>.wmf" in the folder (a suffix when taken) into `path`; fails saying why none
  // could be made.
  rt::Status make(const std::string& stem, std::string& path);

 private:
  rt::WorkFolder folder_{"print"};  // "print-XXXXXX", locked while the run lives
  PageFileFolder* previous_ = nullptr;
};

// The run folder of this thread (the innermost PageFileFolder alive), or nullptr.
PageFileFolder* currentPageFileFolder();

std::string MakeTempMetafileName(long n);
// The last name MakeTempMetafileName gave on this thread.
const std::string& lastTempMetafileName();

class PreviewPageList {
 public:
  void Init();
  // Has the report name its page files with MakeTempMetafileName.
  void SetTempNameFunc(kits::report::Report& report);
  void CopyPages(const std::vector<std::string>& previewQueue);
  // The pages of NewPreviewQueue into the PDF file `fileName`, opened in the viewer when `view`; true
  // when the file was written whole. The writer is reset afterwards; its `failure` says why a file was
  // not written.
  bool WritePdf(pdf::PdfReport& writer, bool landscape, const std::string& fileName, bool view) const;
  void DeleteFiles();  // errors ignored; the entries stay
  void Kill();

  const std::vector<std::string>& NewPreviewQueue() const { return new_; }
  const std::vector<std::string>& SavPreviewQueue() const { return saved_; }

 private:
  std::vector<std::string> new_, saved_;
};

// "The PDF file X was not written: <cause>": the message of a PDF file the writer could not write.
std::string PdfNotWrittenText(const std::string& fileName, const std::string& cause);

}  // namespace kesm2
