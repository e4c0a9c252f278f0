// The state of one RFI print run, shared by its steps: the rows of the limits file and the print requests
// (rfi_print_requests.cpp) and where the pages go at the end (rfi_print_output.cpp). PrintRFI
// (print_rfi.cpp) runs them in the progress window.
#pragma once
#include <memory>
#include <string>

#include "kesm2/colvane/print/page_files.h"
#include "kesm2/projectdocs/print_rfi.h"
#include "kesm2/projectdocs/rfi_form_layout.h"
#include "kesm2/projectdocs/rfi_form_values.h"

namespace kesm2::projectdocs {

struct RFIPrintRun {
  RFIPrintRun();
  ~RFIPrintRun();
  RFIPrintRun(const RFIPrintRun&) = delete;
  RFIPrintRun& operator=(const RFIPrintRun&) = delete;

  int RunResponse = 0;  // the run's response: cancelled until the last limits row has been read
  bool ReportOpened = false, PartialPreview = false, TempNamesInstalled = false;
  bool FormOnPage = false;  // a request has given the open page its form
  bool Failed = false;      // a page file could not be made: the run ends with a message, nothing shown
  bool PrintOnClose = false;
  int PreviewOptions = 0;
  int ReportCopies = 1;
  long long RowsToDo = 0, RowsDone = 0;
  int PercentShown = -1;
  std::string reportFilter;  // REPORTFILTER as the run began

  std::unique_ptr<PageFileFolder> folder;
  PreviewPageList pageList;
  RFIFormValues v;
  // The logo and company block of the request being printed, read once and put on each of its forms.
  struct RequestLook {
    bool logo = false;
    std::string picture, placement;
    long percent = 100;
    BlockLines company;
  } look;
  std::unique_ptr<kits::report::Report> report;
  RFIPrintRecord record;

  // One "Generate RFIs" row of the limits file (in the POLIMITS buffer).
  void printRequest();
  void placeLogo();
  void buildCompanyBlock();
  // The party blocks of the RFI in the PDRFI buffer.
  void buildPartyBlocks();
  // A new form: the page of the form before is completed first; then the logo and company block go on.
  bool startForm();
  void blankForm();
  // The RFI of `number` read by its key onto a form; false when there is none.
  bool printRFI(const std::string& number);
  void printRange();
  // Completes the open page with its form and opens the next.
  bool pageBreak();
  void failed();

  // The end of the run: the last page, the preview, the printer, the PDF and the mail.
  void outputChannels();
  bool makePdf();
};

}  // namespace kesm2::projectdocs
