// Open with Excel's workbook: 100,000 result rows written through the spreadsheet kit by the result
// window's output, beside libxlsxwriter writing the same cells directly, in the same run. The figure is
// the ratio of the two times.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <xlsxwriter.h>

#include "bench/paired.h"
#include "kesm2/colvane/state/data_row.h"
#include "kesm2/colvane/engine/view_spreadsheet.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/runtime/core/picture.h"

namespace {

using kesm2::rw;

// The variable is read afresh at each call. Unset, without a leading number, zero or negative, it
// gives 100,000 rows, since atoll returns 0 for text it cannot read.
long long rowCount() {
  const char* env = std::getenv("KESM2_BENCH_XLSX_ROWS");
  const long long n = env ? std::atoll(env) : 0;
  return n > 0 ? n : 100'000;
}

// The slot ties a column to its DQ field in the result row: 1 to 3 are the texts DQ1 to DQ3, and
// 21 to 23 the numbers DQ21 to DQ23. A slot added here needs its field filled in fillView.
struct BenchColumn {
  const char* title;
  const char* picture;
  int slot;
};
// A ledger view: account and job as text, a date, two amounts, a description.
constexpr BenchColumn kColumns[] = {{"Account", "@s12", 1},   {"Job", "@s10", 2},         {"Date", "@d1", 21},
                                   {"Debit", "@n-14.2", 22}, {"Credit", "@n-14.2", 23}, {"Description", "@s30", 3}};

// Replaces the shared column and data queues, which both sides then read, so it must run before
// either of them.
void fillView(long long rows) {
  auto& used = rw().UsedQueue;
  auto& data = rw().DataQueue;
  used.free();
  data.free();
  int order = 0;
  for (const BenchColumn& c : kColumns) {
    kesm2::clearQueueBuffer(used);
    used.buf.UQColumnName = c.title;
    used.buf.UQUserPicture = c.picture;
    used.buf.DataQPointer = static_cast<rt::Byte>(c.slot);
    used.buf.UQOrder = static_cast<rt::Byte>(++order);
    used.buf.UQWidth = 60;
    used.add();
  }
  for (long long i = 0; i < rows; ++i) {
    kesm2::clearQueueBuffer(data);
    data.buf.DQ1 = std::to_string(1000 + i % 400) + "-00";
    data.buf.DQ2 = "J" + std::to_string(100 + i % 37);
    data.buf.DQ3 = "Materials for phase " + std::to_string(i % 11);
    data.buf.DQ21 = 80000 + static_cast<double>(i % 365);
    // Spreads the debits over 0.00 to 999.99 without a random source: row 13 gives 13 * 7919 =
    // 102947, remainder 2947, so 29.47.
    data.buf.DQ22 = static_cast<double>((i * 7919) % 100000) / 100.0;
    data.buf.DQ23 = i % 3 == 0 ? 12.5 : 0;
    data.buf.DQRecordID = std::to_string(i + 1);
    data.add();
  }
  kesdata::CRH.Typeface = "Segoe UI";
  // The same size as the 9 points set on the formats in writeDirect.
  kesdata::CRH.FontSize = 9;
  kesdata::CRH.FontStyle = 400;
}

// The same cells written by libxlsxwriter itself: titles centred with a border, text columns in text
// format, dates through their picture, amounts as numbers.
void writeDirect(const std::string& file) {
  lxw_workbook_options options{};
  // In this mode libxlsxwriter keeps only the current row in memory, so cells must be written row
  // by row from the top, as the loops below do.
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  lxw_format* title = workbook_add_format(book);
  format_set_align(title, LXW_ALIGN_CENTER);
  format_set_bottom(title, LXW_BORDER_THIN);
  format_set_font_size(title, 9);
  lxw_format* text = workbook_add_format(book);
  format_set_num_format(text, "@");
  format_set_font_size(text, 9);
  lxw_format* plain = workbook_add_format(book);
  format_set_font_size(plain, 9);
  lxw_col_t c = 0;
  for (const BenchColumn& col : kColumns) {
    worksheet_set_column(sheet, c, c, 12, nullptr);
    worksheet_write_string(sheet, 0, c++, col.title, title);
  }
  // Row 0 holds the titles.
  lxw_row_t r = 1;
  for (const kesm2::DataQueueRecord& row : rw().DataQueue.rows()) {
    c = 0;
    for (const BenchColumn& col : kColumns) {
      // Text slots are taken first, then the letter after the @ decides: "@d1" goes out as
      // formatted text, while "@n-14.2" falls through to a number cell.
      if (kesm2::isTextSlot(col.slot)) {
        worksheet_write_string(sheet, r, c, rt::formatText(kesm2::textSlot(row, col.slot).clip(), col.picture).c_str(), text);
      } else if (col.picture[1] == 'd') {
        worksheet_write_string(sheet, r, c, rt::formatReal(kesm2::numberSlot(row, col.slot), col.picture).c_str(), plain);
      } else {
        worksheet_write_number(sheet, r, c, kesm2::numberSlot(row, col.slot), plain);
      }
      ++c;
    }
    ++r;
  }
  // Closing writes out the file and frees the book with its sheet and formats, so it belongs to
  // the measured work.
  workbook_close(book);
}

void BM_ViewToWorkbook(benchmark::State& state) {
  const long long rows = rowCount();
  fillView(rows);
  // The process id keeps two runs at the same time out of each other's folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kesm2-xlsx-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string direct = (folder / "direct.xlsx").string(), ours = (folder / "ours").string();
  kesm2::ViewContext ctx;
  bench::comparePaired(
      state, {.run = [&] { writeDirect(direct); }},
      {.run = [&] {
        kits::OiExcel excel;
        excel.Init();
        // An empty result counts as failure. SkipWithError only marks the benchmark and does not
        // leave the lambda, so Kill still runs.
        if (kesm2::writeViewWorkbook(excel, ours, ctx).empty()) state.SkipWithError("the workbook was not written");
        excel.Kill();
      }},
      rows);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ViewToWorkbook)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
