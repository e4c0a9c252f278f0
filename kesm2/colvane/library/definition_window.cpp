// DefinitionWindow: icon, spell checker and close protocol of the definition dialogs.
#include "kesm2/colvane/library/definition_window.h"

#include "platform/kesdata/globals.h"

namespace kesm2 {

int DefinitionWindow::Init() {
  const int level = LibraryWindow::Init();
  if (level != abc::LevelBenign || Dead) return level;
  if (kesdata::GENERIC) Win().icon = "WendColvane.ico";
  spell_.Init(Win());
  return level;
}

int DefinitionWindow::TakeEvent() {
  if (spell_.TakeEvent(Win(), Event())) return abc::LevelBenign;
  if (Event().is(rt::ev::CloseWindow) && kesdata::WE_CantCloseNow) {
    kesdata::WE_MustClose = 1;
    return abc::LevelNotify;
  }
  return LibraryWindow::TakeEvent();
}

}  // namespace kesm2
