// The library's report-builder style.
#include "kesm2/frame/report_builder_style.h"

#include <algorithm>
#include <array>

#include "platform/runtime/window/operator.h"

namespace kesm2 {

namespace {

// Control types coloured, and the types of parent under which they are.
constexpr std::array kColouredTypes{rt::create::String, rt::create::Prompt, rt::create::Option,
                                    rt::create::Check,  rt::create::Group,  rt::create::Radio};
constexpr std::array kColouredParents{rt::create::Option, rt::create::Group, rt::create::Tab};
// Keys the formatter window alerts for the kit.
constexpr std::array kFormatterKeys{1024, 121};
constexpr int kAltAlone = 1024;
constexpr int kAltF = rt::key::Alt + 'F';  // 1094

template <class Array>
bool contains(const Array& a, int v) {
  return std::find(a.begin(), a.end(), v) != a.end();
}

}  // namespace

void ReportBuilderStyle::Init() {
  kits::CFRBStyle::Init();
  ENTRYCONTROLSCOLOR = kEntryControlsColour;
  LISTCONTROLSCOLOR = kListControlsColour;
  APPFRAMEBACKIMAGE = "~FRBmainback.gif";
  OTHERWINBACKIMAGE = "~FRBwinback.gif";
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
  // The suite opens an empty "Wait" window for the length of this call; headless, it would only hand the
  // window being set up a focus event when it closed, so it is left out.
  for (int n : ControlsToColour(window)) window.control(n).color = kWindowBackgroundColour;
}

rt::Byte ReportBuilderStyle::TakeEvent(std::string_view procedureName) {
  kits::CFRBStyle::TakeEvent(procedureName);
  // In the formatter window on the main thread the Alt key alone reaches the menu: Alt becomes F10, and
  // F10 becomes Alt+F, one pressed key at a time.
  if (procedureName != kReportFormatterWindow || rt::threadNumber() != 1) return 0;
  rt::Window* window = rt::frontWindow();
  if (!window || !window->event().is(rt::ev::AlertKey)) return 0;
  if (window->event().keyCode == kAltAlone) window->pressKey(rt::key::F10);
  else if (window->event().keyCode == rt::key::F10) window->pressKey(kAltF);
  return 0;
}

void ReportBuilderStyle::Kill(std::string_view procedureName) { kits::CFRBStyle::Kill(procedureName); }

}  // namespace kesm2
