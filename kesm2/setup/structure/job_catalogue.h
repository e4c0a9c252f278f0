// The job rewrite catalogue (platform/kesdata/structure_catalogues.h: the entries of the job-number and
// cost-code lengthening in their run order and the files its transaction takes, as data), and the run's
// constants. The run (job_rewrite.h) reads it with the shared pass (rewrite_pass.h).
#pragma once
#include "kesm2/setup/structure/job_conversion.h"
#include "platform/kesdata/structure_catalogues.h"

namespace kesm2 {

using kesdata::jobCatalogue;
using kesdata::JobEntry;
using kesdata::JobEntryFile;
using kesdata::JobField;
using kesdata::jobTransactionFiles;
using kesdata::settingFields;

// The progress advances once at the end of each entry, but for those that advance once per 1000 records of
// their first file (progressPerThousand).
inline constexpr int kJobProgressRecords = 1000;

}  // namespace kesm2
