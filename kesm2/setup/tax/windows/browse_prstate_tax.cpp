// BrowsePRStateTax and UpdateTaxStates: the states and provinces with their sales-tax rates, and the form
// of one state's rate (the rest of the payroll state row is carried unchanged).
#include <string>

#include "kesm2/frame/key_navigator.h"
#include "kesm2/frame/library_window.h"
#include "kesm2/setup/tax/windows/tax_list_window.h"
#include "kesm2/setup/tax/state_province.h"
#include "kesm2/setup/tax/windows/tax_windows.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse.h"
#include "platform/kesdata/files/prstate.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"

namespace kesm2 {

namespace {

using kesdata::PRS;

class BrowsePRStateTaxWindow : public TaxListWindow {
 public:
  explicit BrowsePRStateTaxWindow(rt::Window& window)
      : TaxListWindow(window, "BrowsePRStateTax"), browse_(*this, "?LIST", kesdata::PRSTATE_DECL) {
    browse_.AddField("StateID", "ID", "@s2");
    browse_.AddField("StateName", "Name", "@s20");
    browse_.AddField("SalesTaxRate", "Sales Tax Rate", "@n9.4");
    browse_.AddSortOrder("KeyStateID");
    browse_.AddLocator(abc::LocatorKind::Step);
    browse_.SetOddRowColor(abc::kColorBtnFace);
    browse_.SetSelectControl("?SELECT");
    browse_.SetUpdateControls("?INSERT", "?CHANGE", "?DELETE", 1);
    AddItem(browse_);
    SetProcedure(1, UpdateTaxStates);
  }

 private:
  abc::BrowseClass browse_;
};

class UpdateTaxStatesWindow : public LibraryWindow {
 public:
  explicit UpdateTaxStatesWindow(rt::Window& window) : LibraryWindow(window, "UpdateTaxStates"), navigator_(*this) {
    AddUpdateFile(abc::access(kesdata::PRSTATE_DECL));
    OkControl = "?OK";
    CancelControl = "?CANCEL";
  }

  int Init() override {
    navigator_.Navigator().AddExcludedControl(Win().number("?OK"));
    // The country is read once, when the form opens.
    const bool canada = tax::isCanada(kesdata::COUNTRY.view());
    Win().control("?PRS:StateID").setItems(tax::stateCodeList(canada));
    Win().control("?PRS:StateID:Prompt").text = canada ? "Province" : "State ID";
    int level = abc::WindowManager::Init();
    if (level != abc::LevelBenign || Dead) return level;
    const char* kind = canada ? "Tax Province" : "Tax State";
    Win().title = Request == abc::InsertRecord   ? std::string("Adding a ") + kind
                  : Request == abc::ChangeRecord ? std::string("Changing a ") + kind
                                                 : std::string("View Record");
    return abc::LevelBenign;
  }

  int TakeAccepted() override {
    if (Event().on("?PRS:StateID")) {
      // A code missing from the table leaves the name as it was.
      if (auto name = tax::stateProvinceName(PRS.StateID.view())) {
        PRS.StateName = *name;
        Win().display();
      }
    }
    return abc::WindowManager::TakeAccepted();
  }

 private:
  NavigatorComponent navigator_;
};

}  // namespace

void BrowsePRStateTax() {
  rt::Window window("State/Province Sales Taxes");
  window.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  window.add(rt::ControlKind::List, "?LIST")
      .setFormat("24L(2)|M*~ID~@s2@80L(2)|M*~Name~@s20@48D(12)|M*~Sales Tax Rate~C(0)@n9.4@");
  window.add(rt::ControlKind::Button, "?SELECT", "&Select");
  window.add(rt::ControlKind::Button, "?INSERT", "&Add");
  window.add(rt::ControlKind::Button, "?CHANGE", "&Change");
  window.add(rt::ControlKind::Button, "?DELETE", "&Delete");
  window.add(rt::ControlKind::Button, "?CLOSE", "Close");
  BrowsePRStateTaxWindow manager(window);
  manager.Run();
}

void UpdateTaxStates() {
  rt::Window window("Tax State");
  window.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  window.add(rt::ControlKind::Prompt, "?PRS:StateID:Prompt", "State ID");
  window.add(rt::ControlKind::DropList, "?PRS:StateID").use = rt::ref(PRS.StateID);
  window.add(rt::ControlKind::String, "?PRS:StateName").use = rt::ref(PRS.StateName);
  window.add(rt::ControlKind::Prompt, "?PRS:SalesTaxRate:Prompt", "Sales Tax Rate");
  rt::Control& rate = window.add(rt::ControlKind::Entry, "?PRS:SalesTaxRate");
  rate.picture = "@n8.4b";  // three whole digits and four decimals, no sign
  rate.use = rt::ref(PRS.SalesTaxRate);
  window.add(rt::ControlKind::String, "?PERCENT", "%");
  window.add(rt::ControlKind::Button, "?OK", "OK");
  window.add(rt::ControlKind::Button, "?CANCEL", "Cancel");
  UpdateTaxStatesWindow manager(window);
  manager.Run();
}

namespace {
const rt::ExportRegistrar kBrowse{"BROWSEPRSTATETAX@F", BrowsePRStateTax, "the states and provinces with their sales-tax rates"};
const rt::ExportRegistrar kUpdate{"UPDATETAXSTATES@F", UpdateTaxStates, "the form of one state's sales-tax rate (GLOBALREQUEST)"};
}  // namespace

}  // namespace kesm2
