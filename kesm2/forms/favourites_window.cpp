// "Favorite Reports" (BrowseMemLimit): the current user's favourites, reopened, duplicated and removed.
#include <vector>

#include "kesm2/forms/favourites.h"
#include "kesm2/frame/library_window.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/user_record.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

using kesdata::MEMLIMIT_DECL;
using kesdata::ML;

namespace {

constexpr std::string_view kHelpTopic = "html/MW_Favorite_Reports.htm";
constexpr long kButtonFace = 0x8000000F;

class FavouritesWindow : public LibraryWindow {
 public:
  explicit FavouritesWindow(rt::Window& window) : LibraryWindow(window, "BrowseMemLimit") {}

  int Init() override {
    AddFile(abc::relate(MEMLIMIT_DECL));
    AddFile(abc::relate(kesdata::USERFILE_DECL));
    int level = LibraryWindow::Init();
    if (Dead) return level;
    if (const kesdata::UserRecord me = kesdata::userRecord(kesdata::USERID.view()); me.found())
      Win().control("?UserName").text = me.row.FirstName.clip() + " " + me.row.LastName.str();
    ReconcileFavorites();
    fill(0);
    return level;
  }

  int Kill() override {
    kesdata::GLOBALREPORTLIMIT = 0;
    return LibraryWindow::Kill();
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?Select") || (e.on("?List") && e.keyCode == rt::key::MouseLeft2)) select();
    else if (e.on("?Duplicate")) duplicate();
    else if (e.on("?Remove")) remove();
    else if (e.on("?Help")) kits::ShowHelpTopic(kHelpTopic);
    else if (e.on("?Close")) Win().post(rt::ev::CloseWindow);
    return LibraryWindow::TakeAccepted();
  }

 private:
  // The user's favourites in key order; the row of `highlight` (a RecordID) is highlighted, else the first.
  void fill(rt::ULong highlight) {
    ids_.clear();
    rt::Control& list = Win().control("?List");
    list.rows.clear();
    list.selected = 0;
    rt::CLEAR(MEMLIMIT_DECL);
    ML.UserID = kesdata::USERID.clipped();
    rt::Scan favourites(kesdata::ML_Key::KeyUserID, 1);
    while (favourites.next()) {
      const long background = ids_.size() % 2 == 0 ? kButtonFace : -1;
      list.rows.push_back(rt::ListRow{{rt::Cell{ML.ReportTitle.clip(), -1, background},
                                       rt::Cell{ML.Report.clip(), -1, background}}});
      ids_.push_back(ML.RecordID);
      if (ML.RecordID == highlight) list.selected = static_cast<int>(ids_.size());
    }
    if (favourites.failed()) rt::message(favourites.message("Reading"));
    if (list.selected == 0 && !ids_.empty()) list.selected = 1;
    Win().display("?List");
  }

  // Makes the highlighted favourite current; false when the list has none (or it is gone).
  bool highlighted() {
    const int row = Win().control("?List").selected;
    if (row < 1 || static_cast<std::size_t>(row) > ids_.size()) return false;
    rt::CLEAR(MEMLIMIT_DECL);
    ML.RecordID = ids_[static_cast<std::size_t>(row - 1)];
    rt::GET(kesdata::ML_Key::KeyRecordID);
    if (rt::ErrorCode() == 0) return true;
    if (rt::ErrorCode() != rt::kRecordNotFound) rt::message(rt::fileErrorMessage("Reading", MEMLIMIT_DECL));
    fill(0);
    return false;
  }

  void select() {
    if (!highlighted()) return;
    const rt::ULong id = ML.RecordID;
    const ReopenOutcome outcome = ReopenFavourite();
    if (outcome == ReopenOutcome::Deleted || outcome == ReopenOutcome::Failed) return;
    ReconcileFavorites();
    fill(id);
  }

  void duplicate() {
    if (!highlighted()) return;
    const rt::ULong source = ML.RecordID;
    const rt::ULong added = DuplicateFavourite();
    fill(added ? added : source);
  }

  void remove() {
    if (!highlighted()) return;
    if (rt::message(kConfirmRemoveText, "Confirm Delete", rt::icon::Question, "&Yes|&No") != 1) return;
    rt::DELETE(MEMLIMIT_DECL);
    if (rt::ErrorCode()) rt::message(rt::fileErrorMessage("Deleting", MEMLIMIT_DECL));
    fill(0);
  }

  std::vector<rt::ULong> ids_;
};

}  // namespace

void BrowseMemLimit() {
  rt::Window window("Favorite Reports");
  window.helpTopic = std::string(kHelpTopic);
  window.add(rt::ControlKind::Prompt, "?UserPrompt", "Favorite Reports for:");
  window.add(rt::ControlKind::Text, "?UserName");
  window.add(rt::ControlKind::List, "?List")
      .setFormat("160L(2)|M~User-Defined Report Title~@s40@120L(2)|M~Report Type~@s30@");
  window.add(rt::ControlKind::Button, "?Remove", "&Remove Highlighted Report");
  window.add(rt::ControlKind::Button, "?Select", "&Select");
  window.add(rt::ControlKind::Button, "?Close", "Close");
  window.add(rt::ControlKind::Button, "?Help", "Help");
  rt::Control& duplicate = window.add(rt::ControlKind::Button, "?Duplicate");
  duplicate.icon = "Copy.ico";
  duplicate.tip = "Duplicate Highlighted Report";
  FavouritesWindow manager(window);
  manager.Run();
}

namespace {
const rt::ExportRegistrar kFavouritesWindowExport{"BROWSEMEMLIMIT@F", BrowseMemLimit,
                                  "Favorite Reports: the user's favourites, reopened, duplicated and removed"};
}  // namespace

}  // namespace kesm2
