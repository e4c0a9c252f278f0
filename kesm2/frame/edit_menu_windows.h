// The windows that offer the edit menu (EditContextMenu): a fixed choice of each window procedure, kept in
// one table (editMenuOffered). The window of such a procedure registers the right mouse button and, on its
// click, opens the menu; a result of 0 or more ends the handling of the click, -1 lets the window handle
// it as usual. No window does this itself: a window manager of this library offers the menu through
// LibraryWindow, a procedure that runs its own accept loop through WindowServices (window_services.h).
#pragma once
#include <string_view>

#include "platform/classlib/window/windowmanager.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

// Whether the window procedure of this name offers the edit menu.
bool editMenuOffered(std::string_view procedure);

// The edit menu of one window procedure's window: nothing at all when the procedure does not offer it.
class EditMenuUse {
 public:
  explicit EditMenuUse(std::string_view procedure) : offered_(editMenuOffered(procedure)) {}
  bool Offered() const { return offered_; }
  // Registers the right mouse button on the window.
  void Register(rt::Window& window) const;
  // Whether the window's current event was a right click that the menu took (an action carried out, or a
  // control that is no entry): the window then does nothing more with it.
  bool TakeEvent(rt::Window& window) const;

 private:
  bool offered_;
};

// The edit menu as a part of a window managed by abc::WindowManager: it registers the right button with
// the window's alerts and sees every event before the window's own operations.
class EditMenuComponent : public abc::WindowComponent {
 public:
  // Adds itself to the window manager.
  explicit EditMenuComponent(abc::WindowManager& manager);
  void SetAlerts() override;
  int TakeEvent() override;

 private:
  abc::WindowManager& manager_;
  EditMenuUse menu_;
};

}  // namespace kesm2
