// The spell checker kit stand-in.
#include "platform/kits/spell/jspell.h"

#include <mutex>

#include "platform/runtime/window/dialogs.h"

namespace kits {

namespace {

// Keeps one program folder for the whole process behind a mutex and builds settings file names
// from it. On a window, Init alerts F7, TakeEvent picks that key out of the events and hands the
// focused control to CheckControl, which shows the completion message. The calls that do something
// leave a record in one shared log.
std::mutex& pathMutex() {
  static std::mutex m;
  return m;
}
std::string& exePath() {
  static std::string p;
  return p;
}

}  // namespace

KitLog& spellLog() {
  static KitLog log;
  return log;
}

void JSPELL_SETEXEPATH(std::string_view folder) {
  {
    // The block ends the lock before the log is called, so the path mutex is never held during
    // logging.
    std::lock_guard lock(pathMutex());
    exePath() = std::string(folder);
  }
  spellLog().add("SetExePath", {std::string(folder)});
}

std::string jspellExePath() {
  std::lock_guard lock(pathMutex());
  return exePath();
}

std::string JSPELL_GETINIFILENAME(std::string_view fileName, int mode) {
  std::string result(fileName);
  if (mode == 1) {
    std::string folder = jspellExePath();
    while (!folder.empty() && folder.back() == ' ') folder.pop_back();
    // A folder "kit  " loses its blanks and gives "kit/sol.ini"; "kit/" gets no second slash. A
    // folder of blanks only ends up empty and leaves the bare name.
    if (!folder.empty()) result = folder + (folder.back() == '/' ? "" : "/") + result;
  }
  spellLog().add("GetIniFileName", {std::string(fileName), std::to_string(mode), result});
  return result;
}

void SpellChecker::Init(rt::Window& window) { window.alert(rt::key::F7); }

bool SpellChecker::TakeEvent(rt::Window& window, const rt::Event& event) {
  if (!event.is(rt::ev::AlertKey) || event.keyCode != rt::key::F7) return false;
  int focused = window.focus();
  // With the focus on no control of this window nothing is checked, yet the key still counts as
  // taken.
  if (focused < window.firstControl() || focused > window.lastControl()) return true;
  CheckControl(window, window.control(focused));
  return true;
}

void SpellChecker::CheckControl(rt::Window& window, const rt::Control& control) {
  spellLog().add("Check", {window.title, control.equate(), control.displayText()});
  rt::message(kSpellCompleteText, kSpellCompleteCaption, rt::icon::Information);
}

}  // namespace kits
