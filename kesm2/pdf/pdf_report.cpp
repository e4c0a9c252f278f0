/*
 * Holds the settings that generate reads and the rules by which they are filled. init or
 * initSettings has to run first: it clears old settings, allocates the lists, fixes the working
 * folder, completes the output name against it and sets doneInit. Until reset clears doneInit,
 * further init calls do nothing. Descriptive texts are trimmed and cut to a width, while an
 * overlong output name is refused and its cause left in failure.
 */
#include "kesm2/pdf/pdf_report.h"

#include <filesystem>
#include <system_error>

#include "kesm2/pdf/file_name_parts.h"
#include "kesm2/pdf/paper_sizes.h"
#include "platform/kits/pdf/pdf_codes.h"
#include "platform/runtime/core/text.h"

namespace kesm2::pdf {

namespace {

constexpr std::size_t kTextField = 260;  // CSTRING(261)
constexpr std::size_t kKeywords = 1023;  // CSTRING(1024)

// size() counts bytes but the cut counts characters, so the result can hold more bytes than width:
// 300 two-byte characters become 260 characters, or 520 bytes, at width 260.
std::string field(std::string_view text, std::size_t width) {
  std::string s = rt::trim(text);
  if (s.size() > width) s = rt::sub(s, 1, static_cast<long>(width));  // characters, as the code page counted
  return s;
}

std::string temporaryFolder() {
  std::error_code ec;
  std::string t = std::filesystem::temp_directory_path(ec).string();
  if (ec) t = "/tmp";
  // Gives up an overlong path, since a cut one would name another folder.
  if (t.size() > 261) return {};
  if (t.empty() || t.back() != '/') t += '/';
  return t;
}

// The long-path form of a name: the real path of a file that exists, the name as it is otherwise.
std::string longPath(const std::string& name) {
  // The error code overload makes a missing file an ordinary case instead of an exception. For an
  // existing file, symbolic links are resolved, so the later rename lands on the real file and not
  // on the link.
  std::error_code ec;
  const auto real = std::filesystem::canonical(name, ec);
  return ec ? name : real.string();
}

}  // namespace

PdfReport::PdfReport() : wpar(std::make_unique<WmfMarkerParser>()) { wpar->clearMarkers(); }

PdfReport::~PdfReport() {
  wpar.reset();
  reset();
}

void PdfReport::init(bool reportLandscape, long pdfa, std::string_view name, std::string_view folder) {
  if (doneInit) return;
  // Can be set ahead of initSettings because reset leaves orientation alone.
  orientation = reportLandscape ? 1 : 0;
  initSettings(false, pdfa, name, folder);
  embedFileNames = 0;
}

void PdfReport::initSettings(bool useTempFolder, long pdfa, std::string_view name, std::string_view folder) {
  if (doneInit) return;
  reset();
  watermarks = std::make_unique<PdfWatermarks>();
  bookmarks = std::make_unique<PdfBookmarks>();
  embedFontQ = std::make_unique<std::vector<EmbedFont>>();
  annotations = std::make_unique<PdfAnnotationList>();
  outFileNameList = std::make_unique<std::vector<std::string>>();
  genFileNameList = std::make_unique<std::vector<std::string>>();
  folderName = useTempFolder || rt::trim(folder).empty() ? temporaryFolder() : field(folder, 261);
  pdfaLevel = pdfa;
  // Needs folderName, so it comes after it. A refused name does not stop initialisation: fileName
  // stays blank, failure holds the cause, and generate then returns false.
  setFileName(name);
  doBookmarks = 0;
  doEmbeddedFonts = doEmbedAllow = doEmbedForce = 0;
  doneInit = 1;
}

bool PdfReport::setFileName(std::string_view name) {
  const std::string n = rt::trim(name);
  // Cleared before any check, so a refusal never leaves the previous name in use. A blank name is
  // accepted and leaves fileName empty.
  fileName.clear();
  failure.clear();
  if (n.empty()) return true;
  const std::string tooLong = "the name is longer than " + std::to_string(FileNameParts::kMaxPath) + " characters";
  if (n.size() > FileNameParts::kMaxPath) {
    failure = tooLong;
    return false;
  }
  FileNameParts parts, folder, current;
  parts.setPath(n, false);
  // A directory that starts with "." is kept as given, with no drive or folder filled in.
  const bool relative = parts.getDirectory().starts_with(".");
  if (!relative && (!parts.hasDrive() || !parts.hasDirectory())) {
    folder.setPath(folderName, true);
    std::error_code ec;
    current.setPath(std::filesystem::current_path(ec).string(), true);
    // Drive and directory are completed separately, each from the working folder first and from
    // the current directory when that lacks it.
    if (!parts.hasDrive()) parts.setDrive(folder.hasDrive() ? folder.getDrive() : current.getDrive());
    if (!parts.hasDirectory())
      parts.setDirectory(folder.hasDirectory() ? folder.getDirectory() : current.getDirectory());
  }
  if (!parts.hasExtension()) parts.setExtension(".pdf");
  // The completed name whole: FileNameParts::getPath would cut it.
  const std::string whole = longPath(parts.getDrive() + parts.getDirectory() + parts.getName() + parts.getExtension());
  // Checked again because completion lengthens the name: 258 characters plus ".pdf" make 262, over
  // the limit of 260.
  if (whole.size() > FileNameParts::kMaxPath) {
    failure = tooLong;
    return false;
  }
  fileName = rt::trim(whole);
  return true;
}

void PdfReport::setPaper(short code, long units, std::uint8_t orient, double width, double height) {
  paperCode = code;
  paperUnits = units;
  orientation = orient;
  // Sizes are stored in points: 210 mm gives 210 * 72 / 25.4, about 595.3, and 8500 thousandths of
  // an inch give 612.
  if (code == 256) {
    double factor = 0;
    if (units == kits::pdf::kUnitsThousandthsInch) factor = 72.0 / 1000.0;
    if (units == kits::pdf::kUnitsMillimetres) factor = 72.0 / 25.4;
    if (units == kits::pdf::kUnitsPoints) factor = 1.0;
    // An unknown unit falls back to code 0, with which generate ignores the stored paper size.
    if (factor == 0) {
      paperCode = 0;
      return;
    }
    paperWidth = width * factor;
    paperHeight = height * factor;
    return;
  }
  if (code == 0) {
    paperUnits = 0;
    paperWidth = paperHeight = 0;
    orientation = 0;
    return;
  }
  if (const PaperSize* p = findPaper(code); p && p->width > 0) {
    paperWidth = p->width;
    paperHeight = p->height;
  }
}

void PdfReport::setRunViewer(bool run, std::string_view program) {
  doRun = run ? 1 : 0;
  runAppName = run ? field(program, kTextField) : std::string();
}

void PdfReport::setAuthor(std::string_view text) { author = field(text, kTextField); }
void PdfReport::setTitle(std::string_view text) { title = field(text, kTextField); }
void PdfReport::setSubject(std::string_view text) { subject = field(text, kTextField); }
void PdfReport::setCreator(std::string_view text) { creator = field(text, kTextField); }
void PdfReport::setKeywords(std::string_view text) { keywords = field(text, kKeywords); }

long PdfReport::setAnnotationStyle(long opacity, long color, long flags, long borderWidth, long borderType,
                                   long dashCount, long dashArray) {
  if (annotations) annotations->setStyle(opacity, color, flags, borderWidth, borderType, dashCount, dashArray);
  return 0;
}

long PdfReport::outFileNameCount() const {
  return doneInit && outFileNameList ? static_cast<long>(outFileNameList->size()) : 0;
}

// Counts from 1, and a number outside the list gives an empty name.
std::string PdfReport::getOutFileName(long n) const {
  if (n < 1 || n > outFileNameCount()) return {};
  return (*outFileNameList)[static_cast<std::size_t>(n - 1)];
}

// Frees the lists, so initSettings must run again before generate. The working folder, paper,
// orientation, failure and marker parser are left as they are.
void PdfReport::reset() {
  doneInit = 0;
  vbCompress = vbAscii = vbText = 0;
  vColor = 65535;
  vJpgQual = 50;
  vIndexed = vMono = 65535;
  vbEnableLink = vbEnableSecurity = 0;
  vsOwnerPw.clear();
  vsUserPw.clear();
  vVersion = 20;
  vbCompat = 1;
  vLayout = vPageMode = vViewerPrefs = 0;
  fileName.clear();
  author.clear();
  creator.clear();
  subject.clear();
  title.clear();
  keywords.clear();
  doRun = 0;
  runAppName.clear();
  doEncrypt = 0;
  permissions = keyLength = 0;
  ownerPassword.clear();
  userPassword.clear();
  watermarks.reset();
  bookmarks.reset();
  embedFontQ.reset();
  annotations.reset();
  outFileNameList.reset();
  genFileNameList.reset();
}

}  // namespace kesm2::pdf
