// The options hub (SetupOptions) and the payroll setup hub (SetupOptionsPR) over one hub engine.
#include "kesm2/setup/options/setup_hub.h"

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <string>

#include "kesm2/frame/key_navigator.h"
#include "kesm2/frame/library_window.h"
#include "kesm2/setup/options/call_export.h"
#include "kesm2/setup/options/change_log.h"
#include "kesm2/setup/options/option_windows.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/user_record.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/files/userlog.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/workstation_ini.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"
#include "platform/runtime/window/operator.h"

namespace kesm2 {

namespace {

// Builds two menu windows from static button tables and opens the export behind whichever button
// is pressed. Each row supplies a button's control name, caption, icons, logged action text and
// export name; the constructor of the window class lays the rows out, and its accept handler looks
// the pressed button up in the same rows. What differs between the two hubs is attached as two
// callbacks, one run before the window opens and one asked first about each press. Both callbacks
// must be set before runHub starts the window.
constexpr std::array<HubButton, 14> kSetupOptions{{
    {"?GL", "General Ledger Setup", "gl.ico", "GLL.ico", "Setup General Ledger Options", "SETUPOPTIONSGL@F"},
    {"?AP", "Accounts Payable Setup", "ap.ico", "APL.ico", "Setup Accounts Payable Options", "SETUPOPTIONSAP@F"},
    {"?SO", "Sales Order Setup", "so.ico", "SOL.ico", "Setup Sales Order Options", "SETUPOPTIONSSO@F"},
    {"?AR", "Accounts Receivable Setup", "ar.ico", "ARL.ico", "Setup Accounts Receivable Options", "SETUPOPTIONSAR@F"},
    {"?PR", "Payroll Setup", "pr.ico", "PRL.ico", "Setup Payroll Options", "UPDATEPRSETUP@F"},
    {"?JC", "Job Costing Setup", "jc.ico", "JCL.ico", "Setup Job Costing Options", "SETUPOPTIONSJC@F"},
    {"?EQ", "Equipment Costing Setup", "eq.ico", "EQL.ico", "Setup Equipment Costing Options", "SETUPOPTIONSEQ@F"},
    {"?PO", "Purchase Order Setup", "po.ico", "POL.ico", "Setup Purchase Order Options", "SETUPOPTIONSPO@F"},
    {"?IN", "Inventory Setup", "in.ico", "INL.ico", "Setup Inventory Options", "SETUPOPTIONSIN@F"},
    {"?CS", "Cash Sales Setup", "pos.ico", "POSL.ico", "Setup Cash Sales Options", "SETUPOPTIONSCS@F"},
    {"?CC", "Credit Card Processing Setup", "cc.ico", {}, "Setup Credit Card Options", "SETUPOPTIONSCC@F"},
    {"?MISC", "Miscellaneous Setup", "setup.ico", {}, "Setup Miscellaneous Options", "SETUPOPTIONSMISC@F"},
    {"?CLOSE", "Close"},
    {"?REMINDERS", "Reminders Setup", "bell.ico", {}, "Setup Reminders", "SETUPREMINDERS@F"},
}};

// Row order is screen order from top to bottom. In captions "&&" shows as a single ampersand,
// while the action texts are plain log text and use one. SetupOptionsPR picks out "?STATE",
// "?FEDERAL" and "?TRAINING" by name, so renaming one here means changing it there as well.
constexpr std::array<HubButton, 10> kPayrollSetup{{
    {"?ACCOUNTS", "Accounts && Accrual Distribution", {}, {}, "Setup Payroll Accounts & Accrual Distribution",
     "UPDATEPRACCOUNTS@F"},
    {"?POSTINGS", "Postings && Paychecks", {}, {}, "Setup Payroll Postings & Paychecks", "UPDATEPRPOSTINGS@F"},
    {"?DEDUCTIONS", "Standard Deductions / Accruals", {}, {}, "Setup Payroll Standard Deductions", "BROWSEPRDED@F"},
    {"?OTHER", "Other Pay Types", {}, {}, "Setup Payroll Other Pay Types", "BROWSEPROTHER@F"},
    {"?FEDERAL", "Federal Taxes", {}, {}, "Setup Payroll Federal Taxes", "UPDATEPRFED@F"},
    {"?STATE", "State && Local Taxes", {}, {}, "Setup Payroll State & Local Taxes", "BROWSEPRSTATE@F"},
    {"?FRINGES", "Fringe Benefit Dictionary", {}, {}, "Setup Payroll Fringe Benefit Dictionary", "BROWSEPRFRINGE@F"},
    {"?UNIONS", "Unions", {}, {}, "Setup Payroll Unions", "BROWSEPRUNHD@F"},
    {"?TRAINING", "Play training video", "training.ico"},
    {"?CLOSE", "Close"},
}};

// The module buttons the setup right enables ("?PR" goes by the payroll setup right; "?REMINDERS" and
// "?CLOSE" always stay enabled).
constexpr std::string_view kSetupRightButtons[] = {"?GL", "?JC", "?AP", "?AR", "?EQ", "?PO",
                                                   "?IN", "?SO", "?CS", "?CC", "?MISC"};
// The buttons that close up into the place of the one before them when "?JC" is not there.
constexpr std::string_view kClosingUp[] = {"?EQ", "?PO", "?IN", "?CS", "?CC", "?MISC"};

constexpr int kButtonWidth = 160;
constexpr int kButtonHeight = 20;
constexpr int kMargin = 4;
constexpr std::string_view kLeadingBlanks = "            ";  // room for the icon left of the caption

bool isCanada() { return kesdata::COUNTRY.clipped() == "Canada"; }

// A hub window: its buttons laid out one under the other; a button logs and opens its export.
class HubWindow : public LibraryWindow {
 public:
  // The span is kept, not copied, so the button table must outlive the window; both tables are
  // static. The controls are created here because the opening callback already looks them up by
  // name.
  HubWindow(rt::Window& w, std::string procedure, std::span<const HubButton> buttons, bool leadingBlanks)
      : LibraryWindow(w, std::move(procedure)), buttons_(buttons) {
    addHubButtons(w, buttons, leadingBlanks);
    CancelControl = "?CLOSE";
  }

  std::function<void(HubWindow&)> opening;
  std::function<bool(const HubButton&)> pressed;  // a button of the hub's own; true when handled

  // The callback runs ahead of the base Open, so captions, positions and disabled buttons are
  // settled first.
  void Open() override {
    if (opening) opening(*this);
    LibraryWindow::Open();
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    for (const HubButton& b : buttons_) {
      // "?CLOSE" is passed over so that it falls through to the base class, which knows it as the
      // cancel control.
      if (!e.on(b.equate) || b.equate == "?CLOSE") continue;
      // The hub's own handler comes before the logging: when it returns true, neither the table's
      // action is logged nor its export opened, so the handler must do both itself if they are
      // wanted.
      if (pressed && pressed(b)) return abc::LevelBenign;
      if (!b.action.empty() && logsSetupActions()) LogSetupAction(b.action);
      if (!b.opens.empty()) callExport(b.opens);
      return abc::LevelBenign;
    }
    return LibraryWindow::TakeAccepted();
  }

 private:
  std::span<const HubButton> buttons_;
};

// Runs a hub with USERLOG open for its life; nothing escapes it.
void runHub(HubWindow& hub, std::string_view title) {
  try {
    // A failure to add the file marks the hub dead before Run is called.
    if (hub.AddFile(abc::relate(kesdata::USERLOG_DECL)) != abc::LevelBenign) hub.Dead = true;
    hub.Run();
  } catch (const std::exception& ex) {
    rt::message(std::string(hub.Procedure()) + ": " + rt::windowFailed(ex, hub.Win().title), std::string(title), rt::icon::Hand);
    hub.Kill();
  }
}

}  // namespace

std::span<const HubButton> setupOptionsButtons() { return kSetupOptions; }

std::span<const HubButton> payrollSetupButtons() { return kPayrollSetup; }

// Stacks the buttons in table order, the first at y = 4 and each next one kButtonPitch lower. The
// width comes to 160 + 2 * 4 = 168. After the loop y already lies a full pitch below the last
// button's top, so the height adds just the margin. Captions get leading blanks only when asked
// for and when the row has an icon, which leaves "Close" unpadded.
void addHubButtons(rt::Window& w, std::span<const HubButton> buttons, bool leadingBlanks) {
  int y = kMargin;
  for (const HubButton& b : buttons) {
    rt::Control& c = w.add(rt::ControlKind::Button, std::string(b.equate),
                           (leadingBlanks && !b.icon.empty() ? std::string(kLeadingBlanks) : "") + std::string(b.caption));
    c.icon = std::string(b.icon);
    c.pos = {kMargin, y, kButtonWidth, kButtonHeight};
    y += kButtonPitch;
  }
  w.pos.width = kButtonWidth + 2 * kMargin;
  w.pos.height = y + kMargin;
}

void closeUpForPrivateLabel(rt::Window& w) {
  w.hide("?JC");
  // A copy of the position, not a reference: it carries the free place along the chain of swaps.
  rt::Rect place = w.control("?JC").pos;
  // Each swap gives the button the free place and leaves its old one in `place`: "?EQ" moves to
  // where "?JC" was, "?PO" to where "?EQ" was, and so on to "?MISC". kClosingUp must therefore
  // stay in screen order.
  for (std::string_view eq : kClosingUp) std::swap(place, w.control(eq).pos);
  // "?CLOSE" stands directly below "?MISC" in the table, so one pitch up puts it in the place
  // "?MISC" has just left.
  w.control("?CLOSE").pos.y -= kButtonPitch;
  w.pos.height -= kButtonPitch;
}

// Any other set name, including the "Windows XP" default, leaves the icons from the table. Rows
// without a second icon, such as "?CC" and "?MISC", keep their first one, and buttons the window
// lacks are skipped.
void applyIconSet(rt::Window& w, std::string_view iconSet) {
  if (rt::clipView(iconSet) != "Institutio") return;
  for (const HubButton& b : kSetupOptions)
    if (!b.secondIcon.empty() && w.find(b.equate)) w.control(b.equate).icon = std::string(b.secondIcon);
}

void SetupOptions() {
  rt::Window w("Setup Accounting Options");
  w.icon = "setup.ico";
  HubWindow hub(w, "SetupOptions", kSetupOptions, true);
  hub.opening = [](HubWindow& h) {
    rt::Window& win = h.Win();
    if (kesdata::GENERIC != 0) closeUpForPrivateLabel(win);
    applyIconSet(win, rt::getIni("Marrowell Kestrin", "IconSet", "Windows XP", kesdata::workstationIni()));
    // The rights are read as the window opens and only disable buttons, so a user without them
    // still sees the full menu.
    const SetupRights rights = readSetupRights(kesdata::USERID.clipped());
    if (!rights.setup)
      for (std::string_view eq : kSetupRightButtons) win.disable(eq);
    // Tested apart from the setup right: a user with only the payroll setup right keeps "?PR"
    // while the other module buttons are disabled.
    if (!rights.payrollSetup) win.disable("?PR");
    win.select("?CLOSE");
  };
  runHub(hub, "Setup Accounting Options");
}

void SetupOptionsPR() {
  rt::Window w("Payroll Setup");
  w.icon = "pr.ico";
  w.pos.x = kesdata::STARTX;
  w.pos.y = kesdata::STARTY + 105;
  HubWindow hub(w, "SetupOptionsPR", kPayrollSetup, false);
  hub.opening = [](HubWindow& h) {
    // Only the caption changes; the button still logs and opens what its table row says.
    if (isCanada()) h.Win().control("?STATE").text = "Provincial Taxes";
  };
  hub.pressed = [&hub](const HubButton& b) {
    // This row has neither an action nor an export, so without this branch a press would do
    // nothing.
    if (b.equate == "?TRAINING") {
      mods::PLAYTRAINING("SUPRAccounts");
      hub.Win().pressKey(rt::key::Tab);
      return true;
    }
    // Returning true bypasses the common path, so the action is logged here, before the Canadian
    // window opens. Elsewhere the handler returns false and the table's UPDATEPRFED@F is opened.
    if (b.equate == "?FEDERAL" && isCanada()) {
      // The action text stays the same whatever the country; only the window differs.
      if (logsSetupActions()) LogSetupAction(b.action);
      callExport("UPDATEPRFEDCANADA@F");
      return true;
    }
    return false;
  };
  runHub(hub, "Payroll Setup");
}

}  // namespace kesm2
