// The library's report-builder style.
#include "kesm2/frame/report_builder_style.h"

#include <algorithm>
#include <array>

namespace kesm2 {

namespace {

// Control types coloured, and the types of parent under which they are.
constexpr std::array kColouredTypes{rt::create::String, rt::create::Prompt, rt::create::Option,
                                    rt::create::Check,  rt::create::Group,  rt::create::Radio};
constexpr std::array kColouredParents{rt::create::Option, rt::create::Group, rt::create::Tab};
// Keys the formatter window alerts for the kit.
constexpr std::array kFormatterKeys{1024, 121};

template <class Array>
bool contains(const Array& a, int v) {
  return std::find(a.begin(), a.end(), v) != a.end();
}

}  // namespace

void ReportBuilderStyle::Init() {
  kits::CFRBStyle::Init();
  INITIALIZED = 1;
}

std::vector<int> ReportBuilderStyle::ControlsToColour(const rt::Window& window) {
  std::vector<int> out;
  for (int n = window.firstControl(); n >= 1 && n <= window.lastControl(); ++n) {
    const rt::Control& c = window.control(n);
    if (c.parent <= 0 || c.parent > window.lastControl()) continue;
    if (contains(kColouredTypes, c.typeCode()) && contains(kColouredParents, window.control(c.parent).typeCode()))
      out.push_back(n);
  }
  return out;
}

void ReportBuilderStyle::SetupWindow(std::string_view procedureName, rt::Window& window) {
  kits::CFRBStyle::SetupWindow(procedureName, window);
  if (!INITIALIZED) Init();
  if (procedureName == kReportFormatterWindow)
    for (int key : kFormatterKeys) window.alert(key);
  for (int n : ControlsToColour(window)) window.control(n).color = kWindowBackgroundColour;
}

rt::Byte ReportBuilderStyle::TakeEvent(std::string_view procedureName) {
  return kits::CFRBStyle::TakeEvent(procedureName);
}

void ReportBuilderStyle::Kill(std::string_view procedureName) { kits::CFRBStyle::Kill(procedureName); }

}  // namespace kesm2
