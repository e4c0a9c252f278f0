// The shared window services of a window procedure that runs its own accept loop, as LibraryWindow gives
// them to a window manager of this library: the procedure's keyboard navigator and its edit menu, each on
// when the procedure is one that uses it (navigatorActive, editMenuOffered), and nothing otherwise.
//
//   WindowServices services(w, "TailorCurrentPeriod");
//   services.Navigator().AddExcludedControl(w.number("?OK"));
//   services.Start();                      // once the window's controls are made
//   while (auto e = w.accept()) {
//     if (services.TakeEvent()) continue;  // a key the navigator moved on, a right click the menu took
//     ...
#pragma once
#include <string_view>

#include "kesm2/frame/edit_menu_windows.h"
#include "kesm2/frame/key_navigator.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

class WindowServices {
 public:
  WindowServices(rt::Window& window, std::string_view procedure);
  // Controls that keep Enter and the arrows to themselves are excluded through it before Start.
  KeyNavigator& Navigator() { return navigator_; }
  // Registers the services' keys on the window: called once its controls are made.
  void Start();
  // Whether the window's current event was the services' (the loop then does nothing more with it).
  bool TakeEvent();

 private:
  rt::Window& window_;
  KeyNavigator navigator_;
  bool navigatorActive_;
  EditMenuUse menu_;
};

}  // namespace kesm2
