// Every entry of every exported procedure's window keeps only what its picture and variable hold, whichever
// way the user puts a value into it. Each export is run by its name on one sample company and walked
// (tests/support/export_sweep.h); in its own window and in the windows the walk opens from it (a record's
// form from a list's first row, the form of a new record its Add opens, closed by Cancel, and what those
// open in turn: each title once) every entry the window lets the user
// reach (found from the window model, each tab shown in turn) is given a table of hostile values, typed
// and, where the window offers the edit menu, pasted over its text. Each value must be refused with the
// entry rule's message and nothing stored, or kept exactly as the entry's picture and variable hold it. A
// spin box's buttons are clicked too: a step is refused, or kept as one step from the number held (a blank
// date: today) that the spin's variable, picture, range and the dates of a ledger hold. What an entry keeps
// of each value is a literal table here (a date's reading by its picture's order, a time's), never the rule's
// own reading; a typed value that opens a window (a lookup of records) must be one the rule takes, and the
// entry holds it, or what it held, once the window is closed. Every button of the window (but those that
// end it, add a record or open the highlighted one, which the walk presses) and every entry's F2 is pressed
// too: a file, date, font or colour dialog it opens is answered with a value nothing may keep (a path or a
// font name the code page cannot keep, a date of 1809, a colour past 0xFFFFFF), which must be said and kept
// nowhere, not in the window, the records' buffers or the globals (an entry's own refusal, where the value
// goes into an entry). No export, window, entry or button is named here: one added later is swept too.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kesm2/frame/library.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/services/clipboard.h"
#include "platform/runtime/services/shell.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/window.h"
#include "tests/support/company.h"
#include "tests/support/export_sweep.h"

namespace {

// Values a user may put into any entry, each hostile to some kind of entry.
const std::vector<std::string> kHostile = {
    "Boss \xF0\x9F\x91\xB7",                     // an emoji among letters
    "\xF0\x9D\x84\x9E",                          // one character of four bytes
    "Tax \xE2\x98\x83 \xE4\xB8\xAD",             // characters of three bytes the code page does not have
    "31620",                                     // 3/16/20 without its leading 0 (or 3/1/620); a number
    "031620",                                    // 3/16/20 as six digits (or 03:16:20)
    "03162020",                                  // 3/16/2020 as eight digits
    "1/1/1850",                                  // a date before the ledgers' dates
    "abc",                                       // letters
    "1234567890123456789012345678901234567890",  // a number past every picture
    "M\xC3\xBCller",                             // letters of the code page
};

// What a date entry keeps of the hostile values, by its picture's format (@d1 and @d1b are format 1):
// digits alone are a date only as six or eight, in the picture's order; no other value is a date. A
// format of an entry missing here is a finding, to be added.
struct DateReading {
  int format;
  long sixDigits, eightDigits;  // the day "031620" and "03162020" are read as; 0 when refused
};
constexpr long kMarch16th2020 = 80067;
const DateReading kDateReadings[] = {
    {1, kMarch16th2020, kMarch16th2020},  // m/D/y
    {2, kMarch16th2020, kMarch16th2020},  // m/D/Y
    {5, 0, 0},                            // d/M/y: a 16th month
    {6, 0, 0},                            // d/M/Y
    {17, kMarch16th2020, kMarch16th2020}, // o/e/Y
};

// What a time entry keeps of the hostile values, whatever its picture: six digits are the hour, minute and
// second, other digits a time number up to 23:59:59.99; no other value is a time.
const std::map<std::string, long> kTimeReadings = {
    {"31620", 31620}, {"031620", 3 * 360000 + 16 * 6000 + 20 * 100 + 1}, {"03162020", 3162020}};

// What a file, date, font or colour dialog is answered with: values nothing may keep. The path and the font
// name hold a character the code page does not have; the date is in 1809; the colour is past 0xFFFFFF.
const std::string kWorker = "\xF0\x9F\x91\xB7";  // the character the path and the font name hold
const std::string kChosenPath = "/tmp/kesm2-sweep/Boss " + kWorker;
const std::string kChosenFont = "Boss " + kWorker + " \xE4\xB8\xAD\xE6\x96\x87";
constexpr rt::Date kChosenDate = 3000;
constexpr long kChosenColour = 0x1234567;

// The captions of the entry rule's refusals.
const std::set<std::string> kRefusalCaptions = {"Invalid Character", "Range Error", "Invalid Date", "Invalid Time"};

// Typed, pasted over the text, dropped as a file's name, a spin's button clicked, or a button (an entry's
// F2) pressed whose dialogs are answered with the values above.
enum class Way { Typed, Pasted, Dropped, Clicked, Pressed };

// What an entry must do with a value: refuse it, keep this text or number, or (a password, whose window
// judges its characters) refuse it, keep it whole, or take it for its window to clear (a system password
// that is not the company's).
struct Outcome {
  bool refused = false;
  bool either = false;
  std::string text;                   // a text entry's kept value
  std::optional<rt::Decimal> number;  // a number, date or time entry's kept value
};

// The number after a picture's kind ("@s80" 80, "@d1b" 1) when the picture is of that kind; else 0.
int pictureNumber(std::string_view picture, char kind) {
  if (rt::pictureKind(picture) != kind) return 0;
  std::string digits;
  for (char ch : picture.substr(2))
    if (std::isdigit(static_cast<unsigned char>(ch))) digits += ch;
    else break;
  return digits.empty() ? 0 : std::stoi(digits);
}

// The characters a @s picture shows; 0 for any other picture.
int shownWidth(std::string_view picture) { return pictureNumber(picture, 'S'); }

// Whether a variable of the entry's type keeps this number exactly, under its picture and within its range.
bool holds(const rt::Control& c, const rt::Decimal& value) {
  if (c.rangeLow < c.rangeHigh && (value.toDouble() < c.rangeLow || value.toDouble() > c.rangeHigh)) return false;
  if (rt::pictureKind(c.picture) == 'N' && rt::format(value, c.picture).find('#') != std::string::npos) return false;
  alignas(16) unsigned char scratch[4096] = {};  // room for any variable an entry has
  rt::FieldRef copy(c.use.type(), scratch, c.use.width(), c.use.places());
  try {
    copy.setText(value.toString());
  } catch (const std::exception&) {
    return false;  // a DECIMAL too narrow for it
  }
  return copy.number() == value;
}

// The format number of a date picture ("@d1b" is 1); 0 for any other.
int dateFormat(std::string_view picture) { return pictureNumber(picture, 'D'); }

Outcome expected(const rt::Control& c, const std::string& value) {
  // A window value held as text with a range is a number.
  const bool text = !c.use.valid() || (c.use.isText() && !(c.rangeLow < c.rangeHigh));
  if (text) {
    std::string typed = c.upper ? rt::upper(value) : c.capitalise ? rt::capitalised(value) : value;
    if (c.password) return {false, true, typed, std::nullopt};
    if (!rt::toWindows1252(typed)) return {true, false, {}, std::nullopt};
    if (const int width = shownWidth(c.picture)) typed = rt::sub(typed, 1, width);
    if (c.use.valid() && c.use.width() > 0) typed = rt::sub(typed, 1, c.use.width());
    return {false, false, rt::clip(typed), std::nullopt};
  }
  const char kind = rt::pictureKind(c.picture);
  const bool digits = value.find_first_not_of("0123456789") == std::string::npos;
  if (kind == 'D') {
    // The table's reading; a format the table lacks is a finding of judge().
    for (const DateReading& r : kDateReadings) {
      if (r.format != dateFormat(c.picture)) continue;
      const long day = value == "031620" ? r.sixDigits : value == "03162020" ? r.eightDigits : 0;
      if (day == 0) return {true, false, {}, std::nullopt};
      return {false, false, {}, rt::Decimal(static_cast<long long>(day))};
    }
    return {true, false, {}, std::nullopt};
  }
  if (kind == 'T') {
    const auto time = kTimeReadings.find(value);
    if (time == kTimeReadings.end()) return {true, false, {}, std::nullopt};
    return {false, false, {}, rt::Decimal(static_cast<long long>(time->second))};
  }
  const std::optional<rt::Decimal> number = digits ? rt::Decimal::parse(value) : std::nullopt;
  if (number && holds(c, *number)) return {false, false, {}, number};
  return {true, false, {}, std::nullopt};
}

std::string storedText(const rt::Control& c) { return c.use.valid() ? c.use.text() : c.text; }

// The tab a control lies on (its own or an enclosing group's), 0 when none; and whether anything around it
// hides or disables it.
int tabOf(const rt::Window& w, const rt::Control& c) {
  for (int p = c.parent; p > 0; p = w.control(p).parent)
    if (w.control(p).kind() == rt::ControlKind::Tab) return p;
  return 0;
}

bool usable(const rt::Window& w, const rt::Control& c) {
  if (c.hidden || c.disabled || c.readOnly) return false;
  for (int p = c.parent; p > 0; p = w.control(p).parent)
    if (w.control(p).hidden || w.control(p).disabled) return false;
  return true;
}

int tabNumber(const rt::Window& w, const rt::Control& tab) {
  int n = 0;
  for (const auto& t : w.controls())
    if (t->kind() == rt::ControlKind::Tab && t->parent == tab.parent) {
      ++n;
      if (t.get() == &tab) return n;
    }
  return 0;
}

// One value put into one entry, judged when the window waits again.
struct Trial {
  std::string window, entry, value;
  Way way = Way::Typed;
  int control = 0;
  std::string before;
  std::size_t dialogsBefore = 0;
  bool menuShown = false;  // a paste: the edit menu offered Paste and it was chosen
  rt::Decimal held;        // a click: the number the spin's variable held
  int depth = 0;           // the window's: a window the trial opens lies deeper
  bool opened = false;     // the value opened a window (a lookup of records)
  std::set<rt::DialogKind> answered;  // a press: the dialogs answered with a value nothing may keep
};

struct Tally {
  std::set<std::string> windows;
  int entries = 0, typed = 0, pasted = 0, dropped = 0, clicked = 0, clickedDates = 0, refused = 0, kept = 0, pressed = 0;
  int lookups = 0;  // typed values that opened a window
  std::set<std::string> kinds;  // text, number, date, time
  std::set<std::string> pastedWindows;  // the windows whose edit menu pasted
  std::map<rt::DialogKind, int> answered;  // the dialogs a press opened, answered with a value nothing may keep
};

// Whether a button's caption begins with one of the words.
bool captionStarts(const rt::Control& c, std::initializer_list<std::string_view> words) {
  const std::string caption = rt::upper(rt::clip(rt::shownCaption(c.text)));
  for (const std::string_view word : words)
    if (caption.starts_with(rt::upper(word))) return true;
  return false;
}

// The buttons the sweep presses for their dialogs: all but those that end the window (the walk's own
// closing), add a record or open the highlighted one (the walk's and afterEntries' own).
bool pressedForDialogs(const rt::Control& c) {
  return c.kind() == rt::ControlKind::Button &&
         !captionStarts(c, {"OK", "Cancel", "Close", "Exit", "Quit", "Select", "Add", "Insert", "Change", "View", "Edit"});
}

// Where a value is kept, if anywhere: a control of the window, a field of this thread's record buffers, a
// global. `text` finds a text holding it, `number` a number equal to it, `dates` a date (a date entry, a
// DATE field) equal to it.
std::string keptWhere(const rt::Window& w, const std::string* text, const long* number, const long* date) {
  auto holds = [&](const auto& f, bool dateField) {
    if (text && f.isText()) return f.text().find(*text) != std::string::npos;
    if (f.isText()) return false;
    if (number && f.number() == rt::Decimal(static_cast<long long>(*number))) return true;
    return date && dateField && f.number() == rt::Decimal(static_cast<long long>(*date));
  };
  for (const auto& c : w.controls()) {
    if (text && c->text.find(*text) != std::string::npos) return "the control " + c->equate();
    if (c->use.valid() && holds(c->use, rt::pictureKind(c->picture) == 'D')) return "the control " + c->equate();
    if (text && c->font.name.find(*text) != std::string::npos) return "the font of " + c->equate();
  }
  if (text && w.font.name.find(*text) != std::string::npos) return "the window's font";
  for (const rt::FileDecl* f : kesdata::allFiles()) {
    const auto& fields = f->layout.fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i].dims == 0 && holds(f->fieldRef(static_cast<int>(i)), fields[i].type == rt::TypeCode::DATE))
        return std::string(f->label) + "." + std::string(fields[i].name);
  }
  for (std::string_view name : kesdata::globalNames())
    if (holds(kesdata::findGlobal(name), false)) return "the global " + std::string(name);
  return {};
}

class EntrySweeper {
 public:
  EntrySweeper(Tally& tally, std::vector<std::string>& findings) : tally_(tally), findings_(findings) {}

  // A new run: its windows are new, whatever their addresses.
  void startRun() {
    window_ = nullptr;
    trial_.reset();
    addedDepth_ = -1;
    addedForms_.clear();
  }

  support::ExportSweep sweep() {
    support::ExportSweep s;
    // The windows each export's window opens too: a record's form from its list's first row (a tree's
    // first row's), and what that form opens in turn.
    s.rowsOpened = 1;
    s.treeRows = 1;
    s.deepest = 2;
    s.actions = 100000;
    s.act = [this](rt::Window& w, int depth) { return act(w, depth); };
    s.dialog = [this](const rt::DialogRequest& d) { dialogs_.push_back(d); };
    s.answer = [this](const rt::DialogRequest& d) { return answer(d); };
    return s;
  }

 private:
  std::optional<rt::UserAction> act(rt::Window& w, int depth) {
    // A window the trial opened: a typed value's (a lookup of the records for it) is closed unchosen by
    // its close box, so that the entry is judged on what the user typed; a button's is the walker's to walk
    // and close. The trial is judged back in its own window.
    if (trial_ && &w != window_ && depth > trial_->depth) {
      trial_->opened = true;
      if (trial_->way == Way::Pressed || depth > trial_->depth + 1) return std::nullopt;
      rt::UserAction close;
      close.kind = rt::UserAction::Kind::Close;
      return close;
    }
    if (trial_) judge(w);
    if (&w != window_ || w.title != windowTitle_) {
      window_ = &w;
      windowTitle_ = w.title;
      queue_.clear();
      if (depth == addedDepth_) addedForms_.insert(&w);
      addedDepth_ = -1;
      // Each window title is swept once in the whole run: the same form over another record or from
      // another export holds the same entries.
      if (!swept_.insert(w.title).second) return afterEntries(w, depth);
      tally_.windows.insert(w.title);
      for (const auto& c : w.controls())
        if (c->isEntryLike()) {
          ++tally_.entries;
          // The buttons first, before a hostile value stands refused in the spin.
          if (c->kind() == rt::ControlKind::Spin && c->use.valid())
            for (const char* button : {"Down", "Up"}) queue_.push_back({c->number(), button, Way::Clicked});
          for (const std::string& v : kHostile)
            for (Way way : {Way::Typed, Way::Pasted, Way::Dropped}) queue_.push_back({c->number(), v, way});
          // An entry's F2 may open a dialog for it.
          if (c->alerted(rt::key::F2)) queue_.push_back({c->number(), "F2", Way::Pressed});
        }
      // Any button may open a file, date, font or colour dialog, whatever its icon or caption.
      for (const auto& c : w.controls())
        if (pressedForDialogs(*c)) queue_.push_back({c->number(), "pressed", Way::Pressed});
    }
    while (!queue_.empty()) {
      const Planned next = queue_.front();
      rt::Control& c = w.control(next.control);
      if (!usable(w, c)) {
        queue_.pop_front();
        ++planned_;
        continue;
      }
      // A control on a tab that is not shown: the tab first.
      if (const int tab = tabOf(w, c)) {
        const rt::Control& t = w.control(tab);
        const rt::Control& sheet = w.control(t.parent);
        if (std::max(1, sheet.selected) != tabNumber(w, t)) {
          if (tabShownFor_ == planned_) {  // the sheet would not show it: passed over
            queue_.pop_front();
            ++planned_;
            continue;
          }
          tabShownFor_ = planned_;
          rt::UserAction show;
          show.kind = rt::UserAction::Kind::Select;
          show.control = sheet.equate();
          show.row = tabNumber(w, t);
          return show;
        }
      }
      queue_.pop_front();
      ++planned_;
      const bool menu = w.alerted(rt::key::MouseRight) || c.alerted(rt::key::MouseRight);
      const bool takesFiles = std::find(c.dropIds.begin(), c.dropIds.end(), "~FILE") != c.dropIds.end();
      if ((next.way == Way::Pasted && !menu) || (next.way == Way::Dropped && !takesFiles)) continue;
      Trial t{w.title, c.equate(), next.value, next.way, c.number(), storedText(c), dialogs_.size(), false,
              c.use.valid() ? c.use.number() : rt::Decimal(), depth, false, {}};
      rt::UserAction a;
      a.control = c.equate();
      if (next.way == Way::Clicked) {
        a.kind = rt::UserAction::Kind::Key;
        a.key = next.value == "Up" ? rt::key::Up : rt::key::Down;
      } else if (next.way == Way::Pressed) {
        a.kind = c.kind() == rt::ControlKind::Button ? rt::UserAction::Kind::Press : rt::UserAction::Kind::Key;
        a.key = rt::key::F2;
      } else if (next.way == Way::Typed) {
        a.kind = rt::UserAction::Kind::Set;
        a.value = next.value;
      } else if (next.way == Way::Dropped) {
        a.kind = rt::UserAction::Kind::Drop;
        a.files = {next.value};
      } else {
        rt::setClipboard(next.value);
        const int length = static_cast<int>(rt::charCount(c.displayText()));
        a.kind = rt::UserAction::Kind::Key;
        a.key = rt::key::MouseRight;
        a.mouseX = c.pos.x + c.pos.width / 2;
        a.mouseY = c.pos.y + c.pos.height / 2;
        a.selection = std::make_pair(1, length);
      }
      trial_ = t;
      return a;
    }
    return afterEntries(w, depth);
  }

  // Once a window's entries are swept: a form its Add or Insert button opens is swept too (one a window
  // title), and such a form is closed by its Cancel, never saved.
  std::optional<rt::UserAction> afterEntries(rt::Window& w, int depth) {
    rt::UserAction press;
    press.kind = rt::UserAction::Kind::Press;
    if (addedForms_.erase(&w)) {
      for (const auto& c : w.controls())
        if (c->kind() == rt::ControlKind::Button && usable(w, *c) && captionStarts(*c, {"Cancel", "Close"})) {
          press.control = c->equate();
          return press;
        }
      press.kind = rt::UserAction::Kind::Close;
      return press;
    }
    if (depth >= kDeepestAdded || !addsPressed_.insert(w.title).second) return std::nullopt;
    for (const auto& c : w.controls())
      if (c->kind() == rt::ControlKind::Button && usable(w, *c) && captionStarts(*c, {"Add", "Insert"})) {
        addedDepth_ = depth + 1;
        press.control = c->equate();
        return press;
      }
    return std::nullopt;
  }

  std::optional<rt::DialogAnswer> answer(const rt::DialogRequest& d) {
    if (trial_ && trial_->way == Way::Pressed) return answerPress(d);
    if (d.kind != rt::DialogKind::Menu || !trial_ || trial_->way != Way::Pasted) return std::nullopt;
    for (const rt::MenuItem& item : d.items)
      if (item.text == "&Paste" && !item.greyed) {
        trial_->menuShown = true;
        rt::DialogAnswer a;
        a.button = item.number;
        return a;
      }
    return std::nullopt;
  }

  // A press's dialogs: the first file, date, font or colour dialog of each kind answered with a value
  // nothing may keep (a later one cancelled), a question by its Cancel, No or Close where it has one, so
  // that nothing is deleted or run on.
  std::optional<rt::DialogAnswer> answerPress(const rt::DialogRequest& d) {
    rt::DialogAnswer a;
    if (d.kind == rt::DialogKind::Message) {
      for (std::size_t i = 0; i < d.buttons.size() && i < d.buttonCodes.size(); ++i) {
        const std::string b = rt::upper(rt::shownCaption(d.buttons[i]));
        if (b == "CANCEL" || b == "NO" || b == "CLOSE") {
          a.button = d.buttonCodes[i];
          return a;
        }
      }
      return std::nullopt;
    }
    const bool hostile = d.kind == rt::DialogKind::File || d.kind == rt::DialogKind::Calendar ||
                         d.kind == rt::DialogKind::Font || d.kind == rt::DialogKind::Color;
    if (!hostile || !trial_->answered.insert(d.kind).second) return std::nullopt;
    a.chosen = true;
    a.text = kChosenPath;
    a.date = kChosenDate;
    a.color = kChosenColour;
    a.font = d.font;
    a.font.name = kChosenFont;
    return a;
  }

  void judge(rt::Window& w) {
    const Trial t = *trial_;
    trial_.reset();
    if (&w != window_ || w.title != t.window) {
      // A button may end its window (an Apply that closes it): the window's sweep ends there.
      if (t.way != Way::Pressed)
        findings_.push_back("'" + t.window + "' " + t.entry + " given '" + t.value + "': the window closed");
      return;
    }
    if (t.way == Way::Pasted && !t.menuShown) return;  // the window's right click offers no Paste there
    const rt::Control& c = w.control(t.control);
    if (t.way == Way::Clicked) return judgeClick(c, t);
    if (t.way == Way::Pressed) return judgePress(w, c, t);
    if (rt::pictureKind(c.picture) == 'D' && !c.use.isText() &&
        std::none_of(std::begin(kDateReadings), std::end(kDateReadings), [&](const DateReading& r) { return r.format == dateFormat(c.picture); }))
      findings_.push_back("'" + t.window + "' " + t.entry + ": no reading of its picture " + c.picture + " in kDateReadings");
    ++(t.way == Way::Typed ? tally_.typed : t.way == Way::Pasted ? tally_.pasted : tally_.dropped);
    if (t.way == Way::Pasted) tally_.pastedWindows.insert(t.window);
    const char kind = rt::pictureKind(c.picture);
    const bool text = !c.use.valid() || (c.use.isText() && !(c.rangeLow < c.rangeHigh));
    tally_.kinds.insert(text ? "text" : kind == 'D' ? "date" : kind == 'T' ? "time" : "number");
    const Outcome want = expected(c, t.value);
    const auto [refusal, said] = saidSince(t);
    const std::string after = storedText(c);
    const std::string where = "'" + t.window + "' " + t.entry + " (" + c.picture + ") " +
                              (t.way == Way::Typed    ? "typed"
                               : t.way == Way::Pasted ? "pasted"
                                                      : "dropped") +
                              " '" + t.value + "': ";
    // A file's name dropped on an entry is the window's to use or not: left alone, the entry is as it was.
    if (t.way == Way::Dropped && !refusal && after == t.before) return;
    // A value that opened a window (a lookup of the records for it): one the rule takes, never one it
    // refuses; once the window is closed unchosen the entry holds it, or what it held before.
    if (t.opened) {
      ++tally_.lookups;
      if (want.refused || want.either) {
        if (!want.either) findings_.push_back(where + "opened a window, though the entry's rule refuses it");
        return;
      }
      const bool kept = want.number ? c.use.number() == *want.number : rt::clip(after) == want.text;
      if (!kept && after != t.before)
        findings_.push_back(where + "after the window it opened, kept as '" + rt::clip(after) + "'" + (said.empty() ? "" : " (said: " + said + ")"));
      return;
    }
    if (refusal) ++tally_.refused;
    else ++tally_.kept;
    if (refusal && after != t.before)
      findings_.push_back(where + "refused, yet its variable changed from '" + rt::clip(t.before) + "' to '" +
                          rt::clip(after) + "'");
    if (want.either) {
      if (!refusal && !rt::clip(after).empty() && rt::clip(after) != rt::clip(want.text))
        findings_.push_back(where + "a password kept as '" + rt::clip(after) + "'");
      return;
    }
    if (want.refused) {
      if (!refusal)
        findings_.push_back(where + "kept as '" + rt::clip(after) + "'" +
                            (said.empty() ? "" : " (said: " + said + ")"));
      return;
    }
    if (refusal) {
      findings_.push_back(where + "refused (" + said + ")");
      return;
    }
    const bool same = want.number ? c.use.number() == *want.number : rt::clip(after) == want.text;
    if (!same)
      findings_.push_back(where + "kept as '" + rt::clip(after) + "', not '" +
                          (want.number ? want.number->toString() : want.text) + "'" +
                          (said.empty() ? "" : " (said: " + said + ")"));
  }

  // Whether the messages shown since the trial began hold the entry rule's refusal, and what they said.
  std::pair<bool, std::string> saidSince(const Trial& t) const {
    bool refusal = false;
    std::string said;
    for (std::size_t i = t.dialogsBefore; i < dialogs_.size(); ++i) {
      const rt::DialogRequest& d = dialogs_[i];
      if (d.kind != rt::DialogKind::Message) continue;
      if (kRefusalCaptions.count(d.caption)) refusal = true;
      said += (said.empty() ? "" : "; ") + d.caption + ": " + d.text;
    }
    return {refusal, said};
  }

  // A click of a spin box's button: refused with nothing stored, or one step from the number held (a blank
  // date: today) that the variable, picture and range hold, a date within the dates of a ledger.
  void judgeClick(const rt::Control& c, const Trial& t) {
    ++tally_.clicked;
    if (rt::pictureKind(c.picture) == 'D') ++tally_.clickedDates;
    const auto [refusal, said] = saidSince(t);
    const std::string where = "'" + t.window + "' " + t.entry + " (" + c.picture + ") at " + t.held.toString() +
                              " clicked " + t.value + ": ";
    if (refusal) {
      ++tally_.refused;
      if (storedText(c) != t.before)
        findings_.push_back(where + "refused, yet its variable changed to '" + rt::clip(storedText(c)) + "'");
      return;
    }
    ++tally_.kept;
    static const rt::Decimal firstDay(rt::date(1, 1, 1900)), lastDay(rt::date(12, 31, 2199));
    const rt::Decimal now = c.use.number();
    const double moved = std::abs((now - t.held).toDouble());
    bool sound;
    if (rt::pictureKind(c.picture) == 'D')
      sound = now >= firstDay && now <= lastDay && (t.held == rt::Decimal(0) ? now == rt::Decimal(rt::today()) : moved <= c.step);
    else  // a number held outside the spin's range steps to the range's nearer end
      sound = holds(c, now) && (moved <= c.step || (c.rangeLow < c.rangeHigh && (now.toDouble() == c.rangeLow ||
                                                                                  now.toDouble() == c.rangeHigh)));
    if (!sound) findings_.push_back(where + "kept as " + now.toString() + (said.empty() ? "" : " (said: " + said + ")"));
  }

  // A press whose dialogs were answered with values nothing may keep: each said, and kept nowhere (not in
  // the window, a record's buffer or a global); a choice for an entry (its F2) refused by the entry's rule.
  void judgePress(const rt::Window& w, const rt::Control& c, const Trial& t) {
    if (t.answered.empty()) return;  // no such dialog: the button does something else
    ++tally_.pressed;
    for (const rt::DialogKind kind : t.answered) ++tally_.answered[kind];
    const std::string where = "'" + t.window + "' " + t.entry + " " + t.value + ": ";
    const auto [refusal, said] = saidSince(t);
    if (said.empty()) findings_.push_back(where + "its dialog's answer taken without a word");
    const long colour = kChosenColour, day = kChosenDate;
    for (const rt::DialogKind kind : t.answered) {
      const bool text = kind == rt::DialogKind::File || kind == rt::DialogKind::Font;
      const std::string kept = keptWhere(w, text ? &kWorker : nullptr, kind == rt::DialogKind::Color ? &colour : nullptr,
                                         kind == rt::DialogKind::Calendar ? &day : nullptr);
      if (!kept.empty()) findings_.push_back(where + "the " + rt::dialogKindName(kind) + " dialog's answer kept in " + kept);
    }
    if (c.kind() != rt::ControlKind::Button && !refusal)
      findings_.push_back(where + "its entry did not refuse the answer as typed" + (said.empty() ? "" : " (said: " + said + ")"));
  }

  struct Planned {
    int control;
    std::string value;
    Way way;
  };
  Tally& tally_;
  std::vector<std::string>& findings_;
  std::vector<rt::DialogRequest> dialogs_;
  std::set<std::string> swept_;
  const rt::Window* window_ = nullptr;
  std::string windowTitle_;
  std::deque<Planned> queue_;
  std::size_t planned_ = 0;                  // the planned steps taken off the queue so far
  std::size_t tabShownFor_ = SIZE_MAX;       // the planned step whose tab was last shown
  std::optional<Trial> trial_;
  static constexpr int kDeepestAdded = 2;    // the forms an Add opens from windows up to this depth
  std::set<std::string> addsPressed_;        // the titles whose Add was pressed
  int addedDepth_ = -1;                      // the depth of the form an Add just pressed opens
  std::set<const rt::Window*> addedForms_;   // the forms an Add opened, to be closed by their Cancel
};

class EntrySweep : public support::CompanyTest {
 protected:
  EntrySweep() : support::CompanyTest("entry-sweep", {.sample = true}) {}
};

TEST_F(EntrySweep, EveryEntryKeepsOnlyWhatItsPictureAndVariableHoldWhicheverWayTheValueComes) {
  kesdata::INIPATH = dir;  // the workstation's settings go to the test's folder
  // A button pressed may open a folder or start a program: recorded, nothing started.
  rt::setLauncher(std::make_shared<rt::RecordingLauncher>());
  // The company's title bar in its own colours: the company setup's colour and font buttons are enabled.
  ASSERT_EQ(sqlite3_exec(rt::threadConnection(), "UPDATE SYSTEMS SET USECOLOR=1", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_FALSE(kesdata::mirrorStoredCompanyRecord().failed());
  std::vector<std::pair<std::string, std::string>> globals;  // as a run of the host finds them
  for (std::string_view name : kesdata::globalNames()) globals.emplace_back(name, kesdata::findGlobal(name).text());

  Tally tally;
  std::vector<std::string> findings;
  EntrySweeper sweeper(tally, findings);
  const support::ExportSweep sweep = sweeper.sweep();
  for (const rt::ExportInfo& e : rt::allExports()) {
    SCOPED_TRACE(e.name);
    for (const auto& [name, value] : globals) kesdata::findGlobal(name).setText(value);
    kesdata::USERID = "ADM";
    for (const rt::FileDecl* f : kesdata::allFiles()) rt::CLEAR(*f);
    kesm2::libraryLoad();
    rt::findExport("KESM2:INIT")->procedure();
    sweeper.startRun();
    const support::SweptRun run = support::sweepExport(e.name, sweep);
    rt::findExport("KESM2:KILL")->procedure();
    kesm2::libraryUnload();
    for (const std::string& failure : run.failures) findings.push_back(e.name + ": the walk failed: " + failure);
  }
  rt::setClipboard("");
  rt::setLauncher(nullptr);
  // The sweep must have met what it judges: windows, entries of every kind, both ways in, both outcomes.
  EXPECT_GE(tally.windows.size(), 130u);  // the forms the exports' windows open included
  EXPECT_GE(tally.entries, 500);
  EXPECT_EQ(tally.kinds, (std::set<std::string>{"text", "number", "date", "time"}));
  EXPECT_GE(tally.pasted, 900);
  EXPECT_GE(tally.pastedWindows.size(), 18u);  // the option windows, the forms of the project documents ...
  EXPECT_GE(tally.clicked, 20);
  EXPECT_GE(tally.clickedDates, 2);
  // The presses that opened a dialog of each kind: the company's folder and logo and the option windows'
  // files, the project documents' calendars, the view's and the company's fonts, the company's colour.
  EXPECT_GE(tally.pressed, 10);
  EXPECT_GE(tally.answered[rt::DialogKind::File], 5);
  EXPECT_GE(tally.answered[rt::DialogKind::Calendar], 5);
  EXPECT_GE(tally.answered[rt::DialogKind::Font], 1);
  EXPECT_GE(tally.answered[rt::DialogKind::Color], 1);
  EXPECT_GE(tally.lookups, 1);
  EXPECT_GE(tally.refused, 1000);
  EXPECT_GE(tally.kept, 1000);
  std::string all;
  for (const std::string& f : findings) all += "\n  " + f;
  EXPECT_TRUE(findings.empty()) << findings.size() << " findings in " << tally.windows.size() << " windows, "
                                << tally.entries << " entries, " << tally.typed << " typed, " << tally.pasted
                                << " pasted, " << tally.clicked << " clicked:" << all;
}

}  // namespace
