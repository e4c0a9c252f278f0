// The kit's report-form manager: the tree of ".rpt" files by report type.
#include "platform/kits/reportbuilder/report_manager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/files/file_stamp.h"
#include "platform/runtime/window/dialogs.h"

namespace kits {

namespace fs = std::filesystem;

namespace {

// Form files are read into rows, grouped by type, sorted and written to the caller's queue, from
// which the tree control is then filled. The sign of a row's LEVEL carries the open or closed
// state from one rebuild to the next, so the queue is both the output and the memory of the tree.
// Sorting, deleting and changing a printer all end in RefreshTree, which reads the folder again,
// while expanding and contracting only flip signs and redraw. The queue and the control belong to
// the caller and may be null.
struct FormFile {
  std::map<std::string, std::string> values;
  std::vector<std::string> lines;  // as read, rewritten with the values changed
};

bool readForm(const fs::path& file, FormFile& form) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The line is kept as raw bytes, without its carriage return, so a rewrite preserves the text
    // but ends lines with a bare newline. Only the value in the map is converted to UTF-8, and a
    // repeated key keeps its last value there.
    form.lines.push_back(line);
    const auto eq = line.find('=');
    if (eq != std::string::npos) form.values[line.substr(0, eq)] = rt::textAsUtf8(line.substr(eq + 1));
  }
  return true;
}

std::string value(const FormFile& form, const std::string& key) {
  auto it = form.values.find(key);
  return it == form.values.end() ? std::string() : it->second;
}

// The form's text with `key` set to `text` (removed when empty).
std::string withValue(const FormFile& form, const std::string& key, const std::string& text) {
  std::string out;
  bool done = false;
  for (const std::string& line : form.lines) {
    // The equals sign is part of the match, so "Printer" does not catch a line starting
    // "PrinterX=". The first match is replaced in place and later duplicates are dropped; with an
    // empty text all of them go.
    if (line.rfind(key + "=", 0) == 0) {
      if (!text.empty() && !done) out += key + "=" + text + "\n";
      done = true;
      continue;
    }
    out += line + "\n";
  }
  if (!done && !text.empty()) out += key + "=" + text + "\n";
  return out;
}

bool openLevel(rt::Long level) { return level > 0; }

int compare(std::string_view a, std::string_view b) {
  const std::strong_ordering o = rt::compareText(a, b);
  return o < 0 ? -1 : o > 0 ? 1 : 0;
}

int compare(rt::Long a, rt::Long b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

void CReportManager::RptDirectory(std::string&, std::string&) {}

void CReportManager::RefreshTree() {
  if (!REPORTTREEQUEUE) return;
  // Must be collected before the queue is replaced below; a type not found here starts closed.
  std::map<std::string, bool> open;  // folder state by type, as it was
  for (const ReportTreeRow& r : *REPORTTREEQUEUE)
    if (r.ICON == kFolderIcon) open[r.REPORTTYPE.clip()] = openLevel(r.LEVEL);

  std::string folder = FINDPATH.clip(), pattern = "*.rpt";
  // An override may redirect the scan by changing the folder.
  RptDirectory(folder, pattern);
  std::map<std::string, std::vector<ReportTreeRow>> forms;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty scan, and the tree still
  // shows its type rows.
  for (const fs::directory_entry& e : fs::directory_iterator(rt::resolveFileName(folder), ec)) {
    if (!rt::sameNameIgnoringCase(e.path().extension().string(), ".rpt") || !e.is_regular_file(ec)) continue;
    FormFile form;
    if (!readForm(e.path(), form)) continue;
    struct stat st {};
    if (::stat(e.path().c_str(), &st) != 0) continue;
    ReportTreeRow row;
    row.FILENAME = e.path().filename().string();
    row.SHORTNAME = e.path().filename().string();
    row.FILEDATE = rt::dayNumberOf(st.st_mtime);
    row.FILETIME = rt::timeOfDayOf(st.st_mtime);
    row.FILESIZE = static_cast<rt::Long>(st.st_size);
    const std::string title = value(form, "Title");
    row.DISPLAY = title.empty() ? e.path().filename().string() : title;
    row.ICON = kReportIcon;
    row.REPORTTYPE = value(form, "Type");
    row.DEVICENAME = value(form, "Printer");
    row.READONLY = value(form, "ReadOnly") == "1" ? 1 : 0;
    forms[row.REPORTTYPE.clip()].push_back(row);
  }

  auto before = [this](const ReportTreeRow& a, const ReportTreeRow& b) {
    int c = 0;
    if (SORTORDER == 1) c = compare(a.FILENAME.view(), b.FILENAME.view());
    else if (SORTORDER == 2) c = a.FILEDATE != b.FILEDATE ? compare(a.FILEDATE, b.FILEDATE) : compare(a.FILETIME, b.FILETIME);
    else c = compare(a.DISPLAY.view(), b.DISPLAY.view());
    // Equal keys fall back to the file name, so the order does not depend on the directory scan.
    // Descending reverses this tie-break too, and equal rows compare false both ways, as std::sort
    // requires.
    if (c == 0) c = compare(a.FILENAME.view(), b.FILENAME.view());
    return SORTDIRECTION ? c > 0 : c < 0;
  };

  std::vector<ReportTreeRow> tree;
  for (const ReportTypeRow& type : REPORTTYPES) {
    ReportTreeRow folderRow;
    folderRow.DISPLAY = type.title.view();
    folderRow.ICON = kFolderIcon;
    auto state = open.find(type.procedure.clip());
    const bool isOpen = state != open.end() && state->second;
    folderRow.LEVEL = isOpen ? 1 : -1;
    folderRow.REPORTTYPE = type.procedure.view();
    tree.push_back(folderRow);
    // Indexing creates an empty list for a type without forms; lists of types outside REPORTTYPES
    // are never visited and so stay out of the tree.
    std::vector<ReportTreeRow>& mine = forms[type.procedure.clip()];
    std::sort(mine.begin(), mine.end(), before);
    for (ReportTreeRow& r : mine) {
      // The size of the level is the depth and its sign the state: an open folder gives 1 and 2, a
      // closed one -1 and -2.
      r.LEVEL = isOpen ? 2 : -2;
      tree.push_back(r);
    }
  }
  *REPORTTREEQUEUE = std::move(tree);
  ShowTree();
}

void CReportManager::ShowTree() {
  if (!TREECONTROL || !REPORTTREEQUEUE) return;
  // Selection is kept by row number, not by form, so after a re-sort it may rest on another entry.
  // With row 7 selected and only 5 rows left, it becomes 0.
  const int keep = TREECONTROL->selected;
  TREECONTROL->rows.clear();
  for (const ReportTreeRow& r : *REPORTTREEQUEUE) {
    rt::ListRow row{{rt::Cell{r.DISPLAY.clip()}, rt::Cell{r.FILENAME.clip()},
                     rt::Cell{r.FILEDATE ? rt::format(r.FILEDATE, "@d1") : ""},
                     rt::Cell{r.FILETIME ? rt::format(r.FILETIME, "@t1") : ""}, rt::Cell{r.DEVICENAME.clip()}}};
    row.level = r.LEVEL;
    row.icon = r.ICON;
    TREECONTROL->rows.push_back(std::move(row));
  }
  TREECONTROL->selected = keep <= static_cast<int>(TREECONTROL->rows.size()) ? keep : 0;
}

void CReportManager::ExpandAll() {
  if (!REPORTTREEQUEUE) return;
  // Only the sign changes, -2 becoming 2, so depth survives and the next RefreshTree finds the
  // folders open.
  for (ReportTreeRow& r : *REPORTTREEQUEUE) r.LEVEL = std::abs(r.LEVEL);
  ShowTree();
}

void CReportManager::ContractAll() {
  if (!REPORTTREEQUEUE) return;
  for (ReportTreeRow& r : *REPORTTREEQUEUE) r.LEVEL = -std::abs(r.LEVEL);
  ShowTree();
}

void CReportManager::SetSortOrder() {
  if (!TREECONTROL || TREECONTROL->mouseDownRow != 0) return;
  const int column = TREECONTROL->mouseDownField;
  // Column numbers follow the cell order in ShowTree: 2 is the file name, 3 and 4 are date and
  // time, and the rest, including the printer column, sort by the shown text.
  const rt::Byte order = column == 2 ? 1 : (column == 3 || column == 4) ? 2 : 0;
  if (order == SORTORDER) SORTDIRECTION = SORTDIRECTION ? 0 : 1;
  else {
    SORTORDER = order;
    SORTDIRECTION = 0;
  }
  RefreshTree();
}

int CReportManager::SelectedRow() const { return TREECONTROL ? TREECONTROL->selected : 0; }

// The pointer goes into the queue's storage and is stale once RefreshTree has replaced the rows.
ReportTreeRow* CReportManager::SelectedEntry() {
  const int row = SelectedRow();
  if (!REPORTTREEQUEUE || row < 1 || static_cast<std::size_t>(row) > REPORTTREEQUEUE->size()) return nullptr;
  return &(*REPORTTREEQUEUE)[static_cast<std::size_t>(row - 1)];
}

void CReportManager::RemoveEntry() {
  ReportTreeRow* entry = SelectedEntry();
  // A folder row has no file name, so without this check the path built below would name the forms
  // folder itself.
  if (!entry || entry->ICON != kReportIcon) return;
  const std::string file = entry->FILENAME.clip();
  if (rt::message("Are you sure you want to delete the report " + file + "?", "Delete Report", rt::icon::Question,
                  "&Yes|&No") != 1)
    return;
  std::error_code ec;
  // A file that is already gone sets no error, so it passes silently and the refresh drops its
  // row.
  fs::remove(rt::resolveFileName(FINDPATH.clip() + "/" + file), ec);
  if (ec) rt::message("The report " + file + " could not be deleted: " + ec.message(), "Delete Report", rt::icon::Exclamation);
  RefreshTree();
}

void CReportManager::UpdateDevMode(int setUp) {
  ReportTreeRow* entry = SelectedEntry();
  if (!entry || entry->ICON != kReportIcon) return;
  const fs::path file = rt::resolveFileName(FINDPATH.clip() + "/" + entry->FILENAME.clip());
  FormFile form;
  if (!readForm(file, form)) return;
  std::string printer;
  // Cancelling the dialog returns before anything is written, leaving the stored printer as it
  // was.
  if (setUp && !rt::printerDialog("Printer", printer)) return;
  // With setUp 0 the empty text makes withValue drop the Printer line, and a successful write then
  // blanks DEVICENAME as well.
  rt::Status written = rt::replaceFile(file, withValue(form, "Printer", setUp ? printer : ""));
  if (!written.ok()) rt::message(written.message, "Printer", rt::icon::Exclamation);
  else DEVICENAME = printer;
  RefreshTree();
}

std::string CReportManager::NLS(std::string_view english, std::string_view, std::string_view, std::string_view) const {
  return std::string(english);
}

}  // namespace kits
