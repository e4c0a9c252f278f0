// Two windows on two threads over one company: the second is opened before the first changes the company
// record (the structure of the accounts, job numbers or cost codes, a default account, the terms or a
// rate), and makes its own change after. Whichever runs first, either both changes hold together or the
// later one is refused with nothing changed; the company record's digit counts always agree with the
// accounts, job numbers and cost codes on file, and no vendor or customer takes values the company no
// longer holds. A refused save shows the record on file, and the next one saves the user's own change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "kesm2/frame/library.h"
#include "kesm2/setup/options/direct_deposit_settings.h"
#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/state/setup_state.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/kesdata/files/arcust.h"
#include "platform/kesdata/files/glfiscal.h"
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
#include "tests/support/host_runner.h"
#include "tests/support/fixture_writes.h"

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
void payablesWindow() { kesm2::SetupOptionsAP(); }
void receivablesWindow() { kesm2::SetupOptionsAR(); }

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
// Forced vendor defaults, every setting ticked, from the payables options' second tab; forced customer
// defaults, every setting ticked (a new settings row ticks them all), from the receivables' third.
void forceVendorDefaults(rt::ScriptedOperator& s) {
  s.select("?Sheet", 2).press("?ForceDefaults").expectWindow("Force Vendor Defaults");
  for (const char* box : {"?DueTerms", "?DiscountTerms", "?SalesTaxPercent", "?PrintDetailOff", "?FORCEAPACCOUNTS"})
    s.check(box, true);
  s.press("?Proceed").answer("Are you sure you wish to proceed?", "&Yes");
}
void forceCustomerDefaults(rt::ScriptedOperator& s) {
  s.select("?Sheet", 3).press("?ForceDefaults").expectWindow("Force Customer Defaults");
  s.press("?Proceed").answer("Are you sure you wish to proceed?", "&Yes");
}
// The same, with terms typed in the option window and not saved: they are forced as they are shown.
void forceVendorTermsTyped(rt::ScriptedOperator& s) {
  s.select("?Sheet", 2).set("?SYS:APDueTerms", "Net 10 EOM");
  forceVendorDefaults(s);
}
void forceCustomerTermsTyped(rt::ScriptedOperator& s) {
  s.select("?Sheet", 3).set("?SYS:ARDueTerms", "Net 15");
  forceCustomerDefaults(s);
}
// Another station's change of a default account, the terms or a rate, saved with its window's OK.
void newPayablesAccount(rt::ScriptedOperator& s) { s.set("?SYS:AccountsPayable", "22000000").press("?OK"); }
void newPayablesTerms(rt::ScriptedOperator& s) { s.select("?Sheet", 2).set("?SYS:APDueTerms", "Net 45").press("?OK"); }
void newSalesTaxRate(rt::ScriptedOperator& s) { s.set("?SYS:SALESTAXRATE", "8.25").press("?OK"); }
void newReceivablesTerms(rt::ScriptedOperator& s) { s.select("?Sheet", 3).set("?SYS:ARDueTerms", "Net 60").press("?OK"); }
void leaveUnchanged(rt::ScriptedOperator& s) { s.press("?Cancel"); }

// One change made in an option window: its steps up to the run's closing message, that message and
// its answer when the run is carried out, the button that then leaves the option window (none when its
// OK goes on and closes it), and the buttons that leave the utility and the option window after a
// refusal ("... Nothing has been changed."). A change asked for by the option window's OK (a lengthening)
// is refused by that OK, before anything is asked: `refusedAtOk` plays it so.
struct Change {
  const char* name;
  void (*window)();
  void (*steps)(rt::ScriptedOperator&);
  const char* done;
  const char* doneButton;
  const char* leaveAfterDone;
  const char* leaveUtility;
  void (*refusedAtOk)(rt::ScriptedOperator&) = nullptr;
};

void play(const Change& c, bool refused, rt::ScriptedOperator& s) {
  if (refused && c.refusedAtOk) {
    c.refusedAtOk(s);
    s.answer("This record was changed by another station.", 1).press("?Cancel");
    return;
  }
  c.steps(s);
  if (refused) {
    s.answer("Nothing has been changed.", 1).press(c.leaveUtility).press("?Cancel");
    return;
  }
  if (*c.done) s.answer(c.done, c.doneButton);
  if (*c.leaveAfterDone) s.press(c.leaveAfterDone);
}

constexpr Change kSegment2{"accounts, segment 2 to 4", ledgerWindow, lengthenAccounts<2, 4>,
                           "Account Numbers have been successfully updated.", "default", "", "?CANCEL",
                           [](rt::ScriptedOperator& s) { s.set("?SYS:Segment2Digits", 4).press("?OK"); }};
constexpr Change kSegment3{"accounts, segment 3 to 3", ledgerWindow, lengthenAccounts<3, 3>,
                           "Account Numbers have been successfully updated.", "default", "", "?CANCEL",
                           [](rt::ScriptedOperator& s) { s.set("?SYS:Segment3Digits", 3).press("?OK"); }};
constexpr Change kJobs{"job numbers", jobCostWindow, lengthenJobs, "permanently updated", "&Continue", "", "?CANCEL",
                       [](rt::ScriptedOperator& s) { s.set("?SYS:JobNumberDigits", 8).press("?OK"); }};
constexpr Change kForce{"forced defaults", jobCostWindow, forceDefaults, "Process Complete", "default", "?Cancel", "?Cancel"};
constexpr Change kDictionary{"dictionary", jobCostWindow, replaceDictionary, "A new cost code dictionary has been created.",
                             "default", "?Cancel", "?Cancel"};
constexpr Change kForceVendors{"forced vendor defaults", payablesWindow, forceVendorDefaults, "have been updated", "default",
                               "?Cancel", "?Close"};
constexpr Change kForceCustomers{"forced customer defaults", receivablesWindow, forceCustomerDefaults, "have been updated",
                                 "default", "?Cancel", "?Close"};
constexpr Change kForceVendorTerms{"forced vendor defaults, terms typed", payablesWindow, forceVendorTermsTyped,
                                   "have been updated", "default", "?Cancel", "?Close"};
constexpr Change kForceCustomerTerms{"forced customer defaults, terms typed", receivablesWindow, forceCustomerTermsTyped,
                                     "have been updated", "default", "?Cancel", "?Close"};
constexpr Change kPayablesAccount{"payables account", payablesWindow, newPayablesAccount, "", "", "", ""};
constexpr Change kPayablesTerms{"payables terms", payablesWindow, newPayablesTerms, "", "", "", ""};
constexpr Change kSalesTaxRate{"sales tax rate", receivablesWindow, newSalesTaxRate, "", "", "", ""};
constexpr Change kReceivablesTerms{"receivables terms", receivablesWindow, newReceivablesTerms, "", "", "", ""};
constexpr Change kNoPayablesChange{"nothing (payables)", payablesWindow, leaveUnchanged, "", "", "", ""};
constexpr Change kNoReceivablesChange{"nothing (receivables)", receivablesWindow, leaveUnchanged, "", "", "", ""};

// What of a script was not played, or the step that did not fit ("" when the whole script was played), so
// that a table goes on to its next case.
std::string unplayed(rt::ScriptedOperator& op) {
  try {
    op.finish();
    return "";
  } catch (const std::exception& e) {
    return e.what();
  }
}

// Every field of a company record as text, for a failure that names the fields that differ.
std::vector<std::string> recordText(kesdata::SYSTEMS_Record r) {
  std::vector<std::string> fields;
  for (const rt::FieldInfo& f : kesdata::SYSTEMS_DECL.layout.fields())
    fields.push_back(std::string(f.name) + "=" + rt::FieldRef(f, &r).text());
  return fields;
}

class StaleWindowsTest : public SetupTest {
 protected:
  StaleWindowsTest() : SetupTest("stale-windows") {}
  void SetUp() override {
    SetupTest::SetUp();
    templates_ = support::dictionaryTemplateFolder();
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
                                  &kesdata::JCCODE_DECL, &kesdata::JCCOST_DECL, &kesdata::JCCODELINK_DECL,
                                  &kesdata::APVENDOR_DECL, &kesdata::ARCUST_DECL, &kesdata::GLFISCAL_DECL}) {
      rt::OPEN(*f);
      for (rt::SET(*f), rt::NEXT(*f); rt::ErrorCode() == 0; rt::NEXT(*f)) support::DELETE(*f);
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
      SYS.AccountsPayable = "20000000";
      SYS.SubcontractsPayable = "21000000";
      SYS.APDueTerms = "Net 30";
      SYS.APDUETYPE = "N";
      SYS.APDUEDAYS = rt::Decimal(30);
      SYS.DEFAULTAPTAX = 5;
      SYS.ARDueTerms = "Net 30";
      SYS.ARDUETYPE = "N";
      SYS.ARDUEDAYS = rt::Decimal(30);
      SYS.SALESTAXRATE = 6;
      SYS.FINANCECHARGERATE = rt::Decimal::parse("1.50").value();
      SYS.VacationTitle = "Vacation";
      SYS.SickTitle = "Sick";
      SYS.ProjectManagerTitle = "Project Manager";
      SYS.SuperintendentTitle = "Superintendent";
      SYS.CurrentFiscalPeriod = rt::Decimal(1);
      SYS.CurrentFPLabel = "P1";
    });
    for (const char* a : {"10000000", "20000000", "21000000", "22000000", "30000000", "40000000", "50000000"}) addAccount(a);
    for (rt::ULong id : {1u, 2u}) {
      support::addRecord(kesdata::APVENDOR_DECL, [id] { kesdata::APV.VendorID = id; });
      support::addRecord(kesdata::ARCUST_DECL, [id] { kesdata::ARC.CustomerID = id; });
    }
    for (const rt::UShort period : {rt::UShort{1}, rt::UShort{2}}) {
      support::addRecord(kesdata::GLFISCAL_DECL, [period] {
        kesdata::GLF.FiscalPeriod = period;
        kesdata::GLF.FPLabel = "P" + std::to_string(period);
        kesdata::GLF.Description = "Period " + std::to_string(period);
      });
    }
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
    check("AccountsPayable", r.AccountsPayable.view(), accounts);
    for (const std::string& p : support::fileRows(kesdata::APVENDOR_DECL, [] { return kesdata::APV.PayablesAccount.clip(); }))
      check("PayablesAccount", p, accounts);
    for (const std::string& p : support::fileRows(kesdata::APVENDOR_DECL, [] { return kesdata::APV.SubcontractsPayable.clip(); }))
      check("SubcontractsPayable", p, accounts);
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
// record is refused when it takes a value the first change touched, or is asked for by an OK (which saves
// the record: refused before it asks anything); one that takes nothing the first change touched goes on
// (forced defaults write no record; the customers' rates and terms are no accounts).
TEST_F(StaleWindowsTest, EveryOrderKeepsTheBooksAgreeing) {
  ASSERT_FALSE(templates_.empty()) << "the dictionary templates are not built beside the host program";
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
      {kSegment2, kForceVendors, true},
      {kForceVendors, kSegment2, false},  // as the job-cost defaults: forced with the old length, then lengthened
      {kSegment2, kForceCustomers, false},
      {kForceCustomers, kSegment2, false},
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
        said = said || d.request.text.find("another window") != std::string::npos ||
               d.request.text.find("another station") != std::string::npos;
      EXPECT_TRUE(said) << "the refusal says why";
    }
    EXPECT_EQ(disagreements(), std::vector<std::string>{});
  }
}

// An OK that would lengthen the accounts, from an option window read before another window lengthened
// them, is refused before it asks whether to lengthen: the window shows the record on file, with the
// digits the user asked for kept on it, and its next OK asks for the lengthening of the accounts as they
// now are, which goes through and keeps the other window's.
TEST_F(StaleWindowsTest, AStaleOkIsRefusedBeforeItAsksAndTheNextOneLengthensTheAccountsOnFile) {
  company();
  std::shared_ptr<PausingOperator> b = std::make_shared<PausingOperator>();
  b->set("?SYS:Segment2Digits", 3).press("?OK");
  b->answer("This record was changed by another station. Those changes will now be displayed.", 1);
  b->expect("?SYS:Segment2Digits", {{"value", 3}}).expect("?SYS:Segment3Digits", {{"value", 3}}).press("?OK");
  b->answer("You have chosen to increase the total number of digits", "&Yes").press("?PROCEED");
  b->answer("of each account number", "&Yes").answer("Account Numbers have been successfully updated.", "default");
  EXPECT_EQ(bOpenedBeforeA(b, ledgerWindow, kSegment3), "");
  b->finish();
  EXPECT_EQ(unplayed(*b), "");
  const kesdata::SYSTEMS_Record onFile = systemsRecords().at(0);
  EXPECT_EQ(onFile.Segment2Digits, 3);
  EXPECT_EQ(onFile.Segment3Digits, 3);
  // Every account lengthened twice: the digits on file are the ten of 4-3-3.
  EXPECT_EQ(support::fileRows(kesdata::GLMASTER_DECL, [] { return kesdata::GLM.AccountNumber.clip(); }).front().size(), 10u);
  EXPECT_EQ(disagreements(), std::vector<std::string>{});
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

// Forced vendor and customer defaults from an option window opened before another window changed a value
// they take (the accounts lengthened, the payables account, the terms or the rate they force) force
// nothing and say why; after a change of any other value (the customers' rates after the accounts), or
// none, they force what the window shows, saved or not.
TEST_F(StaleWindowsTest, ForcedDefaultsAreRefusedOnlyOverAValueTheyTake) {
  struct Case {
    Change other;  // made in window A, opened second, on this thread
    Change force;  // in window B, opened before A's change
    bool forced;
  };
  const Case cases[] = {
      {kSegment2, kForceVendorTerms, false},        {kPayablesAccount, kForceVendorTerms, false},
      {kPayablesTerms, kForceVendorTerms, false},   {kSalesTaxRate, kForceVendorTerms, true},
      {kNoPayablesChange, kForceVendorTerms, true}, {kSegment2, kForceCustomerTerms, true},
      {kSalesTaxRate, kForceCustomerTerms, false},  {kReceivablesTerms, kForceCustomerTerms, false},
      {kPayablesAccount, kForceCustomerTerms, true}, {kNoReceivablesChange, kForceCustomerTerms, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.force.name) + " after " + c.other.name + " from a window opened before");
    company();
    std::shared_ptr<PausingOperator> b = std::make_shared<PausingOperator>();
    play(c.force, !c.forced, *b);
    EXPECT_EQ(bOpenedBeforeA(b, c.force.window, c.other), "");
    EXPECT_EQ(unplayed(*b), "");
    bool updated = false;
    for (const rt::DialogRecord& d : b->dialogs()) updated = updated || d.request.text.find("have been updated") != std::string::npos;
    EXPECT_EQ(updated, c.forced) << "success is said only when the defaults were forced";
    const kesdata::SYSTEMS_Record onFile = systemsRecords().at(0);
    const bool vendors = c.force.window == payablesWindow;
    const std::vector<std::string> rows =
        vendors ? support::fileRows(kesdata::APVENDOR_DECL, [] {
                    return kesdata::APV.DueTerms.clip() + "|" + kesdata::APV.PayablesAccount.clip() + "|" +
                           std::to_string(kesdata::APV.SalesTaxPercent);
                  })
                : support::fileRows(kesdata::ARCUST_DECL, [] {
                    return kesdata::ARC.DueTerms.clip() + "|" + std::to_string(kesdata::ARC.TaxRate);
                  });
    const std::string forced = vendors ? "Net 10 EOM|" + onFile.AccountsPayable.clip() + "|" + std::to_string(onFile.DEFAULTAPTAX)
                                       : "Net 15|" + std::to_string(onFile.SALESTAXRATE);
    const std::string untouched = vendors ? "||" + std::to_string(0.0) : "|" + std::to_string(0.0);
    EXPECT_EQ(rows, std::vector<std::string>(2, c.forced ? forced : untouched));
    EXPECT_EQ(disagreements(), std::vector<std::string>{});
  }
}

// Forced vendor defaults refused because another station changed the due terms they force: the window
// shows the terms on file, the option window keeps the user's unsaved discount terms (also forced), and a
// further Proceed forces both; the option window's Cancel then leaves the record as the other station saved
// it. The forced job-cost defaults the same over the accounts they force.
TEST_F(StaleWindowsTest, AfterARefusedForceTheValuesOnFileShowAndAFurtherProceedForcesThem) {
  company();
  std::shared_ptr<PausingOperator> b = std::make_shared<PausingOperator>();
  b->select("?Sheet", 2).set("?SYS:APDiscTerms", "2% 10").press("?ForceDefaults").expectWindow("Force Vendor Defaults");
  b->check("?DueTerms", true).check("?DiscountTerms", true).press("?Proceed").answer("Are you sure you wish to proceed?", "&Yes");
  b->answer("Nothing has been changed.", 1);
  b->expect("?DueTerms:Shown", {{"value", "Net 45"}}).expect("?DiscountTerms:Shown", {{"value", "2% 10"}});
  b->press("?Proceed").answer("Are you sure you wish to proceed?", "&Yes").answer("have been updated", 1);
  b->expect("?SYS:APDueTerms", {{"value", "Net 45"}}).expect("?SYS:APDiscTerms", {{"value", "2% 10"}}).press("?Cancel");
  EXPECT_EQ(bOpenedBeforeA(b, payablesWindow, kPayablesTerms), "");
  EXPECT_EQ(unplayed(*b), "");
  EXPECT_EQ(support::fileRows(kesdata::APVENDOR_DECL, [] { return kesdata::APV.DueTerms.clip() + "|" + kesdata::APV.DiscTerms.clip(); }),
            (std::vector<std::string>{"Net 45|2% 10", "Net 45|2% 10"}));
  EXPECT_EQ(systemsRecords().at(0).APDueTerms.clip(), "Net 45");
  EXPECT_EQ(systemsRecords().at(0).APDiscTerms.clip(), "");

  company();
  b = std::make_shared<PausingOperator>();
  b->select("?Sheet", 2).press("?FORCEJCDEFAULTS").check("?FORCEACCOUNTS", true);
  b->press("?Proceed").answer("Are you sure you wish to proceed?", "&Yes").answer("Nothing has been changed.", 1);
  b->press("?Proceed").answer("Are you sure you wish to proceed?", "&Yes").answer("Process Complete", 1).press("?Cancel");
  const Change newLaborAccount{"labor account", jobCostWindow,
                               [](rt::ScriptedOperator& s) { s.select("?Sheet", 2).set("?SYS:LaborOpen", "22000000").press("?OK"); },
                               "", "", "", ""};
  EXPECT_EQ(bOpenedBeforeA(b, jobCostWindow, newLaborAccount), "");
  EXPECT_EQ(unplayed(*b), "");
  EXPECT_EQ(support::fileRows(kesdata::JCCODE_DECL, [] { return kesdata::JCD.LaborControl.clip(); }),
            std::vector<std::string>{"22000000"});
}

// The forced customer defaults refused over terms another station saved while the user typed others: the
// refusal names the terms as the Force window shows them, the window shows the sales tax on file through the
// picture that shows it whole (7.125%, not 7.13%), and the next Proceed forces the user's terms and that rate.
TEST_F(StaleWindowsTest, ARefusedForceNamesTheTermsInItsOwnWordsAndShowsTheRateOnFileWhole) {
  company();
  std::shared_ptr<PausingOperator> b = std::make_shared<PausingOperator>();
  b->select("?Sheet", 3).set("?SYS:ARDueTerms", "Net 15").press("?ForceDefaults").expectWindow("Force Customer Defaults");
  b->expect("?SalesTaxRate:Shown", {{"text", "6.00%"}});
  b->press("?Proceed").answer("Are you sure you wish to proceed?", "&Yes");
  b->answer("your values are shown: Due Terms.", 1);
  b->expect("?SalesTaxRate:Shown", {{"text", "7.125%"}}).expect("?DueTerms:Shown", {{"value", "Net 15"}});
  b->press("?Proceed").answer("Are you sure you wish to proceed?", "&Yes").answer("have been updated", 1).press("?Cancel");
  const Change termsAndRate{"terms and a rate of three places", receivablesWindow,
                            [](rt::ScriptedOperator& s) {
                              s.set("?SYS:SALESTAXRATE", "7.125").select("?Sheet", 3).set("?SYS:ARDueTerms", "Net 60").press("?OK");
                            },
                            "", "", "", ""};
  EXPECT_EQ(bOpenedBeforeA(b, receivablesWindow, termsAndRate), "");
  EXPECT_EQ(unplayed(*b), "");
  EXPECT_EQ(support::fileRows(kesdata::ARCUST_DECL,
                              [] { return kesdata::ARC.DueTerms.clip() + "|" + std::to_string(kesdata::ARC.TaxRate * 1000); }),
            (std::vector<std::string>{"Net 15|7125.000000", "Net 15|7125.000000"}));
}

// A save refused because another thread changed the company record while the window was open shows the
// record on file with the user's own change kept on it, as the refusal says, and the next OK saves both;
// where both changed the same option the window shows the user's value and the refusal names the option.
// Closed after the refusal, the record is the other station's and no global follows the unsaved change.
// The option windows, the direct deposit and the current period refuse in the same words, under the same
// caption.
TEST_F(StaleWindowsTest, ARefusedSaveShowsTheRecordOnFileWithTheUsersChangeAndTheNextOkSavesBoth) {
  struct Case {
    const char* name;
    void (*window)();
    void (*otherStation)(kesdata::SYSTEMS_Record&);  // the change saved while the window is open
    void (*edit)(rt::ScriptedOperator&);             // the user's own change
    void (*showsBoth)(rt::ScriptedOperator&);        // what the window shows once refused
    const char* named;                               // the option both changed, as the refusal names it
    void (*kept)(const kesdata::SYSTEMS_Record&);    // the record after the second OK
  };
  static const Case cases[] = {
      {"payroll postings", [] { kesm2::UpdatePRPostings(); },
       [](kesdata::SYSTEMS_Record& r) { r.SickTitle = "Sick Leave"; },
       [](rt::ScriptedOperator& s) { s.check("?SYS:TRACKPREMIUM", true); },
       [](rt::ScriptedOperator& s) {
         s.expect("?SYS:SickTitle", {{"value", "Sick Leave"}}).expect("?SYS:TRACKPREMIUM", {{"value", true}});
       },
       nullptr,
       [](const kesdata::SYSTEMS_Record& r) {
         EXPECT_EQ(r.SickTitle.clip(), "Sick Leave");
         EXPECT_EQ(r.TRACKPREMIUM, 1);
         EXPECT_EQ(kesdata::TRACKPREMIUM, 1) << "the global follows the record once it is saved";
       }},
      {"job-cost options", jobCostWindow, [](kesdata::SYSTEMS_Record& r) { r.SuperintendentTitle = "Site Lead"; },
       [](rt::ScriptedOperator& s) { s.set("?SYS:ProjectManagerTitle", "Foreman"); },
       [](rt::ScriptedOperator& s) {
         s.expect("?SYS:SuperintendentTitle", {{"value", "Site Lead"}}).expect("?SYS:ProjectManagerTitle", {{"value", "Foreman"}});
       },
       nullptr,
       [](const kesdata::SYSTEMS_Record& r) {
         EXPECT_EQ(r.SuperintendentTitle.clip(), "Site Lead");
         EXPECT_EQ(r.ProjectManagerTitle.clip(), "Foreman");
       }},
      {"job-cost options, the same title", jobCostWindow,
       [](kesdata::SYSTEMS_Record& r) {
         r.ProjectManagerTitle = "Site Boss";
         r.SuperintendentTitle = "Site Lead";
       },
       [](rt::ScriptedOperator& s) { s.set("?SYS:ProjectManagerTitle", "Foreman"); },
       [](rt::ScriptedOperator& s) {
         s.expect("?SYS:SuperintendentTitle", {{"value", "Site Lead"}}).expect("?SYS:ProjectManagerTitle", {{"value", "Foreman"}});
       },
       "your values are shown: Title 1.",
       [](const kesdata::SYSTEMS_Record& r) {
         EXPECT_EQ(r.SuperintendentTitle.clip(), "Site Lead");
         EXPECT_EQ(r.ProjectManagerTitle.clip(), "Foreman");
       }},
      {"purchase-order options", [] { kesm2::SetupOptionsPO(); },
       [](kesdata::SYSTEMS_Record& r) { r.CompanyName = "Harbor Builders West"; },
       [](rt::ScriptedOperator& s) { s.set("?SYS:NEXTPONUMBER", "1001"); },
       [](rt::ScriptedOperator& s) {
         s.expectWindow("Purchase Order Setup Options  (Harbor Builders West)").expect("?SYS:NEXTPONUMBER", {{"value", 1001}});
       },
       nullptr,
       [](const kesdata::SYSTEMS_Record& r) {
         EXPECT_EQ(r.CompanyName.clip(), "Harbor Builders West");
         EXPECT_EQ(r.NEXTPONUMBER, 1001u);
       }},
      {"direct deposit", [] { kesm2::UpdateDirectDepositSettings(); },
       [](kesdata::SYSTEMS_Record& r) { r.CompanyName = "Harbor Builders West"; },
       [](rt::ScriptedOperator& s) { s.set("?SYS:PRDDCash", "10000000"); },
       [](rt::ScriptedOperator& s) { s.expect("?SYS:PRDDCash", {{"value", "10000000"}}); },
       nullptr,
       [](const kesdata::SYSTEMS_Record& r) {
         EXPECT_EQ(r.CompanyName.clip(), "Harbor Builders West");
         EXPECT_EQ(r.PRDDCash.clip(), "10000000");
       }},
      {"current period", [] { kesm2::TailorCurrentPeriod(); },
       [](kesdata::SYSTEMS_Record& r) { r.CompanyName = "Harbor Builders West"; },
       [](rt::ScriptedOperator& s) { s.set("?SYS:CurrentFiscalPeriod", "2"); },
       [](rt::ScriptedOperator& s) {
         s.expect("?SYS:CurrentFiscalPeriod", {{"value", 2}}).expect("?GLF:Description", {{"value", "Period 2"}});
       },
       nullptr,
       [](const kesdata::SYSTEMS_Record& r) {
         EXPECT_EQ(r.CompanyName.clip(), "Harbor Builders West");
         EXPECT_EQ(r.CurrentFiscalPeriod.value(), rt::Decimal(2));
         EXPECT_EQ(r.CurrentFPLabel.clip(), "P2");
         EXPECT_EQ(kesdata::CURRENTFISCALPERIOD, 2) << "the global follows the record once it is saved";
       }},
  };
  static const Case* current = nullptr;
  static kesdata::SYSTEMS_Record afterOther{};
  const Change otherStation{"another station",
                            [] {
                              changeSystems(current->otherStation);
                              afterOther = systemsRecords().at(0);
                            },
                            [](rt::ScriptedOperator&) {}, "", "", "", ""};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    current = &c;
    for (const bool saveAgain : {false, true}) {
      company();
      kesdata::TRACKPREMIUM = 0;
      kesdata::CURRENTFISCALPERIOD = 1;
      std::shared_ptr<PausingOperator> b = std::make_shared<PausingOperator>();
      c.edit(*b);
      b->press("?OK").answer("This record was changed by another station. Those changes will now be displayed.", 1);
      c.showsBoth(*b);
      if (saveAgain) b->press("?OK");
      else b->close();
      EXPECT_EQ(bOpenedBeforeA(b, c.window, otherStation), "");
      EXPECT_EQ(unplayed(*b), "");
      // Whichever window saved, the refusal is the one warning under its one caption; it says the user's
      // own change is kept, and names an option both changed.
      int refusals = 0;
      for (const auto& d : b->dialogs()) {
        if (d.request.text.find("changed by another station") == std::string::npos) continue;
        ++refusals;
        EXPECT_EQ(d.request.caption, "Record Was Not Updated");
        EXPECT_NE(d.request.text.find("Your own changes are kept"), std::string::npos) << d.request.text;
        EXPECT_EQ(d.request.text.find("your values are shown") != std::string::npos, c.named != nullptr) << d.request.text;
        if (c.named) EXPECT_NE(d.request.text.find(c.named), std::string::npos) << d.request.text;
      }
      EXPECT_EQ(refusals, 1);
      const kesdata::SYSTEMS_Record onFile = systemsRecords().at(0);
      if (saveAgain) {
        c.kept(onFile);
      } else {
        // Closed after the refusal: the record is the other station's, and no global took the change that
        // was never saved.
        EXPECT_EQ(recordText(onFile), recordText(afterOther));
        EXPECT_EQ(kesdata::TRACKPREMIUM, 0);
        EXPECT_EQ(kesdata::CURRENTFISCALPERIOD, 1);
      }
    }
  }
}

}  // namespace
