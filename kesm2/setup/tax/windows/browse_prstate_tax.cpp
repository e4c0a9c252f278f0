// BrowsePRStateTax and UpdateTaxStates: the states and provinces with their sales-tax rates, and the form
// of one state's rate (the rest of the payroll state row is carried unchanged).
#include <string>

#include "kesm2/frame/key_navigator.h"
#include "kesm2/frame/library_window.h"
#include "kesm2/setup/tax/windows/tax_buttons.h"
#include "kesm2/setup/tax/windows/tax_rights.h"
#include "kesm2/setup/tax/state_province.h"
#include "kesm2/setup/tax/windows/tax_windows.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse_frame.h"
#include "platform/classlib/window/form_frame.h"
#include "platform/kesdata/files/prstate.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/window/keys.h"

namespace kesm2 {

namespace {

using kesdata::PRS;

// Runs a browse list over the PRSTATE rows and the form that adds or changes one of them. Constant
// descriptions give the columns, controls and buttons, and the window classes add only what
// depends on the country or on the chosen code. The list's description names UpdateTaxStates as
// its form, and that procedure takes its request from kesdata::GLOBALREQUEST. Within the form,
// Init prepares the code list, prompt and title, and TakeAccepted then fills in the state's name
// from the fixed table.
constexpr abc::BrowseColumn kBrowsePrstateTaxColumns[] = {
    {"StateID", "ID", "@s2", 24, "L(2)|M*"},
    {"StateName", "Name", "@s20", 80, "L(2)|M*"},
    {"SalesTaxRate", "Sales Tax Rate", "@n9.4", 48, "D(12)|M*", "C(0)"},
};
constexpr abc::BrowseOrder kBrowsePrstateTaxOrders[] = {{"KeyStateID", abc::LocatorKind::Step}};
// Unlike BrowseARTItem, which edits in its rows, this list has a form procedure. With headerSort
// off, the state ID order above is the one it is given.
constexpr abc::BrowseDescription kBrowsePrstateTaxList{.name = "BrowsePRStateTax",
                                       .file = &kesdata::PRSTATE_DECL,
                                       .list = "?LIST",
                                       .columns = kBrowsePrstateTaxColumns,
                                       .orders = kBrowsePrstateTaxOrders,
                                       .buttons = kTaxListButtons,
                                       .form = UpdateTaxStates,
                                       .headerSort = false,
                                       .insertKey = true};

using K = rt::ControlKind;
// The bare names are PRSTATE fields, and the window code addresses their controls with the prefix,
// as in "?PRS:StateID". StateName is a String control, so it is shown but not typed; TakeAccepted
// fills it.
constexpr abc::FormControl kFormControls[] = {
    {.name = "?PRS:StateID:Prompt", .kind = K::Prompt, .text = "State ID"},
    {.name = "StateID", .kind = K::DropList},
    {.name = "StateName", .kind = K::String},
    {.name = "?PRS:SalesTaxRate:Prompt", .kind = K::Prompt, .text = "Sales Tax Rate"},
    {.name = "SalesTaxRate", .picture = "@n8.4b"},  // three whole digits and four decimals, no sign
    {.name = "?PERCENT", .kind = K::String, .text = "%"},
};
// The title names a state or a province by the country (UpdateTaxStatesWindow::Init).
constexpr abc::FormDescription kBrowsePrstateTaxForm{.name = "UpdateTaxStates",
                                     .file = &kesdata::PRSTATE_DECL,
                                     .titles = {.view = {}},
                                     .controls = kFormControls,
                                     .buttons = kTaxFormButtons,
                                     .historyKey = rt::key::CtrlApostrophe};

const abc::DescribedWindow kDescribed[] = {abc::DescribedWindow(kBrowsePrstateTaxList), abc::DescribedWindow(kBrowsePrstateTaxForm)};

class BrowsePRStateTaxWindow : public LibraryWindow {
 public:
  explicit BrowsePRStateTaxWindow(rt::Window& window)
      : LibraryWindow(window, std::string(kBrowsePrstateTaxList.name)), browse_(*this, "?LIST", kesdata::PRSTATE_DECL),
        frame_(*this, kBrowsePrstateTaxList, browse_) {}

 private:
  // Declared before frame_, because members are constructed in the order of declaration and frame_
  // is handed browse_.
  abc::BrowseClass browse_;
  abc::BrowseFrame frame_;
};

class UpdateTaxStatesWindow : public LibraryWindow {
 public:
  explicit UpdateTaxStatesWindow(rt::Window& window)
      : LibraryWindow(window, std::string(kBrowsePrstateTaxForm.name)), frame_(*this, kBrowsePrstateTaxForm) {}

  int Init() override {
    Navigator().AddExcludedControl(Win().number("?OK"));
    // The country is read once, when the form opens.
    const bool canada = tax::isCanada(kesdata::COUNTRY.view());
    // One flag drives the list, the prompt and the title, so the three agree. Canada gets the 13
    // codes from AB to YT under "Province"; any other country, a blank one included, gets the 53
    // state codes.
    Win().control("?PRS:StateID").setItems(tax::stateCodeList(canada));
    Win().control("?PRS:StateID:Prompt").text = canada ? "Province" : "State ID";
    int level = abc::WindowManager::Init();
    // Dead is tested besides the level: a dead window with a benign level also leaves here, with
    // LevelBenign returned and the title below not set.
    if (level != abc::LevelBenign || Dead) return level;
    static constexpr abc::RequestTitles kStates{"Adding a Tax State", "Changing a Tax State"};
    static constexpr abc::RequestTitles kProvinces{"Adding a Tax Province", "Changing a Tax Province"};
    const std::string_view title = abc::TitleByRequest(canada ? kProvinces : kStates, Request);
    // The two sets above hold wordings for adding and changing. When TitleByRequest returns an
    // empty title, the window is called "View Record".
    Win().title = std::string(title.empty() ? std::string_view("View Record") : title);
    return abc::LevelBenign;
  }

  int TakeAccepted() override {
    if (Event().on("?PRS:StateID")) {
      // A code missing from the table leaves the name as it was.
      if (auto name = tax::stateProvinceName(PRS.StateID.view())) {
        // Accepting "ON" puts "Ontario" into the record buffer, and display() then refreshes the
        // window. The longest names in the table, such as "Prince Edward Island", have 20
        // characters, which is just what the list's @s20 column shows.
        PRS.StateName = *name;
        Win().display();
      }
    }
    // The base handling runs for the state ID as well, after the name is already in the buffer.
    return abc::WindowManager::TakeAccepted();
  }

 private:
  abc::FormFrame frame_;
};

}  // namespace

void BrowsePRStateTax() {
  rt::Window window("State/Province Sales Taxes");
  window.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  abc::BuildBrowseControls(window, kBrowsePrstateTaxList);
  // The manager works on the window by reference, so it is declared after it and is destroyed
  // first.
  BrowsePRStateTaxWindow manager(window);
  manager.Run();
}

void UpdateTaxStates() {
  // A request that is turned down returns here, before the form's window is created.
  if (!tax::formLetIn(kesdata::GLOBALREQUEST)) return;
  rt::Window window("Tax State");
  window.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  abc::BuildFormControls(window, kBrowsePrstateTaxForm);
  UpdateTaxStatesWindow manager(window);
  manager.Run();
}

namespace {
const rt::ExportRegistrar kBrowse{"BROWSEPRSTATETAX@F", BrowsePRStateTax, "the states and provinces with their sales-tax rates"};
// A caller that uses this export name sets GLOBALREQUEST beforehand, since the form reads it as
// its first step.
const rt::ExportRegistrar kUpdate{"UPDATETAXSTATES@F", UpdateTaxStates, "the form of one state's sales-tax rate (GLOBALREQUEST)"};
}  // namespace

}  // namespace kesm2
