// The edit menu in the window procedures that offer it, each opened through its export (or the window that
// opens it) on the sample company, as a user opens it: a right click on an entry with a selection, the
// clipboard holding a value the entry cannot keep, offers Copy, Cut and Paste; Paste hands the text to the
// entry rule, which refuses it with its message and stores nothing. And the windows that do not offer it
// leave the right button to the window runtime.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <utility>
#include <string>
#include <vector>

#include "kesm2/frame/edit_menu_windows.h"
#include "kesm2/frame/library.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/services/clipboard.h"
#include "platform/runtime/window/scripted.h"
#include "platform/runtime/window/window.h"
#include "tests/support/company.h"

namespace {

using nlohmann::json;

struct MenuWindow {
  const char* procedure;
  const char* exportName;
  int request;         // what the caller puts into GLOBALREQUEST (1: insert)
  std::string before;  // steps that open the window from the export's own, and show the entry
  const char* entry;
  const char* clipboard;  // a value the entry cannot keep
  const char* caption;    // the entry rule's refusal
  // Cut and Paste in place: the entry (on the tab the steps show, after steps of its own), the text pasted
  // over its whole text and what its variable then holds, and what it holds after a cut of the first four
  // characters shown.
  struct InPlace {
    const char* entry;
    const char* pasted;
    const char* pastedHeld;
    const char* cutHeld;
    std::string before = "";
  } inPlace;
  std::string after = R"({"close": true})";  // back out to the end of the run
};

const char* const kEmoji = "Boss \xF0\x9F\x91\xB7";
const char* const kInvalidCharacter = "Invalid Character";
const char* const kRangeError = "Range Error";
const char* const kInvalidDate = "Invalid Date";

const std::string kFilterElement =
    R"({"expand": "?RELTREE", "row": 7}, {"select": "?RELTREE", "text": "Job Listing"}, {"press": "?CHANGE"},
       {"select": "?SHEET1", "text": "Filter Records"}, {"press": "?INSERT:2"},
       {"set": "?CRL:FieldName", "value": "Job Name"}, {"set": "?CRL:Operator", "value": "is equal to"}, )";

const std::vector<MenuWindow>& menuWindows() {
  static const std::vector<MenuWindow> rows{
      {"UpdateCRLimits", "BROWSECOLVANE@F", 0, kFilterElement, "?CRL:StringValue1", kEmoji, kInvalidCharacter,
       {"?CRL:StringValue1", "Kestrel", "Kestrel", "rel"},
       R"({"press": "?Cancel"}, {"close": true}, {"close": true}, {"close": true})"},
      {"UpdatePDSubDet", "UPDATEPDSUBDET@F", 1, "", "?PDSD:Item", "Tax \xE2\x98\x83 \xE4\xB8\xAD", kInvalidCharacter,
       {"?PDSD:Item", "Pump house", "Pump house", " house"}},
      {"UpdatePDSub", "UPDATEPDSUB@F", 1, "", "?PDS:Revision", "abc", kRangeError,
       {"?PDS:Revision", "12", "12", "0"}},
      {"UpdatePunchList", "UPDATEPUNCHLIST@F", 1, "", "?PDP:InspectedDate", "133120", kInvalidDate,
       {"?PDP:InspectedDate", "03/16/20", "80067", "80067"}},
      {"UpdatePDCalls", "UPDATEPDCALLS@F", 1, "", "?PDC:Date", "2021-01-01", kInvalidDate,
       {"?PDC:Date", "03/16/20", "80067", "80067"}},
      {"UpdatePDRFI", "UPDATEPDRFI@F", 1, "", "?PDR:RFIDate", "133120", kInvalidDate,
       {"?PDR:RFIDate", "03/16/20", "80067", "80067"}},
      {"UpdatePRPostings", "UPDATEPRPOSTINGS@F", 0, "", "?SYS:REGULARHOURLIMIT", "abc", kRangeError,
       {"?SYS:REGULARHOURLIMIT", "45", "45", "0"}},
      {"SetupOptionsSO", "SETUPOPTIONSSO@F", 0, "", "?SYS:ORNEXTORDER", "1234567890123456789012345678901234567890", kRangeError,
       {"?SYS:ORNEXTORDER", "123456", "123456", "56"}},
      {"SetupOptionsPO", "SETUPOPTIONSPO@F", 0, "", "?SYS:DEFAULTPOTAXRATE", "1,5", kRangeError,
       {"?SYS:DEFAULTPOTAXRATE", "7.125", "7.125", "5"}},
      {"SetupOptionsMisc", "SETUPOPTIONSMISC@F", 0, "", "?LOC:EMAILPORT", "70000", kRangeError,
       {"?LOC:EMAILPORT", "2525", "2525", "0"}},
      {"SetupOptionsJC", "SETUPOPTIONSJC@F", 0, "", "?SYS:SuperintendentTitle", kEmoji, kInvalidCharacter,
       {"?SYS:SuperintendentTitle", "Site Boss", "Site Boss", " Boss"}},
      {"SetupOptionsIN", "SETUPOPTIONSIN@F", 0, "", "?SYS:NEXTINTICKET", "abc", kRangeError,
       {"?SYS:NEXTINTICKET", "123456", "123456", "56"}},
      {"SetupOptionsGL", "SETUPOPTIONSGL@F", 0, "", "?SYS:Segment1Digits", "11", kRangeError,
       {"?SYS:RetainedEarnings", "39999999", "39999999", "9999"}},
      {"SetupOptionsEQ", "SETUPOPTIONSEQ@F", 0, "", "?SYS:EquipmentExpense", kEmoji, kInvalidCharacter,
       {"?SYS:EquipmentExpense", "59999999", "59999999", "9999"}},
      {"SetupOptionsCS", "SETUPOPTIONSCS@F", 0, "", "?SYS:SALESTAXBATCH", "abc", kRangeError,
       {"?SYS:SALESTAXBATCH", "4321", "4321", "0"}},
      {"SetupOptionsCC", "SETUPOPTIONSCC@F", 0, R"({"set": "?SYS:CREDITCARDSYSTEM", "value": "1"}, )", "?SYS:MerchantNo",
       kEmoji, kInvalidCharacter,
       {"?SYS:MerchantNo", "88776655", "88776655", "6655"}},
      {"SetupOptionsAR", "SETUPOPTIONSAR@F", 0, "", "?SYS:FINANCECHARGERATE", "abc", kRangeError,
       {"?SYS:AccountsReceivableTrade", "19999999", "19999999", "9999"}},
      {"SetupOptionsAP", "SETUPOPTIONSAP@F", 0, R"({"select": "?Sheet", "text": "Checks & Due Terms"}, )", "?SYS:APDUEDAYS", "abc", kRangeError,
       {"?SYS:AccountsPayable", "29999999", "29999999", "9999", R"({"select": "?Sheet", "row": 1}, )"}},
      {"UpdateZipTaxImport", "BROWSETAXCODES@F", 0, R"({"press": "?IMPORT"}, {"press": "?INSERT"}, )", "?JCL:NameFrom",
       kEmoji, kInvalidCharacter,
       {"?JCL:NameFrom", "rates.csv", "rates.csv", "s.csv"}, R"({"close": true}, {"close": true}, {"close": true})"},
      {"UpdateTaxStates", "UPDATETAXSTATES@F", 1, "", "?PRS:SalesTaxRate", "12,5", kRangeError,
       {"?PRS:SalesTaxRate", "6.25", "6.25", "0"}},
      {"UpdateARTCode", "UPDATEARTCODE@F", 1, "", "?ART:Description", kEmoji, kInvalidCharacter,
       {"?ART:Description", "County tax", "County tax", "ty tax"}},
      {"LienWaiverSetup", "LIENWAIVERSETUP@F", 0, R"({"set": "?APL:PAYSTATUSOPEN", "value": "3"}, )",
       "?APL:LienCPFilename", kEmoji, kInvalidCharacter,
       {"?APL:LienCPFilename", "waiver.rtf", "waiver.rtf", "er.rtf"}},
      {"TailorCurrentPeriod", "TAILORCURRENTPERIOD@F", 0, "", "?SYS:CurrentFiscalPeriod", "abc", kRangeError,
       {"?SYS:CurrentFiscalPeriod", "7", "7", "0"}},
      {"SetupCompany", "SETUPCOMPANY@F", 0, "", "?SYS:Address1", kEmoji, kInvalidCharacter,
       {"?SYS:Address1", "12 Main Street", "12 Main Street", "ain Street"}},
  };
  return rows;
}

std::vector<json> steps(const std::string& listed) {
  std::string text = listed;
  while (!text.empty() && (text.back() == ' ' || text.back() == ',' || text.back() == '\n')) text.pop_back();
  return json::parse("[" + text + "]").get<std::vector<json>>();
}

// The scripted operator that notes, each time the window holding the entry waits, what the entry's variable
// holds and what the entry shows, and whether the right button is registered there.
struct NotingOperator : rt::ScriptedOperator {
  std::string entry;
  std::vector<std::string> held, shown;
  std::vector<bool> rightButton;  // whether the right button reaches the window there
  void act(rt::Window& window) override {
    if (const rt::Control* c = window.find(entry)) {
      held.push_back(c->use.valid() ? c->use.text() : c->text);
      shown.push_back(c->displayText());
      rightButton.push_back(window.alerted(rt::key::MouseRight) || c->alerted(rt::key::MouseRight));
    }
    rt::ScriptedOperator::act(window);
  }
};

class EditMenuWindows : public support::CompanyTest {
 protected:
  EditMenuWindows() : support::CompanyTest("edit-menu-windows", {.sample = true}) {}

  void SetUp() override {
    support::CompanyTest::SetUp();
    kesdata::INIPATH = dir;  // the workstation's settings go to the test's folder
    ASSERT_FALSE(kesdata::mirrorStoredCompanyRecord().failed());
    for (std::string_view name : kesdata::globalNames()) globals_.emplace_back(name, kesdata::findGlobal(name).text());
  }
  void TearDown() override {
    rt::setClipboard("");
    support::CompanyTest::TearDown();
  }

  // Runs the export by its name, as the host does for a user, under the operator.
  void runExport(const char* exportName, int request, const std::shared_ptr<rt::ScriptedOperator>& op) {
    for (const auto& [name, value] : globals_) kesdata::findGlobal(name).setText(value);
    kesdata::USERID = "ADM";
    kesm2::libraryLoad();
    rt::findExport("KESM2:INIT")->procedure();
    kesdata::GLOBALREQUEST = static_cast<rt::Byte>(request);
    {
      rt::OperatorScope scope(op);
      try {
        rt::findExport(exportName)->procedure();
        op->finish();
      } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
      }
    }
    rt::findExport("KESM2:KILL")->procedure();
    kesm2::libraryUnload();
  }

 private:
  std::vector<std::pair<std::string, std::string>> globals_;
};

TEST_F(EditMenuWindows, ARightClickOffersTheMenuAndPasteGoesThroughTheEntryRule) {
  for (const MenuWindow& w : menuWindows()) {
    SCOPED_TRACE(std::string(w.procedure) + " through " + w.exportName);
    auto op = std::make_shared<NotingOperator>();
    op->entry = w.entry;
    for (const json& s : steps(w.before)) op->step(s);
    // The right click on the entry, its first character selected.
    op->step({{"key", "MouseRight"}, {"control", w.entry}, {"x", 0}, {"y", 0}, {"selection", {1, 1}}});
    op->menu("&Paste");
    op->answer("", 1);
    for (const json& s : steps(w.after)) op->step(s);
    rt::setClipboard(w.clipboard);
    runExport(w.exportName, w.request, op);

    std::vector<std::string> dialogs;
    for (const auto& d : op->dialogs()) dialogs.push_back(d.request.caption + ": " + d.request.text);
    if (op->dialogs().size() < 2u || op->held.size() < 2u) {
      ADD_FAILURE() << "no menu and refusal: " << ::testing::PrintToString(dialogs);
      continue;
    }
    EXPECT_EQ(op->dialogs()[0].request.text, "&Copy|Cu&t|&Paste");
    EXPECT_EQ(op->dialogs()[1].request.caption, w.caption) << op->dialogs()[1].request.text;
    // The entry kept nothing of the paste, and shows the refused text to be mended.
    EXPECT_EQ(std::set<std::string>(op->held.begin(), op->held.end()).size(), 1u) << ::testing::PrintToString(op->held);
    EXPECT_NE(op->shown.back().find(w.clipboard), std::string::npos) << op->shown.back();
  }
}

// What the window does while the edit menu changes an entry: noted at each wait after a menu was answered.
struct AfterMenu {
  int eventCode = 0;
  std::string eventControl;
  std::size_t windowsOpen = 0;
  std::string held;
};

// The noting operator that also notes, at the first wait after each menu, which event the window handled
// last and how many windows are open, and counts the windows opened after the first menu.
struct InPlaceOperator : NotingOperator {
  bool menuAnswered = false, menuSeen = false;
  std::vector<AfterMenu> afterMenus;
  std::size_t windowsAtMenu = 0;
  std::vector<std::string> openedAfterMenu;
  void act(rt::Window& window) override {
    if (std::exchange(menuAnswered, false)) {
      const rt::Control* c = window.find(entry);
      const int control = window.event().control;
      afterMenus.push_back({window.event().code,
                            control > 0 && control <= window.lastControl() ? window.control(control).equate() : std::string(),
                            rt::openWindows().size(), c && c->use.valid() ? std::string(rt::clipView(c->use.text())) : ""});
    }
    NotingOperator::act(window);
  }
  rt::DialogAnswer answer(const rt::DialogRequest& request) override {
    if (request.kind == rt::DialogKind::Menu) {
      menuAnswered = menuSeen = true;
      windowsAtMenu = rt::openWindows().size();
    }
    // The entry rule's refusal of a cut (a date cut short): said, and taken note of.
    if (request.kind == rt::DialogKind::Message &&
        (request.caption == kInvalidCharacter || request.caption == kRangeError || request.caption == kInvalidDate)) {
      refusals.push_back(request.text);
      rt::DialogAnswer ok;
      ok.button = request.defaultButton;
      return ok;
    }
    return NotingOperator::answer(request);
  }
  std::vector<std::string> refusals;
  void windowOpened(const rt::Window& w) override {
    if (menuSeen) openedAfterMenu.push_back(w.title);
    NotingOperator::windowOpened(w);
  }
};

// Cut and Paste change the entry's value in place, as the menu's own text algebra leaves it, through the
// entry rule: the window runs no Accepted of the entry for them (its lookup of records, its check, its copy
// to other fields stay for the user's own accepting of the entry), and no window opens. A paste of a
// value the entry keeps, over the whole text, then a cut of its first four characters.
TEST_F(EditMenuWindows, CutAndPasteChangeTheValueInPlaceWithoutAcceptingTheEntry) {
  for (const MenuWindow& w : menuWindows()) {
    SCOPED_TRACE(std::string(w.procedure) + " through " + w.exportName + ", " + w.inPlace.entry);
    auto op = std::make_shared<InPlaceOperator>();
    op->entry = w.inPlace.entry;
    for (const json& s : steps(w.before)) op->step(s);
    for (const json& s : steps(w.inPlace.before)) op->step(s);
    op->step({{"key", "MouseRight"}, {"control", w.inPlace.entry}, {"x", 0}, {"y", 0}, {"selection", {1, 1024}}});
    op->menu("&Paste");
    op->step({{"key", "MouseRight"}, {"control", w.inPlace.entry}, {"x", 0}, {"y", 0}, {"selection", {1, 4}}});
    op->menu("Cu&t");
    for (const json& s : steps(w.after)) op->step(s);
    rt::setClipboard(w.inPlace.pasted);
    runExport(w.exportName, w.request, op);

    if (op->afterMenus.size() != 2u) {
      ADD_FAILURE() << "the menus were not both answered";
      continue;
    }
    EXPECT_TRUE(op->openedAfterMenu.empty()) << ::testing::PrintToString(op->openedAfterMenu);
    const char* const action[] = {"the paste", "the cut"};
    const std::string held[] = {w.inPlace.pastedHeld, w.inPlace.cutHeld};
    for (int i = 0; i < 2; ++i) {
      const AfterMenu& a = op->afterMenus[static_cast<std::size_t>(i)];
      // The last event the window handled before it waited again: the right click itself (a refusal: the
      // entry selected again), never an accept.
      EXPECT_NE(a.eventCode, rt::ev::Accepted) << action[i] << " ran the Accepted of " << a.eventControl;
      EXPECT_TRUE(a.eventCode == rt::ev::AlertKey || a.eventCode == rt::ev::Selected) << action[i] << ": event " << a.eventCode;
      EXPECT_EQ(a.windowsOpen, op->windowsAtMenu) << action[i];
      EXPECT_EQ(a.held, held[i]) << action[i];
    }
  }
}

// The table holds every window procedure that offers the menu, once each.
TEST(EditMenuWindowList, TheTableCoversEveryProcedureThatOffersTheMenu) {
  std::set<std::string> procedures;
  for (const MenuWindow& w : menuWindows()) {
    EXPECT_TRUE(kesm2::editMenuOffered(w.procedure)) << w.procedure;
    procedures.insert(w.procedure);
  }
  EXPECT_EQ(procedures.size(), 24u);
  EXPECT_EQ(menuWindows().size(), 24u);
}

// Windows that do not offer the menu (some of them with the keyboard navigator on) leave the right button
// to the window runtime: it is registered neither on the window nor on its entries.
TEST_F(EditMenuWindows, WindowsWithoutTheMenuLeaveTheRightButtonToTheRuntime) {
  struct Case {
    const char* exportName;
    const char* entry;
  };
  const Case cases[] = {
      {"SETUPREMINDERS@F", "?LOC:APINVOICESTOPAYDAYS"},
      {"UPDATEJOURNAL@F", "?SYS:JournalNumber"},
      {"SETUPVAT@F", "?SYS:VATAbbreviation"},
      {"FORCEJCDEFAULTS@F", "?FORCEBURDENPERCENT"},
      {"UPDATEDIRECTDEPOSITSETTINGS@F", "?SYS:PRDDCash"},
      {"EXPORTSETTINGS@F", "?EXPORTFILENAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exportName);
    auto op = std::make_shared<NotingOperator>();
    op->entry = c.entry;
    op->close();
    runExport(c.exportName, 0, op);
    EXPECT_EQ(op->rightButton, std::vector<bool>{false});
  }
}

}  // namespace
