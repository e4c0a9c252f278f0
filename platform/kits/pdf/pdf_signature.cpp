// Signing a document with a certificate file (PFX / PKCS#12).
#include "platform/kits/pdf/pdf_library.h"

namespace kits::pdf {

long PdfDocument::signWithPfx(long page, const Rect& r, long flags, std::string_view imageFile,
                              std::string_view contactInfo, std::string_view location, std::string_view reason,
                              std::string_view pfxPassword, std::string_view pfxFile) {
  (void)page, (void)r, (void)flags, (void)imageFile, (void)contactInfo, (void)location, (void)reason,
      (void)pfxPassword, (void)pfxFile;
  if (!needDocument()) return -1;
  return refuse();
}

}  // namespace kits::pdf
