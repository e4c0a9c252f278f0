// The job lengthening fixture and its oracle.
#include "tests/setup/structure/job_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "kesm2/setup/state/setup_state.h"
#include "kesm2/setup/structure/job_catalogue.h"
#include "kesm2/setup/structure/job_rewrite.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/job_cost_key.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/fixture_writes.h"

namespace structure_test {

namespace {

using kesm2::JobEntry;
using kesm2::JobEntryFile;
using kesm2::JobField;
using kesm2::JobRule;

// A catalogue field without a name is found by its packed offset in the record, so its index must
// be looked up here and not with indexOf alone.
int jobFieldIndex(const rt::RecordLayout& layout, const JobField& f) {
  return f.name.empty() ? kesdata::fieldAtPackedOffset(layout, static_cast<std::size_t>(f.offset)) : layout.indexOf(f.name);
}

std::string jobClip(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string jobPadded(std::string s, int width) {
  s.resize(static_cast<std::size_t>(width), ' ');
  return s;
}

bool typedRule(JobRule rule) { return rule == JobRule::TypedCode || rule == JobRule::MixedCode || rule == JobRule::SettingCode; }
bool jobRule(JobRule rule) { return rule == JobRule::Job || rule == JobRule::DefaultJob; }

// A value of the old length for the rule: a job number, a cost code, or a cost code with its type letter.
std::string oldJobValue(JobRule rule, int& serial) {
  // The serial runs on across rows and files, so each generated value is different and one that
  // lands in the wrong field shows in the comparison. Jobs count from 10000 and codes from 20000;
  // both keep five digits while the serial stays under 80000.
  const int n = serial++;
  if (jobRule(rule)) return std::to_string(10000 + n);
  return std::to_string(20000 + n) + (typedRule(rule) ? (rule == JobRule::SettingCode ? "M" : "L") : "");
}

// A value no rule lengthens: a job or plain code of another length, a blank elsewhere.
std::string otherJobValue(JobRule rule) {
  if (jobRule(rule)) return "123";
  if (rule == JobRule::PlainCode) return "1234";
  return "";
}

// Each catalogue file once, with the fields of its first entry (the second visits read fewer fields).
std::vector<std::pair<const JobEntry*, const JobEntryFile*>> jobCatalogueFiles() {
  std::vector<std::pair<const JobEntry*, const JobEntryFile*>> files;
  // The first entry that names a file is the one kept, and expectedJobRun takes keyField and
  // writesEvery from that same entry. The returned pointers lead to the catalogue's own elements,
  // which must outlive this call.
  std::set<const rt::FileDecl*> seen;
  for (const JobEntry& e : kesm2::jobCatalogue())
    for (const JobEntryFile* f : {&e.first, &e.second})
      if (f->file && seen.insert(f->file).second) files.push_back({&e, f});
  return files;
}

void setJobText(const rt::FileDecl& file, int index, std::string_view text) { file.fieldRef(index).setText(text); }

void addJobRows(const JobEntryFile& f, int& row, int& serial, int ledgerJobLines) {
  const rt::FileDecl& file = *f.file;
  // Collects the distinct condition values, with the empty string for a field that has no
  // condition. Each value gets a row of its own below. Only the value is compared, so conditions
  // on different fields with equal values share a row.
  std::vector<std::string_view> conditions;
  for (const JobField& field : f.fields)
    if (std::find(conditions.begin(), conditions.end(), field.when.field.empty() ? std::string_view{} : field.when.equals) ==
        conditions.end())
      conditions.push_back(field.when.field.empty() ? std::string_view{} : field.when.equals);
  for (std::string_view condition : conditions) {
    const int copies = file.label == std::string_view("GLTRANS") ? 1 + ledgerJobLines : 1;
    for (int copy = 0; copy < copies; ++copy) {
      primeRow(file, row++);
      for (const JobField& field : f.fields) {
        if ((field.when.field.empty() ? std::string_view{} : field.when.equals) != condition) continue;
        if (!field.when.field.empty()) setJobText(file, file.layout.indexOf(field.when.field), field.when.equals);
        setJobText(file, jobFieldIndex(file.layout, field), oldJobValue(field.rule, serial));
        if (!field.to.empty()) setJobText(file, file.layout.indexOf(field.to), oldJobValue(field.rule, serial));
      }
      support::ADD(file);
      ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error() << " adding to " << file.label;
    }
  }
  // One more row, with values that miss the old length. A job range gets 123 to 1234, and since
  // its to bound is not of the old length, both bounds stay.
  primeRow(file, row++);
  for (const JobField& field : f.fields) {
    setJobText(file, jobFieldIndex(file.layout, field), otherJobValue(field.rule));
    if (!field.to.empty()) setJobText(file, file.layout.indexOf(field.to), jobRule(field.rule) ? "1234" : "");
  }
  support::ADD(file);
  ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error() << " adding to " << file.label;
}

// The fixture's values as a run of "00" and "9" behind leaves them (nullopt: left alone).
std::optional<std::string> fixtureLengthened(JobRule rule, const std::string& value) {
  // The rules are spelled out here without calling lengthenJobField, so a mistake in that function
  // shows as a difference from the expected dump.
  const std::string v = jobClip(value);
  const bool old = v.size() == (jobRule(rule) ? static_cast<std::size_t>(kOldJobLength) : static_cast<std::size_t>(kOldCodeLength));
  switch (rule) {
    case JobRule::Job:
    case JobRule::DefaultJob: return old ? std::optional(v + "00") : std::nullopt;
    case JobRule::PlainCode: return old ? std::optional(v + "9") : std::nullopt;
    case JobRule::WholeCode: return v.empty() ? std::nullopt : std::optional(v + "9");
    case JobRule::LedgerCode: return v == "0000000000" ? std::nullopt : std::optional(v + "9");
    // The 9 goes in after the first five characters, inside the first ten places, and characters
    // 11 to 14 are carried over. A blank value is lengthened too, to 9, as it is under LedgerCode.
    case JobRule::PayrollCode: return jobPadded(v.substr(0, 5) + "9", 10) + jobPadded(value, 14).substr(10, 4);
    case JobRule::TypedCode:
    case JobRule::MixedCode:
    case JobRule::SettingCode:
      // A setting is lengthened only at six characters, five of code and a type letter;
      // Distribute, with ten, stays.
      if (v.empty() || (rule == JobRule::SettingCode && v.size() != 6)) return std::nullopt;
      if (rule == JobRule::MixedCode && old) return v + "9";
      // The 9 goes in before the type letter: 20007L becomes 200079L. substr(5) throws on a
      // shorter text, so a nonblank typed value needs at least five characters.
      return v.substr(0, 5) + "9" + v.substr(5);
  }
  return std::nullopt;
}

}  // namespace

kesm2::JobLengthening jobFixtureRule(bool added) {
  kesm2::JobLengthening run;
  run.oldJobLength = kOldJobLength;
  run.oldCostCodeLength = kOldCodeLength;
  run.jobDigitChange = added ? 2 : 0;
  run.codeDigitChange = added ? 1 : 0;
  run.jobString = added ? "00" : "";
  run.codeString = added ? "9" : "";
  run.jobString.resize(10, ' ');
  run.codeString.resize(10, ' ');
  run.jobAtEnd = run.codeAtEnd = true;
  return run;
}

void fillJobFixture(int ledgerJobLines) {
  rt::LOGOUT(5, {&kesdata::SYSTEMS_DECL});
  ASSERT_EQ(rt::ErrorCode(), 0);
  int serial = 0, row = 10;
  primeRow(kesdata::SYSTEMS_DECL, 0);
  // The first setting holds Distribute, which SettingCode leaves alone; the others hold codes of
  // the old length.
  for (const JobField& s : kesm2::settingFields())
    setJobText(kesdata::SYSTEMS_DECL, jobFieldIndex(kesdata::SYSTEMS_DECL.layout, s),
            &s == &kesm2::settingFields().front() ? "Distribute" : oldJobValue(s.rule, serial));
  kesdata::SYS.JobNumberDigits = kOldJobLength;
  kesdata::SYS.CostCodeDigits = kOldCodeLength;
  support::ADD(kesdata::SYSTEMS_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
  for (const auto& [entry, file] : jobCatalogueFiles()) addJobRows(*file, row, serial, ledgerJobLines);
  rt::COMMIT();
  ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
}

void loadJobCallersOptions(bool added) {
  // As the job-cost options read it, then the digits raised on their screen.
  ASSERT_TRUE(kesdata::readCompanyRecord().found());
  // Only the record buffer gets the new digits here; nothing is saved. The setup state keeps the
  // old lengths, so the two differ by 2 for jobs and 1 for codes when digits are added.
  kesdata::SYS.JobNumberDigits = static_cast<rt::Byte>(kOldJobLength + (added ? 2 : 0));
  kesdata::SYS.CostCodeDigits = static_cast<rt::Byte>(kOldCodeLength + (added ? 1 : 0));
  kesm2::setup().SavedJobIdLen = kOldJobLength;
  kesm2::setup().SavedCostCodeLen = kOldCodeLength;
}

Dump dumpJobFiles() { return dumpFiles(kesm2::jobLengtheningFiles()); }

// Works on a copy of the dump, which must hold the catalogue files under their labels and at least
// one SYSTEMS row, because front() is taken of it below.
Dump expectedJobRun(const Dump& before, bool added) {
  Dump after = before;
  for (const auto& [entry, file] : jobCatalogueFiles()) {
    const rt::RecordLayout& layout = file->file->layout;
    for (auto& row : after[std::string(file->file->label)]) {
      bool changed = false;
      auto set = [&](int index, const std::string& value) {
        std::string& text = row[static_cast<std::size_t>(index)];
        // The dump holds texts at field width, so the value is padded or cut to the length already
        // there before comparing; an equal text does not count as a change.
        const std::string now = jobPadded(value, static_cast<int>(text.size()));
        changed = changed || now != text;
        text = now;
      };
      for (const JobField& f : file->fields) {
        if (!added) break;
        if (!f.when.field.empty() && jobClip(row[static_cast<std::size_t>(layout.indexOf(f.when.field))]) != f.when.equals) continue;
        const int index = jobFieldIndex(layout, f);
        if (!f.to.empty()) {
          const int to = layout.indexOf(f.to);
          const std::string& bound = row[static_cast<std::size_t>(to)];
          // A job range is taken only if its to bound has the old length, and then the from bound
          // gains the suffix whatever its own length. A cost-code range is taken unless both
          // bounds are blank.
          const bool takes = jobRule(f.rule) ? jobClip(bound).size() == static_cast<std::size_t>(kOldJobLength)
                                             : !jobClip(bound).empty() || !jobClip(row[static_cast<std::size_t>(index)]).empty();
          if (!takes) continue;
          const std::string suffix = jobRule(f.rule) ? "00" : "9";
          set(index, jobClip(row[static_cast<std::size_t>(index)]) + suffix);
          set(to, jobClip(bound) + suffix);
          continue;
        }
        if (const std::optional<std::string> value = fixtureLengthened(f.rule, row[static_cast<std::size_t>(index)])) set(index, *value);
      }
      // Mask and key are made anew only for a row with a changed field, or for each row of an
      // entry with writesEvery, even when no digits were added.
      if (entry->keyField.empty() || !(changed || entry->writesEvery)) continue;
      auto field = [&](std::string_view name) { return row[static_cast<std::size_t>(layout.indexOf(name))]; };
      // Read after the field loop, so that mask and key are built from the lengthened values.
      const std::string code = field("CostCode"), type = field("CostType"), group = field("GroupCode");
      set(layout.indexOf("EntryMask"), kesdata::jobCostEntryMask(code, type, group));
      set(layout.indexOf(entry->keyField), kesdata::combinedJobCostKey(field("JobID"), code, type, group));
    }
  }
  auto& systems = after["SYSTEMS"].front();
  const rt::RecordLayout& layout = kesdata::SYSTEMS_DECL.layout;
  if (added) {
    for (const JobField& s : kesm2::settingFields()) {
      std::string& text = systems[static_cast<std::size_t>(jobFieldIndex(layout, s))];
      if (const std::optional<std::string> value = fixtureLengthened(s.rule, text)) text = jobPadded(*value, static_cast<int>(text.size()));
    }
  }
  // Set in both kinds of run; without added digits these are the old lengths again.
  systems[static_cast<std::size_t>(layout.indexOf("JobNumberDigits"))] = std::to_string(kOldJobLength + (added ? 2 : 0));
  systems[static_cast<std::size_t>(layout.indexOf("CostCodeDigits"))] = std::to_string(kOldCodeLength + (added ? 1 : 0));
  return after;
}

}  // namespace structure_test
