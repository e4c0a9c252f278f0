// The window manager of the definition window and its dialogs: what every one of them does beside its
// own work: the private-label icon, F7 for the spell checker, and the close protocol (while the suite
// says no window may close now, a close request only marks that one must close).
#pragma once
#include "kesm2/frame/library_window.h"
#include "platform/kits/spell/jspell.h"

namespace kesm2 {

class DefinitionWindow : public LibraryWindow {
 public:
  using LibraryWindow::LibraryWindow;
  int Init() override;
  int TakeEvent() override;

 private:
  kits::SpellChecker spell_;
};

}  // namespace kesm2
