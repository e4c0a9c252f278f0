// The replace-or-rename prompt of the view-file import.
#include "kesm2/frame/library_window.h"
#include "kesm2/colvane/library/import_warning.h"

#include <string>

#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/kits/spell/jspell.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

// Runs a prompt whose answer is left in rw().MOD. ImportWarning() builds the controls, binds them
// to MOD.Replace and MOD.ReportTitle, and runs the window manager; the class shows or hides the
// title entry as the choice changes and checks the title on Proceed. proceeded_ separates that
// button from every other way of closing, which ends with Replace at 0.
class ImportWarningWindow : public LibraryWindow {
 public:
  ImportWarningWindow(rt::Window& w, std::string importedTitle)
      : LibraryWindow(w, "ImportWarning"), imported_(std::move(importedTitle)) {}

  int Init() override {
    int level = abc::WindowManager::Init();
    spell_.Init(Win());
    showTitleEntry();
    return level;
  }

  int TakeAccepted() override {
    ImportPromptVariables& mod = rw().MOD;
    const rt::Event& e = Event();
    if (e.on("?MOD:REPLACE")) {
      showTitleEntry();
    } else if (e.on("?PROCEED")) {
      // The new title must differ from the imported one (compared exactly).
      if (mod.Replace == 2 && mod.ReportTitle.view() == rt::Str<40>(imported_).view()) {
        rt::message(kTitleDuplicatedText, kTitleDuplicatedCaption, rt::icon::Information);
        Win().select("?MOD:REPORTTITLE");
        // Returns before proceeded_ is set and no close is posted, so the window stays open with
        // the title entry selected.
        return abc::LevelBenign;
      }
      proceeded_ = true;
      Win().post(rt::ev::CloseWindow);
    } else if (e.on("?CANCEL")) {
      mod.Replace = 0;
      Win().post(rt::ev::CloseWindow);
    }
    return abc::WindowManager::TakeAccepted();
  }

  int TakeEvent() override {
    // The spell checker sees each event first; one it takes goes no further.
    if (spell_.TakeEvent(Win(), Event())) return abc::LevelBenign;
    return abc::WindowManager::TakeEvent();
  }

  int TakeWindowEvent() override {
    // Closing the window any other way than Proceed is a cancel.
    if (Event().is(rt::ev::CloseWindow) && !proceeded_) rw().MOD.Replace = 0;
    return abc::WindowManager::TakeWindowEvent();
  }

 private:
  // Also called from Init(), so the entry matches the choice the caller preset.
  void showTitleEntry() {
    if (rw().MOD.Replace == 2) Win().unhide("?MOD:REPORTTITLE");
    else Win().hide("?MOD:REPORTTITLE");
  }

  std::string imported_;
  kits::SpellChecker spell_;
  bool proceeded_ = false;
};

}  // namespace

void ImportWarning() {
  ImportPromptVariables& mod = rw().MOD;
  // Copied before the window runs: the entry is bound to MOD.ReportTitle itself, and the Proceed
  // test needs the title as it was.
  const std::string imported = mod.ReportTitle.clip();
  rt::Window w{std::string(kImportWarningCaption)};
  w.icon = "colvane.ico";
  w.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  w.add(rt::ControlKind::Prompt, "?PROMPT1", "The View you are attempting to import titled " + imported + " already exists.");
  rt::Control& option = w.add(rt::ControlKind::Option, "?MOD:REPLACE");
  option.use = rt::ref(mod.Replace);
  rt::Control& replace = w.add(rt::ControlKind::Radio, "?MOD:REPLACE:Radio1", "Replace the existing View", option.number());
  // "1" and "2" are the values of Replace that the window's methods test.
  replace.value = "1";
  rt::Control& rename = w.add(rt::ControlKind::Radio, "?MOD:REPLACE:Radio2", "Import the View with a new title", option.number());
  rename.value = "2";
  w.add(rt::ControlKind::Entry, "?MOD:REPORTTITLE").use = rt::ref(mod.ReportTitle);
  w.add(rt::ControlKind::Button, "?PROCEED", "&Proceed");
  w.add(rt::ControlKind::Button, "?CANCEL", "&Cancel");
  ImportWarningWindow wm(w, imported);
  wm.Run();
}

}  // namespace kesm2
