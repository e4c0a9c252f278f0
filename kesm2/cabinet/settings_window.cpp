// FileCabinetSettings: the window that edits the cabinet settings. Its controls edit a copy of the
// process's settings, handed back after every accepted control, so that a cabinet on another thread
// never reads a half-made change.
#include <string>

#include "kesm2/cabinet/settings.h"
#include "kesm2/frame/library_window.h"
#include "platform/kesdata/user_record.h"
#include "platform/kesdata/files/gllimits.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/statements.h"

namespace kesm2::cabinet {

namespace {

using K = rt::ControlKind;

// Compared after trailing blanks are clipped from JOBFIELD, and case matters: "FCSETUP" would open
// the window without loading or writing the row.
constexpr std::string_view kHandOver = "FCSetup";
// These names must match the ones FileCabinetSettings gives the controls, since enableCutOffs
// finds them by name only.
constexpr const char* kCutOffControls[] = {"?CutOff1:Prompt", "?MOD:CUTOFF1", "?CutOff1:Records",
                                           "?CutOff2:Prompt", "?MOD:CUTOFF2", "?CutOff2:Records"};

// One database's sort option: its equate, prompt and the two choices (1, then 0).
struct SortOption {
  // Also the stem of the other names: "?JOBSORT" gives "?JOBSORT:Prompt", "?JOBSORT:1" and
  // "?JOBSORT:0".
  const char* equate;
  // A pointer to member, so that one loop can bind each option to its own byte of the edited copy.
  rt::Byte CabinetSettings::*setting;
  const char* prompt;
  const char* byName;
  const char* byId;
};
// The rows appear in this order, and another database needs only its setting and a row here.
constexpr SortOption kSortOptions[] = {
    {"?CUSTSORT", &CabinetSettings::customerSort, "Customers:", "by Customer Name", "by Customer ID"},
    {"?VENDORSORT", &CabinetSettings::vendorSort, "Vendors:", "by Vendor Name", "by Vendor ID"},
    {"?EMPLOYEESORT", &CabinetSettings::employeeSort, "Employees:", "by Employee Name", "by Employee ID"},
    {"?JOBSORT", &CabinetSettings::jobSort, "Jobs:", "by Job Name", "by Job ID"},
    {"?EQUIPMENTSORT", &CabinetSettings::equipmentSort, "Equipment:", "by Equipment Description", "by Equipment ID"},
    {"?ITEMSORT", &CabinetSettings::itemSort, "Items:", "by Item Description", "by Item ID"},
    {"?ACCOUNTSORT", &CabinetSettings::accountSort, "GL Accounts:", "by Account Description", "by Account Number"},
};

// Works on the very object the controls are bound to: Init fills it, the controls write into it,
// and TakeAccepted hands it to the process's settings.
class SettingsWindow : public LibraryWindow {
 public:
  // The reference is kept, so the caller's copy must outlive this manager and be the one its
  // controls use.
  SettingsWindow(rt::Window& window, CabinetSettings& edited) : LibraryWindow(window, "FileCabinetSettings"), s_(edited) {}

  int Init() override {
    int level = LibraryWindow::Init();
    if (Dead) return level;
    // Must be settled before the load and the copy below: only a handed-over window reads the
    // user's row first.
    handOver_ = rt::clip(kesdata::JOBFIELD.view()) == kHandOver;
    if (handOver_) loadCabinetSettings();
    // Taken after the load, or the controls would show the settings from before it. Assigning into
    // the same object keeps the controls' bindings valid.
    s_ = cabinetSettings();
    Win().title = "File Cabinet Settings for " + userName();
    enableCutOffs();
    Win().display();
    return level;
  }

  // Close returns from its own branch; the sub-folder box and Defaults go on to the common end,
  // where the copy is handed over like that of every other control.
  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?MOD:SUBFOLDERS")) {
      enableCutOffs();
    } else if (e.on("?Defaults")) {
      // The four include choices pass through unchanged. The values change behind the controls, so
      // the window is displayed again, and the thresholds follow the sub-folder choice just reset.
      s_ = withDefaults(s_);
      Win().display();
      enableCutOffs();
    } else if (e.on("?Close")) {
      // Comes before the save, which takes no argument and works from the process's settings.
      setCabinetSettings(s_);
      // Without the hand-over the changes stay in the process's settings, and this window writes
      // no row.
      if (handOver_) {
        kesdata::JOBFIELD = "";
        saveCabinetSettings();
      }
      Response = abc::RequestCompleted;
      Win().post(rt::ev::CloseWindow);
      return LibraryWindow::TakeAccepted();
    }
    setCabinetSettings(s_);
    return LibraryWindow::TakeAccepted();
  }

 private:
  void enableCutOffs() {
    for (const char* c : kCutOffControls) s_.subFolders ? Win().enable(c) : Win().disable(c);
  }

  // The user's two name fields, each without trailing blanks.
  static std::string userName() {
    // A user without a record gives a single blank, so the title has no name after "for".
    const kesdata::UserRecord r = kesdata::userRecord(kesdata::USERID.view());
    return r.found() ? r.fullName() : " ";
  }

  CabinetSettings& s_;
  // Remembered from Init, so Close does not depend on what JOBFIELD holds by then.
  bool handOver_ = false;
};

// The value serves as both name suffix and stored choice: "?VIEWCHANGE" with 2 gives the radio
// "?VIEWCHANGE:2" of value "2". `option` is the number of the option control the radio belongs to.
void addRadio(rt::Window& window, int option, const std::string& equate, const char* text, int value) {
  window.add(K::Radio, equate + ":" + std::to_string(value), text, option).value = std::to_string(value);
}

}  // namespace

void FileCabinetSettings() {
  // Declared before the window and the manager, which both refer to it, so it is destroyed after
  // them.
  CabinetSettings edited = cabinetSettings();
  rt::Window window("File Cabinet Settings");
  window.helpTopic = "~File_Cabinet_Settings";

  rt::Control& access = window.add(K::Option, "?VIEWCHANGE", "Access to Source Record (Employee, Vendor, etc.)");
  access.use = rt::ref(edited.viewChange);
  // The values are those of viewChange, not positions: the list reads 1, 2, 0.
  addRadio(window, access.number(), "?VIEWCHANGE", "Allow User to View Source Record (No Changes)", 1);
  addRadio(window, access.number(), "?VIEWCHANGE", "Allow User to Change Source Record", 2);
  addRadio(window, access.number(), "?VIEWCHANGE", "Disallow Access to Source Record", 0);

  int preferences = window.add(K::Group, "?Preferences", "User Preferences").number();
  window.add(K::Check, "?SHOWPHOTOS", "Include Employee, Equipment && Item Photographs", preferences).use = rt::ref(edited.showPhotos);
  window.add(K::Check, "?SHOWNOTES", "Include Notes", preferences).use = rt::ref(edited.showNotes);
  window.add(K::Check, "?OPENEXPANDED", "Expand Databases when Opening File Cabinet", preferences).use =
      rt::ref(edited.openExpanded);

  int sorting = window.add(K::Group, "?Sorting", "Database Sorting").number();
  for (const SortOption& o : kSortOptions) {
    window.add(K::Prompt, std::string(o.equate) + ":Prompt", o.prompt, sorting);
    rt::Control& option = window.add(K::Option, o.equate, "", sorting);
    // Binds the member this row points to; for "?JOBSORT" that is edited.jobSort, whose default 0
    // matches the "by Job ID" radio.
    option.use = rt::ref(edited.*o.setting);
    addRadio(window, option.number(), o.equate, o.byName, 1);
    addRadio(window, option.number(), o.equate, o.byId, 0);
  }

  int folders = window.add(K::Group, "?SubFolders", "Sub-Folders").number();
  window.add(K::Check, "?MOD:SUBFOLDERS", "Create Sub-Folders for Large Databases", folders).use = rt::ref(edited.subFolders);
  window.add(K::Prompt, "?CutOff1:Prompt", "One subfolder level if more than ", folders);
  rt::Control& one = window.add(K::Entry, "?MOD:CUTOFF1", "", folders);
  one.use = rt::ref(edited.cutOff1);
  one.picture = "@n13b";
  window.add(K::Prompt, "?CutOff1:Records", "records", folders);
  window.add(K::Prompt, "?CutOff2:Prompt", "Two subfolder levels if more than", folders);
  rt::Control& two = window.add(K::Entry, "?MOD:CUTOFF2", "", folders);
  two.use = rt::ref(edited.cutOff2);
  two.picture = "@n13b";
  window.add(K::Prompt, "?CutOff2:Records", "records", folders);

  window.add(K::Button, "?Close", "&Close");
  window.add(K::Button, "?Help", "&Help");
  window.add(K::Button, "?Defaults", "Defaults").tip = "Reload Default Settings";

  // Has to get the same copy the controls were bound to above, or edits would never reach the
  // process's settings.
  SettingsWindow manager(window, edited);
  manager.AddFile(abc::relate(kesdata::GLLIMITS_DECL));
  manager.AddFile(abc::relate(kesdata::SYSTEMS_DECL));
  manager.AddFile(abc::relate(kesdata::USERFILE_DECL));
  manager.Run();
}

namespace {
// Exists for its constructor, which receives the export name and the function; nothing here reads
// the object afterwards.
const rt::ExportRegistrar kSettingsWindowExport{"FILECABINETSETTINGS@F", FileCabinetSettings,
                                  "the file cabinet settings of the user (GLLIMITS)"};
}  // namespace

}  // namespace kesm2::cabinet
