// Showing a job-cost view over the sample company.
#include "tests/colvane/jobviews/job_views.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/window/operator.h"
#include "tests/colvane/view_fixture/view_fixture.h"

namespace kesm2::testing {

namespace {

// Each row sets one of the two pointers and leaves the other null. Two are needed because the
// titles and the cost-type captions are strings of different widths, 20 and 12, which no single
// pointer type fits.
struct Caption {
  rt::Str<20>* title;
  rt::Str<12>* costType;
  const char* text;
};

const Caption kCaptions[] = {{&kesdata::GLO_PROJECTMANAGERTITLE, nullptr, "Project Manager"},
                             {&kesdata::GLO_SUPERINTENDENTTITLE, nullptr, "Superintendent"},
                             {nullptr, &kesdata::UDCOSTTYPEL, "Labor"},
                             {nullptr, &kesdata::UDCOSTTYPEM, "Material"},
                             {nullptr, &kesdata::UDCOSTTYPES, "Subcontract"},
                             {nullptr, &kesdata::UDCOSTTYPEE, "Equipment"},
                             {nullptr, &kesdata::UDCOSTTYPEG, "General"},
                             {nullptr, &kesdata::UDCOSTTYPE, "Burden"}};

}  // namespace

std::vector<std::vector<std::string>> select(const std::string& sql) { return selectRows(sql); }

// strtod stops at the first character that cannot belong to a number: "12.50" gives 12.5, but
// "1,234.50" gives 1. Columns compared through this function therefore need a picture without
// thousands separators.
double number(const std::string& text) { return text.empty() ? 0 : std::strtod(text.c_str(), nullptr); }

void setJobCaptions() {
  for (const Caption& c : kCaptions) {
    if (c.title) *c.title = c.text;
    if (c.costType) *c.costType = c.text;
  }
}

void clearJobCaptions() {
  for (const Caption& c : kCaptions) {
    if (c.title) c.title->clear();
    if (c.costType) c.costType->clear();
  }
}

void JobViews::SetUp() {
  support::CompanyTest::SetUp();
  // The sample's viewer may open every view (the result window checks the right of a view's type) and
  // still sees no payroll amount and no executive.
  support::grantEveryRightTo("VEW", {kesdata::kPayrollAmountsRight, kesdata::kExecutivesRight});
  // A test that needs another user must set USERID after this has run and before it opens its
  // view.
  kesdata::USERID = "ADM";
  setJobCaptions();
  rw().initialise();
}

unsigned long JobViews::storeView(const std::string& type, const std::vector<JobColumn>& columns, const std::string& filter) {
  std::vector<Column> stored;
  // stored.empty() is tested before the new column goes in, so the first column gets "+1" and
  // later ones get no sort id.
  for (const JobColumn& c : columns)
    stored.push_back({.title = c.field.c_str(), .field = c.field.c_str(), .picture = c.picture.c_str(), .sortId = stored.empty() ? "+1" : ""});
  return addStoredView({.reportType = type, .title = "Jobs", .filter = filter}, stored);
}

Shown JobViews::show(const std::string& type, const std::vector<JobColumn>& columns, const std::string& filter,
                     const std::vector<std::string>& answers, const std::vector<std::string>& whileReading) {
  return showStored(storeView(type, columns, filter), answers, whileReading);
}

Shown JobViews::showStored(unsigned long id, const std::vector<std::string>& answers, const std::vector<std::string>& whileReading) {
  auto ran = run(
      [&](rt::ScriptedOperator& s) {
        for (const std::string& a : answers) s.answer("", a);
        s.idle();
        for (const std::string& a : whileReading) s.answer("", a);
        // The second idle is scripted only if there were answers to give while reading; without
        // them the script goes from the first idle straight to ?Cancel, which ends the window so
        // that run can return.
        if (!whileReading.empty()) s.idle();
        s.press("?Cancel");
      },
      [&] { openStoredView(static_cast<rt::ULong>(id)); });
  Shown shown;
  for (const auto& d : ran->dialogs()) shown.dialogs.push_back(d.request.text);
  // Read after run has returned, so the queue is seen as the finished build left it, with the
  // effect of the whileReading answers included.
  QueueCells cells = dataQueueCells();
  shown.rows = std::move(cells.rows);
  shown.ids = std::move(cells.ids);
  return shown;
}

}  // namespace kesm2::testing
