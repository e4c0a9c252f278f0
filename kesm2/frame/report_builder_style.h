// The library's style for the report-builder kit (ReportBuilderStyle, derived from the kit's CFRBStyle),
// which every window of the library is handed while it opens, and FRBEditText, the editor the kit opens
// for the text of a report-form text object.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/reportbuilder/frb_style.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

// The system colour of window backgrounds (COLOR:BTNFACE-style system colour 5).
inline constexpr long kWindowBackgroundColour = 0x80000005;
// The report builder's formatter window, in which SetupWindow alerts two keys of the kit.
inline constexpr std::string_view kReportFormatterWindow = "FRB:ReportFormatterWindow";

class ReportBuilderStyle : public kits::CFRBStyle {
 public:
  // Virtual operations in slot order.
  void Init() override;
  // Called by every window procedure of the library while its window opens. Sets the defaults first when
  // they are not set; in the formatter window alerts keys 1024 and 121; gives every control of type 2, 10,
  // 11, 12, 13 or 21 whose parent is of type 11, 13 or 38 the background colour 0x80000005 (controls
  // without a parent are left alone).
  void SetupWindow(std::string_view procedureName, rt::Window& window) override;
  rt::Byte TakeEvent(std::string_view procedureName) override;
  void Kill(std::string_view procedureName) override;

  // The controls of a window that SetupWindow colours, by number.
  static std::vector<int> ControlsToColour(const rt::Window& window);

};

// The kit's edit-text procedure (export FRBEDITTEXT@FRsb8CDESKTOP): shows the text in a text box of its
// own window; OK gives the edited text back, Cancel or closing the window leaves it as it was.
void FRBEditText(std::string& text, kits::CDesktop& desktop);

// The window's title and control equates.
inline constexpr std::string_view kEditTextTitle = "Edit Text";

}  // namespace kesm2
