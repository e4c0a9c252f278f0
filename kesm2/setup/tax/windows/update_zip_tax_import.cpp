// UpdateZipTaxImport: the form of one ZIP-tax import source (a JCLIMITS row of report type "ZipTax
// Import"): its name, file format, state, file and the layout of its lines, edited as a list of fields.
#include <string>

#include "kesm2/frame/key_navigator.h"
#include "kesm2/frame/library_window.h"
#include "kesm2/setup/tax/state_province.h"
#include "kesm2/setup/tax/windows/tax_windows.h"
#include "kesm2/setup/tax/windows/zip_tax_module.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse.h"
#include "platform/kesdata/files/jclimits.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/window/chosen_path.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

// Runs the entry form for one ZIP-tax import source. The controls are bound straight to the JCL
// record buffer, while the field layout is edited as a list in the module state shared with the
// item dialog. Loading a row decodes its ImportLayout text into that list; adding, changing and
// deleting work on the list alone and renumber it; an accepted OK encodes the list back into the
// buffer before the base class handles the event. The file format in JCL.PrintOrder decides
// whether the list shows lengths and start positions.
constexpr const char* kUpdateZipTaxImportProcedure = "UpdateZipTaxImport";
constexpr const char* kUpdateZipTaxImportFileFilter = "Text Files|*.txt;*.csv|All Files|*.*";
// The columns must stay in the order in which layoutRows pushes its cells: number and contents in
// both forms, then length and start position for fixed files.
constexpr const char* kFixedFormat =
    "32R(2)|*~Field #~C(0)@n3@80L(2)|*~Field Contents~@s20@32R(2)|*~Length~C(0)@n3@40R(2)|*~Start Position~C(0)@n3@";
constexpr const char* kDelimitedFormat = "32R(2)|*~Field #~C(0)@n3@80L(2)|*~Field Contents~@s20@";

using kesdata::JCL;

std::vector<rt::ListRow> layoutRows(bool fixed) {
  // Works on a copy, so the lock is free again before the rows are formatted.
  const auto items = withZipTaxModule([](ZipTaxModuleState& m) { return m.layoutItems; });
  std::vector<rt::ListRow> rows;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const tax::LayoutItem& it = items[i];
    rt::ListRow row;
    row.cells.push_back({rt::format(it.number, "@n3")});
    row.cells.push_back({it.field});
    if (fixed) {
      row.cells.push_back({rt::format(it.length, "@n3")});
      row.cells.push_back({rt::format(it.position, "@n3")});
    }
    // Odd rows (the first, the third ...) have the button face as background.
    if (i % 2 == 0)
      for (rt::Cell& c : row.cells) c.bg = abc::kColorBtnFace;
    rows.push_back(std::move(row));
  }
  return rows;
}

class UpdateZipTaxImportWindow : public LibraryWindow {
 public:
  explicit UpdateZipTaxImportWindow(rt::Window& window) : LibraryWindow(window, kUpdateZipTaxImportProcedure) {
    AddUpdateFile(abc::access(kesdata::JCLIMITS_DECL));
    OkControl = "?OK";
    CancelControl = "?CANCEL";
  }

  void PrimeFields() override {
    JCL.Report = "ZipTax Import";
    // The value of the "Comma Delimited" button, so a new source starts with that format chosen.
    JCL.PrintOrder = "C";
  }

  int Init() override {
    Navigator().AddExcludedControl(Win().number("?OK"));
    int level = abc::WindowManager::Init();
    if (level != abc::LevelBenign || Dead) return level;
    if (Request == abc::ViewRecord) Win().title = "View Record";
    else if (Request == abc::InsertRecord) Win().title = "Adding an Import Source  (New)";
    else Win().title = "Changing an Import Source  (" + JCL.ReportTitle.clip() + ")";
    Win().control("?JCL:NameFrom").alert(rt::key::F2);
    // The window is built with the two-column form, so a source stored as fixed position gets its
    // four columns here.
    setListForm();
    return abc::LevelBenign;
  }

  // A refused OK returns LevelNotify before the base class sees the event, so it is not carried
  // out. OK in view mode skips the checks and the encoding, and leaves the buffer alone.
  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?OK")) {
      if (Request == abc::ViewRecord) return abc::WindowManager::TakeAccepted();
      if (JCL.JobFrom.blank()) {
        rt::message("Please select a state.", "Missing State", rt::icon::Exclamation);
        Win().select("?JCL:JobFrom");
        return abc::LevelNotify;
      }
      const auto items = withZipTaxModule([](ZipTaxModuleState& m) { return m.layoutItems; });
      // Checked before encoding, because saveLayout stops at the layout's full width and would
      // drop the remaining fields silently.
      if (tax::layoutTooLong(items)) {
        rt::message("A layout holds at most 166 fields.", "Layout Too Long", rt::icon::Exclamation);
        return abc::LevelNotify;
      }
      // Must come before the base call below: edits to the list reach the record only through this
      // assignment.
      JCL.ImportLayout = tax::saveLayout(items);
    } else if (e.on("?JCL:PrintOrder")) {
      setListForm();
    } else if (e.on("?LOOKUPFILE")) {
      chooseFile();
    } else if (Request != abc::ViewRecord) {
      if (e.on("?INSERT")) addItem();
      else if (e.on("?CHANGE") || (e.on("?LIST") && e.keyCode == rt::key::MouseLeft2)) changeItem();
      else if (e.on("?DELETE")) deleteItem();
    }
    return abc::WindowManager::TakeAccepted();
  }

  // The layout list is the source's: read from the row in the buffer as the form opens (change, view), and
  // again when a refused OK takes the row on file in (the layout the user edited is kept there), so that the
  // next OK saves the layout shown, never the one read before another station's change.
  void ResetFromRecord() override {
    if (Request != abc::ChangeRecord && Request != abc::ViewRecord) return;
    withZipTaxModule([](ZipTaxModuleState& m) { m.layoutItems = tax::loadLayout(JCL.ImportLayout.view()); });
    // While the window is not yet open only the list is loaded; Init sets the form itself.
    if (Win().isOpen()) setListForm();
  }

  std::string PartCaption(const rt::RecordPart& part) override {
    return part.field->name == std::string_view("ImportLayout") ? "Field Contents" : std::string();
  }

  int TakeFieldEvent() override {
    const rt::Event& e = Event();
    // F2 arrives here because Init alerts it on this entry; it does the same as the lookup button.
    if (e.is(rt::ev::AlertKey) && e.on("?JCL:NameFrom") && e.keyCode == rt::key::F2) chooseFile();
    return abc::WindowManager::TakeFieldEvent();
  }

 private:
  // Reads the buffer on each call, so the answer follows the format the user has just picked.
  bool fixed() const { return tax::formatOf(JCL.PrintOrder.view()) == tax::FileFormat::Fixed; }

  // The list's four-column form for fixed-position files, its two-column form otherwise.
  void setListForm() {
    if (!fixed()) renumber();
    Win().control("?LIST").setFormat(fixed() ? kFixedFormat : kDelimitedFormat);
    Win().display();
  }

  // Needed after each edit, since a row's number and start position depend on all the rows before
  // it.
  void renumber() {
    withZipTaxModule([](ZipTaxModuleState& m) { tax::renumberLayout(m.layoutItems); });
    Win().display();
  }

  // Answers the 1-based list row, or 0 when none is selected or the selection lies past the end,
  // as with row 4 of a list of 3. Callers must test for 0 before indexing with row - 1.
  int selectedRow() {
    const int row = Win().control("?LIST").selected;
    const int rows = withZipTaxModule([](ZipTaxModuleState& m) { return static_cast<int>(m.layoutItems.size()); });
    return row >= 1 && row <= rows ? row : 0;
  }

  void addItem() {
    withZipTaxModule([](ZipTaxModuleState& m) {
      m.nextFieldNumber = static_cast<int>(m.layoutItems.size()) + 1;
      m.viewMode = 'I';
    });
    // Opened only after the lock is released: the dialog takes the same lock, and a std::mutex
    // locked twice by one thread would hang. On OK it appends the item itself; on Cancel the list
    // stays as it was.
    UpdateZipTaxItem();
    renumber();
  }

  void changeItem() {
    const int row = selectedRow();
    if (!row) return;
    withZipTaxModule([row](ZipTaxModuleState& m) {
      m.viewMode = 'C';
      // Tells the dialog which row to overwrite on OK; it is 1-based like the selection, while the
      // vector index below is one less.
      m.fetchedItem = row;
      m.itemBuffer = m.layoutItems[static_cast<std::size_t>(row - 1)];
    });
    UpdateZipTaxItem();
    renumber();
  }

  // Removes the row from the edited list only; the stored layout keeps it until OK encodes the
  // list.
  void deleteItem() {
    const int row = selectedRow();
    if (!row) return;
    withZipTaxModule([row](ZipTaxModuleState& m) {
      m.itemBuffer = m.layoutItems[static_cast<std::size_t>(row - 1)];
      m.layoutItems.erase(m.layoutItems.begin() + (row - 1));
    });
    renumber();
  }

  void chooseFile() {
    // The F2 key and the lookup button both lead here, so this one test covers view mode for both.
    if (Request == abc::ViewRecord) return;
    std::string name = JCL.NameFrom.clip();
    // The chosen path goes into its entry as the user's value, and only whole.
    if (rt::fileDialog("Select a Filename", name, kUpdateZipTaxImportFileFilter, rt::filedlg::KeepDir))
      rt::enterChosenPath(Win(), Win().control("?JCL:NameFrom"), name, "Select a Filename");
    Win().display("?JCL:NameFrom");
  }

};

}  // namespace

void UpdateZipTaxImport() {
  rt::Window window("AR Tax by Zip Code  Import Source");
  window.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  window.add(rt::ControlKind::Prompt, "?JCL:ReportTitle:Prompt", "Source Name");
  rt::Control& name = window.add(rt::ControlKind::Entry, "?JCL:ReportTitle");
  name.picture = "@s40";
  name.use = rt::ref(JCL.ReportTitle);
  rt::Control& format = window.add(rt::ControlKind::Option, "?JCL:PrintOrder", "ASCII Import File Format");
  format.use = rt::ref(JCL.PrintOrder);
  const int option = format.number();
  // The three values are what JCL.PrintOrder stores, and formatOf reads them back to choose the
  // list form, so the two must agree.
  window.add(rt::ControlKind::Radio, "?FORMAT:Comma", "Comma Delimited", option).value = "C";
  window.add(rt::ControlKind::Radio, "?FORMAT:Tab", "Tab Delimited", option).value = "T";
  window.add(rt::ControlKind::Radio, "?FORMAT:Fixed", "Fixed Position", option).value = "F";
  window.add(rt::ControlKind::Prompt, "?JCL:JobFrom:Prompt", "State ID");
  rt::Control& state = window.add(rt::ControlKind::DropList, "?JCL:JobFrom");
  state.setItems(tax::sourceStateCodeList());
  state.use = rt::ref(JCL.JobFrom);
  window.add(rt::ControlKind::Prompt, "?JCL:NameFrom:Prompt", "Import File Name");
  rt::Control& file = window.add(rt::ControlKind::Entry, "?JCL:NameFrom");
  file.picture = "@s50";
  file.use = rt::ref(JCL.NameFrom);
  window.add(rt::ControlKind::Button, "?LOOKUPFILE").icon = "Open.ico";
  rt::Control& list = window.add(rt::ControlKind::List, "?LIST");
  list.setFormat(kDelimitedFormat);
  // Captures nothing and reads the format when called, so the cells match the columns setListForm
  // last chose.
  list.from = [] { return layoutRows(tax::formatOf(JCL.PrintOrder.view()) == tax::FileFormat::Fixed); };
  window.add(rt::ControlKind::Button, "?INSERT", "&Add");
  window.add(rt::ControlKind::Button, "?CHANGE", "&Change");
  window.add(rt::ControlKind::Button, "?DELETE", "&Delete");
  window.add(rt::ControlKind::Button, "?OK", "OK");
  window.add(rt::ControlKind::Button, "?CANCEL", "Cancel");
  // Created once all the controls exist, because the manager finds them by the names given above;
  // it holds the window by reference and must not outlive it.
  UpdateZipTaxImportWindow manager(window);
  manager.Run();
}

}  // namespace kesm2
