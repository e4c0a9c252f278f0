// Printing a view: 100,000 result rows with two sort levels, subtotals and a report total printed by
// PrintCustomReport to page files (and export lines), beside the page writer alone writing the same rows,
// formatted with the same pictures, to as many pages, in the same run. The figure is the ratio of the
// two times; rows/s of each side follow from the microseconds per row.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/paired.h"
#include "kesm2/colvane/print/print_run.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/metafile/wmf_writer.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/scripted.h"

namespace {

namespace fs = std::filesystem;
using kesm2::rw;

long long rowCount() {
  const char* env = std::getenv("KESM2_BENCH_PRINT_ROWS");
  const long long n = env ? std::atoll(env) : 0;
  return n > 0 ? n : 100'000;
}

struct BenchColumn {
  const char* title;
  const char* picture;
  int slot;
  int total;
};
constexpr BenchColumn kColumns[] = {{"City", "@s20", 1, 0},      {"Job", "@s10", 2, 0},         {"Description", "@s30", 3, 0},
                                   {"Debit", "@n-14.2", 21, 1}, {"Credit", "@n-14.2", 22, 1}};

void fillView(long long rows) {
  auto& used = rw().UsedQueue;
  auto& sorts = rw().SortQueue;
  auto& data = rw().DataQueue;
  used.free();
  sorts.free();
  data.free();
  int order = 0;
  for (const BenchColumn& c : kColumns) {
    kesm2::clearQueueBuffer(used);
    used.buf.UQColumnName = c.title;
    used.buf.UQFieldName = c.title;
    used.buf.UQPicture = c.picture;
    used.buf.UQUserPicture = c.picture;
    used.buf.DataQPointer = static_cast<rt::Byte>(c.slot);
    used.buf.UQOrder = static_cast<rt::Byte>(++order);
    used.buf.UQWidth = 60;
    used.buf.UQTotal = static_cast<rt::Byte>(c.total);
    used.add();
  }
  for (const char* level : {"City", "Job"}) {
    kesm2::clearQueueBuffer(sorts);
    sorts.buf.SQFieldName = level;
    sorts.buf.SQHeading = "H";
    sorts.buf.SQSubtotal = "S";
    sorts.add();
  }
  for (long long i = 0; i < rows; ++i) {
    kesm2::clearQueueBuffer(data);
    data.buf.DQ1 = "City " + std::to_string(i / 5000);
    data.buf.DQ2 = "J" + std::to_string(i / 50);
    data.buf.DQ3 = "Materials for phase " + std::to_string(i % 11);
    data.buf.DQ21 = static_cast<double>(i % 977) * 1.25;
    data.buf.DQ22 = static_cast<double>(i % 13) * 3.5;
    data.add();
  }
  kesm2::clearQueueBuffer(data);  // the totals row the result window adds
  data.add();
}

// The page writer alone: each row's five values through their pictures, at the columns' places, the
// rows of a page under a header of the company name, the title and the headings, as many pages.
std::size_t bareWrite(long long rows, std::size_t pages, const fs::path& folder) {
  const kits::wmf::PageFont font{"Arial Narrow", 8, 400, false, false};
  const long long perPage = pages ? (rows + static_cast<long long>(pages) - 1) / static_cast<long long>(pages) : rows;
  const auto& data = rw().DataQueue.rows();
  std::size_t written = 0;
  std::unique_ptr<kits::wmf::PageWriter> page;
  int y = 0;
  for (long long i = 0; i < rows; ++i) {
    if (i % perPage == 0) {
      if (page) page->writeTo((folder / ("bare" + std::to_string(++written) + ".wmf")).string());
      page = std::make_unique<kits::wmf::PageWriter>(8500, 11000);
      page->text({500, 573, 5000, 133}, "Acme Builders", font, 0, kits::wmf::Align::Left);
      page->text({500, 708, 5000, 133}, "Print benchmark", font, 0, kits::wmf::Align::Left);
      for (int c = 0; c < 5; ++c) page->text({510 + 900 * c, 1344, 900, 133}, kColumns[c].title, font, 0, kits::wmf::Align::Left);
      y = 1604;
    }
    const kesm2::DataQueueRecord& r = data[static_cast<std::size_t>(i)];
    page->text({510, y + 10, 900, 133}, rt::formatText(r.DQ1.view(), "@s20"), font, 0, kits::wmf::Align::Left);
    page->text({1410, y + 10, 900, 133}, rt::formatText(r.DQ2.view(), "@s10"), font, 0, kits::wmf::Align::Left);
    page->text({2310, y + 10, 900, 133}, rt::formatText(r.DQ3.view(), "@s30"), font, 0, kits::wmf::Align::Left);
    page->text({3210, y + 10, 900, 133}, rt::formatReal(r.DQ21, "@n-14.2"), font, 0, kits::wmf::Align::Right);
    page->text({4110, y + 10, 900, 133}, rt::formatReal(r.DQ22, "@n-14.2"), font, 0, kits::wmf::Align::Right);
    y += 143;
  }
  if (page) page->writeTo((folder / ("bare" + std::to_string(++written) + ".wmf")).string());
  return written;
}

void printView() {
  auto op = std::make_shared<rt::ScriptedOperator>();
  op->idle().press("?CLOSE");
  rt::OperatorScope scope(op);
  kesm2::PrintCustomReport();
}

void BM_PrintView(benchmark::State& state) {
  const long long rows = rowCount();
  char pattern[] = "/tmp/kesm2-print-bench-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  kesdata::createCompany((folder / "co").string());
  {
    abc::FilesInUse files{&kesdata::SYSTEMS_DECL};
    rt::CLEAR(kesdata::SYSTEMS_DECL);
    rt::ADD(kesdata::SYSTEMS_DECL);
  }
  kesdata::COMPANYNAME = "Acme Builders";
  kesdata::CRH.ReportTitle = "Print benchmark";
  kesdata::CRH.Typeface = "Segoe UI";
  kesdata::CRH.FontSize = 9;
  kesdata::CRH.FontStyle = 400;
  kesdata::CRH.ReadabilityBars = -1;
  fillView(rows);
  std::size_t pages = 0;
  {
    const kesm2::PrintRunRecorder recorder;  // once, recorded, for the page count the bare side writes
    printView();
    pages = recorder.last().pages;
  }
  bench::comparePaired(state, {.run = [&] { bareWrite(rows, pages, folder); }}, {.run = [] { printView(); }}, rows);
  state.counters["pages"] = static_cast<double>(pages);
  kesdata::closeCompany();
  fs::remove_all(folder);
}
BENCHMARK(BM_PrintView)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
