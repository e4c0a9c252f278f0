// The result window's commands: the owner rule, the fonts, Send To, Modify View, OK, Cancel, Print and
// its pop-up, Export View, Reset Sort, the header-click sort, the double click, Ctrl+C and F7, and the close
// protocol (a new view that was never saved leaves nothing in the data files).
#pragma once
#include <string>

#include "kesm2/colvane/engine/header_sort.h"
#include "kesm2/colvane/engine/view_context.h"
#include "platform/kits/spell/jspell.h"
#include "platform/runtime/core/status.h"
#include "platform/runtime/core/types.h"

namespace rt {
class Window;
struct Event;
}  // namespace rt

namespace kesm2 {

// The message of a view that only its creator may change.
inline constexpr const char* kInvalidUserCaption = "Invalid User";
inline constexpr const char* kCannotSortCaption = "Cannot Sort View";
inline constexpr const char* kFontDialogTitle = "Choose Font for Screen and Report";

// A view is protected when it is locked and the current user did not create it.
bool viewProtected();

// Shows or hides "Print Subtotals Only": shown when a sort level has subtotals.
void showSubtotalsOnlyOption(rt::Window& w);

// The list's column widths into UsedQueue (before the definition window, saving and printing).
void saveColumnWidths(ViewContext& ctx);
// After a font change: every width times the stored size / `oldSize`, the fraction cut off.
void scaleColumnWidths(ViewContext& ctx, long oldSize);

// Sorts DataQueue by `sortText` ("" = the order the builder added the rows), the totals row kept last
// with every value as it was.
void sortKeepingTotalsLast(const std::string& sortText);

// A new view that OK never saved goes with everything it owns, as any deleted view (DeleteStoredView),
// however its window ends: the close box, Cancel, the definition window left without OK, the run ended
// while the window was open. A view the window did not add (modes V and C), or one OK saved, is never
// touched. Its failure's message has been shown; the view then stays marked new.
void discardUnsavedNewView(ViewContext& ctx);

class ResultCommands {
 public:
  ResultCommands(ViewContext& ctx, rt::Window& w, rt::ULong reportID);
  // Handles one event of the result window's loop; false when the event is not a command's.
  bool take(const rt::Event& e);

 private:
  void restoreFont();
  void changeFont();
  void sendTo();
  void modifyView();
  void ok();
  void print();
  void printChoice();
  void exportView();
  void resetSort();
  void headerClick(int key);
  void help();
  void markHeaders();

  ViewContext& ctx_;
  rt::Window& w_;
  rt::ULong reportID_;
  HeaderSort headerSort_;
  kits::SpellChecker spell_;  // F7 checks the focused control
};

}  // namespace kesm2
