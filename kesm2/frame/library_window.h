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

}  // namespace kesm2
