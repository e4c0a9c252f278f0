// The window manager of this library's window procedures: while its window opens it hands the window to
// the library's report-builder style object, as every window of the library does.
#pragma once
#include "platform/classlib/window/windowmanager.h"

namespace kesm2 {

class LibraryWindow : public abc::WindowManager {
 public:
  using abc::WindowManager::WindowManager;
  void Open() override;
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
