// The job-number and cost-code lengthening run: the entries of the job rewrite catalogue, read by the
// structure rewrites' one pass routine, inside one transaction over the data set that the user has agreed
// to keep (Continue) before it began: nothing waits for the user while it holds the write lock.
//
// Contract:
// - beginJobLengthening begins the run's transaction with a wait of 5 seconds and the check that the
//   company record is the one the caller's SYSTEMS buffer was read from (kesdata::beginCompanyWrite).
//   Locked (another station holds the data set): nothing has been read or written. Changed or Failed:
//   the transaction is rolled back, and refusedJobLengthening gives the run's answer: keeping the change
//   would write the buffer over a record another window has written since.
// - rewriteJobs first reads the company record inside that transaction. When its digits of job numbers
//   or cost codes are not the ones the caller read (the run's old lengths, but for a cost-code length that
//   a dictionary the caller installed has set since), another window has changed them since and the
//   values may have the new lengths already: nothing is read or written, the answer is NothingToLengthen
//   with a message ending "Nothing has been changed.", and the caller undoes the transaction (the account
//   lengthening ends the same way when it finds no account of the old length). An empty options file
//   has no digits to compare. A record changed since the buffer was read answers the same way, with the
//   digits' message when they moved.
// - Then rewriteJobs runs the entries in order inside that transaction: each file is read once in file order;
//   a field is lengthened by its rule (job_conversion.h) where its row condition holds, and a record is
//   written back when one of its fields changed (every record in the entries that say so, with the entry
//   mask and the combined key rebuilt). The distribution settings of the calling thread's SYSTEMS buffer
//   are converted into copies only; the buffer is not touched. A record that cannot be written or a file
//   that cannot be read ends the run (Failed, the message naming the entry's label and the runtime's error
//   text); the caller then undoes it.
// - keepJobLengthening copies the converted settings into the SYSTEMS buffer when one was lengthened,
//   writes the buffer (with the new digits the caller put in it) as the company's record through
//   kesdata::writeCompanyRecord (the fields the window changed, over the record it read) and commits, so
//   that the files and the record are kept together. When the write or the commit fails everything is
//   rolled back, the buffer is given back as it was and the answer is the failure; success when kept.
// - undoJobLengthening rolls everything back (a run that did not end as Done).
// - The files must be open on the calling thread (jobLengtheningFiles).
#pragma once
#include <array>
#include <span>
#include <string>

#include "kesm2/setup/structure/account_rewrite.h"
#include "kesm2/setup/structure/job_conversion.h"
#include "platform/kesdata/company_record.h"
#include "platform/runtime/core/status.h"

namespace kesm2 {

struct JobRunResult {
  LengtheningResult::Outcome outcome = LengtheningResult::Done;  // Done, Failed or NothingToLengthen
  rt::Status status;                    // success, or why the run failed or did nothing
  bool systemsChanged = false;          // SystemsChanged: a distribution setting was lengthened
  std::array<std::string, 15> settings; // the converted copies of the settings, in conversion order
};

// The digits of job numbers and cost codes in the company record.
struct RecordDigits {
  int jobs = 0;
  int costCodes = 0;
};

// The message of a run whose caller read other digits than the company record now holds.
std::string JobDigitsMovedText(RecordDigits now, RecordDigits read);

kesdata::CompanyWrite beginJobLengthening();
// The answer of a run whose beginning was refused (Changed or Failed): NothingToLengthen with why, or Failed.
JobRunResult refusedJobLengthening(const kesdata::CompanyWrite& write, const JobLengthening& run,
                                   int dictionaryCostCodeLength = 0);
// The run's progress is `progress.whole` by `progress.wholeStep` and `progress.fileName`, the entry's label.
// `dictionaryCostCodeLength`: the cost-code length of a dictionary the caller installed after it read the
// record (DictionaryCostCodeLen), 0 for none.
JobRunResult rewriteJobs(const JobLengthening& run, LengtheningProgress& progress, int dictionaryCostCodeLength = 0);
rt::Status keepJobLengthening(const JobRunResult& result);
void undoJobLengthening();

// The run's files and SYSTEMS (open them with rt::OpenFiles).
std::span<const rt::FileDecl* const> jobLengtheningFiles();

// The progress step: 100 / (E + RECORDS(GLTRANS) / 1000 + RECORDS(PRDETAIL) / 1000), each quotient whole, E
// the number of entries that advance the progress at their end, so that a run reaches 100%.
double jobProgressStep(long long ledgerRecords, long long payrollDetailRecords);

}  // namespace kesm2
