// The text files of a result: 20,000 rows of eight number columns written as Open with Excel's TAB-separated
// file and as the result export's tab-delimited text, each beside the same lines written directly (the
// numbers rounded to their column's places and written plain, TAB-separated), in the same run. The figure
// is the ratio of the two times.
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>

#include "bench/paired.h"
#include "kesm2/colvane/engine/view_spreadsheet.h"
#include "kesm2/colvane/library/export_settings.h"
#include "kesm2/colvane/state/data_row.h"
#include "kesm2/colvane/state/report_writer_state.h"

namespace {

using kesm2::rw;

long long rowCount() { return bench::countFromEnvironment("KESM2_BENCH_TEXT_ROWS", 20'000); }

// Eight amounts and quantities, as a ledger or payroll view shows them.
struct Column {
  const char* picture;
  int places;
};
constexpr Column kPictures[] = {{"@n-14.2", 2}, {"@n-14.2", 2}, {"@n12.2", 2}, {"@n-10.2", 2},
                                {"@n9.3", 3},   {"@n-14.2", 2}, {"@n7", 0},    {"@n-12.4", 4}};
constexpr int kColumns = 8;

void fillView(long long rows) {
  auto& used = rw().UsedQueue;
  auto& data = rw().DataQueue;
  used.free();
  data.free();
  for (int c = 0; c < kColumns; ++c) {
    kesm2::clearQueueBuffer(used);
    used.buf.UQColumnName = "Amount " + std::to_string(c + 1);
    used.buf.UQUserPicture = kPictures[c].picture;
    used.buf.DataQPointer = static_cast<rt::Byte>(kesm2::kFirstNumberSlot + c);
    used.buf.UQOrder = static_cast<rt::Byte>(c + 1);
    used.buf.UQWidth = 60;
    used.add();
  }
  for (long long i = 0; i < rows; ++i) {
    kesm2::clearQueueBuffer(data);
    for (int c = 0; c < kColumns; ++c)
      kesm2::numberSlot(data.buf, kesm2::kFirstNumberSlot + c) = static_cast<double>((i * 7919 + c * 104729) % 1000000) / 1000.0;
    data.add();
  }
}

// The lines written directly: each number rounded to its column's places and written plain.
std::string writeDirect() {
  std::string text;
  char buf[64];
  for (const kesm2::DataQueueRecord& row : rw().DataQueue.rows()) {
    for (int c = 0; c < kColumns; ++c) {
      const auto r = std::to_chars(buf, buf + sizeof buf, kesm2::numberSlot(row, kesm2::kFirstNumberSlot + c), std::chars_format::fixed, kPictures[c].places);
      text.append(buf, r.ptr);
      text += c + 1 < kColumns ? '\t' : '\n';
    }
  }
  return text;
}

void BM_ViewToTextFile(benchmark::State& state) {
  const long long rows = rowCount();
  fillView(rows);
  std::size_t size = 0;
  bench::comparePaired(state, {.run = [&] { size += writeDirect().size(); }}, {.run = [&] { size += kesm2::viewTextFileText().size(); }},
                       rows * kColumns);
  benchmark::DoNotOptimize(size);
}
BENCHMARK(BM_ViewToTextFile)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ResultExportToText(benchmark::State& state) {
  const long long rows = rowCount();
  fillView(rows);
  std::size_t size = 0;
  bench::comparePaired(state, {.run = [&] { size += writeDirect().size(); }},
                       {.run = [&] { size += kesm2::ExportText(kesm2::ExportFormat::Tab, false, true).size(); }}, rows * kColumns);
  benchmark::DoNotOptimize(size);
}
BENCHMARK(BM_ResultExportToText)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
