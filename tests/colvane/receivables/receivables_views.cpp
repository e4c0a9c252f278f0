// Showing a distribution view over the sample company.
#include "tests/colvane/receivables/receivables_views.h"

#include <gtest/gtest.h>

#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/window/operator.h"
#include "tests/colvane/view_fixture/view_fixture.h"
#include "tests/support/fixture_writes.h"

namespace kesm2::testing {

// Stores a view with its columns and filter, opens it under a scripted operator, and hands back
// the dialog texts with the rows and ids found in the data queue. SetUp prepares the rights, the
// user and the manager titles before a test calls show, and TearDown clears those titles because
// they are globals.
void DistributionViews::SetUp() {
  support::CompanyTest::SetUp();
  // The sample's viewer may open every view (the result window checks the right of a view's type) and
  // still sees no payroll amount and no executive.
  support::grantEveryRightTo("VEW", {kesdata::kPayrollAmountsRight, kesdata::kExecutivesRight});
  kesdata::USERID = "ADM";
  kesdata::GLO_PROJECTMANAGERTITLE = "Project Manager";
  kesdata::GLO_SUPERINTENDENTTITLE = "Superintendent";
  rw().initialise();
}

void DistributionViews::TearDown() {
  kesdata::GLO_PROJECTMANAGERTITLE.clear();
  kesdata::GLO_SUPERINTENDENTTITLE.clear();
  support::CompanyTest::TearDown();
}

ShownRows DistributionViews::show(const std::string& type, const std::vector<ViewColumn>& columns, const std::string& filter,
                                  const std::vector<std::string>& answers) {
  std::vector<Column> stored;
  // The pointers come from the caller's strings, which outlive the addStoredView call; a loop
  // variable held by value would end with each iteration.
  for (const ViewColumn& c : columns)
    stored.push_back({.title = c.field.c_str(), .field = c.field.c_str(), .picture = c.picture.c_str(), .trueFalse = c.trueFalse.c_str()});
  const rt::ULong id = addStoredView({.reportType = type, .title = "Distribution", .filter = filter}, stored);
  // The fixed labels of user-defined columns, as the column dialog keeps them.
  rt::OPEN(kesdata::CRDETAIL_DECL);
  rt::CLEAR(kesdata::CRDETAIL_DECL);
  // Set after CLEAR, which would wipe it, so that the scan starts from this view's ID.
  kesdata::CRD.ReportID = id;
  std::size_t at = 0;
  // Labels are matched by position, so the count also advances past columns without one: a label
  // on the third column goes to the third row read.
  for (rt::Scan rows(kesdata::CRD_Key::KeyReportID, 1); rows.next(); ++at) {
    if (at < columns.size() && !columns[at].userDef.empty()) {
      kesdata::CRD.UserDef = columns[at].userDef;
      support::PUT(kesdata::CRDETAIL_DECL);
    }
  }
  rt::CLOSE(kesdata::CRDETAIL_DECL);
  auto ran = run(
      [&](rt::ScriptedOperator& s) {
        s.idle();
        // Answers are given in the caller's order, before the window is cancelled.
        for (const std::string& a : answers) s.answer("", a);
        if (!answers.empty()) s.idle();
        s.press("?Cancel");
      },
      [&] { openStoredView(id); });
  ShownRows shown;
  for (const auto& d : ran->dialogs()) shown.dialogs.push_back(d.request.text);
  // The queue is read after the run has ended, so closing the window must leave its rows in place.
  QueueCells cells = dataQueueCells();
  shown.rows = std::move(cells.rows);
  shown.ids = std::move(cells.ids);
  return shown;
}

}  // namespace kesm2::testing
