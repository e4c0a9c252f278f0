// The windows that offer the edit menu, and the menu's part in them.
#include "kesm2/frame/edit_menu_windows.h"

#include <algorithm>
#include <array>

#include "kesm2/frame/edit_context_menu.h"
#include "platform/runtime/window/keys.h"

namespace kesm2 {

namespace {

// The window procedures that offer the edit menu.
constexpr std::array<std::string_view, 24> kMenuProcedures{
    "UpdateCRLimits",  "UpdatePDSubDet",     "UpdatePDSub",      "UpdatePunchList",  "UpdatePDCalls",
    "UpdatePDRFI",     "UpdatePRPostings",   "SetupOptionsSO",   "SetupOptionsPO",   "SetupOptionsMisc",
    "SetupOptionsJC",  "SetupOptionsIN",     "SetupOptionsGL",   "SetupOptionsEQ",   "SetupOptionsCS",
    "SetupOptionsCC",  "SetupOptionsAR",     "SetupOptionsAP",   "UpdateZipTaxImport", "UpdateTaxStates",
    "UpdateARTCode",   "LienWaiverSetup",    "TailorCurrentPeriod", "SetupCompany",
};

}  // namespace

// The comparison is exact, letter case included: "SetupCompany" is found, "SETUPCOMPANY" is not.
bool editMenuOffered(std::string_view procedure) {
  return std::find(kMenuProcedures.begin(), kMenuProcedures.end(), procedure) != kMenuProcedures.end();
}

void EditMenuUse::Register(rt::Window& window) const {
  // A right button that is already alerted is left as it is, so a repeated call adds no second
  // alert.
  if (offered_ && !window.alerted(rt::key::MouseRight)) window.alert(rt::key::MouseRight);
}

bool EditMenuUse::TakeEvent(rt::Window& window) const {
  if (!offered_) return false;
  const rt::Event& e = window.event();
  if (!e.is(rt::ev::AlertKey) || e.keyCode != rt::key::MouseRight) return false;
  // Result 0 counts as taken even when no text changed, as on a focused button; -1 leaves the
  // click to the window.
  return EditContextMenu() >= 0;
}

// AddItem hands the manager a reference to this object, so the component must stay at its address
// and live as long as the manager uses it.
EditMenuComponent::EditMenuComponent(abc::WindowManager& manager) : manager_(manager), menu_(manager.Procedure()) {
  manager.AddItem(*this);
}

void EditMenuComponent::SetAlerts() { menu_.Register(manager_.Win()); }

// LevelNotify ends the handling of the event, LevelBenign lets it go on.
int EditMenuComponent::TakeEvent() { return menu_.TakeEvent(manager_.Win()) ? abc::LevelNotify : abc::LevelBenign; }

}  // namespace kesm2
