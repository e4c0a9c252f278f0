// The report-form managers: the tree of forms, their rights, the hand-over to the form procedures, the
// favourites, reinstating, and the saved list layout.
#include "kesm2/forms/report_manager.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "kesm2/forms/favourite_kinds.h"
#include "kesm2/forms/favourites.h"
#include "kesm2/forms/form_rights.h"
#include "kesm2/forms/form_start.h"
#include "kesm2/forms/form_table.h"
#include "kesm2/forms/recover_standards.h"
#include "kesm2/frame/library_window.h"
#include "platform/classlib/window/globals.h"
#include "platform/classlib/window/iniclass.h"
#include "platform/kesdata/files/memlimit.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/kits/reportbuilder/frb_globals.h"
#include "platform/kits/reportbuilder/report_manager.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

using kits::ReportTreeRow;

// Runs a window with a tree of report forms from which the user prints, designs, adds, deletes,
// reinstates and bookmarks them. ReportManager and ReportManagerChecksOnly each pass a declaration
// to RunReportManager, which builds the controls and runs a ManagerWindow. The window and the
// kit's tree object work on the same rows_ vector, and buttons, keys and the popup menu lead to
// the same few methods. Printing and designing fill the kit's global settings and start the form's
// own procedure. The user record read when the window opens decides what is allowed, and the
// layout found at opening is compared at closing so that only changes are saved.
constexpr std::string_view kReportManagerHelpTopic = "html/QX_Overview.htm";
constexpr int kColumns = 5;
// The column arrays run in parallel by index. Index 4 is headed "Printer" but keeps its width
// under "SizeColumnWidth"; changing that key would lose the widths already saved.
constexpr std::array<std::string_view, kColumns> kWidthKeys{"ReportColumnWidth", "FileColumnWidth", "DateColumnWidth",
                                                            "TimeColumnWidth", "SizeColumnWidth"};
constexpr std::array<int, kColumns> kDefaultWidths{160, 60, 38, 26, 36};
constexpr std::array<std::string_view, kColumns> kHeaderKeys{"ReportHeaderText", "FileHeaderText", "DateHeaderText",
                                                             "TimeHeaderText", "PrinterHeaderText"};
constexpr std::array<std::string_view, kColumns> kHeaders{"Report", "File", "Date", "Time", "Printer"};
constexpr std::array<std::string_view, kColumns> kPictures{"@s64", "@s256", "@d1b", "@t1b", "@s128"};
constexpr std::string_view kMenuSection = "ReportManager";

enum class RefreshMark { None, NewForm, Design };

// The size of LEVEL is the depth and its sign tells open from closed, hence abs: a row at -2 is as
// much a report row as one at 2, while folders at 1 or -1 are not.
bool isReportRow(const ReportTreeRow& r) { return r.READONLY == 0 && std::abs(r.LEVEL) >= 2; }

// The settings of the manager's layout: through the settings object, or the kit's own file without one.
std::string getSetting(std::string_view key, std::string_view defaultValue) {
  if (abc::INIClass* settings = abc::GlobalINIClass()) {
    std::string v = settings->Fetch(kReportManagerSection, key, "");
    // An empty saved value counts as missing, so a setting cannot be stored as deliberately blank.
    return v.empty() ? std::string(defaultValue) : v;
  }
  abc::INIClass file;
  file.Init(kits::ReadFrbGlobals().INIFILENAME.clip());
  return file.Fetch(kReportManagerSection, key, defaultValue);
}

void putSetting(std::string_view key, std::string_view value) {
  if (abc::INIClass* settings = abc::GlobalINIClass()) {
    settings->Update(kReportManagerSection, key, value);
    return;
  }
  abc::INIClass file;
  file.Init(kits::ReadFrbGlobals().INIFILENAME.clip());
  file.Update(kReportManagerSection, key, value);
}

// The whole text must be a number: "38" gives 38, while "38px" gives the default. The empty test
// is needed because strtol on empty text also stops at the terminating zero.
int settingNumber(std::string_view key, int defaultValue) {
  const std::string v = getSetting(key, std::to_string(defaultValue));
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  return end && *end == '\0' && !v.empty() ? static_cast<int>(n) : defaultValue;
}

// The kit's manager with this window's RemoveEntry: only report rows are removed.
class FormTree : public kits::CReportManager {
 public:
  void RemoveEntry() override {
    const ReportTreeRow* r = SelectedEntry();
    if (r && isReportRow(*r)) kits::CReportManager::RemoveEntry();
  }
};

class ManagerWindow : public LibraryWindow {
 public:
  ManagerWindow(rt::Window& window, const ReportManagerDecl& decl)
      : LibraryWindow(window, std::string(decl.procedure)), decl_(decl) {}

  int Init() override {
    AddFile(abc::relate(kesdata::MEMLIMIT_DECL));
    AddFile(abc::relate(kesdata::USERFILE_DECL));
    kits::UpdateFrbGlobals([](kits::FrbGlobals& g) { g.LIBLANGUAGE = "English"; });
    // The tree object gets pointers to the control and to rows_, so a LEVEL changed by this class
    // is seen by the kit, and ShowTree() then brings it to the screen.
    tree_.TREECONTROL = &Win().control("?Tree");
    tree_.REPORTTREEQUEUE = &rows_;
    tree_.ROOTLEVELNAME = "Reports";
    for (const ReportForm* f : decl_.forms) tree_.REPORTTYPES.push_back({f->procedure, f->title, 1});
    // The sort settings go into tree_ before RefreshTree() below. The values read are also kept,
    // so that saveLayout() can tell whether the user changed them.
    sortOrderAtOpen_ = settingNumber(key("SortOrder"), 0);
    sortDirectionAtOpen_ = settingNumber(key("SortDirection"), 0);
    tree_.SORTORDER = static_cast<rt::Byte>(sortOrderAtOpen_);
    tree_.SORTDIRECTION = static_cast<rt::Byte>(sortDirectionAtOpen_);
    tree_.FINDPATH = kesdata::DATAPATH.clipped();
    int level = LibraryWindow::Init();
    if (Dead) return level;
    rt::Control& treeControl = Win().control("?Tree");
    treeControl.alert(rt::key::Enter);
    treeControl.alert(rt::key::MouseLeft2);
    treeControl.alert(rt::key::MouseRight);
    // These keys are alerted on the window and not on the tree, so TakeEvent handles them without
    // asking which control they came from.
    Win().alert(rt::key::MouseLeft);
    Win().alert(rt::key::Insert);
    Win().alert(rt::key::Alt + 'I');
    useSavedAtOpen_ = kits::ReadFrbGlobals().USESAVEDDEVMODE;
    std::string format;
    for (int c = 0; c < kColumns; ++c) {
      widthsAtOpen_[c] = settingNumber(key(kWidthKeys[static_cast<std::size_t>(c)]), kDefaultWidths[static_cast<std::size_t>(c)]);
      const std::string header = tree_.NLS(kHeaders[static_cast<std::size_t>(c)], "", kHeaderKeys[static_cast<std::size_t>(c)], kMenuSection);
      // One piece per column, using the saved width: by default, with the English heading, column
      // 0 gives "160L(2)|MIT~Report~@s64@" and column 1 gives "60L(2)|M~File~@s256@". Only column
      // 0 has the "IT" that makes it the icon and tree column.
      format += std::to_string(widthsAtOpen_[c]) + "L(2)|M" + (c == 0 ? "IT" : "") + "~" + header + "~" +
                std::string(kPictures[static_cast<std::size_t>(c)]) + "@";
    }
    treeControl.setFormat(format);
    treeControl.iconList = {"~RMROOT.ICO", "~RMFOLDER.ICO", "~RMREPORT.ICO"};
    selectedAtOpen_ = settingNumber(key("SelectedReport"), 1);
    // The order counts: RefreshTree() fills rows_, ContractAll() closes the folders, and
    // restoreSelection() then opens just the folder that holds the saved row.
    tree_.RefreshTree();
    tree_.ContractAll();
    restoreSelection();
    return level;
  }

  int Kill() override {
    // The layout is saved before the base Kill, while the tree control can still be read.
    saveLayout();
    kesdata::PREVIEWCHECKS = previewChecksAtOpen_;
    return LibraryWindow::Kill();
  }

  int TakeWindowEvent() override {
    const rt::Event& e = Event();
    if (e.is(rt::ev::OpenWindow)) opened();
    else if (e.is(rt::ev::GainFocus)) refreshAfterDesign();
    return LibraryWindow::TakeWindowEvent();
  }

  int TakeEvent() override {
    const rt::Event& e = Event();
    if (e.is(rt::ev::AlertKey)) {
      if (e.on("?Tree") && (e.keyCode == rt::key::Enter || e.keyCode == rt::key::MouseLeft2)) {
        if (HasRight(user_, kFormPrintRight)) print();
      } else if (e.on("?Tree") && e.keyCode == rt::key::MouseRight) {
        popupMenu();
      } else if (e.keyCode == rt::key::Insert || e.keyCode == rt::key::Alt + 'I') {
        add();
      } else if (e.keyCode == rt::key::MouseLeft) {
        tree_.SetSortOrder();
      }
    } else if ((e.is(rt::ev::Expanded) || e.is(rt::ev::Contracted)) && e.on("?Tree")) {
      // mouseDownRow is the row that was opened or closed, counted from 1. Only the sign of its
      // LEVEL changes: contracting a row at 1 makes it -1, and expanding it gives 1 again.
      const int row = Win().control("?Tree").mouseDownRow;
      if (row >= 1 && static_cast<std::size_t>(row) <= rows_.size()) {
        rt::Long& level = rows_[static_cast<std::size_t>(row - 1)].LEVEL;
        level = e.is(rt::ev::Expanded) ? std::abs(level) : -std::abs(level);
        tree_.ShowTree();
      }
    }
    return LibraryWindow::TakeEvent();
  }

  int TakeNewSelection() override {
    if (Event().on("?Tree")) enableBySelection();
    return LibraryWindow::TakeNewSelection();
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?Print")) print();
    else if (e.on("?ExpandAll")) tree_.ExpandAll();
    else if (e.on("?CollapseAll")) tree_.ContractAll();
    else if (e.on("?Recover")) recover();
    else if (e.on("?Favorites")) addToFavourites();
    else if (e.on("?Insert")) add();
    else if (e.on("?Change")) change();
    else if (e.on("?Delete")) remove();
    else if (e.on("?Training")) mods::PLAYTRAINING(decl_.video);
    else if (e.on("?Help")) kits::ShowHelpTopic(kReportManagerHelpTopic);
    else if (e.on("?Close")) Win().post(rt::ev::CloseWindow);
    return LibraryWindow::TakeAccepted();
  }

 private:
  // The procedure name in front keeps the layouts of the two managers apart:
  // "ReportManagerSortOrder" and "ReportManagerChecksOnlySortOrder" are separate settings.
  std::string key(std::string_view name) const { return std::string(decl_.procedure) + std::string(name); }

  // Rights are read once, when the window opens; until then user_ is an empty record. Without a
  // current user it stays empty, and the buttons are set from that.
  void opened() {
    if (std::optional<kesdata::USERFILE_Record> u = ReadCurrentUser()) user_ = *u;
    else user_ = {};
    if (!HasRight(user_, kFormPrintRight)) Win().disable("?Print");
    if (!HasRight(user_, kFormDesignRight)) {
      for (const char* c : {"?Insert", "?Change", "?Delete"}) Win().disable(c);
    }
    // The old value must be taken before it is replaced, because Kill() puts it back.
    previewChecksAtOpen_ = kesdata::PREVIEWCHECKS;
    kesdata::PREVIEWCHECKS = 1;
    enableBySelection();
  }

  // A saved row outside the present tree is ignored. For a row at depth 2, the loop walks up to
  // the nearest row at depth 1 and opens it: with row 6 saved and its folder at row 4, row 4 gets
  // LEVEL 1. Without that, the selection would lie inside a closed folder.
  void restoreSelection() {
    rt::Control& treeControl = Win().control("?Tree");
    if (selectedAtOpen_ < 1 || static_cast<std::size_t>(selectedAtOpen_) > rows_.size()) return;
    if (std::abs(rows_[static_cast<std::size_t>(selectedAtOpen_ - 1)].LEVEL) == 2) {
      for (int r = selectedAtOpen_ - 1; r >= 1; --r) {
        ReportTreeRow& folder = rows_[static_cast<std::size_t>(r - 1)];
        if (std::abs(folder.LEVEL) == 1) {
          folder.LEVEL = 1;
          break;
        }
      }
      tree_.ShowTree();
    }
    treeControl.selected = selectedAtOpen_;
  }

  // Runs again after events that can move the selection, since Change and Delete apply to report
  // rows only. Insert is left alone, because a form can also be added from a folder row.
  void enableBySelection() {
    const ReportTreeRow* r = tree_.SelectedEntry();
    const bool enabled = r && isReportRow(*r) && HasRight(user_, kFormDesignRight);
    enabled ? Win().enable("?Change") : Win().disable("?Change");
    enabled ? Win().enable("?Delete") : Win().disable("?Delete");
  }

  // Returns null for a row whose type is not among this manager's forms; callers then do nothing.
  const ReportForm* formOf(const ReportTreeRow& r) const {
    for (const ReportForm* f : decl_.forms)
      if (f->procedure == r.REPORTTYPE.clipped()) return f;
    return nullptr;
  }

  // Print: the checks, the sample data, then the run. The buttons, keys and the menu all come here.
  void print() {
    ReportTreeRow* r = tree_.SelectedEntry();
    if (!r) return;
    if (!HasRight(user_, kFormPrintRight)) return;
    // The checks apply to report rows only; a folder row goes straight to runForm(), which opens
    // or closes it. fits() comes before the sample data, so that none is prepared for a form that
    // cannot be started.
    if (r->ICON == kits::kReportIcon) {
      const std::string procedure = r->REPORTTYPE.clip();
      if (decl_.wageRateCheck && !CheckWageRateRight(procedure, user_)) return;
      if (!ConfirmFormAccess(procedure, user_)) return;
      if (!fits(r->FILENAME.clip())) return;
      if (formOf(*r)) PrepareSamplePrintData(procedure);
    }
    runForm();
  }

  void runForm() {
    ReportTreeRow* r = tree_.SelectedEntry();
    if (!r) return;
    if (r->ICON == kits::kFolderIcon) {
      // Flipping the sign opens a closed folder and closes an open one. mouseDownRow is set as
      // well, as if the user had clicked that row.
      r->LEVEL = -r->LEVEL;
      Win().control("?Tree").mouseDownRow = tree_.SelectedRow();
      tree_.ShowTree();
      return;
    }
    if (r->ICON != kits::kReportIcon) return;
    const ReportForm* form = formOf(*r);
    if (!form || !fits(r->FILENAME.clip())) return;
    // A form without a printer of its own runs with 0; otherwise the value found when the window
    // opened is used.
    const rt::Long useSaved = r->DEVICENAME.blank() ? 0 : useSavedAtOpen_;
    const std::string file = r->FILENAME.clip();
    StartFormProcedure(formExportName(form->procedure), kRunFormStack, [&](kits::FrbGlobals& g) {
      g.USESAVEDDEVMODE = useSaved;
      g.REPORTFILENAME = file;
      g.REPORTSEARCHPATH = tree_.FINDPATH.view();
      // 0 runs the form; design() passes 1 to the same procedure to edit it.
      g.REPORTEDITACTION = 0;
    });
  }

  // A form's file name must fit $FRB::REPORTFILENAME and its folder $FRB::REPORTSEARCHPATH.
  bool fits(const std::string& file) {
    const rt::Status refusal = FormNameRefusal(tree_.FINDPATH.clip(), file);
    if (refusal.ok()) return true;
    rt::message(refusal.message, "Report Name Too Long", rt::icon::Exclamation);
    return false;
  }

  // Add, Change and Delete need the form's own right and the form design right.
  bool mayDesign(const ReportTreeRow& r) {
    // The design right is tested first, so a user without it is not taken through the form's own
    // access check.
    if (!HasRight(user_, kFormDesignRight)) return false;
    return ConfirmFormAccess(r.REPORTTYPE.clip(), user_);
  }

  void add() {
    ReportTreeRow* r = tree_.SelectedEntry();
    if (!r || !mayDesign(*r)) return;
    design(*r, true);
  }

  void change() {
    ReportTreeRow* r = tree_.SelectedEntry();
    if (!r || !isReportRow(*r) || !mayDesign(*r)) return;
    design(*r, false);
  }

  void remove() {
    ReportTreeRow* r = tree_.SelectedEntry();
    if (!r || !isReportRow(*r) || !mayDesign(*r)) return;
    tree_.RemoveEntry();
    // The selection may now rest on another kind of row, so the buttons are set again.
    enableBySelection();
  }

  void design(const ReportTreeRow& r, bool newForm) {
    const ReportForm* form = formOf(r);
    if (!form) return;
    // An empty file name tells the form procedure that a new form is wanted.
    const std::string file = newForm ? std::string() : r.FILENAME.clip();
    if (!fits(file)) return;
    // The row count and selection are noted before the start, for refreshAfterDesign() to compare
    // with.
    rowsAtStart_ = rows_.size();
    selectedAtStart_ = tree_.SelectedRow();
    const rt::Long thread = rt::threadNumber();
    // The mark is set only when the procedure was started, so a failed start causes no refresh at
    // the next change of focus.
    if (StartFormProcedure(formExportName(form->procedure), kDesignFormStack, [&](kits::FrbGlobals& g) {
          g.REPORTMANAGERTHREAD = thread;
          g.REPORTFILENAME = file;
          g.REPORTSEARCHPATH = tree_.FINDPATH.view();
          g.REPORTEDITACTION = 1;
        }))
      refresh_ = newForm ? RefreshMark::NewForm : RefreshMark::Design;
  }

  void refreshAfterDesign() {
    if (refresh_ == RefreshMark::None) return;
    // Cleared first, so that one design run leads to one refresh however often the window gains
    // the focus.
    refresh_ = RefreshMark::None;
    tree_.RefreshTree();
    rt::Control& treeControl = Win().control("?Tree");
    // The row count, not the kind of mark, decides what is selected: an unchanged count restores
    // the old row, and any other count looks for the newest file.
    if (rows_.size() == rowsAtStart_) {
      treeControl.selected = selectedAtStart_;
    } else {
      int best = 0;
      rt::Long bestDate = 0, bestTime = 0;
      for (std::size_t i = 0; i < rows_.size(); ++i) {
        const ReportTreeRow& r = rows_[i];
        // Finds the latest date, and the latest time within that date. Of rows dated 80000 at 500,
        // 80000 at 700 and 79999 at 900, the second wins. On a full tie the earlier row stays.
        if (r.FILEDATE > bestDate || (r.FILEDATE == bestDate && r.FILETIME > bestTime)) {
          best = static_cast<int>(i + 1);
          bestDate = r.FILEDATE;
          bestTime = r.FILETIME;
        }
      }
      if (best) {
        // The new form's folder opens so that the selected form shows.
        for (int f = best - 1; f >= 1; --f)
          if (rows_[static_cast<std::size_t>(f - 1)].ICON == kits::kFolderIcon) {
            // Makes LEVEL positive from the folder up to the row before the next folder. With
            // folders at rows 4 and 8 and the new form at row 6, rows 4 to 7 are opened.
            for (int k = f; k <= static_cast<int>(rows_.size()); ++k) {
              if (k > f && rows_[static_cast<std::size_t>(k - 1)].ICON == kits::kFolderIcon) break;
              rows_[static_cast<std::size_t>(k - 1)].LEVEL = std::abs(rows_[static_cast<std::size_t>(k - 1)].LEVEL);
            }
            break;
          }
        tree_.ShowTree();
        treeControl.selected = best;
      } else {
        treeControl.selected = selectedAtStart_;
      }
    }
    enableBySelection();
  }

  void recover() {
    // The scope must be set before RecoverStandards() runs, because its list is filled from it at
    // opening. The tree is read again afterwards, as files may have been added or renamed.
    SetRecoverScope(decl_.recoverScope);
    RecoverStandards();
    tree_.RefreshTree();
  }

  void addToFavourites() {
    const ReportTreeRow* r = tree_.SelectedEntry();
    if (!r || r->ICON != kits::kReportIcon) return;
    using kesdata::ML;
    const std::string user = kesdata::USERID.clip();
    {
      // The scan has a block of its own so that it is finished before ML, which it reads into, is
      // used to build the new record.
      rt::Scan favourites(kesdata::MEMLIMIT_DECL);
      while (favourites.next())
        if (ML.UserID == user && ML.Report == r->REPORTTYPE.clipped() && ML.LimitFile == kQuillmereKind &&
            ML.ReportTitle == rt::Str<40>(r->FILENAME.clipped()).view()) {
          rt::beep(rt::sound::Exclamation);
          rt::message("This report has already been added to your Favorite Report list.", "Report Already Added",
                      rt::icon::Exclamation);
          return;
        }
      // next() also ends the loop on a read error. Without this test, a list read halfway could
      // miss an existing favourite and add it twice.
      if (favourites.failed()) {
        rt::message(favourites.message("Reading"));
        return;
      }
    }
    // ML still holds what the scan last read, so it is cleared before the new favourite is filled
    // in.
    rt::CLEAR(kesdata::MEMLIMIT_DECL);
    rt::AUTOINC(kesdata::MEMLIMIT_DECL);
    if (rt::ErrorCode()) {
      rt::message(rt::fileErrorMessage("Autoincrementing", kesdata::MEMLIMIT_DECL));
      return;
    }
    ML.LimitID = 0;
    ML.UserID = user;
    ML.LimitFile = kQuillmereKind;
    ML.Report = r->REPORTTYPE.clipped();
    ML.ReportTitle = r->FILENAME.clipped();
    ML.ReportPath = tree_.FINDPATH.clip() + "/" + r->FILENAME.clip();
    rt::ADD(kesdata::MEMLIMIT_DECL);
    if (rt::ErrorCode()) {
      rt::message(rt::fileErrorMessage("Inserting", kesdata::MEMLIMIT_DECL));
      return;
    }
    rt::message("This report has now been added to your Favorite Report list", "Report Added");
  }

  void popupMenu() {
    const ReportTreeRow* r = tree_.SelectedEntry();
    if (!r) return;
    const bool noFile = r->FILENAME.blank();
    const bool design = HasRight(user_, kFormDesignRight);
    // Change and Delete need a file, a report row and the design right together.
    const bool changeable = !noFile && isReportRow(*r) && design;
    auto item = [&](bool enabled, std::string_view english, std::string_view k) {
      // A leading "~" shows an item greyed out, so the items keep their places whatever the user's
      // rights are.
      return std::string(enabled ? "" : "~") + tree_.NLS(english, "", k, kMenuSection);
    };
    const std::string items = item(!noFile && HasRight(user_, kFormPrintRight), "&Print", "SelectPopupText") + "|-|" +
                              item(design, "&Add", "InsertPopupText") + "|" +
                              item(changeable, "&Change", "ChangePopupText") + "|" +
                              item(changeable, "&Delete", "DeletePopupText") + "|-|" +
                              item(true, "&Expand all", "ExpandPopupText") + "|" +
                              item(true, "C&ontract all", "ContractPopupText") + "|-|" +
                              item(!noFile, "Prin&ter", "PrinterPopupText") + "|" +
                              item(!r->DEVICENAME.blank(), "&Reset", "ResetPopupText");
    // The result counts items and not the "-" separators: Print is 1, Add 2 and Expand all 5. An
    // item added in the middle shifts the numbers of those after it. Closing the menu without a
    // choice falls to default.
    switch (rt::popup(items)) {
      case 1: print(); break;
      case 2: add(); break;
      case 3: change(); break;
      case 4: remove(); break;
      case 5: tree_.ExpandAll(); break;
      case 6: tree_.ContractAll(); break;
      case 7: tree_.UpdateDevMode(1); break;
      case 8: tree_.UpdateDevMode(0); break;
      default: break;
    }
  }

  // Puts back the saved-printer setting that runForm() may have changed, then writes only what
  // differs from the values at opening. A first column dragged from 160 to 200 writes "200" under
  // "ReportManagerReportColumnWidth"; untouched columns write nothing.
  void saveLayout() {
    kits::UpdateFrbGlobals([this](kits::FrbGlobals& g) { g.USESAVEDDEVMODE = useSavedAtOpen_; });
    const rt::Control& treeControl = Win().control("?Tree");
    for (int c = 0; c < kColumns && static_cast<std::size_t>(c) < treeControl.columns().size(); ++c) {
      const int width = treeControl.columns()[static_cast<std::size_t>(c)].width;
      if (width != widthsAtOpen_[c]) putSetting(key(kWidthKeys[static_cast<std::size_t>(c)]), std::to_string(width));
    }
    if (treeControl.selected != selectedAtOpen_) putSetting(key("SelectedReport"), std::to_string(treeControl.selected));
    // Order and direction are written as a pair, even when only one of them has changed.
    if (tree_.SORTORDER != sortOrderAtOpen_ || tree_.SORTDIRECTION != sortDirectionAtOpen_) {
      putSetting(key("SortOrder"), std::to_string(tree_.SORTORDER));
      putSetting(key("SortDirection"), std::to_string(tree_.SORTDIRECTION));
    }
  }

  // A reference, so the declaration must outlive the window; both callers keep theirs in a static.
  const ReportManagerDecl& decl_;
  FormTree tree_;
  std::vector<ReportTreeRow> rows_;
  kesdata::USERFILE_Record user_{};
  std::array<int, kColumns> widthsAtOpen_{};
  int selectedAtOpen_ = 1;
  int sortOrderAtOpen_ = 0, sortDirectionAtOpen_ = 0;
  rt::Long useSavedAtOpen_ = 0;
  rt::Byte previewChecksAtOpen_ = 0;
  RefreshMark refresh_ = RefreshMark::None;
  std::size_t rowsAtStart_ = 0;
  int selectedAtStart_ = 0;
};

// Stores addresses of the table's entries, so the table behind reportForms() must stay in place as
// long as these pointers are used.
std::vector<const ReportForm*> allForms() {
  std::vector<const ReportForm*> out;
  for (const ReportForm& f : reportForms()) out.push_back(&f);
  return out;
}

const std::vector<const ReportForm*>& fullTable() {
  static const std::vector<const ReportForm*> table = allForms();
  return table;
}

// Both names must be found in the form table, because Init() and formOf() use each pointer without
// a null test.
const std::vector<const ReportForm*>& checksTable() {
  static const std::vector<const ReportForm*> table{findReportForm("PrintAPCheckQX"), findReportForm("PrintPRCheckQX")};
  return table;
}

}  // namespace

// The control names set here are the ones ManagerWindow tests for, so a rename must be made in
// both places. The window is declared before the manager that refers to it, and so outlives it.
void RunReportManager(const ReportManagerDecl& decl) {
  rt::Window window{std::string(decl.title)};
  window.icon = "Quillmere.ico";
  window.helpTopic = std::string(kReportManagerHelpTopic);
  window.add(rt::ControlKind::TreeList, "?Tree");
  window.add(rt::ControlKind::Button, "?Print", "&Print");
  window.add(rt::ControlKind::Button, "?ExpandAll", "E&xpand all");
  window.add(rt::ControlKind::Button, "?CollapseAll", "C&ollapse all");
  window.add(rt::ControlKind::Button, "?Recover", std::string(decl.recoverText));
  // Without this button no event can name "?Favorites", so the handler needs no test of its own.
  if (decl.favourites) {
    rt::Control& favourites = window.add(rt::ControlKind::Button, "?Favorites");
    favourites.icon = "Fave.ico";
    favourites.tip = "Add to Favorites";
  }
  window.add(rt::ControlKind::Button, "?Insert", "&Add");
  window.add(rt::ControlKind::Button, "?Change", "&Change");
  window.add(rt::ControlKind::Button, "?Delete", "&Delete");
  rt::Control& training = window.add(rt::ControlKind::Button, "?Training");
  training.icon = "training.ico";
  training.tip = "Play training video";
  window.add(rt::ControlKind::Button, "?Close", "Close");
  window.add(rt::ControlKind::Button, "?Help", "Help");
  ManagerWindow manager(window, decl);
  manager.Run();
}

void ReportManager() {
  static const ReportManagerDecl decl{"ReportManager", "Quillmere", "Recover Preset Reports", "Reports", "Quillmere",
                                      true, true, fullTable()};
  RunReportManager(decl);
}

// Differs from the full manager in data alone: two check forms, the "Checks" scope for
// reinstating, no favourites button and no wage rate check.
void ReportManagerChecksOnly() {
  static const ReportManagerDecl decl{"ReportManagerChecksOnly", "Quillmere Checks", "Recover Preset Checks", "Checks",
                                      "Quillmr", false, false, checksTable()};
  RunReportManager(decl);
}

namespace {
const rt::ExportRegistrar kReportManagerExports[] = {
    {"REPORTMANAGER@F", ReportManager, "Quillmere: run, design, add and reinstate the report forms"},
    {"REPORTMANAGERCHECKSONLY@F", ReportManagerChecksOnly, "Quillmere Checks: the payables and payroll check forms"},
};
}  // namespace

}  // namespace kesm2
