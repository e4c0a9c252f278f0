// The sample company: deterministic rows (from a seed) for the declared data files, and with a scale
// that many GLTRANS ledger transactions with jobs, vendors and customers in proportion.
#pragma once
#include "platform/kesdata/company.h"

namespace kesdata {

// The sample's first day (2 April 2020): its dates are counted from it.
inline constexpr long kSampleFirstDay = 80084;

// Writes the sample rows into the open data set in one transaction. Files or fields that this build does
// not declare are left out. Throws CompanyError (nothing written) when a row cannot be written.
void generateSample(const CompanyOptions& options);

}  // namespace kesdata
