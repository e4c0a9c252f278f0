// PdfReport: the PDF writer. Turns the page files of a printed report (one placeable metafile per page)
// into a PDF file, or into numbered files of a fixed number of pages, with a status window and its
// Cancel button, and can open the finished file in a viewer.
//
// Per output file the pages are drawn onto part documents (PdfPageDocument), which are merged
// (PdfFileMerger) and reopened (PdfDocument) to receive the document information, viewer settings,
// bookmarks, watermarks, annotations, overlay, encryption and signature before the output file is
// written. Part and merged documents live in a private folder of the run (PdfWorkFolder); an output
// file is written whole there too, then copied beside its name under a temporary name and renamed over
// it (what a killed run leaves beside it is removed by the next writer in that folder).
//
// Where this writer is stricter than the suite's was:
// - a failed part write, merge, reread, overlay, encryption, signature or output write ends the run at
//   once with false, and no later success clears it; nothing is written for the file that failed, and
//   never an unencrypted file where encryption was asked;
// - the viewer starts only when Generate returns true;
// - placements that markers made are cleared after each output file, so a split does not repeat them;
// - an output name taken from a page (embedded names) must be a plain file name: one with "/", "\" or
//   ".." fails the run;
// - a name longer than a path can be (260 characters, after completion) is refused, never cut: a cut name
//   is another file;
// - a failure keeps its cause in `failure`, for the caller's message.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/pdf/pdf_annotation_list.h"
#include "kesm2/pdf/pdf_bookmarks.h"
#include "kesm2/pdf/pdf_watermarks.h"
#include "kesm2/pdf/wmf_marker_parser.h"

namespace kesm2::pdf {

struct EmbedFont {
  std::string fontName;
  std::uint8_t embedType = 1;  // 1 embed, 2 do not embed
};

// The digital signature: source 0 none, 1 certificate handle, 2 certificate file (PFX).
struct SignatureSettings {
  long source = 0;
  long certificate = 0;
  std::string pfxFile, pfxPassword;
  long pageIndex = -1;
  double left = 0, top = 0, right = 0, bottom = 0;
  std::string reason, location, contactInfo, imageFile;
  long flags = 0;
};

class PdfReport {
 public:
  // The status window's texts.
  static constexpr std::string_view kStatusCaption = "Please Wait...";
  static constexpr std::string_view kCancelQuestion = "Do you wish to Cancel the PDF Generation?";
  static constexpr std::string_view kCancelTitle = "Cancel PDF?";

  PdfReport();  // Construct: the marker scanner, with an empty marker list
  ~PdfReport();  // Destruct
  PdfReport(const PdfReport&) = delete;
  PdfReport& operator=(const PdfReport&) = delete;

  // Only when not yet initialised: the orientation from the report, the settings' defaults, the output
  // name completed from `fileName` and the working folder (blank = the temporary folder).
  void init(bool reportLandscape, long pdfaLevel, std::string_view fileName, std::string_view folder);
  void initSettings(bool useTempFolder, long pdfaLevel, std::string_view fileName, std::string_view folder);
  bool setFileName(std::string_view fileName);
  // Paper: code 0 each page keeps its page file's size; 1..41 the paper table; 256 a size of its own in
  // `units` (31772 mm, 31773 1/1000 in, 31774 points).
  void setPaper(short code, long units, std::uint8_t orientation, double width, double height);
  void setRunViewer(bool run, std::string_view program = {});
  void setAuthor(std::string_view text = {});
  void setTitle(std::string_view text = {});
  void setSubject(std::string_view text = {});
  void setCreator(std::string_view text = {});
  void setKeywords(std::string_view text = {});
  long setAnnotationStyle(long opacity, long color, long flags, long borderWidth, long borderType, long dashCount,
                          long dashArray);
  bool reserved() const { return false; }
  // Writes the PDF file or files (see pdf_generate.cpp); true when written and not cancelled. When a
  // file could not be written, `failure` says why ("No such file or directory"); a cancel leaves it "".
  bool generate(const std::vector<std::string>& pages, bool showStatus, long pagesPerPart, long pagesPerFile);
  long outFileNameCount() const;
  std::string getOutFileName(long n) const;
  void reset();

  // --- settings (defaults after initSettings) ---
  std::uint8_t doneInit = 0;
  long lastErrorCode = 0;
  long pdfaLevel = 0;
  std::uint32_t orientation = 0;  // 1 landscape
  std::uint32_t pageWidth = 0, pageHeight = 0;
  long vbCompress = 0, vbAscii = 0, vbText = 0, vColor = 65535, vJpgQual = 50, vIndexed = 65535, vMono = 65535;
  long vbEnableLink = 0;
  long vbEnableSecurity = 0;  // 0 none, 1 and 2 AES-128, 3 AES-256
  std::string vsOwnerPw, vsUserPw;
  long vVersion = 20;
  long vbCompat = 1;
  long vLayout = 0, vPageMode = 0, vViewerPrefs = 0;
  std::string fileName;
  std::string failure;  // why the last generate wrote no file (kept through reset)
  std::string author, creator, subject, title, keywords;
  std::uint8_t doEncrypt = 0;
  std::string ownerPassword, userPassword;
  long permissions = 0, keyLength = 0;
  std::uint8_t useMemoryFiles = 0;
  short paperCode = 0;
  long paperUnits = 0;
  double paperWidth = 0, paperHeight = 0;
  std::uint8_t doRun = 0;
  std::string runAppName;
  std::string folderName;
  std::uint8_t doBookmarks = 0;
  std::unique_ptr<PdfBookmarks> bookmarks;
  struct {
    long mask = 0, fitType = 0;
    float left = 0, right = 0, top = 0, bottom = 0, zoom = 0;
  } bookmarkInfo;
  std::uint8_t doWatermarks = 0;
  std::unique_ptr<PdfWatermarks> watermarks;
  std::uint8_t doEmbeddedFonts = 0, doEmbedAllow = 0, doEmbedForce = 0, doEmptyEmbedList = 0, doEmbedUnicode = 0;
  std::unique_ptr<std::vector<EmbedFont>> embedFontQ;
  std::unique_ptr<PdfAnnotationList> annotations;
  SignatureSettings dsg;
  std::uint8_t doOverlay = 0;
  std::string pdfOverlayFile, pdfOverlayPw;
  long ovlPattern = 0, ovlAlignment = 0;
  std::unique_ptr<std::vector<std::string>> outFileNameList;
  std::unique_ptr<std::vector<std::string>> genFileNameList;
  std::unique_ptr<WmfMarkerParser> wpar;
  std::uint8_t embedFileNames = 0;

  // The status window of the last generate: what it showed last (for the printing procedures' tests).
  struct StatusShown {
    bool opened = false;
    std::string message, status;
    long progress = 0;
  };
  const StatusShown& lastStatus() const { return lastStatus_; }

 private:
  friend class PdfGeneration;
  StatusShown lastStatus_;
};

}  // namespace kesm2::pdf
