// The headless window: model, ACCEPT loop and the operator's actions.
#include "platform/runtime/window/window.h"

#include "platform/runtime/core/nearest.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/core/user_wait.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/dropped_files.h"
#include "platform/runtime/window/entry_rule.h"
#include "platform/runtime/window/spin_step.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <utility>

namespace rt {

namespace {

constexpr std::string_view kOneSheet = "?SHEET";

// The windows open on this thread in the order they were opened, the front one last. The pointers
// are not owned; close() takes a window out, and the destructor calls close(), so no entry
// outlives its window.
thread_local std::vector<Window*> tWindows;

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }

// Reads a leading whole number and ignores what follows it: "12abc" gives 12. A text with no
// number, or one too large for a long, gives 0 instead of an exception.
long propLong(std::string_view v) {
  try {
    return std::stol(std::string(v));
  } catch (const std::exception&) {
    return 0;
  }
}

// One named property with its reader and writer. The lambdas in the table capture nothing, which
// is what lets them convert to these plain function pointers.
struct WindowProp {
  std::string_view name;
  std::string (*get)(const Window&);
  void (*set)(Window&, std::string_view);
};

// prop() and setProp() both search this table, so a property added here becomes readable and
// writable at once. Values travel as text, and the numeric ones come back in through propLong, so
// an unreadable number sets 0.
const WindowProp kWindowProps[] = {
    {"Text", [](const Window& w) { return w.title; }, [](Window& w, std::string_view v) { w.title = v; }},
    {"Icon", [](const Window& w) { return w.icon; }, [](Window& w, std::string_view v) { w.icon = v; }},
    {"Hlp", [](const Window& w) { return w.helpTopic; }, [](Window& w, std::string_view v) { w.helpTopic = v; }},
    {"Timer", [](const Window& w) { return std::to_string(w.timer()); },
     [](Window& w, std::string_view v) { w.setTimer(static_cast<int>(propLong(v))); }},
    {"Xpos", [](const Window& w) { return std::to_string(w.pos.x); },
     [](Window& w, std::string_view v) { w.pos.x = static_cast<int>(propLong(v)); }},
    {"Ypos", [](const Window& w) { return std::to_string(w.pos.y); },
     [](Window& w, std::string_view v) { w.pos.y = static_cast<int>(propLong(v)); }},
    {"Width", [](const Window& w) { return std::to_string(w.pos.width); },
     [](Window& w, std::string_view v) { w.pos.width = static_cast<int>(propLong(v)); }},
    {"Height", [](const Window& w) { return std::to_string(w.pos.height); },
     [](Window& w, std::string_view v) { w.pos.height = static_cast<int>(propLong(v)); }},
    {"FontName", [](const Window& w) { return w.font.name; }, [](Window& w, std::string_view v) { w.font.name = v; }},
    {"FontSize", [](const Window& w) { return std::to_string(w.font.size); },
     [](Window& w, std::string_view v) { w.font.size = static_cast<int>(propLong(v)); }},
};

// A caption as a person reads it: without the '&' that marks its shortcut letter ("&&" is one '&').
std::string_view windowStripProp(std::string_view name) {
  // The length test leaves a bare "PROP:" as it is, so the lookup fails on that name and not on an
  // empty one.
  if (name.size() > 5 && sameEquate(name.substr(0, 5), "PROP:")) return name.substr(5);
  return name;
}

}  // namespace

// This is the live list, not a copy: opening or closing a window while walking it invalidates the
// iterators.
const std::vector<Window*>& openWindows() { return tWindows; }
Window* frontWindow() { return tWindows.empty() ? nullptr : tWindows.back(); }

Window::Window(std::string t) : title(std::move(t)) {}

Window::~Window() {
  try {
    // close() clears open_ and leaves the thread's list before it calls anything that reports the
    // closing, so even when a report throws, no pointer to the dead window stays behind.
    close();
  } catch (...) {
    // A closing window must not throw out of a destructor; the transcript or operator failure is lost.
  }
}

// Controls are numbered from 1 in the order they are added, and control(int) relies on the number
// being the position plus one. Each control is allocated on its own, so the returned reference and
// the pointers held by queued actions survive the vector growing. An empty equate may be used
// repeatedly; another may not.
Control& Window::add(ControlKind kind, std::string equate, std::string text, int parent) {
  if (!equate.empty() && find(equate)) throw std::invalid_argument("control " + equate + " added twice to " + inQuotes(title));
  int n = static_cast<int>(controls_.size()) + 1;
  controls_.push_back(std::make_unique<Control>(n, std::move(equate), kind, std::move(text)));
  controls_.back()->parent = parent;
  return *controls_.back();
}

Control* Window::find(std::string_view equate) {
  // as_const picks the const overload; without it this function would call itself forever. Casting
  // const away is sound because this object is not const here.
  return const_cast<Control*>(std::as_const(*this).find(equate));
}

// Returns null when nothing matches. A control's own equate is tried first, and only then the
// general name for the sheet.
const Control* Window::find(std::string_view equate) const {
  for (const auto& c : controls_)
    if (sameEquate(c->equate(), equate)) return c.get();
  // "?SHEET" names a window's one sheet whatever the window calls it.
  if (!sameEquate(equate, kOneSheet)) return nullptr;
  const Control* sheet = nullptr;
  for (const auto& c : controls_) {
    if (c->kind() != ControlKind::Sheet) continue;
    // With two sheets the general name is ambiguous, so it finds neither.
    if (sheet) return nullptr;
    sheet = c.get();
  }
  return sheet;
}

// For callers that need the control to exist: a missing one throws, where find() returns null.
Control& Window::control(std::string_view equate) {
  if (Control* c = find(equate)) return *c;
  throw std::out_of_range("window " + inQuotes(title) + " has no control " + std::string(equate));
}

const Control& Window::control(std::string_view equate) const {
  if (const Control* c = find(equate)) return *c;
  throw std::out_of_range("window " + inQuotes(title) + " has no control " + std::string(equate));
}

Control& Window::control(int number) {
  // Number 0 stands for the window itself elsewhere, and it is refused here along with negative
  // numbers and those past the last control.
  if (number < 1 || number > lastControl())
    throw std::out_of_range("window " + inQuotes(title) + " has no control number " + std::to_string(number));
  return *controls_[static_cast<std::size_t>(number - 1)];
}

const Control& Window::control(int number) const {
  if (number < 1 || number > lastControl())
    throw std::out_of_range("window " + inQuotes(title) + " has no control number " + std::to_string(number));
  return *controls_[static_cast<std::size_t>(number - 1)];
}

// Returns 0 for an unknown equate, which no control can have as its number.
int Window::number(std::string_view equate) const {
  const Control* c = find(equate);
  return c ? c->number() : 0;
}

std::string Window::prop(std::string_view name) const {
  auto n = windowStripProp(name);
  for (const auto& p : kWindowProps)
    if (sameEquate(p.name, n)) return p.get(*this);
  throw std::invalid_argument("unknown window property " + std::string(name));
}

void Window::setProp(std::string_view name, std::string_view value) {
  auto n = windowStripProp(name);
  for (const auto& p : kWindowProps)
    if (sameEquate(p.name, n)) return p.set(*this, value);
  throw std::invalid_argument("unknown window property " + std::string(name));
}

// Opening an open window does nothing. The flags are reset so that a window opened again delivers
// its OpenWindow event once more and is not ended by the confirmation left from its last closing.
void Window::open() {
  if (open_) return;
  open_ = true;
  everOpened_ = true;
  openDelivered_ = false;
  closeHandling_ = false;
  closeConfirmed_ = false;
  // Listed before the transcript and the operator are told, so both find this window at the front.
  tWindows.push_back(this);
  transcriptOpen(*this);
  if (Operator* op = currentOperatorOrNull()) op->windowOpened(*this);
}

void Window::close() {
  if (!open_) return;
  // Cleared first, so a second close(), even one made from the operator's callback below, returns
  // at once.
  open_ = false;
  closeConfirmed_ = true;
  tWindows.erase(std::remove(tWindows.begin(), tWindows.end(), this), tWindows.end());
  transcriptWindow("close", title);
  if (Operator* op = currentOperatorOrNull()) op->windowClosed(*this);
  // The window now at the front gets its event queued and sees it when its own ACCEPT loop next
  // asks.
  if (Window* front = frontWindow()) front->post(ev::GainFocus);
}

// The equate is filled in only for a real control; an event for the window itself (control 0)
// keeps it empty.
Event Window::makeEvent(int code, int controlNo, int keyCode) const {
  Event e;
  e.code = code;
  e.control = controlNo;
  if (controlNo > 0 && controlNo <= lastControl()) e.equate = control(controlNo).equate();
  e.keyCode = keyCode;
  return e;
}

// The event is built now, but "before" runs only when accept() is about to hand the event over.
// That is how a variable changes just ahead of the event that reports the change, and not while
// earlier events are still being handled.
void Window::queue(int code, int controlNo, int keyCode, std::function<void()> before) {
  assert(controlNo >= 0 && controlNo <= lastControl());  // 0: the window itself
  pending_.push_back(Pending{makeEvent(code, controlNo, keyCode), std::move(before)});
}

// Gives the next event, or nothing when the loop must end. Keys are turned into events first, then
// queued events are delivered one per call, and only when both are empty is the operator asked to
// act. A window never opened is opened here; one that was opened and has since been closed ends
// the loop.
std::optional<Event> Window::accept() {
  if (!open_) {
    if (everOpened_) return std::nullopt;
    open();
  }
  // The last call delivered CloseWindow and the program did not call cancelClose() while handling
  // it, so the closing stands. The flag stays confirmed, and further calls keep returning nothing
  // until open() resets it.
  if (closeHandling_) {
    closeHandling_ = false;
    closeConfirmed_ = true;
  }
  if (closeConfirmed_) return std::nullopt;
  // OpenWindow comes ahead of keys and events that were queued earlier, including those posted
  // before the loop began.
  if (!openDelivered_) {
    openDelivered_ = true;
    current_ = makeEvent(ev::OpenWindow, 0);
    return current_;
  }
  for (;;) {
    // A key is judged by the focus at the moment it is taken. With two buttons and the focus on 1,
    // Tab then Enter moves the focus to 2 and then accepts button 2. The resulting events line up
    // behind those already waiting.
    if (!keys_.empty()) {
      int k = keys_.front();
      keys_.pop_front();
      handleKey(k, focus_);
      continue;
    }
    if (!pending_.empty()) {
      // Taken off the queue before its action runs: the action may queue more events, and if it
      // throws, the same event is not delivered a second time.
      Pending p = std::move(pending_.front());
      pending_.pop_front();
      if (p.before) p.before();
      current_ = std::move(p.event);
      // Set on delivery and not on queueing, so the program's handling of this very event decides
      // whether the window closes.
      if (current_.code == ev::CloseWindow) closeHandling_ = true;
      return current_;
    }
    // With no keys, no events and nobody to supply input, the loop could never go on, so it fails
    // with a message naming the thread and the window.
    Operator* op = currentOperatorOrNull();
    if (!op)
      throw ScriptFailure("no operator on thread " + std::to_string(threadNumber()) + ": window " + inQuotes(title) +
                          " waits for user input");
    display();  // the window repaints while it waits: lists show their sources as they are now
    // Nothing read for this event is held while the user thinks; a tick of the timer while time passes
    // is no wait for the user.
    if (!op->timePasses(*this)) beforeUserWait();
    // The operator's actions reach the window through perform(), which mostly queues events; the
    // loop then goes round to deliver them, or asks again if nothing came.
    op->act(*this);
  }
}

// Works only between the delivery of CloseWindow and the next accept(), which turns the flag into
// a confirmed closing.
void Window::cancelClose() { closeHandling_ = false; }

// An empty equate posts to the window itself. An unknown one must throw, since its number would be
// 0 and the event would otherwise go to the window unnoticed.
void Window::post(int code, std::string_view equate) {
  int n = 0;
  if (!equate.empty()) {
    n = number(equate);
    if (!n) throw std::out_of_range("POST to " + std::string(equate) + ": window " + inQuotes(title) + " has no such control");
  }
  queue(code, n);
}

void Window::post(int code, int controlNo) { queue(code, controlNo); }

// Only stored here; accept() gives the key its meaning later, by the focus and alerts of that
// time.
void Window::pressKey(int key) { keys_.push_back(key); }

bool Window::alerted(int key) const { return std::find(windowAlerts_.begin(), windowAlerts_.end(), key) != windowAlerts_.end(); }

// Queues Selected even when the control already has the focus, unlike moveFocus(), which is silent
// then.
void Window::select(std::string_view equate) {
  Control& c = control(equate);
  focus_ = c.number();
  queue(ev::Selected, c.number());
}

// Sets the row and the focus directly: no event is queued and a drop list's variable is not
// changed, as selectRow() would do. The row is not checked here; for a list with a source,
// display() lowers one that is too high.
void Window::select(std::string_view equate, int row) {
  Control& c = control(equate);
  c.selected = row;
  focus_ = c.number();
}

void Window::display() {
  for (auto& c : controls_)
    if (c->from) display(c->equate());
}

// Refreshes one list from its source; a control without a source is left alone.
void Window::display(std::string_view equate) {
  Control& c = control(equate);
  if (!c.from) return;
  // When the source also has a count, both are handed to the rows instead of the source being
  // called here to build the whole list.
  if (c.fromCount) c.rows.defer(c.from, c.fromCount);
  else c.rows = c.from();
  // Keeps the selection within a list that has shrunk: row 5 of what are now 3 rows becomes 3, and
  // an empty list leaves 0.
  if (c.selected > static_cast<int>(c.rows.size())) c.selected = static_cast<int>(c.rows.size());
}

// These four change only the control's own flag. Children keep theirs, and focusNext() and
// actionable() look up through the parents instead, so showing a group again brings back each
// child in its own state.
void Window::hide(std::string_view equate) { control(equate).hidden = true; }
void Window::unhide(std::string_view equate) { control(equate).hidden = false; }
void Window::enable(std::string_view equate) { control(equate).disabled = false; }
void Window::disable(std::string_view equate) { control(equate).disabled = true; }

// Selected is queued only for a real change of focus. Number 0 is allowed and means that no
// control has it.
void Window::moveFocus(int to) {
  assert(to >= 0 && to <= lastControl());
  if (to == focus_) return;
  focus_ = to;
  queue(ev::Selected, to);
}

// Walks the controls in number order and wraps at both ends: with 3 controls, forward from 3 goes
// to 1, and backward from 0 (no focus) goes to 3. At most n steps are taken, so when nothing is
// usable the search ends and the focus stays.
void Window::focusNext(int direction) {
  int n = lastControl();
  if (n == 0) return;
  int at = focus_;
  for (int i = 0; i < n; ++i) {
    at += direction;
    if (at < 1) at = n;
    if (at > n) at = 1;
    const Control& c = control(at);
    bool usable = kindInfo(c.kind()).focusable && !c.hidden && !c.disabled;
    // A control is out of reach when any group, tab or sheet above it is hidden or disabled,
    // whatever its own flags say.
    for (int p = c.parent; usable && p > 0; p = control(p).parent) usable = !control(p).hidden && !control(p).disabled;
    if (usable) {
      moveFocus(at);
      return;
    }
  }
}

// A key reaching the window: alerted keys become AlertKey; the rest have the runtime's default meaning.
// Keys fed by the program (pressKey) that have no meaning here are dropped.
void Window::handleKey(int key, int controlNo) {
  const Control* c = controlNo > 0 && controlNo <= lastControl() ? &control(controlNo) : nullptr;
  // Alerts are tested first, on the control and then on the window, so an alerted Tab or Esc is
  // reported to the program and loses its usual effect.
  if ((c && c->alerted(key)) || alerted(key)) {
    queue(ev::AlertKey, controlNo, key);
    return;
  }
  if (key == key::Tab) return focusNext(1);
  if (key == key::ShiftTab) return focusNext(-1);
  if (key == key::Esc) return queue(ev::CloseWindow, 0, key);
  if (key == key::Enter && c && c->kind() == ControlKind::Button) return queue(ev::Accepted, controlNo, key);
  if (c && c->kind() == ControlKind::Spin && (key == key::Up || key == key::Down)) return clickSpin(control(controlNo), key);
}

// A click of a spin box's button: one step up or down within its range (spin_step.h), which the entry rule
// takes or refuses as a typed value; a spin that takes no value (none to step, read-only) only has its new
// selection.
void Window::clickSpin(Control& spin, int key) {
  if (!spin.use.valid() || spin.readOnly) return queue(ev::NewSelection, spin.number(), key);
  // The key passed along marks this as a click for settle(), which then reports NewSelection in
  // place of Accepted.
  typeInto(spin, spinStepText(spin, key == key::Up ? 1 : -1), Entering::Accepted, std::nullopt, key);
}

// Gives a value to a control as a person would. False means it was turned away here: read-only,
// not one of the choices, or a kind that takes no value. True does not promise that the value is
// stored, because the entry rule may still refuse a text, which the user then learns from the
// message.
bool Window::enter(Control& c, std::string_view value, Entering how, std::optional<int> caret) {
  if (c.readOnly) return false;
  Control* target = &c;
  // Changed in place: an entry's text (a combo box's and a spin box's too), never a choice.
  if (how == Entering::InPlace && !c.isEntryLike()) return false;
  // A change in place is treated as a plain entry's, so a combo box does not look for a matching
  // row then.
  switch (how == Entering::InPlace ? ControlKind::Entry : c.kind()) {
    case ControlKind::Check: {
      const std::optional<bool> on = c.ticks(value);
      if (!on) return false;
      focus_ = c.number();
      return choose(c, *on ? c.value : c.falseValue, 0);
    }
    case ControlKind::Option: {
      const Control* radio = radioOf(c, value);
      if (!radio) return refuseChoice(c, value);
      focus_ = radio->number();
      // The option holds the variable, so the event and the value go to it, while the focus goes
      // to the radio button.
      return choose(c, radio->value, 0);
    }
    case ControlKind::DropList:
    case ControlKind::Combo:
    case ControlKind::DropCombo:
      if (const int row = rowReading(c, value)) {
        moveFocus(c.number());
        // The row is found now but selected only on delivery, so the variable takes its value
        // together with the Accepted.
        queue(ev::Accepted, c.number(), 0, [this, target, row] { selectRow(*target, row); });
        return true;
      }
      if (c.kind() == ControlKind::DropList) return refuseChoice(c, value);
      break;  // a text typed into a combo box: an entry's
    default:
      if (!c.isEntryLike()) return false;
  }
  // If both are set, upper case wins over capitalising. The change is made before the entry rule
  // reads the text.
  const std::string typed = c.upper ? upper(value) : c.capitalise ? capitalised(value) : std::string(value);
  typeInto(c, typed, how, caret);
  return true;
}

// A value that none of a drop list's rows or an option's radio buttons holds (a kept value no longer
// offered) is said as a refusal is, the control selected; nothing is chosen.
bool Window::refuseChoice(Control& c, std::string_view value) {
  sayRefusal(c, "The value of " + entryName(*this, c) + " must be one of its choices; '" + std::string(clipView(value)) + "' is not.",
             "Range Error");
  return false;
}

// A check box ticked or cleared, a radio button's option chosen: its variable takes the value just before
// its Accepted. The one way either changes, whoever asks (a click, a script, the one door): a read-only one
// (a form opened to view marks its boxes so) changes nothing.
bool Window::choose(Control& c, std::string value, int keyCode) {
  if (c.readOnly) return false;
  Control* target = &c;
  // Without a variable the Accepted still arrives and just nothing is stored. That is tested at
  // delivery, not when the choice is made.
  queue(ev::Accepted, c.number(), keyCode, [target, value = std::move(value)] {
    if (target->use.valid()) target->use.take(value);
  });
  return true;
}

// The one place where a text reaches an entry: read by the entry rule, it is stored just before the
// entry's Accepted (a spin box's click: its NewSelection; in place: at once, with no event), or refused with
// a message, the entry selected again and nothing stored. A refused typed or pasted text stands in the entry
// to be mended; a refused click's step stands nowhere, the spin shows what it showed.
void Window::typeInto(Control& c, const std::string& typed, Entering how, std::optional<int> caret, int clickKey) {
  // Reading and storing are separate steps so that perform() can pass settle() a day number that
  // was read by another rule.
  settle(c, typed, readEntry(c, typed, entryName(*this, c)), how, caret, clickKey);
}

void Window::settle(Control& c, const std::string& typed, const EntryReading& read, Entering how, std::optional<int> caret,
                    int clickKey) {
  Control* target = &c;
  if (!read.ok()) {
    if (clickKey) return sayRefusal(c, read.refusal, read.caption);
    // Keeps the typed text and the reason, with the variable's text as it was at the refusal.
    // refuseStandingText() can then say the refusal again later.
    c.refused = Control::RefusedText{typed, read.refusal, read.caption, c.use.valid() ? c.use.text() : std::string()};
    return refuse(c);
  }
  // A good value ends an earlier refusal at once, even though the value itself is stored only with
  // the event.
  c.refused.reset();
  if (clickKey) {
    moveFocus(c.number());
    // The variable is used without a test because clickSpin(), the one caller that passes a key,
    // has already turned away spins without one.
    return queue(ev::NewSelection, c.number(), clickKey, [target, value = read.value] { target->use.take(value); });
  }
  // Without a given caret it goes just past the last character, counting from 1: after "abc" it
  // stands at 4.
  const int at = caret ? *caret : static_cast<int>(charCount(read.value)) + 1;
  auto store = [target, value = read.value, at] {
    if (target->use.valid()) target->use.take(value);
    else target->text = value;
    target->selStart = at;
    target->selEnd = 0;
  };
  if (how == Entering::InPlace) {
    // Set directly, since moveFocus() would queue a Selected event and a change in place must
    // raise none.
    focus_ = c.number();
    return store();
  }
  // Before the store, so that when the focus changes, Selected reaches the program ahead of
  // Accepted.
  moveFocus(c.number());
  queue(ev::Accepted, c.number(), 0, std::move(store));
}

// The control must have a refusal standing, because it is read here without a test.
void Window::refuse(Control& c) { sayRefusal(c, c.refused->message, c.refused->caption); }

// The refusal is said as the entry is selected again.
void Window::sayRefusal(Control& c, std::string message, std::string caption) {
  // Not moveFocus(): the entry often has the focus already, and then no event would be queued to
  // carry the message. The message appears inside accept(), just before Selected is returned.
  focus_ = c.number();
  queue(ev::Selected, c.number(), 0, [message = std::move(message), caption = std::move(caption)] {
    rt::message(message, caption, icon::Exclamation);
  });
}

// Queues the refusal of the first visible control, in number order, that still holds a refused
// text, and returns true. Later ones wait for another call; false means none stands.
bool Window::refuseStandingText() {
  for (const auto& c : controls_)
    if (c->refusal() && !c->hidden) {
      refuse(*c);
      return true;
    }
  return false;
}

// Builds the message for an unknown equate. Controls without an equate are left out, as there is
// no name to suggest.
std::string Window::missingControl(std::string_view equate) const {
  std::vector<std::string> names;
  for (const auto& c : controls_)
    if (!c->equate().empty()) names.push_back(c->equate());
  // The nearest names only: a window may have two hundred controls, and the window's "open" line and
  // {"dump": "window"} list them all.
  std::string text = "window " + inQuotes(title) + " has no such control";
  const auto near = nearestNames(equate, names);
  if (!near.empty()) return text + " (did you mean " + joinNames(near, " or ") + "?)";
  return text + (names.empty() ? " (it has none)" : R"( ({"dump": "window"} lists its controls; at the terminal: window))");
}

// Finds the control an action names and makes sure a person could reach it; "what" is the verb for
// the messages. Every refusal is an exception, so callers get a control that is visible and
// enabled.
Control& Window::actionable(const std::string& equate, const char* what) {
  Control* c = find(equate);
  if (!c) throw ActionRejected(std::string("cannot ") + what + " " + equate + ": " + missingControl(equate));
  bool hidden = c->hidden, disabled = c->disabled;
  // Climbs to the top, gathering hidden and disabled from each parent. A sheet with no tab
  // selected yet counts as showing tab 1. The tab test throws during the climb, so its advice
  // comes before a plain "hidden" or "disabled".
  for (int p = c->parent; p > 0; p = control(p).parent) {
    const Control& up = control(p);
    hidden = hidden || up.hidden;
    disabled = disabled || up.disabled;
    // A control on a tab that is not the sheet's current one is out of sight.
    if (up.kind() == ControlKind::Tab && up.parent > 0 && tabNumber(up) != std::max(1, control(up.parent).selected))
      throw ActionRejected(std::string("cannot ") + what + " " + equate + ": it is on tab '" + up.text +
                           "', which is not the one shown; first " + showTabStep(up));
  }
  if (hidden) throw ActionRejected(std::string("cannot ") + what + " " + equate + ": it is hidden");
  if (disabled) throw ActionRejected(std::string("cannot ") + what + " " + equate + ": it is disabled");
  return *c;
}

// Words the step that brings a tab into view, both as a script action and as a terminal command.
// The tab must have a parent, whose equate is used as the sheet's.
std::string Window::showTabStep(const Control& tab) const {
  const std::string sheet = control(tab.parent).equate();
  const std::string number = std::to_string(tabNumber(tab));
  const std::string text = shownCaption(tab.text);
  return "select " + sheet + " by the tab's number or text: {\"select\": \"" + sheet + "\", \"row\": " + number +
         "} or {\"select\": \"" + sheet + "\", \"text\": \"" + text + "\"} (at the terminal: select " + sheet + " " +
         number + ")";
}

// Gives a tab's place among the tabs of its own sheet, from 1 in the order they were added:
// controls 4 and 9, if they are its only tabs, are tabs 1 and 2. This is the number a sheet keeps
// as its selection.
int Window::tabNumber(const Control& tab) const {
  int n = 0;
  for (const auto& t : controls_)
    if (t->kind() == ControlKind::Tab && t->parent == tab.parent) {
      ++n;
      if (t.get() == &tab) return n;
    }
  return 0;
}

// Turns an action's row into a number from 1, or throws. A row given by text wins over one given
// by number; for a sheet, the rows are its tabs.
int Window::rowOf(const Control& c, const UserAction& a) const {
  if (a.rowText) {
    const std::vector<ListRow> none;
    // Bound by reference to avoid copying the list. A sheet gets the empty list, so the search
    // below finds nothing in it once its tabs have failed to match.
    const std::vector<ListRow>& rows = c.kind() == ControlKind::Sheet ? none : c.rows.all();
    if (c.kind() == ControlKind::Sheet) {
      int n = 0;
      for (const auto& t : controls_)
        if (t->kind() == ControlKind::Tab && t->parent == c.number()) {
          ++n;
          if (compareText(t->text, *a.rowText) == 0 || compareText(shownCaption(t->text), *a.rowText) == 0) return n;
        }
    }
    // Only the first column is compared, and the first matching row wins.
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (!rows[i].cells.empty() && compareText(rows[i].cells[0].text, *a.rowText) == 0) return static_cast<int>(i) + 1;
    throw ActionRejected(c.equate() + " has no row reading '" + *a.rowText + "'");
  }
  int count = static_cast<int>(c.rows.size());
  if (c.kind() == ControlKind::Sheet) {
    count = 0;
    for (const auto& t : controls_)
      if (t->kind() == ControlKind::Tab && t->parent == c.number()) ++count;
  }
  // Rows run from 1 to the count: with 3 rows, both 0 and 4 are refused.
  if (a.row < 1 || a.row > count)
    throw ActionRejected(c.equate() + " has no row " + std::to_string(a.row) + " (it has " + std::to_string(count) + ")");
  return a.row;
}

void Window::selectRow(Control& c, int row) {
  c.selected = row;  // a list's row, or a sheet's tab
  if ((c.kind() == ControlKind::DropList || c.kind() == ControlKind::Combo || c.kind() == ControlKind::DropCombo) &&
      c.use.valid()) {
    // The row was chosen when the event was queued and is used at its delivery, so the list must
    // still have it by then.
    assert(row >= 1 && static_cast<std::size_t>(row) <= c.rows.size());
    const auto& cells = c.rows[static_cast<std::size_t>(row - 1)].cells;
    assert(!cells.empty());
    // A second cell, where there is one, is the value to keep and the first is what is shown: the
    // row "Red", "R" stores "R".
    c.use.take(cells.size() > 1 ? cells[1].text : cells[0].text);
  }
}

// Accepts either cell, so for the row "Red", "R" both texts find it. The first match wins, and 0
// means no row, which lets callers test the result directly.
int Window::rowReading(const Control& c, std::string_view value) const {
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    const auto& cells = c.rows[i].cells;
    if (!cells.empty() &&
        (compareText(cells[0].text, value) == 0 || (cells.size() > 1 && compareText(cells[1].text, value) == 0)))
      return static_cast<int>(i) + 1;
  }
  return 0;
}

// Two passes, so a value always beats a caption: if the first button reads "A" with value "1" and
// the second reads "B" with value "A", asking for "A" gives the second.
const Control* Window::radioOf(const Control& option, std::string_view value) const {
  for (const auto& r : controls_)
    if (r->kind() == ControlKind::Radio && r->parent == option.number() && compareText(r->value, value) == 0)
      return r.get();
  for (const auto& r : controls_)
    if (r->kind() == ControlKind::Radio && r->parent == option.number() &&
        compareText(shownCaption(r->text), shownCaption(value)) == 0)
      return r.get();
  return nullptr;
}

// Carries out one action of the operator. What can't be done throws ActionRejected; the rest
// changes the focus or selection at once or queues events, which the program sees only through
// accept(). Some kinds rewrite themselves as another kind and call this again, so that each change
// has one path.
void Window::perform(const UserAction& a) {
  using K = UserAction::Kind;
  switch (a.kind) {
    case K::Tick:
      // A tick without a running timer does nothing and is no error.
      if (timer_ > 0) queue(ev::Timer, 0);
      return;
    case K::Close:
      queue(ev::CloseWindow, 0);
      return;
    case K::Press: {
      Control& c = actionable(a.control, "press");
      // A region is pressed as a person clicks it: it takes no focus, and reports the click as accepted.
      if (c.kind() == ControlKind::Button || c.kind() == ControlKind::Item || c.kind() == ControlKind::Region) {
        if (c.kind() == ControlKind::Button) focus_ = c.number();
        return queue(ev::Accepted, c.number(), key::MouseLeft);
      }
      if (c.kind() == ControlKind::Check) {
        // A press becomes a check to the opposite state, sharing the read-only test and the event
        // with the Check action.
        UserAction check = a;
        check.kind = K::Check;
        check.on = !c.checked();
        return perform(check);
      }
      if (c.kind() == ControlKind::Radio) {
        // The variable belongs to the option around the button. A radio button whose parent is no
        // option is chosen by itself, with its own value.
        Control* option = c.parent ? &control(c.parent) : nullptr;
        if (option && option->kind() != ControlKind::Option) option = nullptr;
        if (!choose(option ? *option : c, c.value, key::MouseLeft))
          throw ActionRejected("cannot press " + a.control + ": its option is read-only");
        // Moved only after the choice was accepted, so a rejected press leaves the focus where it
        // was.
        focus_ = c.number();
        return;
      }
      if (c.kind() == ControlKind::Tab && c.parent > 0)
        throw ActionRejected("cannot press " + a.control + ": it is a tab, not a button; to show it, " + showTabStep(c));
      throw ActionRejected("cannot press " + a.control + ": it is a " + std::string(kindInfo(c.kind()).name) +
                           ", not a button");
    }
    case K::Check: {
      Control& c = actionable(a.control, "check");
      if (c.kind() != ControlKind::Check) throw ActionRejected("cannot check " + a.control + ": it is not a check box");
      if (!choose(c, a.on ? c.value : c.falseValue, key::MouseLeft))
        throw ActionRejected("cannot check " + a.control + ": it is read-only");
      focus_ = c.number();
      return;
    }
    case K::Set: {
      Control& c = actionable(a.control, "set");
      if (c.kind() == ControlKind::Check) {
        // Words such as yes or 0 are resolved to on or off first; the Check action then does the
        // rest.
        UserAction check = a;
        check.kind = K::Check;
        const std::optional<bool> on = c.ticks(a.value);
        if (!on)
          throw ActionRejected("cannot set " + a.control + " to '" + a.value + "': a check box is set to '" + c.value +
                               "' or '" + c.falseValue + "', 1 or 0, true or false, yes or no");
        check.on = *on;
        return perform(check);
      }
      if (c.kind() == ControlKind::Option) {
        // A radio button by the value it gives, else by the text a person reads beside it.
        const Control* chosen = radioOf(c, a.value);
        if (!chosen) {
          std::string buttons;
          for (const auto& r : controls_)
            if (r->kind() == ControlKind::Radio && r->parent == c.number())
              buttons +=
                  (buttons.empty() ? "" : ", ") + r->equate() + " '" + shownCaption(r->text) + "' = '" + r->value + "'";
          throw ActionRejected("cannot set " + a.control + " to '" + a.value +
                               "': no radio button has that value or text; its radio buttons (text = value): " +
                               (buttons.empty() ? "none" : buttons));
        }
        // Pressed through its equate like any button, so the radio button must itself be visible
        // and enabled, not just its option.
        UserAction press;
        press.kind = K::Press;
        press.control = chosen->equate();
        return perform(press);
      }
      // Tested before enter(), which would answer an unknown item with a message to the user; an
      // action gets a rejection instead.
      if (c.kind() == ControlKind::DropList && !rowReading(c, a.value))
        throw ActionRejected("cannot set " + a.control + " to '" + a.value + "': it is not one of its items");
      if (!c.isEntryLike() && c.kind() != ControlKind::DropList)
        throw ActionRejected("cannot set " + a.control + ": it is a " + std::string(kindInfo(c.kind()).name));
      if (c.readOnly) throw ActionRejected("cannot set " + a.control + ": it is read-only");
      // A day number is no typed text: a script gives a date entry one as a number.
      if (a.number && takesDayNumber(c))
        return settle(c, a.value, readDayNumber(c, a.value, entryName(*this, c)), Entering::Accepted, std::nullopt, 0);
      enter(c, a.value);
      return;
    }
    case K::Select: {
      Control& c = actionable(a.control, "select a row of");
      if (!c.isList() && c.kind() != ControlKind::Sheet)
        throw ActionRejected("cannot select a row of " + a.control + ": it is not a list or sheet");
      // Resolved before the focus moves, so an unknown row is rejected with nothing changed.
      int row = rowOf(c, a);
      moveFocus(c.number());
      Control* target = &c;
      queue(ev::NewSelection, c.number(), key::MouseLeft, [this, target, row] { selectRow(*target, row); });
      // Choosing from a dropped list also completes the entry, so Accepted follows; other lists
      // and sheets report only the new selection.
      if (c.kind() == ControlKind::DropList || c.kind() == ControlKind::DropCombo) queue(ev::Accepted, c.number());
      return;
    }
    case K::DoubleClick: {
      Control& c = actionable(a.control, "double-click");
      if (!c.isList()) throw ActionRejected("cannot double-click " + a.control + ": it is not a list");
      int row = rowOf(c, a);
      moveFocus(c.number());
      Control* target = &c;
      // A double-click on the row already selected brings no NewSelection; on another row the
      // selection is reported first.
      if (c.selected != row)
        queue(ev::NewSelection, c.number(), key::MouseLeft, [this, target, row] { selectRow(*target, row); });
      // A list that has alerted the double-click gets it as AlertKey in place of Accepted. Only
      // the list's own alerts count here, not the window's.
      queue(c.alerted(key::MouseLeft2) ? ev::AlertKey : ev::Accepted, c.number(), key::MouseLeft2);
      return;
    }
    case K::Key: {
      int at = focus_;
      if (!a.control.empty()) {
        Control& c = actionable(a.control, "send a key to");
        at = c.number();
        // A control that can't take the focus still receives the key, but the focus stays where it
        // is.
        if (at != focus_ && kindInfo(c.kind()).focusable) moveFocus(at);
      }
      if (a.selection && at > 0) {
        control(at).selStart = a.selection->first;
        control(at).selEnd = a.selection->second;
      }
      if (a.mouseX) mouseX_ = *a.mouseX;
      if (a.mouseY) mouseY_ = *a.mouseY;
      // Row 0 is the header and leaves the selection alone. With 3 rows, a click on row 2 selects
      // it, while one on row 5 is only recorded as the place of the click.
      if (at > 0 && a.mouseRow) {
        Control& c = control(at);
        c.mouseDownRow = *a.mouseRow;
        c.mouseDownZone = *a.mouseRow == 0 ? listzone::Header : listzone::Field;
        c.mouseDownField = a.column;
        if (*a.mouseRow > 0 && *a.mouseRow <= static_cast<int>(c.rows.size())) c.selected = *a.mouseRow;
      }
      const Control* c = at > 0 ? &control(at) : nullptr;
      // Repeats the conditions of handleKey() and must be kept in step with them. handleKey()
      // drops a key without meaning silently, whereas an operator has to be told that the key did
      // nothing.
      bool handled = (c && c->alerted(a.key)) || alerted(a.key) || a.key == key::Tab || a.key == key::ShiftTab ||
                     a.key == key::Esc || (a.key == key::Enter && c && c->kind() == ControlKind::Button) ||
                     (c && c->kind() == ControlKind::Spin && (a.key == key::Up || a.key == key::Down));
      if (!handled)
        throw ActionRejected("key " + key::name(a.key) + " is not registered on " +
                             (c ? c->equate() : std::string("the window")) + " nor on the window");
      handleKey(a.key, at);
      return;
    }
    case K::Drop: {
      Control& target = actionable(a.control, "drop on");
      // No source control means that files are dropped from outside the window.
      if (a.from.empty()) {
        if (std::find(target.dropIds.begin(), target.dropIds.end(), "~FILE") == target.dropIds.end())
          throw ActionRejected("cannot drop files on " + a.control + ": it takes no files");
        std::string text;
        for (const auto& f : a.files) text += (text.empty() ? "" : ",") + f;
        // Built and queued by hand because queue() has no way to pass the drag ID and the text.
        Event e = makeEvent(ev::Drop, target.number());
        e.dragId = "~FILE";
        e.dropText = text;
        // The event's text joins the names with commas, so a name containing one can't be told
        // from two there; the list kept here holds them apart. It is replaced now, not at
        // delivery.
        detail::setLastDroppedFiles(a.files);
        pending_.push_back(Pending{e, {}});
        return;
      }
      Control& source = actionable(a.from, "drag from");
      std::string id;
      // The first of the source's IDs that the target also takes is used, so the source's order
      // decides between several.
      for (const auto& d : source.dragIds)
        if (std::find(target.dropIds.begin(), target.dropIds.end(), d) != target.dropIds.end()) {
          id = d;
          break;
        }
      if (id.empty()) throw ActionRejected("cannot drop " + a.from + " on " + a.control + ": their drag and drop IDs do not meet");
      std::string text;
      // A drag without a row number carries an empty text; with one, the row is selected and its
      // first cell becomes the text.
      if (a.row) {
        int row = rowOf(source, a);
        source.selected = row;
        const auto& cells = source.rows[static_cast<std::size_t>(row - 1)].cells;
        if (!cells.empty()) text = cells[0].text;
      }
      Event drag = makeEvent(ev::Drag, source.number());
      drag.dragId = id;
      drag.dropText = text;
      Event drop = makeEvent(ev::Drop, target.number());
      drop.dragId = id;
      drop.dropText = text;
      // The source hears of the drag before the target hears of the drop, and both events carry
      // the same ID and text.
      pending_.push_back(Pending{drag, {}});
      pending_.push_back(Pending{drop, {}});
      return;
    }
    case K::Expand:
    case K::Contract: {
      Control& c = actionable(a.control, a.kind == K::Expand ? "expand" : "contract");
      if (c.kind() != ControlKind::TreeList) throw ActionRejected(a.control + " is not a tree list");
      int row = rowOf(c, a);
      // The program learns which row was meant from the click's row, since the selection is not
      // changed.
      c.mouseDownRow = row;
      c.mouseDownZone = listzone::ExpandBox;
      return queue(a.kind == K::Expand ? ev::Expanded : ev::Contracted, c.number());
    }
  }
}

namespace {
// One list per thread, as with the open windows, so threads do not see each other's drops.
thread_local std::vector<std::string> droppedFiles;
}  // namespace

// The reference stays valid for the life of the thread, but the next drop replaces what it shows;
// copy it to keep the names.
const std::vector<std::string>& lastDroppedFiles() { return droppedFiles; }

namespace detail {
void setLastDroppedFiles(std::vector<std::string> files) { droppedFiles = std::move(files); }
}  // namespace detail

}  // namespace rt
