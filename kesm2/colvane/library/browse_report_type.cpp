// The one-type view browse: a title-ordered list of CRHEADER rows filtered by report type (or by one
// ReportID), and the shared view actions on the highlighted row.
#include "kesm2/frame/library_window.h"
#include "kesm2/colvane/library/browse_report_type.h"

#include "kesm2/colvane/library/view_actions.h"
#include "kesm2/colvane/library/view_rights.h"
#include "kesm2/colvane/state/report_writer_exports.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/kits/reportbuilder/frb_style.h"
#include "platform/kits/spell/jspell.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/expr/context.h"

namespace kesm2 {

namespace {

constexpr const char* kProcedure = "BrowseReportType";
constexpr const char* kTypeFilter = "(CRH:ReportType=ReportFilter)";
constexpr const char* kViewFilter = "(CRH:ReportID=GlobalReportLimit)";
constexpr int kSingleViewListGrowth = 18;  // dialog units the list gains when the editing buttons go

class BrowseReportTypeWindow : public LibraryWindow {
 public:
  explicit BrowseReportTypeWindow(rt::Window& window)
      : LibraryWindow(window, kProcedure), browse_(*this, "?LIST", kesdata::CRHEADER_DECL) {
    browse_.AddField("ReportTitle", "Report Title");
    browse_.AddField("UserID", "User ID");
    browse_.AddField("ModifyDate", "Modify Date", "@d1b");
    browse_.AddSortOrder("KeyReportTitle");
    browse_.AddLocator(abc::LocatorKind::Incremental, "?LOC:Locator");
    browse_.SetHeaderSort(true);  // no settings name: neither restored nor kept
    AddItem(browse_);
  }

  int Init() override {
    // The list filters name these globals.
    rt::BIND("ReportFilter", rt::ref(kesdata::REPORTFILTER));
    rt::BIND("GlobalReportLimit", rt::ref(kesdata::GLOBALREPORTLIMIT));
    for (const char* label : {"CRHEADER", "USERFILE", "MEMLIMIT", "SYSTEMS"}) AddFile(abc::relate(label));
    browse_.SetFilter(kTypeFilter);
    int level = abc::WindowManager::Init();
    if (level != abc::LevelBenign) return level;
    if (kits::FRB::STYLECLASS) kits::FRB::STYLECLASS->SetupWindow(kProcedure, Win());
    spell_.Init(Win());
    Win().alert(rt::key::Insert);
    Win().alert(rt::key::Alt + 'I');
    Win().title = "Colvane - " + kesdata::REPORTFILTER.clip();
    if (kesdata::GENERIC) Win().icon = "WendColvane.ico";
    if (singleView()) {
      for (const char* control : {"?INSERT", "?DELETE", "?CHANGE", "?MEMORIZE"}) Win().hide(control);
      Win().control("?LIST").pos.height += kSingleViewListGrowth;
      browse_.SetFilter(kViewFilter);
      Reset(true);
    }
    return abc::LevelBenign;
  }

  int Kill() override {
    browse_.SetHeaderColumn(0, 1);
    int level = abc::WindowManager::Kill();
    rt::UNBIND("ReportFilter");
    rt::UNBIND("GlobalReportLimit");
    return level;
  }

  int TakeEvent() override {
    if (spell_.TakeEvent(Win(), Event())) return abc::LevelBenign;
    const rt::Event& e = Event();
    if (e.is(rt::ev::AlertKey) && (e.keyCode == rt::key::Insert || e.keyCode == rt::key::Alt + 'I')) {
      if (!singleView()) openResult(ViewAction::Add);
      return abc::LevelBenign;
    }
    return abc::WindowManager::TakeEvent();
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?INSERT")) openResult(ViewAction::Add);
    else if (e.on("?CHANGE")) openResult(ViewAction::Change);
    else if (e.on("?VIEW")) openResult(ViewAction::View);
    else if (e.on("?LIST") && e.keyCode == rt::key::MouseLeft2) openResult(ViewAction::View);
    else if (e.on("?DELETE")) {
      deleteView();
    } else if (e.on("?MEMORIZE")) {
      if (rt::ULong id = selectedView()) AddViewToFavourites(id);
    } else if (e.on("?DUPLICATE")) {
      if (rt::ULong id = selectedView()) {
        DuplicateView(id, true);
        Reset(true);
      }
    } else if (e.on("?TRAINING")) {
      Update();
      PlayColvaneTraining();
      Win().pressKey(rt::key::Tab);
    } else if (e.on("?HELP")) {
      kits::ShowHelpTopic(kBrowseReportTypeHelp);
    } else if (e.on("?CLOSE")) {
      Win().post(rt::ev::CloseWindow);
    }
    return abc::WindowManager::TakeAccepted();
  }

 private:
  static bool singleView() { return kesdata::GLOBALREPORTLIMIT != 0; }

  // The highlighted view, as the list shows it, deleted: one another station changed or deleted meanwhile
  // is said, and the list is read again.
  void deleteView() {
    if (browse_.Selected() == 0 || !browse_.TakeHighlighted(true)) return;
    const rt::ULong id = kesdata::CRH.ReportID;
    const rt::RecordAsRead shown = rt::recordAsRead(kesdata::CRHEADER_DECL);
    if (DeleteView(id, &shown) != DeleteOutcome::Cancelled) Reset(true);
  }

  // The highlighted view's ReportID; 0 while the list is empty.
  rt::ULong selectedView() {
    if (browse_.Selected() == 0 || !browse_.UpdateBuffer()) return 0;
    return kesdata::CRH.ReportID;
  }

  // View, Change (on the highlighted view) and Add go through the result window; the list is read again after.
  void openResult(ViewAction action) {
    rt::ULong id = 0;
    if (action != ViewAction::Add && (id = selectedView()) == 0) return;
    Update();
    OpenViewInResultWindow(action, id);
    Reset(true);
  }

  abc::BrowseClass browse_;
  kits::SpellChecker spell_;
};

}  // namespace

void BrowseReportType() {
  // The rights check comes before the window opens, so that nothing of a refused type is shown. One view
  // (a favourite): its own type is checked beside the type handed over, which need not be its.
  const bool singleView = kesdata::GLOBALREPORTLIMIT != 0;
  const std::string viewType = singleView && MakeViewCurrent(kesdata::GLOBALREPORTLIMIT) ? kesdata::CRH.ReportType.clip() : "";
  if (!ConfirmViewAccess(kesdata::REPORTFILTER.clipped(), viewType)) {
    kesdata::GLOBALREQUEST = 0;
    kesdata::GLOBALRESPONSE = abc::RequestCancelled;  // as the window closed at once would leave it
    return;
  }
  rt::Window window("Colvane Reports");
  window.icon = "Colvane.ico";
  window.helpTopic = std::string(kBrowseReportTypeHelp);
  window.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  rt::Str<20> locator;
  rt::Control& entry = window.add(rt::ControlKind::Entry, "?LOC:Locator");
  entry.picture = "@s20";
  entry.use = rt::ref(locator);
  window.add(rt::ControlKind::List, "?LIST")
      .setFormat("173L(2)|M~Report Title~@s40@35L(2)|M~User ID~@s3@32R(2)|M~Modify Date~C(0)@d1b@");
  window.add(rt::ControlKind::Button, "?INSERT", "&Add");
  window.add(rt::ControlKind::Button, "?CHANGE", "&Change");
  window.add(rt::ControlKind::Button, "?DELETE", "&Delete");
  window.add(rt::ControlKind::Button, "?VIEW", "&View");
  rt::Control& memorize = window.add(rt::ControlKind::Button, "?MEMORIZE");
  memorize.icon = "Fave.ico";
  memorize.tip = "Add to Favorites";
  rt::Control& duplicate = window.add(rt::ControlKind::Button, "?DUPLICATE");
  duplicate.icon = "Copy.ico";
  duplicate.tip = "Duplicate";
  rt::Control& training = window.add(rt::ControlKind::Button, "?TRAINING");
  training.icon = "training.ico";
  training.tip = "Play training video";
  window.add(rt::ControlKind::Button, "?CLOSE", "Close");
  window.add(rt::ControlKind::Button, "?HELP", "Help");

  BrowseReportTypeWindow manager(window);
  manager.Run();
}

namespace {
const ReportWriterExport kBrowseReportTypeExport{"BROWSEREPORTTYPE@F", BrowseReportType,
                                  "views of the report type REPORTFILTER (or the one view GLOBALREPORTLIMIT)"};
}  // namespace

}  // namespace kesm2
