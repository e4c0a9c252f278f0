// The view copy window: the current data set's views beside those of a chosen source folder, and the copy
// of all of them, of one module or report type, or of one view.
#include "kesm2/frame/library_window.h"
#include "kesm2/colvane/library/import_views.h"

#include <algorithm>
#include <cctype>

#include "kesm2/colvane/library/import_views_copy.h"
#include "kesm2/colvane/library/import_views_lists.h"
#include "kesm2/colvane/library/import_views_source.h"
#include "kesm2/colvane/library/view_actions.h"
#include "kesm2/colvane/state/report_writer_exports.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/runtime/core/text.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/kits/reportbuilder/frb_style.h"
#include "platform/kits/spell/jspell.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

// Runs the window in which views are picked from another data set and copied into the current one.
// Choosing a source folder opens source_ and fills the available list; the buttons, a double click
// and a drop then lead to ImportSelectedViews, with ImportAll telling it whether the whole list or
// the highlighted row is meant. That method settles the overwrite questions first, hands the
// agreed requests to CopyViews and reloads the current list. The list controls take their rows
// from the vectors current and available, so replacing a vector's contents is how a list is
// changed.
constexpr const char* kImportViewsProcedure = "ImportViews";
constexpr const char* kImportViewsHelp = "html/MW_Colvane.htm#colvane_import_views";
constexpr const char* kDragId = "ImportViews";

// Lets a row's text be compared with a view title whatever blanks stand before or after it.
std::string leadingBlanksRemoved(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return std::string(rt::clipView(s));
}

// The rows a list control shows for a list of the window.
std::vector<rt::ListRow> shownRows(const std::vector<ImportListRow>& rows) {
  std::vector<rt::ListRow> out;
  out.reserve(rows.size());
  for (const ImportListRow& r : rows) {
    rt::Cell cell;
    // The cut matches the 60 characters of the lists' @s60@ picture.
    cell.text = rt::sub(r.text, 1, 60);
    // Only view rows are coloured; the other kinds, which stand for a whole category, keep the
    // control's own colours.
    if (r.kind == ImportListRow::View) {
      cell.fg = kViewRowColour;
      cell.selectedFg = kViewRowSelectedColour;
    }
    out.push_back(rt::ListRow{{cell}});
  }
  return out;
}

class ImportViewsWindow : public LibraryWindow {
 public:
  explicit ImportViewsWindow(rt::Window& window) : LibraryWindow(window, kImportViewsProcedure) {}

  // CRHEADER is added before the base Init. The views are loaded last, since LoadCurrentViews
  // redraws the window and may show a message.
  int Init() override {
    AddFile(abc::relate(kesdata::CRHEADER_DECL));  // the view files, with their columns and elements
    int level = abc::WindowManager::Init();
    if (level != abc::LevelBenign) return level;
    // The style class is optional, so the pointer is tested before use.
    if (kits::FRB::STYLECLASS) kits::FRB::STYLECLASS->SetupWindow(kImportViewsProcedure, Win());
    spell_.Init(Win());
    LoadCurrentViews();
    return abc::LevelBenign;
  }

  // Closes the source connection, which otherwise stays open between copies, before the base class
  // ends the window.
  int Kill() override {
    source_.close();
    return abc::WindowManager::Kill();
  }

  int TakeEvent() override {
    // The spell checker sees each event first; one it takes does not reach the window manager.
    if (spell_.TakeEvent(Win(), Event())) return abc::LevelBenign;
    return abc::WindowManager::TakeEvent();
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?SOURCE")) SelectSource();
    else if (e.on("?ADDALL")) ImportAllViews();
    else if (e.on("?ADD")) ImportHighlightedView();
    else if (e.on("?LIST2") && e.keyCode == rt::key::MouseLeft2) ImportHighlightedView();
    else if (e.on("?CLOSE")) Win().post(rt::ev::CloseWindow);
    else if (e.on("?HELP")) kits::ShowHelpTopic(kImportViewsHelp);
    return abc::WindowManager::TakeAccepted();
  }

  int TakeFieldEvent() override {
    const rt::Event& e = Event();
    // The drop carries no row of its own here: what is copied is the row highlighted in the
    // available list.
    if (e.is(rt::ev::Drop) && e.on("?LIST1")) ImportHighlightedView();
    return abc::WindowManager::TakeFieldEvent();
  }

  // The window's lists, for the list controls.
  std::vector<ImportListRow> current, available;
  // Percentage from 0 to 100, public because the progress control is bound to it by reference.
  rt::Real Progress = 0;

 private:
  // Copies each header out of the shared CRH buffer, which the next read overwrites. After a
  // failed read the list still shows the views read so far, and the failure is reported once the
  // window is redrawn.
  void LoadCurrentViews() {
    std::vector<kesdata::CRHEADER_Record> headers;
    rt::OpenFiles files{&kesdata::CRHEADER_DECL};
    rt::Scan views(kesdata::CRHEADER_DECL);
    while (views.next())
      if (ViewOnFile(kesdata::CRH)) headers.push_back(kesdata::CRH);
    current = buildImportList(headers);
    Win().display();
    if (views.failed()) rt::message(views.message("Reading"));
  }

  // Cancelling the dialog leaves the earlier source and its list in place. Once a folder is
  // chosen, a failure to open it or to read its headers closes the source and empties the list, so
  // no rows remain that the source could not supply.
  void SelectSource() {
    std::string folder = SourceFolder.clip();
    if (!rt::fileDialog("Select a Directory", folder, "CRHeader.exp", rt::filedlg::Directory | rt::filedlg::KeepDir))
      return;
    // Drops one closing slash, so "D:\Data\" becomes "D:\Data"; a lone slash is kept.
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/') && folder.size() > 1) folder.pop_back();
    SourceFolder = folder;
    const rt::Status opened = source_.open(folder);
    std::string message = opened.message;
    std::vector<kesdata::CRHEADER_Record> headers;
    // Reading the headers can fail after a successful open, so both steps report through the same
    // message.
    if (opened.ok()) headers = source_.headers(&message);
    if (!message.empty()) {
      source_.close();
      available.clear();
      Win().control("?LIST2").selected = 0;
      Win().display();
      rt::beep(rt::sound::Exclamation);
      rt::message(message, kNoViewsCaption, rt::icon::Exclamation);
      return;
    }
    SourceExtension = source_.extension();
    available = buildImportList(headers);
    // Selections count from 1, and 0 means no row.
    Win().control("?LIST2").selected = available.empty() ? 0 : 1;
    Win().display();
  }

  void ImportAllViews() {
    // The answer is the number of the button, so 1 is Yes and anything else cancels.
    if (rt::message("Do you wish to import ALL Views ?", "Import All?", rt::icon::Question, "&Yes|&No") != 1) return;
    ImportAll = 1;
    ImportSelectedViews();
  }

  void ImportHighlightedView() {
    // Clears the flag that an earlier import of all views leaves set.
    ImportAll = 0;
    const int row = Win().control("?LIST2").selected;
    // With no source chosen or no row highlighted there is nothing to copy, and the method returns
    // silently.
    if (row < 1 || row > static_cast<int>(available.size())) return;
    const ImportListRow& r = available[static_cast<std::size_t>(row - 1)];
    // A category row can bring in many views, so it is confirmed first; a single view goes ahead
    // without this question.
    if (r.kind != ImportListRow::View &&
        rt::message("Do you wish to import all Views in the " + r.name + " Category?", "Import All?", rt::icon::Question,
                    "&Yes|&No") != 1)
      return;
    ImportSelectedViews();
  }

  // The progress bar and the panel with its prompt take turns: showing one hides the other.
  void showProgress(bool on) {
    if (on) {
      Win().hide("?PANEL1");
      Win().hide("?PROMPT1");
      Win().unhide("?PERCENTCOMPLETE");
    } else {
      Win().unhide("?PANEL1");
      Win().unhide("?PROMPT1");
      Win().hide("?PERCENTCOMPLETE");
    }
  }

  // Expects ImportAll to be set by the caller. The progress bar is used only when all views are
  // copied.
  void ImportSelectedViews() {
    rt::setCursor(rt::Cursor::Wait);
    const bool all = ImportAll == 1;
    if (all) {
      showProgress(true);
      Progress = 0;
    }
    const int highlighted = Win().control("?LIST2").selected;
    std::string category;
    // The category name serves only the message shown when the selection holds no views.
    if (all) category = available.empty() ? std::string() : available.back().name;
    else if (highlighted >= 1 && highlighted <= static_cast<int>(available.size()))
      category = rt::sub(available[static_cast<std::size_t>(highlighted - 1)].name, 1, 32);

    // Which views, and which current views the user agrees to replace: decided before anything is written.
    const std::vector<std::size_t> rows =
        importSelection(available, highlighted > 0 ? static_cast<std::size_t>(highlighted - 1) : 0, all);
    std::vector<ViewCopyRequest> requests;
    for (std::size_t i : rows) {
      const ImportListRow& r = available[i];
      std::string failure;
      // An ID of 0 comes back both when no current view has this title and when the search failed;
      // the failure text tells the two apart.
      ViewCopyRequest request{r.reportID, FindCurrentViewByTitle(r.name, &failure)};
      if (!failure.empty()) {
        // Without knowing which views exist, no view is copied: a copy could stand beside the view it should replace.
        if (all) showProgress(false);
        rt::setCursor(rt::Cursor::Arrow);
        rt::message(failure);
        Win().display();
        return;
      }
      // No is the default button, and refusing skips just this view; the remaining ones are still
      // considered.
      if (request.replaceID &&
          rt::message("A View called " + r.name + " already exists, do you wish to overwrite it?", "Overwrite Existing View?",
                      rt::icon::Question, "&Yes|&No", 2) != 1)
        continue;
      requests.push_back(request);
    }
    if (all) {
      // The questions count as the first half of the work and the copying as the second.
      Progress = 50;
      Win().display();
    }

    const std::size_t count = requests.size();
    // Called after each request with the number done: with 4 requests, the first moves the bar to
    // 62.5 and the last to 100. An empty request list makes CopyViews return before any call, so
    // the division never meets a zero count.
    ViewCopyResult result = CopyViews(source_, requests, [&](std::size_t done) {
      if (!all) return;
      Progress = 50 + 50.0 * static_cast<double>(done) / static_cast<double>(count);
      Win().display("?PERCENTCOMPLETE");
    });
    // Reloaded whatever the outcome, and before the search below, which needs the new rows.
    LoadCurrentViews();
    if (!result.status.ok()) {
      rt::setCursor(rt::Cursor::Arrow);
      // A failure already shown to the user is not shown again.
      if (!result.status.said()) rt::message(result.status.message);
    } else if (result.copied > 0) {
      rt::Control& list = Win().control("?LIST1");
      const std::string wanted = rt::upper(result.lastTitle);
      // Searches from the end for the last view copied, ignoring case, and highlights it.
      for (std::size_t i = current.size(); i-- > 0;)
        if (rt::upper(leadingBlanksRemoved(current[i].text)) == wanted) {
          list.selected = static_cast<int>(i) + 1;
          break;
        }
    }
    if (all) Progress = 100;
    rt::setCursor(rt::Cursor::Arrow);
    // Tests the selection, not the requests, so a user who refused each overwrite is not told that
    // the category is empty.
    if (rows.empty()) {
      rt::beep(rt::sound::Exclamation);
      rt::message("No Views exist in the " + category + " category.", "No Views to Import", rt::icon::Exclamation);
    }
    if (all) showProgress(false);
    Win().display();
  }

  ViewSource source_;
  kits::SpellChecker spell_;
  // Kept between calls, so the folder dialog starts from the last choice.
  rt::Str<200> SourceFolder;
  rt::Str<3> SourceExtension;
  rt::Byte ImportAll = 0;
};

}  // namespace

void ImportViews() {
  rt::Window window("Import Views");
  window.icon = kesdata::GENERIC ? "WendColvane.ico" : "Colvane.ico";
  window.helpTopic = kImportViewsHelp;
  window.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  // Built before the controls because they refer to its members; it must stay alive until Run
  // returns.
  ImportViewsWindow manager(window);

  rt::Control& current = window.add(rt::ControlKind::List, "?LIST1");
  current.setFormat("240L(2)|*~Current Views~@s60@");
  // The same drag ID on both lists is what lets a row of the available list be dropped here.
  current.dropIds = {kDragId};
  current.from = [&manager] { return shownRows(manager.current); };
  window.add(rt::ControlKind::Button, "?SOURCE", "Select Source...");
  window.add(rt::ControlKind::Panel, "?PANEL1");
  rt::Control& progress = window.add(rt::ControlKind::Progress, "?PERCENTCOMPLETE");
  progress.use = rt::ref(manager.Progress);
  progress.rangeHigh = 100;
  // Hidden until showProgress turns it on for an import of all views.
  progress.hidden = true;
  rt::Control& available = window.add(rt::ControlKind::List, "?LIST2");
  available.setFormat("240L(2)|*~Available Views~@s60@");
  available.dragIds = {kDragId};
  available.from = [&manager] { return shownRows(manager.available); };
  window.add(rt::ControlKind::Button, "?ADDALL").tip = "Import All Views";
  window.add(rt::ControlKind::Button, "?ADD").tip = "Import Highlighted View";
  window.add(rt::ControlKind::Button, "?CLOSE", "&Close");
  window.add(rt::ControlKind::Button, "?HELP", "&Help");
  window.add(rt::ControlKind::String, "?PROMPT1", "Existing Views Displayed in Green");

  manager.Run();
}

namespace {
const ReportWriterExport kImportViewsExport{"IMPORTVIEWS@F", ImportViews,
                                  "copy report-writer views from another company data set (Select Source...)"};
}  // namespace

}  // namespace kesm2
