// The view library window: set-up, tree events and the row actions.
#include "kesm2/frame/library_window.h"
#include "kesm2/colvane/library/browse_colvane.h"

#include <cstdlib>
#include <memory>

#include "kesm2/colvane/library/browse_colvane_exchange.h"
#include "kesm2/colvane/library/browse_colvane_tree.h"
#include "kesm2/colvane/library/view_actions.h"
#include "kesm2/colvane/library/view_rights.h"
#include "kesm2/colvane/state/report_writer_exports.h"
#include "platform/classlib/window/browse.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/crlimits.h"
#include "platform/kesdata/files/memlimit.h"
#include "platform/kesdata/files/rtree1.h"
#include "platform/kesdata/files/rtree2.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/spell/jspell.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/expr/context.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"

namespace kesm2 {

namespace {

const ReportWriterExport kBrowseColvaneExport{"BROWSECOLVANE@F", BrowseColvane, "Colvane view library: tree of report types and their views"};

// Couples a tree of report types with a list of views. A tree selection puts the node's type name
// in locReportName_, the list's filter reads that name, and Reset() brings the list up to date.
// The row actions take their ReportID from the highlighted list row, then read the list again
// because the other window or procedure may have changed the file.
class BrowseColvaneWindow : public LibraryWindow {
 public:
  explicit BrowseColvaneWindow(rt::Window& w) : LibraryWindow(w, "BrowseColvane") {
    // Bound by reference and before SetFilter names it, so each later change of the member is what
    // the filter compares with.
    rt::currentExprContext().bind("LocReportName", rt::ref(locReportName_));
    browse_ = std::make_unique<abc::BrowseClass>(*this, "?LIST", kesdata::CRHEADER_DECL);
    // The three fields stand in the order of the columns in the ?LIST format string in
    // addControls; change both together.
    browse_->AddField("ReportTitle", "Report Title", "@s40");
    browse_->AddField("UserID", "User", "@s3");
    browse_->AddField("ModifyDate", "Date", "@d1b");
    browse_->AddSortOrder("KeyReportID");
    browse_->SetFilter("(CRH:ReportType=LocReportName)");
    // As a reset field, a changed report type makes the next Reset() read the list again, which
    // selectionChanged relies on.
    browse_->AddResetField(rt::ref(locReportName_));
    browse_->SetOddRowColor(abc::kColorBtnFace);
    browse_->SetHeaderSort(true, "BrowseColvane");
  }
  // The expression context holds a reference to a member of this window, so the name must go
  // before the member does.
  ~BrowseColvaneWindow() override { rt::currentExprContext().unbind("LocReportName"); }

  int Init() override {
    for (const rt::FileDecl* f : {&kesdata::CRDETAIL_DECL, &kesdata::MEMLIMIT_DECL, &kesdata::RTREE1_DECL,
                                       &kesdata::USERFILE_DECL, &kesdata::CRLIMITS_DECL, &kesdata::RTREE2_DECL})
      if (AddFile(abc::relate(*f)) != abc::LevelBenign) {
        // The first file that fails to open ends the set-up before the tree is loaded or the
        // window prepared.
        Dead = true;
        return abc::LevelNotify;
      }
    tree_.Load();
    int level = abc::WindowManager::Init();
    if (level != abc::LevelBenign) return level;
    rt::Control& tree = Win().control("?RELTREE");
    tree.iconList = {"~fileattach.ico", "~fileempty.ICO", "~folder_blue.ico"};
    // Keys alerted on the tree arrive with the tree as their control, those alerted on the window
    // below with control 0; TakeEvent tells the two groups apart by that.
    for (int k : {rt::key::CtrlRight, rt::key::CtrlLeft, rt::key::Space, rt::key::MouseRight, rt::key::Apps}) tree.alert(k);
    Win().alert(rt::key::Insert);
    Win().alert(rt::key::Alt + 'I');
    spell_.Init(Win());
    // The tree is filled while still hidden, with ?BLANKLIST in its place, and takes the focus
    // only once it is shown.
    rebuildTree();
    Win().unhide("?RELTREE");
    Win().hide("?BLANKLIST");
    Win().select("?RELTREE");
    return level;
  }

  // Spelling events go first, then window keys, tree events and a double click on a view. An event
  // handled here answers LevelBenign and does not reach the base class; the rest go on to it, the
  // buttons among them.
  int TakeEvent() override {
    if (spell_.TakeEvent(Win(), Event())) return abc::LevelBenign;
    const rt::Event& e = Event();
    if (e.is(rt::ev::AlertKey) && e.control == 0) return takeWindowKey(e.keyCode);
    if (e.control != 0 && e.on("?RELTREE")) return takeTreeEvent(e);
    if (e.is(rt::ev::Accepted) && e.on("?LIST") && e.keyCode == rt::key::MouseLeft2) {
      if (browse_->Rows() > 0) openView(ViewAction::View);
      return abc::LevelBenign;
    }
    return abc::WindowManager::TakeEvent();
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?VIEW")) openView(ViewAction::View);
    else if (e.on("?INSERT")) openView(ViewAction::Add);
    else if (e.on("?CHANGE")) openView(ViewAction::Change);
    else if (e.on("?DELETE")) deleteView();
    else if (e.on("?MEMORIZE")) favourite();
    else if (e.on("?DUPLICATE")) duplicate();
    else if (e.on("?EXPORT")) exportView();
    else if (e.on("?IMPORT")) importViews();
    else if (e.on("?TRAINING")) {
      Update();
      PlayColvaneTraining();
      Win().pressKey(rt::key::Tab);
    } else if (e.on("?EXPAND")) expandAll(true);
    else if (e.on("?CONTRACT")) expandAll(false);
    else if (e.on("?CLOSE")) Win().post(rt::ev::CloseWindow);
    // The base class sees the accepted event as well, after the button's own action has finished.
    return abc::WindowManager::TakeAccepted();
  }

  int TakeWindowEvent() override {
    if (Event().is(rt::ev::GainFocus)) reloadTree();
    // While WE_CantCloseNow is set the close request is not passed on; it is noted in WE_MustClose
    // instead.
    if (Event().is(rt::ev::CloseWindow) && kesdata::WE_CantCloseNow) {
      kesdata::WE_MustClose = 1;
      return abc::LevelNotify;
    }
    return abc::WindowManager::TakeWindowEvent();
  }

 private:
  rt::Control& treeControl() { return Win().control("?RELTREE"); }
  int highlighted() { return treeControl().selected; }

  // Copies the display rows into the control, so it must follow every change of tree_. Rows count
  // from 1: with 9 rows a `select` of 12 highlights row 9 and 0 highlights row 1, while an empty
  // tree has 0.
  void showTree(int select) {
    rt::Control& tree = treeControl();
    tree.rows = tree_.Rows();
    tree.selected = tree.rows.empty() ? 0 : std::clamp(select, 1, static_cast<int>(tree.rows.size()));
  }

  // RebuildViewTree: the work rows, then the display list with every node closed.
  void rebuildTree() {
    rt::setCursor(rt::Cursor::Wait);
    const rt::Status rebuilt = RebuildViewTreeRows(kesdata::GENERIC != 0);
    tree_.Clear();
    bool ok = tree_.Load();
    rt::setCursor(rt::Cursor::Arrow);
    // A failed rebuild is reported but the tree is still shown from the rows there are; only a
    // failed load closes the window.
    if (!rebuilt.ok()) rt::message(rebuilt.message);
    showTree(highlighted());
    if (!ok) Win().post(rt::ev::CloseWindow);
  }

  // Back from another window: the display list from the work rows, the same node highlighted.
  void reloadTree() {
    // Loading may move rows, so the node is remembered by level and position, not by row number.
    // If it is no longer found, the same row number is used, held within the tree by showTree.
    int row = highlighted();
    int level = 0;
    rt::Position position = 0;
    if (row >= 1 && row <= static_cast<int>(tree_.Nodes().size())) {
      level = tree_.Nodes()[static_cast<std::size_t>(row - 1)].level;
      position = tree_.Nodes()[static_cast<std::size_t>(row - 1)].position;
    }
    if (!tree_.Load()) {
      Win().post(rt::ev::CloseWindow);
      return;
    }
    int again = position ? tree_.Find(level, position) : 0;
    showTree(again ? again : row);
  }

  void expandAll(bool open) {
    if (!(open ? tree_.ExpandAll() : tree_.ContractAll())) {
      Win().post(rt::ev::CloseWindow);
      return;
    }
    showTree(1);
    // The highlight has jumped to the first row, so the list must follow it.
    selectionChanged();
  }

  // The selected node's report type becomes the listed one.
  void selectionChanged() {
    // Both names are cleared first, so a node without a type name leaves them blank: the list then
    // matches no named type and Add does nothing.
    locReportName_ = "";
    kesdata::REPORTFILTER = "";
    std::string name = tree_.TypeName(highlighted());
    if (!name.empty()) {
      locReportName_ = name;
      kesdata::REPORTFILTER = name;
    }
    Reset();
  }

  int takeTreeEvent(const rt::Event& e) {
    rt::Control& tree = treeControl();
    switch (e.code) {
      case rt::ev::NewSelection:
        selectionChanged();
        return abc::LevelBenign;
      case rt::ev::Expanded:
      case rt::ev::Contracted: {
        // A click on an expand box can concern a row other than the highlighted one; events posted
        // from the keyboard use the highlighted row.
        int row = tree.mouseDownZone == rt::listzone::ExpandBox && tree.mouseDownRow ? tree.mouseDownRow : tree.selected;
        // The clicked row is used up here; left in place, a later Ctrl+Right or Space would act on
        // it instead of on the highlight.
        tree.mouseDownZone = rt::listzone::Field;
        tree.mouseDownRow = 0;
        // The highlight stays on the node it was on, wherever opening or closing moves that node's row; a
        // node folded away hands it to the node that was closed, and the list follows it.
        const int keep = tree.selected;
        int level = 0;
        rt::Position position = 0;
        if (keep >= 1 && keep <= static_cast<int>(tree_.Nodes().size())) {
          level = tree_.Nodes()[static_cast<std::size_t>(keep - 1)].level;
          position = tree_.Nodes()[static_cast<std::size_t>(keep - 1)].position;
        }
        if (e.is(rt::ev::Expanded)) tree_.Open(row);
        else tree_.Close(row);
        const int again = position ? tree_.Find(level, position) : 0;
        // With row 5 highlighted, opening row 2 with three children moves the node to row 8, and
        // Find gives 8. Closing row 2 while its child in row 4 is highlighted gives 0, so row 2
        // takes the highlight and the list is switched to it.
        showTree(again ? again : row);
        if (!again && keep != row) selectionChanged();
        return abc::LevelBenign;
      }
      case rt::ev::AlertKey: {
        const int k = e.keyCode;
        const int row = tree.selected;
        const bool open = row >= 1 && row <= static_cast<int>(tree_.Nodes().size()) &&
                          tree_.Nodes()[static_cast<std::size_t>(row - 1)].loaded;
        // The keys post the same events a click causes, so opening and closing run through the one
        // case above.
        if (k == rt::key::CtrlRight) Win().post(rt::ev::Expanded, "?RELTREE");
        else if (k == rt::key::CtrlLeft) Win().post(rt::ev::Contracted, "?RELTREE");
        else if (k == rt::key::Space) Win().post(open ? rt::ev::Contracted : rt::ev::Expanded, "?RELTREE");
        else if (k == rt::key::MouseRight || k == rt::key::Apps) {
          int choice = rt::popup(">>|<<");
          if (choice == 1) expandAll(true);
          else if (choice == 2) expandAll(false);
        }
        return abc::LevelBenign;
      }
      default:
        return abc::WindowManager::TakeEvent();
    }
  }

  int takeWindowKey(int key) {
    if (key == rt::key::Insert || key == rt::key::Alt + 'I') openView(ViewAction::Add);
    return abc::LevelBenign;
  }

  // The highlighted view's ReportID; 0 when the list is empty.
  rt::ULong selectedView() {
    // UpdateBuffer brings the highlighted row into the CRHEADER buffer, from which the ID is then
    // read; callers take 0 as nothing to do.
    if (browse_->Rows() == 0 || !browse_->UpdateBuffer()) return 0;
    return kesdata::CRH.ReportID;
  }

  // Acts on the highlighted node only, and only when it is a report type whose mark differs; the
  // rows are then copied to the control again so that the change shows.
  void markHasViews(bool hasViews) {
    int row = highlighted();
    if (row < 1 || row > static_cast<int>(tree_.Nodes().size())) return;
    const ViewTreeNode& n = tree_.Nodes()[static_cast<std::size_t>(row - 1)];
    if (!n.isType() || n.hasViews == hasViews) return;
    if (tree_.SetHasViews(row, hasViews)) showTree(row);
  }

  void openView(ViewAction action) {
    rt::ULong id = 0;
    // Add needs a selected report type but no highlighted view, so it works on an empty list and
    // passes ID 0; the other actions need a view.
    if (action != ViewAction::Add) {
      id = selectedView();
      if (!id) return;
    } else if (locReportName_.blank()) {
      return;
    }
    if (!ConfirmReportTypeAccess(locReportName_.clipped())) return;
    Update();
    OpenViewInResultWindow(action, id);
    browse_->ResetFromFile();
    Win().display();
    // The add may have been given up, so the list as read again decides whether the type now has
    // views.
    if (action == ViewAction::Add && browse_->Rows() > 0) markHasViews(true);
  }

  void deleteView() {
    // The view as the list shows it: one gone meanwhile is said, and the list read again.
    if (browse_->Rows() == 0 || !browse_->TakeHighlighted(true)) return;
    const rt::ULong id = kesdata::CRH.ReportID;
    // The ID and the record are copied before the access check and the deletion, so DeleteView
    // gets the view as listed, whatever the buffer holds by then.
    const rt::RecordAsRead shown = rt::recordAsRead(kesdata::CRHEADER_DECL);
    if (!ConfirmReportTypeAccess(locReportName_.clipped())) return;
    DeleteView(id, &shown);
    browse_->ResetFromFile();
    // Asks the list rather than assuming a deletion: the mark goes only when no view of the type
    // is left.
    if (browse_->Rows() == 0) markHasViews(false);
  }

  void favourite() {
    const rt::ULong id = selectedView();
    if (id) AddViewToFavourites(id);
  }

  void duplicate() {
    const rt::ULong id = selectedView();
    if (!id) return;
    DuplicateOutcome copy = DuplicateView(id, true);
    // After a successful copy the list is placed by the record in the CRHEADER buffer; after a
    // failure it is read from the file again.
    if (copy.status.ok()) browse_->ResetFromBuffer();
    else browse_->ResetFromFile();
  }

  void exportView() {
    const rt::ULong id = selectedView();
    if (!id) return;
    // The type name goes along because the export puts its mail mode in REPORTFILTER and sets the
    // selected type back from this argument.
    ExportColvaneView(id, locReportName_.clipped());
  }

  void importViews() {
    ImportColvaneViews();
    browse_->ResetFromFile();
  }

  std::unique_ptr<abc::BrowseClass> browse_;
  ViewTree tree_;
  // The report type being listed, blank when the selected node has none. Set only by
  // selectionChanged, which keeps REPORTFILTER in step with it.
  rt::Str<50> locReportName_;
  kits::SpellChecker spell_;
};

void addControls(rt::Window& w) {
  w.add(rt::ControlKind::List, "?BLANKLIST");
  rt::Control& caption = w.add(rt::ControlKind::List, "?LIST5");
  caption.setFormat("80L(2)|M~Views by Accounting Module~@s40@");
  rt::Control& expand = w.add(rt::ControlKind::Button, "?EXPAND", ">>");
  expand.tip = "Expand All";
  rt::Control& contract = w.add(rt::ControlKind::Button, "?CONTRACT", "<");
  contract.tip = "Contract All";
  rt::Control& tree = w.add(rt::ControlKind::TreeList, "?RELTREE");
  tree.setFormat("200L(2)|*IT@s200@");
  tree.hidden = true;
  rt::Control& list = w.add(rt::ControlKind::List, "?LIST");
  list.setFormat("160L(2)|M*~Report Title~@s40@24L(2)|M*~User~@s3@40R(2)|M*~Date~@d1b@");
  w.add(rt::ControlKind::Button, "?VIEW", "&View");
  w.add(rt::ControlKind::Button, "?INSERT", "&Add");
  w.add(rt::ControlKind::Button, "?CHANGE", "&Change");
  w.add(rt::ControlKind::Button, "?DELETE", "&Delete");
  struct IconButton {
    const char* equate;
    const char* icon;
    const char* tip;
  };
  // These buttons carry an icon and no text, so the tip is what names them.
  for (const IconButton& b : {IconButton{"?MEMORIZE", "Fave.ico", "Add to Favorites"}, IconButton{"?DUPLICATE", "copy.ico", "Duplicate"},
                              IconButton{"?EXPORT", "export.ico", "Export This View"},
                              IconButton{"?TRAINING", "training.ico", "Play training video"}}) {
    rt::Control& c = w.add(rt::ControlKind::Button, b.equate);
    c.icon = b.icon;
    c.tip = b.tip;
  }
  w.add(rt::ControlKind::Button, "?CLOSE", "&Close");
  w.add(rt::ControlKind::Button, "?HELP", "&Help");
  w.add(rt::ControlKind::Button, "?IMPORT", "&Import Views from External Source");
}

}  // namespace

void BrowseColvane() {
  rt::Window w{std::string(kBrowseColvaneCaption)};
  w.icon = "Colvane.ico";
  w.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  w.helpTopic = std::string(kBrowseColvaneHelp);
  // The controls come first, since the window class names ?LIST in its constructor and the tree in
  // Init. `w` is declared before `wm`, which refers to it, and so outlives it.
  addControls(w);
  BrowseColvaneWindow wm(w);
  wm.Run();
}

}  // namespace kesm2
