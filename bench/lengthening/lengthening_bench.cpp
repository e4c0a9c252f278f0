// Lengthening every account of a large company (KESM2_BENCH_ROWS ledger rows, 1,000,000 by default, and a
// tenth as many job-cost lines), beside SQLite doing the same UPDATEs of the catalogue's fields in one bare
// transaction. Both sides run inside a transaction that is rolled back, so every run finds the same data.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/paired.h"
#include "bench/temporary_company.h"
#include "kesm2/setup/structure/account_catalogue.h"
#include "kesm2/setup/structure/account_rewrite.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"

namespace {

// The fields the run takes from the company record (the digits it lengthens from).
constexpr std::string_view kSegmentDigits[] = {"Segment1Digits", "Segment2Digits", "Segment3Digits"};

// The sample's accounts ("10000000") have the 8 digits of its 4-2-2 segments: the old length of this run.
constexpr int kOldLength = 8;

long long ledgerRows() {
  const char* env = std::getenv("KESM2_BENCH_ROWS");
  const long long n = env ? std::atoll(env) : 0;
  return n > 0 ? n : 1000000;
}

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// The bare side: one UPDATE per catalogue field, the same test of the old length and the same result.
std::vector<std::string> bareUpdates() {
  std::vector<std::string> updates;
  for (const kesm2::CatalogueStep& s : kesm2::accountCatalogue()) {
    for (const kesm2::StepFile* f : {&s.first, &s.second}) {
      if (!f->file) continue;
      for (const kesm2::AccountField& a : f->fields) {
        const int index = a.name.empty() ? kesdata::fieldAtPackedOffset(f->file->layout, static_cast<std::size_t>(a.offset))
                                         : f->file->layout.indexOf(a.name);
        const std::string column = quoted(f->file->field(index).name);
        std::string where = "length(rtrim(" + column + ")) = " + std::to_string(kOldLength);
        if (!a.when.field.empty()) where += " AND rtrim(" + quoted(a.when.field) + ") = '" + std::string(a.when.equals) + "'";
        updates.push_back("UPDATE " + quoted(f->file->label) + " SET " + column + " = substr(rtrim(" + column +
                          ") || '00', 1, " + std::to_string(std::min(a.width, 12)) + ") WHERE " + where);
      }
    }
  }
  return updates;
}

void LengtheningVsBareUpdates(benchmark::State& state) {
  bench::temporaryCompany("lengthening", {.sample = true, .scale = ledgerRows()});
  rt::OpenFiles files(kesm2::lengtheningFiles());
  kesdata::USERID = "ADM";  // the sample's administrator: the run writes the company record with the setup right
  kesdata::readCompanyRecord();  // the options the lengthening is asked from, as its window reads them
  sqlite3* db = rt::threadConnection();
  const std::vector<std::string> updates = bareUpdates();
  kesm2::AccountLengthening rule;
  rule.oldLength = kOldLength;
  rule.addedDigits = "00";
  long long converted = 0;
  const bench::Side bare{.run = [&] {
                           for (const std::string& u : updates) sqlite3_exec(db, u.c_str(), nullptr, nullptr, nullptr);
                         },
                         .before = [] { rt::LOGOUT(30, {&kesdata::GLTRANS_DECL}); },
                         .after = [] { rt::ROLLBACK(); }};
  // The run writes the company record, and the record it wrote is what the next write is checked against:
  // rolled back, the record read before it is the one on file again, as the utility's own rollback says.
  kesdata::CompanyRecordBase base;
  const bench::Side ours{.run = [&] {
                           kesm2::LengtheningProgress progress;
                           const kesm2::LengtheningResult r = kesm2::rewriteAccounts(rule, "", progress);
                           if (r.outcome == kesm2::LengtheningResult::Done) ++converted;
                         },
                         .before = [&] {
                           base = kesdata::companyRecordBase();
                           static_cast<void>(kesdata::beginCompanyWrite({&kesdata::GLTRANS_DECL}, kesdata::CompanyWriteOf::OtherRecords, kSegmentDigits));
                         },
                         .after = [&] {
                           rt::ROLLBACK();
                           kesdata::restoreCompanyRecordBase(base);
                         }};
  bench::comparePaired(state, bare, ours, rt::RECORDS(kesdata::GLTRANS_DECL) + rt::RECORDS(kesdata::JCCOST_DECL));
  if (converted != bench::repetitions()) state.SkipWithError("a lengthening run failed");
}

BENCHMARK(LengtheningVsBareUpdates)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
