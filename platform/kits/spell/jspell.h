// The spell checker kit: its program folder and settings file, and the check of a window's control that
// F7 starts. No dictionary is consulted here: a check records the control and its text and ends, as a
// finished check does, with the message "The spelling check is complete." (caption "Spelling").
#pragma once
#include <string>
#include <string_view>

#include "platform/kits/common/kit_log.h"
#include "platform/runtime/window/window.h"

namespace kits {

// JSPELL_SETEXEPATH(folder): the folder the checker's program and its files lie in.
void JSPELL_SETEXEPATH(std::string_view folder);
std::string jspellExePath();

// JSPELL_GETINIFILENAME(file name, mode): where the checker keeps that settings file. Mode 1: in the
// program folder set by JSPELL_SETEXEPATH ("folder/sol.ini"; the name alone while no folder is set);
// any other mode: the name as given.
std::string JSPELL_GETINIFILENAME(std::string_view fileName, int mode);

// The spell checker object a window owns.
class SpellChecker {
 public:
  // Alerts F7 on the window.
  void Init(rt::Window& window);
  // F7 on the window (AlertKey with KEYCODE F7): checks the focused control. True when the event was
  // the checker's.
  bool TakeEvent(rt::Window& window, const rt::Event& event);
  // Checks one control's text; ends with the completion message.
  void CheckControl(rt::Window& window, const rt::Control& control);
};

inline constexpr std::string_view kSpellCompleteText = "The spelling check is complete.";
inline constexpr std::string_view kSpellCompleteCaption = "Spelling";

// Every call: "SetExePath" (folder), "GetIniFileName" (file, mode, result), "Check" (window title,
// control equate, text).
KitLog& spellLog();

}  // namespace kits
