// Two windows on two threads over one company: the second is opened before the first changes the structure
// of the accounts, job numbers or cost codes, and makes its own change after. Whichever runs first, either
// both changes hold together or the later one is refused with nothing changed; the company record's digit
// counts always agree with the accounts, job numbers and cost codes on file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "kesm2/frame/library.h"
#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/state/setup_state.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/glstmt.h"
#include "platform/kesdata/files/jccode.h"
#include "platform/kesdata/files/jccodelink.h"
#include "platform/kesdata/files/jccost.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/window/operator.h"
#include "platform/runtime/window/scripted.h"
#include "tests/setup/options/setup_fixture.h"

namespace {

using namespace setup_test;
using kesdata::SYS;

// A scripted operator that, when its window first asks for an event (the window open, the record read),
// runs `whenOpen` before it goes on with the script.
struct PausingOperator : rt::ScriptedOperator {
  std::function<void()> whenOpen;
  void act(rt::Window& window) override {
    if (whenOpen) std::exchange(whenOpen, {})();
    rt::ScriptedOperator::act(window);
  }
};

void ledgerWindow() { kesm2::SetupOptionsGL(); }
void jobCostWindow() { kesm2::SetupOptionsJC(); }

// The account lengthening: segment 2 from 2 to 4 digits, or segment 3 from 2 to 3, the digits at the end.
template <int Segment, int Digits>
void lengthenAccounts(rt::ScriptedOperator& s) {
  s.set("?SYS:Segment" + std::to_string(Segment) + "Digits", Digits).press("?OK");
  s.answer("You have chosen to increase the total number of digits", "&Yes").press("?PROCEED");
  s.answer("of each account number", "&Yes");
}
// The job-number lengthening: 6 to 8 digits, the characters in front.
void lengthenJobs(rt::ScriptedOperator& s) {
  s.set("?SYS:JobNumberDigits", 8).press("?OK").answer("increase the number of", "&Yes").press("?PROCEED");
}
// Forced defaults: the job income account and the accounts of the dictionary.
void forceDefaults(rt::ScriptedOperator& s) {
  s.select("?Sheet", 2).press("?FORCEJCDEFAULTS").check("?FORCEHEADER", true).check("?FORCEACCOUNTS", true);
  s.press("?Proceed").answer("Are you sure you wish to proceed?", "&Yes");
}
// The dictionary replacement: the Xactimate codes, three characters.
void replaceDictionary(rt::ScriptedOperator& s) {
  s.press("?SWITCHDICTIONARIES").press("?DICT:Radio3").press("?Proceed").answer("completely remove your current", "&Yes");
}

// One change made in an option window: its steps up to the run's closing message, that message and
// its answer when the run is carried out, the button that then leaves the option window (none when its
// OK goes on and closes it), and the buttons that leave the utility and the option window after a
// refusal ("... Nothing has been changed.").
struct Change {
  const char* name;
  void (*window)();
  void (*steps)(rt::ScriptedOperator&);
  const char* done;
  const char* doneButton;
  const char* leaveAfterDone;
  const char* leaveUtility;
};

void play(const Change& c, bool refused, rt::ScriptedOperator& s) {
  c.steps(s);
  if (refused) {
    s.answer("Nothing has been changed.", 1).press(c.leaveUtility).press("?Cancel");
    return;
  }
  s.answer(c.done, c.doneButton);
  if (*c.leaveAfterDone) s.press(c.leaveAfterDone);
}

constexpr Change kSegment2{"accounts, segment 2 to 4", ledgerWindow, lengthenAccounts<2, 4>,
                           "Account Numbers have been successfully updated.", "default", "", "?CANCEL"};
constexpr Change kSegment3{"accounts, segment 3 to 3", ledgerWindow, lengthenAccounts<3, 3>,
                           "Account Numbers have been successfully updated.", "default", "", "?CANCEL"};
constexpr Change kJobs{"job numbers", jobCostWindow, lengthenJobs, "permanently updated", "&Continue", "", "?CANCEL"};
constexpr Change kForce{"forced defaults", jobCostWindow, forceDefaults, "Process Complete", "default", "?Cancel", "?Cancel"};
constexpr Change kDictionary{"dictionary", jobCostWindow, replaceDictionary, "A new cost code dictionary has been created.",
                             "default", "?Cancel", "?Cancel"};

std::string templateFolder() {
  const char* build = std::getenv("KESM2_BUILD");
  if (!build) return {};
  const std::string folder = std::string(build) + "/host";
  return std::filesystem::exists(folder + "/JCCode (Xactware).tpl") ? folder : std::string();
}

class StaleWindowsTest : public SetupTest {
 protected:
  StaleWindowsTest() : SetupTest("stale-windows") {}
  void SetUp() override {
    SetupTest::SetUp();
    templates_ = templateFolder();
    // Loading the library sets the folder of the templates to the program's: load it first.
    kesm2::ensureLibraryLoaded();
    kesm2::ProgramFolder = templates_;
  }
  void TearDown() override {
    kesm2::ProgramFolder.clear();
    SetupTest::TearDown();
  }

  // The company every order starts from: accounts of 4-2-2 digits, jobs of 6, cost codes of 5.
  static void company() {
    for (const rt::FileDecl* f : {&kesdata::SYSTEMS_DECL, &kesdata::GLMASTER_DECL, &kesdata::JCHEADER_DECL,
                                  &kesdata::JCCODE_DECL, &kesdata::JCCOST_DECL, &kesdata::JCCODELINK_DECL}) {
      rt::OPEN(*f);
      for (rt::SET(*f), rt::NEXT(*f); rt::ErrorCode() == 0; rt::NEXT(*f)) rt::DELETE(*f);
      rt::CLOSE(*f);
    }
    support::addRecord(kesdata::SYSTEMS_DECL, [] {
      SYS.CompanyName = "Harbor Builders";
      SYS.Segment1Digits = 4;
      SYS.Segment2Digits = 2;
      SYS.Segment3Digits = 2;
      SYS.JobNumberDigits = 6;
      SYS.CostCodeDigits = 5;
      SYS.RetainedEarnings = "30000000";
      SYS.JobIncome = "40000000";
      SYS.LaborOpen = "50000000";
    });
    for (const char* a : {"10000000", "30000000", "40000000", "50000000"}) addAccount(a);
    support::addRecord(kesdata::JCHEADER_DECL, [] {
      kesdata::JCH.JobID = "100001";
      kesdata::JCH.IncomeControl = "40000000";
    });
    support::addRecord(kesdata::JCCODE_DECL, [] {
      kesdata::JCD.CostCode = "01000";
      kesdata::JCD.LaborControl = "50000000";
    });
    kesdata::ACCNUMLEN = {4, 2, 2};
    kesdata::JOBIDLEN = 6;
    kesdata::COSTCODELEN = 5;
  }

  // Every account, job number and cost code on file that disagrees with the record's digit counts.
  static std::vector<std::string> disagreements() {
    const std::vector<kesdata::SYSTEMS_Record> records = systemsRecords();
    if (records.size() != 1) return {"company records: " + std::to_string(records.size())};
    const kesdata::SYSTEMS_Record& r = records.front();
    const std::size_t accounts = static_cast<std::size_t>(r.Segment1Digits + r.Segment2Digits + r.Segment3Digits);
    std::vector<std::string> wrong;
    auto check = [&](const std::string& what, std::string_view value, std::size_t length) {
      const std::string v = rt::clip(value);
      if (!v.empty() && rt::charCount(v) != length) wrong.push_back(what + " " + v + " (" + std::to_string(length) + ")");
    };
    check("RetainedEarnings", r.RetainedEarnings.view(), accounts);
    check("JobIncome", r.JobIncome.view(), accounts);
    check("LaborOpen", r.LaborOpen.view(), accounts);
    for (const std::string& a : support::fileRows(kesdata::GLMASTER_DECL, [] { return kesdata::GLM.AccountNumber.clip(); }))
      check("GLMASTER", a, accounts);
    for (const std::string& j : support::fileRows(kesdata::JCHEADER_DECL, [] { return kesdata::JCH.JobID.clip(); }))
      check("JobID", j, r.JobNumberDigits);
    for (const std::string& i : support::fileRows(kesdata::JCHEADER_DECL, [] { return kesdata::JCH.IncomeControl.clip(); }))
      check("IncomeControl", i, accounts);
    for (const std::string& c : support::fileRows(kesdata::JCCODE_DECL, [] { return kesdata::JCD.CostCode.clip(); }))
      check("CostCode", c, r.CostCodeDigits);
    for (const std::string& l : support::fileRows(kesdata::JCCODE_DECL, [] { return kesdata::JCD.LaborControl.clip(); }))
      check("LaborControl", l, accounts);
    return wrong;
  }

  // Opens window B on a thread of its own and lets it wait while window A, on this thread, makes its change
  // and closes; then B plays its script. B's steps are already in `b`. A step of B that did not fit is said
  // by b.finish(); what B's window threw is returned.
  std::string bOpenedBeforeA(const std::shared_ptr<PausingOperator>& b, void (*bWindow)(), const Change& a) {
    std::promise<void> bOpen, aDone;
    b->whenOpen = [&] {
      bOpen.set_value();
      aDone.get_future().wait();
    };
    std::string bFailed;
    std::thread windowB([&] {
      rt::setThreadNumber(2);
      kesm2::setup() = {};
      rt::OperatorScope scope(b);
      try {
        bWindow();
      } catch (const std::exception& e) {
        bFailed = e.what();
      }
      if (b->whenOpen) {  // the window never asked for an event
        b->whenOpen = {};
        bOpen.set_value();
      }
    });
    bOpen.get_future().wait();
    kesm2::setup() = {};
    try {
      run([&](rt::ScriptedOperator& s) { play(a, false, s); }, a.window);
    } catch (...) {
      aDone.set_value();
      windowB.join();
      throw;
    }
    aDone.set_value();
    windowB.join();
    return bFailed;
  }

  std::string templates_;
};

// Window B is opened first, on a thread of its own, and waits; window A makes its change on this thread and
// closes; then B makes its change. A change that comes from a window opened before another changed the
// record is refused, but for one that the first change does not touch (forced defaults write no record).
TEST_F(StaleWindowsTest, EveryOrderKeepsTheBooksAgreeing) {
  if (templates_.empty()) GTEST_SKIP() << "the dictionary templates are not built beside the host program";
  struct Order {
    Change first;   // made in window A, opened second
    Change second;  // made in window B, opened before A's change
    bool secondRefused;
  };
  const Order orders[] = {
      {kSegment2, kSegment2, true},     // the same lengthening twice
      {kSegment2, kSegment3, true},     // two lengthenings of different segments
      {kSegment2, kJobs, true},
      {kJobs, kSegment2, true},
      {kSegment2, kForce, true},
      {kForce, kSegment2, false},       // the forced accounts have the old length and are lengthened with the rest
      {kSegment2, kDictionary, true},
      {kDictionary, kSegment2, true},
  };
  for (const Order& o : orders) {
    SCOPED_TRACE(std::string(o.first.name) + ", then " + o.second.name + " from a window opened before");
    company();
    std::shared_ptr<PausingOperator> b = std::make_shared<PausingOperator>();
    play(o.second, o.secondRefused, *b);
    EXPECT_EQ(bOpenedBeforeA(b, o.second.window, o.first), "");
    b->finish();
    if (o.secondRefused) {
      bool said = false;
      for (const rt::DialogRecord& d : b->dialogs())
        said = said || d.request.text.find("another window") != std::string::npos;
      EXPECT_TRUE(said) << "the refusal says why";
    }
    EXPECT_EQ(disagreements(), std::vector<std::string>{});
  }
}

// A window opened over the option window on its thread (the ledger's financial overview, the payroll
// postings' direct deposit) reads the company record for its own use; the option window's copy is still
// the one it read before another window lengthened the accounts, and its OK is refused as before.
TEST_F(StaleWindowsTest, AWindowOpenedOverAStaleOneLeavesItStale) {
  struct Side {
    const char* name;
    void (*window)();
    void (*steps)(rt::ScriptedOperator&);
    void (*seed)();
  };
  const Side sides[] = {
      {"financial overview", ledgerWindow,
       [](rt::ScriptedOperator& s) { s.press("?Overview").expectWindow("Financial Overview Setup").press("?OK"); },
       [] {
         support::addRecord(kesdata::GLSTMT_DECL, [] {
           kesdata::GLS.StatementID = 1;
           kesdata::GLS.Description = "Statement";
         });
       }},
      {"direct deposit", [] { kesm2::UpdatePRPostings(); },
       [](rt::ScriptedOperator& s) { s.press("?DirectDeposit").expectWindow("Direct Deposit Setup").press("?OK"); },
       [] {}},
  };
  for (const Side& side : sides) {
    SCOPED_TRACE(side.name);
    company();
    side.seed();
    std::shared_ptr<PausingOperator> b = std::make_shared<PausingOperator>();
    side.steps(*b);
    b->press("?OK").answer("changed by another station", 1).press("?Cancel");
    EXPECT_EQ(bOpenedBeforeA(b, side.window, kSegment2), "");
    b->finish();
    EXPECT_EQ(disagreements(), std::vector<std::string>{});
  }
}

}  // namespace
