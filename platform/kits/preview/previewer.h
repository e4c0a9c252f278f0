// The report previewer and the printer, as the operator drives them.
//
// PRINTPREVIEW shows the pages of a report in a window ("Report Preview") with the caller's flag buttons,
// "&Print" (ends the preview with the result 1: the caller sends the pages to the printer) and "&Close";
// the spin ?COPIES sets the report's copies. The zoom and options are recorded.
//
// A flag button latches: pressing it switches its channel on (its byte 1) and shows it pressed, pressing
// it again switches it off; the preview stays. What the channels that are on will do once the preview
// closes (the PDF file, the mail, the export are made by the caller then) stands in the line ?CHANNELS,
// one note a channel ("A PDF file is made when the preview is closed."), so that the reader sees that the
// press was taken.
//
// The printer is a sink: it keeps each job's pages and copies; its own copy count is one number of the
// process, as a printer driver's setting is.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/core/types.h"

namespace kits::preview {

struct PreviewButton {
  std::string equate;   // "?EXPORT"
  std::string caption;  // "Export This Report"
  std::string icon;     // "export.ico"
  rt::Byte* flag = nullptr;
  std::string note;     // what happens when the preview closes while the channel is on
};

struct PreviewRequest {
  std::vector<std::string> pages;  // the page files, in order
  int zoom = 100;
  int options = 0;
  int* copies = nullptr;  // the report's copies, which the previewer may change
  std::vector<PreviewButton> buttons;
  std::string iniFile;
  std::string textFile;
};

// The request for a printed report's pages and its copies (which the previewer may change), at the zoom
// the suite's setting gives (below 2: 100%) and with the caller's options; buttons and files are the caller's.
PreviewRequest reportPreview(const std::vector<std::string>& pages, int& copies, int zoomSetting, int options);

// Shows the preview; 1 when the user printed, else 0.
int PRINTPREVIEW(PreviewRequest& request);
// Called with the request as each preview opens, while its page files exist (tests read them then).
void setPreviewObserver(std::function<void(const PreviewRequest&)> observer);

struct PreviewRecord {
  std::size_t pages = 0;
  int zoom = 0;
  int options = 0;
  std::vector<std::string> pressed;  // equates of the buttons pressed
  int result = 0;
};
std::vector<PreviewRecord> previewRecords();
void clearPreviewRecords();

// The printer's own copy count.
int printerCopies();
void setPrinterCopies(int copies);
// HANDLECOPIES(pages, copies): the next job prints that many copies.
void HANDLECOPIES(const std::vector<std::string>& pages, int copies);
// Sends the pages to the printer.
void printPages(const std::vector<std::string>& pages, const std::string& jobName);

struct PrintJob {
  std::vector<std::string> pages;
  int copies = 1;
  std::string jobName;
};
std::vector<PrintJob> printJobs();
void clearPrintJobs();

}  // namespace kits::preview
