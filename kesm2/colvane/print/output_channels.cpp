// Where the pages go after a run: the preview (and the printer, with copies), then the PDF file's name
// and the view question, the export's closing lines and its thread, the PDF file, and the e-mail.
#include <string>

#include "kesm2/colvane/print/display_strings.h"
#include "kesm2/colvane/print/print_run.h"
#include "kesm2/pdf/pdf_report.h"
#include "kesm2/colvane/state/available_queue.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/queues.h"
#include "platform/kits/preview/previewer.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/modules/libs/pdf_emailer.h"
#include "platform/runtime/services/threads.h"
#include "platform/runtime/window/chosen_path.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {
namespace {

constexpr int kExportStack = 25000;

}  // namespace

void CustomReportRun::outputChannels() {
  using namespace kesdata;
  const ReportDisplayStrings& ds = reportDisplayStrings();
  bool previewed = false;
  if (!Failed && ((RunResponse == 1 && !LastKeyEscape) || PartialPreview)) {
    if (report->endLastPage().ok()) pageList.CopyPages(report->pages());
  }
  if (Failed || !report->status().ok()) {
    // A page that could not be made ends the run: no pages are shown, none are left behind.
    rt::message("The report could not be printed: " + report->status().message, "Print Report", rt::icon::Exclamation);
    return;
  }
  if ((RunResponse == 1 && !LastKeyEscape) || PartialPreview) {
    if (report->pages().empty()) {
      rt::message(ds.NothingToPrvwText, ds.NothingToPrvwTitle, rt::icon::Information, ds.ButtonOk);
    } else {
      report->copies = ReportCopies;
      kits::preview::PreviewRequest request =
          kits::preview::reportPreview(report->pages(), report->copies, GLO_PREVIEWZOOM, PreviewOptions);
      request.buttons = {
          {"?EXPORT", "Export This Report", "export.ico", &EXPORTME,
           "The report is exported to Export.txt when the preview is closed."},
          {"?PDF", "Generate PDF File", "pdf.ico", &MakePdfFlag(), "A PDF file is made when the preview is closed."},
          {"?EMAIL", "Email Report (pdf)", "eml.ico", &EMAILME,
           "A PDF file is made and mailed when the preview is closed."}};
      request.iniFile = "CPCSRPTS.INI";
      request.textFile = "~KESGL.TXT";
      abc::GLOBALRESPONSE = static_cast<rt::Byte>(kits::preview::PRINTPREVIEW(request));
      if (abc::GLOBALRESPONSE == 1) {
        const int saved = kits::preview::printerCopies();
        kits::preview::setPrinterCopies(report->copies);
        kits::preview::HANDLECOPIES(report->pages(), report->copies);
        kits::preview::printPages(report->pages(), report->jobName);
        kits::preview::setPrinterCopies(saved);
      }
      RunResponse = abc::GLOBALRESPONSE;
      previewed = true;
    }
  } else if (!ReportOpened) {
    rt::message(ds.NothingToPrvwText, ds.NothingToPrvwTitle, rt::icon::Information, ds.ButtonOk);
  }
  if (!previewed) return;  // every channel is chosen in the preview

  ViewPdfFlag() = 0;
  if (EMAILME == 1) {
    MakePdfFlag() = 1;
    // The mailed file is the data folder's "Report.pdf"; a name PDFFILENAME holds cut would be another file.
    if (PDFFILENAME.clip() != reportPdfName() &&
        !rt::pathFits(reportPdfName(), PDFFILENAME.width, "Email Report (pdf)"))
      MakePdfFlag() = 0;
  } else if (MakePdfFlag() == 1) {
    std::string file = PDFFILENAME.clip();
    if (!rt::fileDialog("PDF File Name and Location", file, "PDF Files|*.pdf|All Files|*.*",
                        rt::filedlg::Save | rt::filedlg::KeepDir | rt::filedlg::LongName)) {
      MakePdfFlag() = 0;
    } else if (!rt::pathFits(file, PDFFILENAME.width, "PDF File Name and Location")) {
      // Refused as it is chosen: PDFFILENAME would hold another file's name.
      MakePdfFlag() = 0;
    } else {
      PDFFILENAME = file;
      if (rt::message("Do you wish to view the PDF file when it is created?", "View PDF?", rt::icon::Exclamation,
                      "&Yes|&No") == 1)
        ViewPdfFlag() = 1;
    }
  }

  addExportLine("");
  addExportLine("Report Type: " + ReportTypeName.clip());
  if (!v.Limit1.blank()) addExportLine(v.Limit1.clip());
  for (std::size_t i = 1; i <= 4; ++i)
    if (!v.Formula[i].blank()) addExportLine(v.Formula[i].clip());
  addExportLine("");
  addExportLine(report->control("?CREDITSTRING").text);

  // The lines go to RXQUEUE only for the export: a large report's lines are kept once, in the run.
  if (EXPORTME == 1) {
    queueExportLines();
    // The export thread writes its own copy of the lines: the next print may empty RXQUEUE meanwhile.
    rt::start([text = exportLines.text()] {
      if (const rt::Status written = mods::writeReportExportText(text); !written.ok())
        rt::message(written.message, "Report Export", rt::icon::Exclamation);
    }, kExportStack, "REPORTEXPORT@F");
  }
  RunResponse = 1;

  if (pageList.NewPreviewQueue().empty() || MakePdfFlag() != 1) return;
  const bool written = pageList.WritePdf(*pdf, report->landscape, PDFFILENAME.clip(), ViewPdfFlag() == 1);
  if (!written && !pdf->failure.empty()) {
    // The writer failed (a cancel says nothing): the user learns why, and an older file stays as it was.
    rt::message(PdfNotWrittenText(PDFFILENAME.clip(), pdf->failure) +
                    (EMAILME == 1 ? "|The report was not mailed." : ""),
                EMAILME == 1 ? "Email Report (pdf)" : "Generate PDF File", rt::icon::Exclamation);
    return;
  }
  if (EMAILME != 1) return;
  if (!written) {
    // No mail without its attachment.
    rt::message("The PDF file " + PDFFILENAME.clip() + " was not written, so the report was not mailed.",
                "Email Report (pdf)", rt::icon::Exclamation);
    return;
  }
  mods::CPCSPDFEmailer(2, PDFFILENAME.clip(), MM_TOADDRESS.clip(), MM_TONAME.clip(), MM_SUBJECT.clip(),
                       USR.EmailText.clip());
}

}  // namespace kesm2
