// Export and import of views from the view library window.
#include "kesm2/colvane/library/browse_colvane_exchange.h"

#include <filesystem>
#include <string>

#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/library/clx_exchange.h"
#include "kesm2/colvane/library/import_warning.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "kesm2/colvane/library/view_actions.h"
#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/window/call_export.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesar.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

// PDFFILENAME holds a path for the mail window only when it holds it whole: a cut path names another file.
bool fitsFileNameGlobal(const std::string& path) { return rt::charCount(path) <= kesdata::PDFFILENAME.width; }

void setFileNameGlobal(const std::string& path) { kesdata::PDFFILENAME = fitsFileNameGlobal(path) ? path : std::string(); }

}  // namespace

std::string PathTooLongToMailText(const std::string& path) {
  return "The file name is longer than the " + std::to_string(kesdata::PDFFILENAME.width) +
         " characters an e-mail attachment's name can have:|" + path +
         "|Please choose a shorter name or folder to send the View by e-mail.";
}

bool ExportColvaneView(rt::ULong reportID, std::string_view selectedType) {
  if (!MakeViewCurrent(reportID)) return false;
  ReportWriterState& st = rw();
  std::error_code ec;
  std::string folder = std::filesystem::current_path(ec).string();
  std::string file = folder + "/" + kesdata::CRH.ReportTitle.clip() + ".clx";
  setFileNameGlobal(file);
  st.EmailExportFlag = "";
  if (!rt::fileDialog(kExportDialogTitle, file, kClxFilter, rt::filedlg::Save | rt::filedlg::KeepDir)) return false;
  setFileNameGlobal(file);
  if (rt::message(kEmailQuestion, kEmailCaption, rt::icon::Question, "&Yes|&No", 2) == 1) st.EmailExportFlag = "D";
  if (st.EmailExportFlag == "D" && !fitsFileNameGlobal(file)) {
    // The mail window takes its attachment through PDFFILENAME: refused before anything is written.
    rt::message(PathTooLongToMailText(file), kEmailCaption, rt::icon::Exclamation);
    return false;
  }

  // The whole chosen path is written, never the global's copy of it.
  const rt::Status written = ExportViewFile(file);
  if (!written.ok()) {
    // Nothing was written: no mail offers a file that is not there.
    rt::message(written.message, kExportDialogTitle, rt::icon::Exclamation);
    return false;
  }
  if (st.EmailExportFlag == "D") {
    kesdata::PDFFILENAME = file;
    kesdata::REPORTFILTER = "Export Colvane";
    mods::SENDMESSAGE();
    kesdata::REPORTFILTER = selectedType;
  }
  return true;
}

void ImportColvaneViews() {
  const int kind = rt::message(kImportTypeQuestion, kImportTypeCaption, rt::icon::Question, "&Data Set|&Export File");
  if (kind == 1) {
    abc::callExport("IMPORTVIEWS@F");
    return;
  }
  if (kind != 2) return;
  std::string file;
  if (!rt::fileDialog(kImportDialogTitle, file, kClxFilter, rt::filedlg::KeepDir)) return;
  setFileNameGlobal(file);

  rt::setCursor(rt::Cursor::Wait);
  ClxImportOutcome outcome = ImportViewFile(file, [] {
    rt::setCursor(rt::Cursor::Arrow);
    ImportWarning();
    rt::setCursor(rt::Cursor::Wait);
  });
  rt::setCursor(rt::Cursor::Arrow);
  using Status = ClxImportOutcome::Status;
  if (outcome.status == Status::Refused || outcome.status == Status::Failed) {
    rt::message(outcome.message, kImportRefusedCaption, rt::icon::Exclamation);
    return;
  }
  for (const std::string& warning : outcome.warnings) rt::message(warning);
  if (outcome.status != Status::Imported) return;
  BuildAvailableQueue();
  // A damaged file does not pass unseen: its short lines are counted at the end.
  if (outcome.shortLines > 0) rt::message(clxShortLinesMessage(outcome.shortLines), kImportRefusedCaption, rt::icon::Exclamation);
}

}  // namespace kesm2
