// The job rewrite catalogue: every place where the company's data holds a job number or a cost code, as the
// 57 entries of the job-number and cost-code lengthening in their run order, and the 58 files its
// transaction takes. Data only; the run (job_rewrite.h) reads it with the shared pass (rewrite_pass.h).
#pragma once
#include <span>
#include <string_view>

#include "kesm2/setup/structure/job_conversion.h"
#include "kesm2/setup/structure/rewrite_pass.h"
#include "platform/runtime/store/filedecl.h"

namespace kesm2 {

// A job or cost-code field: by name in the declaration, or (name blank) by its byte offset in the record.
// A range names its to bound in `to`: a job range takes rule Q, a cost-code range rule R.
struct JobField {
  std::string_view name;
  int offset = -1;
  int width = 10;
  JobRule rule = JobRule::Job;
  RowTest when = {};
  std::string_view to = {};
};

struct JobEntryFile {
  const rt::FileDecl* file = nullptr;
  std::span<const JobField> fields = {};
};

struct JobEntry {
  std::string_view label;            // FILENAME while the entry runs, and the name its failures give
  JobEntryFile first;
  JobEntryFile second = {};          // passed after the first, under the same label
  bool writesEvery = false;          // every record is written, changed or not
  // The field of the combined job-cost key: when set, the entry mask and the key are rebuilt from the
  // record's job, cost code, type and group on every record written.
  std::string_view keyField = {};
  bool progressPerThousand = false;  // a step per 1000 records of the first file instead of one at the end
  bool onlyWithCodes = false;        // passed only when cost codes are lengthened
  bool settings = false;             // the company's distribution settings (`settingFields`), nothing written
};

// The 57 entries in run order.
std::span<const JobEntry> jobCatalogue();
// The fifteen distribution settings of SYSTEMS in conversion order (rule S).
std::span<const JobField> settingFields();
// The 58 files of the run's transaction, in the order the run names them.
std::span<const rt::FileDecl* const> jobTransactionFiles();

// The constant of the progress step: 100 / (54 + RECORDS(GLTRANS) / 1000 + RECORDS(PRDETAIL) / 1000).
inline constexpr int kJobRunSteps = 54;
inline constexpr int kJobProgressRecords = 1000;

}  // namespace kesm2
