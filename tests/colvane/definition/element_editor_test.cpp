// The filter element editor: the value controls each field kind and operator shows, the display text
// composed on OK, the first element's prefix, the job search by name, and the date keys.
#include <gtest/gtest.h>

#include <set>

#include "kesm2/colvane/library/definition_dialogs.h"
#include "kesm2/colvane/library/definition_lists.h"
#include "kesm2/colvane/library/filter_elements.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/queues.h"
#include "platform/classlib/window/globals.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/window/keys.h"
#include "tests/colvane/browse/sample_company.h"
#include "tests/support/fixture_writes.h"

namespace {

using kesdata::CRL;
using kesdata::CRLIMITS_DECL;

// The visibility test walks this whole list for each case, so a control left out of it is not
// checked at all, even if a case names it as shown. A value control added to the editor needs a
// line here as well as in the cases that show it.
constexpr const char* kValueControls[] = {
    "?LOC:Constant", "?ValuePrompt", "?FromPrompt", "?CRL:Constant", "?EditList", "?CRL:StringValue1", "?CRL:NumericValue1",
    "?CRL:NumericValue1:Date", "?CRL:Real1", "?LookupFrom", "?ToPrompt", "?CRL:StringValue2", "?CRL:NumericValue2",
    "?CRL:NumericValue2:Date", "?CRL:Real2", "?LookupTo", "?PopCalendar", "?PopCalendar:2"};

// Gives each test a field queue with one field of each kind, a way to open the editor on a new
// element, and a way to read back what was saved. The queue, the request and the record buffer are
// shared program state, so what a test sets there is seen by the editor directly.
class ElementEditor : public browsetest::SampleCompany {
 protected:
  void SetUp() override {
    SampleCompany::SetUp();
    auto& st = kesm2::rw();
    // The picture, not the name, sets a field's kind in these tests: @s gives text entries, @n
    // with decimals a real entry, @n without them a whole number entry, @d a date entry, and @t no
    // value entry. Job Number and Customer ID also get lookup buttons, which Job Name and Count,
    // of the same kinds, do not.
    for (auto [name, picture] : {std::pair{"Job Number", "@s10"}, std::pair{"Job Name", "@s50"}, std::pair{"Amount", "@n-14.2"},
                                 std::pair{"Customer ID", "@n-7"}, std::pair{"Count", "@n_10"}, std::pair{"Started", "@d1b"},
                                 std::pair{"Clock", "@t3"}}) {
      // Each row starts from an empty buffer, so nothing of the row added before it is carried
      // into this one.
      kesm2::clearQueueBuffer(st.FieldQueue);
      st.FieldQueue.buf.FQName = name;
      st.FieldQueue.buf.FQPicture = picture;
      st.FieldQueue.add();
    }
    kesm2::FillOperatorQueue();
    kesm2::FillConstantQueue();
  }
  // Inserts an element of view 1 through the editor.
  void insert(bool first) {
    // The flag, the request and the primed record must all be in place before UpdateCRLimits opens
    // the editor, because it takes no arguments and works from that shared state.
    kesm2::rw().FirstFilterElement = first ? 1 : 0;
    kesdata::GLOBALREQUEST = abc::InsertRecord;
    kesm2::PrimeNewElement(1, 2);
    kesm2::UpdateCRLimits();
  }
  // Returns the final record met when reading the table from its start, which the tests take as
  // the element just saved. An empty table gives a zeroed record, so comparing two results still
  // works when nothing has been saved.
  kesdata::CRLIMITS_Record last() {
    rt::OPEN(CRLIMITS_DECL);
    rt::SET(CRLIMITS_DECL);
    kesdata::CRLIMITS_Record r{};
    for (;;) {
      rt::NEXT(CRLIMITS_DECL);
      if (rt::ErrorCode()) break;
      // The record is copied because CRL is the one buffer each NEXT reads into. The error check
      // comes first, so the read that runs off the end does not replace the last good copy.
      r = CRL;
    }
    rt::CLOSE(CRLIMITS_DECL);
    return r;
  }
};

TEST_F(ElementEditor, ShowsTheValueControlsOfTheOperatorAndTheFieldsKind) {
  struct Case {
    const char* field;
    const char* op;
    bool constant;
    // The controls expected to be visible; the rest of kValueControls must be hidden.
    std::set<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"Job Number", "is within this range:", false,
       {"?FromPrompt", "?ToPrompt", "?CRL:StringValue1", "?CRL:StringValue2", "?LookupFrom", "?LookupTo"}},
      {"Job Name", "is within this range:", false, {"?FromPrompt", "?ToPrompt", "?CRL:StringValue1", "?CRL:StringValue2"}},
      {"Amount", "is equal to", false, {"?ValuePrompt", "?LOC:Constant", "?CRL:Real1"}},
      {"Amount", "is equal to", true, {"?ValuePrompt", "?LOC:Constant", "?CRL:Constant"}},
      {"Customer ID", "is less than", false, {"?ValuePrompt", "?LOC:Constant", "?CRL:NumericValue1", "?LookupFrom"}},
      {"Count", "is not equal to", false, {"?ValuePrompt", "?LOC:Constant", "?CRL:NumericValue1"}},
      {"Started", "is within this range:", false,
       {"?FromPrompt", "?ToPrompt", "?CRL:NumericValue1:Date", "?CRL:NumericValue2:Date", "?PopCalendar", "?PopCalendar:2"}},
      {"Clock", "is within this range:", false, {"?FromPrompt", "?ToPrompt"}},
      {"Job Name", "contains", false, {"?ValuePrompt", "?CRL:StringValue1"}},
      {"Count", "begins with", false, {"?ValuePrompt", "?CRL:NumericValue1"}},
      {"Job Name", "is in this list:", false, {"?EditList"}},
  };
  for (const Case& c : cases) {
    // The first function scripts the operator's steps and the second opens the window those steps
    // are played against.
    auto ran = run(
        [&](rt::ScriptedOperator& s) {
          s.set("?CRL:FieldName", c.field).set("?CRL:Operator", c.op);
          // Ticked after the operator is chosen, as the tick box is itself shown by that choice.
          // With it ticked, Amount swaps ?CRL:Real1 for ?CRL:Constant and keeps the prompt.
          if (c.constant) s.check("?LOC:Constant", true);
          // Checks both directions: a control in the case's set must be visible and one outside it
          // must be hidden. For "is in this list:" only ?EditList may show, so the other seventeen
          // are all expected hidden.
          for (const char* eq : kValueControls) s.expect(eq, {{"hidden", !c.shown.count(eq)}});
          s.press("?Cancel");
        },
        [&] { insert(false); });
    EXPECT_TRUE(ran->dialogs().empty()) << c.field << " " << c.op;
  }
}

TEST_F(ElementEditor, ComposesTheDisplayTextOnOk) {
  const rt::Date march15 = rt::date(3, 15, 2020);
  struct Case {
    const char* what;
    // The steps stop short of OK, which the loop below presses for every case.
    std::function<void(rt::ScriptedOperator&)> steps;
    const char* display;
    // The constant saved with the element. It is empty for typed values, and also when a constant
    // was chosen and the box then unticked.
    const char* constant;
  };
  const std::vector<Case> cases = {
      {"a text range", [](rt::ScriptedOperator& s) {
         s.set("?CRL:FieldName", "Job Name").set("?CRL:Operator", "is within this range:").set("?CRL:StringValue1", "A");
         s.set("?CRL:StringValue2", "M");
       }, "From A to M", ""},
      {"a decimal", [](rt::ScriptedOperator& s) {
         // The display text goes through the field's picture: 1234.5 under @n-14.2 becomes
         // 1,234.50.
         s.set("?CRL:FieldName", "Amount").set("?CRL:Operator", "is greater than").set("?CRL:Real1", "1234.5");
       }, "1,234.50", ""},
      {"a constant", [](rt::ScriptedOperator& s) {
         s.set("?CRL:FieldName", "Started").set("?CRL:Operator", "is equal to").check("?LOC:Constant", true);
         s.set("?CRL:Constant", "Today");
       }, "Today", "Today"},
      {"a constant unticked", [](rt::ScriptedOperator& s) {
         // JNL is chosen first and then abandoned by unticking the box. The saved element must
         // hold 12 and an empty constant, which shows the earlier choice does not linger.
         s.set("?CRL:FieldName", "Count").set("?CRL:Operator", "is equal to").check("?LOC:Constant", true).set("?CRL:Constant", "JNL");
         s.check("?LOC:Constant", false).set("?CRL:NumericValue1", "12");
       }, "12", ""},
      {"a date range by date keys", [march15](rt::ScriptedOperator& s) {
         s.set("?CRL:FieldName", "Started").set("?CRL:Operator", "is within this range:");
         // Both ends are typed as the same day, 3/15/20, so the single key press on the second one
         // is all that can make the range end on 3/16/20.
         s.set("?CRL:NumericValue1:Date", rt::format(static_cast<long long>(march15), "@d1"));
         s.set("?CRL:NumericValue2:Date", rt::format(static_cast<long long>(march15), "@d1"));
         s.key(0xBB, "?CRL:NumericValue2:Date");  // '=' one day later
       }, "From 3/15/20 to 3/16/20", ""},
      {"a list", [](rt::ScriptedOperator& s) {
         // No list entries are made: the display text is fixed wording and does not depend on what
         // the list holds.
         s.set("?CRL:FieldName", "Job Number").set("?CRL:Operator", "is in this list:");
       }, "User-Defined List", ""},
  };
  for (const Case& c : cases) {
    run([&](rt::ScriptedOperator& s) {
          c.steps(s);
          s.press("?OK");
        },
        [&] { insert(false); });
    const auto r = last();
    EXPECT_EQ(r.Display.clip(), c.display) << c.what;
    EXPECT_EQ(r.Constant.clip(), c.constant) << c.what;
    // No step sets a prefix, so AND is what an element other than the first gets by default.
    EXPECT_EQ(r.Prefix.clip(), "AND") << c.what;
    // The 1 is the view number insert() passes to PrimeNewElement.
    EXPECT_EQ(r.ReportID, 1u) << c.what;
  }
}

// A value its field's picture cannot hold is refused where it is typed, naming the field, and is
// never saved: a date the picture does not read no longer becomes day 0 (a filter from 1800).
TEST_F(ElementEditor, AValueItsPictureCannotHoldIsRefused) {
  struct Case {
    const char* field;
    const char* control;
    const char* typed;
    const char* refusal;  // a part of the message; nullptr: taken
    const char* display = "";  // the element's display text when taken
  };
  // Each kind has values that are taken and values that are refused. Commas may be typed only
  // where thousands fall: 1,234 is taken for Count, while 12,34 and 1,5 are refused. Count's
  // picture shows no commas, so 1,234 is displayed as 1234. Its upper limit, 4294967295, is the
  // largest unsigned 32-bit number.
  const Case cases[] = {
      {"Started", "?CRL:NumericValue1:Date", "3/15/20", nullptr, "3/15/20"},
      {"Started", "?CRL:NumericValue1:Date", "2021-01-01", "The value of Started must be a date such as 3/15/20, 031520 or 03152020."},
      {"Started", "?CRL:NumericValue1:Date", "13/45/20", "must be a date"},
      {"Started", "?CRL:NumericValue1:Date", "abc", "must be a date"},
      {"Started", "?CRL:NumericValue1:Date", "Jul 1, 2020", "must be a date"},
      {"Amount", "?CRL:Real1", "-1,234.5", nullptr, "-1,234.50"},
      {"Amount", "?CRL:Real1", "1,5", "The value of Amount must be a number between"},
      {"Amount", "?CRL:Real1", "12.345", "with at most 2 decimal places"},
      {"Count", "?CRL:NumericValue1", "1,234", nullptr, "1234"},
      {"Count", "?CRL:NumericValue1", "-3", "The value of Count must be between 0 and 4294967295."},
      {"Count", "?CRL:NumericValue1", "12,34", "must be a whole number"},
      {"Customer ID", "?CRL:NumericValue1", "abc", "must be a whole number"},
  };
  for (const Case& c : cases) {
    const std::string where = std::string(c.field) + " typed '" + c.typed + "'";
    auto ran = run(
        [&](rt::ScriptedOperator& s) {
          s.set("?CRL:FieldName", c.field).set("?CRL:Operator", "is greater than").set(c.control, c.typed);
          if (!c.refusal) {
            s.press("?OK");
            return;
          }
          // The refusal comes as soon as the value is entered, before OK, and the typed text stays
          // in the control so that it can be corrected.
          s.answer(c.refusal, 1).expect(c.control, {{"text", c.typed}});
          // OK with the bad text still in place raises the same message again and leaves the
          // window open, so Cancel is needed to end the run.
          s.press("?OK").answer(c.refusal, 1).press("?Cancel");
        },
        [&] { insert(false); });
    if (c.refusal) {
      // One message from the entry and one from OK. A count of one would mean that either the
      // entry or OK let the value through.
      ASSERT_EQ(ran->dialogs().size(), 2u) << where;
      EXPECT_EQ(kesdata::GLOBALRESPONSE, abc::RequestCancelled) << where;
      continue;
    }
    EXPECT_TRUE(ran->dialogs().empty()) << where;
    EXPECT_EQ(last().Display.clip(), c.display) << where;
  }
}

TEST_F(ElementEditor, TheFirstElementHasNoPrefix) {
  // The prefix control is hidden as well as left blank, since there is no earlier element to join
  // this one to.
  run([](rt::ScriptedOperator& s) {
        s.expect("?CRL:Prefix", {{"hidden", true}}).set("?CRL:FieldName", "Job Name").set("?CRL:Operator", "contains");
        s.set("?CRL:StringValue1", "Bridge").press("?OK");
      },
      [&] { insert(true); });
  EXPECT_EQ(last().Prefix.clip(), "");
  EXPECT_EQ(kesdata::GLOBALRESPONSE, abc::RequestCompleted);
}

TEST_F(ElementEditor, APartOfAJobsNameFindsItsID) {
  rt::OPEN(kesdata::JCHEADER_DECL);
  // The two names share "Zyxwq" but only the first has "Harbour", which gives one search with a
  // single match and one with two.
  for (auto [id, name] : {std::pair{"ZQ-1", "Zyxwq Harbour Tower"}, std::pair{"ZQ-2", "Zyxwq Dock"}}) {
    rt::CLEAR(kesdata::JCHEADER_DECL);
    kesdata::JCH.JobID = id;
    kesdata::JCH.JobName = name;
    support::ADD(kesdata::JCHEADER_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  rt::CLOSE(kesdata::JCHEADER_DECL);
  // The search queue and the ID length live outside the editor, so they are set here and not left
  // to whatever ran earlier.
  kesdata::JOBSEARCHQ().free();
  kesdata::JOBIDLEN = 10;
  run([](rt::ScriptedOperator& s) {
        s.set("?CRL:FieldName", "Job Number").set("?CRL:Operator", "is equal to");
        s.set("?CRL:StringValue1", "harbour").expect("?CRL:StringValue1", {{"text", "ZQ-1"}});  // one name holds it
        // Both names match, so a list opens to choose from and its second row gives ZQ-2. The
        // searches are typed in a different case from the stored names, so matching must ignore
        // case.
        s.set("?CRL:StringValue1", "ZYXWQ").expectWindow("Select a Job").select("?List", 2).press("?Select");
        s.expect("?CRL:StringValue1", {{"text", "ZQ-2"}}).press("?OK");
      },
      [&] { insert(false); });
  EXPECT_EQ(last().StringValue1.clip(), "ZQ-2");
}

// Ctrl+H in the prefix, field, operator, constant and value controls puts back that field's value in the
// element saved last through the editor on this thread.
TEST_F(ElementEditor, CtrlHPutsBackAFieldOfTheElementSavedLast) {
  // This saved element is the source that Ctrl+H draws on in the second run.
  run([](rt::ScriptedOperator& s) {
        s.set("?CRL:Prefix", "OR").set("?CRL:FieldName", "Job Name").set("?CRL:Operator", "is within this range:");
        s.set("?CRL:StringValue1", "A").set("?CRL:StringValue2", "M").press("?OK");
      },
      [&] { insert(false); });
  run([](rt::ScriptedOperator& s) {
        // Choices that differ from the saved element make each value put back visible. The empty
        // value shows that a new element does not start out filled from the last one.
        s.set("?CRL:FieldName", "Job Number").set("?CRL:Operator", "contains").expect("?CRL:StringValue1", {{"value", ""}});
        for (const auto& [control, value] : {std::pair{"?CRL:FieldName", "Job Name"}, {"?CRL:StringValue1", "A"},
                                             {"?CRL:Prefix", "OR"}, {"?CRL:Operator", "is within this range:"}})
          s.key("Ctrl+H", control).expect(control, {{"value", value}});
        s.press("?Cancel");
      },
      [&] { insert(false); });
}

}  // namespace

namespace {

// Ctrl+H in the field and the operator is an accept of each, as choosing them is: the field's picture is
// copied and the value controls that fit are shown, so an element filled from the last one is whole and
// its filter reads, never "{Amount} > 1234.5 AND {Amount} >". A value put back into an entry whose
// picture (the field's) holds fewer places is refused, as if typed.
TEST_F(ElementEditor, CtrlHOnTheFieldAndTheOperatorDoesWhatChoosingThemDoes) {
  auto& fields = kesm2::rw().FieldQueue;
  kesm2::clearQueueBuffer(fields);
  fields.buf.FQName = "Hours";
  // One decimal place, against two in Amount's picture; the last run of this test depends on that
  // difference.
  fields.buf.FQPicture = "@n-9.1";
  fields.add();
  run([](rt::ScriptedOperator& s) {
        s.set("?CRL:FieldName", "Amount").set("?CRL:Operator", "is greater than").set("?CRL:Real1", "1234.56").press("?OK");
      },
      [&] { insert(true); });
  run([](rt::ScriptedOperator& s) {
        // Nothing is chosen by hand in this run. The value entry can appear only if Ctrl+H on the
        // field and the operator has the effect of choosing them.
        s.key("Ctrl+H", "?CRL:FieldName").key("Ctrl+H", "?CRL:Operator");
        s.expect("?CRL:Real1", {{"hidden", false}}).expect("?LOC:Constant", {{"hidden", false}});
        s.key("Ctrl+H", "?CRL:Real1").expect("?CRL:Real1", {{"value", 1234.56}}).press("?OK");
      },
      [&] { insert(false); });
  const auto filled = last();
  EXPECT_EQ(filled.Picture.clip(), "@n-14.2");
  EXPECT_EQ(filled.Display.clip(), "1,234.56");
  std::vector<kesm2::FilterElement> elements;
  ASSERT_TRUE(kesm2::ReadFilterElements(1, elements).ok());
  // Guards the end() - 2 below, which would be undefined on a shorter vector.
  ASSERT_GE(elements.size(), 2u);
  // Only the last two elements are used, so others already in view 1 do not matter. The first was
  // inserted as a first element and brings no prefix; the AND comes from the second.
  EXPECT_EQ(kesm2::FilterExpression({elements.end() - 2, elements.end()}), "{Amount} > 1234.56 AND {Amount} > 1234.56");

  run([](rt::ScriptedOperator& s) {
        s.set("?CRL:FieldName", "Hours").set("?CRL:Operator", "is less than");
        // The last saved value is 1234.56, whose two decimal places do not fit @n-9.1. The message
        // names Hours, the field now chosen, and the entry stays at 0.
        s.key("Ctrl+H", "?CRL:Real1").answer("The value of Hours must be a number between", 1);
        s.expect("?CRL:Real1", {{"value", 0}}).press("?Cancel");
      },
      [&] { insert(false); });
}

}  // namespace

namespace {

// A Yes/No field's value is one of its words: OK with none chosen asks for it and
// saves nothing, since a test of '' meets no record; chosen, the element keeps the value the field holds.
TEST_F(ElementEditor, AYesNoFieldWithNoWordChosenIsNotSaved) {
  kesdata::REPORTFILTER = "Job Listing";
  auto& fields = kesm2::rw().FieldQueue;
  kesm2::clearQueueBuffer(fields);
  fields.buf.FQName = "Job is Active";
  // One character is enough because the element stores a code and not the word: choosing No saves
  // "0".
  fields.buf.FQPicture = "@s1";
  fields.add();
  struct Case {
    const char* op;
    std::vector<std::pair<const char*, const char*>> chosen;  // the words chosen before the first OK
    const char* asked;                                       // the message the first OK gives
  };
  // A range needs both words. With neither chosen the From value is asked for first, and with From
  // already chosen the message moves on to the To value.
  const Case cases[] = {
      {"is equal to", {}, "Please choose Yes or No as the value of Job is Active."},
      {"is within this range:", {{"?LOC:FlagValue1", "Yes"}}, "Please choose Yes or No as the To value of Job is Active."},
      {"is within this range:", {}, "Please choose Yes or No as the From value of Job is Active."},
  };
  for (const Case& c : cases) {
    // Taken before the editor opens, so that an unchanged LimitID afterwards shows that neither
    // the refused OK nor the Cancel left a new element behind.
    const auto before = last();
    auto ran = run(
        [&](rt::ScriptedOperator& s) {
          s.set("?CRL:FieldName", "Job is Active").set("?CRL:Operator", c.op);
          for (const auto& [list, word] : c.chosen) s.set(list, word);
          s.press("?OK").answer(c.asked, 1);
          s.press("?Cancel");
        },
        [&] { insert(false); });
    EXPECT_EQ(last().LimitID, before.LimitID) << c.op;  // nothing saved
    // Stops the test here if no message came, as the next check reads the first dialog.
    ASSERT_FALSE(ran->dialogs().empty()) << c.op;
    EXPECT_EQ(ran->dialogs()[0].request.caption, "No Value Chosen") << c.op;
  }
  run([](rt::ScriptedOperator& s) {
        s.set("?CRL:FieldName", "Job is Active").set("?CRL:Operator", "is equal to").set("?LOC:FlagValue1", "No");
        s.press("?OK");
      },
      [&] { insert(false); });
  // The saved value and the display text differ on purpose: the filter compares with the stored
  // "0" while the user reads "No".
  EXPECT_EQ(last().StringValue1.clip(), "0");
  EXPECT_EQ(last().Display.clip(), "No");
}

}  // namespace
