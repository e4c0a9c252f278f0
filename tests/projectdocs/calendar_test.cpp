// The calendar of each date of the project documents' forms: the date chosen is the user's value for the
// date's entry and passes its rule as a typed date does. A date before 1900 (day 3000 is in 1809) is refused,
// naming the dates taken, and kept nowhere; a date of a ledger is kept.
#include "tests/projectdocs/fixture.h"

#include "kesm2/projectdocs/project_documents.h"
#include "platform/runtime/window/window.h"

namespace {

using namespace projectdocstest;
using Calendar = ProjectDocuments;

// Notes what the date entry holds each time its window waits.
class HeldDates : public rt::ScriptedOperator {
 public:
  explicit HeldDates(std::string watched) : entry(std::move(watched)) {}
  void act(rt::Window& window) override {
    if (const rt::Control* c = window.find(entry)) held.push_back(c->use.text());
    rt::ScriptedOperator::act(window);
  }
  std::string entry;
  std::vector<std::string> held;
};

TEST_F(Calendar, AChosenDatePassesTheEntrysRule) {
  struct Case {
    void (*procedure)();
    const char* button;
    const char* entry;
  };
  const Case cases[] = {
      {kesm2::UpdatePDRFI, "?CalendarRFIDate", "?PDR:RFIDate"},
      {kesm2::UpdatePDRFI, "?CalendarRequiredBy", "?PDR:RequiredBy"},
      {kesm2::UpdatePDRFI, "?CalendarAnswerDate", "?PDR:AnswerDate"},
      {kesm2::UpdatePDCalls, "?CalendarDate", "?PDC:Date"},
      {kesm2::UpdatePunchList, "?Calendar:InspectedDate", "?PDP:InspectedDate"},
      {kesm2::UpdatePunchList, "?Calendar:SignOffDate", "?PDP:SignOffDate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    auto dates = std::make_shared<HeldDates>(c.entry);
    scope.reset();
    op = dates;
    scope = std::make_unique<rt::OperatorScope>(dates);
    op->press(c.button).date(3000).answer("must be a date from 1 January 1900 to 31 December 2199", 1);
    op->press(c.button).date("2020-03-16");
    op->press("?Cancel");
    run(c.procedure, abc::InsertRecord);
    // Held when the form opened, after the refused date, after the date kept.
    ASSERT_EQ(dates->held.size(), 3u);
    EXPECT_EQ(dates->held[1], dates->held[0]) << "the refused date was kept";
    EXPECT_EQ(dates->held[2], "80067");
    EXPECT_EQ(messages().size(), 1u);
  }
}

}  // namespace
