// The setup hubs: windows of buttons, each of which writes its LogSetupAction row (when activity logging
// is on) and then opens its window by exported name, waiting until it closes. A hub is data (its buttons)
// read by one engine.
#pragma once
#include <span>
#include <string_view>

#include "platform/kesdata/setup_rights.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

struct HubButton {
  std::string_view equate;
  std::string_view caption;
  std::string_view icon = {};
  std::string_view secondIcon = {};  // the icon of the "Institutio" icon set; blank: unchanged
  std::string_view action = {};      // blank: no log row
  std::string_view opens = {};       // the export it calls; blank: a button of the hub's own
};

// The buttons of the options hub, in window order.
std::span<const HubButton> setupOptionsButtons();
// The buttons of the payroll setup hub, in window order.
std::span<const HubButton> payrollSetupButtons();

// The hub's buttons added to a window one under the other (module buttons of the options hub with the
// leading blanks that leave room for their icon).
void addHubButtons(rt::Window& w, std::span<const HubButton> buttons, bool leadingBlanks);
// The private-label edition: "?JC" hidden, the buttons after it each in the place of the one before,
// "?CLOSE" up by one pitch and the window one pitch shorter.
void closeUpForPrivateLabel(rt::Window& w);
// The "Institutio" icon set gives the module buttons their second icons; any other value keeps them.
void applyIconSet(rt::Window& w, std::string_view iconSet);

// The rights of a user's USERFILE row the setup windows read (the one reading of them, kesdata's).
using kesdata::kCostCodeRightField;
using kesdata::kPayrollSetupRightField;
using kesdata::kSetupRightField;
using kesdata::readSetupRights;
using kesdata::SetupRights;

// How far the private-label edition moves the buttons below the missing Job Costing button, in dialog units.
inline constexpr int kButtonPitch = 22;

}  // namespace kesm2
