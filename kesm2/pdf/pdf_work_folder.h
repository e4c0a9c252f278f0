// The private folder of one PDF generation: its placeholders, part documents and merged documents are
// created here with O_EXCL (never over a file someone else put in place), and the folder with whatever
// is left in it is removed when the generation ends, whichever way it ends (SIGINT and SIGTERM included);
// the folder of a generation that was killed otherwise is removed by the next (rt::WorkFolder).
#pragma once
#include <filesystem>
#include <string>

#include "platform/runtime/files/work_folder.h"

namespace kesm2::pdf {

class PdfWorkFolder {
 public:
  // A new folder "pdf-XXXXXX" in the user's private temporary folder.
  PdfWorkFolder();
  PdfWorkFolder(const PdfWorkFolder&) = delete;
  PdfWorkFolder& operator=(const PdfWorkFolder&) = delete;

  bool ok() const { return folder_.ok(); }
  // Why the folder or the last new file could not be made ("" when they could).
  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return folder_.path(); }
  // A new empty file "pdfXXXXXX.pdf" in the folder (created exclusively); empty when it cannot be made.
  std::filesystem::path newFile();

 private:
  rt::WorkFolder folder_{"pdf"};  // "pdf-XXXXXX", locked while the generation lives
  std::string error_;
};

}  // namespace kesm2::pdf
