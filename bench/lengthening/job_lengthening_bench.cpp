// Lengthening every job number and cost code of a large company (KESM2_BENCH_ROWS ledger rows, 1,000,000 by
// default, its job lines of subsidiary "J", and a tenth as many job-cost lines), beside SQLite doing the same
// UPDATEs of the catalogue's fields, with the ledger's and the cost lines' keys rebuilt, in one bare
// transaction. Both sides run inside a transaction that is rolled back, so every run finds the same data.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/paired.h"
#include "bench/temporary_company.h"
#include "kesm2/setup/structure/job_catalogue.h"
#include "kesm2/setup/structure/job_rewrite.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"

namespace {

// The fields the run takes from the company record (the digits it lengthens from).
constexpr std::string_view kJobDigits[] = {"JobNumberDigits", "CostCodeDigits"};

// The sample's job numbers ("J10001") have 6 characters, its cost codes ("01000") 5.
constexpr int kOldJob = 6;
constexpr int kOldCode = 5;

long long jobBenchRows() {
  const char* env = std::getenv("KESM2_BENCH_ROWS");
  const long long n = env ? std::atoll(env) : 0;
  return n > 0 ? n : 1000000;
}

std::string quotedName(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::string padTo(const std::string& column, int width) {
  return "substr(" + column + " || '" + std::string(static_cast<std::size_t>(width), ' ') + "', 1, " + std::to_string(width) + ")";
}

// The bare side: per catalogue field an UPDATE with the rule's test and its form behind ("00" to jobs, "0"
// to cost codes), then the combined keys and entry masks of the ledger files and the cost lines.
std::vector<std::string> bareJobUpdates() {
  std::vector<std::string> updates;
  for (const kesm2::JobEntry& e : kesm2::jobCatalogue()) {
    for (const kesm2::JobEntryFile* f : {&e.first, &e.second}) {
      if (!f->file) continue;
      const std::string table = quotedName(f->file->label);
      for (const kesm2::JobField& field : f->fields) {
        const int index = field.name.empty() ? kesdata::fieldAtPackedOffset(f->file->layout, static_cast<std::size_t>(field.offset))
                                             : f->file->layout.indexOf(field.name);
        const std::string column = quotedName(f->file->field(index).name);
        const bool job = field.rule == kesm2::JobRule::Job || field.rule == kesm2::JobRule::DefaultJob;
        const std::string added = job ? "00" : "0";
        std::string where = job || field.rule == kesm2::JobRule::PlainCode
                                ? "length(rtrim(" + column + ")) = " + std::to_string(job ? kOldJob : kOldCode)
                                : "rtrim(" + column + ") <> ''";
        if (!field.when.field.empty())
          where += " AND rtrim(" + quotedName(field.when.field) + ") = '" + std::string(field.when.equals) + "'";
        std::string set = column + " = substr(rtrim(" + column + ") || '" + added + "', 1, " + std::to_string(field.width) + ")";
        if (!field.to.empty()) {
          const std::string to = quotedName(field.to);
          set += ", " + to + " = substr(rtrim(" + to + ") || '" + added + "', 1, " + std::to_string(field.width) + ")";
        }
        updates.push_back("UPDATE " + table + " SET " + set + " WHERE " + where);
      }
      if (!e.keyField.empty()) {
        const std::string code = padTo("rtrim(\"CostCode\")", 10);
        updates.push_back("UPDATE " + quotedName(f->file->label) + " SET \"EntryMask\" = rtrim(\"CostCode\") || " +
                          padTo("\"CostType\"", 1) + " || " + padTo("\"GroupCode\"", 3) + ", " + quotedName(e.keyField) +
                          " = " + padTo("rtrim(\"JobID\")", 10) + " || " + code + " || " + padTo("\"CostType\"", 1) + " || " +
                          padTo("\"GroupCode\"", 3) + (e.writesEvery ? "" : " WHERE rtrim(\"SubsidiaryID\") = 'J'"));
      }
    }
  }
  return updates;
}

void JobLengtheningVsBareUpdates(benchmark::State& state) {
  bench::temporaryCompany("job-lengthening", {.sample = true, .scale = jobBenchRows()});
  rt::OpenFiles files(kesm2::jobLengtheningFiles());
  kesdata::readCompanyRecord();  // the options the lengthening is asked from, as its window reads them
  sqlite3* db = rt::threadConnection();
  const std::vector<std::string> updates = bareJobUpdates();
  kesm2::JobLengthening run;
  run.oldJobLength = kOldJob;
  run.jobDigitChange = 2;
  run.jobString = "00        ";
  run.jobAtEnd = true;
  run.oldCostCodeLength = kOldCode;
  run.codeDigitChange = 1;
  run.codeString = "0         ";
  run.codeAtEnd = true;
  long long done = 0;
  const bench::Side bare{.run = [&] {
                           for (const std::string& u : updates)
                             if (sqlite3_exec(db, u.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
                         },
                         .before = [] { rt::LOGOUT(30, {&kesdata::GLTRANS_DECL}); },
                         .after = [] { rt::ROLLBACK(); }};
  const bench::Side ours{.run = [&] {
                           kesm2::LengtheningProgress progress;
                           if (kesm2::rewriteJobs(run, progress).status.ok()) ++done;
                         },
                         .before = [] { static_cast<void>(kesdata::beginCompanyWrite({&kesdata::GLTRANS_DECL}, kesdata::CompanyWriteOf::OtherRecords, kJobDigits)); },
                         .after = [] { rt::ROLLBACK(); }};
  bench::comparePaired(state, bare, ours, rt::RECORDS(kesdata::GLTRANS_DECL) + rt::RECORDS(kesdata::JCCOST_DECL));
  state.counters["ledger_rows"] = static_cast<double>(rt::RECORDS(kesdata::GLTRANS_DECL));
  state.counters["cost_lines"] = static_cast<double>(rt::RECORDS(kesdata::JCCOST_DECL));
  if (done != bench::repetitions()) state.SkipWithError("a lengthening run failed");
}

BENCHMARK(JobLengtheningVsBareUpdates)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
