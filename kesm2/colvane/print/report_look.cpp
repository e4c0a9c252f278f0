// The view's look on paper: its font on the controls that take it, its paper and orientation, and the
// readability bars on three printed lines of every six.
#include <string>

#include "kesm2/colvane/print/print_run.h"
#include "platform/kesdata/files/crheader.h"

namespace kesm2 {
namespace {

using kits::report::Font;
using kits::report::ReportControl;

// The controls that take the view's whole font, and those that keep the layout's size.
bool takesWholeFont(const std::string& eq) {
  if (eq.find(':') != std::string::npos) return false;  // the subtotals-only band keeps the layout's font
  for (const char* prefix : {"?H", "?PRINTSTRING", "?PRINTNUMERIC", "?T"}) {
    const std::string_view p(prefix);
    if (eq.size() > p.size() && eq.starts_with(p) &&
        eq.find_first_not_of("0123456789", p.size()) == std::string::npos)
      return true;
  }
  return eq == "?PRINTMEMO" || eq == "?TOTALTEXT";
}
bool takesFontButSize(const std::string& eq) {
  for (const char* e : {"?REPORTRUNDATE", "?COMPANYNAME", "?REPORTRUNTIME", "?REPORTTITLE", "?LIMIT1", "?REPORTPAGENO",
                        "?PAGEPROMPT", "?FORMULA1", "?FORMULA2", "?FORMULA3", "?FORMULA4", "?CHECK1", "?CHECK2",
                        "?CHECK3", "?CHECK4", "?CHECK5"})
    if (eq == e) return true;
  return false;
}

// One paper layout: the numbers of a row; 0 leaves the layout's value.
struct PaperLayout {
  const char* paper;
  bool landscape;
  int paperCode;
  int reportWidth, reportHeight, footerY, detailWidth, shift;
};

constexpr PaperLayout kPaperLayouts[] = {
    {"Letter", true, 0, 10000, 5750, 7500, 10000, 2500},
    {"Ledger", false, kits::report::paper::Ledger, 0, 14250, 16000, 0, 0},
    {"Ledger", true, kits::report::paper::Ledger, 16000, 0, 0, 16000, 8500},
    {"Legal", false, kits::report::paper::Legal, 0, 11250, 13000, 0, 0},
    {"Legal", true, kits::report::paper::Legal, 13000, 5750, 7500, 13000, 5500},
};

constexpr long kNoBars = -1;

// The controls at the right of the header and footer, moved to the right margin of a wider page: the run
// date and time, the page number and, so that it ends where the page's body ends, the report type.
constexpr const char* kShiftedRight[] = {"?REPORTRUNDATE", "?REPORTRUNTIME", "?PAGEPROMPT", "?REPORTPAGENO",
                                         "?MOD:REPORTNAME"};

}  // namespace

void CustomReportRun::applyReportFont() {
  const Font viewFont{kesdata::CRH.Typeface.clip(), static_cast<int>(kesdata::CRH.FontSize),
                      static_cast<long>(kesdata::CRH.FontColor), static_cast<int>(kesdata::CRH.FontStyle)};
  for (const auto& band : report->bands()) {
    for (const auto& cp : band->controls) {
      ReportControl& c = *cp;
      if (takesWholeFont(c.equate)) {
        c.font = viewFont;
      } else if (takesFontButSize(c.equate)) {
        c.font.name = viewFont.name;
        c.font.color = viewFont.color;
        c.font.style = viewFont.style;
        c.font.size = report->font.size;
      } else if (c.equate == "?CREDITSTRING") {
        c.font.color = viewFont.color;
      } else if (c.equate == "?LINE1" || c.equate == "?LINE2") {
        c.lineColor = viewFont.color;
      }
    }
  }
  if (viewFont.size != 8) report->control("?LINE1").y = layout::kLine1Y + (viewFont.size - 8) * 20;
}

void CustomReportRun::layOutPaper() {
  const std::string paperName = kesdata::CRH.Paper.clip();
  const bool landscape = kesdata::CRH.Orientation.clip() == "L";
  const PaperLayout* row = nullptr;
  for (const PaperLayout& p : kPaperLayouts)
    if (p.landscape == landscape && (paperName == p.paper || (std::string_view(p.paper) == "Letter" &&
                                                                 paperName != "Legal" && paperName != "Ledger")))
      row = &p;
  if (!row) return;  // Letter portrait: the layout stands
  kits::report::Report& r = *report;
  kits::report::Band& header = r.band("?HEADER");
  const int savedReportY = r.y;
  if (row->paperCode) r.paperCode = row->paperCode;
  if (landscape) r.landscape = true;
  if (row->reportWidth) r.width = row->reportWidth;
  if (row->reportHeight) r.height = row->reportHeight;
  const int savedHeaderX = header.x;
  if (row->footerY) r.band("?FOOTER").y = row->footerY;
  if (row->detailWidth) r.band("?DETAIL").width = row->detailWidth;
  if (row->shift)
    for (const char* eq : kShiftedRight) r.control(eq).x += row->shift;
  if (landscape) {
    header.x = savedHeaderX;
    r.y = savedReportY;
    r.x = savedHeaderX;
  }
}

void CustomReportRun::sizeReadabilityBars() {
  const long colour = kesdata::CRH.ReadabilityBars;
  if (colour == kNoBars) return;
  const int size = static_cast<int>(kesdata::CRH.FontSize);
  const int width = report->control("?LINE1").width;
  for (const char* eq : {"?DBAR", "?SBAR", "?TBAR", "?TBAR:2"}) {
    ReportControl& bar = report->control(eq);
    const std::string_view e(eq);
    bar.height = size * 18 + (e.starts_with("?TBAR") ? 31 : 0);
    bar.width = width;
    bar.fillColor = bar.lineColor = colour;
  }
}

void CustomReportRun::stepReadabilityBars() {
  if (kesdata::CRH.ReadabilityBars == kNoBars) return;
  ++BarCounter;
  const bool show = BarCounter <= 3;
  if (!show && BarCounter == 6) BarCounter = 0;
  for (const char* eq : {"?DBAR", "?TBAR", "?SBAR"}) report->control(eq).hidden = !show;
}

}  // namespace kesm2
