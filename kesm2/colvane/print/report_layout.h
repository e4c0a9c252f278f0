// The custom report's layout P84$REPORT: the bands and controls every view prints on, in 1/1000 inch on
// Letter paper, portrait, in "Arial Narrow" 8 points, each value control bound to the run's variable it
// shows. The run turns it into the view's layout (columns, font, paper, logo) before the first row.
#pragma once
#include <array>
#include <memory>

#include "platform/kits/report/report.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/types.h"

namespace kesm2 {

// The variables the report's controls show; arrays are indexed by number (element 0 unused).
struct ReportValues {
  rt::Long ReportRunDate = 0, ReportRunTime = 0;
  rt::Str<40> ReportTitle;
  std::array<rt::Str<50>, 43> H;             // headings of slots 1-40 and 42
  std::array<rt::Str<100>, 21> PrintString;  // text values 1-20
  std::array<double, 21> PrintNumeric{};     // numeric values 1-20
  rt::Str<300> PrintMemo;
  std::array<double, 21> T{};                // totals 1-20
  rt::Str<50> TotalText;
  std::array<rt::Byte, 11> Check{};          // check boxes 1-10
  rt::Str<1000> Limit1;
  std::array<rt::Str<256>, 5> Formula;       // footer lines 1-4
};

// The laid-out credit line, and the one of a private-label edition named `editionName`.
inline constexpr const char* kCreditLine = "Printed Using Marrowell Colvane Report Generator";
std::string editionCreditLine(std::string_view editionName);

// A new report of the layout, its controls bound to `values`, COMPANYNAME and the report type name.
std::unique_ptr<kits::report::Report> buildCustomReportLayout(ReportValues& values);

// The layout's numbers the run's set-up starts from.
namespace layout {
inline constexpr int kHeadingY = 844, kLine1Y = 1000, kLine1Width = 7469, kBarWidth = 7490;
inline constexpr int kRunDateX = 7000, kPagePromptX = 6781, kPageNumberX = 7156;
inline constexpr int kBodyY = 1604, kBodyHeight = 8250;
}  // namespace layout

}  // namespace kesm2
