// Where the RFI forms go when the rows are done: the last page is completed and previewed (or the
// "Nothing to Print..." message shown), printed when the preview says so, written as a PDF and mailed.
#include "kesm2/colvane/print/display_strings.h"
#include "kesm2/pdf/pdf_report.h"
#include "kesm2/projectdocs/rfi_print_run.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/preview/previewer.h"
#include "platform/modules/libs/pdf_emailer.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2::projectdocs {
namespace {

// The line the preview shows while the mail is on: the forms go as a PDF file once the preview closes.
constexpr const char* kMailNote = "The forms are mailed as a PDF file when the preview is closed.";

void nothingToPrint() {
  ReportDisplayStrings& ds = reportDisplayStrings();
  ds.NothingToPrvwTitle = "Nothing to Print...";
  ds.NothingToPrvwText = NothingToPrintText(rt::RECORDS(kesdata::PDRFI_DECL));
  rt::message(ds.NothingToPrvwText, ds.NothingToPrvwTitle, rt::icon::Information, ds.ButtonOk);
}

}  // namespace

void RFIPrintRun::outputChannels() {
  using namespace kesdata;
  bool previewed = false;
  if (!Failed && (RunResponse == abc::RequestCompleted || PartialPreview)) {
    if (FormOnPage && !report->endLastPage().ok()) Failed = true;
    if (!Failed) pageList.CopyPages(report->pages());
  }
  if (Failed || !report->status().ok()) {
    // A page that could not be made ends the run: no pages are shown, none are left behind.
    RunResponse = abc::RequestCancelled;
    rt::message("The RFIs could not be printed: " + report->status().message, "Print RFI", rt::icon::Exclamation);
    return;
  }
  if (RunResponse == abc::RequestCompleted || PartialPreview) {
    if (report->pages().empty()) {
      nothingToPrint();
    } else {
      report->copies = ReportCopies;
      kits::preview::PreviewRequest request =
          kits::preview::reportPreview(report->pages(), report->copies, GLO_PREVIEWZOOM, PreviewOptions);
      if (GLO_PREVIEWZOOM < 2)
        request.buttons = {{"?EMAIL", "Email RFI (pdf)", "pdf.ico", &EMAILME, kMailNote}};
      else
        request.buttons = {{"?EMAIL", "Email Report (pdf)", "eml.ico", &EMAILME, kMailNote},
                           {"?PDF", "Generate PDF File", "pdf.ico", &MakePdfFlag(), ""},
                           {"?EXPORT", "Export This Report", "export.ico", &EXPORTME, ""}};
      request.iniFile = "CPCSRPTS.INI";
      request.textFile = "~KESPO.TXT";
      int result = kits::preview::PRINTPREVIEW(request);
      // The previewer closed without printing answers 0: the suite's previewer calls that cancelled.
      if (result == 0) result = abc::RequestCancelled;
      abc::GLOBALRESPONSE = static_cast<rt::Byte>(result);
      RunResponse = result;
      if (result == abc::RequestCompleted) {
        const int saved = kits::preview::printerCopies();
        kits::preview::setPrinterCopies(report->copies);
        kits::preview::HANDLECOPIES(report->pages(), report->copies);
        PrintOnClose = true;
        kits::preview::setPrinterCopies(saved);
      }
      previewed = true;
    }
  } else if (!ReportOpened) {
    nothingToPrint();
  }
  // Only the preview answers whether the forms were printed.
  if (!previewed) RunResponse = abc::RequestCancelled;

  if (previewed && EMAILME == 1 && !pageList.NewPreviewQueue().empty()) {
    bool make = RunResponse == abc::RequestCompleted;
    if (RunResponse == abc::RequestCancelled)
      make = rt::message("Report Not Printed||Create PDF anyway?", "Create PDF?", rt::icon::Exclamation,
                         rt::button::Yes + rt::button::No, rt::button::No) == rt::button::Yes;
    if (make && makePdf() && EMAILME == 1)
      mods::CPCSPDFEmailer(2, PDFFILENAME.clip(), MM_TOADDRESS.clip(), MM_TONAME.clip(), MM_SUBJECT.clip(),
                           USR.EmailText.clip());
  }
  // Closing the report: its pages go to the printer when the preview printed.
  if (PrintOnClose) kits::preview::printPages(report->pages(), report->jobName);
}

bool RFIPrintRun::makePdf() {
  const std::string file = kesdata::PDFFILENAME.clip();
  if (file != kesdata::DATAPATH.clip() + "/Request For Information.pdf") {
    // The data folder's path left no room for the whole name: a cut name would name another file.
    rt::message("The data folder's path " + kesdata::DATAPATH.clip() +
                    " is too long for the PDF file's name, so the RFIs were not mailed.",
                "Email RFI (pdf)", rt::icon::Exclamation);
    return false;
  }
  pdf::PdfReport writer;
  // The writer puts the file together under a temporary name beside it and renames it when whole, so a
  // failure leaves the file of an earlier run as it was.
  record.pdfWritten = pageList.WritePdf(writer, report->landscape, file, false);
  if (!record.pdfWritten)
    rt::message(writer.failure.empty()
                    ? "The PDF file " + file + " could not be written, so the RFIs were not mailed."
                    : PdfNotWrittenText(file, writer.failure) + "|The RFIs were not mailed.",
                "Email RFI (pdf)", rt::icon::Exclamation);
  return record.pdfWritten;
}

}  // namespace kesm2::projectdocs
