// JCCALC of the job-cost module: the completion figures of one cost line, as the report writer's job
// views call it once per line.
//
// Contract (the callers rely on elements 1-3 only):
// - JCCALC(fieldReportsCurrent, recordId, results, mode, count) answers true and fills results[0..6]
//   when `recordId` names a cost line, `fieldReportsCurrent` is 0 or 1, `mode` is "D" (one line's
//   detail) and `count` is 1; otherwise it answers false and leaves `results` as they were.
// - The line is the one in this thread's JCCOST buffer when its RecordID is `recordId` (the caller's
//   current line, so that the caller's walk over the file is not disturbed); otherwise it is read by
//   its key, and a line that is not found answers false.
// - Projected cost: with field reports current, by the company's completion method
//   (SYS:EstimatedCompletionMethod of the SYSTEMS buffer): 1 the cost to date over the share of the
//   unit budget done (the budget when no units are budgeted or none are done), 2 the final completion
//   cost reported, 3 the cost to date plus the additional cost to complete reported, 4 the current
//   budget plus the extra anticipated costs reported; any other method, and field reports not current,
//   the current budget, or the cost to date when that is higher.
// - Percent complete: the cost to date over the projected cost, the ratio rounded to four places, times
//   100; 0 when the projected cost is 0. Not clamped.
// - results: [0] percent complete, [1] projected cost, [2] cost to date, [3] current budget, [4]
//   projected cost less budget, [5] projected cost less cost to date, [6] committed costs. Elements 7-14
//   are set to 0.
#pragma once
#include <array>
#include <string_view>

namespace mods {

using JobCalcResults = std::array<double, 15>;

bool JCCALC(int fieldReportsCurrent, std::string_view recordId, JobCalcResults& results, std::string_view mode, int count);

}  // namespace mods
