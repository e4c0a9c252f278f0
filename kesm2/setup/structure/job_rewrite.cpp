// The job-number and cost-code lengthening's run over the job rewrite catalogue, and its transaction.
#include "kesm2/setup/structure/job_rewrite.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "kesm2/setup/structure/job_catalogue.h"
#include "kesm2/setup/structure/rewrite_pass.h"
#include "kesm2/setup/structure/structure_rewrite.h"
#include "kesm2/setup/structure/view_filters.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/job_cost_key.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

namespace {

using kesdata::SYS;
using kesdata::SYSTEMS_DECL;

// A catalogue field found in its file's declaration, with its row condition and its range's to bound.
struct BoundJobField {
  const rt::FieldInfo* value;
  // Null for a field that stands alone. When set, the two fields are the ends of a range and are
  // lengthened together.
  const rt::FieldInfo* to = nullptr;
  BoundRowTest when = {};
  JobRule rule = JobRule::Job;
  int width = 0;
};

// The fields of the combined job-cost key and the entry mask that an entry rebuilds.
struct KeyFields {
  const rt::FieldInfo* key;
  const rt::FieldInfo* mask;
  const rt::FieldInfo* job;
  const rt::FieldInfo* code;
  const rt::FieldInfo* type;
  const rt::FieldInfo* group;
};

// Resolves the catalogue's names and offsets against the declaration once per file, so the record
// loop works on plain field pointers. The pointers lead into the file's layout, which has to
// outlive the result.
std::vector<BoundJobField> bindJobFields(const rt::FileDecl& file, std::span<const JobField> fields, std::string_view label) {
  std::vector<BoundJobField> bound;
  for (const JobField& f : fields) {
    BoundJobField b{&catalogueTextField(file.layout, f.name, f.offset, f.width, label)};
    // The far end of a range is looked up by name alone (offset -1) and must have the same width
    // as its start.
    if (!f.to.empty()) b.to = &catalogueTextField(file.layout, f.to, -1, f.width, label);
    b.when = bindRowTest(file.layout, f.when, label);
    b.rule = f.rule;
    b.width = f.width;
    bound.push_back(b);
  }
  return bound;
}

// Gives no value when the entry names no key field, which is how passFile knows there is nothing
// to rebuild. Otherwise all six fields must exist in the file with exactly these widths.
std::optional<KeyFields> bindKeyFields(const rt::FileDecl& file, std::string_view keyField, std::string_view label) {
  if (keyField.empty()) return std::nullopt;
  const rt::RecordLayout& l = file.layout;
  return KeyFields{&catalogueTextField(l, keyField, -1, 24, label), &catalogueTextField(l, "EntryMask", -1, 14, label),
                   &catalogueTextField(l, "JobID", -1, 10, label),  &catalogueTextField(l, "CostCode", -1, 10, label),
                   &catalogueTextField(l, "CostType", -1, 1, label), &catalogueTextField(l, "GroupCode", -1, 3, label)};
}

// Lengthens the record's fields in the buffer; true when one changed.
bool convertRecord(const std::vector<BoundJobField>& fields, void* record, const JobLengthening& run) {
  bool changed = false;
  for (const BoundJobField& f : fields) {
    // The condition is tested against the buffer as it stands now, after the changes of the fields
    // earlier in the list. A catalogue order that lengthens a condition's own field first would
    // change the answer here.
    if (!f.when.holds(record)) continue;
    if (f.to) {
      // Copies, because fieldText returns views into the record and both ends are changed before
      // either is stored.
      std::string from(fieldText(*f.value, record)), to(fieldText(*f.to, record));
      const bool jobs = f.rule == JobRule::Job;
      // A range that the rule leaves alone does not reset the flag: one changed field elsewhere in
      // the record is enough to have it written.
      if (!(jobs ? lengthenJobRange(from, to, f.width, run) : lengthenCostCodeRange(from, to, f.width, run))) continue;
      setFieldText(*f.value, record, from);
      setFieldText(*f.to, record, to);
      changed = true;
      continue;
    }
    const std::optional<std::string> lengthened = lengthenJobField(f.rule, fieldText(*f.value, record), f.width, run);
    if (!lengthened) continue;
    setFieldText(*f.value, record, *lengthened);
    changed = true;
  }
  return changed;
}

// Must run after convertRecord, since the mask and the key are composed from the job and code as
// they now stand in the buffer. The four views point into the record and stay good because only
// the mask and key fields are written.
void rebuildKeys(const KeyFields& k, void* record) {
  const std::string_view job = fieldText(*k.job, record), code = fieldText(*k.code, record);
  const std::string_view type = fieldText(*k.type, record), group = fieldText(*k.group, record);
  setFieldText(*k.mask, record, kesdata::jobCostEntryMask(code, type, group));
  setFieldText(*k.key, record, kesdata::combinedJobCostKey(job, code, type, group));
}

// Carries what the entries of one run share. It holds references only, so the run, the views and
// the progress must outlive it. After entry or passFile answers false, error() has the message.
class JobRun {
 public:
  JobRun(const JobLengthening& run, const ViewFiltersAtStart& views, LengtheningProgress& progress)
      : run_(run), views_(views), progress_(progress) {}

  bool entry(const JobEntry& e, JobRunResult& result);
  const std::string& error() const { return error_; }

 private:
  bool passFile(const JobEntry& e, const JobEntryFile& f, bool first);
  void convertSettings(JobRunResult& result) const;
  void advance() {
    progress_.whole += progress_.wholeStep;
    progress_.redisplay();
  }

  const JobLengthening& run_;
  const ViewFiltersAtStart& views_;
  LengtheningProgress& progress_;
  std::string error_;
};

// Binds the catalogue's fields, gathers the ones to read, and hands passRecords a rule that
// converts each record in its buffer. The callbacks refer to this function's locals, which is
// sound because the pass ends before it returns.
bool JobRun::passFile(const JobEntry& e, const JobEntryFile& f, bool first) {
  const std::vector<BoundJobField> fields = bindJobFields(*f.file, f.fields, e.label);
  const std::optional<KeyFields> keys = bindKeyFields(*f.file, e.keyField, e.label);
  RecordPass pass{f.file, e.label, "Saving"};
  // Adds a field to the pass once, however often it is used, and skips the null pointers of absent
  // range ends and conditions. The pass fills only the listed fields, so whatever the rule looks
  // at or changes has to be listed.
  auto read = [&](const rt::FieldInfo* info) {
    if (!info) return;
    const int index = fieldIndex(f.file->layout, *info);
    if (std::find(pass.fields.begin(), pass.fields.end(), index) == pass.fields.end()) pass.fields.push_back(index);
  };
  for (const BoundJobField& b : fields) {
    read(b.value);
    read(b.to);
    read(b.when.field);
  }
  if (keys) for (const rt::FieldInfo* k : {keys->key, keys->mask, keys->job, keys->code, keys->type, keys->group}) read(k);
  if (first && e.progressPerThousand)
    pass.onRead = [this](long long records) {
      // The count starts at 1, so a step falls on each full thousand: 2,500 records advance twice,
      // which matches the whole quotient in jobProgressStep.
      if (records % kJobProgressRecords == 0) advance();
    };
  pass.rewrite = [&](void* record) {
    const bool changed = convertRecord(fields, record, run_);
    // Entries marked writesEvery rebuild the mask and key even where no field was lengthened. In
    // the others an unchanged record keeps its key and is not written.
    if (keys && (changed || e.writesEvery)) rebuildKeys(*keys, record);
    return changed || e.writesEvery;
  };
  error_ = passRecords(pass).message;
  return error_.empty();
}

// Converts from SYS into the result and leaves SYS alone, so a run that fails later has nothing to
// restore there. Slot i belongs to setting i, the same pairing keepJobLengthening relies on.
void JobRun::convertSettings(JobRunResult& result) const {
  result.systemsChanged = false;
  const std::span<const JobField> settings = settingFields();
  for (std::size_t i = 0; i < settings.size() && i < result.settings.size(); ++i) {
    const JobField& s = settings[i];
    const std::string_view value = fieldText(catalogueTextField(SYSTEMS_DECL.layout, s.name, s.offset, s.width, "Systems"), &SYS);
    const std::optional<std::string> converted = lengthenJobField(s.rule, value, s.width, run_);
    // Unchanged settings are copied too, because keepJobLengthening stores every slot once any one
    // of them was lengthened.
    result.settings[i] = converted ? *converted : std::string(value);
    if (converted) result.systemsChanged = true;
  }
}

// An entry is one of three kinds: the settings in the company buffer, the view filters, or one or
// two data files. False means the run must stop, with the reason in error_.
bool JobRun::entry(const JobEntry& e, JobRunResult& result) {
  progress_.fileName = std::string(e.label);
  progress_.redisplay();
  if (e.settings) {
    convertSettings(result);
  } else if (e.views) {
    long long written = 0;
    error_ = lengthenViewFilters(run_, views_, written).message;
    // Files rewritten by earlier entries stay rewritten inside the transaction until the caller
    // rolls it back.
    if (!error_.empty()) return false;
  } else if (!e.onlyWithCodes || run_.codeDigitChange != 0) {
    // Only the first file may advance the progress by records; the second passes false and stays
    // silent.
    if (!passFile(e, e.first, true)) return false;
    if (e.second.file && !passFile(e, e.second, false)) return false;
  }
  // Reached also when an entry was skipped because the code length does not change, so the steps
  // taken still agree with jobRunSteps.
  if (!e.progressPerThousand) advance();
  return true;
}

// The entries that advance the progress once at their end (the others advance per 1000 records).
int jobRunSteps() {
  static const int steps = static_cast<int>(std::count_if(jobCatalogue().begin(), jobCatalogue().end(),
                                                          [](const JobEntry& e) { return !e.progressPerThousand; }));
  return steps;
}

}  // namespace

double jobProgressStep(long long ledgerRecords, long long payrollDetailRecords) {
  // With 40 entries that step at their end, 12,500 ledger records and 3,999 payroll records, the
  // divisor is 40 + 12 + 3 = 55 and each step is about 1.82. The divisions by the record count are
  // whole on purpose: a part thousand never advances the progress.
  return 100.0 / static_cast<double>(jobRunSteps() + ledgerRecords / kJobProgressRecords +
                                     payrollDetailRecords / kJobProgressRecords);
}

std::span<const rt::FileDecl* const> jobLengtheningFiles() {
  // Built on the first call and kept, so the returned span stays valid for the life of the
  // program.
  static const std::vector<const rt::FileDecl*> files = [] {
    std::vector<const rt::FileDecl*> list(jobTransactionFiles().begin(), jobTransactionFiles().end());
    list.push_back(&SYSTEMS_DECL);
    return list;
  }();
  return files;
}

// The fields of the company record a job-number lengthening takes: the digits it lengthens from and the
// distribution settings it converts in the buffer.
const std::vector<std::string_view>& jobLengtheningTakes() {
  // The names come from the layout rather than from the catalogue, since a setting may be given by
  // its offset with a blank name.
  static const std::vector<std::string_view> fields = [] {
    std::vector<std::string_view> names{"JobNumberDigits", "CostCodeDigits"};
    for (const JobField& s : settingFields())
      names.push_back(catalogueTextField(SYSTEMS_DECL.layout, s.name, s.offset, s.width, "Systems").name);
    return names;
  }();
  return fields;
}

kesdata::CompanyWrite beginJobLengthening() {
  // The store's transaction spans the whole data set: logging out the first file locks every file of the run.
  return kesdata::beginCompanyWrite({jobTransactionFiles().front()}, kesdata::CompanyWriteOf::OtherRecords,
                                    jobLengtheningTakes());
}

std::string JobDigitsMovedText(RecordDigits now, RecordDigits read) {
  return "The company's settings now give job numbers " + std::to_string(now.jobs) + " digits and cost codes " +
         std::to_string(now.costCodes) + ", not the " + std::to_string(read.jobs) + " and " +
         std::to_string(read.costCodes) + " this change was asked from: another window has changed them since." +
         std::string(kNothingChanged);
}

namespace {

// The digits the run lengthens: the caller's, but for a cost-code length a dictionary it installed has set.
RecordDigits digitsRead(const JobLengthening& run, int dictionaryCostCodeLength) {
  // A dictionary length of 0 means none was installed. With old lengths 6 and 5 and a dictionary
  // length of 7, the digits to compare are 6 and 7.
  return {run.oldJobLength, dictionaryCostCodeLength != 0 ? dictionaryCostCodeLength : run.oldCostCodeLength};
}

// The rules lengthen values of the lengths the caller read. Once the record holds others, another window
// has changed them since (lengthened them, most often), and a second pass would add the characters again.
bool digitsMoved(RecordDigits read, const kesdata::SYSTEMS_Record& stored, JobRunResult& result) {
  // Either number differing is enough: read as 6 and 5 but stored as 8 and 5 refuses the run. The
  // result is filled in only when the answer is true.
  const RecordDigits now{stored.JobNumberDigits, stored.CostCodeDigits};
  if (now.jobs == read.jobs && now.costCodes == read.costCodes) return false;
  result.outcome = LengtheningResult::NothingToLengthen;
  result.status = rt::Status::refused(JobDigitsMovedText(now, read));
  return true;
}

}  // namespace

JobRunResult refusedJobLengthening(const kesdata::CompanyWrite& write, const JobLengthening& run,
                                   int dictionaryCostCodeLength) {
  JobRunResult result;
  // Moved digits are reported first because their message says more than the general one. The
  // stored record is compared only when there is one on file.
  if (write.changed() && write.onFile && digitsMoved(digitsRead(run, dictionaryCostCodeLength), write.stored, result))
    return result;
  // The record is written from the caller's buffer when the change is kept: one written by another window
  // since the buffer was read (the account digits lengthened) would be put back as it was.
  const bool refused = write.changed() || write.result == kesdata::CompanyWrite::Result::NotRead;
  result.outcome = refused ? LengtheningResult::NothingToLengthen : LengtheningResult::Failed;
  result.status = rt::Status::refused(refused ? write.message + std::string(kNothingChanged) : write.message);
  return result;
}

JobRunResult rewriteJobs(const JobLengthening& run, LengtheningProgress& progress, int dictionaryCostCodeLength) {
  // Declared first so that it lives until every pass has ended; guarded files can be written only
  // inside such a run.
  const StructureRewrite rewrite;
  // A local record, so that reading the stored one does not overwrite the caller's SYS buffer,
  // which holds the new digits to be saved.
  kesdata::SYSTEMS_Record stored;
  // Read inside the run's transaction, it is the record the run replaces.
  const kesdata::CompanyRecord company = kesdata::readCompanyRecordInto(stored);
  JobRunResult result;
  if (company.failed()) {
    result.outcome = LengtheningResult::Failed;
    result.status = rt::Status::refused(company.message);
    return result;
  }
  // Comes before any file is touched, because a second lengthening could not be told from the
  // first by the values alone. Without a company record on file there is nothing to compare and
  // the run goes on.
  if (company.found() && digitsMoved(digitsRead(run, dictionaryCostCodeLength), stored, result)) return result;
  progress.whole = 0;
  progress.wholeStep = jobProgressStep(rt::RECORDS(kesdata::GLTRANS_DECL), rt::RECORDS(kesdata::PRDETAIL_DECL));
  ViewFiltersAtStart views;
  // The views are read before the first entry runs, so the views entry works from the filters as
  // they were at the start.
  if (const rt::Status read = views.read(); !read.ok()) {
    result.outcome = LengtheningResult::Failed;
    result.status = read;
    return result;
  }
  JobRun pass(run, views, progress);
  for (const JobEntry& e : jobCatalogue())
    if (!pass.entry(e, result)) {
      // The result may already hold converted settings at this point. They are only copies, and
      // the caller is left to undo the transaction.
      result.outcome = LengtheningResult::Failed;
      result.status = rt::Status::refused(pass.error());
      return result;
    }
  return result;
}

// Ends the transaction either way: committed on success, rolled back otherwise. It should be given
// only the result of a run that ended as Done.
rt::Status keepJobLengthening(const JobRunResult& result) {
  // Taken before the settings are copied in. Unless keep() is reached, the buffer goes back to the
  // state it had here.
  kesdata::KeptCompanyBuffer callers;
  if (result.systemsChanged) {
    const std::span<const JobField> settings = settingFields();
    for (std::size_t i = 0; i < settings.size() && i < result.settings.size(); ++i)
      setFieldText(catalogueTextField(SYSTEMS_DECL.layout, settings[i].name, settings[i].offset, settings[i].width, "Systems"), &SYS,
                   result.settings[i]);
  }
  rt::Status kept = kesdata::writeCompanyRecord();
  if (kept.ok()) {
    rt::COMMIT();
    // COMMIT reports through ErrorCode, so it is checked before the buffer's new contents are
    // kept.
    if (rt::ErrorCode() == 0) {
      callers.keep();
      return kept;
    }
    kept = rt::fileFailure("Committing", SYSTEMS_DECL);
  }
  rt::ROLLBACK();
  return kept;
}

void undoJobLengthening() { rt::ROLLBACK(); }

}  // namespace kesm2
