// The job-cost options: the checks of OK on the job-number and cost-code digits and automatic job
// numbering (what stops it, what is put back, what goes on), the lengthening question and what a declined
// or committed lengthening leaves; the dictionary switch; the change log; the burden distributions, the
// adding-machine percent, the cost-type labels, the form rows and the file dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

#include "kesm2/setup/state/setup_state.h"
#include "platform/kesdata/files/apdetail.h"
#include "platform/kesdata/files/jccode.h"
#include "platform/kesdata/files/jccost.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/runtime/window/operator.h"
#include "platform/runtime/window/window.h"
#include "platform/kesdata/company_record.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/scripted_run.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace setup_test;

class JobCostOptionsTest : public SetupTest {
 protected:
  JobCostOptionsTest() : SetupTest("jc-options") {}
  void SetUp() override {
    SetupTest::SetUp();
    kesdata::GLO_LOGUSERACTIVITY = 2;
    addSystems("Harbor Builders");
    reset();
  }
  // The company as every case starts from: four job digits, five cost-code digits, no job-cost records.
  static void reset() {
    kesm2::setup() = {};
    kesdata::KEYINMODE = 0;
    changeSystems([](kesdata::SYSTEMS_Record& r) {
      const std::string name = r.CompanyName.clip();
      const rt::Long number = r.RecordNo;
      r = {};
      r.RecordNo = number;
      r.CompanyName = name;
      r.JobNumberDigits = 4;
      r.CostCodeDigits = 5;
      r.UDCostTypeL = "Labor";
    });
    for (const rt::FileDecl* f : {&kesdata::JCHEADER_DECL, &kesdata::JCCODE_DECL, &kesdata::JCCOST_DECL}) {
      rt::OPEN(*f);
      for (rt::SET(*f), rt::NEXT(*f); rt::ErrorCode() == 0; rt::NEXT(*f)) support::DELETE(*f);
      rt::CLOSE(*f);
    }
    kesdata::JOBIDLEN = 4;
    kesdata::COSTCODELEN = 5;
  }
  void TearDown() override {
    kesdata::KEYINMODE = 0;
    kesdata::GLO_LOGUSERACTIVITY = 0;
    SetupTest::TearDown();
  }
  static void addJob(std::string_view id) {
    support::addRecord(kesdata::JCHEADER_DECL, [&] { kesdata::JCH.JobID = id; });
  }
  static void addCostCode(std::string_view code) {
    support::addRecord(kesdata::JCCODE_DECL, [&] { kesdata::JCD.CostCode = code; });
  }
  static std::vector<std::string> details() {
    std::vector<std::string> rows;
    for (const LogRow& r : logRows()) rows.push_back(r.detail);
    return rows;
  }
  static void options() { kesm2::SetupOptionsJC(); }
};

// What each OK check does: the messages that stop it (the window stays, nothing written), the reductions
// put back while the rest is saved, and the cases that pass in silence.
TEST_F(JobCostOptionsTest, OkChecks) {
  struct Case {
    const char* name;
    std::function<void()> before;            // records and stored options
    std::function<void(rt::ScriptedOperator&)> script;  // up to OK and what follows it
    int jobDigits, codeDigits;                // as stored afterwards
    const char* title2;                       // as stored afterwards ("" when nothing was written)
  };
  const std::vector<Case> cases = {
      {"blank next job ID", [] {},
       [](rt::ScriptedOperator& s) {
         s.check("?LOC:AUTOINCREMENTJOB", true).set("?SYS:SuperintendentTitle", "Foreman").press("?OK");
         s.answer("Please indicate the next desired Job ID.", 1).expect("?SYS:AUTOINCREMENTJOBS", {{"value", 1}});
         s.press("?Cancel");
       },
       4, 5, ""},
      {"next job ID of three digits, then four", [] {},
       [](rt::ScriptedOperator& s) {
         s.check("?LOC:AUTOINCREMENTJOB", true).set("?SYS:NextJobID", "123").set("?SYS:SuperintendentTitle", "Foreman");
         s.press("?OK").answer("Please indicate a valid 'Next Available Job ID.'", 1);
         s.set("?SYS:NextJobID", "1234").press("?OK");
       },
       4, 5, "Foreman"},
      {"fewer job digits with jobs", [] { addJob("1001"); },
       [](rt::ScriptedOperator& s) {
         s.set("?SYS:JobNumberDigits", 3).set("?SYS:SuperintendentTitle", "Foreman").press("?OK");
         s.answer("Please note that you cannot reduce the number of digits in the Job Number.", 1);
       },
       4, 5, "Foreman"},
      {"fewer job digits without jobs", [] {},
       [](rt::ScriptedOperator& s) { s.set("?SYS:JobNumberDigits", 3).set("?SYS:SuperintendentTitle", "Foreman").press("?OK"); },
       3, 5, "Foreman"},
      {"fewer cost-code digits with five-character codes", [] { addCostCode("01100"); },
       [](rt::ScriptedOperator& s) {
         s.set("?SYS:CostCodeDigits", 3).set("?SYS:SuperintendentTitle", "Foreman").press("?OK");
         s.answer("Please note that you cannot reduce the number of digits in the Cost Code.", 1);
       },
       4, 5, "Foreman"},
      {"fewer cost-code digits with cost lines but no cost code",
       [] { support::addRecord(kesdata::JCCOST_DECL, [] { kesdata::JCC.RecordID = "1"; }); },
       [](rt::ScriptedOperator& s) {
         s.set("?SYS:CostCodeDigits", 3).press("?OK");
         s.answer("Please note that you cannot reduce the number of digits in the Cost Code.", 1);
       },
       4, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    c.before();
    auto ran = run(c.script, options);
    const kesdata::SYSTEMS_Record stored = systemsRecords().at(0);
    EXPECT_EQ(stored.JobNumberDigits, c.jobDigits);
    EXPECT_EQ(stored.CostCodeDigits, c.codeDigits);
    EXPECT_EQ(stored.SuperintendentTitle.clip(), c.title2);
    if (std::string_view(c.title2).empty()) {
      // Not written: the lengths are as the window found them.
      EXPECT_EQ(kesdata::JOBIDLEN, 4);
      EXPECT_EQ(kesdata::COSTCODELEN, 5);
    } else {
      EXPECT_EQ(kesdata::JOBIDLEN, c.jobDigits);
      EXPECT_EQ(kesdata::COSTCODELEN, c.codeDigits);
    }
  }
}

// The question's text and default; its No restores both counts and both globals, which the digit boxes
// had already set.
TEST_F(JobCostOptionsTest, DeclinedLengtheningRestoresCountsAndGlobals) {
  addJob("1001");
  auto ran = run([](rt::ScriptedOperator& s) {
    s.set("?SYS:JobNumberDigits", 6).set("?SYS:CostCodeDigits", 7);
    s.press("?OK").answer("increase the number of", "&No").press("?Cancel");
  }, [] {
    kesm2::SetupOptionsJC();
  });
  ASSERT_EQ(ran->dialogs().size(), 1u);
  const rt::DialogRequest& q = ran->dialogs()[0].request;
  EXPECT_EQ(q.caption, "Increase Number of Digits?");
  EXPECT_EQ(q.text, "You have chosen to increase the number of |digits in the Job Number and/or Cost Code.||"
                    "This could be a time consuming process.  |Are you sure you wish to proceed?");
  EXPECT_EQ(q.buttons, (std::vector<std::string>{"&Yes", "&No"}));
  EXPECT_EQ(q.defaultButton, 2);
  EXPECT_EQ(kesdata::JOBIDLEN, 4);
  EXPECT_EQ(kesdata::COSTCODELEN, 5);
  EXPECT_EQ(kesm2::setup().SavedJobIdLen, 4);
}

// The change log's rows in their order and forms: the interval turned off, the method by its log text,
// a renamed cost type (its label shows the new name once the names are put away), a percent and an amount
// without trailing zeros, a form type and a file name cut at the detail's width.
TEST_F(JobCostOptionsTest, ChangeLogAndCostTypeLabels) {
  changeSystems([](kesdata::SYSTEMS_Record& r) {
    r.AUTOINCREMENTJOBS = 300;
    r.NextJobID = "1001";
  });
  const std::string longName = dir + "/" + std::string(200 - dir.size() - 5, 'f') + ".rpt";
  ASSERT_EQ(longName.size(), 200u);
  run([&](rt::ScriptedOperator& s) {
    s.expect("?LOC:AUTOINCREMENTJOB", {{"checked", true}}).expect("?SYS:NextJobID", {{"disabled", false}});
    s.check("?LOC:AUTOINCREMENTJOB", false)
        .expect("?SYS:AUTOINCREMENTJOBS", {{"value", 0}, {"disabled", true}})
        .expect("?SYS:NextJobID:Prompt", {{"disabled", true}});
    s.press("?SYS:EstimatedCompletionMethod:4");
    s.select("?Sheet", 2).expect("?LOC:TYPELDISPLAY", {{"value", "Labor (L)"}, {"hidden", false}});
    s.expect("?SYS:UDCostTypeL", {{"hidden", true}}).check("?LOC:EDITCOSTTYPES", true);
    s.expect("?LOC:TYPELDISPLAY", {{"hidden", true}}).set("?SYS:UDCostTypeL", "Wages");
    s.expect("?LOC:TYPELDISPLAY", {{"value", "Labor (L)"}}).check("?LOC:EDITCOSTTYPES", false);
    s.expect("?LOC:TYPELDISPLAY", {{"value", "Wages (L)"}, {"hidden", false}});
    s.set("?SYS:MATERIALBURDENPERCENT", "7.50").set("?SYS:LABORUNITBURDEN", "12.00");
    s.select("?Sheet", 3).set("?SYS:SUBCONTRACTFORMFORMAT", "Quillmere").set("?SYS:SubcontractFormFilename", longName);
    s.press("?OK");
  }, options);
  EXPECT_EQ(details(), (std::vector<std::string>{
                           "Changed Estimated Completion Cost Method to 'User enters extra anticipated costs'",
                           "Changed Auto Assign Job Interval from 300 to 0",
                           "Changed Labor Cost Type from Labor to Wages",
                           "Changed Material Burden Percent from 0 to 7.5",
                           "Changed Labor Unit Burden Amount from 0 to 12",
                           "Changed Subcontract Form type from  to Quillmere",
                           ("Set Subcontract Form Filename to " + longName).substr(0, 100),
                       }));
  EXPECT_EQ(logRows().at(0).action, "Setup Accounting Options JC");
  EXPECT_EQ(kesdata::UDCOSTTYPEL.clip(), "Wages");
}

// A distribution of exactly "D" or "d" becomes "Distribute"; the picker's value comes back cut to the
// field; the adding-machine mode takes a whole labour percent as hundredths, the material one as typed.
TEST_F(JobCostOptionsTest, BurdenDistributionsAndPercents) {
  kesdata::KEYINMODE = 1;
  ReplacedExport picker("OFFICELOOKUP@F", [] {
    EXPECT_EQ(kesm2::setup().OfficeLookupShowJobCost.clip(), "F");
    EXPECT_EQ(kesm2::setup().AccrualDistributionValue.clip(), "Dist");
    kesm2::setup().AccrualDistributionValue = "12345L789012345678";
  });
  run([](rt::ScriptedOperator& s) {
    s.select("?Sheet", 2);
    s.set("?SYS:LaborBurden", "d").expect("?SYS:LaborBurden", {{"value", "Distribute"}});
    s.set("?SYS:MaterialBurden", "D").expect("?SYS:MaterialBurden", {{"value", "Distribute"}});
    s.set("?SYS:GeneralBurden", "Dist").expect("?SYS:GeneralBurden", {{"value", "Dist"}});
    s.key("F2", "?SYS:GeneralBurden").expect("?SYS:GeneralBurden", {{"value", "12345L78901234"}});
    s.set("?SYS:LABORBURDENPERCENT", "750").expect("?SYS:LABORBURDENPERCENT", {{"value", "7.5"}});
    s.set("?SYS:LABORBURDENPERCENT", "7.5").expect("?SYS:LABORBURDENPERCENT", {{"value", "7.5"}});
    s.set("?SYS:MATERIALBURDENPERCENT", "750").expect("?SYS:MATERIALBURDENPERCENT", {{"value", "750"}});
    s.press("?OK");
  }, options);
  const kesdata::SYSTEMS_Record stored = systemsRecords().at(0);
  EXPECT_EQ(stored.SubcontractBurden.clip(), "");
  EXPECT_EQ(stored.GeneralBurden.clip(), "12345L78901234");
  EXPECT_EQ(rt::Decimal(stored.LABORBURDENPERCENT), rt::Decimal::parse("7.5"));
}

// The Quillmere rows follow their form types; a blank file name starts the dialog in the data folder and
// stays blank after a cancel; the logo buttons open the dialog of their form.
TEST_F(JobCostOptionsTest, FormsTab) {
  run([&](rt::ScriptedOperator& s) {
    s.select("?Sheet", 3);
    for (const char* row : {"?SYS:OwnerChangeOrderFilename", "?SYS:OwnerChangeOrderFilename:Prompt", "?LookupOwnerChangeOrderFilename"})
      s.expect(row, {{"disabled", true}});
    s.set("?SYS:OWNERCHANGEORDERFORMAT", "Quillmere");
    for (const char* row : {"?SYS:OwnerChangeOrderFilename", "?SYS:OwnerChangeOrderFilename:Prompt", "?LookupOwnerChangeOrderFilename"})
      s.expect(row, {{"disabled", false}});
    s.expect("?SYS:SubChangeOrderFilename", {{"disabled", true}}).expect("?SUBCONTRACTCHANGEORDERLOGO", {{"disabled", false}});
    s.press("?LookupOwnerChangeOrderFilename").cancelFile().expect("?SYS:OwnerChangeOrderFilename", {{"value", ""}});
    s.press("?OWNERCHANGEORDERLOGO").expectWindow("Selecting an Owner Change Order Logo").close();
    s.press("?Cancel");
  }, options);
}


// SELECTDICTIONARY@F as the dictionary switch leaves things: the cost codes of three characters, the
// company record written (added to an empty file), the new length handed back.
class ThreeCharacterDictionary {
 public:
  ThreeCharacterDictionary()
      : export_("SELECTDICTIONARY@F", [] {
          rt::OPEN(kesdata::JCCODE_DECL);
          for (rt::SET(kesdata::JCCODE_DECL), rt::NEXT(kesdata::JCCODE_DECL); rt::ErrorCode() == 0;
               rt::NEXT(kesdata::JCCODE_DECL))
            support::DELETE(kesdata::JCCODE_DECL);
          rt::CLOSE(kesdata::JCCODE_DECL);
          support::addRecord(kesdata::JCCODE_DECL, [] { kesdata::JCD.CostCode = "011"; });
          kesdata::SYS.CostCodeDigits = 3;
          if (rt::RECORDS(kesdata::SYSTEMS_DECL) == 0) {
            rt::AUTOINC(kesdata::SYSTEMS_DECL);
            support::ADD(kesdata::SYSTEMS_DECL);
          } else {
            support::PUT(kesdata::SYSTEMS_DECL);
          }
          // As every writer of the record does: the window's next write compares the file with it.
          kesdata::companyRecordWritten();
          kesm2::setup().DictionaryCostCodeLen = 3;
        }) {}

 private:
  setup_test::ReplacedExport export_;
};


// Fewer cost-code digits stand after a switch to a dictionary of that length; a switch that added the
// company record to an empty file leaves the window rewriting it: one record.
TEST_F(JobCostOptionsTest, DictionarySwitch) {
  ThreeCharacterDictionary dictionary;
  addCostCode("01100");
  run([](rt::ScriptedOperator& s) {
    s.expect("?SWITCHDICTIONARIES", {{"disabled", false}}).press("?SWITCHDICTIONARIES");
    s.expect("?SYS:CostCodeDigits", {{"value", 3}}).press("?OK");
  }, options);
  ASSERT_EQ(systemsRecords().size(), 1u);
  EXPECT_EQ(systemsRecords().at(0).CostCodeDigits, 3);
  EXPECT_EQ(kesdata::COSTCODELEN, 3);
  EXPECT_EQ(details().back(), "Changed Cost Code Digits from 5 to 3");

  rt::OPEN(kesdata::SYSTEMS_DECL);
  rt::SET(kesdata::SYSTEMS_DECL);
  rt::NEXT(kesdata::SYSTEMS_DECL);
  support::DELETE(kesdata::SYSTEMS_DECL);
  rt::CLOSE(kesdata::SYSTEMS_DECL);
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Record Will Be Added  (New)").press("?SWITCHDICTIONARIES").press("?OK");
  }, options);
  ASSERT_EQ(systemsRecords().size(), 1u);
  EXPECT_EQ(systemsRecords().at(0).CostCodeDigits, 3);
}

// With cost lines on file the dictionary cannot be switched.
TEST_F(JobCostOptionsTest, NoSwitchWithCostLines) {
  support::addRecord(kesdata::JCCOST_DECL, [] { kesdata::JCC.RecordID = "1"; });
  run([](rt::ScriptedOperator& s) { s.expect("?SWITCHDICTIONARIES", {{"disabled", true}}).press("?Cancel"); }, options);
}

// A committed lengthening keeps the new counts: the jobs are one longer, the record and the globals
// hold the new count, and it is the saved count from then on.
TEST_F(JobCostOptionsTest, CommittedLengthening) {
  addJob("1001");
  run([](rt::ScriptedOperator& s) {
    s.set("?SYS:JobNumberDigits", 5).press("?OK").answer("increase the number of", "&Yes");
    s.set("?JobString", "0").press("?JOBLOCATION:Behind").press("?PROCEED").answer("permanently updated", "&Continue");
  }, options);
  EXPECT_EQ(support::fileRows(kesdata::JCHEADER_DECL, [] { return kesdata::JCH.JobID.clip(); }),
            std::vector<std::string>{"10010"});
  ASSERT_EQ(systemsRecords().size(), 1u);
  EXPECT_EQ(systemsRecords().at(0).JobNumberDigits, 5);
  EXPECT_EQ(kesdata::JOBIDLEN, 5);
  EXPECT_EQ(kesm2::setup().SavedJobIdLen, 5);
  EXPECT_EQ(details(), std::vector<std::string>{"Changed Job Number Digits from 4 to 5"});
}

// Two job-cost windows read five cost-code digits and each raises them to six with a lengthening (the
// second window opened while the first is open, from its "Switch Dictionaries" button, on a thread of its
// own). The OK that runs second comes from a window opened before the first ran: it is refused before it
// asks anything and shows the record at six, so the codes are lengthened once, whichever window runs first.
TEST_F(JobCostOptionsTest, LengtheningFromAWindowOpenedBeforeAnotherOneChangesNothing) {
  auto lengthen = [](rt::ScriptedOperator& s) {
    s.set("?SYS:CostCodeDigits", 6).press("?OK").answer("increase the number of", "&Yes");
    s.press("?PROCEED").answer("permanently updated", "&Continue");
  };
  auto findsItDone = [](rt::ScriptedOperator& s) {
    s.set("?SYS:CostCodeDigits", 6).press("?OK").answer("changed by another station", 1);
    // Refused, the window shows the record on file: the digits the other window's lengthening left.
    s.expect("?SYS:CostCodeDigits", {{"value", 6}}).press("?Cancel");
  };
  for (const bool firstOpenedRunsFirst : {false, true}) {
    SCOPED_TRACE(firstOpenedRunsFirst ? "the window opened first runs first" : "the window opened second runs first");
    reset();
    for (const rt::FileDecl* f : {&kesdata::APDETAIL_DECL}) {
      rt::OPEN(*f);
      for (rt::SET(*f), rt::NEXT(*f); rt::ErrorCode() == 0; rt::NEXT(*f)) support::DELETE(*f);
      rt::CLOSE(*f);
    }
    addCostCode("02000");
    support::addRecord(kesdata::APDETAIL_DECL, [] { kesdata::APD.CostCode = "02000L"; });

    std::promise<void> secondOpen, firstDone;
    std::shared_ptr<rt::ScriptedOperator> stale;
    std::thread second;
    ReplacedExport opensTheSecond("SELECTDICTIONARY@F", [&] {
      if (rt::threadNumber() == 1) {
        second = std::thread([&] {
          rt::setThreadNumber(2);
          auto ran = support::runScripted(
              [&](rt::ScriptedOperator& s) {
                s.press("?SWITCHDICTIONARIES");
                if (firstOpenedRunsFirst) findsItDone(s);
                else lengthen(s);
              },
              options);
          if (firstOpenedRunsFirst) stale = ran;
        });
        if (firstOpenedRunsFirst) secondOpen.get_future().wait();
        else second.join();
      } else if (firstOpenedRunsFirst) {
        secondOpen.set_value();
        firstDone.get_future().wait();
      }
    });
    auto first = run(
        [&](rt::ScriptedOperator& s) {
          s.press("?SWITCHDICTIONARIES");
          if (firstOpenedRunsFirst) lengthen(s);
          else findsItDone(s);
        },
        options);
    if (firstOpenedRunsFirst) {
      firstDone.set_value();
      second.join();
    } else {
      stale = first;
    }
    ASSERT_TRUE(stale);
    const std::vector<rt::DialogRecord>& said = stale->dialogs();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].request.caption, "Record Was Not Updated");
    EXPECT_EQ(support::fileRows(kesdata::APDETAIL_DECL, [] { return kesdata::APD.CostCode.clip(); }),
              std::vector<std::string>{"002000L"});
    EXPECT_EQ(support::fileRows(kesdata::JCCODE_DECL, [] { return kesdata::JCD.CostCode.clip(); }),
              std::vector<std::string>{"002000"});
    ASSERT_EQ(systemsRecords().size(), 1u);
    EXPECT_EQ(systemsRecords().at(0).CostCodeDigits, 6);
    EXPECT_EQ(kesdata::COSTCODELEN, 6);
  }
}

}  // namespace
