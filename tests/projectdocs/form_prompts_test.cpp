// What the project-document forms call their entries: each entry a user can type into is named by the
// prompt the form shows before it (or the caption it stands under), never by its record field, so that a
// refusal says which entry it refuses in the form's own words.
#include "tests/projectdocs/fixture.h"

#include <map>

#include "kesm2/projectdocs/project_documents.h"
#include "platform/runtime/window/entry_rule.h"
#include "platform/runtime/window/window.h"

namespace {

using namespace projectdocstest;
using FormPrompts = ProjectDocuments;

// Each time it acts, keeps what a refusal would call every entry shown that can be typed into.
class EntryNames : public rt::ScriptedOperator {
 public:
  void act(rt::Window& window) override {
    for (const auto& c : window.controls())
      if (c->isEntryLike() && c->use.valid() && !c->hidden && !c->readOnly) names[c->equate()] = rt::entryName(window, *c);
    rt::ScriptedOperator::act(window);
  }
  std::map<std::string, std::string> names;  // equate -> name
};

struct Form {
  const char* name;
  void (*procedure)();
  const char* reveals;  // a check box that shows further entries, or nullptr
};

const Form kForms[] = {
    {"package", kesm2::UpdatePDSub, nullptr},
    {"package item", kesm2::UpdatePDSubDet, nullptr},
    {"punch-list item", kesm2::UpdatePunchList, "?EditPrompts"},
    {"call", kesm2::UpdatePDCalls, nullptr},
    {"RFI", kesm2::UpdatePDRFI, nullptr},
};

TEST_F(FormPrompts, EveryEntryIsNamedInTheFormsOwnWords) {
  for (const Form& f : kForms) {
    SCOPED_TRACE(f.name);
    auto names = std::make_shared<EntryNames>();
    scope.reset();
    op = names;
    scope = std::make_unique<rt::OperatorScope>(names);
    if (f.reveals) op->check(f.reveals, true);
    op->press("?Cancel");
    run(f.procedure, abc::InsertRecord);
    ASSERT_GE(names->names.size(), 4u);  // the forms were seen, with their entries
    for (const auto& [equate, name] : names->names) {
      EXPECT_FALSE(name.empty()) << equate;
      // An entry under no prompt of its own would be called by its field, "PDR:AnswerDate".
      EXPECT_NE("?" + name, equate) << equate << " has no prompt";
    }
  }
}

TEST_F(FormPrompts, ARefusedDateNamesItsPrompt) {
  struct Case {
    void (*procedure)();
    const char* entry;
    const char* typed;
    const char* refusal;
    const char* tab = nullptr;  // the tab of the sheet the entry is on, when not the first
  } cases[] = {
      {kesm2::UpdatePDRFI, "?PDR:RFIDate", "2021-01-01", "The value of Date must be a date such as 3/15/20, 031520 or 03152020."},
      {kesm2::UpdatePDRFI, "?PDR:RequiredBy", "2021-01-01", "The value of Date Required must be a date"},
      {kesm2::UpdatePDRFI, "?PDR:RequiredBy", "1/1/1850",
       "The value of Date Required must be a date from 1 January 1900 to 31 December 2199, not 1/01/1850."},
      {kesm2::UpdatePDRFI, "?PDR:AnswerDate", "13/45/20", "The value of Date Answered must be a date"},
      {kesm2::UpdatePDCalls, "?PDC:Date", "2021-01-01", "The value of Date/Time must be a date"},
      {kesm2::UpdatePDCalls, "?PDC:Time", "25:00", "The value of Date/Time must be a time"},
      {kesm2::UpdatePDSub, "?PDS:ReceivedFromConsultant", "abc", "The value of Received From Consultant must be a date", "Tracking"},
      {kesm2::UpdatePunchList, "?PDP:ScheduledCompletionDate", "2021-01-01", "The value of Sch. Completion must be a date"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    scope.reset();
    putOperatorInForce();
    if (c.tab) op->selectText("?Sheet", c.tab);
    op->set(c.entry, c.typed).answer(c.refusal, 1).press("?Cancel");
    run(c.procedure, abc::InsertRecord);
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].find(c.refusal), 0u) << shown[0];
  }
}

}  // namespace
