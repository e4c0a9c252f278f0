// "Reinstate Pre-Programed Forms": the masters whose working copies are missing or changed, tagged and
// copied back.
#include "kesm2/forms/recover_standards.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "kesm2/forms/form_files.h"
#include "kesm2/frame/library_window.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace fs = std::filesystem;

namespace {

// Opens a window on the master forms that differ from their working copies, lets the user tag
// rows, and copies the tagged masters back one by one. Init fills rows_ by comparing two folder
// listings and closes the window again when nothing is left to list. List row n shows rows_[n -
// 1], and show() rebuilds the list from rows_ whenever tags change. Proceed hands the tagged rows
// to reinstate(), which asks through GetNewName what to do with a differing copy before it copies
// the master.
constexpr int kUntaggedIcon = 1, kTaggedIcon = 2;
constexpr long kStandardsButtonFace = 0x8000000F;

struct MasterRow {
  bool tagged = false;
  std::string name;      // base name, shown
  FormFileEntry master;  // the master's directory entry
};

bool inScope(std::string_view masterName, std::string_view scope) {
  if (scope != "Checks") return true;
  return masterName.starts_with("APCheck") || masterName.starts_with("PRCheck");
}

// Cuts the last four characters, the length of ".rpb": "APCheck1.rpb" gives "APCheck1". A name
// shorter than four characters gives an empty string, so the unsigned subtraction cannot wrap.
std::string baseName(std::string_view fileName) {
  return std::string(fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0));
}

fs::path dataFolder() { return rt::resolveFileName(kesdata::DATAPATH.clip()); }

class RecoverWindow : public LibraryWindow {
 public:
  explicit RecoverWindow(rt::Window& window) : LibraryWindow(window, "RecoverStandards") {}

  int Init() override {
    int level = LibraryWindow::Init();
    if (Dead) return level;
    Win().control("?List").alert(rt::key::Space);
    if (!fill()) {
      rt::message("Your list already contains all the current pre-programed report forms.", "No Reports to Reinstate",
                  rt::icon::Information);
      // The close is posted, not done here, so Init still returns its level normally after the
      // message.
      Win().post(rt::ev::CloseWindow);
    }
    return level;
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?TagUntag") || (e.on("?List") && e.keyCode == rt::key::MouseLeft2)) toggle(false);
    else if (e.on("?TagAll")) tagAll(true);
    else if (e.on("?UntagAll")) tagAll(false);
    else if (e.on("?Proceed")) proceed();
    else if (e.on("?Close")) Win().post(rt::ev::CloseWindow);
    return LibraryWindow::TakeAccepted();
  }

  int TakeEvent() override {
    const rt::Event& e = Event();
    if (e.is(rt::ev::AlertKey) && e.on("?List") && e.keyCode == rt::key::Space) toggle(true);
    return LibraryWindow::TakeEvent();
  }

 private:
  // The masters of the current folder whose working copies are missing or changed; false when none is.
  bool fill() {
    rt::Status status;
    const std::vector<FormFileEntry> masters = ListFormFiles(fs::current_path(), ".rpb", &status);
    // A listing error is shown, but the fill goes on with whatever entries came back.
    if (!status.ok()) rt::message(status.message, "Reinstate Pre-Programed Forms", rt::icon::Exclamation);
    const std::vector<FormFileEntry> copies = ListFormFiles(dataFolder(), ".rpt");
    const std::string scope = RecoverScope();
    for (const FormFileEntry& m : masters) {
      if (!inScope(m.name, scope)) continue;
      const std::string base = baseName(m.name);
      const FormFileEntry* copy = FindFormFile(copies, base + ".rpt");
      // A matching copy needs no work. "PRCheck2.rpb" is listed when there is no "PRCheck2.rpt",
      // or when there is one of another size.
      if (copy && SameEntry(*copy, m)) continue;
      rows_.push_back({false, base, m});
    }
    // The order must be settled before show(), because toggle() later finds a row by its position.
    // The comparison is by character code, so "Zeta" comes before "alpha".
    std::stable_sort(rows_.begin(), rows_.end(), [](const MasterRow& a, const MasterRow& b) { return a.name < b.name; });
    show();
    Win().control("?List").selected = rows_.empty() ? 0 : 1;
    return !rows_.empty();
  }

  void show() {
    rt::Control& list = Win().control("?List");
    list.rows.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const long background = i % 2 == 0 ? kStandardsButtonFace : -1;
      rt::ListRow row{{rt::Cell{"", -1, background}, rt::Cell{rows_[i].name, -1, background}}};
      row.icon = rows_[i].tagged ? kTaggedIcon : kUntaggedIcon;
      list.rows.push_back(std::move(row));
    }
    Win().display("?List");
  }

  // moveDown is true only for the Space key, so that repeated presses tag one row after another.
  // The button and MouseLeft2 leave the selection where it is.
  void toggle(bool moveDown) {
    rt::Control& list = Win().control("?List");
    const int row = list.selected;
    // selected counts from 1, and 0 means no selection: with 3 rows, 1 to 3 pass while 0 and 4
    // return.
    if (row < 1 || static_cast<std::size_t>(row) > rows_.size()) return;
    rows_[static_cast<std::size_t>(row - 1)].tagged = !rows_[static_cast<std::size_t>(row - 1)].tagged;
    show();
    // The move comes after show(), which has cleared and refilled the rows. With 3 rows, row 2
    // moves on to 3 and row 3 stays.
    if (moveDown && static_cast<std::size_t>(row) < rows_.size()) Win().select("?List", row + 1);
  }

  void tagAll(bool tagged) {
    if (Win().control("?List").selected < 1) return;
    for (MasterRow& r : rows_) r.tagged = tagged;
    show();
  }

  void proceed() {
    if (std::none_of(rows_.begin(), rows_.end(), [](const MasterRow& r) { return r.tagged; })) {
      rt::message("No forms have been tagged for reinstatement.", "No Forms Tagged", rt::icon::Information);
      // Returning without closing leaves the window open, so the user can still tag something.
      return;
    }
    bool allWorked = true;
    // A failure clears allWorked, but the loop goes on with the remaining forms. A form the user
    // skips returns true, so it does not hold back the closing message.
    for (const MasterRow& r : rows_)
      if (r.tagged && !reinstate(r)) allWorked = false;
    if (allWorked) rt::message("Process Complete");
    Win().post(rt::ev::CloseWindow);
  }

  // One tagged form; false when a step failed (it was shown).
  bool reinstate(const MasterRow& r) {
    const fs::path folder = dataFolder();
    const fs::path master = fs::current_path() / r.master.name;
    // The folder is listed afresh for each form, because it may have changed since the window was
    // filled, for instance by a rename made for an earlier form in this run.
    const std::vector<FormFileEntry> copies = ListFormFiles(folder, ".rpt");
    const FormFileEntry* existing = FindFormFile(copies, r.name + ".rpt");
    // An existing copy keeps its own spelling: with "aptotals.rpt" on disk and the master
    // "APTotals.rpb", the target is "aptotals.rpt", so no second file appears where file names are
    // case-sensitive.
    const fs::path target = folder / (existing ? existing->name : r.name + ".rpt");
    if (existing && SameEntry(*existing, r.master)) return true;
    if (existing) {
      // The name must be set before GetNewName and the answer read after it, since both use the
      // same field. kSkipForm leaves both files alone, an empty answer falls through to the copy
      // below, and other text is the new base name.
      SetReinstateName(r.name);
      GetNewName();
      const std::string answer = ReinstateName();
      if (answer == kSkipForm) return true;
      if (!answer.empty()) {
        // The changed copy moves first; the master is copied only once it is safe under its new name.
        if (!NewNameRefusal(answer, r.name).ok()) return failed("The new name of " + r.name + " was refused.");
        const fs::path renamed = rt::resolveFileName((folder / (answer + ".rpt")).string());
        rt::Status moved = RenameForm(target, renamed, ReinstateReplaceConfirmed());
        if (!moved.ok()) return failed(moved.message);
      }
    }
    // Reached when there was no copy, when the user chose to overwrite, or when the old copy has
    // been moved away.
    rt::Status copied = CopyForm(master, target);
    if (!copied.ok()) return failed(copied.message);
    return true;
  }

  // The fixed false result lets a step show its message and leave reinstate() in one statement.
  bool failed(const std::string& message) {
    rt::message(message + "  The form was not reinstated.", "Reinstate Pre-Programed Forms", rt::icon::Exclamation);
    return false;
  }

  std::vector<MasterRow> rows_;
};

}  // namespace

void RecoverStandards() {
  rt::Window window{std::string(kRecoverTitle)};
  window.add(rt::ControlKind::Text, "?Prompt1", "This program will reinstate pre-programed custom report forms.");
  window.add(rt::ControlKind::Text, "?Prompt2", "Select the form(s) you wish to reinstate:");
  rt::Control& list = window.add(rt::ControlKind::List, "?List");
  list.setFormat("12L(2)I|M200L(2)|M~Form~@s200@");
  // The order matters: kUntaggedIcon (1) and kTaggedIcon (2) are positions in this list.
  list.iconList = {"~Checkoff.ico", "~Checkon.ico"};
  window.add(rt::ControlKind::Button, "?TagUntag", "Tag/Untag");
  window.add(rt::ControlKind::Button, "?TagAll", "Tag All");
  window.add(rt::ControlKind::Button, "?UntagAll", "Untag All");
  window.add(rt::ControlKind::Button, "?Proceed", "&Proceed");
  window.add(rt::ControlKind::Button, "?Close", "Close");
  RecoverWindow manager(window);
  manager.Run();
}

namespace {
const rt::ExportRegistrar kRecoverStandardsExport{"RECOVERSTANDARDS@F", RecoverStandards,
                                  "Reinstate Pre-Programed Forms: copy standard forms back into the data folder"};
}  // namespace

}  // namespace kesm2
