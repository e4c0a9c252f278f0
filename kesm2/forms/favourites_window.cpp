// "Favorite Reports" (BrowseMemLimit): the current user's favourites, reopened, duplicated and removed.
#include <string>

#include "kesm2/forms/favourites.h"
#include "kesm2/frame/library_window.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse.h"
#include "platform/kesdata/user_record.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

using kesdata::MEMLIMIT_DECL;
using kesdata::ML;

namespace {

constexpr std::string_view kHelpTopic = "html/MW_Favorite_Reports.htm";
constexpr std::string_view kProcedure = "BrowseMemLimit";

class FavouritesWindow : public LibraryWindow {
 public:
  explicit FavouritesWindow(rt::Window& window)
      : LibraryWindow(window, std::string(kProcedure)), browse_(*this, "?List", MEMLIMIT_DECL) {
    browse_.AddField("ReportTitle", "User-Defined Report Title", "@s40");
    browse_.AddField("Report", "Report Type", "@s30");
    browse_.AddSortOrder(kesdata::ML_Key::KeyUserID);
    browse_.AddRange("UserID", rt::ref(kesdata::USERID));
    browse_.SetOddRowColor(abc::kColorBtnFace);
    // A click on a column header re-sorts the list; the choice is kept for the next opening.
    browse_.SetHeaderSort(true, std::string(kProcedure));
    AddItem(browse_);
  }

  int Init() override {
    AddFile(abc::relate(MEMLIMIT_DECL));
    AddFile(abc::relate(kesdata::USERFILE_DECL));
    return LibraryWindow::Init();
  }

  // The user's name and the reconciling come before the list reads its first page.
  void Open() override {
    if (const kesdata::UserRecord me = kesdata::userRecord(kesdata::USERID.view()); me.found())
      Win().control("?UserName").text = me.row.FirstName.clip() + " " + me.row.LastName.str();
    ReconcileFavorites();
    LibraryWindow::Open();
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
  // Reads the list again; the favourite `highlight` (a RecordID) is highlighted when it is still listed.
  void refill(rt::ULong highlight) {
    if (highlight != 0) {
      rt::CLEAR(MEMLIMIT_DECL);
      ML.RecordID = highlight;
      rt::GET(kesdata::ML_Key::KeyRecordID);
      if (rt::ErrorCode() == 0) return browse_.ResetFromBuffer();
    }
    browse_.ResetFromFile();
  }

  // Makes the highlighted favourite current; false when the list has none (or it is gone).
  bool highlighted() {
    if (browse_.Rows() == 0) return false;
    if (browse_.UpdateBuffer()) return true;
    if (rt::ErrorCode() != rt::kRecordNotFound) rt::message(rt::fileErrorMessage("Reading", MEMLIMIT_DECL));
    refill(0);
    return false;
  }

  void select() {
    if (!highlighted()) return;
    const rt::ULong id = ML.RecordID;
    const ReopenOutcome outcome = ReopenFavourite();
    if (outcome == ReopenOutcome::Deleted || outcome == ReopenOutcome::Failed) return;
    ReconcileFavorites();
    refill(id);
  }

  void duplicate() {
    if (!highlighted()) return;
    const rt::ULong source = ML.RecordID;
    const rt::ULong added = DuplicateFavourite();
    refill(added ? added : source);
  }

  // The favourite as the list showed it: one another station removed is said to be gone before the
  // question, one it changed meanwhile is not removed; the list is read again.
  void remove() {
    browse_.DeleteHighlighted(
        [] { return rt::message(kConfirmRemoveText, "Confirm Delete", rt::icon::Question, "&Yes|&No") == 1; });
  }

  abc::BrowseClass browse_;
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
