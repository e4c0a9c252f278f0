// BrowseARZipTax: the postal codes of the sales-tax tables in ZIP-code order, each with its tax code and
// that code's stored total rate for the row's state ("TaxRate", bound for the list's expressions).
#include <string>

#include "kesm2/frame/library_window.h"
#include "kesm2/setup/tax/windows/tax_buttons.h"
#include "kesm2/setup/tax/windows/tax_windows.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse_frame.h"
#include "platform/kesdata/files/artcode.h"
#include "platform/kesdata/files/arziptax.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/expr/context.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

namespace {

constexpr std::string_view kBrowseArziptaxProcedure = "BrowseARZipTax";

using kesdata::ART;
using kesdata::ARZ;

class ZipTaxBrowse : public abc::BrowseClass {
 public:
  ZipTaxBrowse(abc::WindowManager& wm, rt::Real& taxRate)
      : abc::BrowseClass(wm, "?LIST", kesdata::ARZIPTAX_DECL), taxRate_(taxRate) {}

  void SetQueueRecord() override {
    abc::BrowseClass::SetQueueRecord();
    // The code's stored total for the row's state; 0 when the code has no row for that state.
    rt::CLEAR(kesdata::ARTCODE_DECL);
    ART.TaxCode = ARZ.TaxCode;
    ART.StateID = ARZ.StateID;
    rt::GET(kesdata::ART_Key::KeyStateCode);
    taxRate_ = rt::ErrorCode() == 0 ? ART.TaxRate : 0.0;
    QueueRow.push_back(rt::Cell{rt::formatReal(taxRate_, "@n9.4~%~")});
  }

 private:
  rt::Real& taxRate_;
};

// The third column is the code's rate, filled by ZipTaxBrowse.
constexpr abc::BrowseColumn kBrowseArziptaxColumns[] = {
    {"ZipCode", "Zip Code", "@s10", 48, "L(2)|M*"},
    {"TaxCode", "Tax Code", "@s10", 48, "L(2)|M*"},
    {"", "Tax Rate", "@n9.4~%~", 48, "R(2)|M*", "C(0)"},
};
constexpr abc::BrowseOrder kBrowseArziptaxOrders[] = {{"KeyZipCode", abc::LocatorKind::Incremental}};
constexpr abc::BrowseDescription kBrowseArziptaxList{.name = kBrowseArziptaxProcedure,
                                       .file = &kesdata::ARZIPTAX_DECL,
                                       .list = "?LIST",
                                       .columns = kBrowseArziptaxColumns,
                                       .orders = kBrowseArziptaxOrders,
                                       .buttons = kTaxSelectButtons,
                                       .insertKey = true};
const abc::DescribedWindow kDescribed(kBrowseArziptaxList);

class BrowseARZipTaxWindow : public LibraryWindow {
 public:
  explicit BrowseARZipTaxWindow(rt::Window& window)
      : LibraryWindow(window, std::string(kBrowseArziptaxProcedure)), browse_(*this, TaxRate), frame_(*this, kBrowseArziptaxList, browse_) {}

  int Init() override {
    rt::BIND("TaxRate", rt::ref(TaxRate));
    AddFile(abc::relate(kesdata::ARTCODE_DECL));
    return LibraryWindow::Init();
  }

  int Kill() override {
    int level = abc::WindowManager::Kill();
    rt::UNBIND("TaxRate");
    return level;
  }

  int TakeEvent() override {
    const int level = LibraryWindow::TakeEvent();
    Typed = browse_.LocatorText();  // up to 10 characters shown
    return level;
  }

  rt::Real TaxRate = 0;
  rt::Str<10> Typed;

 private:
  ZipTaxBrowse browse_;
  abc::BrowseFrame frame_;
};

}  // namespace

void BrowseARZipTax() {
  rt::Window window("Tax Rates by Zip Code");
  window.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  BrowseARZipTaxWindow manager(window);
  window.add(rt::ControlKind::String, "?Locator").use = rt::ref(manager.Typed);
  abc::BuildBrowseControls(window, kBrowseArziptaxList);
  manager.Run();
}

namespace {
const rt::ExportRegistrar kBrowseArziptaxExport{"BROWSEARZIPTAX@F", BrowseARZipTax, "tax rates by ZIP code"};
}  // namespace

}  // namespace kesm2
