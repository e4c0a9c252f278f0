// A company for the job-number and cost-code lengthening: every file of the job rewrite catalogue holds a
// row whose every job and cost-code field has the old lengths (5 and 5) where its row condition holds,
// beside a row of other lengths, blanks and conditions that do not hold; the company options record holds
// typed cost codes and "Distribute" in its distribution settings. The dump a run with "00" added to jobs and
// "9" to cost codes, both behind, must give is computed from the fixture.
#pragma once
#include "kesm2/setup/structure/job_conversion.h"
#include "tests/setup/structure/account_fixture.h"

namespace structure_test {

inline constexpr int kOldJobLength = 5;
inline constexpr int kOldCodeLength = 5;

// Fills the open company; GLTRANS holds `ledgerJobLines` job lines more.
void fillJobFixture(int ledgerJobLines = 0);
// "00" behind every job number and "9" behind every cost code (or neither when `added` is false).
kesm2::JobLengthening jobFixtureRule(bool added = true);
// The hand-over of the job-cost window: the old lengths, and the SYSTEMS record read into the buffer with
// the new digits (7 and 6, or the old ones when `added` is false).
void loadJobCallersOptions(bool added = true);
Dump dumpJobFiles();
// What a kept run of jobFixtureRule(added) leaves: every old-length value lengthened, the rebuilt keys and
// masks, the settings and the new digits in SYSTEMS.
Dump expectedJobRun(const Dump& before, bool added = true);

}  // namespace structure_test
