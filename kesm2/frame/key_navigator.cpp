// The keyboard navigator: its key table by control type and its event handling.
#include "kesm2/frame/key_navigator.h"

#include <algorithm>
#include <array>

namespace kesm2 {

namespace {

namespace create = rt::create;
namespace key = rt::key;

// Turns Enter and the arrow keys into moves between a window's controls. Init walks the controls
// and alerts keys on each by its type, as keyTable lists them; TakeEvent answers such an alert by
// putting Tab, Shift+Tab or other keys into the window's queue. A control must be excluded before
// Init to get no alerts, since Init reads the list once, while TakeEvent checks it on each alert.
// NavigatorComponent ties this to a window manager and runs Init only for the listed procedures.
struct Registration {
  int key;
  int slot;
  bool singleLineOnly = false;  // text boxes: only when the box is single-line
};

struct TypeKeys {
  int type;
  std::vector<Registration> keys;
};

// The keys registered on a control, by its type; any other type gets none.
const std::vector<TypeKeys>& keyTable() {
  // A key added here also needs a case in TakeEvent, which handles Enter and the four arrows;
  // another key would be alerted and then answered with 0.
  static const std::vector<TypeKeys> table{
      {create::Text, {{key::Enter, 254}, {key::Down, 253, true}, {key::Up, 255, true}}},
      {create::Rtf, {{key::Enter, 254}, {key::Down, 253, true}, {key::Up, 255, true}}},
      {create::Spin, {{key::Enter, 254}}},
      {create::Entry, {{key::Down, 253}, {key::Enter, 254}, {key::Up, 255}}},
      {create::Combo, {{key::Enter, 255}}},
      {create::DropCombo, {{key::Enter, 255}}},
      {create::List, {{key::Enter, 253}, {key::Right, 254}, {key::Left, 255}}},
      {create::DropList, {{key::Enter, 253}, {key::Right, 254}, {key::Left, 255}}},
      {create::Button, {{key::Up, 252}, {key::Down, 253}, {key::Right, 254}, {key::Left, 255}}},
      {create::Radio, {{key::Enter, 251}}},
      {create::Check, {{key::Enter, 251}, {key::Up, 252}, {key::Down, 253}, {key::Right, 254}, {key::Left, 255}}},
  };
  return table;
}

// The window procedures whose navigator is active.
constexpr std::array<std::string_view, 26> kActiveProcedures{
    "UpdateCRLimits",     "ExportSettings",     "ChangeFieldAttributes", "UpdateZipTaxImport",
    "SelectLogoFile",     "UpdatePRPostings",   "UpdateDirectDepositSettings", "SetupOptionsSO",
    "SetupOptionsPO",     "SetupOptionsMisc",   "SetupOptionsJC",        "SetupOptionsIN",
    "SetupOptionsGL",     "SetupOptionsEQ",     "SetupOptionsCS",        "SetupOptionsCC",
    "SetupOptionsAR",     "SetupOptionsAP",     "UpdateTaxStates",       "UpdateARTCode",
    "LienWaiverSetup",    "TailorCurrentPeriod", "SetupCompany",         "ChangeGLExceptionsDetail",
    "SetupVAT",           "ForceJCDefaults",
};

}  // namespace

// With Inited 0 and no window, TakeEvent answers 0 and PressKey does nothing until Init runs.
void KeyNavigator::Construct() {
  ExcludedControl.clear();
  Inited = 0;
  window_ = nullptr;
}

void KeyNavigator::Destruct() {
  ExcludedControl.clear();
  ExcludedControl.shrink_to_fit();
  // Without a window TakeEvent answers 0, even though Inited is not reset here.
  window_ = nullptr;
}

// The binary search needs the list sorted, which AddExcludedControl sees to; both narrow the
// number to UShort in the same way, so they compare equal values.
bool KeyNavigator::excluded(int control) const {
  return std::binary_search(ExcludedControl.begin(), ExcludedControl.end(), static_cast<rt::UShort>(control));
}

void KeyNavigator::AddExcludedControl(int control) {
  auto value = static_cast<rt::UShort>(control);
  // Finds the first entry not below the value: adding 7 to {3, 9} inserts it before 9, and adding
  // 9 again changes nothing.
  auto at = std::lower_bound(ExcludedControl.begin(), ExcludedControl.end(), value);
  if (at == ExcludedControl.end() || *at != value) ExcludedControl.insert(at, value);
}

void KeyNavigator::Init(rt::Window& window) {
  window_ = &window;
  // The test n >= 1 ends the loop at once when the first control number is 0.
  for (int n = window.firstControl(); n >= 1 && n <= window.lastControl(); ++n) {
    if (excluded(n)) continue;
    rt::Control& c = window.control(n);
    for (const TypeKeys& row : keyTable()) {
      if (row.type != c.typeCode()) continue;
      for (const Registration& r : row.keys)
        if (!r.singleLineOnly || c.singleLine) c.alert(r.key, r.slot);
    }
  }
  Inited = 1;
}

rt::Byte KeyNavigator::TakeEvent() {
  if (!Inited || !window_) return 0;
  const rt::Event& e = window_->event();
  // An event with control 0 belongs to no control, so it is dropped before the control is looked
  // up.
  if (e.control == 0 || !e.is(rt::ev::AlertKey)) return 0;
  if (excluded(e.control)) return 0;
  const rt::Control& c = window_->control(e.control);
  switch (e.keyCode) {
    case key::Enter:
      if (c.typeCode() == create::Text) {
        if (c.singleLine) PressKey(key::Tab);
        PressKey(kShiftEnter);
        PressKey(kShiftShiftKey);
      } else if (c.typeCode() == create::Rtf) {
        PressKey(kShiftEnter);
        PressKey(kShiftShiftKey);
      } else {
        // On the other types Enter acts as Tab: in an entry it moves the focus on.
        PressKey(key::Tab);
      }
      break;
    case key::Up:
    case key::Left:
      PressKey(key::ShiftTab);
      break;
    case key::Down:
    case key::Right:
      PressKey(key::Tab);
      break;
    default:
      // No key has been pressed on this path, and 0 leaves the event to the window.
      return 0;
  }
  return 1;
}

// Every key, Shift+Tab included, goes to the window's key queue: the window runtime moves the focus
// backwards on Shift+Tab itself, so no keyboard events of the desktop are needed.
void KeyNavigator::PressKey(int keyCode) {
  if (window_) window_->pressKey(keyCode);
}

bool navigatorActive(std::string_view procedure) {
  return std::find(kActiveProcedures.begin(), kActiveProcedures.end(), procedure) != kActiveProcedures.end();
}

NavigatorComponent::NavigatorComponent(abc::WindowManager& manager)
    : manager_(manager), active_(navigatorActive(manager.Procedure())) {
  manager.AddItem(*this);
}

void NavigatorComponent::Opened() {
  // Init waits for the opened window because it reads the controls' numbers and types. In a
  // procedure that is not listed it is skipped, so the navigator alerts no keys there.
  if (active_) navigator_.Init(manager_.Win());
}

// A key the navigator has answered goes no further; otherwise the window handles the event as
// usual.
int NavigatorComponent::TakeEvent() { return navigator_.TakeEvent() ? abc::LevelNotify : abc::LevelBenign; }

}  // namespace kesm2
