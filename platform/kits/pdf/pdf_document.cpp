/*
 * Takes a PDF document from opening or reading, through settings, page merging and overlays, to
 * the written file and its viewer. init creates lib_, the state the other operations share, and
 * must come first; releaseDocument, or writeDocument with keepDocument 0, drops it. Operations
 * typically begin with needDocument, which clears the last error, and do their library work inside
 * guarded, which turns exceptions into result codes. Version, security and compact writing are
 * merely stored when set; writeDocument applies them, so they may be set in any order before it.
 */
#include "platform/kits/pdf/pdf_document.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <streambuf>

#include <openssl/provider.h>

#include "platform/kits/pdf/pdf_library.h"
#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/services/shell.h"

namespace kits::pdf {

using namespace PoDoFo;

namespace {

// The longest names the suite's wide-character buffers held; longer ones are refused, not cut.
constexpr std::size_t kMaxFileName = 259;

// Opens a PDF file from its bytes in memory. PoDoFo reads a file it opened itself one byte at a time with
// a seek after each look ahead (a system call for each), which made reading back a long report's merged
// file cost more than drawing it; from memory the same parse is cheap. A file that cannot be read is
// left to PoDoFo's own Load, so that its error stays the one the library gives.
void loadDocument(PdfMemDocument& doc, const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  std::string bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that could not be opened leaves bytes empty, so it takes the same fallback as an empty
  // file or a failed read.
  if (!in.bad() && !bytes.empty())
    doc.LoadFromBuffer(bytes.data(), static_cast<long>(bytes.size()));
  else
    doc.Load(fileName.c_str());
}

// The bytes PoDoFo writes, passed to an AtomicWriter in pieces of kPiece bytes.
class WriterBuffer : public std::streambuf {
 public:
  // The put area spans the whole piece, so small writes by the stream end up in memory and reach
  // the writer when the piece fills or is flushed. There is no flush on destruction; the owner
  // must flush the stream.
  explicit WriterBuffer(rt::AtomicWriter& out) : out_(out), piece_(kPiece) {
    setp(piece_.data(), piece_.data() + kPiece);
  }

 protected:
  // Called when the piece is full: it is handed on first, which makes room for c. An eof argument
  // means there is no character to store, and not_eof keeps that case from being returned as a
  // failure.
  int_type overflow(int_type c) override {
    pass();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    // Held bytes are passed on before a large block is written, or the output would be out of
    // order. With 65000 bytes held, 536 are free: a write of 1000 empties the piece and is then
    // copied to its start, while one of 70000 goes straight to the writer. After this branch n
    // fits the free space, so the copy cannot overrun and the cast to int loses nothing.
    if (n >= epptr() - pptr()) {
      pass();
      if (n >= kPiece) {
        out_.write(std::string_view(s, static_cast<std::size_t>(n)));
        return n;
      }
    }
    std::memcpy(pptr(), s, static_cast<std::size_t>(n));
    pbump(static_cast<int>(n));
    return n;
  }
  // Reports success regardless; writeDocument learns of write errors from the writer's commit.
  int sync() override {
    pass();
    return 0;
  }

 private:
  static constexpr std::streamsize kPiece = 1 << 16;
  void pass() {
    out_.write(std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())));
    setp(piece_.data(), piece_.data() + kPiece);
  }
  rt::AtomicWriter& out_;
  std::vector<char> piece_;
};

// PoDoFo 0.9.8 derives the owner key of AES-128 (revision 4) files with RC4, which OpenSSL 3 keeps in its
// legacy provider: load it (beside the default one) before the first encryption.
bool loadLegacyCiphers() {
  // Held for the life of the process and unloaded at its end.
  struct Providers {
    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    // Once a provider is loaded explicitly, OpenSSL no longer loads the default one by itself, so
    // without this line the ordinary ciphers would be missing.
    OSSL_PROVIDER* base = OSSL_PROVIDER_load(nullptr, "default");
    ~Providers() {
      if (legacy) OSSL_PROVIDER_unload(legacy);
      if (base) OSSL_PROVIDER_unload(base);
    }
  };
  // Loaded once, on the first call. A failure is remembered too, so later calls do not try again.
  static const Providers providers;
  return providers.legacy && providers.base;
}

}  // namespace

// Maps a library error to this kit's codes: error number 5 gives -3005. A password error becomes
// kPasswordNeeded, since the library does not say whether one was tried; readDocument knows and
// reports kWrongPassword itself.
long libraryCode(const PdfError& e) {
  if (e.GetError() == ePdfError_InvalidPassword) return kPasswordNeeded;
  return kLibraryBase - static_cast<long>(e.GetError());
}

PdfString pdfText(std::string_view utf8) {
  const std::string s = rt::outgoingText(utf8);  // a stored text in the Windows code page as it meant
  // The cast selects PoDoFo's UTF-8 constructor; a plain char pointer would be taken as
  // PDFDocEncoding. The text is read up to its first zero byte.
  return PdfString(reinterpret_cast<const pdf_utf8*>(s.c_str()));
}

void colorComponents(long color, double& r, double& g, double& b) {
  r = static_cast<double>(color & 0xFF) / 255.0;
  g = static_cast<double>((color >> 8) & 0xFF) / 255.0;
  b = static_cast<double>((color >> 16) & 0xFF) / 255.0;
}

// The page number counts from 1 and must already be checked by the caller. Numbers without a case
// of their own, 2 among them, fit the whole page.
PdfDestination makeDestination(PdfMemDocument& doc, const Destination& d) {
  PdfPage* page = doc.GetPage(static_cast<int>(d.page - 1));
  switch (d.fitType) {
    case 1:
      return PdfDestination(page, d.left, d.top, d.zoom);
    case 3:
      return PdfDestination(page, ePdfDestinationFit_FitH, d.top);
    case 4:
      return PdfDestination(page, ePdfDestinationFit_FitV, d.left);
    case 5:
      // PdfRect takes width and height, not the far corner: left 10, bottom 20, right 110, top 220
      // becomes a width of 100 and a height of 200.
      return PdfDestination(page, PdfRect(d.left, d.bottom, d.right - d.left, d.top - d.bottom));
    case 6:
      return PdfDestination(page, ePdfDestinationFit_FitB);
    case 7:
      return PdfDestination(page, ePdfDestinationFit_FitBH, d.top);
    case 8:
      return PdfDestination(page, ePdfDestinationFit_FitBV, d.left);
    default:
      return PdfDestination(page, ePdfDestinationFit_Fit);
  }
}

PdfDocument::PdfDocument() = default;
// The class is named explicitly because a destructor cannot dispatch to a derived version; that
// part of the object is already gone.
PdfDocument::~PdfDocument() { PdfDocument::releaseDocument(); }

long PdfDocument::refuse() {
  lastError_ = kRefused;
  return -1;
}
long PdfDocument::fail(long code) {
  lastError_ = code;
  return -1;
}
long PdfDocument::succeed() {
  lastError_ = 0;
  return 0;
}
// Clears the old error first, so operations that return a count instead of calling succeed, such
// as getPageCount, still leave 0 behind.
bool PdfDocument::needDocument() {
  lastError_ = 0;
  if (lib_) return true;
  refuse();
  return false;
}
// Passes the function's own result through, so a lambda may itself refuse or fail. Library errors
// keep their number; other standard exceptions become the bare kLibraryBase.
long PdfDocument::guarded(const std::function<long()>& f) {
  try {
    return f();
  } catch (const PdfError& e) {
    return fail(libraryCode(e));
  } catch (const std::exception&) {
    return fail(kLibraryBase);
  }
}

bool PdfDocument::isOpen() const { return lib_ != nullptr; }

long PdfDocument::init(bool useBlankName, bool unicode, std::string_view fileName) {
  lastError_ = 0;
  // An open document is not replaced; releaseDocument has to come before a second init.
  if (lib_) return refuse();
  const std::string name = useBlankName ? std::string() : rt::clip(fileName);
  if (name.size() > kMaxFileName) return refuse();
  return guarded([&] {
    // The library writes its debugging and log lines to standard output unless told not to.
    static const bool quiet = [] {
      PdfError::EnableDebug(false);
      PdfError::EnableLogging(false);
      return true;
    }();
    (void)quiet;
    // Created before the other fields are set, so if this throws the object stays closed and keeps
    // its previous name.
    lib_ = std::make_unique<Library>();
    unicode_ = unicode;
    fileName_ = name;
    return succeed();
  });
}

long PdfDocument::releaseDocument() {
  if (lib_) {
    try {
      // The painter works on a page of the document, so it is finished while the document still
      // exists. Swallowing exceptions also matters because the destructor comes through here.
      if (lib_->painter) lib_->painter->FinishPage();
    } catch (...) {  // a page left open is given up with the document
    }
    lib_.reset();
  }
  fileName_.clear();
  lastError_ = 0;
  return 0;
}

long PdfDocument::kill() { return releaseDocument(); }

long PdfDocument::getImageCount() {
  if (!needDocument()) return -1;
  return imageCount_;
}

// Tries the file without a password first and uses the given one only if the library asks for it,
// so a password supplied for an unprotected file does no harm.
long PdfDocument::readDocument(bool useOwnName, bool passwordOmitted, std::string_view password,
                               std::string_view fileName) {
  if (!needDocument()) return -1;
  if (!useOwnName) fileName_ = rt::trim(fileName);
  if (fileName_.empty() || fileName_.size() > kMaxFileName) return refuse();
  try {
    loadDocument(lib_->doc, fileName_);
    return succeed();
  } catch (const PdfError& e) {
    // A password error is the one failure that continues below; the others end the call here.
    if (e.GetError() != ePdfError_InvalidPassword) return fail(libraryCode(e));
  }
  if (passwordOmitted) return fail(kPasswordNeeded);
  try {
    // The document is waiting part-way through the load above; setting the password lets PoDoFo
    // carry on with it, so the file is not opened again.
    lib_->doc.SetPassword(rt::clip(password));
    return succeed();
  } catch (const PdfError& e) {
    return fail(e.GetError() == ePdfError_InvalidPassword ? kWrongPassword : libraryCode(e));
  }
}

long PdfDocument::stampModified() {
  if (!needDocument()) return -1;
  return guarded([&] {
    // PoDoFo dates through localtime, under the process's lock (pdf_library.h).
    const std::lock_guard<std::mutex> lock(Library::processLock());
    // The constructor does the work: with this flag it writes the modification time into the
    // document's info dictionary. The object itself is not needed afterwards.
    const PdfInfo modified(lib_->doc.GetInfo()->GetObject(), PdfInfo::ePdfInfoInitial_WriteModificationTime);
    return succeed();
  });
}

long PdfDocument::getPageCount() {
  if (!needDocument()) return -1;
  return guarded([&] { return static_cast<long>(lib_->doc.GetPageCount()); });
}

long PdfDocument::setDocumentInfo(long kind, std::string_view text) {
  if (!needDocument()) return -1;
  if (kind < 0 || kind > 4) return refuse();
  return guarded([&] {
    PdfInfo* info = lib_->doc.GetInfo();
    const PdfString s = pdfText(rt::clip(text));
    switch (kind) {
      case 0: info->SetTitle(s); break;
      case 1: info->SetSubject(s); break;
      case 2: info->SetAuthor(s); break;
      case 3: info->SetKeywords(s); break;
      // Only kind 4 can arrive here, since the range was checked above.
      default: info->SetCreator(s); break;
    }
    return succeed();
  });
}

long PdfDocument::setSpecVersion(long value) {
  if (!needDocument()) return -1;
  // The version is coded in hexadecimal, 0x10 to 0x17 for 1.0 to 1.7; other values become 1.4.
  // Encryption may still raise it when the file is written.
  lib_->specVersion = value >= 0x10 && value <= 0x17 ? value : 0x14;
  return succeed();
}

long PdfDocument::setPageLayout(long value) {
  if (!needDocument()) return -1;
  if (value < 0 || value > 6) return refuse();
  // 0 is valid and leaves the layout alone, which is why the table starts at value 1: 1 picks the
  // single page, 6 two pages with the odd ones on the right.
  if (value == 0) return succeed();
  return guarded([&] {
    static constexpr EPdfPageLayout kLayouts[] = {ePdfPageLayoutSinglePage,     ePdfPageLayoutOneColumn,
                                                  ePdfPageLayoutTwoColumnLeft,  ePdfPageLayoutTwoColumnRight,
                                                  ePdfPageLayoutTwoPageLeft,    ePdfPageLayoutTwoPageRight};
    lib_->doc.SetPageLayout(kLayouts[value - 1]);
    return succeed();
  });
}

long PdfDocument::setPageMode(long value) {
  if (!needDocument()) return -1;
  if (value < 0 || value > 6) return refuse();
  // As with the layout, 0 changes nothing and the table is read at value - 1, so 4 picks full
  // screen.
  if (value == 0) return succeed();
  return guarded([&] {
    static constexpr EPdfPageMode kModes[] = {ePdfPageModeUseNone,    ePdfPageModeUseBookmarks, ePdfPageModeUseThumbs,
                                              ePdfPageModeFullScreen, ePdfPageModeUseOC,        ePdfPageModeUseAttachments};
    lib_->doc.SetPageMode(kModes[value - 1]);
    return succeed();
  });
}

long PdfDocument::setViewerPreferences(long value) {
  if (!needDocument()) return -1;
  return guarded([&] {
    auto& d = lib_->doc;
    // Each bit switches one preference on, so 9 hides the toolbar and fits the window. A clear bit
    // does not undo what an earlier call set.
    if (value & 1) d.SetHideToolbar();
    if (value & 2) d.SetHideMenubar();
    if (value & 4) d.SetHideWindowUI();
    if (value & 8) d.SetFitWindow();
    if (value & 16) d.SetCenterWindow();
    if (value & 32) d.SetDisplayDocTitle();
    return succeed();
  });
}

long PdfDocument::insertPages(PdfDocument& source, long insertBefore, long firstPage, long lastPage) {
  if (!needDocument()) return -1;
  if (!source.lib_ || firstPage < 1) return refuse();
  return guarded([&] {
    const long sourcePages = source.lib_->doc.GetPageCount();
    // Page numbers count from 1 and the range includes both ends; -1 as the last page means up to
    // the end of the source.
    const long last = lastPage == -1 ? sourcePages : lastPage;
    if (last > sourcePages || last < firstPage) return refuse();
    const long count = lib_->doc.GetPageCount();
    if (insertBefore != -1 && (insertBefore < 1 || insertBefore > count)) return refuse();
    if (insertBefore == -1) {
      // Appending takes a start index and a count: pages 3 to 5 become index 2 and count 3.
      lib_->doc.InsertPages(source.lib_->doc, static_cast<int>(firstPage - 1), static_cast<int>(last - firstPage + 1));
    } else {
      // The target position moves along with the source page, or the pages would arrive in
      // reverse. Pages 2 and 3 inserted before page 4 go to indexes 3 and 4.
      for (long p = firstPage; p <= last; ++p)
        lib_->doc.InsertExistingPageAt(source.lib_->doc, static_cast<int>(p - 1),
                                       static_cast<int>(insertBefore - 1 + (p - firstPage)));
    }
    return succeed();
  });
}

long PdfDocument::overlayFile(long pattern, long alignment, std::string_view password, std::string_view fileName) {
  (void)alignment;  // the overlay page is placed at the page's origin
  if (!needDocument()) return -1;
  const long n = getPageCount();
  if (n < 1) return refuse();
  PdfDocument overlay;
  overlay.init(true, false);
  // The password is passed as given even when empty, so a protected overlay reports a wrong
  // password, not a missing one. The overlay's error is copied because its object ends with this
  // call.
  if (overlay.readDocument(false, false, password, fileName) != 0) return fail(overlay.getLastError());
  const long m = overlay.getPageCount();
  if (m < 1) return refuse();
  // With at least as many overlay pages as target pages the patterns agree, so plain pairing is
  // used. This comes before the range check, so the pattern value does not matter in that case.
  if (m >= n) pattern = 0;
  if (pattern < 0 || pattern > 2) return refuse();
  return guarded([&] {
    const long entries = pattern == 0 ? std::min(m, n) : n;
    for (long k = 0; k < entries; ++k) {
      // For 5 target pages and 2 overlay pages, pattern 0 covers just the first two, pattern 1
      // uses overlay pages 1, 2, 2, 2, 2 and pattern 2 uses 1, 2, 1, 2, 1.
      const long source = pattern == 1 ? std::min(k, m - 1) : k % m;
      PdfPage* target = lib_->doc.GetPage(static_cast<int>(k));
      PdfXObject xobj(PdfRect(0, 0, 1, 1), &lib_->doc);
      lib_->doc.FillXObjectFromDocumentPage(&xobj, overlay.lib_->doc, static_cast<int>(source), false);
      PdfPainter painter;
      painter.SetPage(target);
      painter.DrawXObject(0, 0, &xobj);
      // Finishing writes the drawing into the page, and has to happen before the painter goes out
      // of scope.
      painter.FinishPage();
    }
    return succeed();
  });
}

long PdfDocument::enableSecurity(long level, long keyLength, long permissions, std::string_view ownerPassword,
                                 std::string_view userPassword) {
  if (!needDocument()) return -1;
  if (level < 0 || level > 3) return refuse();
  const std::string owner = rt::clip(ownerPassword), user = rt::clip(userPassword);
  if (owner.size() > 127 || user.size() > 127) return refuse();
  // Levels 1 and 2 mean 128 bits and level 3 means 256, whatever length was passed; only level 0,
  // no encryption, keeps the caller's number.
  if (level == 3) keyLength = 256;
  if (level == 1 || level == 2) keyLength = 128;
  lib_->encrypt = level != 0;
  lib_->securityLevel = level;
  lib_->keyLength = keyLength;
  lib_->permissions = permissions;
  lib_->ownerPassword = owner;
  lib_->userPassword = user;
  return succeed();
}

long PdfDocument::signWithCertificate(long, long, const Rect&, long, std::string_view, std::string_view,
                                      std::string_view, std::string_view) {
  if (!needDocument()) return -1;
  // There is no certificate store on this system to take a handle from.
  return refuse();
}

long PdfDocument::optimize(bool fonts, bool removeNamedDests, bool streamCompression) {
  (void)fonts;  // fonts are embedded as drawn; there is nothing to merge
  if (!needDocument()) return -1;
  return guarded([&] {
    if (removeNamedDests) {
      PdfObject* catalog = lib_->doc.GetCatalog();
      if (catalog && catalog->IsDictionary()) {
        // Named destinations can live in two places: a dictionary directly in the catalog, as in
        // early PDF versions, or a tree under "Names". Both are removed, while the other name
        // trees stay.
        catalog->GetDictionary().RemoveKey("Dests");
        PdfObject* names = catalog->GetIndirectKey("Names");
        if (names && names->IsDictionary()) names->GetDictionary().RemoveKey("Dests");
      }
    }
    if (streamCompression) lib_->compact = true;
    return succeed();
  });
}

std::string PdfDocument::versionText() const {
  if (!lib_) return {};
  long v = lib_->specVersion;
  // Follows the same rule as writeDocument and must change with it. Version 0x14 with level 2 is
  // raised to 0x16 and reads "1.6"; with level 3 it reads "1.7".
  if (lib_->encrypt) v = std::max(v, lib_->securityLevel == 3 ? 0x17L : 0x16L);
  return "1." + std::to_string(v - 0x10);
}

long PdfDocument::writeDocument(bool useOwnName, long showCommand, long flags, long keepDocument,
                                std::string_view fileName) {
  (void)flags;  // the library's write flags have no counterpart here
  if (!needDocument()) return -1;
  const std::string name = useOwnName ? fileName_ : rt::trim(fileName);
  writeFailure_.clear();
  if (name.empty()) return refuse();
  if (name.size() > kMaxFileName + 1) {
    writeFailure_ = "the name is longer than " + std::to_string(kMaxFileName + 1) + " characters";
    return refuse();
  }
  const long rc = guarded([&] {
    auto& d = lib_->doc;
    long v = lib_->specVersion;
    if (lib_->encrypt) {
      // Level 3 skips the legacy provider because its algorithm does not use RC4.
      if (lib_->securityLevel != 3 && !loadLegacyCiphers()) return fail(kLibraryBase);
      v = std::max(v, lib_->securityLevel == 3 ? 0x17L : 0x16L);
      const auto algorithm =
          lib_->securityLevel == 3 ? PdfEncrypt::ePdfEncryptAlgorithm_AESV3R6 : PdfEncrypt::ePdfEncryptAlgorithm_AESV2;
      const auto length = lib_->securityLevel == 3 ? PdfEncrypt::ePdfKeyLength_256 : PdfEncrypt::ePdfKeyLength_128;
      d.SetEncrypted(lib_->userPassword, lib_->ownerPassword, static_cast<int>(lib_->permissions), algorithm, length);
    }
    // Set after the encryption block, which may have raised v. PoDoFo numbers its versions from 0,
    // so 0x14 becomes 4, for 1.4.
    d.SetPdfVersion(static_cast<EPdfVersion>(v - 0x10));
    if (lib_->compact) d.SetWriteMode(ePdfWriteMode_Compact);
    rt::AtomicWriter out(std::filesystem::path(rt::portableName(name)));
    if (lib_->signature) {
      out.write(writeSigned(*lib_));
    } else {
      // Written out as PoDoFo goes, not held whole in memory first.
      WriterBuffer buffer(out);
      std::ostream stream(&buffer);
      {
        // The device gets its own scope so that it is gone before the stream is flushed.
        PdfOutputDevice device(&stream);
        d.Write(&device);
      }
      // Hands on the last, partly filled piece through sync; without it the file would lack its
      // end.
      stream.flush();
    }
    if (const rt::Status written = out.commit(); !written.ok()) {
      // A positive code is a system error number and is turned into its text; otherwise the
      // writer's own message is kept.
      writeFailure_ = written.code > 0 ? std::strerror(written.code) : written.message;
      return fail(kFileError);
    }
    return succeed();
  });
  // The document is dropped after a failed write too, so a caller who wants to retry must ask to
  // keep it.
  if (keepDocument == 0) lib_.reset();
  if (rc != 0) return rc;
  if (showCommand == -1) return 0;
  return runViewer(showCommand, false, true, {}, name);
}

long PdfDocument::runViewer(long showCommand, bool useOwnName, bool openDirectly, std::string_view program,
                            std::string_view fileName) {
  if (!needDocument()) return -1;
  if (showCommand == -1) return succeed();
  const std::string name = useOwnName ? fileName_ : rt::trim(fileName);
  if (name.empty() || name.size() > kMaxFileName + 1) return refuse();
  // Other negative commands also start nothing, but unlike -1 they get here only with a usable
  // name.
  if (showCommand < 0) return succeed();
  int result = 0;
  if (openDirectly) {
    result = rt::shellOpen(name);
  } else {
    const auto r = rt::launcher().launch(rt::trim(program), {name}, false);
    // Imitates ShellExecute, where a result above 32 means success, so both branches share the
    // test below.
    result = r.started ? 42 : 2;
  }
  return result > 32 ? succeed() : refuse();
}

// Turns a font number written as text into a name: "4" gives "Helvetica", "13" "Zapf Dingbats",
// "14" or "-1" "Arial". Text that is not a number, a lone "-" included, is taken as a font name
// and returned unchanged, spaces and all.
std::string standardFontName(std::string_view font) {
  static constexpr std::string_view kNames[] = {
      "Courier New",     "Courier New Bold",     "Courier New Italic",     "Courier New Bold Italic",
      "Helvetica",       "Helvetica Bold",       "Helvetica Italic",       "Helvetica Bold Italic",
      "Times New Roman", "Times New Roman Bold", "Times New Roman Italic", "Times New Roman Bold Italic",
      "Symbol",          "Zapf Dingbats"};
  const std::string s = rt::trim(font);
  std::size_t start = s.size() > 1 && s[0] == '-' ? 1 : 0;
  if (s.size() == start || !std::all_of(s.begin() + static_cast<long>(start), s.end(), ::isdigit)) return std::string(font);
  // Dealing with long numbers here keeps stoi from throwing on a value too big for int.
  if (start == 1 || s.size() > 3) return "Arial";
  const int n = std::stoi(s);
  return n < 14 ? std::string(kNames[n]) : "Arial";
}

}  // namespace kits::pdf
