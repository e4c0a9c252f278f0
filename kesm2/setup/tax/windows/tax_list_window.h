// The window manager of the sales-tax lists: the Insert key presses the list's "&Add" (?INSERT) and
// ?CLOSE closes the window.
#pragma once
#include "kesm2/frame/library_window.h"

namespace kesm2 {

class TaxListWindow : public LibraryWindow {
 public:
  using LibraryWindow::LibraryWindow;

  int Init() override {
    int level = abc::WindowManager::Init();
    if (level == abc::LevelBenign) Win().alert(rt::key::Insert);
    return level;
  }

  int TakeEvent() override {
    const rt::Event& e = Event();
    if (e.is(rt::ev::AlertKey) && e.keyCode == rt::key::Insert && e.control == 0) {
      if (Win().find("?INSERT")) Win().post(rt::ev::Accepted, "?INSERT");
      return abc::LevelBenign;
    }
    return abc::WindowManager::TakeEvent();
  }

  int TakeAccepted() override {
    if (Event().on("?CLOSE")) Win().post(rt::ev::CloseWindow);
    return abc::WindowManager::TakeAccepted();
  }
};

}  // namespace kesm2
