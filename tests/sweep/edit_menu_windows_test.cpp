// The edit menu in the window procedures that offer it, each opened through its export (or the window that
// opens it) on the sample company, as a user opens it: a right click on an entry with a selection, the
// clipboard holding a value the entry cannot keep, offers Copy, Cut and Paste; Paste hands the text to the
// entry rule, which refuses it with its message and stores nothing. And the windows that do not offer it
// leave the right button to the window runtime.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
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
       R"({"press": "?Cancel"}, {"close": true}, {"close": true}, {"close": true})"},
      {"UpdatePDSubDet", "UPDATEPDSUBDET@F", 1, "", "?PDSD:Item", "Tax \xE2\x98\x83 \xE4\xB8\xAD", kInvalidCharacter},
      {"UpdatePDSub", "UPDATEPDSUB@F", 1, "", "?PDS:Revision", "abc", kRangeError},
      {"UpdatePunchList", "UPDATEPUNCHLIST@F", 1, "", "?PDP:InspectedDate", "133120", kInvalidDate},
      {"UpdatePDCalls", "UPDATEPDCALLS@F", 1, "", "?PDC:Date", "2021-01-01", kInvalidDate},
      {"UpdatePDRFI", "UPDATEPDRFI@F", 1, "", "?PDR:RFIDate", "133120", kInvalidDate},
      {"UpdatePRPostings", "UPDATEPRPOSTINGS@F", 0, "", "?SYS:REGULARHOURLIMIT", "abc", kRangeError},
      {"SetupOptionsSO", "SETUPOPTIONSSO@F", 0, "", "?SYS:ORNEXTORDER", "1234567890123456789012345678901234567890", kRangeError},
      {"SetupOptionsPO", "SETUPOPTIONSPO@F", 0, "", "?SYS:DEFAULTPOTAXRATE", "1,5", kRangeError},
      {"SetupOptionsMisc", "SETUPOPTIONSMISC@F", 0, "", "?LOC:EMAILPORT", "70000", kRangeError},
      {"SetupOptionsJC", "SETUPOPTIONSJC@F", 0, "", "?SYS:SuperintendentTitle", kEmoji, kInvalidCharacter},
      {"SetupOptionsIN", "SETUPOPTIONSIN@F", 0, "", "?SYS:NEXTINTICKET", "abc", kRangeError},
      {"SetupOptionsGL", "SETUPOPTIONSGL@F", 0, "", "?SYS:Segment1Digits", "11", kRangeError},
      {"SetupOptionsEQ", "SETUPOPTIONSEQ@F", 0, "", "?SYS:EquipmentExpense", kEmoji, kInvalidCharacter},
      {"SetupOptionsCS", "SETUPOPTIONSCS@F", 0, "", "?SYS:SALESTAXBATCH", "abc", kRangeError},
      {"SetupOptionsCC", "SETUPOPTIONSCC@F", 0, R"({"set": "?SYS:CREDITCARDSYSTEM", "value": "1"}, )", "?SYS:MerchantNo",
       kEmoji, kInvalidCharacter},
      {"SetupOptionsAR", "SETUPOPTIONSAR@F", 0, "", "?SYS:FINANCECHARGERATE", "abc", kRangeError},
      {"SetupOptionsAP", "SETUPOPTIONSAP@F", 0, R"({"select": "?Sheet", "text": "Checks & Due Terms"}, )", "?SYS:APDUEDAYS", "abc", kRangeError},
      {"UpdateZipTaxImport", "BROWSETAXCODES@F", 0, R"({"press": "?IMPORT"}, {"press": "?INSERT"}, )", "?JCL:NameFrom",
       kEmoji, kInvalidCharacter, R"({"close": true}, {"close": true}, {"close": true})"},
      {"UpdateTaxStates", "UPDATETAXSTATES@F", 1, "", "?PRS:SalesTaxRate", "12,5", kRangeError},
      {"UpdateARTCode", "UPDATEARTCODE@F", 1, "", "?ART:Description", kEmoji, kInvalidCharacter},
      {"LienWaiverSetup", "LIENWAIVERSETUP@F", 0, R"({"set": "?APL:PAYSTATUSOPEN", "value": "3"}, )",
       "?APL:LienCPFilename", kEmoji, kInvalidCharacter},
      {"TailorCurrentPeriod", "TAILORCURRENTPERIOD@F", 0, "", "?SYS:CurrentFiscalPeriod", "abc", kRangeError},
      {"SetupCompany", "SETUPCOMPANY@F", 0, "", "?SYS:Address1", kEmoji, kInvalidCharacter},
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
