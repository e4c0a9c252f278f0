// EditContextMenu: the right-click menu (Copy, Cut, Paste) of the focused entry, spin box or combo box of
// the calling thread's front window, greyed by the selection and the clipboard, and its text algebra.
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/core/types.h"

namespace kesm2 {

// 0 when an action was carried out or the focused control is not an entry, spin or combo box; -1 when no
// control has the focus, the mouse is outside the focused control, there is nothing to offer or the menu
// was closed without a choice. A window calls it on the right-button alert key (rt::key::MouseRight) and
// treats the click as handled when the result is 0 or more.
rt::Long EditContextMenu();

// The menu for a selection end (0 = nothing selected) and the clipboard; empty when there is no menu.
std::string editMenuText(int selectionEnd, std::string_view clipboard);

// Cut and Paste on a control's text with selection start S and end E (1-based characters, E 0 = none):
// the new text (trailing blanks removed) and where the caret goes.
struct EditResult {
  std::string text;
  int caret = 0;
};
EditResult cutText(std::string_view text, int start, int end);
EditResult pasteText(std::string_view text, int start, int end, std::string_view clipboard);

}  // namespace kesm2
