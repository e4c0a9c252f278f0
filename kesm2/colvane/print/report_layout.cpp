// P84$REPORT as data: the fixed controls in one table, the controls of the forty slots from one table of
// families, bound to the run's variables by name.
#include "kesm2/colvane/print/report_layout.h"

#include <string>

#include "kesm2/colvane/state/available_queue.h"
#include "platform/kesdata/globals.h"

namespace kesm2 {
namespace {

using kits::report::Band;
using kits::report::BandKind;
using kits::report::ControlKind;
using kits::report::Justify;
using kits::report::ReportControl;

// One band of the report. The `equate` is the key by which `kControls` and `kFamilies` name their
// band, so a band renamed here must be renamed in their rows and in the run's steps that look it
// up.
struct BandRow {
  const char* equate;
  BandKind kind;
  int x, y, width, height;
  // Set on `?PAGEFEED` alone. It is the last field because the builder sets it on the band
  // `addBand` returns instead of passing it in.
  bool pageBefore;
};

// A line of the layout's font (8 points) below a margin of 10: the height of the space band.
constexpr int kSpaceHeight = 10 + 8 * 1000 * 6 / 5 / 72;

// The `?SPACE` height works out in whole numbers: 8 * 1000 * 6 / 5 is 9600, divided by 72 gives
// 133, and the margin of 10 makes 143.
constexpr BandRow kBands[] = {
    {"?HEADER", BandKind::Header, 500, 500, 7677, 0, false},
    {"?DETAIL", BandKind::Detail, 0, 0, 7500, 0, false},
    {"?TOTALS", BandKind::Detail, 0, 0, 7500, 0, false},
    {"?SPACE", BandKind::Detail, 0, 0, 7500, kSpaceHeight, false},
    {"?PAGEFEED", BandKind::Detail, 0, 0, 7500, 0, true},
    {"?NODETAILS", BandKind::Detail, 0, 0, 7500, 0, false},
    {"?FOOTER", BandKind::Footer, 500, 10000, 7677, 750, false},
};

// What a fixed control shows.
enum class Shows { Constant, RunDate, RunTime, CompanyName, ReportTitle, Limit1, Formula, TotalText, ReportName, None };

// One control that exists once, whatever columns the view has. `shows` picks the variable it is
// bound to in `fixedUse`.
struct ControlRow {
  const char* band;
  const char* equate;
  ControlKind kind;
  int x, y, width, height;
  const char* picture;
  Justify justify;
  // Only the starting state: `placeReportLogo` uncovers `?IMAGE1` once it has a picture, and
  // `stepReadabilityBars` switches `?DBAR`, `?TBAR` and `?SBAR` line by line.
  bool hidden;
  Shows shows;
  const char* text;  // a constant's text; a Formula row's number
};

// The space band is an empty line as high as its dot would be; the page-feed band only starts a page.
// Their dots are laid out, hidden: nothing of either band reaches the page.
constexpr ControlRow kControls[] = {
    {"?HEADER", "?REPORTRUNDATE", ControlKind::String, 7000, 73, 615, 0, "@D1", Justify::Right, false, Shows::RunDate, ""},
    {"?HEADER", "?REPORTRUNTIME", ControlKind::String, 7000, 208, 615, 0, "@T3", Justify::Right, false, Shows::RunTime, ""},
    {"?HEADER", "?IMAGE1", ControlKind::Image, 0, 0, 0, 0, "", Justify::Left, true, Shows::None, ""},
    {"?HEADER", "?COMPANYNAME", ControlKind::String, 0, 73, 5000, 0, "@s40", Justify::Left, false, Shows::CompanyName, ""},
    {"?HEADER", "?REPORTTITLE", ControlKind::String, 0, 208, 5000, 0, "@s40", Justify::Left, false, Shows::ReportTitle, ""},
    {"?HEADER", "?LINE1", ControlKind::Line, 10, layout::kLine1Y, layout::kLine1Width, 0, "", Justify::Left, false, Shows::None, ""},
    {"?DETAIL", "?DBAR", ControlKind::Box, 0, 0, layout::kBarWidth, 63, "", Justify::Left, true, Shows::None, ""},
    {"?TOTALS", "?TBAR", ControlKind::Box, 10, 0, layout::kBarWidth, 104, "", Justify::Left, true, Shows::None, ""},
    {"?TOTALS", "?TOTALTEXT", ControlKind::String, 10, 31, 3000, 0, "@s50", Justify::Left, false, Shows::TotalText, ""},
    {"?TOTALS", "?LINE2", ControlKind::Line, 10, 10, layout::kLine1Width, 0, "", Justify::Left, false, Shows::None, ""},
    {"?SPACE", "?SBAR", ControlKind::Box, 0, 0, layout::kBarWidth, 115, "", Justify::Left, true, Shows::None, ""},
    {"?SPACE", "?STRING122", ControlKind::String, 0, 10, 100, 0, "", Justify::Left, true, Shows::Constant, "."},
    {"?PAGEFEED", "?STRING122:2", ControlKind::String, 0, 0, 100, 10, "", Justify::Left, true, Shows::Constant, "."},
    {"?NODETAILS", "?TBAR:2", ControlKind::Box, 10, 0, layout::kBarWidth, 104, "", Justify::Left, true, Shows::None, ""},
    {"?FOOTER", "?LIMIT1", ControlKind::String, 0, 0, 6500, 0, "@s255", Justify::Left, false, Shows::Limit1, ""},
    {"?FOOTER", "?FORMULA1", ControlKind::String, 0, 120, 6500, 0, "@s255", Justify::Left, false, Shows::Formula, "1"},
    {"?FOOTER", "?FORMULA2", ControlKind::String, 0, 240, 6500, 0, "@s255", Justify::Left, false, Shows::Formula, "2"},
    {"?FOOTER", "?FORMULA3", ControlKind::String, 0, 360, 6500, 0, "@s255", Justify::Left, false, Shows::Formula, "3"},
    {"?FOOTER", "?FORMULA4", ControlKind::String, 0, 480, 6500, 0, "@s255", Justify::Left, false, Shows::Formula, "4"},
    {"?FOOTER", "?PAGEPROMPT", ControlKind::String, 6781, 406, 375, 0, "", Justify::Left, false, Shows::Constant, "Page:"},
    {"?FOOTER", "?REPORTPAGENO", ControlKind::PageNumber, 7156, 406, 400, 0, "", Justify::Left, false, Shows::None, ""},
    {"?FOOTER", "?CREDITSTRING", ControlKind::String, 0, 610, 4000, 0, "", Justify::Left, false, Shows::Constant, kCreditLine},
    {"?FOOTER", "?MOD:REPORTNAME", ControlKind::String, 4500, 610, 3000, 0, "@s50", Justify::Right, false, Shows::ReportName, ""},
};

// The controls of the slots: one family per row, numbered 1 to `count` (the memo: one control).
enum class Family { Heading, Memo, Text, Numeric, Total, Check };
// There is no x here, because the builder works it out from the control's number and `width`.
struct FamilyRow {
  const char* band;
  const char* prefix;
  const char* suffix;  // ":2" for the subtotals-only band's twins
  Family family;
  // A count of 1 also means that the equate gets no number and, for a heading, that the variable
  // is `H[42]`.
  int count;
  // The width is also the step between neighbours: control n starts at 10 + (n - 1) * width, so
  // with 302 the third one stands at 614.
  int y, width, height;
  const char* picture;
  Justify justify;
  bool hidden;
};

// The ":2" rows are bound to the same variables as their twins, since `familyUse` ignores the
// suffix: a value put in `T[3]` shows in both `?T3` and `?T3:2`. `?H42` has a row of its own
// because the numbered headings stop at 40.
constexpr FamilyRow kFamilies[] = {
    {"?HEADER", "?H", "", Family::Heading, 40, layout::kHeadingY, 302, 0, "@s50", Justify::Left, false},
    {"?HEADER", "?H42", "", Family::Heading, 1, layout::kHeadingY, 302, 0, "@s50", Justify::Left, false},
    {"?DETAIL", "?PRINTSTRING", "", Family::Text, 20, 10, 302, 0, "@s100", Justify::Left, false},
    {"?DETAIL", "?PRINTMEMO", "", Family::Memo, 1, 10, 615, 2281, "", Justify::Left, false},
    {"?DETAIL", "?PRINTNUMERIC", "", Family::Numeric, 20, 10, 302, 0, "@n-21.2b", Justify::Right, false},
    {"?DETAIL", "?CHECK", "", Family::Check, 10, 10, 125, 125, "", Justify::Left, true},
    {"?TOTALS", "?T", "", Family::Total, 20, 31, 302, 0, "@n-21.2b", Justify::Right, false},
    {"?NODETAILS", "?T", ":2", Family::Total, 20, 31, 302, 0, "@n-21.2b", Justify::Right, false},
    {"?NODETAILS", "?PRINTSTRING", ":2", Family::Text, 20, 10, 302, 0, "@s100", Justify::Left, false},
    {"?NODETAILS", "?PRINTNUMERIC", ":2", Family::Numeric, 20, 10, 302, 0, "@n-21.2b", Justify::Right, false},
    {"?NODETAILS", "?PRINTMEMO", ":2", Family::Memo, 1, 10, 615, 2281, "", Justify::Left, false},
    {"?NODETAILS", "?CHECK", ":2", Family::Check, 10, 10, 125, 125, "", Justify::Left, true},
};

// Binds by address, so the variable must outlive the report. `CustomReportRun` declares `v` before
// `report`, which makes the report go first when the run is destroyed.
rt::FieldRef real(double& v) { return rt::FieldRef(rt::TypeCode::REAL, &v); }

rt::FieldRef familyUse(ReportValues& v, const FamilyRow& f, int n) {
  switch (f.family) {
    case Family::Heading:
      // In the `?H42` row n is 1, as it is for `?H1`; without the test on `count` both controls
      // would show heading 1.
      return rt::ref(v.H[static_cast<std::size_t>(f.count == 1 ? 42 : n)]);
    case Family::Memo:
      return rt::ref(v.PrintMemo);
    case Family::Text:
      return rt::ref(v.PrintString[static_cast<std::size_t>(n)]);
    case Family::Numeric:
      return real(v.PrintNumeric[static_cast<std::size_t>(n)]);
    case Family::Total:
      return real(v.T[static_cast<std::size_t>(n)]);
    case Family::Check:
      return rt::FieldRef(rt::TypeCode::BYTE, &v.Check[static_cast<std::size_t>(n)]);
  }
  // Every family returns from its own case above; this is for a value outside the enum.
  return {};
}

rt::FieldRef fixedUse(ReportValues& v, const ControlRow& c) {
  switch (c.shows) {
    case Shows::RunDate:
      return rt::FieldRef(rt::TypeCode::LONG, &v.ReportRunDate);
    case Shows::RunTime:
      return rt::FieldRef(rt::TypeCode::LONG, &v.ReportRunTime);
    case Shows::CompanyName:
      // This one and the report type name are globals, not part of `values`, so reports built from
      // different `values` still share them.
      return rt::ref(kesdata::COMPANYNAME);
    case Shows::ReportTitle:
      return rt::ref(v.ReportTitle);
    case Shows::Limit1:
      return rt::ref(v.Limit1);
    case Shows::Formula:
      // The row's text is read as a single digit: "3" gives `Formula[3]`. The array has room for 1
      // to 4, so a further footer line needs a larger `Formula` too.
      return rt::ref(v.Formula[static_cast<std::size_t>(c.text[0] - '0')]);
    case Shows::TotalText:
      return rt::ref(v.TotalText);
    case Shows::ReportName:
      return rt::ref(ReportTypeName);
    case Shows::Constant:
    case Shows::None:
      break;
  }
  // An empty binding: a constant prints the text the builder copies in, and lines, boxes, the
  // image and the page number show no variable.
  return {};
}

}  // namespace

// The name goes in as given with a blank on either side; `creditLineText` clips it first.
std::string editionCreditLine(std::string_view editionName) {
  return "Printed Using Marrowell " + std::string(editionName) + " Colvane Report Generator";
}

// Bands are made before controls, because each control is added to a band looked up by name. The
// run later finds the controls by equate to move, size and hide them, so the equates are an
// interface.
std::unique_ptr<kits::report::Report> buildCustomReportLayout(ReportValues& values) {
  auto report = std::make_unique<kits::report::Report>();
  report->x = 500;
  report->y = layout::kBodyY;
  report->width = 7500;
  // The body ends at 1604 + 8250 = 9854, just above the footer at 10000. `layOutPaper` replaces
  // height and footer position for other papers, so the two must be kept in step there as well.
  report->height = layout::kBodyHeight;
  // The size 8 is also assumed by `kSpaceHeight` and by `applyReportFont`, which moves `?LINE1` by
  // 20 for each point away from 8.
  report->font = {"Arial Narrow", 8, 0, 400};
  for (const BandRow& b : kBands) report->addBand(b.equate, b.kind, b.x, b.y, b.width, b.height).pageBefore = b.pageBefore;
  for (const ControlRow& row : kControls) {
    ReportControl c;
    c.equate = row.equate;
    c.kind = row.kind;
    c.x = row.x;
    c.y = row.y;
    c.width = row.width;
    c.height = row.height;
    c.picture = row.picture;
    c.justify = row.justify;
    c.hidden = row.hidden;
    c.use = fixedUse(values, row);
    // Only constants take the text. In a Formula row it is the line's number, which must not be
    // printed.
    if (row.shows == Shows::Constant) c.text = row.text;
    // A starting grey for the bars; `sizeReadabilityBars` puts the view's colour over it unless
    // the view has no bars.
    if (row.kind == ControlKind::Box) c.fillColor = c.lineColor = 0xC0C0C0;
    report->add(report->band(row.band), std::move(c));
  }
  for (const FamilyRow& f : kFamilies) {
    for (int n = 1; n <= f.count; ++n) {
      ReportControl c;
      // "?T", 3 and ":2" make `?T3:2`, while a family of one joins prefix and suffix only, as in
      // `?PRINTMEMO:2`.
      c.equate = f.count == 1 ? std::string(f.prefix) + f.suffix : f.prefix + std::to_string(n) + f.suffix;
      c.kind = f.family == Family::Memo ? ControlKind::Text : f.family == Family::Check ? ControlKind::Check : ControlKind::String;
      // The layout stands the controls of the slots side by side; the run places those a view uses.
      c.x = 10 + (n - 1) * f.width;
      c.y = f.y;
      c.width = f.width;
      c.height = f.height;
      c.picture = f.picture;
      c.justify = f.justify;
      c.hidden = f.hidden;
      c.use = familyUse(values, f, n);
      report->add(report->band(f.band), std::move(c));
    }
  }
  return report;
}

}  // namespace kesm2
