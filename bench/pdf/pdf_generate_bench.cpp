// PDF generation: a tabular report of 1,000, 5,000 and 20,000 pages written through PdfReport::generate
// (page files read and drawn into one page document, which is written as the report's file, the status
// window's timers fired at once), beside the same pages drawn directly with PoDoFo's painter into one
// PdfMemDocument and written, in the same run. The direct side adds its pages to a balanced page tree
// too: PoDoFo's own CreatePage walks the root's list of every page for each new one, which would make the
// baseline itself grow with the square of the pages. The figure is the ratio of the two times; pages per
// second of each side are reported too, and should not fall as the report grows.
#include <benchmark/benchmark.h>
#include <podofo/podofo.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/paired.h"
#include "kesm2/pdf/pdf_report.h"
#include "platform/kits/pdf/page_tree.h"
#include "platform/runtime/window/scripted.h"
#include "tests/kits/pdf/wmf_page_bytes.h"

namespace {

constexpr int kLines = 45;

struct Line {
  double x, y;  // 1/1000 inch from the top left
  std::string text;
};
// One page of the report: its heading, detail lines and footer, as the page writer places them.
std::vector<Line> pageLines(int page) {
  std::vector<Line> lines{{500, 400, "Marrowell Sample Company"}, {500, 600, "General Ledger Detail"}};
  for (int i = 0; i < kLines; ++i) {
    const int n = page * kLines + i;
    lines.push_back({500, 900 + i * 200.0,
                     std::to_string(1000 + n % 400) + "-00  J" + std::to_string(100 + n % 37) + "  Materials for phase " +
                         std::to_string(n % 11) + "  " + std::to_string(n % 9000) + ".25"});
  }
  lines.push_back({500, 10400, "Page: " + std::to_string(page)});
  return lines;
}

struct Fixture {
  std::filesystem::path dir;
  std::vector<std::string> files;
  explicit Fixture(int pages) {
    dir = std::filesystem::temp_directory_path() / ("kesm2-bench-pdf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (int p = 1; p <= pages; ++p) {
      testpages::WmfPageBytes page(8500, 11000, 1000);
      page.font("Arial Narrow", 120).textAlign(kits::wmf::kTaBaseline);
      for (const auto& l : pageLines(p))
        page.text(static_cast<std::int16_t>(l.x), static_cast<std::int16_t>(l.y), l.text);
      page.line(500, 700, 8000, 700);
      files.push_back((dir / ("page" + std::to_string(p) + ".wmf")).string());
      page.writeTo(files.back());
    }
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void drawDirectly(const std::string& out, int pages) {
  using namespace PoDoFo;
  PdfMemDocument doc;
  PdfFont* font = doc.CreateFont("Liberation Sans Narrow", false, false, false,
                                 PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                                 PdfFontCache::eFontCreationFlags_None, true);
  font->SetFontSize(8.64f);
  PdfPainter painter;
  kits::pdf::PageTreeAppender tree;
  for (int p = 1; p <= pages; ++p) {
    PdfPage page(PdfRect(0, 0, 612, 792), &doc);
    tree.append(doc, page.GetObject());
    painter.SetPage(&page);
    painter.SetFont(font);
    for (const auto& l : pageLines(p)) painter.DrawText(l.x * 0.072, 792 - l.y * 0.072, PdfString(l.text.c_str()));
    painter.DrawLine(36, 792 - 50.4, 576, 792 - 50.4);
    painter.FinishPage();
  }
  doc.Write(out.c_str());
}

void BM_GeneratePdf(benchmark::State& state) {
  PoDoFo::PdfError::EnableDebug(false);
  PoDoFo::PdfError::EnableLogging(false);
  const int pages = static_cast<int>(state.range(0));
  Fixture f(pages);
  const std::string direct = (f.dir / "direct.pdf").string();
  const std::string ours = (f.dir / "Report.pdf").string();
  bench::comparePaired(
      state, {.run = [&] { drawDirectly(direct, pages); }, .before = {}, .after = {}},
      {.run =
           [&] {
             kesm2::pdf::PdfReport r;
             r.init(false, 0, ours, "");
             r.setPaper(0, 0, 0, 0, 0);
             auto op = std::make_shared<rt::ScriptedOperator>();
             op->idle();
             rt::OperatorScope scope(op);
             if (!r.generate(f.files, true, 0, 0)) state.SkipWithError("generate failed");
           },
       .before = {},
       .after = {}},
      pages);
  state.counters["baseline_pages_per_s"] = pages / (state.counters["baseline_ms"] / 1e3);
  state.counters["ours_pages_per_s"] = pages / (state.counters["ours_ms"] / 1e3);
}
BENCHMARK(BM_GeneratePdf)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
