// The report definition window and its dialogs, driven by a scripted operator on the sample company
// through the result window's stand-in: a view defined end to end, the refusals with their messages,
// cancelling, and the filter elements' list.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "kesm2/colvane/library/definition_dialogs.h"
#include "kesm2/colvane/library/filter_elements.h"
#include "kesm2/colvane/library/select_report_fields_columns.h"
#include "kesm2/colvane/library/view_actions.h"
#include "platform/classlib/window/globals.h"
#include "platform/classlib/window/windowerrors.h"
#include "platform/kesdata/files/limlist.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"
#include "tests/colvane/browse/sample_company.h"
#include "tests/support/files.h"
#include "tests/support/fixture_writes.h"
#include "tests/support/other_station.h"
#include "tests/support/sql.h"

namespace {

using browsetest::kSampleViews;
using browsetest::SampleCompany;
using kesdata::CRD;
using kesdata::CRDETAIL_DECL;
using kesdata::CRH;
using kesdata::CRHEADER_DECL;
using kesdata::CRL;
using kesdata::CRLIMITS_DECL;

// The tests queue the operator's steps first and then open the window, since the opening call
// plays the steps and comes back when the windows are closed; finish() follows it. The helpers
// read the stored records straight from the files, so the checks see what was saved and not what
// the window still holds in memory.
class Definition : public SampleCompany {
 protected:
  // The stored columns of a view by heading.
  std::map<std::string, kesdata::CRDETAIL_Record> columns(rt::ULong id) {
    // The file is read from start to end and filtered by view. Keying by heading relies on
    // headings being unique within a view, which the attributes window enforces; with a duplicate
    // the later row would win.
    std::map<std::string, kesdata::CRDETAIL_Record> out;
    rt::OPEN(CRDETAIL_DECL);
    rt::SET(CRDETAIL_DECL);
    for (;;) {
      rt::NEXT(CRDETAIL_DECL);
      if (rt::ErrorCode()) break;
      if (CRD.ReportID == id) out[CRD.ColumnName.clip()] = CRD;
    }
    rt::CLOSE(CRDETAIL_DECL);
    return out;
  }
  // The rows keep the order in which the file returns them, and the tests that look at elements by
  // index depend on it.
  std::vector<kesdata::CRLIMITS_Record> elements(rt::ULong id) {
    std::vector<kesdata::CRLIMITS_Record> out;
    rt::OPEN(CRLIMITS_DECL);
    rt::SET(CRLIMITS_DECL);
    for (;;) {
      rt::NEXT(CRLIMITS_DECL);
      if (rt::ErrorCode()) break;
      if (CRL.ReportID == id) out.push_back(CRL);
    }
    rt::CLOSE(CRLIMITS_DECL);
    return out;
  }
  // Works through the shared CRH record and overwrites it, so a test that wants to check what the
  // window left in CRH has to do so before calling this. The record is copied before the file is
  // closed.
  kesdata::CRHEADER_Record header(rt::ULong id) {
    rt::OPEN(CRHEADER_DECL);
    rt::CLEAR(CRHEADER_DECL);
    CRH.ReportID = id;
    rt::GET(kesdata::CRH_Key::KeyReportID);
    kesdata::CRHEADER_Record h = CRH;
    rt::CLOSE(CRHEADER_DECL);
    return h;
  }
  // Adds a filter element from the filter page (the page must be showing).
  void addElement(const char* field, const char* comparison, const char* value) {
    // The prefix is left to the form, which gives none to the first element and AND to a later
    // one. A test that wants OR has to write out the steps itself.
    op_().press("?INSERT:2").expectWindow("Adding a Filter Element").set("?CRL:FieldName", field).set("?CRL:Operator", comparison);
    op_().set("?CRL:StringValue1", value).press("?OK");
  }
  rt::ScriptedOperator& op_() { return *op; }
  void openNew(const char* type) {
    // The report type decides which fields the window offers, so it is set before the window
    // opens. A new view has no number yet, hence the 0.
    kesdata::REPORTFILTER = type;
    kesm2::OpenViewInResultWindow(kesm2::ViewAction::Add, 0);
  }
};

TEST_F(Definition, AViewIsDefinedEndToEndAndStored) {
  op->expectWindow("Modify View Structure").set("?LOCALREPORTTITLE", "Big Jobs");
  op->select("?LIST1", 1).press("?ADD").selectText("?LIST1", "Contract Amount").press("?ADD");
  // The second field goes in after the first and becomes the selected column, so the next add
  // would follow it.
  op->expect("?LIST2", {{"rows", 2}, {"selected", 2}});
  // Double-clicking the second column puts its name in braces at the cursor, and the operator and
  // digit keys append to it. The text check below covers this joint work of the list and the
  // keypad.
  op->press("?CALCULATED").expectWindow("Calculated Field Formula").doubleClick("?List1", 2).press("?Multiply").press("?Calc2");
  op->expect("?UQFormula", {{"text", "{Contract Amount}*2"}}).press("?OK");
  op->expectWindow("Changing Field Attributes").set("?UQColumnName", "Double").press("?OK");
  // Two rows are offered, the amount and the column calculated from it. Job Number is not among
  // them, because it has nothing to add up.
  op->press("?RUNNINGTOTAL").expectWindow("Running Total Field").expect("?SelectedFieldName", {{"rows", 2}});
  op->set("?SelectedFieldName", "Contract Amount").press("?OK").expectWindow("Changing Field Attributes").press("?OK");
  op->select("?SHEET1", 2);
  addElement("Job Name", "is equal to", "O'Hara");
  // The apostrophe is doubled inside the quoted value, or the filter text would end at "O". The
  // element itself keeps the value as typed, which is checked at the end of the test.
  op->expect("?LOCALFILTER", {{"text", "{Job Name} = 'O''Hara'"}});
  // The third page offers each of the four columns for sorting, the computed ones included. The
  // level is added ascending and then reversed, which gives the "-1" stored below.
  op->select("?SHEET1", 3).expect("?LIST4", {{"rows", 4}}).select("?LIST4", 1).press("?ADD:2").press("?ASCENDDESCEND");
  op->press("?OK").expectWindow("Colvane - Job Listing").press("?Close");
  openNew("Job Listing");
  op->finish();

  const rt::ULong id = viewId("Big Jobs");
  // viewId gives 0 for a title that is not on file, and the checks below would mean nothing
  // without a stored view.
  ASSERT_NE(id, 0u);
  const auto h = header(id);
  EXPECT_EQ(h.Filter.clip(), "{Job Name} = 'O''Hara'");
  EXPECT_EQ(h.FilterType, 1);
  EXPECT_EQ(h.UserID.clip(), "ADM");
  EXPECT_EQ(h.Paper.clip(), "Letter");
  EXPECT_EQ(h.ReadabilityBars, -1);
  auto stored = columns(id);
  ASSERT_EQ(stored.size(), 4u);
  // Sign and level number are stored together: descending, first level.
  EXPECT_EQ(stored["Job Number"].SortID.clip(), "-1");
  EXPECT_EQ(stored["Job Number"].DataQPointer, 1);
  EXPECT_EQ(stored["Job Number"].Width, 45);
  // Slots are handed out by kind in column order: the text column has 1, and the three numeric
  // ones have 21, 22 and 23.
  EXPECT_EQ(stored["Contract Amount"].DataQPointer, 21);
  // The heading is the user's, while the field name still marks the column as a calculated one.
  EXPECT_EQ(stored["Double"].FieldName.clip(), "Calculated Field");
  EXPECT_EQ(stored["Double"].Formula.clip(), "{Contract Amount}*2");
  EXPECT_EQ(stored["Double"].DataQPointer, 22);
  EXPECT_EQ(stored["Running Total"].RunningField.clip(), "Contract Amount");
  EXPECT_EQ(stored["Running Total"].DataQPointer, 23);
  const auto limits = elements(id);
  ASSERT_EQ(limits.size(), 1u);
  // The first element has nothing before it to be joined to, so its connective is empty.
  EXPECT_EQ(limits[0].Prefix.clip(), "");
  EXPECT_EQ(limits[0].Display.clip(), "O'Hara");
  EXPECT_EQ(limits[0].Picture.clip(), "@s50");
}

TEST_F(Definition, OkRefusesWithTheMessagesAndStaysOpen) {
  // Each refusal leaves the window open: the next steps set the title and add the fields in the
  // same window, without opening it again.
  op->expectWindow("Modify View Structure").press("?OK").answer("Please provide a View Title.", 1);
  // Adding the whole field list of this report type goes past the 20 text slots. The check comes
  // when OK is pressed, not when the fields are added.
  op->set("?LOCALREPORTTITLE", "Everything").press("?ADDALL").press("?OK").answer("more than 20 string fields", 1);
  op->press("?CANCEL");
  openNew("Job Listing");
  op->finish();
  ASSERT_EQ(op->dialogs().size(), 2u);
  EXPECT_EQ(op->dialogs()[0].request.caption, "Missing View Title");
  EXPECT_EQ(op->dialogs()[0].request.icon, rt::icon::Information);
  EXPECT_EQ(op->dialogs()[1].request.text, kesm2::kTooManyTextText);
  EXPECT_EQ(op->dialogs()[1].request.caption, "Too Many Fields");
  EXPECT_EQ(op->dialogs()[1].request.icon, rt::icon::Exclamation);
  // After the cancel neither the title nor an extra header may be on file, so both the name and
  // the number of views are checked.
  EXPECT_EQ(viewId("Everything"), 0u);
  EXPECT_EQ(count(CRHEADER_DECL), kSampleViews);
}

// The title's stored case "CAP" capitalises each word typed; "small text" then leaves typing as it is.
TEST_F(Definition, CapitalizedTextCapitalisesTheTitleTyped) {
  // The first three letters carry the case to store and the rest names the field. Further down the
  // same call with 000 in that place reads the setting back.
  mods::GETCASE("CAPCRH:ReportTitle");
  op->expectWindow("Modify View Structure").set("?LOCALREPORTTITLE", "north jobs");
  op->expect("?LOCALREPORTTITLE", {{"text", "North Jobs"}});
  // Ctrl and a click bring up the case menu, whose first entry is "small text". It applies from
  // the next typing on and is stored, so the final check finds DEF where CAP was.
  op->key(rt::key::Ctrl + rt::key::MouseLeft, "?LOCALREPORTTITLE").menu(1).set("?LOCALREPORTTITLE", "small jobs");
  op->expect("?LOCALREPORTTITLE", {{"text", "small jobs"}}).press("?CANCEL");
  openNew("Job Listing");
  op->finish();
  EXPECT_EQ(mods::GETCASE("000CRH:ReportTitle"), "DEF");
}

TEST_F(Definition, CancellingANewViewLeavesNothingBehind) {
  // Counted beforehand, because the sample may hold list values of its own; the test asks for the
  // same number afterwards, not for none.
  const long long values = count(kesdata::LIMLIST_DECL);
  op->expectWindow("Modify View Structure").set("?LOCALREPORTTITLE", "Short Lived").select("?SHEET1", 2);
  addElement("Job Number", "is equal to", "100");
  // The second element is of list type, so by the time the window is cancelled there are rows in
  // three files: the header, the elements and the list values.
  op->press("?INSERT:2").set("?CRL:FieldName", "Job Number").set("?CRL:Operator", "is in this list:").press("?EditList");
  // The first OK closes the list of values and the second the element form; the cancel after them
  // is then pressed in the definition window.
  op->expectWindow("List of Values - JobID").set("?Value", "A").press("?Add").press("?OK").press("?OK");
  op->press("?CANCEL");
  openNew("Job Listing");
  op->finish();
  EXPECT_EQ(count(CRHEADER_DECL), kSampleViews);
  EXPECT_EQ(count(CRLIMITS_DECL), 2);  // the sample's own elements (Active Jobs, Ledger by Job)
  EXPECT_EQ(count(kesdata::LIMLIST_DECL), values);
  EXPECT_TRUE(kesm2::viewReportLog().back().removed);
}

TEST_F(Definition, CancellingAChangePutsTheColumnsBack) {
  kesdata::REPORTFILTER = "Job Listing";
  const rt::ULong id = viewId("Active Jobs");
  // The three columns are removed and one calculated column is put in their place, so the cancel
  // has to undo both removals and an addition.
  op->expectWindow("Modify View Structure").expect("?LIST2", {{"rows", 3}}).press("?REMOVEALL").press("?CALCULATED");
  op->set("?UQFormula", "1+1").press("?OK").press("?OK").expect("?LIST2", {{"rows", 1}}).press("?CANCEL");
  op->expectWindow("Colvane - Job Listing").expect("?List", {{"rows", 0}}).press("?Close");
  kesm2::OpenViewInResultWindow(kesm2::ViewAction::Change, id);
  op->finish();
  // The queue in memory must be back to three columns as well as the file, because the result
  // window goes on working with that queue.
  EXPECT_EQ(kesm2::rw().UsedQueue.records(), 3u);
  EXPECT_EQ(kesm2::rw().DefinitionAccepted, 0);
  EXPECT_EQ(columns(id).size(), 3u);
  EXPECT_EQ(elements(id).size(), 1u);  // an existing view keeps its elements
}

// The sample stores, for each view kept as filter elements, the text its elements build, as the definition
// window stores it: "Active Jobs" the text of its one element, a view without elements none.
TEST_F(Definition, TheSamplesViewsStoreTheFilterTheirElementsBuild) {
  // Pins the stored text itself for one view, so that the comparison in the loop cannot pass on
  // two empty texts alone.
  EXPECT_EQ(rt::clip(support::sqlValue("SELECT Filter FROM CRHEADER WHERE ReportTitle = 'Active Jobs'")), "{Job is Active} = '1'");
  const std::vector<std::vector<std::string>> views =
      support::sqlRows("SELECT ReportID, ReportTitle, Filter FROM CRHEADER WHERE FilterType = 1 ORDER BY ReportID");
  ASSERT_FALSE(views.empty());
  const rt::OpenFiles open{&CRHEADER_DECL, &CRLIMITS_DECL, &kesdata::LIMLIST_DECL};
  for (const std::vector<std::string>& view : views) {
    SCOPED_TRACE(view[1]);
    rt::CLEAR(CRHEADER_DECL);
    CRH.ReportID = static_cast<rt::ULong>(std::stoul(view[0]));
    rt::GET(kesdata::CRH_Key::KeyReportID);
    ASSERT_EQ(rt::ErrorCode(), 0);
    // A view without elements must come out with an empty filter. Starting from a leftover text
    // shows that the build clears it and does not pass on the filter of the view before.
    kesm2::rw().LocalFilter = "left by the view before";
    ASSERT_TRUE(kesm2::BuildFilterFromLimits().ok());
    EXPECT_EQ(kesm2::rw().LocalFilter.clip(), rt::clip(view[2]));
  }
}

TEST_F(Definition, DefinitionResultTellsARebuildFromAResort) {
  kesdata::REPORTFILTER = "Job Listing";
  struct Case {
    const char* what;
    std::function<void(rt::ScriptedOperator&)> steps;
    int result;
  };
  const std::vector<Case> cases = {
      {"nothing changed (the change preset a rebuild)", [](rt::ScriptedOperator&) {}, 1},
  };
  const rt::ULong id = viewId("Active Jobs");
  for (const Case& c : cases) {
    // The old scope is ended before the new one is made. Assigning straight over it would
    // construct the new scope first and destroy the old one afterwards, so the two would overlap.
    scope.reset();
    op = std::make_shared<rt::ScriptedOperator>();
    scope = std::make_unique<rt::OperatorScope>(op);
    op->expectWindow("Modify View Structure");
    c.steps(*op);
    op->press("?OK").press("?Close");
    kesm2::OpenViewInResultWindow(kesm2::ViewAction::Change, id);
    op->finish();
    EXPECT_EQ(kesm2::rw().DefinitionResult, c.result) << c.what;
  }
  // Called directly without the preset: option changes of a level re-sort only, a new level rebuilds. A
  // stored filter left as it was is no change, whatever its characters' bytes; one longer than the 700
  // characters OK compares counts as changed.
  struct Direct {
    const char* what;
    std::vector<const char*> presses;
    // 1 asks for a rebuild of the view and 2 for a new sort of the rows already there. Reversing a
    // level counts as 1, while a heading option gives 2.
    int result;
    std::string filter = {};
  };
  // The accented letter takes two bytes in UTF-8, so the text has 21 characters but 22 bytes. A
  // comparison by bytes would give a different length.
  const std::string mueller = "{Job Name} = 'M\u00fcller'";
  // 21 characters, 675 blanks and the 4 of "OR 1" make 700. The text ends in something other than
  // a blank, so trimming cannot shorten it and the length stays exactly at the limit.
  const std::string longest = mueller + std::string(700 - rt::charCount(mueller) - 4, ' ') + "OR 1";  // 701 bytes
  const Direct directs[] = {
      {"a heading option", {"?HEADING"}, 2},
      {"print settings", {}, 2},
      {"a level reversed", {"?ASCENDDESCEND"}, 1},
      {"a filter holding an accented letter", {}, 2, mueller},
      {"a filter of 700 characters", {}, 2, longest},
      {"a filter of 701 characters", {}, 1, longest + "1"},
  };
  ASSERT_EQ(rt::charCount(longest), 700u);
  for (const Direct& d : directs) {
    ASSERT_TRUE(kesm2::MakeViewCurrent(id));
    // Written into the record before the window opens, so the window takes it for the stored
    // filter. Type 1 would have the text built from the view's elements, which is why the type is
    // set to 0.
    if (!d.filter.empty()) {
      CRH.FilterType = 0;
      CRH.Filter = d.filter;
    }
    auto& st = kesm2::rw();
    // The direct call skips the result window, so the test sets the modes and the title that
    // opening a view for change would have brought along.
    st.ViewMode = "C";
    st.SelectFieldsMode = "C";
    st.LocalReportTitle = "Active Jobs";
    st.DefinitionResult = 0;
    // Without the preset, the result comes from what the window finds changed; left at 1 it would
    // cover up the difference these cases are about.
    st.PresetDefinitionChanged = 0;
    // Gives the view a single ascending level on Job Number, so that row 1 of the level list
    // exists for the heading and reverse buttons.
    st.SortQueue.free();
    kesm2::clearQueueBuffer(st.SortQueue);
    st.SortQueue.buf.SQFieldName = "Job Number";
    st.SortQueue.buf.SQSign = "+";
    st.SortQueue.buf.SQSort = 1;
    st.SortQueue.add();
    scope.reset();
    op = std::make_shared<rt::ScriptedOperator>();
    scope = std::make_unique<rt::OperatorScope>(op);
    op->select("?SHEET1", 3).select("?LIST5", 1);
    for (const char* p : d.presses) op->press(p);
    // Double spacing is switched on in each case. That is the whole change in the cases without a
    // button, and it is why they report 2 and not an unchanged definition.
    op->select("?SHEET1", 4).check("?CRH:DOUBLESPACE", true).press("?OK");
    kesm2::SelectReportFields();
    op->finish();
    EXPECT_EQ(st.DefinitionResult, d.result) << d.what;
  }
}

TEST_F(Definition, DeletingAFilterElementKeepsEveryConnective) {
  kesdata::REPORTFILTER = "Job Listing";
  const rt::ULong id = viewId("Active Jobs");
  op->expectWindow("Modify View Structure").select("?SHEET1", 2).expect("?LIST", {{"rows", 1}});
  // The sample element comes first, so this one is joined with the form's default AND. The next
  // one sets OR itself, which gives two different connectives to tell apart.
  addElement("Job Name", "contains", "Road");
  op->press("?INSERT:2").set("?CRL:Prefix", "OR").set("?CRL:FieldName", "City").set("?CRL:Operator", "is equal to");
  op->set("?CRL:StringValue1", "Troy").press("?OK");
  op->expect("?LOCALFILTER", {{"text", "{Job is Active} = '1' AND {Job Name} contains 'Road' OR {City} = 'Troy'"}});
  // The answer "No" has to leave the list and the text as they were, so the same filter is
  // expected before and after the question.
  op->select("?LIST", 1).press("?DELETE:2").answer("Are you sure you want to delete the highlighted record?", "&No");
  op->expect("?LOCALFILTER", {{"text", "{Job is Active} = '1' AND {Job Name} contains 'Road' OR {City} = 'Troy'"}});
  op->select("?LIST", 1).press("?DELETE:2").answer("Are you sure", "&Yes");
  // With the first element gone the second opens the filter and loses its AND. The OR before the
  // third still has something to join and stays.
  op->expect("?LOCALFILTER", {{"text", "{Job Name} contains 'Road' OR {City} = 'Troy'"}});
  op->press("?OK").press("?Close");
  kesm2::OpenViewInResultWindow(kesm2::ViewAction::Change, id);
  op->finish();
  const auto limits = elements(id);
  // The stored elements must agree with the text: the new first one has an empty prefix on file
  // too, or the next build would start with a connective.
  ASSERT_EQ(limits.size(), 2u);
  EXPECT_EQ(limits[0].Prefix.clip(), "");
  EXPECT_EQ(limits[1].Prefix.clip(), "OR");
  EXPECT_EQ(op->dialogs()[0].request.caption, "Confirm Delete");
  EXPECT_EQ(header(id).Filter.clip(), "{Job Name} contains 'Road' OR {City} = 'Troy'");
}

// Another station changes a filter element while its deletion is asked about: the delete is refused in the
// standard words, and the list shows the element as it is on file, which stays.
TEST_F(Definition, AFilterElementChangedWhileItsDeleteIsAskedIsNotDeleted) {
  const rt::ULong id = viewId("Active Jobs");
  ASSERT_EQ(elements(id).size(), 1u);
  ASSERT_TRUE(kesm2::MakeViewCurrent(id));
  auto& st = kesm2::rw();
  // Change mode and title are set by hand, because the window is called directly and not through
  // the result window.
  st.ViewMode = "C";
  st.SelectFieldsMode = "C";
  st.LocalReportTitle = "Active Jobs";
  // An operator that can act in the middle of a dialog: when the delete question comes up, it runs
  // the hook and then gives the scripted answer. This places the other station's write between the
  // question and the deletion.
  struct Asked : rt::ScriptedOperator {
    std::function<void()> duringQuestion;
    rt::DialogAnswer answer(const rt::DialogRequest& request) override {
      // The hook is emptied as it is called, so it runs once even if the question is asked again.
      if (duringQuestion && request.caption == "Confirm Delete") std::exchange(duringQuestion, nullptr)();
      return rt::ScriptedOperator::answer(request);
    }
  };
  auto asked = std::make_shared<Asked>();
  asked->duringQuestion = [id] {
    // The revision number goes up along with the value, as it would for a write by another
    // station. The deletion recognises by it that the record is no longer the one that was read.
    support::sqlValue("UPDATE CRLIMITS SET Display = 'Changed elsewhere', _rev = _rev + 1 WHERE ReportID = " + std::to_string(id));
  };
  scope.reset();
  op = asked;
  scope = std::make_unique<rt::OperatorScope>(op);
  op->select("?SHEET1", 2).select("?LIST", 1).press("?DELETE:2").answer("Are you sure", "&Yes");
  op->answer("This record was changed by another station. Those changes will now be displayed.", 1);
  // The list still has one row after the refusal. The window is then cancelled, so a stored change
  // can come from the other station alone.
  op->expect("?LIST", {{"rows", 1}}).press("?CANCEL");
  kesm2::SelectReportFields();
  op->finish();
  ASSERT_EQ(op->dialogs().size(), 2u);
  EXPECT_EQ(op->dialogs()[1].request.caption, "Record Was Not Updated");
  const auto limits = elements(id);
  ASSERT_EQ(limits.size(), 1u);
  // The value on file is the other station's, which shows that neither the deletion nor the
  // window's older copy got through.
  EXPECT_EQ(limits[0].Display.clip(), "Changed elsewhere");
}

// A filter element of list type deleted takes its list values (LIMLIST rows of limits file "CRLimits" and
// the element's number) with it, whichever way it is deleted: from the element list of the definition
// window, or by the element editor's delete request (the form deletes its element through the window
// class library's handling of a delete request). The values of another limits row of the same number stay.
TEST_F(Definition, ADeletedFilterElementTakesItsListValues) {
  using kesdata::LL;
  const rt::ULong id = viewId("Active Jobs");
  const auto limits = elements(id);
  // The view starts with one element, so the one added in each round is row 2 of the list and the
  // original serves as the neighbour that has to survive.
  ASSERT_EQ(limits.size(), 1u);
  struct Case {
    const char* how;
    // Receives the number of the new element. The first way does not use it, because there the row
    // is picked from the list.
    std::function<void(rt::ULong element)> deleteIt;
  };
  const std::vector<Case> cases = {
      {"from the element list", [&](rt::ULong) {
         ASSERT_TRUE(kesm2::MakeViewCurrent(id));
         auto& st = kesm2::rw();
         st.ViewMode = "C";
         st.SelectFieldsMode = "C";
         st.LocalReportTitle = "Active Jobs";
         op->select("?SHEET1", 2).expect("?LIST", {{"rows", 2}}).select("?LIST", 2).press("?DELETE:2").answer("Are you sure", "&Yes");
         // The window is left with Cancel, yet the element and its values must be gone afterwards:
         // the deletion is done on file when it is confirmed and does not wait for OK.
         op->expect("?LIST", {{"rows", 1}}).press("?CANCEL");
         kesm2::SelectReportFields();
       }},
      {"by the element editor's delete request", [&](rt::ULong element) {
         abc::RouteDeleteConfirmation();                  // as the definition window's Init routes the question
         rt::Window definition("Modify View Structure");  // the window whose element list asks it
         definition.open();
         rt::OPEN(CRLIMITS_DECL);
         rt::CLEAR(CRLIMITS_DECL);
         // The editor works on the record that is current in CRL, so the element is read by its
         // number first. A failed read would have the delete request act on the wrong record,
         // hence the check.
         CRL.LimitID = element;
         rt::GET(kesdata::CRL_Key::KeyLimitID);
         ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
         // The answer is queued before the call, because the question comes up while
         // UpdateCRLimits is running.
         op->answer("Are you sure", "&Yes");
         // The request goes in through one global and the outcome comes back through another. It
         // has to be set directly before the call, since other windows use the same two.
         kesdata::GLOBALREQUEST = abc::DeleteRecord;
         kesm2::UpdateCRLimits();
         EXPECT_EQ(kesdata::GLOBALRESPONSE, abc::RequestCompleted);
         rt::CLOSE(CRLIMITS_DECL);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // A second element of the view, "Job Number" in a list of two values; a value of another limits row
    // under the same number.
    rt::OPEN(CRLIMITS_DECL);
    // The copy brings view and type along, but also the first element's number. AUTOINC therefore
    // has to follow it, or the new record would have the number of the old one.
    CRL = limits[0];
    rt::AUTOINC(CRLIMITS_DECL);
    CRL.Prefix = "AND";
    CRL.FieldName = "Job Number";
    CRL.Operator = "is in this list:";
    CRL.Display = "User-Defined List";
    CRL.Picture = "@s10";
    support::ADD(CRLIMITS_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    // Kept in a local because CRL is a shared record that the deletion below works on as well.
    const rt::ULong element = CRL.LimitID;
    rt::CLOSE(CRLIMITS_DECL);
    rt::OPEN(kesdata::LIMLIST_DECL);
    // Each entry is the owning limits file and the value, parted by a colon. The third has the
    // same element number but another owner, so a deletion that looked at the number alone would
    // take it too.
    for (const char* value : {"CRLimits:100", "CRLimits:110", "GLLimits:10000000"}) {
      const std::string v(value);
      rt::CLEAR(kesdata::LIMLIST_DECL);
      rt::AUTOINC(kesdata::LIMLIST_DECL);
      LL.LimitFile = v.substr(0, v.find(':'));
      LL.LimitID = element;
      LL.StringValue = v.substr(v.find(':') + 1);
      support::ADD(kesdata::LIMLIST_DECL);
      ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    }
    rt::CLOSE(kesdata::LIMLIST_DECL);
    const std::string number = std::to_string(element);
    // Confirms that the three values are on file under this number; otherwise the checks after the
    // deletion could pass on rows that were never written.
    ASSERT_EQ(support::sqlValue("SELECT count(*) FROM LIMLIST WHERE LimitID = " + number), "3");

    c.deleteIt(element);
    EXPECT_EQ(support::sqlValue("SELECT count(*) FROM CRLIMITS WHERE LimitID = " + number), "0");
    EXPECT_EQ(support::sqlValue("SELECT count(*) FROM CRLIMITS WHERE LimitID = " + std::to_string(limits[0].LimitID)), "1");
    // Joins owner and value of the rows that are left into one text, so a single comparison shows
    // both that the two values of the element are gone and that the foreign one is unharmed.
    EXPECT_EQ(support::sqlValue("SELECT group_concat(trim(LimitFile) || ':' || trim(StringValue)) FROM LIMLIST WHERE LimitID = " + number),
              "GLLimits:10000000");
  }
  op->finish();
}

TEST_F(Definition, EditListOfValuesGivesReportFilterBackWhole) {
  const rt::ULong id = viewId("Active Jobs");
  ASSERT_TRUE(kesm2::MakeViewCurrent(id));
  auto& st = kesm2::rw();
  st.ViewMode = "C";
  st.SelectFieldsMode = "C";
  st.LocalReportTitle = "Active Jobs";
  // The window is called directly, so the fields the element form offers are put into the queue
  // here. One has a pick list and the other has none, which the steps below make use of.
  for (auto [name, picture] : {std::pair{"Job Number", "@s10"}, std::pair{"Job Name", "@s50"}}) {
    kesm2::clearQueueBuffer(st.AvailableQueue);
    st.AvailableQueue.buf.AVFieldName = name;
    st.AvailableQueue.buf.AVPicture = picture;
    st.AvailableQueue.add();
  }
  // 11, 60 and 3 characters make 74, with a recognisable end. Editing a list of values borrows
  // REPORTFILTER, and a text this long would show a copy kept in something too short.
  const std::string longFilter = "Job Listing" + std::string(60, '.') + "end";
  kesdata::REPORTFILTER = longFilter;
  op->expectWindow("Modify View Structure").select("?SHEET1", 2).press("?INSERT:2");
  op->set("?CRL:FieldName", "Job Name").set("?CRL:Operator", "is in this list:").press("?EditList");
  // The refusal leaves the element form open, so the next step can change the field to one that
  // has a list and try again.
  op->answer("The system cannot produce a pick list for|the Job Name field.", 1);
  op->set("?CRL:FieldName", "Job Number").press("?EditList").expectWindow("List of Values - JobID");
  op->set("?Value", "100").press("?Add").set("?Value", "200").press("?Add").press("?OK");
  // The list becomes an INLIST call with each value in quotes, in the order in which they were
  // added, joined to the existing element with AND.
  op->press("?OK").expect("?LOCALFILTER", {{"text", "{Job is Active} = '1' AND (INLIST({Job Number}, '100', '200', 0))"}});
  op->press("?OK");
  kesm2::SelectReportFields();
  op->finish();
  EXPECT_EQ(op->dialogs()[0].request.caption, kesm2::kNoPickListCaption);
  EXPECT_EQ(op->dialogs()[0].request.icon, rt::icon::Information);
  EXPECT_EQ(kesdata::REPORTFILTER.clip(), longFilter);
  // OK leaves the built filter in the shared record, and since the text differs from the stored
  // one the result below is a rebuild.
  EXPECT_EQ(kesdata::CRH.Filter.clip(), "{Job is Active} = '1' AND (INLIST({Job Number}, '100', '200', 0))");
  EXPECT_EQ(st.DefinitionResult, 1);
}

TEST_F(Definition, FormulaAndAttributeRefusals) {
  op->expectWindow("Modify View Structure").set("?LOCALREPORTTITLE", "Checked").select("?LIST1", 21).press("?ADD");
  // The misspelt name is refused in the formula window, which stays open, so the corrected formula
  // goes into the same field.
  op->press("?CALCULATED").set("?UQFormula", "{Contract Amont}*2").press("?OK");
  op->answer("Variable Not Found (1011): {Contract Amont}", 1);
  op->set("?UQFormula", "{Contract Amount}*2").press("?OK");
  op->expectWindow("Changing Field Attributes").set("?UQColumnName", "Contract Amount").press("?OK");
  // A heading already in use is cleared as well as refused, since columns are told apart by their
  // headings.
  op->answer("This column heading has already been used, please rename.", 1).expect("?UQColumnName", {{"text", ""}});
  op->set("?UQColumnName", "Twice").check("?DollarSign", true).check("?PercentSign", true).check("?BlankIfZero", true);
  // Dollar, percent and blank-if-zero together give @N$-_21.2~%~B, which is 13 characters. Without
  // the B it is exactly 12 and is accepted, as the stored picture below shows.
  op->check("?CommaSign", false).press("?OK").answer("longer than 12 characters", 1);
  op->check("?BlankIfZero", false).press("?OK");
  op->press("?OK").press("?Close");
  openNew("Job Listing");
  op->finish();
  // The dialogs are kept in the order they came up: the formula, the heading, the picture.
  EXPECT_EQ(op->dialogs()[0].request.caption, kesm2::kInvalidFormulaCaption);
  EXPECT_EQ(op->dialogs()[1].request.caption, "Duplicating Column Heading");
  EXPECT_EQ(op->dialogs()[2].request.caption, "Picture Too Long");
  auto stored = columns(viewId("Checked"));
  ASSERT_EQ(stored.count("Twice"), 1u);
  EXPECT_EQ(stored["Twice"].UserPicture.clip(), "@N$-_21.2~%~");
  EXPECT_EQ(stored["Twice"].Formula.clip(), "{Contract Amount}*2");
}

}  // namespace

namespace {

// Puts three used columns straight into the queue and opens the attributes window on one of them:
// a number, a date already shown in another format than its catalogue one, and a calculated column
// whose heading differs from its field name.
class Attributes : public browsetest::SampleCompany {
 protected:
  void SetUp() override {
    SampleCompany::SetUp();
    auto& st = kesm2::rw();
    for (auto [name, field, picture, user] : {std::tuple{"Amount", "Amount", "@n-14.2", "@n-14.2"},
                                              std::tuple{"Started", "Started", "@d1", "@D2B"},
                                              std::tuple{"Net", "Calculated Field", "@n-21.2", "@n-21.2"}}) {
      kesm2::clearQueueBuffer(st.UsedQueue);
      st.UsedQueue.buf.UQColumnName = name;
      st.UsedQueue.buf.UQFieldName = field;
      st.UsedQueue.buf.UQPicture = picture;
      st.UsedQueue.buf.UQUserPicture = user;
      st.UsedQueue.buf.UQOrder = static_cast<rt::Byte>(st.UsedQueue.records() + 1);
      st.UsedQueue.add();
    }
    // A sort level on Amount, matched to its column by heading, so the rename test has something
    // that must follow.
    kesm2::clearQueueBuffer(st.SortQueue);
    st.SortQueue.buf.SQFieldName = "Amount";
    st.SortQueue.buf.SQSort = 1;
    st.SortQueue.add();
    // The workstation's settings are read from the test's own folder, so the cases can write
    // KSSetup.ini without touching a real one.
    kesdata::INIPATH = dir;
  }
  // The window edits the row held in the queue's buffer, so the row is loaded inside the run, just
  // before the call. What comes back is the row as stored after the window has closed.
  const kesm2::UsedQueueRecord& edit(std::size_t row, std::function<void(rt::ScriptedOperator&)> steps) {
    run(steps, [&] {
      kesm2::rw().UsedQueue.get(row);
      kesm2::ChangeFieldAttributes();
    });
    return kesm2::rw().UsedQueue.row(row);
  }
};

TEST_F(Attributes, ChoicesReadFromThePictureAndWrittenBack) {
  // @D2B is taken apart into format 2, shown as its mock-up, and the blank-if-zero box. OK without
  // a change must give the same picture again.
  EXPECT_EQ(edit(2, [](auto& s) { s.expect("?DateMockup", {{"text", "MM/DD/YYYY"}}).expect("?BlankIfZero:2", {{"checked", true}}).press("?OK"); })
                .UQUserPicture.clip(),
            "@D2B");
  // The number is turned into a date without a format being picked, which gives 0. Row 1 keeps
  // this state, and the next edit starts from it.
  EXPECT_EQ(edit(1, [](auto& s) { s.press("?FieldType:Radio3").press("?OK"); }).UQUserPicture.clip(), "@D0");
  const auto& yesNo = edit(1, [](auto& s) { s.check("?TrueFalse", true).press("?UQTrueFalseType:Radio5").press("?OK"); });
  EXPECT_EQ(yesNo.UQTrueFalseType.clip(), "YN");
  // A yes/no column shows words, so its picture becomes a text one even though the field is a
  // number.
  EXPECT_EQ(yesNo.UQUserPicture.clip(), "@s100");
  const auto& net = edit(3, [](auto& s) {
    // The kind of total is shown once the column is totalled, and the second option is stored as
    // 2.
    s.expect("?TotalType", {{"hidden", true}}).check("?UQTotal", true).expect("?TotalType", {{"hidden", false}});
    s.press("?TotalType:Radio2").press("?OK");
  });
  EXPECT_EQ(net.UQTotal, 2);
  // On opening again the stored 2 must show the options at once and select the one with value 1:
  // the stored number is one higher than the option's value.
  edit(3, [](auto& s) { s.expect("?TotalType", {{"hidden", false}}).expect("?TotalType", {{"value", "1"}}).press("?Cancel"); });
}

TEST_F(Attributes, ARenamedColumnRenamesItsSortLevel) {
  EXPECT_EQ(edit(1, [](auto& s) { s.set("?UQColumnName", "Contract").press("?OK"); }).UQColumnName.clip(), "Contract");
  // Sort levels refer to columns by heading. Left at "Amount", the level would point at a column
  // that no longer exists.
  EXPECT_EQ(kesm2::rw().SortQueue.row(1).SQFieldName.clip(), "Contract");
  EXPECT_EQ(kesm2::rw().DefinitionChanged, 1);
}

TEST_F(Attributes, TheHeadingCaseIsTheWorkstationsSetting) {
  // Written before the window opens, so the heading field starts in upper case.
  support::writeFile(dir + "/KSSetup.ini", "[Marrowell Kestrin]\nUQColumnName Case=UPR\n");
  auto ran = run(
      [](rt::ScriptedOperator& s) {
        s.set("?UQColumnName", "contract").expect("?UQColumnName", {{"text", "CONTRACT"}});
        // The first menu entry switches to small text while the window is open, so "net" typed
        // afterwards stays as it is, where "contract" came out in capitals.
        s.key(rt::key::Ctrl + rt::key::MouseLeft, "?UQColumnName").menu(1).set("?UQColumnName", "net").press("?OK");
      },
      [&] {
        kesm2::rw().UsedQueue.get(1);
        kesm2::ChangeFieldAttributes();
      });
  // The menu marks the setting in force with a bullet, and the other entries have blanks in its
  // place to stay aligned. When the menu came up, the setting was still the one from the file.
  EXPECT_EQ(ran->dialogs()[0].request.items[2].text, "\u2022 ALL CAPS");
  EXPECT_EQ(ran->dialogs()[0].request.items[0].text, "   small text");
  EXPECT_EQ(kesm2::rw().UsedQueue.row(1).UQColumnName.clip(), "net");
  // The choice is written back to the settings: the key is still there, but its value is no longer
  // UPR.
  EXPECT_NE(support::readFile(dir + "/KSSetup.ini").find("UQColumnName Case="), std::string::npos);
  EXPECT_EQ(support::readFile(dir + "/KSSetup.ini").find("UPR"), std::string::npos);
}

// "Capitalized Text": the heading typed takes a capital at the start of each word.
TEST_F(Attributes, CapitalizedTextCapitalisesTheHeadingTyped) {
  support::writeFile(dir + "/KSSetup.ini", "[Marrowell Kestrin]\nUQColumnName Case=CAP\n");
  run([](rt::ScriptedOperator& s) { s.set("?UQColumnName", "net pay to date").press("?OK"); },
      [&] {
        kesm2::rw().UsedQueue.get(1);
        kesm2::ChangeFieldAttributes();
      });
  EXPECT_EQ(kesm2::rw().UsedQueue.row(1).UQColumnName.clip(), "Net Pay To Date");
}

}  // namespace

#include "platform/kesdata/files/glfiscal.h"
#include "platform/kesdata/files/gllimits.h"
#include "platform/modules/browse/generic.h"
#include "tests/support/fixture_writes.h"

namespace {

// Opens a stored view straight on the definition window to work on its filter page, including the
// windows reached from it: the limits record, the fiscal periods and the spelling check.
class FilterPage : public browsetest::SampleCompany {
 protected:
  void SetUp() override {
    SampleCompany::SetUp();
    mods::RegisterModuleExports();
  }
  // `limits`: the view's limits row, when it keeps one.
  void openView(const char* title, rt::ULong limits = 0) {
    // A failed ASSERT inside a helper returns from the helper and not from the test, so the window
    // is not opened on a view that could not be read, but the test's later checks still run.
    ASSERT_TRUE(kesm2::MakeViewCurrent(viewId(title)));
    if (limits) {
      // Set after MakeViewCurrent has read the view, and in the record in memory: the helper
      // itself stores nothing. Type 2 is the choice that takes the filter from a limits row.
      kesdata::CRH.FilterType = 2;
      kesdata::CRH.LimitID = limits;
    }
    auto& st = kesm2::rw();
    st.ViewMode = "C";
    st.SelectFieldsMode = "C";
    st.LocalReportTitle = title;
    st.DefinitionResult = 0;
    kesm2::SelectReportFields();
  }
};

TEST_F(FilterPage, ChangeLimitsNamesTheLimitsRowAfterTheReportType) {
  run([](rt::ScriptedOperator& s) {
        // The button is visible but disabled until the third filter type is chosen, and that
        // choice in turn hides the group for simple elements.
        s.select("?SHEET1", 2).expect("?STANDARDLIMITS", {{"hidden", false}, {"disabled", true}});
        s.press("?CRH:FILTERTYPE:RADIO3").expect("?STANDARDLIMITS", {{"disabled", false}}).expect("?SIMPLEGROUP", {{"hidden", true}});
        // The view has no limits row yet, so the window opens to add one. Cancelling it must not
        // leave a number in the view that leads nowhere.
        s.press("?STANDARDLIMITS").expectWindow("Adding a GLLimits Record").press("?Cancel");
        s.press("?CANCEL");
      },
      [&] { openView("Ledger by Job"); });
  EXPECT_EQ(kesdata::CRH.LimitID, 0u);
  EXPECT_EQ(kesm2::rw().DefinitionChanged, 0);  // a cancelled new limits row changes nothing

  run([](rt::ScriptedOperator& s) {
        // The first OK accepts the new limits row and the second the definition, so this time the
        // view keeps the row's number.
        s.select("?SHEET1", 2).press("?CRH:FILTERTYPE:RADIO3").press("?STANDARDLIMITS").press("?OK").press("?OK");
      },
      [&] { openView("Ledger by Job"); });
  // Taken from the shared CRH record that the window left behind, then used to read the row by its
  // key.
  const rt::ULong limit = kesdata::CRH.LimitID;
  ASSERT_NE(limit, 0u);
  EXPECT_EQ(kesdata::CRH.FilterType, 2);
  rt::OPEN(kesdata::GLLIMITS_DECL);
  rt::CLEAR(kesdata::GLLIMITS_DECL);
  kesdata::GLL.LimitID = limit;
  rt::GET(kesdata::GLL_Key::KeyLimitID);
  EXPECT_EQ(rt::ErrorCode(), 0);
  EXPECT_EQ(kesdata::GLL.Report.clip(), "Colvane Transaction Report");
  EXPECT_EQ(kesdata::GLL.ReportTitle.clip(), "Colvane Transaction Report");
  rt::CLOSE(kesdata::GLLIMITS_DECL);
}

// Another station changes the view's limits row while its limits window is open: the name the definition
// gives the row is written onto the row as the other station left it, whose limits stay, without a word.
TEST_F(FilterPage, ChangeLimitsNamesTheRowAsAnotherStationLeftIt) {
  run([](rt::ScriptedOperator& s) {
        s.select("?SHEET1", 2).press("?CRH:FILTERTYPE:RADIO3").press("?STANDARDLIMITS").press("?OK").press("?OK");
      },
      [&] { openView("Ledger by Job"); });
  const rt::ULong limit = kesdata::CRH.LimitID;
  ASSERT_NE(limit, 0u);
  // The row without its name, so that the definition names it again.
  const std::string where = " WHERE LimitID = " + std::to_string(limit);
  // The revision number is raised with the change, so the row counts as a newer version than one
  // read earlier.
  support::sqlValue("UPDATE GLLIMITS SET Report = '', ReportTitle = '', _rev = _rev + 1" + where);
  // Runs the second station's write when the window with this title is up, which is after the row
  // has been read for editing and before it is saved.
  const auto op = support::runBesideStation(
      {{support::titled("Changing a GLLimits Record"),
        [&] { support::sqlValue("UPDATE GLLIMITS SET AccountFrom = '10000000', _rev = _rev + 1" + where); }}},
      [](rt::ScriptedOperator& s) { s.select("?SHEET1", 2).press("?STANDARDLIMITS").press("?OK").press("?OK"); },
      [&] { openView("Ledger by Job", limit); });
  // The text of the first dialog is fetched only if the check fails, since the streamed part is
  // not evaluated otherwise; front() is thus not called on an empty list.
  EXPECT_TRUE(op->dialogs().empty()) << op->dialogs().front().request.text;
  // Both writes must be there: the name given by the definition and the account set by the other
  // station. Saving the window's older copy of the row would have blanked the account again.
  EXPECT_EQ(support::sqlText("SELECT Report, ReportTitle, AccountFrom FROM GLLIMITS" + where),
            "Colvane Transaction Report\tColvane Transaction Report\t10000000\n");
}

TEST_F(FilterPage, ATypedFiscalPeriodMustExist) {
  rt::OPEN(kesdata::GLFISCAL_DECL);
  rt::CLEAR(kesdata::GLFISCAL_DECL);
  kesdata::GLF.FiscalPeriod = 3;
  // The sample company has its fiscal periods; the period is added when it has not.
  rt::GET(kesdata::GLF_Key::KeyFiscalPeriodUp);
  if (rt::ErrorCode() != 0) {
    // The failed read may leave something in the record, so it is cleared before the period is
    // filled in and added.
    rt::CLEAR(kesdata::GLFISCAL_DECL);
    kesdata::GLF.FiscalPeriod = 3;
    support::ADD(kesdata::GLFISCAL_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  rt::CLOSE(kesdata::GLFISCAL_DECL);
  const std::string existing = "3";
  run([&](rt::ScriptedOperator& s) {
        s.select("?SHEET1", 2).expect("?FPGROUP", {{"hidden", false}}).set("?CRH:FROMNUMERIC", existing);
        // No such period exists, so leaving the field opens the list of periods, which is closed
        // without a choice. The window does not hold the user there: the spelling check and OK
        // still follow.
        s.set("?CRH:TONUMERIC", "9999").expectWindow("Browse the GLFiscal File").press("?Close");
        s.key(rt::key::F7).answer("The spelling check is complete.", 1).press("?OK");
      },
      [&] { openView("Monthly Trial Balance"); });
  EXPECT_EQ(std::to_string(kesdata::CRH.FromNumeric), existing);
  EXPECT_EQ(kesdata::CRH.ToNumeric, 9999u);  // no choice: the typed value stays, the entry is selected again
}

}  // namespace
