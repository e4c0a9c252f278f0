// Playing steps against the program's requests.
#include "platform/runtime/window/steps.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/nearest.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/hooks.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/window.h"

namespace rt {

namespace {

using json = nlohmann::json;

// Plays JSON steps against what the program asks for. Steps are checked by validate as they are
// added; act and answer then pull them through nextStep, let runPassive deal with checks and dumps
// on the spot, and turn the first other step into a window action (actionOf) or a dialog answer
// (answerWith). The step position, the running timers, the last typed value and the dialog being
// asked are shared between these calls and guarded by mutex_ in the public entry points that play
// steps. Once the program has ended, finish runs the remaining dumps and reports a step that was
// not used.
enum class Role { Action, Dialog, Passive };

// The dialog field counts only when the role is Dialog; the other rows carry Message merely to
// fill it.
struct StepKind {
  const char* key;
  Role role;
  DialogKind dialog;  // for Role::Dialog
};

// Every step names its kind by its first known key.
constexpr std::array kStepKinds{
    StepKind{"expect_window", Role::Passive, DialogKind::Message}, StepKind{"expect", Role::Passive, DialogKind::Message},
    StepKind{"dump", Role::Passive, DialogKind::Message},          StepKind{"press", Role::Action, DialogKind::Message},
    StepKind{"set", Role::Action, DialogKind::Message},            StepKind{"check", Role::Action, DialogKind::Message},
    StepKind{"select", Role::Action, DialogKind::Message},         StepKind{"double_click", Role::Action, DialogKind::Message},
    StepKind{"key", Role::Action, DialogKind::Message},            StepKind{"drop", Role::Action, DialogKind::Message},
    StepKind{"timers", Role::Action, DialogKind::Message},         StepKind{"close", Role::Action, DialogKind::Message},
    StepKind{"expand", Role::Action, DialogKind::Message},         StepKind{"contract", Role::Action, DialogKind::Message},
    StepKind{"answer", Role::Dialog, DialogKind::Message},         StepKind{"answer_file", Role::Dialog, DialogKind::File},
    StepKind{"menu", Role::Dialog, DialogKind::Menu},              StepKind{"font", Role::Dialog, DialogKind::Font},
    StepKind{"color", Role::Dialog, DialogKind::Color},            StepKind{"date", Role::Dialog, DialogKind::Calendar},
    StepKind{"printer", Role::Dialog, DialogKind::Printer},
};

// The order of the table decides, not the order in the script, so a step holding both "press" and
// "key" is a press. Anything that is not an object, or has no known key, gives null.
const StepKind* kindOf(const json& step) {
  if (!step.is_object()) return nullptr;
  for (const auto& k : kStepKinds)
    if (step.contains(k.key)) return &k;
  return nullptr;
}

// The most ticks an "idle" step may cause. Without a limit, a window that never stops its timer
// would keep the run going for ever.
constexpr long kIdleLimit = 100000;

UserAction tick() {
  UserAction a;
  a.kind = UserAction::Kind::Tick;
  return a;
}

// A text comes back without its JSON quotes, true and false become "1" and "0", and null becomes
// empty. Numbers keep their JSON spelling, so 12 and "12" give the same text.
std::string valueText(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
  if (v.is_null()) return "";
  return v.dump();
}

bool isEquate(const json& v) { return v.is_string() && !v.get<std::string>().empty(); }

std::string stripAmp(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '&') out += c;
  return out;
}

// Both sides lose their '&', so a script may write "Delete" for a button labelled "&Delete".
bool sameLabel(std::string_view a, std::string_view b) {
  std::string x = stripAmp(a), y = stripAmp(b);
  return sameEquate(clipView(x), clipView(y));
}

// Days from 1 January 1970 of a civil date (proleptic Gregorian).
long daysFromCivil(long y, unsigned m, unsigned d) {
  // January and February count as months of the year before, which puts the leap day at the end of
  // the counted year.
  y -= m <= 2;
  // Rounds down for negative years too: -1 gives (-1 - 399) / 400 = -1, where plain division would
  // give 0.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: 1 March itself gives 0 and 1 January gives (153 * 10 + 2) / 5 + 0 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The last term moves day 0 to 1 January 1970. For that date the era is 4, the year within it
  // 369 and the day within it 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<long>(doe) - 719468;
}

// Expects a step that validate has passed: the fields are read without further checks. A "timers"
// step has no branch here because act deals with it before calling this.
UserAction actionOf(const json& s, const std::string& key) {
  UserAction a;
  using K = UserAction::Kind;
  if (key == "press") {
    a.kind = K::Press;
    a.control = s["press"].get<std::string>();
  } else if (key == "set") {
    a.kind = K::Set;
    a.control = s["set"].get<std::string>();
    a.value = valueText(s["value"]);
    // Remembered apart, since valueText makes the number 12 and the text "12" look the same.
    a.number = s["value"].is_number();
  } else if (key == "check") {
    a.kind = K::Check;
    a.control = s["check"].get<std::string>();
    a.on = s["value"].get<bool>();
  } else if (key == "select" || key == "double_click") {
    a.kind = key == "select" ? K::Select : K::DoubleClick;
    a.control = s[key].get<std::string>();
    // When both are given, the text decides and the row is ignored.
    if (s.contains("text")) a.rowText = valueText(s["text"]);
    else a.row = s["row"].get<int>();
  } else if (key == "key") {
    a.kind = K::Key;
    const json& k = s["key"];
    // The result of parse can be dereferenced because validate has refused key names that parse
    // cannot read.
    a.key = k.is_number_integer() ? k.get<int>() : *key::parse(k.get<std::string>());
    if (s.contains("control")) a.control = s["control"].get<std::string>();
    // Stays unset when the step names no row, so that row 0, the header, can be told from no row
    // at all.
    if (s.contains("row")) a.mouseRow = s["row"].get<int>();
    if (s.contains("column")) a.column = s["column"].get<int>();
    if (s.contains("x")) a.mouseX = s["x"].get<int>();
    if (s.contains("y")) a.mouseY = s["y"].get<int>();
    if (s.contains("selection")) a.selection = std::make_pair(s["selection"][0].get<int>(), s["selection"][1].get<int>());
  } else if (key == "drop") {
    a.kind = K::Drop;
    a.control = s["drop"].get<std::string>();
    if (s.contains("from") && !s["from"].is_null()) a.from = s["from"].get<std::string>();
    if (s.contains("row")) a.row = s["row"].get<int>();
    if (s.contains("files"))
      for (const auto& f : s["files"]) a.files.push_back(f.get<std::string>());
  } else if (key == "close") {
    a.kind = K::Close;
  } else if (key == "expand" || key == "contract") {
    a.kind = key == "expand" ? K::Expand : K::Contract;
    a.control = s[key].get<std::string>();
    a.row = s["row"].get<int>();
  }
  return a;
}

}  // namespace

// The short form of a request that failure messages quote, for instance: message "Delete?"
// (caption "North", buttons Yes|No).
std::string describe(const DialogRequest& r) {
  switch (r.kind) {
    case DialogKind::Message: {
      std::string buttons;
      for (const auto& b : r.buttons) buttons += (buttons.empty() ? "" : "|") + b;
      return "message \"" + r.text + "\" (caption \"" + r.caption + "\", buttons " + buttons + ")";
    }
    case DialogKind::Menu: return "pop-up menu \"" + r.text + "\"";
    case DialogKind::File: return "file dialog \"" + r.caption + "\"";
    case DialogKind::Font: return "font dialog \"" + r.caption + "\"";
    case DialogKind::Color: return "colour dialog \"" + r.caption + "\"";
    case DialogKind::Calendar: return "calendar \"" + r.caption + "\"";
    case DialogKind::Printer: return "printer dialog \"" + r.caption + "\"";
  }
  return "dialog";
}

// An integer is taken as a day number as it stands; a text must hold year, month and day. Anything
// else gives no value, which validate uses to refuse the step.
std::optional<Date> parseDateValue(const json& v) {
  if (v.is_number_integer()) return v.get<Date>();
  if (!v.is_string()) return std::nullopt;
  std::string s = v.get<std::string>();
  int y = 0, m = 0, d = 0;
  if (std::sscanf(s.c_str(), "%d-%d-%d", &y, &m, &d) != 3 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  // Day numbers count from 28 December 1800, so "1801-01-01" becomes 4.
  return static_cast<Date>(daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - daysFromCivil(1800, 12, 28));
}

namespace {

// The step as transcripts and messages show it: a value typed into, or expected of, a password entry of the front
// window shows as that entry shows it, one asterisk per character.
json maskedStep(const json& step) {
  if (!step.is_object()) return step;
  const bool setting = step.contains("set") && step["set"].is_string();
  const bool expecting = step.contains("expect") && step["expect"].is_object() &&
                         step["expect"].contains("control") && step["expect"]["control"].is_string();
  if (!setting && !expecting) return step;
  // Whether a control is a password entry is known only from the open window, so the lookup is
  // made at the moment the step is shown. With no window or no such control the step is returned
  // unchanged.
  const Window* front = frontWindow();
  const Control* c = !front ? nullptr
                     : front->find(setting ? step["set"].get<std::string>() : step["expect"]["control"].get<std::string>());
  if (!c || !c->password) return step;
  json shown = step;
  // A "set" step has its value beside the verb, while an "expect" step has it inside the inner
  // object.
  json& holder = setting ? shown : shown["expect"];
  for (const char* key : {"value", "text"})
    if (holder.contains(key)) holder[key] = maskedText(valueText(holder[key]));
  return shown;
}

}  // namespace

std::string StepOperator::label(std::size_t number, const json& step) {
  // A message names the step by its beginning: a step may hold a value of any length.
  constexpr std::size_t kShown = 120;
  // Bytes that are not valid UTF-8 are replaced; by default the JSON library would throw here, and
  // the failure being reported would be lost.
  std::string text = maskedStep(step).dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > kShown) {
    // If byte 120 continues a character that began at byte 119, the cut moves back to 119 and that
    // character is left out whole.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    text = text.substr(0, cut) + "...";
  }
  return "step " + std::to_string(number) + " " + text;
}

// Returns an empty text for a well-formed step, otherwise the reason it is refused. actionOf,
// runPassive and answerWith read fields on the strength of these checks, so a field they start to
// use needs its check here as well.
std::string StepOperator::validate(const json& s) {
  const StepKind* k = kindOf(s);
  if (!k) {
    std::vector<std::string> verbs;
    for (const auto& known : kStepKinds) verbs.emplace_back(known.key);
    std::string why = "not a known step";
    // The suggestion is made from the object's first key, which in this JSON type is the first in
    // sorted order, not the first one written.
    if (s.is_object() && !s.empty()) {
      const auto near = nearestNames(s.begin().key(), verbs);
      if (!near.empty()) why += " (did you mean " + joinNames(near, " or ") + "?)";
    }
    return why + "; a step is an object named by one of: " + joinNames(verbs);
  }
  std::string key = k->key;
  // Gives the empty text on success, so that its result can be returned directly as the verdict.
  auto need = [&](const char* field, bool ok) -> std::string {
    return ok ? "" : std::string("\"") + field + "\" is missing or of the wrong type";
  };
  if (key == "expect_window") return need("expect_window", s[key].is_string());
  if (key == "press") return need("press", isEquate(s[key]));
  if (key == "set") {
    if (!isEquate(s[key])) return need("set", false);
    return need("value", s.contains("value"));
  }
  if (key == "check") {
    if (!isEquate(s[key])) return need("check", false);
    return need("value", s.contains("value") && s["value"].is_boolean());
  }
  if (key == "select" || key == "double_click") {
    if (!isEquate(s[key])) return need(k->key, false);
    // The text may be of any JSON type, since valueText converts it. This way out is for "select"
    // only; a double click needs its row even when it has a text.
    if (key == "select" && s.contains("text")) return "";
    return need("row", s.contains("row") && s["row"].is_number_integer());
  }
  if (key == "key") {
    const json& v = s[key];
    if (v.is_number_integer()) return "";
    if (!v.is_string()) return need("key", false);
    if (!key::parse(v.get<std::string>())) return key::refusal(v.get<std::string>());
    if (s.contains("control") && !isEquate(s["control"])) return need("control", false);
    for (const char* f : {"row", "column", "x", "y"})
      if (s.contains(f) && !s[f].is_number_integer()) return need(f, false);
    if (s.contains("selection")) {
      const json& sel = s["selection"];
      if (!sel.is_array() || sel.size() != 2 || !sel[0].is_number_integer() || !sel[1].is_number_integer())
        return "\"selection\" must be [start, end]";
    }
    return "";
  }
  if (key == "drop") {
    if (!isEquate(s[key])) return need("drop", false);
    // Files come from outside the window, so a drop with files needs no "from" control.
    if (s.contains("files")) {
      if (!s["files"].is_array()) return need("files", false);
      for (const auto& f : s["files"])
        if (!f.is_string()) return need("files", false);
      return "";
    }
    if (!s.contains("from") || !isEquate(s["from"])) return need("from", false);
    if (s.contains("row") && !s["row"].is_number_integer()) return need("row", false);
    return "";
  }
  if (key == "timers") {
    const json& v = s[key];
    if (v.is_number_integer() && v.get<long>() >= 0) return "";
    if (v.is_string() && v.get<std::string>() == "idle") return "";
    return "\"timers\" must be \"idle\" or a number of ticks";
  }
  if (key == "close") return "";
  if (key == "expand" || key == "contract")
    return isEquate(s[key]) ? need("row", s.contains("row") && s["row"].is_number_integer()) : need(k->key, false);
  if (key == "answer") {
    const json& a = s[key];
    if (!a.is_object()) return "\"answer\" must be an object with \"text\" and \"button\"";
    if (a.contains("text") && !a["text"].is_string()) return need("text", false);
    if (!a.contains("button") || !(a["button"].is_number_integer() || a["button"].is_string())) return need("button", false);
    return "";
  }
  // Null is a valid answer here and means that the dialog is cancelled.
  if (key == "answer_file" || key == "printer") return need(k->key, s[key].is_string() || s[key].is_null());
  if (key == "menu") return need("menu", s[key].is_string() || s[key].is_number_integer() || s[key].is_null());
  if (key == "font") return need("font", s[key].is_object() || s[key].is_null());
  if (key == "color") return need("color", s[key].is_number_integer() || s[key].is_null());
  if (key == "date") return (s[key].is_null() || parseDateValue(s[key])) ? "" : "\"date\" must be a day number or YYYY-MM-DD";
  if (key == "expect") {
    const json& e = s[key];
    if (!e.is_object() || !e.contains("control") || !isEquate(e["control"])) return "\"expect\" needs a \"control\"";
    // An expectation the step cannot check would pass whatever the window shows: it is refused instead.
    for (const auto& [what, v] : e.items()) {
      // These two accept any type because runPassive compares them through valueText.
      if (what == "control" || what == "text" || what == "value") continue;
      if (what == "caption") {
        if (!v.is_string()) return "\"caption\" of \"expect\" must be a text";
        continue;
      }
      if (what == "hidden" || what == "disabled" || what == "checked") {
        if (!v.is_boolean()) return "\"" + what + "\" of \"expect\" must be true or false";
      } else if (what == "rows" && v.is_array()) {
        for (const auto& row : v)
          if (!row.is_array() || std::any_of(row.begin(), row.end(), [](const json& cell) { return !cell.is_string(); }))
            return "\"rows\" of \"expect\" must be a number or a list of rows, each a list of texts";
      } else if (what == "selected" || what == "rows" || what == "x" || what == "y" || what == "width" ||
                 what == "height") {
        if (!v.is_number_integer()) return "\"" + what + "\" of \"expect\" must be a number";
      } else {
        return "\"expect\" cannot check \"" + what +
               "\"; it checks text, value, hidden, disabled, checked, selected, rows, x, y, width and height";
      }
    }
    return "";
  }
  if (key == "dump") {
    const json& d = s[key];
    if (!d.is_string()) return need("dump", false);
    std::string what = d.get<std::string>();
    // Neither of these needs a name: the window is the front one, and the globals are dumped as a
    // whole.
    if (what == "window" || what == "globals") return "";
    // A kind another layer provides (the file cabinet's "cabinet") names its item as a queue or a file does.
    if (what == "queue" || what == "file" || hasDumpProvider(what))
      return need("name", s.contains("name") && s["name"].is_string());
    std::string kinds = "window, queue, file";
    // Kinds already written into the sentence are skipped so that none is listed twice.
    for (const std::string& kind : dumpProviderKinds())
      if (kind != "queue" && kind != "file" && kind != "globals") kinds += ", " + kind;
    return "\"dump\" must be " + kinds + " or globals";
  }
  return "";
}

StepOperator::StepOperator(const std::vector<json>& steps) {
  for (const auto& s : steps) add(s);
}

// A bad step is refused before it is stored, under the 1-based number it would have had. The list
// is changed without taking mutex_, so the steps must be in place before another thread begins to
// play them.
void StepOperator::add(json step) {
  std::string why = validate(step);
  if (!why.empty()) throw ScriptFailure(label(steps_.size() + 1, step) + ": " + why, steps_.size() + 1);
  steps_.push_back(std::move(step));
}

// Call this after the program has ended. Trailing dumps that need no window still run; the first
// step of another kind, or a dump of the window, stops the loop and is reported as not used.
void StepOperator::finish() {
  std::lock_guard lock(mutex_);
  while (next_ < steps_.size()) {
    const json& s = steps_[next_];
    const StepKind* k = kindOf(s);
    if (!k || std::string_view(k->key) != "dump" || s["dump"] == "window") break;
    // Moves past the step and sets its 1-based number in one go. It has to come before runPassive,
    // which reports under current_.
    current_ = ++next_;
    runPassive(s);
  }
  if (next_ < steps_.size())
    throw ScriptFailure(label(next_ + 1, steps_[next_]) + ": was not used (the program ended before it)", next_ + 1);
}

void StepOperator::played(const json& step, json line) const { played(current_, step, std::move(line)); }

// Completes a transcript line with the step's number and verb. The outcome is "done" unless the
// caller has set one, and a dump line carries its content in place of the repeated step.
void StepOperator::played(std::size_t number, const json& step, json line) const {
  const StepKind* k = kindOf(step);
  line["step"] = number;
  line["verb"] = k ? k->key : step.is_object() && !step.empty() ? step.begin().key() : "?";
  if (!line.contains("outcome")) line["outcome"] = "done";
  if (!line.contains("dump")) line["do"] = maskedStep(step);
  transcript(std::move(line));
}

// Writes the failed step to the transcript first and then throws. It never returns, and callers
// count on that: they use a window or control right after the check that calls fail when it is
// null.
void StepOperator::fail(const json& step, const std::string& why) const {
  played(step, {{"outcome", "failed"}, {"error", why}});
  throw ScriptFailure(label(current_, step) + ": " + why, current_);
}

// Moving next_ on here is what makes it the 1-based number of the step just handed out. Having no
// step left is not an error yet; the callers decide that.
std::optional<json> StepOperator::fetch(const std::string&) {
  if (next_ >= steps_.size()) return std::nullopt;
  return steps_[next_++];
}

// Returns the next well-formed step, or nothing at the end. In a strict run a malformed step
// throws; in a lenient one its message goes to tell and another step is fetched.
std::optional<json> StepOperator::nextStep(const std::string& waiting) {
  for (;;) {
    auto s = fetch(waiting);
    if (!s) return std::nullopt;
    std::string why = validate(*s);
    // Set before the check so that a failure names this step. A strict run takes the position in
    // the list, a lenient run counts the steps it has fetched.
    current_ = lenient() ? current_ + 1 : next_;
    if (why.empty()) return s;
    try {
      fail(*s, why);
    } catch (const ScriptFailure& e) {
      if (!lenient()) throw;
      tell(e.what());
    }
  }
}

// Returns false, with nothing done, for a step that is not passive, which leaves it to the caller.
// A passive step either holds and returns true, or throws through fail.
bool StepOperator::runPassive(const json& s) {
  const StepKind* k = kindOf(s);
  if (!k || k->role != Role::Passive) return false;
  std::string key = k->key;
  Window* front = frontWindow();
  if (key == "expect_window") {
    std::string want = s[key].get<std::string>();
    // While a dialog waits for its answer, it is what the user sees: the failure names it.
    const std::string dialog = asking() ? "; the program shows " + describe(*asking()) : std::string();
    if (!front) fail(s, "no window is open" + dialog);
    if (compareText(front->title, want) != 0) fail(s, "the window is '" + front->title + "'" + dialog);
    played(s);
    return true;
  }
  if (key == "expect") {
    const json& e = s[key];
    if (!front) fail(s, "no window is open");
    std::string eq = e["control"].get<std::string>();
    const Control* c = front->find(eq);
    if (!c) fail(s, "cannot expect " + eq + ": " + front->missingControl(eq));
    // Throws through fail, so the first difference found is the one reported.
    auto mismatch = [&](const char* what, const std::string& actual) {
      fail(s, eq + " " + what + " is '" + actual + "'");
    };
    if (e.contains("text") && compareText(c->displayText(), valueText(e["text"])) != 0) mismatch("text", c->displayText());
    // The control's own text (a check box's caption), also when it shows a variable.
    if (e.contains("caption") && compareText(c->text, valueText(e["caption"])) != 0) mismatch("caption", c->text);
    if (e.contains("value")) {
      const json& v = e["value"];
      // True and false mean the tick only on a check box; for any other control they are compared
      // as "1" and "0".
      if (v.is_boolean() && c->kind() == ControlKind::Check) {
        if (c->checked() != v.get<bool>()) mismatch("check", c->checked() ? "true" : "false");
      } else {
        // A control with a variable is compared by the variable, one without by its own text.
        std::string actual = c->use.valid() ? std::string(clipView(c->use.text())) : c->text;
        // A failure message shows a password entry's value masked.
        const std::string shown = c->password ? maskedText(actual) : actual;
        // An entry that shows a number under a number picture while holding its text compares as a number.
        const std::optional<Decimal> typed =
            c->use.valid() && c->use.isText() && pictureKind(c->picture) == 'N' ? Decimal::parse(actual) : std::nullopt;
        // Numbers are compared as numbers, so their spelling does not matter. An expected text
        // that does not read as a number is a mismatch.
        if (c->use.valid() && (!c->use.isText() || typed) && (v.is_number() || v.is_string())) {
          auto want = Decimal::parse(valueText(v));
          if (!want || !(*want == (typed ? *typed : c->use.number()))) mismatch("value", shown);
        } else if (compareText(actual, valueText(v)) != 0) {
          mismatch("value", shown);
        }
      }
    }
    if (e.contains("hidden") && e["hidden"].is_boolean() && c->hidden != e["hidden"].get<bool>())
      mismatch("hidden", c->hidden ? "true" : "false");
    if (e.contains("disabled") && e["disabled"].is_boolean() && c->disabled != e["disabled"].get<bool>())
      mismatch("disabled", c->disabled ? "true" : "false");
    if (e.contains("checked") && e["checked"].is_boolean() && c->checked() != e["checked"].get<bool>())
      mismatch("check", c->checked() ? "true" : "false");
    if (e.contains("selected") && e["selected"].is_number_integer() && c->selected != e["selected"].get<int>())
      mismatch("selected row", std::to_string(c->selected));
    // The control's position and size in dialog units.
    for (const auto& [what, at] : {std::pair{"x", c->pos.x}, std::pair{"y", c->pos.y}, std::pair{"width", c->pos.width},
                                   std::pair{"height", c->pos.height}})
      if (e.contains(what) && e[what].is_number_integer() && at != e[what].get<int>()) mismatch(what, std::to_string(at));
    if (e.contains("rows") && e["rows"].is_array()) {
      // The rows as the list shows them: each row's cell texts, clipped, against the expected texts.
      json actual = json::array();
      for (const auto& r : c->rows) {
        json cells = json::array();
        for (const auto& cell : r.cells) cells.push_back(std::string(clipView(cell.text)));
        actual.push_back(std::move(cells));
      }
      // The number of rows must agree exactly, and this is tested first so that the loop can index
      // both lists.
      bool same = actual.size() == e["rows"].size();
      for (std::size_t i = 0; same && i < actual.size(); ++i) {
        const json& want = e["rows"][i];
        // An expected row may be shorter than the shown one: ["A"] matches a row with the cells
        // "A" and "B", as only the columns given are compared.
        same = want.size() <= actual[i].size();
        for (std::size_t column = 0; same && column < want.size(); ++column)
          same = compareText(actual[i][column].get<std::string>(), want[column].get<std::string>()) == 0;
      }
      if (!same) mismatch("rows", actual.dump());
    }
    if (e.contains("rows") && e["rows"].is_number_integer() && static_cast<int>(c->rows.size()) != e["rows"].get<int>())
      mismatch("row count", std::to_string(c->rows.size()));
    played(s);
    return true;
  }
  // dump
  std::string what = s[key].get<std::string>();
  json line{{"dump", what}};
  if (what == "window") {
    if (!front) fail(s, "no window is open");
    line["window"] = front->snapshot();
  } else {
    std::string name = s.contains("name") ? s["name"].get<std::string>() : "";
    auto d = dumpOf(what, name);
    if (!d) {
      // An empty result has two causes, and the message tells them apart: no provider for this
      // kind, or no item of that name.
      if (!hasDumpProvider(what)) fail(s, "nothing provides dumps of " + what + " in this program");
      fail(s, "there is no " + what + " named '" + name + "'");
    }
    if (!name.empty()) line["name"] = name;
    line["content"] = std::move(*d);
  }
  // Has to come before the next two calls, so that dumped and the transcript receive the same
  // decoded text.
  decodeOutgoing(line);
  dumped(line);
  played(s, std::move(line));
  return true;
}

// True only for the window on which the "timers" step was started, and only while it still has
// ticks to give.
bool StepOperator::timePasses(const Window& w) {
  std::lock_guard lock(mutex_);
  return timers_ && timers_->window == &w && ticksOn(w);
}

// Expects timers_ to be set. An idle step counts its ticks up towards the limit, a numbered one
// counts down to 0, and either stops as soon as the window's timer is off.
bool StepOperator::ticksOn(const Window& w) const {
  return w.timer() > 0 && (timers_->idle ? timers_->remaining < kIdleLimit : timers_->remaining > 0);
}

// Performs one action on the window or throws. A running "timers" step comes first; after it,
// steps are read until one acts, with checks and dumps run on the way.
void StepOperator::act(Window& w) {
  std::lock_guard lock(mutex_);
  // The window is asking for its next action, so the value typed before has been taken without a
  // dialog and can no longer be to blame for one.
  typed_.reset();
  // Ticks belong to one window; when another asks for input, the rest of them are dropped.
  if (timers_ && timers_->window != &w) timers_.reset();
  if (timers_) {
    timersRunning(w);
    if (ticksOn(w)) {
      timers_->remaining += timers_->idle ? 1 : -1;
      w.perform(tick());
      return;
    }
    // Reaching this with the timer still on means that the limit is used up. If the window has
    // switched its timer off, the idle step has simply ended.
    if (timers_->idle && w.timer() > 0)
      throw ScriptFailure(label(current_, json{{"timers", "idle"}}) + ": the timer of window '" + w.title +
                          "' was still running after " + std::to_string(kIdleLimit) + " ticks");
    timers_.reset();
  }
  std::string waiting = "window '" + w.title + "' waits for user input";
  for (;;) {
    auto s = nextStep(waiting);
    if (!s) throw ScriptFailure("the script has no step left, but " + waiting);
    const StepKind* k = kindOf(*s);
    try {
      if (runPassive(*s)) continue;
      // The window wants an action, so an answer at this point means that the expected dialog did
      // not appear.
      if (k->role == Role::Dialog) fail(*s, "does not fit: " + waiting + " and shows no dialog");
      if (std::string(k->key) == "timers") {
        const json& v = (*s)["timers"];
        Timers t;
        t.window = &w;
        t.idle = v.is_string();
        t.remaining = t.idle ? 0 : v.get<long>();
        played(*s);
        if (w.timer() <= 0 || (!t.idle && t.remaining == 0)) continue;  // time passes; nothing ticks
        // The first tick is given in this same call: a count of 3 leaves 2 here, and two further
        // calls of act give the others.
        if (!t.idle) --t.remaining;
        else t.remaining = 1;
        timers_ = t;
        w.perform(tick());
        return;
      }
      // A refusal by the window becomes a script failure that names the step, so the outer handler
      // can treat it like other failures.
      try {
        w.perform(actionOf(*s, k->key));
      } catch (const ActionRejected& e) {
        fail(*s, e.what());
      }
      // The transcript repeats the step; a value typed into a password entry is repeated masked.
      if (std::string(k->key) == "set" && s->contains("value") && (*s)["set"].is_string())
        if (const Control* c = w.find((*s)["set"].get<std::string>()); c && c->password) {
          json masked = *s;
          masked["value"] = maskedText(valueText((*s)["value"]));
          played(masked);
          // The masked copy is kept, as a later failure may be reported when another window is in
          // front and the entry can no longer be looked up.
          typed_.emplace(current_, masked);
          return;
        }
      played(*s);
      if (std::string_view(k->key) == "set") typed_.emplace(current_, *s);
      return;
    } catch (const ScriptFailure& e) {
      if (!lenient()) throw;
      tell(e.what());
    }
  }
}

DialogAnswer StepOperator::answerWith(const json& s, const DialogRequest& r) {
  const StepKind* k = kindOf(s);
  // The step must be an answer, and for this very kind of dialog; a file answer to a message fails
  // here.
  if (!k || k->role != Role::Dialog || k->dialog != r.kind) fail(s, "does not fit: the program shows " + describe(r));
  DialogAnswer a;
  const json& v = s[k->key];
  switch (r.kind) {
    case DialogKind::Message: {
      // The text is optional and needs to be only a part of the message. It guards against
      // answering a different message than the one meant.
      if (v.contains("text")) {
        std::string want = v["text"].get<std::string>();
        if (r.text.find(want) == std::string::npos)
          fail(s, "expects a message containing \"" + want + "\", but the program shows " + describe(r));
      }
      const json& b = v["button"];
      if (b.is_number_integer()) {
        a.button = b.get<int>();
        bool known = false;
        // A code that none of the shown buttons has is refused, so a script cannot give an answer
        // the user could not give.
        for (int c : r.buttonCodes) known = known || c == a.button;
        if (!known) fail(s, "button " + std::to_string(a.button) + " is not a button of " + describe(r));
      } else {
        std::string want = b.get<std::string>();
        if (want == "default") {
          a.button = r.defaultButton;
        } else {
          // Labels and codes are parallel lists. The first matching label wins, and 0 stands for
          // "not found yet".
          for (std::size_t i = 0; i < r.buttons.size() && !a.button; ++i)
            if (sameLabel(r.buttons[i], want)) a.button = r.buttonCodes[i];
          if (!a.button) fail(s, "no button \"" + want + "\" in " + describe(r));
        }
      }
      return a;
    }
    case DialogKind::Menu: {
      // The untouched answer has button 0, which means that the menu was dismissed.
      if (v.is_null()) return a;
      const MenuItem* item = nullptr;
      // The search does not stop at a match, so of several items with the same label the last one
      // is taken.
      for (const auto& m : r.items)
        if ((v.is_number_integer() && m.number == v.get<int>()) || (v.is_string() && sameLabel(m.text, v.get<std::string>())))
          item = &m;
      if (!item) fail(s, "no such item in " + describe(r));
      if (item->greyed) fail(s, "item \"" + item->text + "\" is greyed in " + describe(r));
      a.button = item->number;
      return a;
    }
    case DialogKind::File:
    case DialogKind::Printer:
      if (v.is_null()) return a;
      a.chosen = true;
      a.text = v.get<std::string>();
      return a;
    case DialogKind::Font:
      if (v.is_null()) return a;
      a.chosen = true;
      // Starts from the font the dialog was opened with, so a step need name only the parts it
      // changes.
      a.font = r.font;
      if (v.contains("name")) a.font.name = v["name"].get<std::string>();
      if (v.contains("size")) a.font.size = v["size"].get<int>();
      if (v.contains("color")) a.font.color = v["color"].get<long>();
      if (v.contains("style")) a.font.style = v["style"].get<int>();
      return a;
    case DialogKind::Color:
      if (v.is_null()) return a;
      a.chosen = true;
      a.color = v.get<long>();
      return a;
    case DialogKind::Calendar:
      if (v.is_null()) return a;
      a.chosen = true;
      // The value is known to parse, because validate has refused other dates and null has
      // returned above.
      a.date = *parseDateValue(v);
      return a;
  }
  return a;
}

// Reads steps until one answers the dialog. Passive steps met on the way run while the dialog is
// showing, so an "expect_window" that fails there can name it.
DialogAnswer StepOperator::answer(const DialogRequest& r) {
  std::lock_guard lock(mutex_);
  // Puts the previous request back on every way out, including a throw, so asking_ never points to
  // a request that is gone.
  struct Asking {
    const DialogRequest*& asking;
    const DialogRequest* before;
    ~Asking() { asking = before; }
  } askingNow{asking_, asking_};
  asking_ = &r;
  // A dialog ends an idle wait, while a numbered "timers" step keeps its remaining ticks for when
  // the window goes on.
  if (timers_ && timers_->idle) timers_.reset();
  std::string waiting = "the program shows " + describe(r);
  for (;;) {
    auto s = nextStep(waiting);
    if (!s) throw ScriptFailure("the script has no step left, but " + waiting);
    try {
      if (runPassive(*s)) continue;
      // No step answers what the program shows as it takes a typed value: the typing is what did not fit.
      if (const StepKind* k = kindOf(*s); typed_ && !lenient() && (!k || k->role != Role::Dialog)) {
        // Takes the typed step and clears it, so that it is blamed once. The failure carries the
        // number of that step, not of the one just read.
        const auto [number, step] = *std::exchange(typed_, std::nullopt);
        const std::string why = "the program answers what it typed with " + describe(r) + ", which no step answers";
        played(number, step, {{"outcome", "failed"}, {"error", why}});
        throw ScriptFailure(label(number, step) + ": " + why, number);
      }
      DialogAnswer a = answerWith(*s, r);
      played(*s);
      return a;
    } catch (const ScriptFailure& e) {
      if (!lenient()) throw;
      tell(e.what());
    }
  }
}

}  // namespace rt
