// The PDF writer as the print calls it, until the PDF writer itself is linked in: each call is recorded
// with its arguments, and Generate answers the result a test has set (true by default) and, when asked,
// writes a small placeholder file under the PDF's name so that what follows (the e-mail) has a file.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kesm2 {

struct PdfReportCall {
  std::string operation;             // "Construct", "Init", "SetPaper", "SetAuthor", ... "Generate", "Reset"
  std::string text;                  // Init: the file name; the Set... texts
  int value = 0;                     // SetRunViewer's switch
  std::vector<std::string> pages;    // Generate: the page files
  std::size_t threadsStarted = 0;    // Generate: threads the process had started by then
};

class PdfReportStandIn {
 public:
  PdfReportStandIn();   // Construct
  ~PdfReportStandIn();  // Destruct
  PdfReportStandIn(const PdfReportStandIn&) = delete;
  PdfReportStandIn& operator=(const PdfReportStandIn&) = delete;

  int Init(std::string_view fileName, std::string_view folder);
  int SetPaper(int paper, int units, int width, int height);
  void SetAuthor(std::string_view text);
  void SetTitle(std::string_view text);
  void SetSubject(std::string_view text);
  void SetCreator(std::string_view text);
  void SetKeywords(std::string_view text);
  void SetRunViewer(int on);
  bool Generate(const std::vector<std::string>& pages, int showStatus, int pagesPerFile, int pagesPerPart);
  void Reset();

 private:
  std::string fileName_;
};

std::vector<PdfReportCall> pdfReportCalls();
void clearPdfReportCalls();
// What Generate answers from now on, and whether it writes the placeholder file.
void setPdfGenerateResult(bool result, bool writeFile = false);

}  // namespace kesm2
