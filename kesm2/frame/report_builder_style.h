// The library's style for the report-builder kit (ReportBuilderStyle, derived from the kit's CFRBStyle),
// which every window of the library is handed while it opens, and FRBEditText, the editor the kit opens
// for the text of a report-form text object.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/reportbuilder/frb_style.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

// The system colour of window backgrounds (COLOR:BTNFACE-style system colour 5).
inline constexpr long kWindowBackgroundColour = 0x80000005;
// The colours Init gives the kit's entry and list controls (0x00BBGGRR).
inline constexpr long kEntryControlsColour = 0xFFFFF0;
inline constexpr long kListControlsColour = 0xFFF0F0;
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
  // In the formatter window, on thread 1 only: an alerted Alt alone (1024) presses F10, F10 presses Alt+F.
  // Always answers 0: event processing goes on.
  rt::Byte TakeEvent(std::string_view procedureName) override;
  void Kill(std::string_view procedureName) override;

  // The controls of a window that SetupWindow colours, by number.
  static std::vector<int> ControlsToColour(const rt::Window& window);

};

// The kit's edit-text procedure (export FRBEDITTEXT@FRsb8CDESKTOP): the window "Edit text" with the tabs
// "Plain text" and "Rich Text", both bound to the caller's text, so every edit lands in it. It opens on
// "Rich Text" when the text begins "{\rtf" (case counts), else on "Plain text", whose control takes the font
// of the object edited (the desktop's kind 1 a text object, 2 a band). "Name search" writes the controls
// back and calls the desktop's name search with the text and the shown control (3 plain, 5 rich). "Close"
// answers Completed, or Cancelled when GLOBALREQUEST held 4 on entry. The position is restored under
// "FRBEditText" every time, whatever PRESERVEWINDOWLOCATIONS says.
void FRBEditText(std::string& text, kits::CDesktop& desktop);

inline constexpr std::string_view kEditTextTitle = "Edit text";
// The font of the plain-text control: the text object's (kind 1) or the band's (kind 2) through their five
// getters; nullopt for any other kind (the font stays as designed).
std::optional<rt::TextFont> EditedObjectFont(const kits::CDesktop& desktop);

}  // namespace kesm2
