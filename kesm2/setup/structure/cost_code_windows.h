// The job-cost structure utilities that the job-cost options window calls with no parameters: they work
// on the calling thread's SYSTEMS buffer and the hand-over values (kesm2/setup/state).
#pragma once
#include <string>
#include <string_view>

namespace kesm2 {

void SelectDictionary();  // SELECTDICTIONARY@F
void OfficeLookup();     // OFFICELOOKUP@F
void ForceJCDefaults();  // FORCEJCDEFAULTS@F

// The kind of an accrual-distribution target: 'D' the word "Distribute" (also a blank value), 'J' a cost
// code of `costCodeLength` characters followed by its cost-type letter (one of "LMSEGB"), 'G' any other
// text, a ledger account.
char accrualDistributionType(std::string_view value, int costCodeLength);

}  // namespace kesm2
