// PrintCustomReport: the progress window whose first timer event sets the report up and prints every row,
// 200 rows a timer event, with Cancel live between them; then the output channels and the clean-up.
#include <string>

#include "kesm2/colvane/print/display_strings.h"
#include "kesm2/colvane/print/print_run.h"
#include "kesm2/colvane/state/report_writer_exports.h"
#include "kesm2/frame/standard_warning.h"
#include "kesm2/pdf/pdf_report.h"
#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/preview/previewer.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {
namespace {

constexpr int kRowsPerTimer = 200;
constexpr int kDrivingRecordsPerTimer = 25;
constexpr const char* kCancel = kProgressCancel;

// The cancel question and, when pages exist, the partial-preview question. Before printing starts the
// buttons are the display strings' texts; while rows print, the standard Yes/No(/Cancel) buttons.
// Answers: 0 go on, 1 preview what exists, 2 cancel.
int askCancel(CustomReportRun& run, bool printing) {
  const ReportDisplayStrings& ds = reportDisplayStrings();
  const bool pages = !run.report->pages().empty();
  if (printing) {
    if (rt::message(ds.CancelAreYouSureText, ds.CancelAreYouSureTitle, rt::icon::Exclamation,
                    rt::button::Yes + rt::button::No, rt::button::No) != rt::button::Yes)
      return 0;
    if (!pages) return 2;
    switch (rt::message(ds.CancelPrvwPartialText, ds.CancelPrvwPartialTitle, rt::icon::Exclamation,
                        rt::button::Yes + rt::button::No + rt::button::Cancel, rt::button::No)) {
      case rt::button::Yes:
        return 1;
      case rt::button::No:
        return 2;
      default:
        return 0;
    }
  }
  if (rt::message(ds.CancelAreYouSureText, ds.CancelAreYouSureTitle, rt::icon::Exclamation, ds.ButtonYesNo, 2) != 1)
    return 0;
  if (!pages) return 2;
  switch (rt::message(ds.CancelPrvwPartialText, ds.CancelPrvwPartialTitle, rt::icon::Exclamation, ds.ButtonYesNoIgnore, 2)) {
    case 1:
      return 1;
    case 2:
      return 2;
    default:
      return 0;
  }
}

// Ends the run after a confirmed cancel: the answer sets the run's response, the window closes.
bool takeCancel(CustomReportRun& run, rt::Window& w, bool printing) {
  const int answer = askCancel(run, printing);
  if (answer == 0) return false;
  run.RunResponse = answer == 1 ? 1 : 2;
  run.PartialPreview = answer == 1;
  w.setTimer(0);
  w.post(rt::ev::CloseWindow);
  return true;
}

bool isEscape(const rt::Event& ev) { return ev.is(rt::ev::AlertKey) && ev.keyCode == rt::key::Esc; }

// The rows: their own loop on the progress window, 200 rows a timer event.
void printRows(CustomReportRun& run, rt::Window& w) {
  bool finished = false;
  while (!finished && !run.Failed) {
    auto ev = w.accept();
    if (!ev) break;
    if (ev->is(rt::ev::Timer)) {
      run.RowsThisCycle = 0;
      for (int i = 0; i < kRowsPerTimer; ++i) {
        if (++run.RowIndex > run.RowCount) {
          finished = true;
          break;
        }
        if (!run.printRow(run.RowIndex)) break;
      }
    } else if (isEscape(*ev) || (ev->is(rt::ev::Accepted) && ev->on(kCancel))) {
      run.LastKeyEscape = isEscape(*ev);
      if (takeCancel(run, w, true)) break;
    } else if (ev->is(rt::ev::AlertKey)) {
      run.LastKeyEscape = false;
    }
  }
}

bool readDrivingRecord() {
  rt::NEXT(kesdata::SYSTEMS_DECL);
  const int error = rt::ErrorCode();
  if (error == 0) return true;
  if (error != 33 && error != 35) StandardWarningWithText(35, "Systems");
  return false;
}

void run(CustomReportRun& r) {
  using namespace kesdata;
  abc::ErrorsInForce().SetProcedureName("PrintCustomReport");
  LoadReportDisplayStrings("Do you wish to PREVIEW this Report?", "Preview", "", "CPCSRPTS.INI");
  kits::preview::setPrinterCopies(1);
  if (GLO_PREVIEWZOOM == 1) r.PreviewOptions = 16;
  if (GLO_PREVIEWZOOM >= 2) {
    if (GLO_PREVIEWZOOM == 2) GLO_PREVIEWZOOM = 100;
    r.PreviewOptions = 8;
  }
  abc::GLOBALREQUEST = 0;
  abc::GLOBALRESPONSE = 0;
  abc::FilesInUse files{&SYSTEMS_DECL, &CRDETAIL_DECL, &GLTRANS_DECL, &IMAGES_DECL};
  const ReportDisplayStrings& ds = reportDisplayStrings();
  if (const rt::Status folder = r.folder->status(); !folder.ok()) {
    rt::message("The report could not be printed: " + folder.message, "Print Report", rt::icon::Exclamation);
    r.endPrintRun();
    return;
  }
  r.v.ReportRunDate = rt::readClock().date;
  r.v.ReportRunTime = rt::readClock().time;

  rt::Window w(ds.ProgWinTitlePrvw);
  w.helpTopic = "PrintCustomReport";
  addProgressControls(w, r.PercentShown);
  r.progress = &w;
  w.setTimer(1);
  w.open();
  bool haveRecord = false;
  while (auto ev = w.accept()) {
    if (ev->is(rt::ev::OpenWindow)) {
      rt::CLEAR(SYSTEMS_DECL);
      rt::SET(SYSTEMS_DECL);
      haveRecord = readDrivingRecord();
      if (!haveRecord) {
        r.RunResponse = 2;
        w.setTimer(0);
        w.post(rt::ev::CloseWindow);
        continue;
      }
      r.RowsToDo = 1;  // the one driving record; the set-up counts the rows instead
      r.showPrintProgress();
      // Open the report: one copy on the printer, the report's copies, its job name, its pages listed.
      r.report->open();
      r.ReportOpened = true;
      r.report->copies = kits::preview::printerCopies();
      r.ReportCopies = r.report->copies;
      if (r.report->collate) r.report->copies = 1;
      if (r.report->jobName.empty()) r.report->jobName = "PrintCustomReport";
    } else if (ev->is(rt::ev::Timer)) {
      for (int i = 0; i < kDrivingRecordsPerTimer && haveRecord && !w.closing(); ++i) {
        if (!r.ReportDone) {
          if (!r.setUp()) {  // back to the view, nothing printed
            r.RunResponse = 2;
            r.ReportDone = true;
            haveRecord = false;
            break;
          }
          printRows(r, w);
          if (!r.Failed) r.printClosingLines();
          r.ReportDone = true;
        }
        if (!r.Failed) r.printBand("?SPACE");
        haveRecord = !r.Failed && readDrivingRecord();
      }
      if (!haveRecord || r.Failed) {
        w.setTimer(0);
        if (r.RunResponse == 0) r.RunResponse = 1;
        if (!w.closing()) w.post(rt::ev::CloseWindow);
      }
    } else if (isEscape(*ev) || (ev->is(rt::ev::Accepted) && ev->on(kCancel))) {
      r.LastKeyEscape = isEscape(*ev);
      takeCancel(r, w, false);
    } else if (ev->is(rt::ev::AlertKey)) {
      r.LastKeyEscape = false;
    }
  }
  w.close();
  r.progress = nullptr;
  r.progressText = nullptr;
  r.outputChannels();
  r.endPrintRun();
}

}  // namespace

CustomReportRun::CustomReportRun(const PrintHandOver& given)
    : handOver(given),
      folder(std::make_unique<PageFileFolder>()),
      pdf(std::make_unique<pdf::PdfReport>()),
      report(buildCustomReportLayout(v)) {
  pageList.Init();
  // The report engine's own names for page files when MakeTempMetafileName is not installed.
  report->setPageFileNamer([this](long page, std::string& path) { return folder->make("~rpt" + std::to_string(page), path); });
  report->control("?CREDITSTRING").text = creditLineText();
}

CustomReportRun::~CustomReportRun() {
  if (PrintRunRecorder* recorder = PrintRunRecorder::installed()) recorder->runs.push_back(record());
  pageList.Kill();
  report.reset();
  pdf.reset();
  folder.reset();  // every page file of the run goes with its folder
}

PrintRunRecord CustomReportRun::record() {
  PrintRunRecord record;
  record.bandLog = std::move(report->bandLog);  // the report goes at the end of this run
  for (const auto& band : report->bands())
    for (const auto& c : band->controls) record.controls[c->equate] = *c;
  record.x = report->x;
  record.y = report->y;
  record.width = report->width;
  record.height = report->height;
  record.paperCode = report->paperCode;
  record.landscape = report->landscape;
  record.pages = report->pages().size();
  record.exportLines = std::move(exportLines);
  record.folder = folder->path().string();
  record.RunResponse = RunResponse;
  record.PercentDone = PercentDone;
  return record;
}

void CustomReportRun::endPrintRun() {
  abc::GLOBALRESPONSE = static_cast<rt::Byte>(RunResponse != 0 ? RunResponse : 2);
  abc::ErrorsInForce().SetProcedureName();
}

void PrintCustomReport(const PrintHandOver& handOver) {
  CustomReportRun r(handOver);
  run(r);
}

namespace {
const ReportWriterExport kPrintCustomReportExport{"PRINTCUSTOMREPORT@F", PrintCustomReport,
                                  "Colvane print of the result window's view: preview, printer, PDF, e-mail, export"};
}  // namespace

}  // namespace kesm2
