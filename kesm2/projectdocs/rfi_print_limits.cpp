// The RFI print limits: the "Generate RFIs" row of POLIMITS (made at the first opening, its range reset at
// every other), the range of RFI numbers, Print, and the blank ("dummy") RFI form.
//
// Print saves the window's range over the row as the window read it (after its reset): a row another
// station saved meanwhile is not written but shown as it is on file with the user's own changes kept, and
// the next Print saves both; a row deleted meanwhile is said. Either way, or when the save fails, nothing
// is printed and the window stays open.
#include "kesm2/projectdocs/rfi_print_limits.h"

#include <mutex>

#include "kesm2/projectdocs/forms.h"
#include "kesm2/projectdocs/print_rfi.h"
#include "kesm2/projectdocs/project_documents.h"
#include "kesm2/projectdocs/records.h"
#include "platform/classlib/window/record_edit.h"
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

constexpr const char* kRfiPrintLimitsRow = "Generate RFIs";
constexpr const char* kRfiPrintLimitsDummyRFI = "9999999999";
constexpr int kRFILookup = 1;
constexpr rt::Byte kStartingPrintCondition = 85;  // matches none of the three radio buttons

using K = rt::ControlKind;
constexpr abc::FormControl kRfiPrintLimitsControls[] = {
    {.name = "?Range", .kind = K::Group, .text = "Range"},
    {.name = "SelectedPONumbers", .kind = K::Check, .text = "Select RFI Numbers", .in = "?Range"},
    {.name = "?POL:POFrom:Prompt", .kind = K::Prompt, .text = "From", .in = "?Range"},
    {.name = "POFrom", .picture = "@s12", .in = "?Range", .f2 = "?LookupFrom"},
    {.name = "?LookupFrom", .kind = K::Button, .text = "...", .in = "?Range"},
    {.name = "?POL:POTo:Prompt", .kind = K::Prompt, .text = "To", .in = "?Range"},
    {.name = "POTo", .picture = "@s12", .in = "?Range", .f2 = "?LookupTo"},
    {.name = "?LookupTo", .kind = K::Button, .text = "...", .in = "?Range"},
    {.name = "?PrintCondition", .kind = K::Option, .text = "Print Condition"},
    {.name = "?PrintCondition:1", .kind = K::Radio, .text = "Unprinted Purchase Orders Only", .in = "?PrintCondition", .value = "1"},
    {.name = "?PrintCondition:2", .kind = K::Radio, .text = "Printed Purchase Orders Only", .in = "?PrintCondition", .value = "2"},
    {.name = "?PrintCondition:3", .kind = K::Radio, .text = "All Purchase Orders", .in = "?PrintCondition", .value = "3"},
    {.name = "?SetPrintedFlag", .kind = K::Check, .text = "Flag POs as 'Printed' after Printing"},
};
// Print and Cancel are the window's own: the row is saved at Print, nothing is written by the frame.
constexpr abc::ButtonDescription kButtons[] = {{abc::ButtonRole::Other, "?PrintDummy", "Print a Dummy RFI"},
                                               {abc::ButtonRole::Other, "?Print", "Print"},
                                               {abc::ButtonRole::Other, "?Cancel", "Cancel"},
                                               {abc::ButtonRole::Help, "?Help", "Help"}};
constexpr abc::FormDescription kLimits{.name = "LimitPrintRFIs",
                                       .file = &POLIMITS_DECL,
                                       .titles = {.view = {}},
                                       .controls = kRfiPrintLimitsControls,
                                       .buttons = kButtons,
                                       .updateForm = false};
const abc::DescribedWindow kDescribed(kLimits);

std::mutex choicesMutex;
RFIPrintChoices choices;

class LimitsWindow : public LibraryWindow {
 public:
  explicit LimitsWindow(rt::Window& window) : LibraryWindow(window, std::string(kLimits.name)), frame_(*this, kLimits) {
    window.control("?PrintCondition").use = rt::ref(printCondition_);
    window.control("?SetPrintedFlag").use = rt::ref(setPrintedFlag_);
    SetProcedure(kRFILookup, BrowseRFI);
    // After a refused Print: the row on file shown, the carried number as it now stands kept for the print.
    edit_.OnRecordOnFile([this] {
      keepCarriedNumber();
      showRange();
    });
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
    edit_.Opened();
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
      kesdata::REPORTFILTER = kRfiPrintLimitsDummyRFI;
      RunPrintRFI();
      kesdata::REPORTFILTER = "";
    } else if (e.on("?Cancel")) {
      Response = abc::RequestCancelled;
      Win().post(rt::ev::CloseWindow);
    }
    return LibraryWindow::TakeAccepted();
  }

 private:
  // The row is found by its report name alone, whoever made it, and its range reset; a failure is shown
  // and the window opens.
  void prepareRow() {
    const RfiPrintLimitsRow row = ReadOrMakeRfiPrintLimitsRow();
    if (row == RfiPrintLimitsRow::Found) {
      POL.SelectedPONumbers = 0;
      POL.POFrom = "";
      POL.POTo = "";
      if (abc::access(POLIMITS_DECL).TryUpdate() != abc::LevelBenign) projectdocs::ShowFileError("Saving", POLIMITS_DECL);
    }
    // The row as it now stands is the one Print saves over (none when it could not be made).
    if (row != RfiPrintLimitsRow::Failed) edit_.Read();
  }

  void keepCarriedNumber() {
    std::lock_guard lock(choicesMutex);
    choices.keptLimitNumber = std::to_string(POL.CarriedNumber);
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
    const abc::RecordEdit::Outcome saved = edit_.Save();
    if (saved != abc::RecordEdit::Outcome::Saved && saved != abc::RecordEdit::Outcome::Unchanged) return;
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
  abc::FormFrame frame_;
  abc::RecordEdit edit_{POLIMITS_DECL};
};

}  // namespace

RfiPrintLimitsRow ReadOrMakeRfiPrintLimitsRow() {
  abc::FileManager& fm = abc::access(POLIMITS_DECL);
  fm.Open();
  RfiPrintLimitsRow row = RfiPrintLimitsRow::Found;
  rt::CLEAR(POLIMITS_DECL);
  POL.Report = kRfiPrintLimitsRow;
  if (fm.TryFetch(kesdata::POL_Key::KeyReport) != abc::LevelBenign) {
    rt::CLEAR(POLIMITS_DECL);
    row = RfiPrintLimitsRow::Failed;
    if (fm.TryPrimeAutoInc() != abc::LevelBenign) {
      projectdocs::ShowFileError("Autoincrementing", POLIMITS_DECL);
    } else {
      POL.UserID = kesdata::USERID.view();
      POL.Report = kRfiPrintLimitsRow;
      POL.ReportTitle = "*Standard Report";
      POL.Date = rt::readClock().date;
      if (fm.TryInsert() == abc::LevelBenign) row = RfiPrintLimitsRow::Made;
      else projectdocs::ShowFileError("Inserting", POLIMITS_DECL);
    }
  }
  fm.Close();
  return row;
}

RFIPrintChoices rfiPrintChoices() {
  std::lock_guard lock(choicesMutex);
  return choices;
}

void LimitPrintRFIs() {
  projectdocs::RunForm<LimitsWindow>("Request for Information Printing Limits", "~PO_Generate_RFIs", kLimits);
}

namespace {
const rt::ExportRegistrar kRfiPrintLimitsExport{"LIMITPRINTRFIS@F", LimitPrintRFIs, "the range of the RFI print (POLIMITS)"};
}  // namespace

}  // namespace kesm2
