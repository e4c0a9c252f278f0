#include "kesm2/pdf/pdf_work_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <system_error>

#include "platform/runtime/files/temp_file.h"

namespace kesm2::pdf {

PdfWorkFolder::PdfWorkFolder() {
  std::filesystem::path base;
  if (!rt::privateTempFolder(base).ok()) return;
  std::string templ = (base / "pdf-XXXXXX").string();
  if (::mkdtemp(templ.data())) folder_ = templ;
  if (!folder_.empty()) onSignal_ = std::make_unique<rt::RemovedOnSignal>(folder_);
}

PdfWorkFolder::~PdfWorkFolder() {
  if (folder_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

std::filesystem::path PdfWorkFolder::newFile() {
  if (folder_.empty()) return {};
  std::string templ = (folder_ / "pdfXXXXXX.pdf").string();
  const int fd = ::mkstemps(templ.data(), 4);  // O_CREAT | O_EXCL, mode 0600
  if (fd < 0) return {};
  ::close(fd);
  return templ;
}

}  // namespace kesm2::pdf
