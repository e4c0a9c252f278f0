// BrowseTaxCodes: the list of sales-tax codes. Blank codes left over are removed when it opens; Add,
// Change and Delete run the tax-code form; "Import Zip Codes" runs the ZIP-tax import.
#include <string>
#include <vector>

#include "kesm2/frame/library_window.h"
#include "kesm2/setup/tax/windows/tax_buttons.h"
#include "kesm2/setup/tax/windows/tax_rights.h"
#include "kesm2/setup/tax/windows/tax_windows.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse_frame.h"
#include "platform/kesdata/files/artcode.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

constexpr std::string_view kBrowseTaxCodesProcedure = "BrowseTaxCodes";

using kesdata::ART;
using kesdata::ARTCODE_DECL;

// Deletes every code row whose tax code is blank, for a user who may write the tables (another lists them
// as they are); a failed delete is shown and the pass goes on.
void PurgeBlankTaxCodes() {
  std::vector<rt::Position> blank;
  rt::SET(ARTCODE_DECL);
  for (rt::NEXT(ARTCODE_DECL); rt::ErrorCode() == 0; rt::NEXT(ARTCODE_DECL))
    if (ART.TaxCode.blank()) blank.push_back(rt::POSITION(ARTCODE_DECL));
  if (rt::ErrorCode() != rt::kRecordNotAvailable && rt::ErrorCode() != 0) {
    rt::message(rt::fileErrorMessage("Reading", ARTCODE_DECL));
    return;
  }
  if (blank.empty() || !kesdata::mayWriteBehindSetupRight(tax::kTaxTablesRight)) return;
  for (rt::Position p : blank) {
    rt::GET(ARTCODE_DECL, p);
    if (rt::ErrorCode() == rt::kRecordNotFound) continue;  // another station deleted it meanwhile
    abc::FileManager& codes = abc::access(ARTCODE_DECL);
    if (rt::ErrorCode() == 0) codes.TryDelete();
    if (rt::ErrorCode() && !codes.Refused()) rt::message(rt::fileErrorMessage("Deleting", ARTCODE_DECL));
  }
}

constexpr abc::BrowseColumn kBrowseTaxCodesColumns[] = {
    {"TaxCode", "Tax Code", "@s10", 60, "L(2)|M*"},
    {"Description", "Description", "@s30", 120, "L(2)|M*"},
};
constexpr abc::BrowseOrder kBrowseTaxCodesOrders[] = {{"KeyTaxCode", abc::LocatorKind::Incremental}};
constexpr abc::ButtonDescription kButtons[] = {
    {abc::ButtonRole::Select, "?SELECT", "&Select"}, {abc::ButtonRole::Insert, "?INSERT", "&Add"},
    {abc::ButtonRole::Change, "?CHANGE", "&Change"}, {abc::ButtonRole::Delete, "?DELETE", "&Delete"},
    {abc::ButtonRole::Other, "?IMPORT", "Import Zip Codes"}, {abc::ButtonRole::Close, "?CLOSE", "Close"},
};
constexpr abc::BrowseDescription kBrowseTaxCodesList{.name = kBrowseTaxCodesProcedure,
                                       .file = &ARTCODE_DECL,
                                       .list = "?LIST",
                                       .columns = kBrowseTaxCodesColumns,
                                       .orders = kBrowseTaxCodesOrders,
                                       .buttons = kButtons,
                                       .form = UpdateARTCode,
                                       .insertKey = true};
const abc::DescribedWindow kDescribed(kBrowseTaxCodesList);

class BrowseTaxCodesWindow : public LibraryWindow {
 public:
  explicit BrowseTaxCodesWindow(rt::Window& window)
      : LibraryWindow(window, std::string(kBrowseTaxCodesProcedure)), browse_(*this, "?LIST", ARTCODE_DECL), frame_(*this, kBrowseTaxCodesList, browse_) {}

  int Init() override {
    AddFile(abc::relate(ARTCODE_DECL));
    PurgeBlankTaxCodes();
    return LibraryWindow::Init();
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?IMPORT")) {
      Update();
      ImportZipTax();
      Reset(true);
    }
    return LibraryWindow::TakeAccepted();
  }

  int TakeEvent() override {
    const int level = LibraryWindow::TakeEvent();
    // The search text typed on the list is shown beside it.
    LookupField = browse_.LocatorText();
    return level;
  }

  rt::Str<20> LookupField;

 private:
  abc::BrowseClass browse_;
  abc::BrowseFrame frame_;
};

}  // namespace

void BrowseTaxCodes() {
  rt::Window window("Sales Tax Codes");
  window.helpTopic = std::string(kBrowseTaxCodesProcedure);
  window.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  BrowseTaxCodesWindow manager(window);
  window.add(rt::ControlKind::String, "?LookupField").use = rt::ref(manager.LookupField);
  abc::BuildBrowseControls(window, kBrowseTaxCodesList);
  manager.Run();
}

namespace {
const rt::ExportRegistrar kBrowseTaxCodesExport{"BROWSETAXCODES@F", BrowseTaxCodes, "the sales-tax codes, with the ZIP-tax import"};
}  // namespace

}  // namespace kesm2
