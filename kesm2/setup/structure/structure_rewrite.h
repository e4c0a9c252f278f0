// A structure utility's rewrite of the company's files: a new number (a lengthened account, job number or
// cost code, a replaced cost-code dictionary) carried to every record that holds it in one transaction,
// with the plain statements. The file managers would refuse each record as it goes, while others still
// name it by the old number; the rewrite changes them all together, or, undone, none.
//
// Only the structure utilities' runs make one, each for the whole of its run: the account lengthening
// (rewriteAccounts), the job-number and cost-code lengthening (rewriteJobs) and the dictionary
// replacement (replaceCostCodeDictionary). The passes they make (rewrite_pass.h) write past the rules
// only inside them; anywhere else the plain statements on a guarded file are refused (guarded_writes.h).
#pragma once
#include <vector>

#include "kesm2/setup/structure/account_rewrite.h"
#include "kesm2/setup/structure/job_rewrite.h"
#include "platform/kesdata/files/jccode.h"
#include "platform/runtime/core/status.h"
#include "platform/runtime/store/guarded_writes.h"

namespace kesm2 {

// The dictionary replacement inside the caller's transaction: the dictionary (JCCODE) and its links
// (JCCODELINK; JCDLINK too where the dictionary empties it) made anew, the template's codes added, the
// cost-code length written in the company record, the estimating categories' links written and every
// code given the company's defaults. The first failure ends it; the caller rolls back.
rt::Status replaceCostCodeDictionary(int dictionary, const std::vector<kesdata::JCCODE_Record>& codes);

class StructureRewrite {
 public:
  StructureRewrite(const StructureRewrite&) = delete;
  StructureRewrite& operator=(const StructureRewrite&) = delete;

 private:
  StructureRewrite() = default;
  friend LengtheningResult rewriteAccounts(const AccountLengthening& rule, std::string_view companyCode,
                                           LengtheningProgress& progress);
  friend JobRunResult rewriteJobs(const JobLengthening& run, LengtheningProgress& progress, int dictionaryCostCodeLength);
  friend rt::Status replaceCostCodeDictionary(int dictionary, const std::vector<kesdata::JCCODE_Record>& codes);
  rt::RawWrites raw_;
};

}  // namespace kesm2
