// The general-ledger options: the account structure's example and checks, the hand-over to the account
// lengthening, the departments, the standard statement, the paper trail and the journal number, the
// change log and the globals OK refreshes.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "kesm2/setup/options/ledger_structure.h"
#include "kesm2/setup/state/setup_state.h"
#include "platform/kesdata/files/glgroup.h"
#include "platform/kesdata/files/glstmt.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/store.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace setup_test;
using kesdata::SYS;

TEST(LedgerStructure, ExampleAndFaults) {
  struct Case {
    int s1, s2, s3;
    const char* example;
    const char* fault;  // "" when the structure stands
  };
  const Case cases[] = {
      {5, 2, 3, "99999 99 999", ""},
      {5, 0, 0, "99999  ", ""},
      {10, 0, 0, "9999999999  ", ""},
      {4, 0, 3, "9999  999", "Segment 3 cannot contain a value if Segment 2 is set to 0"},
      {6, 3, 2, "999999 999 99", "The total of all segment lengths cannot exceed 10 digits"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kesm2::accountStructureExample(c.s1, c.s2, c.s3), c.example) << c.s1 << c.s2 << c.s3;
    const auto fault = kesm2::segmentLengthFault(c.s1, c.s2, c.s3);
    EXPECT_EQ(fault ? fault->text : "", c.fault) << c.s1 << c.s2 << c.s3;
  }
}

class LedgerOptionsTest : public SetupTest {
 protected:
  LedgerOptionsTest() : SetupTest("ledger-options") {}
  void SetUp() override {
    SetupTest::SetUp();
    kesdata::ACCNUMLEN = {0, 0, 0};
  }
  void addSetupUser() override {
    addUser("ADM", "Ada", "Admin", [] {
      giveSetupRights();
      kesdata::USR.SetUpAccountsRight = 1;
      kesdata::USR.DesignStatementsRight = 1;
    });
  }
  // The one company record, with these digits.
  static void company(int s1, int s2, int s3, const std::function<void()>& more = {}) {
    const bool opened = !rt::isOpen(kesdata::SYSTEMS_DECL);
    if (opened) rt::OPEN(kesdata::SYSTEMS_DECL);
    {
      rt::Scan all(kesdata::SYSTEMS_DECL);
      while (all.next()) support::DELETE(kesdata::SYSTEMS_DECL);
    }
    if (opened) rt::CLOSE(kesdata::SYSTEMS_DECL);
    support::addRecord(kesdata::SYSTEMS_DECL, [&] {
      SYS.CompanyName = "Acme";
      SYS.Segment1Digits = static_cast<rt::Byte>(s1);
      SYS.Segment2Digits = static_cast<rt::Byte>(s2);
      SYS.Segment3Digits = static_cast<rt::Byte>(s3);
      if (more) more();
    });
  }
  static std::string digits(const kesdata::SYSTEMS_Record& r) {
    return std::to_string(r.Segment1Digits) + "-" + std::to_string(r.Segment2Digits) + "-" +
           std::to_string(r.Segment3Digits);
  }
  std::shared_ptr<rt::ScriptedOperator> runLedger(const std::function<void(rt::ScriptedOperator&)>& script) {
    return run(script, [] { kesm2::SetupOptionsGL(); });
  }
  // The steps of the lengthening window that add "0" at the end and commit.
  static void lengthen(rt::ScriptedOperator& s) {
    s.answer("You have chosen to increase the total number of digits", "&Yes")
        .expectWindow("Change G/L Account Digits")
        .press("?PROCEED")
        .answer("will be added to the end of each account number", "&Yes")
        .answer("Account Numbers have been successfully updated.", 1);
  }
};

// The structure is refused on OK and when the focus enters an account field; a spin's clicks redraw the
// example.
TEST_F(LedgerOptionsTest, StructureRefusedOnOkAndOnEnteringAnAccount) {
  company(5, 2, 2);
  auto shown = runLedger([](rt::ScriptedOperator& s) {
    s.expectWindow("General Ledger Setup Options  (Acme)")
        .expect("?EXAMPLE", {{"value", "99999 99 99"}})
        .key("Up", "?SYS:Segment3Digits")
        .expect("?EXAMPLE", {{"value", "99999 99 999"}})
        .set("?SYS:Segment1Digits", "6")
        .press("?OK")
        .answer("The total of all segment lengths cannot exceed 10 digits", 1)
        .set("?SYS:RetainedEarnings", "")
        .answer("The total of all segment lengths cannot exceed 10 digits", 1)
        .set("?SYS:Segment1Digits", "4")
        .set("?SYS:Segment2Digits", "0")
        .press("?OK")
        .answer("Segment 3 cannot contain a value if Segment 2 is set to 0", 1)
        .press("?Cancel");
  });
  ASSERT_EQ(shown->dialogs().size(), 3u);
  for (const auto& d : shown->dialogs()) EXPECT_EQ(d.request.caption, "INVALID SEGMENT LENGTHS");
  EXPECT_EQ(digits(systemsRecords().at(0)), "5-2-2");
}

// With accounts on file (4-2-3): a total kept saves without a question, a smaller one is refused, a larger
// one asks and No puts the digits and ACCNUMLEN back; departments without their segment stop the OK
// before any question; department segment 1 is refused and set to 0.
TEST_F(LedgerOptionsTest, DigitChangesWithAccountsOnFile) {
  addAccount("100000001");
  struct Case {
    const char* name;
    std::function<void(rt::ScriptedOperator&)> steps;
    const char* stored;  // the digits on file afterwards
  };
  auto digitsTo = [](rt::ScriptedOperator& s, const char* s1, const char* s2, const char* s3) {
    s.set("?SYS:Segment1Digits", s1).set("?SYS:Segment2Digits", s2).set("?SYS:Segment3Digits", s3);
  };
  const Case cases[] = {
      {"moved", [&](rt::ScriptedOperator& s) { digitsTo(s, "3", "3", "3"); s.press("?OK"); }, "3-3-3"},
      {"reduced", [&](rt::ScriptedOperator& s) {
         digitsTo(s, "4", "2", "2");
         s.press("?OK").answer("You cannot reduce the total number of digits", 1).press("?Cancel");
       }, "4-2-3"},
      {"declined", [&](rt::ScriptedOperator& s) {
         digitsTo(s, "4", "2", "4");
         s.set("?SYS:RetainedEarnings", "")  // ACCNUMLEN follows the screen
             .press("?OK")
             .answer("You have chosen to increase the total number of digits", "&No")
             .expect("?SYS:Segment3Digits", {{"value", "3"}})
             .expect("?EXAMPLE", {{"value", "9999 99 999"}})
             .press("?Cancel");
       }, "4-2-3"},
      {"departments", [&](rt::ScriptedOperator& s) {
         digitsTo(s, "4", "2", "4");
         s.check("?SYS:IncomeStatementDepartments", true)
             .set("?SYS:DepartmentSegment", "1")
             .answer("the department segment must be either segment 2 or segment 3", 1)
             .expect("?SYS:DepartmentSegment", {{"value", "0"}})
             .press("?OK")
             .answer("but have not indicated which account number segment", 1)
             .press("?Cancel");
       }, "4-2-3"},
  };
  for (const Case& c : cases) {
    company(4, 2, 3);
    kesdata::ACCNUMLEN = {4, 2, 3};
    runLedger(c.steps);
    EXPECT_EQ(digits(systemsRecords().at(0)), c.stored) << c.name;
    EXPECT_EQ(kesdata::ACCNUMLEN, (std::array<rt::Byte, 3>{static_cast<rt::Byte>(c.stored[0] - '0'),
                                                             static_cast<rt::Byte>(c.stored[2] - '0'),
                                                             static_cast<rt::Byte>(c.stored[4] - '0')}))
        << c.name;
  }
}

// Yes lengthens every account and the OK goes on; an empty options file gets its record from the
// lengthening and the OK rewrites it (one record).
TEST_F(LedgerOptionsTest, LengtheningHandOver) {
  for (bool emptyFile : {false, true}) {
    SCOPED_TRACE(emptyFile ? "empty options file" : "company record");
    company(4, 2, 3);
    if (emptyFile) {
      rt::OpenFiles f({&kesdata::SYSTEMS_DECL});
      rt::Scan all(kesdata::SYSTEMS_DECL);
      while (all.next()) support::DELETE(kesdata::SYSTEMS_DECL);
    }
    {
      rt::OpenFiles f({&kesdata::GLMASTER_DECL});
      rt::Scan all(kesdata::GLMASTER_DECL);
      while (all.next()) support::DELETE(kesdata::GLMASTER_DECL);
    }
    // The defaults of a new record are 5-0-0: its accounts have 5 digits.
    addAccount(emptyFile ? "10001" : "100000001");
    runLedger([&](rt::ScriptedOperator& s) {
      s.set("?SYS:Segment3Digits", emptyFile ? "0" : "4");
      if (emptyFile) s.set("?SYS:Segment2Digits", "1");
      s.press("?OK");
      lengthen(s);
    });
    const auto rows = systemsRecords();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(digits(rows[0]), emptyFile ? "5-1-0" : "4-2-4");
    EXPECT_EQ(kesdata::ACCNUMLEN[emptyFile ? 1 : 2], emptyFile ? 1 : 4);
    EXPECT_EQ(kesm2::setup().DigitsConversionDone, 1);
    std::vector<std::string> accounts =
        support::fileRows(kesdata::GLMASTER_DECL, [] { return kesdata::GLM.AccountNumber.clip(); });
    EXPECT_EQ(accounts, (std::vector<std::string>{emptyFile ? "100010" : "1000000010"}));
  }
}

// Multiple designs turned on: one standard statement with the company's 25 line items, statement 1's line
// items moved to it; a second OK creates nothing. A failing move leaves the designs, the line items and the
// record as they were, and after a committed lengthening a further OK does not lengthen again.
TEST_F(LedgerOptionsTest, StandardStatement) {
  auto addStatement = [](int id, int multiCompany) {
    support::addRecord(kesdata::GLSTMT_DECL, [&] {
      kesdata::GLS.StatementID = static_cast<rt::UShort>(id);
      kesdata::GLS.Description = "Consolidated";
      kesdata::GLS.MultiCompany = static_cast<rt::Byte>(multiCompany);
    });
  };
  auto addItem = [](int group, int statement) {
    support::addRecord(kesdata::GLGROUP_DECL, [&] {
      rt::AUTOINC(kesdata::GLGROUP_DECL);
      kesdata::GLG.GroupID = static_cast<rt::UShort>(group);
      kesdata::GLG.StatementID = static_cast<rt::UShort>(statement);
    });
  };
  auto statements = [] {
    return support::fileRows(kesdata::GLSTMT_DECL, [] {
      std::string row = std::to_string(kesdata::GLS.StatementID) + " " + kesdata::GLS.Description.clip() + " " +
                        kesdata::GLS.UserID.clip();
      for (rt::UShort g : kesdata::GLS.OverviewGroup) row += " " + std::to_string(g);
      return row;
    });
  };
  auto items = [] {
    return support::fileRows(kesdata::GLGROUP_DECL, [] {
      return std::to_string(kesdata::GLG.GroupID) + ":" + std::to_string(kesdata::GLG.StatementID);
    });
  };
  company(4, 2, 3, [] {
    for (std::size_t i = 0; i < SYS.OverviewGroup.size(); ++i) SYS.OverviewGroup[i] = static_cast<rt::UShort>(i + 1);
  });
  addStatement(1, 1);
  addItem(7, 1);
  addItem(8, 1);
  addItem(9, 3);
  runLedger([](rt::ScriptedOperator& s) { s.check("?SYS:MultipleStatements", true).press("?OK"); });
  auto designs = statements();
  ASSERT_EQ(designs.size(), 2u);
  EXPECT_EQ(designs[1], "2 Standard Financial Statement ADM 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25");
  EXPECT_EQ(items(), (std::vector<std::string>{"7:2", "8:2", "9:3"}));
  EXPECT_EQ(systemsRecords().at(0).MultipleStatements, 1);
  // Already on: nothing more.
  runLedger([](rt::ScriptedOperator& s) { s.press("?OK"); });
  EXPECT_EQ(statements().size(), 2u);

  // A failing move: nothing is written. Then the same after a committed lengthening: the lengthened
  // digits stay and a further OK offers no second lengthening.
  company(4, 2, 3);
  {
    rt::OpenFiles f({&kesdata::GLSTMT_DECL, &kesdata::GLGROUP_DECL});
    rt::Scan all(kesdata::GLGROUP_DECL);
    while (all.next()) kesdata::GLG.StatementID = 1, support::PUT(kesdata::GLGROUP_DECL);
    rt::CLEAR(kesdata::GLSTMT_DECL);
    kesdata::GLS.StatementID = 2;
    rt::GET(kesdata::GLS_Key::KeyStatementID);
    support::DELETE(kesdata::GLSTMT_DECL);
  }
  const auto designsBefore = statements();
  const auto itemsBefore = items();
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(rt::threadConnection(),
                         "CREATE TEMP TRIGGER refuse_move BEFORE UPDATE ON main.GLGROUP "
                         "BEGIN SELECT RAISE(ABORT, 'injected'); END",
                         nullptr, nullptr, &error),
            SQLITE_OK)
      << (error ? error : "");
  kesdata::GLO_LOGUSERACTIVITY = 2;
  runLedger([](rt::ScriptedOperator& s) {
    s.check("?SYS:MultipleStatements", true).press("?OK").answer("Saving GLGroup", 1).press("?Cancel");
  });
  EXPECT_EQ(statements(), designsBefore);
  EXPECT_EQ(items(), itemsBefore);
  EXPECT_EQ(systemsRecords().at(0).MultipleStatements, 0);
  EXPECT_TRUE(logRows().empty());

  addAccount("100000001");
  runLedger([](rt::ScriptedOperator& s) {
    s.check("?SYS:MultipleStatements", true).set("?SYS:Segment3Digits", "4").press("?OK");
    lengthen(s);
    s.answer("Saving GLGroup", 1)
        .press("?OK")  // no second lengthening is offered
        .answer("Saving GLGroup", 1)
        .press("?Cancel");
  });
  sqlite3_exec(rt::threadConnection(), "DROP TRIGGER refuse_move", nullptr, nullptr, nullptr);
  EXPECT_EQ(statements(), designsBefore);
  EXPECT_EQ(items(), itemsBefore);
  EXPECT_EQ(digits(systemsRecords().at(0)), "4-2-4") << "the lengthening wrote its digits";
  EXPECT_EQ(kesdata::ACCNUMLEN[2], 4) << "the lengthened accounts keep their digits";
}

// Every option changed once: the change log in its order and words, the record, the globals, the journal
// number typed through Ctrl+Alt+J, the paper trail chosen in its window; DECIMALVARIABLE cleared.
TEST_F(LedgerOptionsTest, ChangeLogRecordAndGlobals) {
  for (const char* a : {"3000", "3100", "3200", "3300", "9999"}) addAccount(a);
  company(5, 2, 3, [] {
    SYS.RetainedEarnings = "3000";
    SYS.CurrentEarnings = "3100";
    SYS.COUNTRY = 1;
    SYS.CURRENCY = 3;
    SYS.ADVISEPOSTING = 2;
    SYS.Unnamed5989 = 1;
    SYS.ProjectManagerTitle = "Lead";
    SYS.JobNumberDigits = 6;
  });
  kesdata::GLO_LOGUSERACTIVITY = 2;
  kesdata::DECIMALVARIABLE = rt::Decimal(7);
  kesdata::PREVIEWPOSTINGREPORTS = 0;
  runLedger([](rt::ScriptedOperator& s) {
    s.set("?SYS:Segment1Digits", "4")
        .set("?SYS:Segment2Digits", "3")
        .set("?SYS:RetainedEarnings", "3200")
        .set("?SYS:CurrentEarnings", "3300")
        .set("?SYS:MissingAccounts", "9999")
        .check("?SYS:IncomeStatementDepartments", true)
        .set("?SYS:DepartmentSegment", "2")
        .check("?SYS:ForcePostingDateMatch", true)
        .press("?PaperTrail")
        .expectWindow("Preferences for Creating a Paper Trail")
        .expect("?MOD:PreviewConfirmation", {{"caption", "Print Final Sheet (Confirmation)"}})
        .check("?MOD:PreviewConfirmation", true)
        .set("?PostingPreference", "P")
        .expect("?MOD:PreviewConfirmation",
                {{"caption", "Preview Final Sheet (Confirmation) with the Option to Print"}, {"checked", true}})
        .check("?MOD:PreviewChecks", true)
        .check("?MOD:SeparatePostingReports", true)
        .press("?Cancel")  // keeps the choices
        .key("Ctrl+Alt+J", "?SYS:MissingAccounts")
        .expectWindow("Adjust the Journal Number")
        .set("?SYS:JournalNumber", "4711")
        .press("?OK")
        .press("?OK");
  });
  const std::vector<std::string> expected{
      "Segment 1 Digits changed from 5 to 4",
      "Segment 2 Digits changed from 2 to 3",
      "Retained Earnings account changed from 3000 to 3200",
      "Current Earnings account changed from 3100 to 3300",
      "Missing Accounts account changed from  to 9999",
      "Turned on Departmentalized Income Statement",
      "Department Segment changed from 0 to 2",
      "Turned on Force Posting Date to Match Fiscal Period",
      "Set Paper Trail Option to 'Paperless - Preview Posting Reports with the Option to Print'",
      "Turned on option to generate separate report previews for individual posting reports",
      "Turned on Final Posting Report Sheet",
      "Set to Preview Checks",
  };
  std::vector<std::string> details;
  for (const LogRow& r : logRows()) {
    EXPECT_EQ(r.action, "Setup Accounting Options GL");
    details.push_back(r.detail);
  }
  EXPECT_EQ(details, expected);
  const auto sys = systemsRecords().at(0);
  EXPECT_EQ(sys.JournalNumber, 4711u);
  EXPECT_EQ(sys.PreviewPostingReports, 1);
  EXPECT_EQ(sys.PreviewChecks, 1);
  using namespace kesdata;
  EXPECT_EQ(ACCNUMLEN, (std::array<rt::Byte, 3>{4, 3, 3}));
  EXPECT_EQ(JOBIDLEN, 6);
  EXPECT_EQ(DEPARTMENTSEGMENT, 2);
  EXPECT_EQ(PREVIEWPOSTINGREPORTS, 1);
  EXPECT_EQ(SEPARATEPOSTINGREPORTS, 1);
  EXPECT_EQ(PREVIEWCONFIRMATION, 1);
  EXPECT_EQ(PREVIEWCHECKS, 1);
  EXPECT_EQ(COUNTRY.clip(), "Canada");
  EXPECT_EQ(GLO_CURRENCY, 3);
  EXPECT_EQ(ADVISEPOSTING, 2);
  EXPECT_EQ(ADVISEBACKUP, 1);
  EXPECT_EQ(GLO_PROJECTMANAGERTITLE.clip(), "Lead");
  EXPECT_EQ(DECIMALVARIABLE.value(), rt::Decimal(0));
}

// Cancel keeps the record and the globals: the journal number, the paper trail and ACCNUMLEN set on
// entering an account field.
TEST_F(LedgerOptionsTest, CancelDiscardsJournalPaperTrailAndAccountDigits) {
  company(5, 2, 3, [] { SYS.JournalNumber = 10; });
  kesdata::ACCNUMLEN = {5, 2, 3};
  kesdata::PREVIEWCHECKS = 0;
  runLedger([](rt::ScriptedOperator& s) {
    s.set("?SYS:Segment3Digits", "2")
        .set("?SYS:RetainedEarnings", "")
        .press("?PaperTrail")
        .check("?MOD:PreviewChecks", true)
        .press("?OK")
        .key("Ctrl+Alt+J")
        .set("?SYS:JournalNumber", "99")
        .press("?OK")
        .press("?Cancel");
  });
  EXPECT_EQ(systemsRecords().at(0).JournalNumber, 10u);
  EXPECT_EQ(kesdata::ACCNUMLEN, (std::array<rt::Byte, 3>{5, 2, 3}));
  EXPECT_EQ(kesdata::PREVIEWCHECKS, 0);
  EXPECT_EQ(kesm2::setup().PreviewChecks, 1) << "the module value keeps the choice until the next opening";
}

}  // namespace
