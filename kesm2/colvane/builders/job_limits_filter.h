// The filter of a Job Cost Detail Listing view limited by a job-cost standard limits row (JCLIMITS): one
// clause per criterion the row selects, over the ledger line's own fields (GLT:) and its job's (JCH:),
// joined by " and ".
//
// Rules kept here:
// - The clause of the first criterion whose selection is exactly 1 among job, fiscal period,
//   transaction date, journal number and account comes first (its key is the one the rows are best
//   read by); the other clauses follow in a fixed order.
// - Text values are clipped of trailing blanks, their case kept, and every apostrophe in them doubled,
//   so that a job number such as O'NEIL-01 stays one literal. Numbers are written in plain decimal form,
//   dates as day numbers.
// - A list selection takes its values from LIMLIST (file "JCLimits", the row's limit ID and the list's
//   type) in key order. A list without entries, and a selection value the row's window never writes,
//   add no clause.
// - Cost kinds and journal IDs selected with none of their choices wanted give a clause that lists no
//   line ("0").
// - The filter is made whole, however long: the build refuses one longer than an expression holds
//   (BuildRequest::useLimitsFilter), never evaluates it cut.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kesdata/files/jclimits.h"

namespace kesm2 {

// The values of one list of the row: (type "JobID", "GLAccount", "CostCode", "CustomerID") -> values.
using LimitListValues = std::function<std::vector<std::string>(std::string_view type)>;

struct LimitsClause {
  std::string key;  // the GLTRANS key the clause's criterion is read by; blank for the others
  std::string text;
};

// The clauses of a limits row, in filter order.
std::vector<LimitsClause> jobCostLimitsClauses(const kesdata::JCLIMITS_Record& row, const LimitListValues& lists);
// The filter text of the clauses.
std::string joinLimitsClauses(const std::vector<LimitsClause>& clauses);

// The filter of the limits row `limitId`, read from JCLIMITS and LIMLIST; blank when there is no such row.
std::string jobCostLimitsFilter(unsigned long limitId);

}  // namespace kesm2
