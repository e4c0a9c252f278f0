// The OptionForm frame through the equipment options: the record it finds and writes, its title, the
// change log by level, the account lookup, a write that fails, and the private-label edition's icon.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/kits/htmlhelp/html_help.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/window/scripted.h"
#include "platform/runtime/window/window.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace setup_test;

class OptionFormTest : public SetupTest {
 protected:
  OptionFormTest() : SetupTest("setup-options") {}
};

TEST_F(OptionFormTest, EmptyFileAddsOneRecordWithTheDefaults) {
  run([](rt::ScriptedOperator& s) { s.expectWindow("Record Will Be Added  (New)").press("?OK"); },
      [] { kesm2::SetupOptionsEQ(); });
  const auto rows = systemsRecords();
  ASSERT_EQ(rows.size(), 1u);
  const kesdata::SYSTEMS_Record& r = rows[0];
  EXPECT_EQ(r.Segment1Digits, 5);
  EXPECT_EQ(r.ARDueTerms.clip(), "Net 30");
  EXPECT_EQ(r.ARDUETYPE.clip(), "N");
  EXPECT_EQ(r.ARDUEDAYS.value(), rt::Decimal(30));
  EXPECT_EQ(r.ARDiscTerms.clip(), "None");
  EXPECT_EQ(r.JobNumberDigits, 3);
  EXPECT_EQ(r.CostCodeDigits, 5);
  EXPECT_EQ(r.EstimatedCompletionMethod.value(), rt::Decimal(1));
  EXPECT_EQ(kesdata::GLOBALRESPONSE, abc::RequestCompleted);
}

TEST_F(OptionFormTest, OnlyTheFirstRecordIsReadAndRewritten) {
  addSystems("Acme");
  addSystems("Second");
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Equipment Costing Setup Options  (Acme)").check("?SYS:POSTEQPR", true).press("?OK");
  }, [] { kesm2::SetupOptionsEQ(); });
  const auto rows = systemsRecords();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].CompanyName.clip(), "Acme");
  EXPECT_EQ(rows[0].POSTEQPR, 1);
  EXPECT_EQ(rows[1].CompanyName.clip(), "Second");
  EXPECT_EQ(rows[1].POSTEQPR, 0);
}

TEST_F(OptionFormTest, CancelAndTheCloseBoxWriteNothing) {
  addSystems("Acme");
  kesdata::GLO_LOGUSERACTIVITY = 2;
  for (bool closeBox : {false, true}) {
    run([closeBox](rt::ScriptedOperator& s) {
      s.check("?SYS:POSTEQPR", true);
      if (closeBox) s.close();
      else s.press("?Cancel");
    }, [] { kesm2::SetupOptionsEQ(); });
    EXPECT_EQ(systemsRecords().at(0).POSTEQPR, 0) << closeBox;
    EXPECT_EQ(kesdata::GLOBALRESPONSE, abc::RequestCancelled) << closeBox;
  }
  EXPECT_TRUE(logRows().empty());
}

// Level 0 and 1 write no option rows; level 2 writes one row per changed option in the window's order; a
// value changed and changed back writes nothing.
TEST_F(OptionFormTest, ChangeLogByLevel) {
  addAccount("1000");
  struct Case {
    int level;
    bool changeBack;
    std::vector<std::string> details;
  };
  const Case cases[] = {
      {0, false, {}},
      {1, false, {}},
      {2, false,
       {"Equipment Expense account changed from (            ) 1000",
        "Turned on 'Post Equipment Log Entries During Payroll Posting'"}},
      {2, true, {}},
  };
  for (const Case& c : cases) {
    addSystems("Acme");
    kesdata::GLO_LOGUSERACTIVITY = static_cast<rt::Byte>(c.level);
    run([&c](rt::ScriptedOperator& s) {
      s.set("?SYS:EquipmentExpense", "1000").check("?SYS:POSTEQPR", true);
      if (c.changeBack) s.set("?SYS:EquipmentExpense", "").check("?SYS:POSTEQPR", false);
      s.press("?OK");
    }, [] { kesm2::SetupOptionsEQ(); });
    std::vector<std::string> details;
    for (const LogRow& r : logRows()) {
      EXPECT_EQ(r.action, "Setup Accounting Options EQ");
      EXPECT_EQ(r.user, "ADM");
      details.push_back(r.detail);
    }
    EXPECT_EQ(details, c.details) << "level " << c.level << (c.changeBack ? ", changed back" : "");
    // Start the next case from an empty file and an empty log.
    rt::OPEN(kesdata::USERLOG_DECL);
    rt::SET(kesdata::USERLOG_DECL);
    for (rt::NEXT(kesdata::USERLOG_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::USERLOG_DECL)) support::DELETE(kesdata::USERLOG_DECL);
    rt::CLOSE(kesdata::USERLOG_DECL);
    rt::OPEN(kesdata::SYSTEMS_DECL);
    rt::SET(kesdata::SYSTEMS_DECL);
    for (rt::NEXT(kesdata::SYSTEMS_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::SYSTEMS_DECL)) support::DELETE(kesdata::SYSTEMS_DECL);
    rt::CLOSE(kesdata::SYSTEMS_DECL);
  }
}

TEST_F(OptionFormTest, SwitchHoldingTwoLogsTurnedOff) {
  rt::OPEN(kesdata::SYSTEMS_DECL);
  rt::CLEAR(kesdata::SYSTEMS_DECL);
  kesdata::SYS.CompanyName = "Acme";
  kesdata::SYS.POSTEQPR = 1;
  support::ADD(kesdata::SYSTEMS_DECL);
  rt::CLOSE(kesdata::SYSTEMS_DECL);
  kesdata::GLO_LOGUSERACTIVITY = 2;
  const kesm2::OptionWindow& eq = kesm2::equipmentOptionsWindow();
  kesm2::OptionWindow holdsTwo = eq;
  holdsTwo.firstOkSteps = [](kesm2::OptionFormContext&) {
    kesdata::SYS.POSTEQPR = 2;
    return true;
  };
  run([](rt::ScriptedOperator& s) { s.press("?OK"); }, [&] { kesm2::RunOptionForm(holdsTwo); });
  const auto rows = logRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].detail, "Turned off 'Post Equipment Log Entries During Payroll Posting'");
}

// A blank account needs no lookup; an existing one stands; a missing one opens the chart with the select
// request and the typed text; a cancelled choice keeps the text and the focus; F2 is the lookup button.
TEST_F(OptionFormTest, AccountLookup) {
  addAccount("1000");
  addAccount("5300");
  struct Case {
    const char* typed;
    const char* chosen;  // "" cancels
    bool f2;
    std::size_t calls;
    const char* stored;
  };
  const Case cases[] = {
      {"", "", false, 0, ""},
      {"1000", "", false, 0, "1000"},
      {"9999", "5300", false, 1, "5300"},
      {"9999", "", false, 1, "9999"},
      {"1000", "5300", true, 1, "5300"},
  };
  addSystems("Acme");
  for (const Case& c : cases) {
    ChartOfAccounts chart([&c] { return std::string(c.chosen); });
    run([&c](rt::ScriptedOperator& s) {
      if (c.f2) {
        s.set("?SYS:EquipmentExpense", c.typed).key("F2", "?SYS:EquipmentExpense");
      } else {
        s.set("?SYS:EquipmentExpense", c.typed);
        if (c.calls == 1 && std::string(c.chosen).empty())
          s.expect("?SYS:EquipmentExpense", {{"value", c.typed}});
      }
      s.press("?OK");
    }, [] { kesm2::SetupOptionsEQ(); });
    ASSERT_EQ(chart.calls.size(), c.calls) << c.typed;
    if (c.calls) {
      EXPECT_EQ(chart.calls[0].request, abc::SelectRecord);
      EXPECT_EQ(chart.calls[0].typed, c.typed);
    }
    EXPECT_EQ(systemsRecords().front().EquipmentExpense.clip(), c.stored) << c.typed;
  }
}

// Another station rewrites the record while the window is open: OK shows why through the error object,
// writes no log row and the window stays open; it never closes as completed.
TEST_F(OptionFormTest, RecordChangedElsewhereKeepsTheWindowOpen) {
  addSystems("Acme");
  kesdata::GLO_LOGUSERACTIVITY = 2;
  ChartOfAccounts chart([] {
    std::thread other([] {
      rt::OPEN(kesdata::SYSTEMS_DECL);
      rt::SET(kesdata::SYSTEMS_DECL);
      rt::NEXT(kesdata::SYSTEMS_DECL);
      kesdata::SYS.CompanyName = "Acme Other Station";
      support::PUT(kesdata::SYSTEMS_DECL);
      rt::CLOSE(kesdata::SYSTEMS_DECL);
    });
    other.join();
    return std::string();
  });
  auto ran = run([](rt::ScriptedOperator& s) {
    s.check("?SYS:POSTEQPR", true).press("?LookupEquipmentExpense").press("?OK").answer("", 1).press("?Cancel");
  }, [] { kesm2::SetupOptionsEQ(); });
  EXPECT_EQ(kesdata::GLOBALRESPONSE, abc::RequestCancelled);
  EXPECT_EQ(systemsRecords().at(0).CompanyName.clip(), "Acme Other Station");
  EXPECT_EQ(systemsRecords().at(0).POSTEQPR, 0);
  EXPECT_TRUE(logRows().empty());
}

// A scripted operator that notes the icon of the window each time it acts.
struct IconOperator : rt::ScriptedOperator {
  std::vector<std::string> icons;
  void act(rt::Window& window) override {
    icons.push_back(window.icon);
    rt::ScriptedOperator::act(window);
  }
};

// The private-label edition named "Wendover Accounting" shows its own icon on the equipment and job-cost
// options; any other edition keeps the module's icon. Training plays the window's video, Help its page.
TEST_F(OptionFormTest, TheWendoverEditionsIconTrainingAndHelp) {
  addSystems("Acme");
  struct Case {
    void (*window)();
    const char* edition;
    const char* icon;
  };
  const Case cases[] = {
      {kesm2::SetupOptionsEQ, "Wendover Accounting", "~eqwendover.ico"},
      {kesm2::SetupOptionsEQ, "Harbour Ledger", "eq.ico"},
      {kesm2::SetupOptionsJC, "Wendover Accounting  ", "~jcwendover.ico"},
      {kesm2::SetupOptionsJC, "", "jc.ico"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.icon) + " for '" + c.edition + "'");
    kesdata::GNAME = c.edition;
    auto op = std::make_shared<IconOperator>();
    op->press("?Cancel");
    rt::OperatorScope scope(op);
    c.window();
    op->finish();
    ASSERT_FALSE(op->icons.empty());
    EXPECT_EQ(op->icons.front(), c.icon);
  }

  mods::clearTrainingTopics();
  kits::helpLog().clear();
  run([](rt::ScriptedOperator& s) { s.press("?Training").press("?Help").press("?Cancel"); },
      [] { kesm2::SetupOptionsEQ(); });
  EXPECT_EQ(mods::trainingTopics(), (std::vector<std::string>{"SUEQPOIN"}));
  const auto help = kits::helpLog().calls();
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(help.back().args.back(), "html/SU_Equipment_Costing.htm");
}

}  // namespace
