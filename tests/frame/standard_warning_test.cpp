// The standard warnings: every message's text, caption, icon, buttons and default through the recorded
// dialogs, the results, the halting warnings, and the error text of the moment.
#include <gtest/gtest.h>

#include <set>

#include "tests/frame/library_state.h"
#include "kesm2/frame/fatal_halt.h"
#include "kesm2/frame/standard_warning.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/window/dialogs.h"

namespace {

using frametest::FrameTest;

// Holds the warning catalogue as a table and plays it against StandardWarning under a scripted
// operator. An error is posted first because many texts quote it, the operator answers the dialog,
// and the recorded request is compared with the row. Afterwards the call either returns a button's
// code or, for the halting warnings, throws FatalHalt once the message has been shown. The
// remaining tests cover what the table can't: the halt texts, the other answers, numbers outside
// the catalogue and the makeup of the error text.
struct Expected {
  int number;
  const char* t1;
  const char* t2;
  std::string text;
  std::string caption;
  std::string icon;
  std::vector<std::string> buttons;
  // The code of the button, not its position. 64, for instance, occurs with Yes/No/Cancel,
  // Retry/Cancel and OK/Cancel, whose one shared button is Cancel.
  int defaultButton;
};

constexpr const char* W = rt::icon::Exclamation;
constexpr const char* Q = rt::icon::Question;
using B = std::vector<std::string>;
// The OK list is also used below to decide which result to expect, so a message with that button
// alone should use it.
const B OK{"OK"}, YN{"Yes", "No"}, YNC{"Yes", "No", "Cancel"}, RC{"Retry", "Cancel"}, OC{"OK", "Cancel"};

// With the last error "Record Not Found" (35); texts with trailing blanks, which never show.
const std::string E = "Record Not Found (35)";
// There are 41 rows for 38 numbers, because the first text can choose between messages. Warning 29
// tells of the end of the file for "Down" and of its beginning otherwise, and has three rows;
// warning 31 has one for "Put" and one for "Delete".
const std::vector<Expected> kExpected{
    {1, "Jobs  ", "", "Error: (" + E + ") accessing Jobs.  Press OK to end this application.", "Invalid File", W, OK, 1},
    {2, "Jobs", "", "Jobs key file is invalid.  Do you want to rebuild the key?", "Invalid Key", Q, YN, 2},
    {3, "Jobs", "", "Error: (" + E + ") repairing key for Jobs.  Press OK to end this application.", "Key Rebuild Error", W, OK, 1},
    {4, "Jobs", "", "Error: (" + E + ") creating Jobs.  Press OK to end this application.", "File Creation Error", W, OK, 1},
    {5, "Jobs", "", "Error: (" + E + ") opening created file:Jobs.  Press OK to end this application.", "File Creation Error", W, OK, 1},
    {6, "PrintIt", "", "The Procedure PrintIt has not been defined.", "Procedure not defined", W, OK, 1},
    {7, "", "", "Unable to read keyed record.  Error: " + E + ".  Insert Aborted", "", W, OK, 1},
    {8, "Rate", "100", "The value of Rate must be lower than 100.", "Range Error", W, OK, 1},
    {9, "Rate", "0", "The value of Rate must be higher than 0.", "Range Error", W, OK, 1},
    {10, "Rate", "1 and 9", "The value of Rate must be between 1 and 9.", "Range Error", W, OK, 1},
    {11, "Job", "JCHeader", "The value for Job must be found in the JCHeader file.", "Field Contents Error", W, OK, 1},
    {12, "JCCost", "", "This record is referenced from the file JCCost.  Linking field(s) have been restricted from change and have been reset to original values.", "Referential Integrity Update Error", W, OK, 1},
    {13, "JCCost", "", "This record is referenced from the file JCCost.  This record cannot be deleted while these references exist.", "Referential Integrity Delete Error", W, OK, 1},
    {14, "", "", "An error was experienced during the update of record.  Error: " + E + ".", "Record Insert Error", W, OK, 1},
    {15, "Locked", "", "An error (" + E + ") was experienced when attempting to update a record from the file.  Probable Cause: Locked.", "Update Operation Error", W, OK, 1},
    {16, "", "", "An error was experienced changing this record.  Do you want to try to save again?", "Record Update Error", W, YNC, 64},
    {17, "Jobs", "", "An error (" + E + ") was experienced when attempting to delete a record from the file Jobs.", "Delete Operation Error", W, OK, 1},
    {18, "", "", "An error was experienced deleting this record.  Do you want to try to save again?", "Record Update Error", W, YNC, 64},
    {19, "", "", "This procedure was called to insert a record, however inserts are not allowed for this procedure.  Press OK to return to the calling procedure", "Invalid Request", W, OK, 1},
    {20, "", "", "This procedure was called to change a record, however changes are not allowed for this procedure.  Press OK to return to the calling procedure", "Invalid Request", W, OK, 1},
    {21, "", "", "This procedure was called to delete a record, however deletions are not allowed for this procedure.  Press OK to return to the calling procedure", "Invalid Request", W, OK, 1},
    {22, "jccode.tps ", "", "The File jccode.tpswas not found, and creation of the file is not allowed.  Press OK to end this application.", "File Creation Not Allowed", W, OK, 1},
    {23, "", "", "Are you sure you want to cancel?", "Update Cancelled", Q, YN, 4},
    {24, "KeyJobID", "", "Adding this record creates a duplicate entry for the key:KeyJobID", "Duplicate Key Error", W, OK, 1},
    {25, "", "", "Attempts to automatically number this record have failed.  Error: " + E + ".", "Auto Increment Error", W, RC, 64},
    {26, "Notes", "", "Notes File Load Error.  Error: " + E + ".", "File Load Error", W, OK, 1},
    {27, "Notes", "", "Are you certain you want to stop loading Notes?", "Cancel Request", Q, OC, 64},
    {28, "Notes", "", "Notes File Load Error.  The file you've requested contains no text.", "File Load Error", W, OK, 1},
    {29, "Down", "", "The end of the viewed file was encountered.  Do you want to start again from the beginning?", "End of File Error", Q, YN, 2},
    {29, "Up", "", "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?", "Beginning of File Error", Q, YN, 2},
    {29, "", "", "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?", "Beginning of File Error", Q, YN, 2},
    {30, "Jobs", "", "File (Jobs) could not be opened.  Error: " + E + ".", "File Access Error", W, OK, 1},
    {31, "Put", "JCCost", "An error was experienced when making changes to the JCCost file.  Error: " + E, "Process PUT Error", W, OK, 1},
    {31, "Delete", "JCCost", "An error was experienced when deleting a record from the JCCost file.  Error: " + E, "Process DELETE Error", W, OK, 1},
    {32, "", "", "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.", "Confirm Delete", Q, OC, 64},
    {33, "", "", "Do you want to save the changes to this record?", "Update Cancelled", Q, YNC, 4},
    {34, "Posting", "GLTrans", "Error: (" + E + ") attempting to frame the posting transaction on GLTrans.  Posting transaction cancelled.", "Transaction Framing Error", W, OK, 1},
    {35, "Systems", "", "Error: (" + E + ") attempting to access a record from the Systems file.  Returning to previous window.", "Record Retrieval Error", W, OK, 1},
    {36, "", "", "Error: (" + E + ") attempting to open the current VIEW. Filter and Range Limits ignored.", "View Open Error", W, OK, 1},
    {37, "", "", "This record has been added to the file. Do you want to add another record?", "Record Added", Q, YN, 2},
    {38, "", "", "This record was changed by another station. Those changes will now be displayed. Use the Ditto Button or Ctrl+' to recall your changes.", "Record Was Not Updated", W, OK, 1},
};

// Warnings that halt whatever the answer. Number 2 is not among them: it halts on No, while the
// test below answers with its default, which is Yes.
const std::set<int> kHalting{1, 3, 4, 5, 22};

TEST_F(FrameTest, EveryWarningShowsItsMessageFromTheTable) {
  std::set<int> covered;
  for (const Expected& x : kExpected) {
    SCOPED_TRACE("warning " + std::to_string(x.number) + " " + x.t1);
    // A set, so the extra rows of 29 and 31 count once.
    covered.insert(x.number);
    // Posted again for each row, so that no row depends on the error state the one before it left.
    rt::postError(rt::kRecordNotFound);
    auto ran = std::make_shared<rt::ScriptedOperator>();
    ran->answer("", "default");
    rt::OperatorScope inForce(ran);
    // None of the expected results, so a value that was never assigned can't pass for one.
    rt::Long result = -99;
    if (kHalting.count(x.number)) {
      // The dialog is still checked below, since the message comes up before the exception is
      // thrown.
      EXPECT_THROW(kesm2::StandardWarning(x.number, x.t1, x.t2), kesm2::FatalHalt);
    } else {
      result = kesm2::StandardWarning(x.number, x.t1, x.t2);
    }
    // Asserted, because the next line takes the first dialog.
    ASSERT_EQ(ran->dialogs().size(), 1u);
    const rt::DialogRequest& r = ran->dialogs()[0].request;
    EXPECT_EQ(r.text, x.text);
    EXPECT_EQ(r.caption, x.caption);
    EXPECT_EQ(r.icon, x.icon);
    EXPECT_EQ(r.buttons, x.buttons);
    EXPECT_EQ(r.defaultButton, x.defaultButton);
    // Answered with the default button: its code, 1 for the OK-only messages, 0 where no caller reads it.
    if (kHalting.count(x.number)) continue;
    // Must come before the OK test: 34 to 36 also have OK as their only button, and would
    // otherwise be expected to return 1.
    if (x.number >= 34 && x.number <= 36) EXPECT_EQ(result, 0);
    else if (x.buttons == OK) EXPECT_EQ(result, 1);
    else EXPECT_EQ(result, x.defaultButton);
  }
  // Fails when a number from 1 to 38 has lost its row.
  EXPECT_EQ(covered.size(), 38u);
}

TEST_F(FrameTest, HaltingWarningsThrowTheirHaltTextAfterTheMessage) {
  struct Case {
    int number;
    std::string button;
    std::string halt;  // empty: returns 2
  };
  // Warning 2 appears twice because its outcome depends on the answer: No halts, while Yes returns
  // 2 so that the caller can go on to rebuild the key. The others have OK as their only button and
  // always halt.
  for (const Case& c : {Case{1, "OK", "Invalid File!"}, Case{2, "No", "Invalid Key!"}, Case{2, "Yes", ""},
                        Case{3, "OK", "Error Rebuilding Key!"}, Case{4, "OK", "File Creation Error!"},
                        Case{5, "OK", "File Creation Error!"}, Case{22, "OK", "File Creation Error!"}}) {
    SCOPED_TRACE(std::to_string(c.number) + " " + c.button);
    auto ran = std::make_shared<rt::ScriptedOperator>();
    ran->answer("", c.button);
    rt::OperatorScope inForce(ran);
    if (c.halt.empty()) {
      EXPECT_EQ(kesm2::StandardWarning(c.number, "Jobs", ""), 2);
      // A case that returns is finished here; the code below expects an exception.
      continue;
    }
    // Caught by hand instead of with EXPECT_THROW, so that the halt text can be compared too.
    try {
      kesm2::StandardWarning(c.number, "Jobs", "");
      // Reached only when the warning returns, which would otherwise let the case pass unnoticed.
      ADD_FAILURE() << "no halt";
    } catch (const kesm2::FatalHalt& h) {
      EXPECT_EQ(h.haltText, c.halt);
      // Code that catches the exception by its standard base class must see the same text.
      EXPECT_STREQ(h.what(), c.halt.c_str());
    }
    // The user gets one message, and the halt itself opens no second dialog.
    EXPECT_EQ(ran->dialogs().size(), 1u);
  }
}

// Warning 15 looks at the error code before it builds its text. With 0 or 89 the long form with
// error and probable cause is replaced by one sentence, and "Locked" does not appear; with 35, as
// in the table, the long form is used.
TEST_F(FrameTest, Warning15AfterAChangeByAnotherStationOrNoErrorSaysOnlyThat) {
  for (int code : {0, 89}) {
    rt::postError(code);
    auto ran = run([](rt::ScriptedOperator& s) { s.answer("", "OK"); },
                  [] { EXPECT_EQ(kesm2::StandardWarning(15, "Locked", ""), 1); });
    EXPECT_EQ(ran->dialogs()[0].request.text, "This record was changed by another station.") << code;
  }
}

TEST_F(FrameTest, ButtonAnswersAreReturnedAndNumbersOutsideTheCatalogueShowNothing) {
  // The two answers are tied to words of the two messages: "save again" occurs in warning 16 and
  // "cancel" in warning 23.
  auto ran = run([](rt::ScriptedOperator& s) { s.answer("save again", "Yes").answer("cancel", "Yes"); }, [] {
    EXPECT_EQ(kesm2::StandardWarningWithText(16, "x"), rt::button::Yes);
    EXPECT_EQ(kesm2::StandardWarning(23), rt::button::Yes);
  });
  EXPECT_EQ(ran->dialogs().size(), 2u);
  // The script has no answers because no dialog is expected. 0 and 39 lie just outside the
  // catalogue on either side, and the result is 0.
  run([](rt::ScriptedOperator&) {}, [] {
    EXPECT_EQ(kesm2::StandardWarning(0, "a", "b"), 0);
    EXPECT_EQ(kesm2::StandardWarning(39, "a", "b"), 0);
    EXPECT_EQ(kesm2::StandardWarning(-1), 0);
    kesm2::StandardWarningNoText(100);
  });
}

TEST_F(FrameTest, ErrorTextCarriesTheFileSystemsOwnMessageForError90) {
  rt::postError(rt::kDuplicateKey);
  // An ordinary error gives its standard text followed by its code in brackets.
  EXPECT_EQ(kesm2::warningErrorText(), "Creates Duplicate Key (40)");
  rt::postFileSystemError(13, "database is locked   ");
  // The message loses its trailing blanks, and the number in brackets is the file system's own 13,
  // not 90.
  EXPECT_EQ(kesm2::warningErrorText(), "database is locked (13)");
  auto ran = run([](rt::ScriptedOperator& s) { s.answer("", "OK"); }, [] { kesm2::StandardWarningWithText(30, "Jobs"); });
  // The messages quote the same text, so what is shown to the user has the file system's wording
  // as well.
  EXPECT_EQ(ran->dialogs()[0].request.text, "File (Jobs) could not be opened.  Error: database is locked (13).");
  // The error text is held to 150 characters.
  rt::postFileSystemError(1, std::string(300, 'x'));
  // 300 characters plus " (1)" would make 304. The limit holds for the whole text, number
  // included.
  EXPECT_EQ(kesm2::warningErrorText().size(), 150u);
  // The posted error would otherwise outlast the test.
  rt::clearError();
}

TEST_F(FrameTest, PlaceholdersInTheTextsAreNotExpandedAgain) {
  // An error is posted so that an "{E}" expanded by mistake would have a text to turn into.
  rt::postError(rt::kRecordNotFound);
  auto ran = run([](rt::ScriptedOperator& s) { s.answer("", "OK"); },
                [] { kesm2::StandardWarning(8, "{T2}", "{E}"); });
  EXPECT_EQ(ran->dialogs()[0].request.text, "The value of {T2} must be lower than {E}.");
}

}  // namespace
