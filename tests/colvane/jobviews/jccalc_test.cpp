// JCCALC's contract as the job views rely on it: true with percent complete, projected cost and cost to
// date in elements 1-3 for a line it can read; false, with the results untouched, otherwise.
#include <gtest/gtest.h>

#include <string>

#include "platform/kesdata/files/jccost.h"
#include "platform/kesdata/files/systems.h"
#include "platform/modules/libs/kesjc_jccalc.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/company.h"
#include "tests/support/fixture_writes.h"

namespace kesm2 {
namespace {

using kesdata::JCC;
using rt::Decimal;

// Checks JCCALC from both sides, through one shared record buffer. The first test fills the buffer
// and the completion method in memory and compares the returned figures with worked examples, with
// no file opened. The second stores a line, shows that each unacceptable call leaves the results
// alone, then empties the buffer so the figures must come from the stored record.
class JobCalc : public support::CompanyTest {
 protected:
  JobCalc() : support::CompanyTest("jccalc") {}
};

struct Line {
  // Cases fill these by position, so the order matters: {100000, 40000, 80000} is a budget of
  // 1000.00, 400.00 to date and 800.00 final.
  long long budgetCents = 0, toDateCents = 0, finalCents = 0, additionalCents = 0, extraCents = 0;
  long long units = 0, unitsDone = 0;
};

// Inputs are in cents, but the expected projected and toDate are in whole currency units, and
// percent is on a scale of 100.
struct CalcCase {
  const char* name;
  Line line;
  int method;
  int fieldReports;
  double percent, projected, toDate;
};

// Fills only the record buffer; nothing reaches the file until the caller adds it. The clear keeps
// a previous case's values out of fields not set here.
void loadLine(const Line& l) {
  rt::CLEAR(kesdata::JCCOST_DECL);
  JCC.RecordID = "J1 01000L";
  JCC.JobID = "J1";
  JCC.CurrentBudget = Decimal::fromUnscaled(l.budgetCents, 2);
  JCC.CostToDate = Decimal::fromUnscaled(l.toDateCents, 2);
  JCC.CostToCompleteReported = Decimal::fromUnscaled(l.finalCents, 2);
  JCC.AddlCostToCompleteReported = Decimal::fromUnscaled(l.additionalCents, 2);
  JCC.ExtraCostReported = Decimal::fromUnscaled(l.extraCents, 2);
  JCC.CurrentUnitBudget = Decimal(l.units);
  JCC.UnitsToDate = Decimal(l.unitsDone);
}

TEST_F(JobCalc, FiguresOfALine) {
  // Additional cost: 400 / (400 + 200) is 66.67 percent. Units: 5 of 10 is 50 percent, so 400
  // projects to 800. Rounding: 1234.56 / 5000 = 0.246912 becomes 0.2469, so 24.69.
  const CalcCase cases[] = {
      {"not current: the budget", {100000, 40000}, 2, 0, 40, 1000, 400},
      {"not current: the cost when it is over the budget", {100000, 120000}, 2, 0, 100, 1200, 1200},
      {"final completion cost", {100000, 40000, 80000}, 2, 1, 50, 800, 400},
      {"additional cost to complete", {100000, 40000, 0, 20000}, 3, 1, 66.67, 600, 400},
      {"extra anticipated costs", {100000, 40000, 0, 0, 25000}, 4, 1, 32, 1250, 400},
      {"share of the units done", {100000, 40000, 0, 0, 0, 10, 5}, 1, 1, 50, 800, 400},
      {"no units budgeted: the budget", {100000, 40000}, 1, 1, 40, 1000, 400},
      {"a method the setup never writes: as not current", {100000, 40000, 80000}, 7, 1, 40, 1000, 400},
      {"the ratio is rounded to four places first", {500000, 123456}, 0, 0, 24.69, 5000, 1234.56},
      {"nothing projected: 0 percent", {0, 0}, 0, 0, 0, 0, 0},
      {"over the projection: above 100", {50000, 40000, 20000}, 2, 1, 200, 200, 400},
  };
  for (const CalcCase& c : cases) {
    SCOPED_TRACE(c.name);
    kesdata::SYS.EstimatedCompletionMethod = Decimal(c.method);
    loadLine(c.line);
    mods::JobCalcResults r;
    // A value no case expects, so an element left unwritten fails its check.
    r.fill(-1);
    ASSERT_TRUE(mods::JCCALC(c.fieldReports, "J1 01000L", r, "D", 1));
    EXPECT_NEAR(r[0], c.percent, 1e-9);
    EXPECT_NEAR(r[1], c.projected, 1e-9);
    EXPECT_NEAR(r[2], c.toDate, 1e-9);
    for (std::size_t i = 7; i < r.size(); ++i) EXPECT_EQ(r[i], 0) << i;
  }
}

TEST_F(JobCalc, RefusesWhatItCannotCalculateAndLeavesTheResults) {
  rt::OPEN(kesdata::JCCOST_DECL);
  loadLine({100000, 40000});
  support::ADD(kesdata::JCCOST_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  struct Refusal {
    const char* name;
    int fieldReports;
    const char* id;
    const char* mode;
    int count;
  };
  // Each row spoils one argument of a call that otherwise succeeds.
  const Refusal refusals[] = {{"field reports neither 0 nor 1", 2, "J1 01000L", "D", 1},
                              {"another mode", 0, "J1 01000L", "S", 1},
                              {"more than one line", 0, "J1 01000L", "D", 2},
                              {"no line named", 0, "", "D", 1},
                              {"a line that does not exist", 0, "J9 01000L", "D", 1}};
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.name);
    // Restores a readable line before each call, so a refusal comes from the arguments and not
    // from what the last call left in the buffer.
    loadLine({100000, 40000});
    mods::JobCalcResults r;
    r.fill(7);
    EXPECT_FALSE(mods::JCCALC(c.fieldReports, c.id, r, c.mode, c.count));
    for (double v : r) EXPECT_EQ(v, 7);
  }
  // A line other than the one in the buffer is read by its key.
  rt::CLEAR(kesdata::JCCOST_DECL);
  mods::JobCalcResults r{};
  ASSERT_TRUE(mods::JCCALC(0, "J1 01000L", r, "D", 1));
  EXPECT_EQ(r[2], 400);
  EXPECT_EQ(r[1], 1000);
  rt::CLOSE(kesdata::JCCOST_DECL);
}

}  // namespace
}  // namespace kesm2
