// KeyNavigator: lets a user move through a window's controls with Enter and the arrow keys as with Tab and
// Shift+Tab. Every window procedure owns one; it handles events only once Init has run, which happens as
// the last step of the window's Init in the window procedures listed in navigatorActive(), and in no
// other. The list is the one place that decides: a window manager of this library owns its navigator
// (LibraryWindow), and a procedure that runs its own accept loop has it among its WindowServices
// (window_services.h).
#pragma once
#include <string_view>
#include <vector>

#include "platform/classlib/window/windowmanager.h"
#include "platform/runtime/core/types.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

// Key codes the navigator feeds besides Tab and Shift+Tab: Shift+Enter, and the Shift key with the Shift
// flag (0x110).
inline constexpr int kShiftEnter = 0x10D;
inline constexpr int kShiftShiftKey = 0x110;

class KeyNavigator {
 public:
  KeyNavigator() { Construct(); }
  virtual ~KeyNavigator() { Destruct(); }

  // Virtual operations in slot order.
  // Registers the navigator's keys in alert slots 251-255 of every control of the window that is not
  // excluded, by the control's type; then Inited := 1.
  virtual void Init(rt::Window& window);
  // 1 when the event was the navigator's (the window then skips its own handling of it), else 0.
  virtual rt::Byte TakeEvent();

  void Construct();
  void Destruct();
  // Feeds one key to the window (handled after the current event).
  void PressKey(int key);
  // Adds a control number to ExcludedControl unless it is there already (kept ascending).
  void AddExcludedControl(int control);

  std::vector<rt::UShort> ExcludedControl;
  rt::Byte Inited = 0;

 private:
  bool excluded(int control) const;
  rt::Window* window_ = nullptr;
};

// Whether the window procedure of this name uses its navigator (initialises it).
bool navigatorActive(std::string_view procedure);

// The navigator as a part of a window managed by abc::WindowManager: it initialises the navigator at the
// end of the window's Init when the manager's procedure is one that uses it, and sees every event before
// the window's own operations. Controls to exclude are added through Navigator() before the window's
// Init ends.
class NavigatorComponent : public abc::WindowComponent {
 public:
  // Adds itself to the window manager.
  explicit NavigatorComponent(abc::WindowManager& manager);
  KeyNavigator& Navigator() { return navigator_; }
  bool Active() const { return active_; }

  void Opened() override;
  int TakeEvent() override;

 private:
  abc::WindowManager& manager_;
  KeyNavigator navigator_;
  bool active_;
};

}  // namespace kesm2
