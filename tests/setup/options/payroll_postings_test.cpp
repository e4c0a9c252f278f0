// The payroll postings and paycheck options: the check format and the controls that follow it, the
// enabling rules and built captions, the drop lists that OK turns into numbers, the first OK steps, the
// change log, change mode on an empty file and the alignment check, the private label, and a visit to the direct-deposit
// settings that keeps the unsaved edits.
#include <gtest/gtest.h>

#include "platform/modules/libs/standin_calls.h"
#include "platform/runtime/window/window.h"
#include "tests/setup/options/setup_fixture.h"

namespace {

using namespace setup_test;

class PayrollPostingsTest : public SetupTest {
 protected:
  PayrollPostingsTest() : SetupTest("pr-postings") {}
  void SetUp() override {
    SetupTest::SetUp();
    kesdata::GENERIC = 0;
    kesdata::GLO_VACATIONTITLE = "Vacation";
    kesdata::GLO_SICKTITLE = "Sick";
  }
  void TearDown() override {
    kesdata::GENERIC = 0;
    SetupTest::TearDown();
  }
  static void company(const std::function<void(kesdata::SYSTEMS_Record&)>& edit = {}) {
    addSystems("Acme");
    changeSystems([&](kesdata::SYSTEMS_Record& r) {
      r.PRCheckFormat = "9085";
      r.PRCheckCopies = 2;
      r.PRCheckCollate = 1;
      r.State = "OH";
      r.VacationTitle = "Vacation";
      r.SickTitle = "Sick";
      if (edit) edit(r);
    });
  }
};

// The picker's code drives the caption, the copies button (one uncollated copy for a format without
// copies, the copies kept otherwise) and the Quillmere controls; a cancelled choice changes nothing.
TEST_F(PayrollPostingsTest, CheckFormatDrivesItsControls) {
  struct Case {
    const char* chosen;  // "" cancels the picker
    const char* stored;
    bool copiesEnabled;
    int copies, collate;
    bool quillmere;
  };
  const Case cases[] = {
      {"9020", "9020", false, 1, 0, false},         {"9085(b)", "9085(b)", true, 2, 1, false},
      {"Quillmere", "Quillmere", true, 2, 1, true}, {"quillmere", "quillmere", false, 1, 0, false},
      {"Custom", "Custom", true, 2, 1, false},      {"", "9085", true, 2, 1, false},
  };
  company();
  for (const Case& c : cases) {
    changeSystems([](kesdata::SYSTEMS_Record& r) {
      r.PRCheckFormat = "9085";
      r.PRCheckCopies = 2;
      r.PRCheckCollate = 1;
    });
    std::string handed;
    ReplacedExport picker("SELECTCHECKFORMAT@F", [&] {
      handed = kesdata::FULLNAME.clip();
      kesdata::FULLNAME = c.chosen;
    });
    run([&](rt::ScriptedOperator& s) {
      s.expect("?SYS:PRCheckFilename", {{"hidden", true}});
      s.press("?CheckFormat").expect("?CheckFormat", {{"text", "Select Check Format (" + std::string(c.stored) + ")"}});
      s.expect("?CopiesCollation", {{"disabled", !c.copiesEnabled}});
      for (const char* control : {"?SYS:PRCheckFilename", "?SYS:PRCheckFilename:Prompt", "?LookupPRCheckFilename",
                                  "?ModifyQuillmereChecks"})
        s.expect(control, {{"hidden", !c.quillmere}});
      s.press("?OK");
    }, [] { kesm2::UpdatePRPostings(); });
    EXPECT_EQ(handed, "PR9085") << c.chosen;
    const auto sys = systemsRecords().at(0);
    EXPECT_EQ(sys.PRCheckFormat.clip(), c.stored);
    EXPECT_EQ(sys.PRCheckCopies, c.copies) << c.chosen;
    EXPECT_EQ(sys.PRCheckCollate, c.collate) << c.chosen;
  }
}

// The settings button and the fund source follow their check boxes, the stub captions the labels; the
// drop lists show their texts and OK stores their numbers; a blank state takes the company's; the
// data library's premium-hours switch follows the record.
// A wage-rate source no entry names shows the job table's.
TEST_F(PayrollPostingsTest, RulesCaptionsAndFirstOkSteps) {
  company([](kesdata::SYSTEMS_Record& r) {
    r.PRPostingDetail = 1;
    r.PAYRATEDEFAULT = 2;
  });
  kesdata::TRACKPREMIUM = 0;
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Payroll Posting and Paycheck Settings")
        .expect("?APInvoiceSettings", {{"disabled", true}})
        .expect("?SYS:PRFundSource", {{"disabled", true}})
        .expect("?LookupPRFundSource", {{"disabled", true}})
        .expect("?SYS:PRPostingDetail", {{"value", "Summarize"}})
        .expect("?SYS:PAYRATEDEFAULT", {{"value", "Job Wage Rate Table"}})
        .expect("?SYS:PRVACATIONONSTUB", {{"caption", "Remaining Vacation Hours"}})
        .check("?SYS:CREATEAPINVOICE", true)
        .expect("?APInvoiceSettings", {{"disabled", false}})
        .check("?SYS:TRANSFERPRFUNDS", true)
        .expect("?SYS:PRFundSource:Prompt", {{"disabled", false}})
        .expect("?LookupPRFundSource", {{"disabled", false}})
        .set("?SYS:VacationTitle", "PTO")
        .expect("?SYS:PRVACATIONONSTUB", {{"caption", "Remaining PTO Hours"}})
        .expect("?SYS:PRSICKPAYONSTUB", {{"caption", "Remaining Sick Hours"}})
        .set("?SYS:PRPostingDetail", "High Level of Detail")
        .set("?SYS:PAYRATEDEFAULT", "Certified Craft Dictionary")
        .check("?SYS:TRACKPREMIUM", true)
        .press("?OK");
  }, [] { kesm2::UpdatePRPostings(); });
  const auto sys = systemsRecords().at(0);
  EXPECT_EQ(sys.PRPostingDetail, 2);
  EXPECT_EQ(sys.PAYRATEDEFAULT, 1);
  EXPECT_EQ(sys.DEFAULTSTATE.clip(), "OH");
  EXPECT_EQ(kesdata::TRACKPREMIUM, 1);
  run([](rt::ScriptedOperator& s) { s.set("?SYS:DEFAULTSTATE", "TX").press("?OK"); }, [] { kesm2::UpdatePRPostings(); });
  EXPECT_EQ(systemsRecords().at(0).DEFAULTSTATE.clip(), "TX");
}

TEST_F(PayrollPostingsTest, ChangeLog) {
  kesdata::GLO_LOGUSERACTIVITY = 2;
  company([](kesdata::SYSTEMS_Record& r) {
    r.REGULARHOURLIMIT = rt::Decimal(40);
    r.PRCheckFormat = "";
  });
  ReplacedExport picker("SELECTCHECKFORMAT@F", [] { kesdata::FULLNAME = "9039"; });
  const std::size_t before = logRows().size();
  run([](rt::ScriptedOperator& s) {
    s.set("?SYS:REGULARHOURLIMIT", "45")
        .set("?SYS:PRPostingDetail", "High Level of Detail")
        .check("?SYS:CREATEAPINVOICE", true)
        .press("?CheckFormat")
        .set("?SYS:SSONCHECK", "2")
        .set("?SYS:VacationTitle", "PTO")
        .check("?SYS:PRVACATIONONSTUB", true)
        .check("?SYS:PRPRINTCHECKNUMBER", true)
        .set("?SYS:PAYRATEDEFAULT", "Certified Craft Dictionary")
        .press("?OK");
  }, [] { kesm2::UpdatePRPostings(); });
  const auto rows = logRows();
  std::vector<std::string> details;
  for (std::size_t i = before; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].action, "Setup Payroll Postings & Paychecks");
    details.push_back(rows[i].detail);
  }
  EXPECT_EQ(details, (std::vector<std::string>{
                         "Changed Limit for Regular Hours from 40 to 45",
                         "Changed Payroll Posting Transaction Detail to 'High Level of Detail'",
                         "Turned on 'Create AP Invoice(s) fr Payroll Accruals'",
                         "Changed Payroll Check Format from  to 9039",
                         "Changed Social Security Number Printing on Check to 'Last 4 Digits of SSN'",
                         "Turned on 'Remaining Vacation Hours' to print on check stub",
                         "Turned on Check Number Printing on Check Face",
                         "Changed State for Entry of New Employees from  to OH",
                         "Set Source for Prevailing Wage Rates to 'Certified Craft Dictionary'",
                         "Changed Vacation Pay Label from Vacation to PTO",
                     }));
}

// An empty company file: the window still runs in change mode under its own title and adds no record; its
// OK fails with the file manager's message and keeps it open, and the direct-deposit window's OK, with no
// record to rewrite, closes without a word. In change mode the alignment check writes the record at once,
// so that a later Cancel keeps what it printed with.
TEST_F(PayrollPostingsTest, EmptyFileChangeModeAndAlignmentCheck) {
  const auto op = run([](rt::ScriptedOperator& s) {
    s.expectWindow("Payroll Posting and Paycheck Settings").expect("?AlignmentCheck", {{"disabled", false}})
        .set("?SYS:REGULARHOURLIMIT", "40").press("?OK").answer("", 1)
        .press("?DirectDeposit").expectWindow("Direct Deposit Setup").press("?OK")
        .expectWindow("Payroll Posting and Paycheck Settings").press("?Cancel");
  }, [] { kesm2::UpdatePRPostings(); });
  EXPECT_TRUE(systemsRecords().empty());
  ASSERT_EQ(op->dialogs().size(), 1u);  // the failed rewrite of the postings' OK, nothing of the direct deposit

  company();
  mods::clearRecordedCalls();
  run([](rt::ScriptedOperator& s) {
    s.expect("?AlignmentCheck", {{"disabled", false}}).set("?SYS:REGULARHOURLIMIT", "44").press("?AlignmentCheck")
        .press("?Cancel");
  }, [] { kesm2::UpdatePRPostings(); });
  EXPECT_EQ(mods::recordedCalls(), std::vector<std::string>{"PRINTALIGNMENTPRCHECK@F"});
  ASSERT_EQ(systemsRecords().size(), 1u);
  EXPECT_EQ(systemsRecords().at(0).REGULARHOURLIMIT.value(), rt::Decimal(44));
}

TEST_F(PayrollPostingsTest, PrivateLabelHidesTheJobCostRows) {
  company();
  kesdata::GENERIC = 1;
  run([](rt::ScriptedOperator& s) {
    for (const char* control : {"?SYS:PRPRINTJCSUMMARY", "?SYS:PAYRATEDEFAULT", "?SYS:PAYRATEDEFAULT:Prompt",
                                "?SYS:PRFORCECERTIFIEDDEFAULTS", "?LOC:CERTIFIEDLINE2"})
      s.expect(control, {{"hidden", true}});
    s.expect("?SYS:TRACKPREMIUM", {{"hidden", false}}).press("?Cancel");
  }, [] { kesm2::UpdatePRPostings(); });
}

// The direct-deposit settings work on the record as it is on file and hand their cash account back: the
// postings' unsaved edits survive the visit, and their OK keeps the new account without a conflict.
TEST_F(PayrollPostingsTest, DirectDepositVisitKeepsUnsavedEdits) {
  company([](kesdata::SYSTEMS_Record& r) { r.REGULARHOURLIMIT = rt::Decimal(40); });
  addAccount("1010");
  addAccount("1020");
  for (bool saved : {true, false}) {
    run([saved](rt::ScriptedOperator& s) {
      s.set("?SYS:REGULARHOURLIMIT", saved ? "45" : "46").press("?DirectDeposit").expectWindow("Direct Deposit Setup");
      s.expect("?SYS:PRDDCash", {{"value", saved ? "" : "1010"}}).set("?SYS:PRDDCash", saved ? "1010" : "1020");
      if (saved) s.press("?OK");
      else s.close();
      s.expect("?SYS:REGULARHOURLIMIT", {{"value", saved ? "45" : "46"}}).press("?OK");
    }, [] { kesm2::UpdatePRPostings(); });
    const auto sys = systemsRecords().at(0);
    EXPECT_EQ(sys.REGULARHOURLIMIT.value(), rt::Decimal(saved ? 45 : 46));
    EXPECT_EQ(sys.PRDDCash.clip(), "1010") << saved;
  }
}

}  // namespace
