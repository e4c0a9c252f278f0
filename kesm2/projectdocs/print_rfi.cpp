// PrintRFI: the progress window reads the limits rows, 25 a timer event (one after a cancel that was then
// ignored), each "Generate RFIs" row printing its forms; Cancel is live between timer events. Then the
// pages go to the preview and on, and everything the run made is removed.
#include "kesm2/projectdocs/print_rfi.h"

#include <algorithm>
#include <filesystem>

#include "kesm2/colvane/print/display_strings.h"
#include "kesm2/frame/standard_warning.h"
#include "kesm2/projectdocs/rfi_print_run.h"
#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/preview/previewer.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace projectdocs {
namespace {

constexpr int kRowsPerTimer = 25;
constexpr const char* kPrintRfiLimitsRow = "Generate RFIs";
constexpr const char* kCancel = kProgressCancel;

bool isEscape(const rt::Event& ev) { return ev.is(rt::ev::AlertKey) && ev.keyCode == rt::key::Esc; }

// The progress bar and the percent line, redrawn only when the percent changes.
void showProgress(RFIPrintRun& r, rt::Window& w) {
  const int percent =
      r.RowsToDo <= 0 ? 100 : static_cast<int>(std::min<long long>(100, r.RowsDone * 100 / r.RowsToDo));
  if (percent == r.PercentShown) return;
  r.PercentShown = percent;
  if (rt::Control* text = w.find("?PROGRESS:PCTTEXT"))
    text->text = rt::clip(rt::formatReal(percent, "@n3")) + reportDisplayStrings().ProgWinPctText;
  w.display();
}

// The cancel questions. Answers whether the run stops; a stop with a partial preview sets PartialPreview.
bool takeCancel(RFIPrintRun& r, int& rowsPerTimer) {
  const ReportDisplayStrings& ds = reportDisplayStrings();
  if (rt::message(ds.CancelAreYouSureText, ds.CancelAreYouSureTitle, rt::icon::Exclamation, ds.ButtonYesNo, 2) != 1)
    return false;
  rowsPerTimer = 1;
  if (r.report->pages().empty()) return true;
  switch (rt::message(ds.CancelPrvwPartialText, ds.CancelPrvwPartialTitle, rt::icon::Exclamation,
                      ds.ButtonYesNoIgnore, 2)) {
    case 1:
      r.PartialPreview = true;
      return true;
    case 2:
      return true;
    default:
      return false;
  }
}

// The next limits row; false at the end, and after a read error, which is shown.
bool nextRow(RFIPrintRun& r, rt::Scan& rows, rt::Window& w) {
  if (rows.next()) {
    ++r.RowsDone;
    showProgress(r, w);
    return true;
  }
  if (rows.failed()) StandardWarningWithText(35, "POLimits");
  return false;
}

void run(RFIPrintRun& r) {
  using namespace kesdata;
  abc::ErrorsInForce().SetProcedureName("PrintRFI");
  LoadReportDisplayStrings("Do you wish to PREVIEW this Report?", "Preview", "", "CPCSRPTS.INI");
  std::error_code ec;
  const std::filesystem::path folderBefore = std::filesystem::current_path(ec);
  kits::preview::setPrinterCopies(1);
  if (GLO_PREVIEWZOOM == 1) r.PreviewOptions = 0x10;
  if (GLO_PREVIEWZOOM >= 2) {
    if (GLO_PREVIEWZOOM == 2) GLO_PREVIEWZOOM = 100;
    r.PreviewOptions = 0x08;
  }
  abc::GLOBALREQUEST = 0;
  abc::GLOBALRESPONSE = 0;
  r.RunResponse = abc::RequestCancelled;
  abc::FilesInUse files{&POLIMITS_DECL, &PDRFI_DECL, &SYSTEMS_DECL, &APVENDOR_DECL, &ARCUST_DECL, &IMAGES_DECL};
  if (const rt::Status folder = r.folder->status(); !folder.ok()) {
    rt::message("The RFIs could not be printed: " + folder.message, "Print RFI", rt::icon::Exclamation);
    return;
  }
  const ReportDisplayStrings& ds = reportDisplayStrings();
  r.RowsToDo = rt::RECORDS(POLIMITS_DECL);
  int rowsPerTimer = kRowsPerTimer;

  rt::Window w(ds.ProgWinTitlePrvw);
  w.helpTopic = "PrintRFI";
  addProgressControls(w, r.PercentShown);
  // The driver's quick-scan hint for the limits file has nothing to switch here: the rows are read
  // forward once either way.
  std::unique_ptr<rt::Scan> rows;
  bool haveRow = false;
  auto stop = [&] {
    w.setTimer(0);
    if (!w.closing()) w.post(rt::ev::CloseWindow);
  };
  w.setTimer(1);
  w.open();
  while (auto ev = w.accept()) {
    if (ev->is(rt::ev::OpenWindow)) {
      if (!rt::isOpen(POLIMITS_DECL)) StandardWarningNoText(36);
      rows = std::make_unique<rt::Scan>(POL_Key::KeyLimitID);
      haveRow = nextRow(r, *rows, w);
      if (!haveRow) {
        stop();
        continue;
      }
      r.report->open();
      r.ReportOpened = true;
      r.report->copies = kits::preview::printerCopies();
      r.ReportCopies = r.report->copies;
      if (r.report->jobName.empty()) r.report->jobName = "PrintRFI";
      if (!r.report->beginPage().ok()) {
        r.failed();
        stop();
      }
    } else if (ev->is(rt::ev::Timer)) {
      for (int i = 0; i < rowsPerTimer && haveRow && !r.Failed && !w.closing(); ++i) {
        if (!r.TempNamesInstalled && EMAILME == 1) {
          r.pageList.SetTempNameFunc(*r.report);
          r.TempNamesInstalled = true;
        }
        if (POL.Report == kPrintRfiLimitsRow) r.printRequest();
        haveRow = !r.Failed && nextRow(r, *rows, w);
      }
      if ((!haveRow || r.Failed) && !w.closing()) {
        if (!r.Failed) r.RunResponse = abc::RequestCompleted;
        stop();
      }
    } else if (isEscape(*ev) || (ev->is(rt::ev::Accepted) && ev->on(kCancel))) {
      if (!w.closing() && takeCancel(r, rowsPerTimer)) stop();
    }
  }
  w.close();
  rows.reset();
  r.outputChannels();
  abc::GLOBALRESPONSE = static_cast<rt::Byte>(r.RunResponse != 0 ? r.RunResponse : abc::RequestCancelled);
  if (!folderBefore.empty() && rt::upper(std::filesystem::current_path(ec).string()) != rt::upper(folderBefore.string()))
    std::filesystem::current_path(folderBefore, ec);
  abc::ErrorsInForce().SetProcedureName();
}

}  // namespace

RFIPrintRun::RFIPrintRun() : folder(std::make_unique<PageFileFolder>()), report(BuildRFIForm(v)) {
  pageList.Init();
  reportFilter = kesdata::REPORTFILTER.clip();
  record.reportFilter = reportFilter;
  // The form's own page-file names, until MakeTempMetafileName is installed.
  report->setPageFileNamer([this](long page, std::string& path) { return folder->make("~rfi" + std::to_string(page), path); });
}

RFIPrintRun::~RFIPrintRun() {
  if (RFIPrintRecorder* recorder = RFIPrintRecorder::installed()) {
    record.bandLog = std::move(report->bandLog);  // the report goes at the end of this run
    for (const auto& band : report->bands())
      for (const auto& c : band->controls) record.controls[c->equate] = *c;
    record.pages = report->pages().size();
    record.folder = folder->path().string();
    record.runResponse = RunResponse;
    record.rowsRead = RowsDone;
    recorder->runs.push_back(std::move(record));
  }
  pageList.Kill();
  report.reset();
  folder.reset();  // every page file of the run goes with its folder
}

void RFIPrintRun::failed() {
  Failed = true;
}

}  // namespace projectdocs

void PrintRFI() {
  projectdocs::RFIPrintRun r;
  projectdocs::run(r);
}

void RunPrintRFI() {
  if (const rt::ExportInfo* print = rt::findExport("PRINTRFI@F")) print->procedure();
  else PrintRFI();
}

namespace {
const rt::ExportRegistrar kPrintRfiExport{"PRINTRFI@F", PrintRFI,
                                  "RFI forms, one page per RFI: preview, printer, PDF and mail"};
}  // namespace

}  // namespace kesm2
