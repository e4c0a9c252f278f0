// How a record source reads what it was asked: one decision per fact, each exclusion a case (a key value
// over a key range, no comparisons pushed down past a key range's end, beside the lines or for a clause
// tested after the joins, the joined walk only where every record of the key or of a range is read, a
// comparison every row from the start passes left to the start).
#include <gtest/gtest.h>

#include <string>

#include "kesm2/colvane/builders/source_plan.h"
#include "platform/kesdata/files/gltrans.h"

namespace kesm2 {
namespace {

// Table test in which each row fills only the members of the request that matter to it, the rest
// keeping their defaults, and the plan is compared with that row's expected decisions. The two
// plans after the loop check where a range begins, which the table has no column for.
TEST(ReadingPlan, EachFactIsDecidedFromWhatTheSourceWasAsked) {
  const rt::FileDecl& file = kesdata::GLTRANS_DECL;
  // The rows keep addresses of the file, these keys, the conditions and the ranges, so all of them
  // are locals that outlive the table.
  const rt::Key byJob = rt::keyOf(file, "GLT:KeyJobID"), byDate = rt::keyOf(file, "GLT:KeyTransDate");
  // An absent number leaves the comparison's number at its default, so a text test such as JobID
  // not equal to blank carries only its text.
  auto comparison = [&](const char* field, rt::Comparison op, std::optional<long long> number, std::string text = {}) {
    rt::FieldComparison c;
    c.field = file.layout.indexOf(field);
    c.op = op;
    if (number) c.number = rt::Decimal(*number);
    c.text = std::move(text);
    return c;
  };
  rt::ReadCondition amount{comparison("Amount", rt::Comparison::Greater, 5)};
  amount.wholeClause = true;
  // Over a range that begins above the blank the first comparison holds for every row, so only the
  // Amount test is left to push down.
  rt::ReadCondition nonblankJob{comparison("JobID", rt::Comparison::NotEqual, {}, ""), comparison("Amount", rt::Comparison::Greater, 5)};
  nonblankJob.wholeClause = true;
  // The clause holds more than these two comparisons, so passing both does not decide it.
  rt::ReadCondition datePart{comparison("TransDate", rt::Comparison::Greater, 80099), comparison("Amount", rt::Comparison::Less, 1)};
  datePart.wholeClause = false;
  const KeyRange pastBlank{.text = true, .pastBlank = true};
  const KeyRange jobsFromA{.text = true, .from = "A"};
  // The prefix gives this range an end, which jobsFromA lacks; that difference decides whether
  // comparisons may be pushed down.
  const KeyRange jobsOfA{.text = true, .from = "A", .beginsWith = "A"};
  // The bound lies between two whole days on purpose: the first day read is 80100, and every such
  // day passes TransDate > 80099.
  const KeyRange daysFrom{.text = false, .from = "80099.5"};
  const KeyRange daysThrough{.text = false, .from = "80090", .through = "80110"};
  using Start = ReadingPlan::Start;
  using Statement = ReadingPlan::Statement;
  const struct {
    const char* what;
    ReadingAsked asked;
    Start start;
    Statement statement;
    std::size_t storeTests;
    // settles and everyPushed part ways in the nonblank rows: one of two comparisons is pushed and
    // the start guarantees the other, so the clause is settled although not every comparison went
    // down.
    bool settles, everyPushed, stopsBeyondRange;
  } cases[] = {
      {"file order, the clause's comparisons pushed down",
       {.primary = &file, .clause = true, .clauseFirst = true, .condition = &amount},
       Start::FileOrder, Statement::Scan, 1, true, true, false},
      {"a clause tested after the joins keeps its comparisons",
       {.primary = &file, .key = &byJob.decl(), .clause = true, .clauseFirst = false, .condition = &amount},
       Start::KeyOrder, Statement::Scan, 0, false, false, false},
      {"a key value wins over a key range, and is no joined walk",
       {.primary = &file, .key = &byJob.decl(), .byKeyValue = true, .range = &jobsOfA, .clause = true, .clauseFirst = true,
        .condition = &amount, .joinableWalk = 0},
       Start::KeyValue, Statement::Scan, 1, true, true, false},
      {"a key range with an end reads to the row beyond it: nothing pushed down",
       {.primary = &file, .key = &byJob.decl(), .range = &jobsOfA, .clause = true, .clauseFirst = true, .condition = &amount},
       Start::KeyRange, Statement::Scan, 0, false, false, true},
      {"a number range's end", {.primary = &file, .key = &byDate.decl(), .range = &daysThrough}, Start::KeyRange, Statement::Scan, 0,
       false, false, true},
      {"past the blank texts a nonblank test is the start's",
       {.primary = &file, .key = &byJob.decl(), .range = &pastBlank, .clause = true, .clauseFirst = true, .condition = &nonblankJob},
       Start::KeyRange, Statement::Scan, 1, true, false, false},
      {"from a text bound above the blank too",
       {.primary = &file, .key = &byJob.decl(), .range = &jobsFromA, .clause = true, .clauseFirst = true, .condition = &nonblankJob},
       Start::KeyRange, Statement::Scan, 1, true, false, false},
      {"from day 80100 on, > 80099 is the start's; a clause of other conjuncts is not settled",
       {.primary = &file, .key = &byDate.decl(), .range = &daysFrom, .clause = true, .clauseFirst = true, .condition = &datePart,
        .joinableWalk = 1},
       Start::KeyRange, Statement::WithJoin, 1, false, false, false},
      {"the lines' own statement takes no comparisons and no joined walk",
       {.primary = &file, .key = &byJob.decl(), .clause = true, .clauseFirst = true, .condition = &amount, .withLines = true,
        .joinableWalk = 0},
       Start::KeyOrder, Statement::WithLines, 0, false, false, false},
      {"every record of the key with a walked join: one statement",
       {.primary = &file, .key = &byJob.decl(), .clause = true, .clauseFirst = true, .condition = &amount, .joinableWalk = 2},
       Start::KeyOrder, Statement::WithJoin, 1, true, true, false},
      {"no sort key: no joined walk", {.primary = &file, .joinableWalk = 0}, Start::FileOrder, Statement::Scan, 0, false, false, false},
  };
  for (const auto& c : cases) {
    const ReadingPlan plan = planReading(c.asked);
    EXPECT_EQ(plan.start, c.start) << c.what;
    EXPECT_EQ(plan.statement, c.statement) << c.what;
    EXPECT_EQ(plan.storeTests.size(), c.storeTests) << c.what;
    EXPECT_EQ(plan.storeSettlesClause, c.settles) << c.what;
    EXPECT_EQ(plan.everyComparisonPushed, c.everyPushed) << c.what;
    // True only where a range with an end sets the start. The key value row also carries jobsOfA,
    // but the value wins and no range end is watched.
    EXPECT_EQ(plan.stopsBeyondRange, c.stopsBeyondRange) << c.what;
    // The walk number is read only for rows that expect a joined walk, since others may have none
    // to dereference. The plan must hand back the number asked for, 1 or 2 here.
    if (c.statement == Statement::WithJoin) EXPECT_EQ(plan.join, *c.asked.joinableWalk) << c.what;
  }
  // A number range starts at the first whole value the field holds; past the blank, at the blank.
  const ReadingPlan days = planReading({.primary = &file, .key = &byDate.decl(), .range = &daysFrom});
  // 80099.5 is rounded up, not cut: starting at 80099 would read a day outside the range and break
  // the claim that the start already covers > 80099.
  EXPECT_EQ(days.fromNumber, 80100);
  EXPECT_TRUE(days.fromSet);
  const ReadingPlan blank = planReading({.primary = &file, .key = &byJob.decl(), .range = &pastBlank});
  // The range names no from value, yet the start counts as set, because the blank itself serves as
  // the bound.
  EXPECT_TRUE(blank.pastBlank && blank.fromSet);
}

}  // namespace
}  // namespace kesm2
