// A headless window: the model of a window and its controls, and its ACCEPT loop.
//
// A window procedure runs its own loop, as the runtime's programs do:
//
//   rt::Window w("Colvane");
//   auto& ok = w.add(rt::ControlKind::Button, "?OK", "&OK");
//   w.open();
//   while (auto ev = w.accept()) {        // CYCLE is `continue`, BREAK is `break`
//     if (ev->is(rt::ev::Accepted) && ev->on("?OK")) break;
//   }
//   w.close();
//
// Rules of the loop, as the runtime has them:
// - The first event of a window is OpenWindow. Then events posted (POST) and events that follow from the
//   operator's actions are handed out in order; when none is waiting, the thread's operator is asked for
//   the next user action. Timer events come only when the operator lets time pass.
// - CloseWindow (a close request, or POST(CloseWindow)) ends the loop after it has been handled, unless
//   the handler calls cancelClose() (what CYCLE on CloseWindow does). Once the close is confirmed every
//   loop on the window, nested ones included, ends.
// - Loops nest: a loop on the same window inside a handler (a long operation taking timer events) and
//   loops of other windows opened from a handler; a called window's loop returns to its caller's.
// - When a window closes, the window below it on the thread gets GainFocus.
// - Operator actions: pressing a button gives Accepted; typing into an entry gives Selected (when the
//   focus moves there) and Accepted, with the use variable updated just before Accepted (a text the
//   entry's rule refuses, entry_rule.h, gives its message and Selected instead, and stores nothing); a check box or
//   radio button changes its use variable and gives Accepted (a radio inside an option box changes the
//   option's use variable and the Accepted is the option's); selecting a list row gives NewSelection (a
//   drop list then also Accepted); a double click gives NewSelection when the row changes and then
//   Accepted with KEYCODE MouseLeft2, or AlertKey when MouseLeft2 is alerted on the list; a key
//   alerted on the focused control or the window gives AlertKey; unalerted Tab, Shift+Tab move the focus,
//   Enter presses a focused button, Esc asks to close, Up and Down on a spin box click its buttons (one
//   step inside its range, taken by the entry rule as a typed value, then NewSelection; a step the rule
//   refuses gives its message and Selected instead, and stores nothing); any other unalerted key is
//   rejected; a drop gives
//   Drag on the source and then Drop on the target when their drag and drop IDs meet. Hidden or disabled
//   controls (or those inside a hidden or disabled parent, or on a tab that is not shown) take no action.
//   Whatever way a value comes from the user, it reaches a control's variable only through enter().
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/runtime/window/control.h"
#include "platform/runtime/window/events.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/operator.h"

namespace rt {

struct EntryReading;

class Window {
 public:
  explicit Window(std::string title = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // --- the model ---
  std::string title;
  std::string icon;
  std::string helpTopic;
  Rect pos;
  TextFont font;

  // Adds a control (numbered 1, 2 ... in the order added; the tab order is this order).
  Control& add(ControlKind kind, std::string equate, std::string text = {}, int parent = 0);
  // A control by its equate (any case); "?SHEET" also names the window's sheet when it has exactly one.
  Control* find(std::string_view equate);
  const Control* find(std::string_view equate) const;
  // The control with this equate or number; throws std::out_of_range naming it when absent.
  Control& control(std::string_view equate);
  const Control& control(std::string_view equate) const;
  Control& control(int number);
  const Control& control(int number) const;
  int number(std::string_view equate) const;  // 0 when absent
  int firstControl() const { return controls_.empty() ? 0 : 1; }
  int lastControl() const { return static_cast<int>(controls_.size()); }
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  // Why `equate` cannot be acted on because the window has no such control: the window, the nearest
  // equates and all the window's controls, so that a script author can mend the step.
  std::string missingControl(std::string_view equate) const;

  // Window properties by name (PROP:Text, PROP:Icon, PROP:Timer, PROP:Hlp, PROP:Xpos ...).
  std::string prop(std::string_view name) const;
  void setProp(std::string_view name, std::string_view value);

  // --- lifecycle ---
  void open();   // also done by the first accept()
  void close();  // also done by the destructor
  bool isOpen() const { return open_; }

  // --- the loop ---
  std::optional<Event> accept();
  const Event& event() const { return current_; }
  void cancelClose();  // CYCLE on CloseWindow: the close being handled does not happen
  bool closing() const { return closeConfirmed_; }

  // POST: an event for this window, handed out after the current one.
  void post(int code, std::string_view equate = {});
  void post(int code, int control);
  // Feeds a key to the focused control, handled before the operator is asked again (PRESSKEY).
  void pressKey(int key);
  // TIMER: the window's timer interval in hundredths of a second (0 = off).
  void setTimer(int hundredths) { timer_ = hundredths; }
  int timer() const { return timer_; }

  // --- statements on controls ---
  void select(std::string_view equate);           // focus; posts Selected
  void select(std::string_view equate, int row);  // highlights a list row or sheet tab, focus without event
  // Refreshes every list from its source. Done by the loop too whenever it waits for the operator, as
  // the screen repaints then.
  void display();
  void display(std::string_view equate);
  void hide(std::string_view equate);
  void unhide(std::string_view equate);
  void enable(std::string_view equate);
  void disable(std::string_view equate);
  int focus() const { return focus_; }
  void alert(int key) { windowAlerts_.push_back(key); }
  bool alerted(int key) const;
  void setMouse(int x, int y) { mouseX_ = x, mouseY_ = y; }
  int mouseX() const { return mouseX_; }
  int mouseY() const { return mouseY_; }

  // --- the operator's side ---
  // Takes one user action: queues the events it causes; throws ActionRejected when the window cannot
  // take it (unknown, hidden or disabled control, no such row ...).
  void perform(const UserAction& action);
  // Whether an event is waiting to be handed out.
  bool eventsPending() const { return !pending_.empty() || !keys_.empty(); }

  // How a value comes in through enter(): typed or chosen and then accepted, as a user types into a
  // control and leaves it (a script's set, a history key's fill, the calculator's answer, a chosen path or
  // date); or changed in place, as the edit menu's Cut and Paste change an entry's text: the value is
  // judged by the same rule, and the control's value changes at once, without its Accepted (what the
  // window does on accepting the control waits for the user's own accepting of it).
  enum class Entering { Accepted, InPlace };

  // What the user puts into a control, by whatever way it comes (typing, a script's set, Paste or Cut of
  // the edit menu, a history key's fill, the calculator's answer): the one door from outside the program
  // to a control's variable, so that every way passes the same rule. An entry (a combo box's typed text
  // too) takes what the entry rule reads of the text (entry_rule.h), in upper case or capitalised as the
  // entry has it, stored just before the entry's Accepted (in place: at once, with no event); a text it
  // refuses gives its message, the entry selected again, and nothing is stored. A check box takes its
  // checked or unchecked value, an option the radio button of that value or text, a drop list or combo box
  // the row that reads so; each then gives its Accepted, as a user's choice does. `caret`: where the caret
  // stands after the text (1-based), at its end when not given. False when the control takes no such value
  // (read-only, a kind that holds none, a check box given a value that neither ticks nor clears it, a
  // change in place of a control that is no entry): nothing happens then; a value no radio button or row of
  // an option or drop list holds is said as a refusal, nothing chosen.
  bool enter(Control& c, std::string_view value, Entering how = Entering::Accepted, std::optional<int> caret = std::nullopt);

  // OK's check of the entries: the first shown entry that still shows a text it refused says so again
  // and is selected; false when there is none.
  bool refuseStandingText();

  // A JSON picture of the window: title, focus, timer and every control with its state and rows.
  nlohmann::json snapshot() const;

 private:
  struct Pending {
    Event event;
    std::function<void()> before;  // runs just before the event is handed out
  };
  Event makeEvent(int code, int control, int keyCode = 0) const;
  void queue(int code, int control, int keyCode = 0, std::function<void()> before = {});
  void moveFocus(int to);
  void focusNext(int direction);
  void handleKey(int key, int controlNo);
  Control& actionable(const std::string& equate, const char* what);
  int rowOf(const Control& c, const UserAction& a) const;
  int tabNumber(const Control& tab) const;  // 1-based among its sheet's tabs
  std::string showTabStep(const Control& tab) const;  // the step that shows a tab, for a refusal
  void selectRow(Control& c, int row);
  int rowReading(const Control& c, std::string_view value) const;  // a list row by its text or value; 0
  const Control* radioOf(const Control& option, std::string_view value) const;  // by value, else by text
  bool choose(Control& c, std::string value, int keyCode);  // a check box's or option's value, then Accepted
  bool refuseChoice(Control& c, std::string_view value);    // said; false
  // A text past the entry rule: typed (clickKey 0), or the step of a spin box's click (clickKey Up or Down).
  void typeInto(Control& c, const std::string& typed, Entering how, std::optional<int> caret, int clickKey = 0);
  // What the rule read of `typed` stored (or its refusal said), as typeInto describes.
  void settle(Control& c, const std::string& typed, const EntryReading& read, Entering how, std::optional<int> caret, int clickKey);
  void clickSpin(Control& spin, int key);
  void refuse(Control& c);
  void sayRefusal(Control& c, std::string message, std::string caption);

  std::vector<std::unique_ptr<Control>> controls_;
  std::deque<Pending> pending_;
  std::deque<int> keys_;
  std::vector<int> windowAlerts_;
  Event current_;
  int timer_ = 0;
  int focus_ = 0;
  int mouseX_ = 0, mouseY_ = 0;
  bool open_ = false;
  bool everOpened_ = false;
  bool openDelivered_ = false;
  bool closeHandling_ = false;   // CloseWindow handed out, its handler has not cancelled it
  bool closeConfirmed_ = false;
};

// The windows open on the calling thread, the front one last.
const std::vector<Window*>& openWindows();
Window* frontWindow();

}  // namespace rt
