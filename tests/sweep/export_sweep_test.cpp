// The walk through an export's windows without a script (tests/support/export_sweep.h), over windows of
// the test's own: what it opens, presses and answers, that a window which will not close ends the run
// instead of holding it, and that a run which waits for its user with a write transaction open fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kesdata/files/systems.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"
#include "tests/support/company.h"
#include "tests/support/export_sweep.h"
#include "tests/support/replaced_export.h"

namespace {

// What the sample windows saw the walk do.
struct Done {
  std::vector<std::string> oks;  // the row each form was given OK for
  int deletes = 0;
  std::vector<int> answers;  // the answers to the form's question
};

// A form over a row: OK asks whether to save (default No), then closes.
void sampleForm(Done& done, int row) {
  rt::Window w("Sample Form");
  w.add(rt::ControlKind::Entry, "?Name").text = "row " + std::to_string(row);
  w.add(rt::ControlKind::Button, "?OK", "OK");
  w.add(rt::ControlKind::Button, "?Cancel", "Cancel");
  while (auto e = w.accept()) {
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on("?OK")) {
      done.oks.push_back("row " + std::to_string(row));
      done.answers.push_back(rt::message("Save the row?", "Sample", rt::icon::Question, "&Yes|&No", 2));
    }
    if (e->on("?OK") || e->on("?Cancel")) break;
  }
}

// A list of five rows with Change, Delete and Close; Change and a double click open the row's form.
void sampleList(Done& done) {
  rt::Window w("Sample List");
  rt::Control& list = w.add(rt::ControlKind::List, "?List");
  list.setFormat("40L~Row~@s10@");
  for (int i = 1; i <= 5; ++i) list.rows.push_back(rt::ListRow{{rt::Cell{"row " + std::to_string(i)}}});
  w.add(rt::ControlKind::Button, "?Change", "&Change");
  w.add(rt::ControlKind::Button, "?Delete", "&Delete");
  w.add(rt::ControlKind::Button, "?Close", "Close");
  while (auto e = w.accept()) {
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on("?Change") || (e->on("?List") && e->keyCode == rt::key::MouseLeft2)) sampleForm(done, list.selected);
    if (e->on("?Delete")) ++done.deletes;
    if (e->on("?Close")) break;
  }
}

TEST(ExportSweep, OpensTheFirstRowsRecordsGivesTheirFormsOkAndClosesEveryWindow) {
  Done done;
  support::ReplacedExport sample("SWEEPSAMPLE@F", [&] { sampleList(done); });
  std::vector<std::pair<std::string, int>> visits;
  std::vector<std::string> dialogs;
  support::ExportSweep sweep;
  sweep.visit = [&](const rt::Window& w, int depth) {
    if (visits.empty() || visits.back() != std::pair{w.title, depth}) visits.emplace_back(w.title, depth);
  };
  sweep.dialog = [&](const rt::DialogRequest& d) { dialogs.push_back(d.text); };
  const support::SweptRun run = support::sweepExport("SWEEPSAMPLE@F", sweep);
  EXPECT_TRUE(run.failures.empty()) << run.failures.front();
  // Rows 1 to 3, each by Change and by a double click; the form is walked once and given OK each time.
  const std::vector<std::string> rows = {"row 1", "row 1", "row 2", "row 2", "row 3", "row 3"};
  EXPECT_EQ(done.oks, rows);
  EXPECT_EQ(done.deletes, 0);
  EXPECT_EQ(done.answers, std::vector<int>(6, 2)) << "the question's default";
  EXPECT_EQ(dialogs.size(), 6u);
  ASSERT_EQ(run.windows.size(), 7u);
  EXPECT_EQ(run.windows.front(), "Sample List");
  ASSERT_GE(visits.size(), 2u);
  EXPECT_EQ(visits[0], (std::pair<std::string, int>{"Sample List", 0}));
  EXPECT_EQ(visits[1], (std::pair<std::string, int>{"Sample Form", 1}));
  EXPECT_EQ(visits.back(), (std::pair<std::string, int>{"Sample List", 0}));
}

TEST(ExportSweep, AWindowThatWillNotCloseEndsTheRun) {
  support::ReplacedExport stubborn("SWEEPSTUBBORN@F", [] {
    rt::Window w("Stubborn");
    w.add(rt::ControlKind::Button, "?Cancel", "Cancel");
    while (auto e = w.accept())
      if (e->is(rt::ev::CloseWindow)) w.cancelClose();
  });
  const support::SweptRun run = support::sweepExport("SWEEPSTUBBORN@F", {});
  ASSERT_EQ(run.failures.size(), 1u);
  EXPECT_NE(run.failures[0].find("'Stubborn' stays open"), std::string::npos) << run.failures[0];
}

class ExportSweepOverACompany : public support::CompanyTest {
 protected:
  ExportSweepOverACompany() : support::CompanyTest("export-sweep") {}
};

// A question asked inside a write transaction holds every other station's write for the user: the run
// fails, and says so. The same question asked once the transaction has ended passes.
TEST_F(ExportSweepOverACompany, AWaitForTheUserInsideAWriteTransactionFailsTheRun) {
  for (const bool inside : {true, false}) {
    SCOPED_TRACE(inside ? "asked inside the transaction" : "asked after it");
    support::ReplacedExport asks("SWEEPASKS@F", [inside] {
      rt::OPEN(kesdata::SYSTEMS_DECL);
      rt::beginStepTransaction({&kesdata::SYSTEMS_DECL});
      if (!inside) rt::ROLLBACK();
      rt::message("Go on?", "Sample", rt::icon::Question, "&Yes|&No");
      if (inside) rt::ROLLBACK();
      rt::CLOSE(kesdata::SYSTEMS_DECL);
    });
    const support::SweptRun run = support::sweepExport("SWEEPASKS@F", {});
    if (inside) {
      ASSERT_EQ(run.failures.size(), 1u);
      EXPECT_NE(run.failures[0].find("while its thread held a write transaction"), std::string::npos)
          << run.failures[0];
    } else {
      EXPECT_TRUE(run.failures.empty()) << run.failures.front();
    }
  }
}

}  // namespace
