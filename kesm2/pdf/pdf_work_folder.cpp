/*
 * Creates uniquely named, empty work files inside one folder and keeps the text of the last
 * failure.
 */
#include "kesm2/pdf/pdf_work_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kesm2::pdf {

// folder_ is declared before error_, so its error can be read here.
PdfWorkFolder::PdfWorkFolder() : error_(folder_.error()) {}

std::filesystem::path PdfWorkFolder::newFile() {
  if (!folder_.ok()) return {};
  std::string templ = (folder_.path() / "pdfXXXXXX.pdf").string();
  // mkstemps rewrites the X's in place; 4 is the length of ".pdf", which it keeps.
  const int fd = ::mkstemps(templ.data(), 4);  // O_CREAT | O_EXCL, mode 0600
  if (fd < 0) {
    error_ = "Making a work file in " + folder_.path().string() + ": " + std::strerror(errno);
    return {};
  }
  ::close(fd);
  return templ;
}

}  // namespace kesm2::pdf
