// BrowseTaxCodes: the list of sales-tax codes. Blank codes left over are removed when it opens; Add,
// Change and Delete run the tax-code form; "Import Zip Codes" runs the ZIP-tax import.
#include <string>
#include <vector>

#include "kesm2/setup/tax/windows/tax_list_window.h"
#include "kesm2/setup/tax/windows/tax_windows.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse.h"
#include "platform/kesdata/files/artcode.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

constexpr const char* kProcedure = "BrowseTaxCodes";

using kesdata::ART;
using kesdata::ARTCODE_DECL;

// Deletes every code row whose tax code is blank; a failed delete is shown and the pass goes on.
void PurgeBlankTaxCodes() {
  std::vector<rt::Position> blank;
  rt::SET(ARTCODE_DECL);
  for (rt::NEXT(ARTCODE_DECL); rt::ErrorCode() == 0; rt::NEXT(ARTCODE_DECL))
    if (ART.TaxCode.blank()) blank.push_back(rt::POSITION(ARTCODE_DECL));
  if (rt::ErrorCode() != rt::kRecordNotAvailable && rt::ErrorCode() != 0) {
    rt::message(rt::fileErrorMessage("Reading", ARTCODE_DECL));
    return;
  }
  for (rt::Position p : blank) {
    rt::GET(ARTCODE_DECL, p);
    if (rt::ErrorCode() == 0) rt::DELETE(ARTCODE_DECL);
    if (rt::ErrorCode()) rt::message(rt::fileErrorMessage("Deleting", ARTCODE_DECL));
  }
}

class BrowseTaxCodesWindow : public TaxListWindow {
 public:
  explicit BrowseTaxCodesWindow(rt::Window& window)
      : TaxListWindow(window, kProcedure), browse_(*this, "?LIST", ARTCODE_DECL) {
    browse_.AddField("TaxCode", "Tax Code", "@s10");
    browse_.AddField("Description", "Description", "@s30");
    browse_.AddSortOrder("KeyTaxCode");
    browse_.AddLocator(abc::LocatorKind::Incremental);
    browse_.SetOddRowColor(abc::kColorBtnFace);
    browse_.SetHeaderSort(true, kProcedure);
    browse_.SetSelectControl("?SELECT");
    browse_.SetUpdateControls("?INSERT", "?CHANGE", "?DELETE", 1);
    AddItem(browse_);
    SetProcedure(1, UpdateARTCode);
  }

  int Init() override {
    AddFile(abc::relate(ARTCODE_DECL));
    PurgeBlankTaxCodes();
    return TaxListWindow::Init();
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?IMPORT")) {
      Update();
      ImportZipTax();
      Reset(true);
    }
    return TaxListWindow::TakeAccepted();
  }

  int TakeEvent() override {
    const int level = TaxListWindow::TakeEvent();
    // The search text typed on the list is shown beside it.
    LookupField = browse_.LocatorText();
    return level;
  }

  rt::Str<20> LookupField;

 private:
  abc::BrowseClass browse_;
};

}  // namespace

void BrowseTaxCodes() {
  rt::Window window("Sales Tax Codes");
  window.helpTopic = kProcedure;
  window.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  BrowseTaxCodesWindow manager(window);
  window.add(rt::ControlKind::String, "?LookupField").use = rt::ref(manager.LookupField);
  window.add(rt::ControlKind::List, "?LIST").setFormat("60L(2)|M*~Tax Code~@s10@120L(2)|M*~Description~@s30@");
  window.add(rt::ControlKind::Button, "?SELECT", "&Select");
  window.add(rt::ControlKind::Button, "?INSERT", "&Add");
  window.add(rt::ControlKind::Button, "?CHANGE", "&Change");
  window.add(rt::ControlKind::Button, "?DELETE", "&Delete");
  window.add(rt::ControlKind::Button, "?IMPORT", "Import Zip Codes");
  window.add(rt::ControlKind::Button, "?CLOSE", "Close");
  manager.Run();
}

namespace {
const rt::ExportRegistrar kExport{"BROWSETAXCODES@F", BrowseTaxCodes, "the sales-tax codes, with the ZIP-tax import"};
}  // namespace

}  // namespace kesm2
