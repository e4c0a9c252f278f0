// Signing with a certificate file (PFX / PKCS#12): the certificate and key are read when the signature is
// asked for; when the document is written, a signature field goes on the page and a detached CMS
// signature (made with OpenSSL) over the written bytes fills its contents.
#include <openssl/bio.h>
#include <openssl/pkcs12.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/kits/pdf/pdf_library.h"
#include "platform/runtime/core/text.h"

namespace kits::pdf {

using namespace PoDoFo;

namespace {

// Room for the signature in the file (bytes): a CMS with a certificate chain of a few certificates.
constexpr std::size_t kSignatureBytes = 16384;

}  // namespace

struct PendingSignature {
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
  STACK_OF(X509)* chain = nullptr;
  long page = 1;
  Rect rect;
  std::string reason, location, contactInfo;
  ~PendingSignature() {
    EVP_PKEY_free(key);
    X509_free(certificate);
    sk_X509_pop_free(chain, X509_free);
  }
};

long PdfDocument::signWithPfx(long page, const Rect& r, long flags, std::string_view imageFile,
                              std::string_view contactInfo, std::string_view location, std::string_view reason,
                              std::string_view pfxPassword, std::string_view pfxFile) {
  (void)flags, (void)imageFile;  // the signature's appearance is the viewer's own
  if (!needDocument()) return -1;
  const long pages = getPageCount();
  if (page == -1) page = pages;
  if (page < 1 || page > pages) return refuse();
  std::ifstream in(rt::trim(pfxFile), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return fail(kFileError);
  if (bytes.empty()) return fail(kFileError);
  auto pending = std::make_shared<PendingSignature>();
  BIO* bio = BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size()));
  PKCS12* p12 = bio ? d2i_PKCS12_bio(bio, nullptr) : nullptr;
  BIO_free(bio);
  const std::string password(pfxPassword);
  const bool parsed =
      p12 && PKCS12_parse(p12, password.c_str(), &pending->key, &pending->certificate, &pending->chain) == 1;
  PKCS12_free(p12);
  if (!parsed || !pending->key || !pending->certificate) return fail(kWrongPassword);
  pending->page = page;
  pending->rect = r;
  pending->reason = rt::trim(reason);
  pending->location = rt::trim(location);
  pending->contactInfo = rt::trim(contactInfo);
  lib_->signature = std::move(pending);
  return succeed();
}

// The field on its page, the file with room for the
// signature, the byte ranges, then the CMS over them in that room.
std::string writeSigned(PdfDocument::Library& lib) {
  const PendingSignature& s = *lib.signature;
  PdfPage* page = lib.doc.GetPage(static_cast<int>(s.page - 1));
  const double left = std::min(s.rect.left, s.rect.right), bottom = std::min(s.rect.top, s.rect.bottom);
  // The field's annotation and the signature's date read the time through the C library's shared
  // time-zone state: made under the process's lock (pdf_library.h).
  std::unique_lock<std::mutex> stamping(PdfDocument::Library::processLock());
  PdfSignatureField field(page,
                          PdfRect(left, bottom, std::fabs(s.rect.right - s.rect.left), std::fabs(s.rect.top - s.rect.bottom)),
                          &lib.doc);
  field.SetSignatureReason(pdfText(s.reason));
  field.SetSignatureLocation(pdfText(s.location));
  field.SetSignatureDate(PdfDate());
  stamping.unlock();
  if (!s.contactInfo.empty()) field.GetSignatureObject()->GetDictionary().AddKey("ContactInfo", pdfText(s.contactInfo));

  // Room for the signature and a byte-range array to be filled in once the file's bytes are known.
  // (The field puts the angle brackets of a hex string around the zeros it is given.)
  const std::string zeros(2 * kSignatureBytes, '0');
  const std::string room = "<" + zeros + ">";
  field.SetSignature(PdfData(zeros.c_str(), zeros.size()));
  PdfArray ranges;
  for (int i = 0; i < 4; ++i) ranges.push_back(PdfVariant(static_cast<pdf_int64>(9999999999LL)));
  field.GetSignatureObject()->GetDictionary().AddKey("ByteRange", ranges);
  PdfRefCountedBuffer buffer;
  PdfOutputDevice device(&buffer);
  lib.doc.Write(&device);
  std::string bytes(buffer.GetBuffer(), device.GetLength());

  const std::size_t contents = bytes.rfind(room);
  const std::size_t rangeKey = bytes.rfind("/ByteRange");
  if (contents == std::string::npos || rangeKey == std::string::npos)
    PODOFO_RAISE_ERROR_INFO(ePdfError_InternalLogic, "no room for the signature");
  const std::size_t open = bytes.find('[', rangeKey), close = bytes.find(']', rangeKey);
  const std::size_t after = contents + room.size();
  std::string filled = "0 " + std::to_string(contents) + " " + std::to_string(after) + " " +
                       std::to_string(bytes.size() - after);
  if (open == std::string::npos || close == std::string::npos || filled.size() > close - open - 1)
    PODOFO_RAISE_ERROR_INFO(ePdfError_InternalLogic, "no room for the byte ranges");
  filled.resize(close - open - 1, ' ');
  bytes.replace(open + 1, filled.size(), filled);
  const std::string signedBytes = bytes.substr(0, contents) + bytes.substr(after);

  BIO* in = BIO_new_mem_buf(signedBytes.data(), static_cast<int>(signedBytes.size()));
  PKCS7* cms = in ? PKCS7_sign(s.certificate, s.key, s.chain, in, PKCS7_DETACHED | PKCS7_BINARY) : nullptr;
  BIO_free(in);
  if (!cms) PODOFO_RAISE_ERROR_INFO(ePdfError_InternalLogic, "the signature could not be made");
  unsigned char* der = nullptr;
  const int derLength = i2d_PKCS7(cms, &der);
  PKCS7_free(cms);
  if (derLength <= 0) PODOFO_RAISE_ERROR_INFO(ePdfError_InternalLogic, "the signature could not be encoded");
  const std::string signature(reinterpret_cast<const char*>(der), static_cast<std::size_t>(derLength));
  OPENSSL_free(der);
  if (signature.size() > kSignatureBytes) PODOFO_RAISE_ERROR_INFO(ePdfError_ValueOutOfRange, "signature too long");
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < signature.size(); ++i) {
    const auto c = static_cast<unsigned char>(signature[i]);
    bytes[contents + 1 + 2 * i] = kHex[c >> 4];
    bytes[contents + 2 + 2 * i] = kHex[c & 0xF];
  }
  return bytes;
}

}  // namespace kits::pdf
