// The module windows: job search by name, the list-of-values editor, the readability bars and the
// direct deposit of the employee in the buffer.
#include <gtest/gtest.h>

#include "tests/modules/libs/module_company.h"
#include "platform/classlib/window/windowerrors.h"
#include "platform/kesdata/files/crlimits.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/limlist.h"
#include "platform/modules/libs/kesjc.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/kesdata/files/premp.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/queues.h"
#include "platform/modules/libs/standin_calls.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/fixture_writes.h"

namespace {

using modtest::CompanyTest;

// Adds one job record. The buffer is cleared first so that no field of the job before it carries
// over, and the caller must already have the file open. A failed ASSERT here leaves only this
// helper, not the test that called it.
void addJob(const char* id, const std::string& name) {
  rt::CLEAR(kesdata::JCHEADER_DECL);
  kesdata::JCH.JobID = id;
  kesdata::JCH.JobName = name;
  support::ADD(kesdata::JCHEADER_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
}

// The jobs go in as 300, 100, 200, so the expected order 100, 200, 300 cannot come from the order
// of adding.
TEST_F(CompanyTest, FillJobSearchQueueListsEveryJobInJobIdOrder) {
  rt::OPEN(kesdata::JCHEADER_DECL);
  addJob("300", "Harbour Bridge");
  addJob("100", "Main Street Offices");
  // Fifty characters, compared in full further down, so a queue column that cut the name would
  // fail the test.
  addJob("200", std::string(50, 'x'));
  rt::CLOSE(kesdata::JCHEADER_DECL);
  // A leftover row goes into the queue before the fill. Three records afterwards, not four, show
  // that the fill replaces what the queue held.
  kesdata::JOBSEARCHQ().clearBuffer();
  kesdata::JOBSEARCHQ().buf.JobID = "stale";
  kesdata::JOBSEARCHQ().add();
  mods::FILLJOBSEARCHQ();
  ASSERT_EQ(kesdata::JOBSEARCHQ().records(), 3u);
  EXPECT_EQ(kesdata::JOBSEARCHQ().row(1).JobID.clip(), "100");
  EXPECT_EQ(kesdata::JOBSEARCHQ().row(1).JobName.clip(), "Main Street Offices");
  EXPECT_EQ(kesdata::JOBSEARCHQ().row(2).JobName.clip(), std::string(50, 'x'));
  EXPECT_EQ(kesdata::JOBSEARCHQ().row(3).JobID.clip(), "300");
  // The test closed the file before the call, so the procedure has to open it for itself and leave
  // it closed again.
  EXPECT_FALSE(rt::isOpen(kesdata::JCHEADER_DECL));
  kesdata::JOBSEARCHQ().free();
}

// The answer comes back in the queue's buffer, with blank meaning that nothing was chosen. The
// rows themselves must survive, hence the count of three after each pass.
TEST(SelectJobByName, TheChosenLineStaysInTheBufferAndCancelLeavesItBlank) {
  kesdata::RXQUEUE().free();
  for (const char* l : {"100 - Main Street Offices", "110 - Main Street Garage", "120 - Main Street Park"}) {
    kesdata::RXQUEUE().buf.Line = l;
    kesdata::RXQUEUE().add();
  }
  struct Case {
    const char* last;  // the step that ends the window
    int row;
    const char* expected;
  };
  // The order of the cases matters: the double click leaves "120 - Main Street Park" in the
  // buffer, so the blank expected after Cancel has to be put there by the call itself, even though
  // row 2 was selected.
  for (Case c : {Case{"?Select", 2, "110 - Main Street Garage"}, Case{"double", 3, "120 - Main Street Park"},
                 Case{"?Cancel", 2, ""}}) {
    auto op = std::make_shared<rt::ScriptedOperator>();
    op->expectWindow("Select a Job").expect("?List", {{"rows", {{"100 - Main Street Offices"}, {"110 - Main Street Garage"}, {"120 - Main Street Park"}}}});
    // A double click both chooses the row and ends the window, so no button follows it; the other
    // cases select the row and then press one.
    if (std::string(c.last) == "double") op->doubleClick("?List", c.row);
    else op->select("?List", c.row).press(c.last);
    rt::OperatorScope scope(op);
    mods::SELECTJOBBYNAME();
    op->finish();
    EXPECT_EQ(kesdata::RXQUEUE().buf.Line.clip(), c.expected) << c.last;
    EXPECT_EQ(kesdata::RXQUEUE().records(), 3u);
  }
  kesdata::RXQUEUE().free();
}

class LimListTest : public CompanyTest {
 protected:
  // Leaves element 7 both on file and in the record buffer. The tests run the editor on whatever
  // number the buffer holds, and change CRL.LimitID to point it at another element.
  void SetUp() override {
    CompanyTest::SetUp();
    // Names the limits file the list belongs to; it comes back as LimitFile in the stored rows.
    // Each test sets REPORTFILTER to the field, which comes back as LimitType.
    kesdata::JOBFIELD = "CRLimits";
    // The filter element whose list is edited, on file.
    rt::OPEN(kesdata::CRLIMITS_DECL);
    rt::CLEAR(kesdata::CRLIMITS_DECL);
    kesdata::CRL.LimitID = 7;
    support::ADD(kesdata::CRLIMITS_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
  }
  // The LIMLIST rows of (CRLimits, id) as "type:text:number".
  std::vector<std::string> rows(rt::ULong id = 7) {
    // Each entry has four parts, the file first: value 100 for JobID reads "CRLimits:JobID:100:0".
    // Rows are picked by LimitID alone, so a row of another limits file with the same number would
    // be listed too.
    std::vector<std::string> out;
    rt::OPEN(kesdata::LIMLIST_DECL);
    rt::SET(kesdata::LIMLIST_DECL);
    // The error code is tested after each NEXT, the first included, so an empty file gives an
    // empty list and the end of the file ends the loop.
    for (rt::NEXT(kesdata::LIMLIST_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::LIMLIST_DECL))
      if (kesdata::LL.LimitID == id)
        out.push_back(kesdata::LL.LimitFile.clip() + ":" + kesdata::LL.LimitType.clip() + ":" +
                      kesdata::LL.StringValue.clip() + ":" + std::to_string(kesdata::LL.NumericValue));
    rt::CLOSE(kesdata::LIMLIST_DECL);
    return out;
  }
};

// The three runs build on one another: the first stores 100 and 200, the second must find exactly
// those, and the third deletes the first of them. JobID is a text list, so its numeric part stays
// 0.
TEST_F(LimListTest, OkKeepsTheEditedListAndCancelChangesNothing) {
  kesdata::REPORTFILTER = "JobID";
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("List of Values - JobID").set("?Value", "100").press("?Add").set("?Value", "200").press("?Add")
        .set("?Value", "100").press("?Add").answer("100 is already in the list.", 1).press("?OK");
  }, [] { mods::UPDATELIMLIST(); });
  EXPECT_EQ(rows(), (std::vector<std::string>{"CRLimits:JobID:100:0", "CRLimits:JobID:200:0"}));

  // One deletion and one addition are both pending when Cancel is pressed, so the unchanged rows
  // show that neither reaches the file before OK.
  run([](rt::ScriptedOperator& s) {
    s.expect("?List", {{"rows", {{"100"}, {"200"}}}}).select("?List", 1).press("?Delete").set("?Value", "300").press("?Add").press("?Cancel");
  }, [] { mods::UPDATELIMLIST(); });
  EXPECT_EQ(rows(), (std::vector<std::string>{"CRLimits:JobID:100:0", "CRLimits:JobID:200:0"}));

  run([](rt::ScriptedOperator& s) { s.select("?List", 1).press("?Delete").press("?OK"); }, [] { mods::UPDATELIMLIST(); });
  EXPECT_EQ(rows(), (std::vector<std::string>{"CRLimits:JobID:200:0"}));
}

TEST_F(LimListTest, NumericListsTakeWholeNumbersOnlyAndKeepThemAsNumbers) {
  kesdata::REPORTFILTER = "VendorID";
  auto ran = run([](rt::ScriptedOperator& s) {
    // 4294967296 is 2 to the power 32, one more than an unsigned 32-bit number can hold, so it is
    // refused although it is all digits. The accepted 42 is stored twice, as text and as number.
    s.set("?Value", "12a").press("?Add").answer("Please enter a whole number", 1).set("?Value", "4294967296").press("?Add")
        .answer("Please enter a whole number", 1).set("?Value", "42").press("?Add").press("?OK");
  }, [] { mods::UPDATELIMLIST(); });
  EXPECT_EQ(ran->dialogs()[0].request.caption, "List of Values");
  EXPECT_EQ(rows(), (std::vector<std::string>{"CRLimits:VendorID:42:42"}));
}

TEST_F(LimListTest, ARowWithoutANumberOrAnUnknownFileIsRefusedAndNothingIsWritten) {
  kesdata::REPORTFILTER = "JobID";
  // Number 0 is taken as an element not yet saved. The script holds only the answer to the message
  // and no window steps, because the refusal comes in place of the editor.
  kesdata::CRL.LimitID = 0;
  run([](rt::ScriptedOperator& s) { s.answer("save it before editing its list of values", 1); }, [] { mods::UPDATELIMLIST(); });
  // The valid number is put back so that the next refusal can only be due to the unknown file
  // name.
  kesdata::CRL.LimitID = 7;
  kesdata::JOBFIELD = "NoSuchFile";
  run([](rt::ScriptedOperator& s) { s.answer("There is no limits file named \"NoSuchFile\"", 1); }, [] { mods::UPDATELIMLIST(); });
  EXPECT_TRUE(rows(0).empty());
  EXPECT_TRUE(rows().empty());
  // A filter element's values are rows it owns: a list for an element no longer on file (and held by no
  // form of this station) is refused as the element deleted by another station, and the editor stays. (The
  // refusal is said through the error object in force, as every window's Init routes it.)
  abc::RouteDeleteConfirmation();
  kesdata::JOBFIELD = "CRLimits";
  // SetUp put only element 7 on file. The value is accepted by Add and the refusal comes at OK,
  // after which Cancel is still needed to leave the window.
  kesdata::CRL.LimitID = 8;
  run([](rt::ScriptedOperator& s) {
    s.set("?Value", "100").press("?Add").press("?OK").answer("This record was deleted by another station.", 1).press("?Cancel");
  }, [] { mods::UPDATELIMLIST(); });
  EXPECT_TRUE(rows(8).empty());
}

// DECIMALVARIABLE carries the colour in and out, and -1 stands for no colour.
TEST(ReadabilityBars, OkHandsTheColourBackAndCancelLeavesIt) {
  struct Case {
    long given;
    std::function<void(rt::ScriptedOperator&)> script;
    long expected;
  };
  // The window shows colours in decimal: 0xF0F0F0 is 240 * 65536 + 240 * 256 + 240 = 15790320. The
  // highest accepted value is 16777215 (0xFFFFFF), so 16777216 is refused and the given colour
  // stays. Starting from -1, the entry is disabled until ?None is unchecked.
  const Case cases[] = {
      {0xF0F0F0, [](rt::ScriptedOperator& s) { s.expect("?Colour", {{"value", "15790320"}}).set("?Colour", "255").press("?OK"); }, 255},
      {0xF0F0F0, [](rt::ScriptedOperator& s) { s.check("?None", true).press("?OK"); }, -1},
      {-1, [](rt::ScriptedOperator& s) { s.expect("?Colour", {{"disabled", true}}).check("?None", false).set("?Colour", "65280").press("?OK"); }, 65280},
      {0xF0F0F0, [](rt::ScriptedOperator& s) { s.set("?Colour", "255").press("?Cancel"); }, 0xF0F0F0},
      {0xF0F0F0, [](rt::ScriptedOperator& s) { s.set("?Colour", "16777216").press("?OK").answer("from 0 to 16777215", 1).press("?Cancel"); }, 0xF0F0F0},
      {0, [](rt::ScriptedOperator& s) { s.press("?Choose").color(0x123456).press("?OK"); }, 0x123456},
  };
  for (const Case& c : cases) {
    kesdata::DECIMALVARIABLE = rt::Decimal(c.given);
    auto op = std::make_shared<rt::ScriptedOperator>();
    c.script(*op);
    rt::OperatorScope scope(op);
    mods::READABILITYBARS();
    op->finish();
    EXPECT_EQ(kesdata::DECIMALVARIABLE.value(), rt::Decimal(c.expected)) << c.given;
  }
}

// The direct deposit of an executive opens only for a user with the executive right; for another it is
// refused with the payroll rights' refusal and the buffer is left as it was.
TEST_F(CompanyTest, DirectDepositOfAnExecutiveOnlyForTheExecutiveRight) {
  // Has to come before the lookup by exported name below, whose result is used without a null
  // check.
  mods::registerPayrollBufferWindows();
  // Both hold the payroll setup right, which the window keeps, and the employees' right.
  addUser("PAY", "Pat", "Payroll", [] {
    kesdata::USR.Right261 = 1;
    kesdata::USR.Right287 = 1;
    kesdata::USR.Right475 = 1;
  });
  // Differs from the user above only in Right288, so the two outcomes can be put down to that
  // right.
  addUser("EXE", "Eve", "Executive", [] {
    kesdata::USR.Right261 = 1;
    kesdata::USR.Right287 = 1;
    kesdata::USR.Right288 = 1;
    kesdata::USR.Right475 = 1;
  });
  for (const bool executiveRight : {true, false}) {
    kesdata::USERID = executiveRight ? "EXE" : "PAY";
    SCOPED_TRACE(kesdata::USERID.clip());
    // The first pass leaves DirectDeposit at 1. Without this clear the refused pass would start
    // from 1 and its expected 0 would fail. The employee is set up in the buffer only and is not
    // added to the file.
    rt::CLEAR(kesdata::PREMP_DECL);
    kesdata::PRE.EmployeeID = 7;
    kesdata::PRE.FullName = "Smith, John";
    kesdata::PRE.Executive = 1;
    auto op = std::make_shared<rt::ScriptedOperator>();
    // The permitted user gets the window and ticks the box; the other gets only the refusal, so
    // that script has no window steps.
    if (executiveRight) op->expectWindow("Direct Deposit").check("?PRE:DirectDeposit", true).press("?OK");
    else op->answer("User PAY is not allowed to view this Executive Employee.", "default");
    rt::OperatorScope scope(op);
    rt::findExport("UPDATEDIRECTDEPOSIT@F")->procedure();
    op->finish();
    EXPECT_EQ(kesdata::PRE.DirectDeposit, executiveRight ? 1 : 0);
  }
}

}  // namespace
