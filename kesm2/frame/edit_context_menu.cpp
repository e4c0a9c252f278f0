// The edit context menu.
#include "kesm2/frame/edit_context_menu.h"

#include "platform/runtime/core/text.h"
#include "platform/runtime/services/clipboard.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

constexpr long kCopyLimit = 1024;  // characters kept of the clipboard, the text and the selection

std::string limited(std::string_view s) { return rt::sub(s, 1, kCopyLimit); }

// The text before position S (nothing when S is 1 or less).
std::string before(std::string_view text, int start) { return start <= 1 ? std::string() : rt::sub(text, 1, start - 1); }

bool qualifies(const rt::Control& c) {
  int t = c.typeCode();
  return t == rt::create::Entry || t == rt::create::Spin || t == rt::create::Combo;
}

bool inside(const rt::Control& c, int x, int y) {
  return x >= c.pos.x && x <= c.pos.x + c.pos.width && y >= c.pos.y && y <= c.pos.y + c.pos.height;
}

enum MenuItem { Copy = 1, Cut = 2, Paste = 3 };

}  // namespace

std::string editMenuText(int selectionEnd, std::string_view clipboard) {
  bool selection = selectionEnd != 0, clip = !clipboard.empty();
  if (selection && clip) return "&Copy|Cu&t|&Paste";
  if (selection) return "&Copy|Cu&t|~&Paste";
  if (clip) return "~&Copy|~Cu&t|&Paste";
  return {};
}

EditResult cutText(std::string_view text, int start, int end) {
  std::string rest = rt::sub(text, end + 1);
  return EditResult{rt::clip(before(text, start) + rest), start};
}

EditResult pasteText(std::string_view text, int start, int end, std::string_view clipboard) {
  std::string after = end != 0 ? rt::sub(text, end + 1) : rt::sub(text, start <= 0 ? 1 : start);
  std::string joined = before(text, start) + std::string(clipboard) + after;
  return EditResult{rt::clip(joined), start + static_cast<int>(rt::len(rt::clip(clipboard)))};
}

rt::Long EditContextMenu() {
  rt::Window* window = rt::frontWindow();
  if (!window || window->focus() == 0) return -1;
  rt::Control& c = window->control(window->focus());
  if (!qualifies(c)) return 0;
  if (!inside(c, window->mouseX(), window->mouseY())) return -1;

  std::string clipboard = limited(rt::clip(rt::clipboard()));
  if (c.upper) clipboard = rt::upper(clipboard);
  int start = c.selStart, end = c.selEnd;
  std::string text = limited(c.displayText());
  std::string selected = end != 0 ? limited(rt::sub(text, start, end - start + 1)) : std::string();

  std::string menu = editMenuText(end, clipboard);
  if (menu.empty()) return -1;
  switch (rt::popup(menu)) {
    case Copy:
      rt::setClipboard(rt::clip(selected));
      return 0;
    // The new text is the user's: the window's entry rule takes it or refuses it (the entry selected again,
    // nothing stored), whatever the clipboard held. It changes the control's value in place; what the
    // window does on accepting the control waits for the user to accept it.
    case Cut: {
      rt::setClipboard(rt::clip(selected));
      EditResult r = cutText(text, start, end);
      window->enter(c, r.text, rt::Window::Entering::InPlace, r.caret);
      return 0;
    }
    case Paste: {
      EditResult r = pasteText(text, start, end, clipboard);
      window->enter(c, r.text, rt::Window::Entering::InPlace, r.caret);
      return 0;
    }
    default:
      return -1;
  }
}

}  // namespace kesm2
