// ExportSettings: the window of the result export: file name, format, headings, totals, preview.
#include "kesm2/colvane/library/export_settings.h"

#include <filesystem>
#include <system_error>

#include "kesm2/colvane/state/report_writer_exports.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "kesm2/colvane/library/definition_window.h"
#include "platform/classlib/window/iniclass.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/services/shell.h"
#include "platform/runtime/window/chosen_path.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"

namespace kesm2 {

namespace {

// Ties the procedure name "EXPORTSETTINGS@F" to the function ExportSettings.
const ReportWriterExport kExportSettingsExport{"EXPORTSETTINGS@F", ExportSettings, "Colvane: export of the result rows"};
constexpr const char* kExportSettingsHelp = "html/MW_Colvane.htm#colvane_custom_export";
// The settings section and key that name the program showing an exported file; without one the
// desktop's opener for text files shows it.
constexpr const char* kViewerSection = "ExportSettings";
constexpr const char* kViewerKey = "Viewer";

// The settings that live as long as the library: the file name and the totals choice are kept from one
// export to the next.
struct ExportVariables {
  rt::Str<200> ExportFilename;
  rt::Str<1> ExportType;
  rt::Byte ExportHeadings = 1;
  rt::Byte ExportTotals = 0;
  rt::Byte PreviewFile = 1;
};
// The window's controls are bound by reference to these values, so they must outlive each window.
// Each thread has its own set, and exports on different threads do not share a file name.
ExportVariables& settings() {
  thread_local ExportVariables v;
  return v;
}

// Handles the window's events. The Export button and the F2 or lookup paths end in exportNow and
// lookUp, which work on settings() and not on copies held here.
class ExportSettingsWindow : public DefinitionWindow {
 public:
  explicit ExportSettingsWindow(rt::Window& w) : DefinitionWindow(w, "ExportSettings") {}

  int Init() override {
    Navigator().AddExcludedControl(Win().number("?EXPORT"));
    int level = DefinitionWindow::Init();
    // When the base class does not report a benign level, the settings stay as the last window
    // left them.
    if (level != abc::LevelBenign) return level;
    ExportVariables& v = settings();
    // Only these three settings start afresh at each opening. They are set before display so that
    // the controls show them.
    v.ExportType = "C";
    v.ExportHeadings = 1;
    v.PreviewFile = 1;
    // Alerting the key makes F2 in this entry arrive as an AlertKey event, which TakeEvent turns
    // into the file lookup.
    Win().control("?EXPORTFILENAME").alert(rt::key::F2);
    Win().display();
    return level;
  }

  // Close only posts an event, so the button takes the same way out as a close request from the
  // window itself, including the check in DefinitionWindow::TakeEvent that may hold it back.
  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?FILELOOKUP")) lookUp();
    else if (e.on("?EXPORT")) exportNow();
    else if (e.on("?CLOSE")) Win().post(rt::ev::CloseWindow);
    else if (e.on("?HELP")) kits::ShowHelpTopic(kExportSettingsHelp);
    return abc::LevelBenign;
  }

  // F2 in the file name entry is consumed here; every other event goes on to the base class, which
  // handles the spell checker and closing.
  int TakeEvent() override {
    if (Event().is(rt::ev::AlertKey) && Event().on("?EXPORTFILENAME") && Event().keyCode == rt::key::F2) {
      lookUp();
      return abc::LevelBenign;
    }
    return DefinitionWindow::TakeEvent();
  }

 private:
  void lookUp() {
    std::string file = settings().ExportFilename.clip();
    // The chosen name goes into its entry as the user's value, and only whole: the export would go to a cut.
    if (rt::fileDialog("Export File Name", file, "Text Files|*.txt|All Files|*.*", rt::filedlg::Save | rt::filedlg::KeepDir | rt::filedlg::LongName))
      rt::enterChosenPath(Win(), Win().control("?EXPORTFILENAME"), file, "Export File Name");
  }

  // Makes the folder of the export file when the user agrees; false when the export is not to go on.
  bool folderReady(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    // A name without a slash, or with its last slash in the first two positions ("/out.txt"),
    // passes without a folder check. For "/tmp/out.txt" the last slash is at 4 and the folder
    // checked is "/tmp".
    if (slash == std::string::npos || slash < 2) return true;
    const std::string folder = name.substr(0, slash);
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    rt::beep(rt::sound::Exclamation);
    // Answer 1 is the first button, Yes; any other answer ends the export before anything is
    // written.
    if (rt::message("The selected directory (" + folder + ") does not exist.  Do you wish to create this directory?",
                    kCreateDirectoryCaption, rt::icon::Question, "&Yes|&No") != 1)
      return false;
    // Missing parent folders are made as well. The directory is then looked for again, so success
    // rests on its being there and not on the call's result alone.
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
      rt::message("Unable to create directory.  (Error #-1)");
      return false;
    }
    return true;
  }

  void exportNow() {
    ExportVariables& v = settings();
    // A blank name puts the focus back on the entry and writes nothing.
    if (v.ExportFilename.blank()) {
      Win().select("?EXPORTFILENAME");
      return;
    }
    Update();
    const std::string typed = v.ExportFilename.clip();
    const bool bare = typed.find('/') == std::string::npos;
    std::error_code ec;
    // With the error code passed, a current directory that cannot be read gives an empty path
    // instead of an exception.
    const std::string name = CompleteExportName(typed, std::filesystem::current_path(ec).string());
    // The folder question comes before the wait cursor and the progress bar, so declining leaves
    // nothing to undo.
    if (!folderReady(name)) return;
    rt::setCursor(rt::Cursor::Wait);
    Win().unhide("?PERCENTCOMPLETE");
    // Any value other than "T" or "F" exports as comma delimited.
    const ExportFormat format = v.ExportType == "T" ? ExportFormat::Tab : v.ExportType == "F" ? ExportFormat::Fixed : ExportFormat::Comma;
    // The whole text is built in memory before the target file is touched.
    const std::string text = ExportText(format, v.ExportHeadings != 0, v.ExportTotals != 0);
    // The work file is written beside the target and renamed over it: a failure leaves the old file.
    const rt::Status status = rt::replaceTextFile(std::filesystem::path(name), text);
    percent_ = 100;
    // The bar and the cursor are restored before the status is looked at, so a failed export
    // leaves the window usable too.
    Win().hide("?PERCENTCOMPLETE");
    rt::setCursor(rt::Cursor::Arrow);
    if (!status.ok()) {
      rt::message(status.message + " Creating File");
      return;
    }
    if (v.PreviewFile) preview(name);
    else rt::message(kExportCompleteText);
    // A name typed without a folder stays as typed, not as the completed path, so the next export
    // completes it from the directory current at that time.
    if (bare) v.ExportFilename = typed;
  }

  void preview(const std::string& file) {
    const abc::INIClass* ini = abc::GlobalINIClass();
    const std::string viewer = ini ? ini->Fetch(kViewerSection, kViewerKey) : std::string();
    bool started = false;
    // A configured viewer that does not start is reported, without falling back to the desktop's
    // opener. For shellOpen, a result above 32 means success, as with the Windows ShellExecute
    // call.
    if (!viewer.empty()) started = rt::launcher().launch(viewer, {file}, false).started;
    else started = rt::shellOpen(file) > 32;
    if (!started) rt::message("The exported file " + file + " could not be shown.", "Preview Export File", rt::icon::Exclamation);
  }

  // The progress bar is bound to this value, which therefore has to live as long as the window
  // runs.
  rt::Real percent_ = 0;

 public:
  rt::Real& percent() { return percent_; }
};

}  // namespace

void ExportSettings() {
  ExportVariables& v = settings();
  rt::Window w("Colvane File Export");
  w.icon = "Colvane.ico";
  w.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  w.helpTopic = kExportSettingsHelp;
  // The option's number is passed as the parent of the radio buttons below, whose values "C", "T"
  // and "F" are the codes exportNow compares ExportType with.
  const int type = w.add(rt::ControlKind::Option, "?EXPORTTYPE", "Export File Settings").number();
  w.control(type).use = rt::ref(v.ExportType);
  w.add(rt::ControlKind::Prompt, "?PROMPT1", "File Name");
  rt::Control& file = w.add(rt::ControlKind::Entry, "?EXPORTFILENAME");
  // The picture's length matches the 200 characters of ExportFilename.
  file.picture = "@s200";
  file.use = rt::ref(v.ExportFilename);
  w.add(rt::ControlKind::Button, "?FILELOOKUP").icon = "Lookup.ico";
  w.add(rt::ControlKind::Radio, "?EXPORTTYPE:RADIO1", "Comma Delimited", type).value = "C";
  w.add(rt::ControlKind::Radio, "?EXPORTTYPE:RADIO3", "Tab Delimited", type).value = "T";
  w.add(rt::ControlKind::Radio, "?EXPORTTYPE:RADIO2", "Fixed Length Fields", type).value = "F";
  w.add(rt::ControlKind::Check, "?EXPORTHEADINGS", "Export Headings").use = rt::ref(v.ExportHeadings);
  w.add(rt::ControlKind::Check, "?EXPORTTOTALS", "Export Totals").use = rt::ref(v.ExportTotals);
  w.add(rt::ControlKind::Check, "?PREVIEWFILE", "Preview Export File").use = rt::ref(v.PreviewFile);
  // The manager must exist before the progress bar, which binds to its percent value. Run comes
  // last because Init looks up "?EXPORT" and "?EXPORTFILENAME" by name and needs both controls in
  // the window.
  ExportSettingsWindow manager(w);
  rt::Control& progress = w.add(rt::ControlKind::Progress, "?PERCENTCOMPLETE");
  progress.rangeHigh = 100;
  progress.hidden = true;
  progress.use = rt::ref(manager.percent());
  w.add(rt::ControlKind::Button, "?EXPORT", "&Export Now");
  w.add(rt::ControlKind::Button, "?CLOSE", "&Close");
  w.add(rt::ControlKind::Button, "?HELP", "&Help");
  manager.Run();
}

}  // namespace kesm2
