// The lengthening windows under a scripted operator: prompts by the number of added digits, the digits
// entry, the exclusive-access refusal, the confirmation, the completed run and what the caller finds, and
// the exception endings with their length rule.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "kesm2/colvane/state/report_writer_state.h"
#include "kesm2/setup/structure/account_rewrite.h"
#include "kesm2/setup/structure/structure_windows.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/window/window.h"
#include "platform/runtime/store/statements.h"
#include "tests/setup/structure/account_fixture.h"
#include "tests/support/company.h"

namespace structure_test {
namespace {

using kesm2::ExceptionEnding;

// Plays scripted operators against the windows that lengthen general-ledger account numbers, then
// compares the dialogs shown, the globals and dumps of the company's data. Caller and window share
// no arguments: old digits, added digits, exception rows and the done flag pass through
// kesm2::setup(), the new segment digits through kesdata::SYS, and the lengths in force stand in
// ACCNUMLEN. A test therefore stages these globals first, then gives run() a script and the window
// procedure to call, and reads the same globals afterwards. The fixture resets the setup state
// around each test, because it outlives the window that used it.
class LengtheningWindow : public support::CompanyTest {
 protected:
  LengtheningWindow() : CompanyTest("acctlen-window") {}
  void SetUp() override {
    CompanyTest::SetUp();
    // The company record is written only for a user with the setup right.
    addUser("ADM", "Ada", "Admin", [] { support::grantEveryRight(); });
    // Held by pointer so that the files open after the base set-up and can be closed before the
    // base tear-down.
    files = std::make_unique<rt::OpenFiles>(kesm2::lengtheningFiles());
    kesm2::setup() = {};
    // These lengths add up to the old total of 6 used in handOver; the tests that refuse a change
    // expect them back untouched.
    kesdata::ACCNUMLEN = {4, 2, 0};
  }
  void TearDown() override {
    // Must come before the base tear-down, so that the files are no longer open when the base
    // class finishes.
    files.reset();
    kesm2::setup() = {};
    CompanyTest::TearDown();
  }
  // The general-ledger window's hand-over: old total 6, the buffer's new segment digits.
  void handOver(int segment1, int segment2) {
    // Three old segment lengths and their sum, 4 + 2 + 0 = 6. The number of added digits is the
    // new sum less this total: handOver(4, 4) gives 8 - 6 = 2.
    kesm2::setup().SavedSegmentDigits = {4, 2, 0, 6};
    // Starts at 0, so a 1 found later was set by the window.
    kesm2::setup().DigitsConversionDone = 0;
    kesdata::SYS.Segment1Digits = static_cast<rt::Byte>(segment1);
    kesdata::SYS.Segment2Digits = static_cast<rt::Byte>(segment2);
    kesdata::SYS.Segment3Digits = 0;
  }
  std::unique_ptr<rt::OpenFiles> files;
};

TEST_F(LengtheningWindow, PromptsAndPictureFollowTheAddedDigits) {
  struct {
    int segment2;
    const char* prompt2;
    const char* prompt3;
    const char* picture;
  } cases[] = {
      {3, "You have chosen to increase the length of your G/L Account numbers by 1 digit.  Please indicate how you wish to make this change.",
       "Add This Character:", "@P#P"},
      {4, "You have chosen to increase the length of your G/L Account numbers by 2 digits.  Please indicate how you wish to make this change.",
       "Add These Characters:", "@P##P"},
  };
  for (const auto& c : cases) {
    handOver(4, c.segment2);
    run([&](rt::ScriptedOperator& s) {
      // The script reads these controls before pressing anything, so they are the opening state:
      // location 1 and a hidden progress bar.
      s.expectWindow("Change G/L Account Digits")
          .expect("?PROMPT2", {{"text", c.prompt2}})
          .expect("?PROMPT3", {{"text", c.prompt3}})
          .expect("?GLLOCATION", {{"value", "1"}})
          .expect("?PERCENTCOMPLETE", {{"hidden", true}})
          .press("?CANCEL");
    }, kesm2::ChangeGLAccount);
    // A window left open by one case would be in front when the next one starts.
    EXPECT_EQ(rt::frontWindow(), nullptr);
    // The text is padded with one zero per added digit, though no digits were typed: a second
    // segment of 3 gives "0", one of 4 gives "00".
    EXPECT_EQ(kesm2::setup().AddedDigitsText.clip(), std::string(static_cast<std::size_t>(c.segment2 - 2), '0'));
    EXPECT_EQ(kesm2::setup().DigitsConversionDone, 0);
  }
}

TEST_F(LengtheningWindow, DigitsBeyondTheAddedCountAreResetAndThreeDigitsGiveLeadingZeros) {
  // 4 + 5 - 6 = 3 added digits, so 1234 is one digit too long and falls back to 0, while 7 is kept
  // and padded to "007".
  handOver(4, 5);
  run([](rt::ScriptedOperator& s) {
    s.set("?GLNUMERIC", 1234).expect("?GLNUMERIC", {{"value", "0"}}).set("?GLNUMERIC", 7).press("?EXCEPTIONS");
    // The exceptions list opens on top of the first window and has to be closed before that
    // window's Cancel can be pressed.
    s.expectWindow("Exceptions").press("?CLOSE").press("?CANCEL");
  }, kesm2::ChangeGLAccount);
  EXPECT_EQ(kesm2::setup().AddedDigitsText.clip(), "007");
}

TEST_F(LengtheningWindow, CallWithoutTheHandOverChangesNothing) {
  // Two ways to have nothing to do: an old total of 0, and new digits 4 + 2 that equal the old
  // total of 6.
  for (auto [old, segment2] : {std::pair{0, 4}, std::pair{6, 2}}) {
    handOver(4, segment2);
    // Has to follow handOver, which writes 6 into this same field.
    kesm2::setup().SavedSegmentDigits.Total = static_cast<rt::Byte>(old);
    run([](rt::ScriptedOperator&) {}, kesm2::ChangeGLAccount);  // no window is shown
    EXPECT_EQ(kesm2::setup().DigitsConversionDone, 0);
  }
}

TEST_F(LengtheningWindow, ConfirmedRunLengthensTheCompanyAndTellsTheCaller) {
  fillFixture();
  const Dump before = dumpAll();
  loadCallersOptions();
  // The last staging step, so these digits are the ones in the buffer when the window opens.
  handOver(4, 4);
  // One replaced digit plus two added ones makes three, hence "005" for "5".
  kesm2::setup().ExceptionQueue = {ending("5", "005")};
  auto ran = run([](rt::ScriptedOperator& s) {
    s.press("?PROCEED")
        .answer("will be added to the", 2)  // No: the window stays as it was
        .press("?PROCEED")
        .answer("will be added to the", "&Yes")
        .answer("Account Numbers have been successfully updated.", 1);
  }, kesm2::ChangeGLAccount);
  // The declined confirmation, the accepted one and the completion message. The assertion also
  // guards the indexing below.
  ASSERT_EQ(ran->dialogs().size(), 3u);
  EXPECT_EQ(ran->dialogs()[2].request.text, "Account Numbers have been successfully updated.");
  // The location was left at 1, which the text words as the end, and "00" is the zero padding for
  // two added digits.
  EXPECT_EQ(ran->dialogs()[0].request.text,
            "00 will be added to the end of each account number with the following exceptions:||"
            "Accounts ending in 5 will now end in 005||Do you wish to continue?");
  EXPECT_EQ(ran->dialogs()[0].request.caption, "Confirm Adding Digits");
  EXPECT_EQ(ran->dialogs()[2].request.caption, "Process Complete");
  EXPECT_EQ(kesm2::setup().DigitsConversionDone, 1);
  EXPECT_EQ(kesdata::ACCNUMLEN, (std::array<rt::Byte, 3>{4, 4, 0}));
  // Accounts ending in 5 took 005 in place of the 5; the fixture's serials 200000.. end in every digit.
  const Dump after = dumpAll();
  EXPECT_NE(firstDifference(before, after), "");
  rt::CLEAR(kesdata::GLMASTER_DECL);
  // Account 100001 does not end in 5, so the exception passes it by and it takes the plain "00":
  // 10000100.
  kesdata::GLM.AccountNumber = "10000100";
  rt::GET(kesdata::GLM_Key::KeyAccount);
  EXPECT_EQ(rt::ErrorCode(), 0) << "the chart's account 100001 lengthened";
}

TEST_F(LengtheningWindow, NoAccountOfTheOldLengthChangesNothingAndTheWindowSaysSo) {
  // The fixture accounts are not filled in here, so the confirmed run finds nothing of length 6 to
  // lengthen.
  const Dump before = dumpAll();
  kesdata::readCompanyRecord();  // the ledger options read the company's (empty) file
  handOver(4, 4);
  auto ran = run([](rt::ScriptedOperator& s) {
    s.press("?PROCEED").answer("will be added to the", "&Yes").answer("no account number was lengthened", 1);
    s.expect("?PROCEED", {{"hidden", false}}).press("?CANCEL");
  }, kesm2::ChangeGLAccount);
  ASSERT_EQ(ran->dialogs().size(), 2u);
  EXPECT_EQ(ran->dialogs()[1].request.caption, "Account Numbers Not Changed");
  EXPECT_EQ(kesm2::setup().DigitsConversionDone, 0);
  EXPECT_EQ(kesdata::ACCNUMLEN, (std::array<rt::Byte, 3>{4, 2, 0}));
  EXPECT_EQ(firstDifference(before, dumpAll()), "");
}

TEST_F(LengtheningWindow, SecondStationHoldingTheDataSetIsNamedAndNothingChanges) {
  fillFixture();
  const Dump before = dumpAll();
  loadCallersOptions();
  handOver(4, 4);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((data + "/" + kesdata::kCompanyDatabase).c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing a row, so another
  // connection cannot start a write until the rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto ran = run([](rt::ScriptedOperator& s) {
    s.press("?PROCEED").answer("exclusive access", 1).press("?CANCEL");
  }, kesm2::ChangeGLAccount);
  // Released before the assertions, since a failing ASSERT returns at once and would leave the
  // lock held into the tear-down.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // A single dialog shows that access is tested before the confirmation is asked.
  ASSERT_EQ(ran->dialogs().size(), 1u);
  EXPECT_EQ(ran->dialogs()[0].request.text, "The program cannot gain exclusive access to the APBatch| file at this time.");
  EXPECT_EQ(ran->dialogs()[0].request.caption, "Exclusive File Access Required");
  EXPECT_EQ(kesm2::setup().DigitsConversionDone, 0);
  EXPECT_EQ(kesdata::ACCNUMLEN, (std::array<rt::Byte, 3>{4, 2, 0}));
  EXPECT_EQ(firstDifference(before, dumpAll()), "");
}

TEST_F(LengtheningWindow, ConfirmationListsTheExceptionsOrSaysEachAccount) {
  const std::vector<ExceptionEnding> one{ending("5", "0005")};
  EXPECT_EQ(kesm2::lengtheningConfirmation("000", true, one),
            "000 will be added to the end of each account number with the following exceptions:||"
            "Accounts ending in 5 will now end in 0005||Do you wish to continue?");
  // The flag chooses between end and beginning; an empty list drops the exceptions block.
  EXPECT_EQ(kesm2::lengtheningConfirmation("00", false, {}),
            "00 will be added to the beginning of each account number.|Do you wish to continue?");
  // Forty rows of 48 characters come to at least 1,920, so the text is cut at 1,000.
  const std::vector<ExceptionEnding> many(40, ending("12345", "1234500"));
  EXPECT_EQ(kesm2::lengtheningConfirmation("00", true, many).size(), 1000u);
}

TEST_F(LengtheningWindow, UpgradeWindowShowsItsBarUntilClosed) {
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Caption").expect("?PERCENTCOMPLETE", {{"hidden", false}}).close();
  }, kesm2::UpgradeAccountNumbers);
}

// Adds no set-up of its own; it groups the exception tests under their own name.
class ExceptionEndings : public LengtheningWindow {};

TEST_F(ExceptionEndings, RowsAreSortedAfterEachSaveAndTheSavedRowSelected) {
  // One added digit, so "5" must grow to two digits and "15" to three.
  kesm2::setup().AddedDigitsText = "0";
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Exceptions").press("?ADD");
    s.expectWindow("Inserting an Exception").set("?EQ:From", "5").set("?EQ:To", "05").press("?OK");
    s.press("?ADD").set("?EQ:From", "15").set("?EQ:To", "015").press("?OK");
    // Endings sort as text, which puts "15" before "5". The row saved last therefore moves to the
    // top, and the selection follows it there.
    s.expect("?LIST1", {{"selected", 1}}).press("?CLOSE");
  }, kesm2::ChangeGLExceptions);
  const auto& queue = kesm2::setup().ExceptionQueue;
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].EQFrom.clip(), "15");
  EXPECT_EQ(queue[1].EQFrom.clip(), "5");
}

TEST_F(ExceptionEndings, LengthRuleRefusesWithTheRequiredLength) {
  // The required length is that of the replaced ending plus the added digits: "5" needs 1 + 1 = 2,
  // and a blank ending needs 0 + 1 = 1, which makes "05" too long.
  struct {
    const char* from;
    const char* to;
    const char* message;
  } cases[] = {
      {"5", "5", "The value in the 'Change To' field must be 2 digits in length."},
      {"", "05", "The value in the 'Change To' field must be 1 digit in length."},
  };
  for (const auto& c : cases) {
    kesm2::setup() = {};
    kesm2::setup().AddedDigitsText = "0";
    auto ran = run([&](rt::ScriptedOperator& s) {
      s.press("?ADD").set("?EQ:From", c.from).set("?EQ:To", c.to).press("?OK");
      // After the refusal the entry window is still open, so Cancel leaves that window and Close
      // leaves the list.
      s.answer("must be", 1).expectWindow("Inserting an Exception").press("?CANCEL").press("?CLOSE");
    }, kesm2::ChangeGLExceptions);
    ASSERT_EQ(ran->dialogs().size(), 1u);
    EXPECT_EQ(ran->dialogs()[0].request.text, c.message);
    EXPECT_EQ(ran->dialogs()[0].request.caption, "Incorrect Number of Digits");
    EXPECT_TRUE(kesm2::setup().ExceptionQueue.empty()) << "a cancelled insertion leaves no row";
  }
}

TEST_F(ExceptionEndings, AbandonedDetailsLeaveTheListAsItWas) {
  kesm2::setup().AddedDigitsText = "0";
  kesm2::setup().ExceptionQueue = {ending("5", "05")};
  run([](rt::ScriptedOperator& s) {
    s.press("?ADD").expectWindow("Inserting an Exception").set("?EQ:From", "7").close();
    s.select("?LIST1", 1).press("?CHANGE");
    // "09" would satisfy the length rule, so it is Cancel that keeps it out of the row.
    s.expectWindow("Changing an Exception").set("?EQ:To", "09").press("?CANCEL");
    s.doubleClick("?LIST1", 1).expectWindow("Changing an Exception").close();
    s.press("?CLOSE");
  }, kesm2::ChangeGLExceptions);
  const auto& queue = kesm2::setup().ExceptionQueue;
  ASSERT_EQ(queue.size(), 1u) << "the close box takes the inserted row away as Cancel does";
  EXPECT_EQ(queue[0].EQTo.clip(), "05");
  EXPECT_EQ(kesm2::rw().ViewMode, "C") << "an abandoned change keeps the mode it was given";
}

TEST_F(ExceptionEndings, DeleteAndChangeWithoutASelectionDoNothing) {
  kesm2::setup().ExceptionQueue = {ending("5", "05")};
  run([](rt::ScriptedOperator& s) {
    s.press("?DELETE").press("?CHANGE").press("?CLOSE");
  }, kesm2::ChangeGLExceptions);
  EXPECT_EQ(kesm2::setup().ExceptionQueue.size(), 1u);
  // The same row goes once it is selected, so the first run left it alone for want of a selection.
  run([](rt::ScriptedOperator& s) { s.select("?LIST1", 1).press("?DELETE").press("?CLOSE"); }, kesm2::ChangeGLExceptions);
  EXPECT_TRUE(kesm2::setup().ExceptionQueue.empty());
}

}  // namespace
}  // namespace structure_test
