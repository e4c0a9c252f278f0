// The RFI print limits: the "Generate RFIs" row of POLIMITS (made at the first opening, its range reset at
// every other), the range of RFI numbers, Print, and the blank ("dummy") RFI form.
//
// A failed save of the row at Print is shown (" Saving POLimits") and nothing is printed; the window
// stays open.
#include "kesm2/projectdocs/rfi_print_limits.h"

#include <mutex>

#include "kesm2/projectdocs/forms.h"
#include "kesm2/projectdocs/print_rfi.h"
#include "kesm2/projectdocs/project_documents.h"
#include "kesm2/projectdocs/records.h"
#include "platform/kesdata/files/pdrfi.h"
#include "platform/kesdata/files/polimits.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

using kesdata::POL;
using kesdata::POLIMITS_DECL;

namespace {

constexpr const char* kLimitsRow = "Generate RFIs";
constexpr const char* kDummyRFI = "9999999999";
constexpr int kRFILookup = 1;
constexpr rt::Byte kStartingPrintCondition = 85;  // matches none of the three radio buttons

std::mutex choicesMutex;
RFIPrintChoices choices;

class LimitsWindow : public LibraryWindow {
 public:
  explicit LimitsWindow(rt::Window& window) : LibraryWindow(window, "LimitPrintRFIs") {
    window.control("?PrintCondition").use = rt::ref(printCondition_);
    window.control("?SetPrintedFlag").use = rt::ref(setPrintedFlag_);
    SetProcedure(kRFILookup, BrowseRFI);
    keys_.Add("?POL:POFrom", "?LookupFrom");
    keys_.Add("?POL:POTo", "?LookupTo");
    AddItem(keys_);
  }

  int Init() override {
    AddFile(abc::relate(POLIMITS_DECL));
    AddFile(abc::relate(kesdata::PDRFI_DECL));
    int level = LibraryWindow::Init();
    if (Dead) return level;
    prepareRow();
    printCondition_ = kStartingPrintCondition;
    setPrintedFlag_ = 1;
    {
      std::lock_guard lock(choicesMutex);
      choices = {std::to_string(POL.CarriedNumber), printCondition_, setPrintedFlag_};
    }
    showRange();
    return level;
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?POL:SelectedPONumbers")) {
      showRange();
    } else if (e.on("?POL:POFrom")) {
      if (!checkNumber(POL.POFrom, "?POL:POFrom")) return abc::LevelNotify;
    } else if (e.on("?POL:POTo")) {
      if (!checkNumber(POL.POTo, "?POL:POTo")) return abc::LevelNotify;
    } else if (e.on("?LookupFrom")) {
      lookup(POL.POFrom);
    } else if (e.on("?LookupTo")) {
      lookup(POL.POTo);
    } else if (e.on("?Print")) {
      print();
    } else if (e.on("?PrintDummy")) {
      kesdata::REPORTFILTER = kDummyRFI;
      RunPrintRFI();
      kesdata::REPORTFILTER = "";
    } else if (e.on("?Cancel")) {
      Response = abc::RequestCancelled;
      Win().post(rt::ev::CloseWindow);
    }
    return LibraryWindow::TakeAccepted();
  }

 private:
  // The row is found by its report name alone, whoever made it; a failure is shown and the window opens.
  void prepareRow() {
    abc::FileManager& fm = abc::access(POLIMITS_DECL);
    rt::CLEAR(POLIMITS_DECL);
    POL.Report = kLimitsRow;
    if (fm.TryFetch(kesdata::POL_Key::KeyReport) == abc::LevelBenign) {
      POL.SelectedPONumbers = 0;
      POL.POFrom = "";
      POL.POTo = "";
      if (fm.TryUpdate() != abc::LevelBenign) projectdocs::ShowFileError("Saving", POLIMITS_DECL);
      return;
    }
    rt::CLEAR(POLIMITS_DECL);
    if (fm.TryPrimeAutoInc() != abc::LevelBenign) {
      projectdocs::ShowFileError("Autoincrementing", POLIMITS_DECL);
      return;
    }
    POL.UserID = kesdata::USERID.view();
    POL.Report = kLimitsRow;
    POL.ReportTitle = "*Standard Report";
    POL.Date = rt::readClock().date;
    if (fm.TryInsert() != abc::LevelBenign) projectdocs::ShowFileError("Inserting", POLIMITS_DECL);
  }

  void showRange() {
    const bool on = POL.SelectedPONumbers != 0;
    if (!on) {
      POL.POFrom = "";
      POL.POTo = "";
    }
    for (const char* c : {"?POL:POFrom:Prompt", "?POL:POFrom", "?LookupFrom", "?POL:POTo:Prompt", "?POL:POTo", "?LookupTo"})
      on ? Win().enable(c) : Win().disable(c);
    Win().display();
  }

  // An RFI number typed into From or To must name an RFI, or be picked from the RFI list.
  bool checkNumber(rt::Str<20>& number, const char* entry) {
    if (number.blank()) return true;
    rt::CLEAR(kesdata::PDRFI_DECL);
    kesdata::PDR.Number = number.view();
    if (projectdocs::Fetch(kesdata::PDR_Key::KeyNumber)) return true;
    if (Run(kRFILookup, abc::SelectRecord) == abc::RequestCompleted) {
      number = kesdata::PDR.Number.view();
      Win().display();
      return true;
    }
    Win().select(entry);
    return false;
  }

  void lookup(rt::Str<20>& number) {
    Update();
    kesdata::PDR.Number = number.view();
    if (Run(kRFILookup, abc::SelectRecord) == abc::RequestCompleted) number = kesdata::PDR.Number.view();
    Win().display();
  }

  void print() {
    Update();
    if (abc::access(POLIMITS_DECL).TryUpdate() != abc::LevelBenign) {
      projectdocs::ShowFileError("Saving", POLIMITS_DECL);
      return;
    }
    {
      std::lock_guard lock(choicesMutex);
      choices.printCondition = printCondition_;
      choices.setPrintedFlag = setPrintedFlag_;
    }
    Response = abc::RequestCompleted;
    RunPrintRFI();
    Win().post(rt::ev::CloseWindow);
  }

  rt::Byte printCondition_ = 0;
  rt::Byte setPrintedFlag_ = 0;
  projectdocs::LookupKeys keys_{*this};
};

}  // namespace

RFIPrintChoices rfiPrintChoices() {
  std::lock_guard lock(choicesMutex);
  return choices;
}

void LimitPrintRFIs() {
  using projectdocs::AddFieldEntry;
  using K = rt::ControlKind;
  rt::Window window("Request for Information Printing Limits");
  window.helpTopic = "~PO_Generate_RFIs";
  int range = window.add(K::Group, "?Range", "Range").number();
  AddFieldEntry(window, POLIMITS_DECL, "SelectedPONumbers", {}, K::Check, range).text = "Select RFI Numbers";
  window.add(K::Prompt, "?POL:POFrom:Prompt", "From", range);
  AddFieldEntry(window, POLIMITS_DECL, "POFrom", "@s12", K::Entry, range);
  window.add(K::Button, "?LookupFrom", "...", range);
  window.add(K::Prompt, "?POL:POTo:Prompt", "To", range);
  AddFieldEntry(window, POLIMITS_DECL, "POTo", "@s12", K::Entry, range);
  window.add(K::Button, "?LookupTo", "...", range);
  int condition = window.add(K::Option, "?PrintCondition", "Print Condition").number();
  const char* radios[] = {"Unprinted Purchase Orders Only", "Printed Purchase Orders Only", "All Purchase Orders"};
  for (int i = 0; i < 3; ++i) window.add(K::Radio, "?PrintCondition:" + std::to_string(i + 1), radios[i], condition).value = std::to_string(i + 1);
  window.add(K::Check, "?SetPrintedFlag", "Flag POs as 'Printed' after Printing");
  window.add(K::Button, "?PrintDummy", "Print a Dummy RFI");
  window.add(K::Button, "?Print", "Print");
  window.add(K::Button, "?Cancel", "Cancel");
  window.add(K::Button, "?Help", "Help");
  LimitsWindow manager(window);
  manager.Run();
}

namespace {
const rt::ExportRegistrar kExport{"LIMITPRINTRFIS@F", LimitPrintRFIs, "the range of the RFI print (POLIMITS)"};
}  // namespace

}  // namespace kesm2
