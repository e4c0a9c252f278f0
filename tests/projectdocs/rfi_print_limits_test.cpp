// The RFI print limits: the "Generate RFIs" row, the range, Print and the dummy form.
#include "tests/projectdocs/fixture.h"

#include <thread>

#include "kesm2/projectdocs/project_documents.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace projectdocstest;
using kesdata::POL;

using PrintLimits = ProjectDocuments;

// The date and the selection flag are written as plain numbers, so a reset row ends in "|0||": not
// selected, and both ends of the range blank.
std::vector<std::string> limitRows() {
  return ProjectDocuments::rows(kesdata::POLIMITS_DECL, [] {
    return POL.UserID.clip() + "|" + POL.Report.clip() + "|" + POL.ReportTitle.clip() + "|" + std::to_string(POL.Date) +
           "|" + std::to_string(POL.SelectedPONumbers) + "|" + POL.POFrom.clip() + "|" + POL.POTo.clip();
  });
}

// The number doubles as the record ID, so it must be all digits (std::stoul throws on other text)
// and different for each RFI in a test.
void addRFI(const char* number) {
  ProjectDocuments::add(kesdata::PDRFI_DECL, [number] {
    kesdata::PDR.RecordID = static_cast<rt::ULong>(std::stoul(number));
    kesdata::PDR.Number = number;
  });
}

TEST_F(PrintLimits, TheFirstOpeningMakesTheRowAndEveryOtherResetsItsRange) {
  addRFI("3");
  addRFI("8");
  // The disabled state is checked before the box is ticked, since ticking is what opens the range
  // entries for the two set steps.
  op->expectWindow("Request for Information Printing Limits").expect("?POL:POFrom", {{"disabled", true}})
      .check("?POL:SelectedPONumbers", true).set("?POL:POFrom", "3").set("?POL:POTo", "8").press("?Print")
      .idle().expectWindow("Report Preview").press("?CLOSE");
  EXPECT_EQ(run(kesm2::LimitPrintRFIs), abc::RequestCompleted);
  EXPECT_EQ(limitRows(), (std::vector<std::string>{"ADM|Generate RFIs|*Standard Report|" + std::to_string(kToday) + "|1|3|8"}));
  ASSERT_EQ(rfiPrints.runs.size(), 1u);
  EXPECT_EQ(rfiPrints.runs[0].reportFilter, "");
  ASSERT_EQ(rfiPrints.runs[0].requests.size(), 1u);
  EXPECT_EQ(rfiPrints.runs[0].requests[0].from, "3");
  EXPECT_EQ(rfiPrints.runs[0].requests[0].to, "8");
  // Two pages for RFIs 3 and 8 show that both ends of the range are included.
  EXPECT_EQ(rfiPrints.runs[0].pages, 2u);

  kesdata::USERID = "PAY";  // the row is found by its report name alone
  op->expect("?POL:POFrom", {{"value", ""}}).press("?Cancel");
  EXPECT_EQ(run(kesm2::LimitPrintRFIs), abc::RequestCancelled);
  // The window was cancelled, yet the stored range is gone: the reset is written on opening, not
  // on saving. The row also keeps ADM as its user although PAY opened it.
  EXPECT_EQ(limitRows(), (std::vector<std::string>{"ADM|Generate RFIs|*Standard Report|" + std::to_string(kToday) + "|0||"}));
}

TEST_F(PrintLimits, ANumberThatNamesNoRFIGoesToTheRFIList) {
  addRFI("5");
  // Selecting in the list replaces the typed 4 with 5, the only RFI there is. Closing the list
  // keeps the typed 6 even though no RFI has it. Unticking the box then blanks the range.
  op->check("?POL:SelectedPONumbers", true)
      .set("?POL:POFrom", "4").expectWindow("Requests For Information").select("?Browse", 1).press("?Select")
      .expect("?POL:POFrom", {{"value", "5"}})
      .set("?POL:POTo", "6").expectWindow("Requests For Information").press("?Close")
      .expect("?POL:POTo", {{"value", "6"}})
      .check("?POL:SelectedPONumbers", false).expect("?POL:POFrom", {{"value", ""}}).press("?Cancel");
  run(kesm2::LimitPrintRFIs);
}

TEST_F(PrintLimits, TheDummyFormHandsTheBlankNumberAndLeavesTheFilterBlank) {
  // Both prints happen in one opening of the window, so a filter left over from the dummy form
  // would reach the second run.
  op->press("?PrintDummy").idle().press("?CLOSE").press("?Print").idle().press("?CLOSE");
  run(kesm2::LimitPrintRFIs);
  ASSERT_EQ(rfiPrints.runs.size(), 2u);
  EXPECT_EQ(rfiPrints.runs[0].reportFilter, "9999999999");
  EXPECT_EQ(rfiPrints.runs[1].reportFilter, "");  // Print after the dummy prints the range
  EXPECT_EQ(rfiPrints.runs[1].requests.size(), 1u);
  EXPECT_EQ(kesdata::REPORTFILTER.clip(), "");
}

// Removes the limits row from another connection when the window first asks for an action, so that
// the window's save at Print finds it gone.
class RowRemover : public rt::ScriptedOperator {
 public:
  // This runs each time the window asks for an action, so done_ limits the removal to the first
  // call. The thread is joined before the scripted step goes ahead, which guarantees the row is
  // gone by the time Print is pressed.
  void act(rt::Window& window) override {
    if (!done_) {
      done_ = true;
      std::thread other([] {
        rt::OPEN(kesdata::POLIMITS_DECL);
        rt::SET(kesdata::POLIMITS_DECL);
        for (rt::NEXT(kesdata::POLIMITS_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::POLIMITS_DECL))
          support::DELETE(kesdata::POLIMITS_DECL);
        rt::CLOSE(kesdata::POLIMITS_DECL);
      });
      other.join();
    }
    rt::ScriptedOperator::act(window);
  }

 private:
  bool done_ = false;
};

TEST_F(PrintLimits, ARowDeletedMeanwhileIsSaidAtPrintAndNothingIsPrinted) {
  addRFI("3");
  auto remover = std::make_shared<RowRemover>();
  // The old scope must end before the new one begins. Assigning alone would build the new scope
  // first and destroy the old one after it. op is switched too, so that the steps below are queued
  // on the operator that will play them.
  scope.reset();
  op = remover;
  scope = std::make_unique<rt::OperatorScope>(remover);
  // The failed save leaves the window open after the message, so the script has to cancel it, and
  // that gives the RequestCancelled result.
  op->check("?POL:SelectedPONumbers", true).set("?POL:POFrom", "3").press("?Print")
      .answer("This record was deleted by another station.", 1).press("?Cancel");
  EXPECT_EQ(run(kesm2::LimitPrintRFIs), abc::RequestCancelled);
  ASSERT_FALSE(op->dialogs().empty());
  EXPECT_EQ(op->dialogs().back().request.caption, "Record Was Not Updated");
  EXPECT_TRUE(rfiPrints.runs.empty());
  // The failed save must not put the deleted row back either.
  EXPECT_TRUE(limitRows().empty());
}

}  // namespace
