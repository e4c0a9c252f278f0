// LienWaiverSetup: the layout of each kind of lien waiver ("Format 1", "Format 2" or a Quillmere form
// file) in the "Lien Waivers" row of APLIMITS, and the payables options' way into it.
#include "kesm2/setup/options/lien_waiver_setup.h"

#include <string>
#include <vector>

#include "kesm2/frame/key_navigator.h"
#include "kesm2/frame/library_window.h"
#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/window/form_frame.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/aplimits.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/autoentry/easy_autoentry.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/chosen_path.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

using LienKindOfControl = rt::ControlKind;
using kesdata::APL;

// Edits the limits row that holds a layout and a form file for each kind of lien waiver.
// EditLienWaiverRow opens the file, deletes surplus rows, looks for the remaining one and sets
// GLOBALREQUEST, which decides whether LienWaiverSetup changes that row or inserts a new one. The
// scan, the deletes, the lookup and the form all work through the shared APL record buffer, so the
// order of these steps matters.
constexpr std::string_view kLienWaiverProcedure = "LienWaiverSetup";
constexpr std::string_view kLienWaiverRow = "Lien Waivers";
constexpr std::string_view kLienFormatTitle = "Select a Format";
constexpr std::string_view kLienFormatFilter = "Quillmere Reports|*.rpt|All Files|*.*";
constexpr std::string_view kLienWaiverHelp = "html/SU_Accounts_Payable.htm#select_lien_waiver_formats";

// One kind of waiver: its layout byte (1 "Format 1", 2 "Format 2", 3 Quillmere), its form file and the
// file's lookup button.
struct LienKind {
  std::string_view layout;
  // Must begin with the five characters "?APL:", which Open cuts off to get the plain field name.
  std::string_view file;
  std::string_view lookup;
};
constexpr LienKind kLienKinds[] = {
    {"?APL:PAYSTATUSOPEN", "?APL:LienCPFilename", "?LookupLienCP"},
    {"?APL:PAYSTATUSPAID", "?APL:LienCFFilename", "?LookupLienCF"},
    {"?APL:PAYSTATUSREADY", "?APL:LienUPFilename", "?LookupLienUP"},
    {"?APL:PAYSTATUSASOF", "?APL:LienUFFilename", "?LookupLienUF"},
};

// Expands to six controls: the option group, its three radio buttons, the file entry and its
// lookup button. The layout argument must be a string literal because it is joined to its
// neighbours at compile time. The value "3" of the third radio is the one showFormFiles tests for.
#define LIEN_KIND(layout, caption, file, lookup)                                                                \
  {.name = layout, .kind = LienKindOfControl::Option, .text = caption},                                                        \
      {.name = "?APL:" layout ":1", .kind = LienKindOfControl::Radio, .text = "Format 1", .in = "?APL:" layout, .value = "1"},  \
      {.name = "?APL:" layout ":2", .kind = LienKindOfControl::Radio, .text = "Format 2", .in = "?APL:" layout, .value = "2"},  \
      {.name = "?APL:" layout ":3", .kind = LienKindOfControl::Radio, .text = "Quillmere", .in = "?APL:" layout, .value = "3"}, \
      {.name = file, .picture = "@s250", .f2 = lookup}, {.name = lookup, .kind = LienKindOfControl::Button, .icon = "Lookup.ico"}

constexpr abc::FormControl kLienWaiverControls[] = {
    LIEN_KIND("PAYSTATUSOPEN", "Conditional Progress Payment", "LienCPFilename", "?LookupLienCP"),
    LIEN_KIND("PAYSTATUSPAID", "Conditional Final Payment", "LienCFFilename", "?LookupLienCF"),
    LIEN_KIND("PAYSTATUSREADY", "Unconditional Progress Payment", "LienUPFilename", "?LookupLienUP"),
    LIEN_KIND("PAYSTATUSASOF", "Unconditional Final Payment", "LienUFFilename", "?LookupLienUF"),
};
#undef LIEN_KIND

constexpr abc::FormDescription kLienWaiverForm{
    .name = kLienWaiverProcedure,
    .file = &kesdata::APLIMITS_DECL,
    .titles = {.insert = "Lien Waiver Form Selection", .change = "Lien Waiver Form Selection"},
    .controls = kLienWaiverControls,
    .buttons = abc::kFormButtons,
};

// Adds priming, form file visibility and the file lookup to LibraryWindow; whatever it does not
// handle itself goes on to the base class.
class LienWaiverWindow : public LibraryWindow {
 public:
  explicit LienWaiverWindow(rt::Window& window)
      : LibraryWindow(window, std::string(kLienWaiverProcedure)), frame_(*this, kLienWaiverForm) {}

  int Init() override {
    Navigator().AddExcludedControl(Win().number("?OK"));
    return LibraryWindow::Init();
  }

  // A new row: every kind on "Format 1", no form files.
  void PrimeFields() override {
    // EditLienWaiverRow finds the row by this name, so a row saved under another one would be
    // missed and a further row inserted next time.
    APL.Report = kLienWaiverRow;
    APL.UserID = kesdata::USERID.view();
    APL.Date = rt::readClock().date;
    APL.PAYSTATUSOPEN = 1;
    APL.PAYSTATUSPAID = 1;
    APL.PAYSTATUSREADY = 1;
    APL.PAYSTATUSASOF = 1;
    LibraryWindow::PrimeFields();
  }

  void Open() override {
    Win().helpTopic = std::string(kLienWaiverHelp);
    kits::EasyAutoEntryClass autoEntry;
    autoEntry.InitSection(kLienWaiverProcedure, kLienKinds[0].file, 0);
    // "?APL:LienCPFilename" is registered with the field name "LienCPFilename".
    for (const LienKind& k : kLienKinds) autoEntry.RegControl(k.file, k.file.substr(5), 0, 0);
    // Set before the base class opens the window, so that entries not in use are already hidden
    // when it appears.
    showFormFiles();
    LibraryWindow::Open();
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?Help")) {
      kits::ShowHelpTopic(Win().helpTopic);
      return abc::LevelBenign;
    }
    for (const LienKind& k : kLienKinds) {
      // Runs for any of the four layouts and refreshes all of them, which costs little and keeps
      // one place in charge of visibility.
      if (e.on(k.layout)) showFormFiles();
      if (e.on(k.lookup)) chooseFormFile(k);
    }
    return LibraryWindow::TakeAccepted();
  }

 private:
  // A kind's form file and its lookup show only while its layout is the Quillmere one; the file name
  // stays stored whatever the layout.
  void showFormFiles() {
    for (const LienKind& k : kLienKinds) {
      const bool quillmere = Win().control(k.layout).use.number() == rt::Decimal(3);
      Win().control(k.file).hidden = !quillmere;
      Win().control(k.lookup).hidden = !quillmere;
    }
  }

  // Starts the file dialog from the path now in the entry; cancelling leaves that entry as it was.
  void chooseFormFile(const LienKind& k) {
    Update();
    rt::Control& file = Win().control(k.file);
    std::string chosen = file.use.text();
    // The chosen path goes into the format's entry as the user's value, and only whole.
    if (rt::fileDialog(kLienFormatTitle, chosen, kLienFormatFilter))
      rt::enterChosenPath(Win(), file, rt::clip(chosen), kLienFormatTitle);
    Win().display();
  }

  abc::FormFrame frame_;
};

// Deletes every "Lien Waivers" row after the first in file order, in one transaction; false (shown) when
// one could not be read or deleted, with nothing deleted.
bool deleteSurplusLienRows() {
  // Works in two passes: the scan collects the LimitID of each surplus row, then the rows are
  // deleted by key. With matching rows 4, 9 and 12 in file order, 4 stays and 9 and 12 are
  // deleted.
  const rt::FileDecl& file = kesdata::APLIMITS_DECL;
  std::vector<rt::ULong> surplus;
  {
    // The inner block ends the scan before the first delete, so no rows are removed from under an
    // open scan.
    bool first = true;
    rt::Scan rows(file);
    while (rows.next())
      if (APL.Report == kLienWaiverRow) {
        if (!first) surplus.push_back(APL.LimitID);
        first = false;
      }
    // The loop also ends on a read error, and a list cut short must not be acted on.
    if (rows.failed()) {
      rt::message(rows.message(), "Lien Release Forms", rt::icon::Hand);
      return false;
    }
  }
  // The usual case: with no row or a single one, no transaction is started.
  if (surplus.empty()) return true;
  rt::beginStepTransaction({&file});
  if (rt::ErrorCode() != 0) {
    rt::message(rt::Error() + " Logging out APLimits", "Lien Release Forms", rt::icon::Hand);
    return false;
  }
  for (rt::ULong id : surplus) {
    // Clears what the scan or the previous pass left in the buffer, so that LimitID alone
    // identifies the row to fetch.
    rt::CLEAR(file);
    APL.LimitID = id;
    rt::GET(kesdata::APL_Key::KeyLimitID);
    if (rt::ErrorCode() == 0) rt::DELETE(file);
    // Covers both steps, since the delete is tried only after a successful read. A row that has
    // disappeared since the scan therefore also stops the run.
    if (rt::ErrorCode() != 0) {
      // The message is built before the rollback, which is a file operation of its own and may
      // replace the error being reported.
      const std::string why = rt::fileErrorMessage("Deleting", file);
      rt::ROLLBACK();
      rt::message(why, "Lien Release Forms", rt::icon::Hand);
      return false;
    }
  }
  rt::COMMIT();
  if (rt::ErrorCode() != 0) {
    rt::message(rt::fileErrorMessage("Deleting", file), "Lien Release Forms", rt::icon::Hand);
    return false;
  }
  return true;
}

}  // namespace

// Acts on the GLOBALREQUEST its caller has set. A delete request is answered with the standard
// error and a cancelled response, without building a window.
void LienWaiverSetup() {
  if (abc::GLOBALREQUEST == abc::DeleteRecord) {
    // The company keeps its one row: this form deletes none.
    abc::GLOBALREQUEST = 0;
    abc::ErrorsInForce().Throw(abc::MsgDeleteIllegal);
    abc::GLOBALRESPONSE = abc::RequestCancelled;
    return;
  }
  rt::Window window("Lien Waiver Form Selection");
  window.icon = "ap.ico";
  abc::BuildFormControls(window, kLienWaiverForm);
  // Declared after the window it refers to, so it is destroyed first.
  LienWaiverWindow manager(window);
  manager.Run();
}

// Leaves at once, after a message, when the file cannot be opened or the surplus rows cannot be
// removed, so the form never opens on an uncertain row.
void EditLienWaiverRow() {
  const rt::FileDecl& file = kesdata::APLIMITS_DECL;
  rt::OpenFiles open({&file});
  if (!open.ok()) {
    rt::message(open.message(), "Lien Release Forms", rt::icon::Hand);
    return;
  }
  if (!deleteSurplusLienRows()) return;
  rt::CLEAR(file);
  APL.Report = kLienWaiverRow;
  // Positions by key at the first row whose Report is equal to or after the wanted name; NEXT then
  // reads it.
  rt::SET(kesdata::APL_Key::KeyReport, kesdata::APL_Key::KeyReport);
  rt::NEXT(file);
  // Success of NEXT is not enough: when the wanted row is absent, it can return the one that
  // follows in key order.
  const bool found = rt::ErrorCode() == 0 && APL.Report == kLienWaiverRow;
  // Drops the values of an unrelated row, which would otherwise carry over into the insert.
  if (!found) rt::CLEAR(file);
  abc::GLOBALREQUEST = found ? abc::ChangeRecord : abc::InsertRecord;
  LienWaiverSetup();
}

namespace {
const abc::DescribedWindow kLienWaiverDescribed{kLienWaiverForm};
}  // namespace

}  // namespace kesm2
