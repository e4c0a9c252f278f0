// The window manager of this library's window procedures: while its window opens it hands the window to
// the library's report-builder style object, as every window of the library does; and it owns the
// procedure's shared window services, which see every event first: the keyboard navigator, started at the
// end of the window's Init when the procedure is one that uses it (navigatorActive), and the edit menu on
// the right button when the procedure is one that offers it (editMenuOffered).
#pragma once
#include <string>

#include "kesm2/frame/edit_menu_windows.h"
#include "kesm2/frame/key_navigator.h"
#include "platform/classlib/window/windowmanager.h"

namespace kesm2 {

class LibraryWindow : public abc::WindowManager {
 public:
  LibraryWindow(rt::Window& window, std::string procedure);
  void Open() override;
  // The procedure's navigator: controls that keep Enter and the arrows to themselves are excluded
  // through it before the window's Init ends.
  KeyNavigator& Navigator() { return navigator_.Navigator(); }

 private:
  NavigatorComponent navigator_;
  EditMenuComponent editMenu_;
};

// A library window whose work starts at its "?Proceed" button and which its "?Cancel" button closes. Its
// controls are made by build() as it opens; an accepted button first takes the controls' values, then
// Proceed runs proceed().
class ProceedCancelWindow : public LibraryWindow {
 public:
  using LibraryWindow::LibraryWindow;
  void Open() override;
  int TakeAccepted() override;

 protected:
  virtual void build() = 0;
  virtual void proceed() = 0;
};

}  // namespace kesm2
