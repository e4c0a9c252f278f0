// ImportZipTax: the import of tax rates by ZIP code. The sources (JCLIMITS rows of report type "ZipTax
// Import") are listed and edited here; "&Preview" reads the selected source's file by its layout into
// the preview list and shows the rejected lines; "&Import" posts exactly that preview in one transaction
// and closes the window.
//
// The source's file is read where it lies; nothing is copied into the data folder. The accepted rows are
// kept in a private work file (zip_tax_rows.h), so a file of any size is previewed and posted in bounded
// memory; the list reads them from there.
#include <filesystem>
#include <fstream>
#include <string>

#include "kesm2/frame/library_window.h"
#include "kesm2/setup/tax/posting/zip_tax_posting.h"
#include "kesm2/setup/tax/windows/tax_rights.h"
#include "kesm2/setup/tax/windows/tax_windows.h"
#include "kesm2/setup/tax/windows/zip_tax_module.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse.h"
#include "platform/classlib/window/own_changes_save.h"
#include "platform/kesdata/files/jclimits.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/window/chosen_path.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

constexpr const char* kImportZipTaxProcedure = "ImportZipTax";
constexpr const char* kImportZipTaxFileFilter = "Text Files|*.txt;*.csv|All Files|*.*";
constexpr const char* kRatePicture = "@n9.4~%~";

using kesdata::JCL;

struct PreviewColumn {
  std::string_view contents, heading;
  char justification;
  std::string_view picture;
};

// One column per layout field that is used, as the field's contents say.
constexpr PreviewColumn kImportZipTaxColumns[] = {
    {"Zip+4", "Zip Code", 'R', "@s10"},         {"Zip Code", "Zip", 'L', "@s5"},
    {"4 Digit Ext", "Ext", 'L', "@s4"},         {"Tax Code", "Tax Code", 'L', "@s10"},
    {"State Tax", "State Tax", 'R', kRatePicture}, {"Local Tax 1", "Local 1", 'R', kRatePicture},
    {"Local Tax 2", "Local 2", 'R', kRatePicture}, {"Local Tax 3", "Local 3", 'R', kRatePicture},
    {"Local Tax 4", "Local 4", 'R', kRatePicture}, {"Total Tax", "Total Tax", 'R', kRatePicture},
};

// Until a source is chosen the list shows these.
constexpr std::string_view kDefaultColumns[] = {"Zip+4",       "Tax Code",    "State Tax",   "Local Tax 1",
                                                "Local Tax 2", "Local Tax 3", "Local Tax 4", "Total Tax"};

std::string cellOf(const tax::ImportRow& r, std::string_view contents) {
  auto rate = [](double v) { return rt::formatReal(v, kRatePicture); };
  if (contents == "Zip+4") return r.zip4.clip();
  if (contents == "Zip Code") return r.zip.clip();
  if (contents == "4 Digit Ext") return r.ext.clip();
  if (contents == "Tax Code") return r.taxCode.clip();
  if (contents == "State Tax") return rate(r.stateTax);
  if (contents == "Total Tax") return rate(r.totalTax);
  if (contents.substr(0, 10) == "Local Tax ") return rate(r.localTax[contents[10] - '1']);
  return {};
}

class ImportZipTaxWindow : public LibraryWindow {
 public:
  explicit ImportZipTaxWindow(rt::Window& window)
      : LibraryWindow(window, kImportZipTaxProcedure), sources_(*this, "?SOURCES", kesdata::JCLIMITS_DECL) {
    sources_.AddField("ReportTitle", "Source", "@s40");
    sources_.AddSortOrder("KeyReport");
    sources_.AddRange("Report", "ZipTax Import");
    sources_.AddLocator(abc::LocatorKind::Step);
    sources_.SetOddRowColor(abc::kColorBtnFace);
    sources_.SetUpdateControls("?INSERT", "?CHANGE", "?DELETE", 1);
    AddItem(sources_);
    SetProcedure(1, [] {
      // The source form starts from an empty layout for an insert or a change.
      if (kesdata::GLOBALREQUEST == abc::InsertRecord || kesdata::GLOBALREQUEST == abc::ChangeRecord)
        withZipTaxModule([](ZipTaxModuleState& m) { m.layoutItems.clear(); });
      UpdateZipTaxImport();
    });
  }

  int Init() override {
    int level = abc::WindowManager::Init();
    if (level != abc::LevelBenign) return level;
    showColumns({std::begin(kDefaultColumns), std::end(kDefaultColumns)});
    if (sources_.Selected()) buildPreviewList();
    return abc::LevelBenign;
  }

  int TakeNewSelection() override {
    if (Event().on("?SOURCES") && sources_.Selected()) buildPreviewList();
    return abc::WindowManager::TakeNewSelection();
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?PREVIEW")) preview();
    else if (e.on("?IMPORT")) post();
    else if (e.on("?CLOSE")) Win().post(rt::ev::CloseWindow);
    return abc::WindowManager::TakeAccepted();
  }

  // The accepted lines of the last preview, shown and posted.
  tax::ImportPreview Preview;
  rt::Real Progress = 0;

  std::vector<rt::ListRow> previewRows() const {
    std::vector<rt::ListRow> rows;
    rows.reserve(Preview.rows.size());
    std::vector<tax::ImportRow> batch;
    for (std::size_t first = 0; first < Preview.rows.size(); first += batch.size()) {
      // The rows were written by this preview: a read that fails shows the rows read so far.
      if (!Preview.rows.read(first, tax::ImportRows::kBatchRows, batch).ok() || batch.empty()) break;
      for (std::size_t k = 0; k < batch.size(); ++k) {
        rt::ListRow row;
        for (const std::string& c : columns_) {
          rt::Cell cell{cellOf(batch[k], c)};
          if ((first + k) % 2 == 0) cell.bg = abc::kColorBtnFace;
          row.cells.push_back(std::move(cell));
        }
        rows.push_back(std::move(row));
      }
    }
    return rows;
  }

 private:
  void showColumns(std::vector<std::string_view> contents) {
    std::string format;
    columns_.clear();
    for (std::string_view c : contents) {
      for (const PreviewColumn& p : kImportZipTaxColumns) {
        if (p.contents != c) continue;
        format += std::string("48") + p.justification + "(2)|*~" + std::string(p.heading) + "~" +
                  (p.justification == 'R' ? "C(0)" : "") + std::string(p.picture) + "@";
        columns_.emplace_back(c);
      }
    }
    Win().control("?LIST").setFormat(format);
    Win().display("?LIST");
  }

  // The selected source's layout becomes the module's layout and the preview list's columns.
  void buildPreviewList() {
    if (sources_.UpdateBuffer()) showLayout();
  }

  // The layout of the source in the buffer, as it stands there.
  void showLayout() {
    const auto items = tax::importLayout(JCL.ImportLayout.view());
    withZipTaxModule([&](ZipTaxModuleState& m) { m.layoutItems = items; });
    std::vector<std::string_view> contents;
    for (const tax::LayoutItem& i : items)
      if (i.field != tax::kNotUsed) contents.push_back(columnName(i.field));
    showColumns(contents);
  }

  static std::string_view columnName(const std::string& field) {
    for (std::string_view c : tax::contentsChoices())
      if (c == field) return c;
    return {};
  }

  void preview() {
    // The buffer is read once: a new file name chosen below is used even when it could not be saved.
    if (!sources_.Selected() || !sources_.UpdateBuffer()) return;
    rt::RecordAsRead source = rt::recordAsRead(kesdata::JCLIMITS_DECL);
    std::string name = JCL.NameFrom.clip();
    if (!std::filesystem::is_regular_file(name)) {
      if (rt::message("The selected import file, " + name + " does not exist.  Do you wish to select a different file?",
                      "Select New Filename", rt::icon::Question, "&Yes|&No") != 1)
        return;
      if (!rt::fileDialog("Select An Import File", name, kImportZipTaxFileFilter)) return;
      // The source row keeps the path; a path it cannot hold whole is refused, never read at its cut.
      if (!rt::pathFits(name, JCL.NameFrom.width, "Select An Import File")) return;
      JCL.NameFrom = name;
      // Written over the source as read before the questions, or onto it as another station saved it
      // meanwhile (its layout, state and format then stand, in the buffer the preview reads). A source
      // deleted meanwhile is said; a failure too, and the preview goes on with the name.
      if (!source.valid() || abc::SaveOwnChanges(kesdata::JCLIMITS_DECL, source) == abc::RecordEdit::Outcome::Failed)
        rt::message(rt::fileErrorMessage("Saving", kesdata::JCLIMITS_DECL));
    }
    showLayout();
    Preview = {};
    Win().display("?LIST");

    std::ifstream in(JCL.NameFrom.clip(), std::ios::binary);
    if (!in) {
      rt::message("The import file " + JCL.NameFrom.clip() + " could not be read.", "Import File", rt::icon::Exclamation);
      return;
    }
    rt::setCursor(rt::Cursor::Wait);
    showProgress(true);
    tax::ImportPreview read =
        tax::readZipTaxFile(in, JCL.ImportLayout.view(), tax::formatOf(JCL.PrintOrder.view()), JCL.JobFrom.view());
    showProgress(false);
    rt::setCursor(rt::Cursor::Arrow);
    if (!read.failure.empty()) {
      // The accepted rows could not be kept for the posting: nothing of this preview stands.
      rt::message("The import file " + JCL.NameFrom.clip() + " could not be previewed: " + read.failure, "Import File",
                  rt::icon::Exclamation);
      return;
    }
    withZipTaxModule([&](ZipTaxModuleState& m) {
      m.importErrors = read.errors;
      m.proceed = true;
    });
    if (!read.errors.empty()) {
      rt::beep(rt::sound::Exclamation);
      BrowseErrQue();
      if (!withZipTaxModule([](ZipTaxModuleState& m) { return m.proceed; })) read.rows.clear(), read.codes.clear();
    }
    Preview = std::move(read);
    if (!Preview.rows.empty()) {
      Win().enable("?IMPORT");
      Win().disable("?PREVIEW");
    }
    Win().display();
  }

  void post() {
    if (Preview.rows.empty()) return;
    rt::setCursor(rt::Cursor::Wait);
    showProgress(true);
    tax::PostingResult result = tax::postZipTaxImport(Preview, [this](int percent) {
      Progress = percent;
      Win().display("?PROGRESS");
    });
    showProgress(false);
    rt::setCursor(rt::Cursor::Arrow);
    if (!result.status.ok()) {
      // Nothing was kept: the preview stays, so the import can be tried again.
      if (!result.status.said()) rt::message(result.status.message);
      return;
    }
    Preview = {};
    Win().disable("?IMPORT");
    Win().enable("?PREVIEW");
    Win().post(rt::ev::CloseWindow);
  }

  void showProgress(bool on) {
    Progress = 0;
    if (on) Win().unhide("?PROGRESS");
    else Win().hide("?PROGRESS");
    Win().display("?PROGRESS");
  }

  abc::BrowseClass sources_;
  std::vector<std::string> columns_;  // the contents shown, one per column
};

}  // namespace

void ImportZipTax() {
  if (!tax::mayWriteTaxTables()) return;
  rt::Window window("Import Taxes by Zip Code");
  window.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  ImportZipTaxWindow manager(window);
  window.add(rt::ControlKind::Button, "?PREVIEW", "&Preview");
  // The preview of a large file is drawn as it is read, not built whole on every repaint.
  rt::Control& list = window.add(rt::ControlKind::List, "?LIST");
  list.from = [&manager] { return manager.previewRows(); };
  list.fromCount = [&manager] { return manager.Preview.rows.size(); };
  const int group = window.add(rt::ControlKind::Group, "?SOURCEGROUP", "Source").number();
  window.add(rt::ControlKind::List, "?SOURCES", "", group).setFormat("160L(2)|*~Source~@s40@");
  rt::Control& progress = window.add(rt::ControlKind::Progress, "?PROGRESS");
  progress.use = rt::ref(manager.Progress);
  progress.rangeHigh = 100;
  progress.hidden = true;
  window.add(rt::ControlKind::Button, "?INSERT", "&Add", group);
  window.add(rt::ControlKind::Button, "?CHANGE", "&Change", group);
  window.add(rt::ControlKind::Button, "?DELETE", "&Delete", group);
  window.add(rt::ControlKind::Button, "?IMPORT", "&Import").disabled = true;
  window.add(rt::ControlKind::Button, "?CLOSE", "&Close");
  manager.Run();
}

}  // namespace kesm2
