// The sample company: deterministic rows (from a seed) for the declared data files, and with a scale
// that many GLTRANS ledger transactions with jobs, vendors and customers in proportion.
#pragma once
#include <string_view>

#include "platform/kesdata/company.h"

namespace kesdata {

// The sample's first day (2 April 2020): its dates are counted from it.
inline constexpr long kSampleFirstDay = 80084;

// The sample's system password (the suite's control record), which unlocks the activity-log levels of the
// company setup: sample data, like the sample's users, documented in the README.
inline constexpr std::string_view kSampleSystemPassword = "Kestrel-2020";

// Writes the sample rows into the open data set in one transaction. Files or fields that this build does
// not declare are left out. Throws CompanyError (nothing written) when a row cannot be written.
// `dataPath` is the data set's folder as DATAPATH names it: the sample's row in the list of companies.
void generateSample(const CompanyOptions& options, std::string_view dataPath);

}  // namespace kesdata
