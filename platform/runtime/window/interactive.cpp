// The terminal operator: commands to steps, windows to text.
#include "platform/runtime/window/interactive.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/nearest.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace rt {

namespace {

using json = nlohmann::json;

// Drives a window program from a terminal. fetch prints the dialog being asked or the front
// window, reads a line, and hands it to parseCommand, which builds a JSON step for the
// StepOperator base to carry out. Both render functions build plain text, and terminalText escapes
// it only as it is written. A line that is no command is counted and asked again inside fetch,
// while refusals from the base arrive through tell and join the same count.
std::vector<std::string> words(const std::string& line) {
  std::istringstream s(line);
  std::vector<std::string> out;
  for (std::string w; s >> w;) out.push_back(w);
  return out;
}

// The rest of the line after the first `n` words.
std::string restAfter(const std::string& line, std::size_t n) {
  // Works on the raw line because words() loses the spacing: "set ?X a  b" with n = 2 leaves `pos`
  // at 6, just past "?X", and returns "a  b" with both blanks. A line with nothing after those
  // words gives an empty string.
  std::size_t pos = 0;
  for (std::size_t i = 0; i < n; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return "";
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return "";
  }
  pos = line.find_first_not_of(" \t", pos);
  return pos == std::string::npos ? "" : line.substr(pos);
}

bool isNumber(const std::string& s) {
  if (s.empty()) return false;
  // Skips a leading minus. A lone "-" then passes the loop without a digit being looked at, so the
  // last line has to refuse it. "+5" and "1.5" are text.
  for (std::size_t i = s[0] == '-' ? 1 : 0; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return s != "-";
}

json numberOrText(const std::string& s) {
  // The whole text must be a number: "2" becomes a JSON number and "2 copies" stays a string, so
  // the step can tell a position from a label.
  if (isNumber(s)) return std::stoi(s);
  return s;
}

const char* kHelp =
    "commands: press ?X | set ?X text | check ?X on|off | select ?L N|text | dclick ?L N | key KEY [?X]\n"
    "  drop ?L ?FROM N | drop ?L files a,b | timers idle|N | close | expand ?T N | contract ?T N\n"
    "  answer N|LABEL | file PATH|cancel | menu N|TEXT|cancel | font NAME SIZE|cancel | color N|cancel\n"
    "  date YYYY-MM-DD|cancel | printer NAME|cancel | expect ?X text|value|hidden|selected|rows V\n"
    "  dump window|globals | dump queue Q | dump file F | window | help | quit\n";

// A radio button: its value, and whether its group holds that value now ("(o)" chosen, "( )" not).
std::string radioMark(const Window& w, const Control& radio) {
  const Control* group = radio.parent > 0 ? &w.control(radio.parent) : nullptr;
  // A radio that is not inside an Option is its own group, so its own use variable is compared
  // with its value.
  if (!group || group->kind() != ControlKind::Option) group = &radio;
  const bool chosen = group->use.valid() && compareText(group->use.text(), radio.value) == 0;
  return std::string(chosen ? " (o)" : " ( )") + " value '" + radio.value + "'";
}

// Whether a tab is the one its sheet shows (the sheet's selected tab, the first when none is).
bool isShownTab(const Window& w, const Control& tab) {
  if (tab.parent <= 0) return false;
  const int shown = std::max(1, w.control(tab.parent).selected);
  // Counts only the tabs of this sheet, since ++n is reached after the kind and parent tests.
  // Moving it earlier in the condition would count other controls and pick the wrong tab.
  int n = 0;
  for (const auto& t : w.controls())
    if (t->kind() == ControlKind::Tab && t->parent == tab.parent && ++n == shown) return t.get() == &tab;
  return false;
}

}  // namespace

std::optional<json> InteractiveOperator::parseCommand(const std::string& line, std::string& error) {
  auto w = words(line);
  error.clear();
  // A blank line gives nullopt with `error` left empty, which the caller takes as nothing typed
  // rather than as a mistake.
  if (w.empty()) return std::nullopt;
  const std::string& c = w[0];
  // When words are missing this sets the usage text and returns false, so the line falls through
  // the remaining tests to the end, where a filled `error` keeps the unknown-command message from
  // replacing it.
  auto need = [&](std::size_t n, const char* usage) {
    if (w.size() < n) error = std::string("usage: ") + usage;
    return w.size() >= n;
  };
  // A null value stands for cancelling. Only the second word is compared, so "file cancel.txt"
  // still names a file.
  auto cancelOr = [&](const json& v) { return w.size() > 1 && w[1] == "cancel" ? json(nullptr) : v; };
  if (c == "press" && need(2, "press ?X")) return json{{"press", w[1]}};
  // "set ?X" with no more words is valid and sends an empty value.
  if (c == "set" && need(2, "set ?X value")) return json{{"set", w[1]}, {"value", restAfter(line, 2)}};
  if (c == "check" && need(3, "check ?X on|off")) {
    bool on = w[2] == "on" || w[2] == "true" || w[2] == "1" || w[2] == "yes";
    return json{{"check", w[1]}, {"value", on}};
  }
  if (c == "select" && need(3, "select ?L N|text")) {
    // A number counts as a row only when it is the last word: "select ?L 3" is row 3, while
    // "select ?L 3 Main St" looks for the text "3 Main St".
    if (isNumber(w[2]) && w.size() == 3) return json{{"select", w[1]}, {"row", std::stoi(w[2])}};
    return json{{"select", w[1]}, {"text", restAfter(line, 2)}};
  }
  if ((c == "dclick" || c == "double_click") && need(3, "dclick ?L N")) {
    // The comma operator fills `error` first and then yields the nullopt that is returned.
    if (!isNumber(w[2])) return error = "the row must be a number", std::nullopt;
    return json{{"double_click", w[1]}, {"row", std::stoi(w[2])}};
  }
  if (c == "key" && need(2, "key KEY [?X]")) {
    json s{{"key", isNumber(w[1]) ? json(std::stoi(w[1])) : json(w[1])}};
    if (w.size() > 2) s["control"] = w[2];
    return s;
  }
  if (c == "drop" && need(3, "drop ?L ?FROM N | drop ?L files a,b")) {
    if (w[2] == "files") {
      std::vector<std::string> files;
      std::istringstream list(restAfter(line, 3));
      // Splits at commas only, so file names may contain blanks; a blank after a comma stays part
      // of the next name.
      for (std::string f; std::getline(list, f, ',');) files.push_back(f);
      return json{{"drop", w[1]}, {"files", files}};
    }
    json s{{"drop", w[1]}, {"from", w[2]}};
    if (w.size() > 3 && isNumber(w[3])) s["row"] = std::stoi(w[3]);
    return s;
  }
  if (c == "timers" && need(2, "timers idle|N")) return json{{"timers", numberOrText(w[1])}};
  if (c == "close") return json{{"close", true}};
  if ((c == "expand" || c == "contract") && need(3, "expand|contract ?T N")) {
    // The command word itself becomes the step's key, so one branch serves both commands.
    if (!isNumber(w[2])) return error = "the row must be a number", std::nullopt;
    return json{{c, w[1]}, {"row", std::stoi(w[2])}};
  }
  if (c == "answer" && need(2, "answer N|LABEL")) return json{{"answer", {{"button", numberOrText(restAfter(line, 1))}}}};
  if (c == "file" && need(2, "file PATH|cancel")) return json{{"answer_file", cancelOr(restAfter(line, 1))}};
  if (c == "menu" && need(2, "menu N|TEXT|cancel")) return json{{"menu", cancelOr(numberOrText(restAfter(line, 1)))}};
  if (c == "font" && need(2, "font NAME SIZE|cancel")) {
    if (w[1] == "cancel") return json{{"font", nullptr}};
    json f{{"name", w[1]}};
    if (w.size() > 2 && isNumber(w[2])) f["size"] = std::stoi(w[2]);
    return json{{"font", f}};
  }
  if (c == "color" && need(2, "color N|cancel")) return json{{"color", cancelOr(numberOrText(w[1]))}};
  // A date such as 2020-03-15 has inner hyphens, so it stays text; digits alone are sent as a
  // number.
  if (c == "date" && need(2, "date YYYY-MM-DD|cancel")) return json{{"date", cancelOr(numberOrText(w[1]))}};
  if (c == "printer" && need(2, "printer NAME|cancel")) return json{{"printer", cancelOr(restAfter(line, 1))}};
  if (c == "expect" && need(4, "expect ?X text|value|hidden|disabled|checked|selected|rows V")) {
    json e{{"control", w[1]}};
    std::string v = restAfter(line, 3);
    // These states are sent as true or false, and a word other than true, 1 or yes means false;
    // rows and selected may be numbers, and the rest is compared as text.
    if (w[2] == "hidden" || w[2] == "disabled" || w[2] == "checked") e[w[2]] = v == "true" || v == "1" || v == "yes";
    else if (w[2] == "selected" || w[2] == "rows") e[w[2]] = numberOrText(v);
    else e[w[2]] = v;
    return json{{"expect", e}};
  }
  if (c == "dump" && need(2, "dump window|globals|queue Q|file F")) {
    json s{{"dump", w[1]}};
    if (w.size() > 2) s["name"] = restAfter(line, 2);
    return s;
  }
  // Reached with `error` empty only when no command word matched.
  if (error.empty()) {
    static const std::vector<std::string> kCommands{"press", "set",   "check", "select", "dclick", "key",    "drop",
                                                   "timers", "close", "expand", "contract", "answer", "file",   "menu",
                                                   "font",  "color", "date",  "printer", "expect", "dump",   "window",
                                                   "help",  "quit"};
    const auto near = nearestNames(c, kCommands);
    error = "unknown command '" + c + "'" + (near.empty() ? "" : " (did you mean " + joinNames(near, " or ") + "?)") +
            "; type help for the commands";
  }
  return std::nullopt;
}

std::string terminalText(std::string_view stored) {
  // A text stored in the code page shows as the text it meant, as every text going out does.
  const std::string text = outgoingText(stored);
  std::string out;
  out.reserve(text.size());
  auto escaped = [&](unsigned code, bool asByte) {
    char buf[8];
    std::snprintf(buf, sizeof buf, asByte ? "\\x%02x" : "\\u%04x", code);
    out += buf;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || (c >= 0x20 && c < 0x7F)) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7F) {
      switch (c) {
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: escaped(c, false);
      }
      ++i;
      continue;
    }
    // A UTF-8 sequence: kept whole, unless it is a C1 control; a byte that begins none is escaped.
    const std::size_t n = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    // A sequence cut off by the end of the text is not whole, and this test also keeps the next
    // loop inside the string.
    bool whole = n > 0 && i + n <= text.size();
    for (std::size_t k = 1; whole && k < n; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!whole) {
      // Only the first byte is escaped and the scan resumes at the next one, so a good character
      // after a broken one is still shown.
      escaped(c, true);
      ++i;
      continue;
    }
    if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      escaped(static_cast<unsigned char>(text[i + 1]), false);
    } else {
      out.append(text.substr(i, n));
    }
    i += n;
  }
  return out;
}

std::string InteractiveOperator::render(const Window& w) {
  std::ostringstream o;
  o << "== " << w.title << " ==";
  if (w.timer()) o << "  (timer " << w.timer() << ")";
  o << "\n";
  for (const auto& c : w.controls()) {
    o << "  " << (c->number() == w.focus() ? "> " : "  ") << c->equate() << " [" << kindInfo(c->kind()).name << "]";
    if (!c->text.empty()) o << " \"" << (showsCaption(c->kind()) ? shownCaption(c->text) : c->text) << "\"";
    if (!c->tip.empty()) o << " (tip \"" << c->tip << "\")";
    if (c->use.valid()) o << " = '" << c->displayText() << "'";
    if (c->kind() == ControlKind::Check) o << (c->checked() ? " [x]" : " [ ]");
    if (c->kind() == ControlKind::Radio) o << radioMark(w, *c);
    if (c->kind() == ControlKind::Tab && isShownTab(w, *c)) o << " (shown)";
    if (c->hidden) o << " (hidden)";
    if (c->disabled) o << " (disabled)";
    if (c->readOnly) o << " (read-only)";
    o << "\n";
    if (c->isList()) {
      // Rows are numbered from 1, matching `selected` and the number typed in a select command.
      int n = 0;
      for (const auto& r : c->rows) {
        ++n;
        o << "      " << (n == c->selected ? "*" : " ") << n << ":";
        // The size of the level sets the indent and a negative sign the plus mark: level -2 gives
        // four blanks and "+ ".
        if (c->kind() == ControlKind::TreeList) o << std::string(static_cast<std::size_t>(std::abs(r.level)) * 2, ' ') << (r.level < 0 ? "+ " : "  ");
        for (const auto& cell : r.cells) o << " | " << clipView(cell.text);
        o << "\n";
      }
    }
  }
  return o.str();
}

std::string InteractiveOperator::render(const DialogRequest& r) {
  std::ostringstream o;
  o << "== " << dialogKindName(r.kind) << (r.caption.empty() ? "" : ": " + r.caption) << " ==\n";
  if (r.kind == DialogKind::Message) {
    std::string text = r.text;
    // Works on a copy, since the request is const and its text must keep its bars.
    for (char& c : text)
      if (c == '|') c = '\n';
    o << text << "\n";
    for (std::size_t i = 0; i < r.buttons.size(); ++i)
      o << "  [" << (i < r.buttonCodes.size() ? r.buttonCodes[i] : 0) << "] " << shownCaption(r.buttons[i])
        << (i < r.buttonCodes.size() && r.buttonCodes[i] == r.defaultButton ? " (default)" : "") << "\n";
    o << "answer with: answer N|LABEL\n";
  } else if (r.kind == DialogKind::Menu) {
    for (const auto& m : r.items)
      o << "  [" << m.number << "] " << (m.path.empty() ? "" : m.path + " > ") << m.text << (m.greyed ? " (greyed)" : "") << "\n";
    o << "answer with: menu N|TEXT|cancel\n";
  } else {
    o << describe(r) << "\n";
  }
  return o.str();
}

std::optional<json> InteractiveOperator::fetch(const std::string& waiting) {
  bool shown = false;
  for (;;) {
    // The screen is drawn once per step. After a mistake only the prompt returns; the window
    // command clears the flag to draw it again.
    if (!shown) {
      // A dialog being asked comes before the window, because it is what the next command has to
      // answer.
      if (const DialogRequest* r = asking()) {
        out_ << terminalText(render(*r));
      } else if (waiting.rfind("window", 0) == 0) {
        if (const Window* w = frontWindow()) out_ << terminalText(render(*w));
      } else {
        out_ << terminalText(waiting) << "\n";
      }
      shown = true;
    }
    out_ << "> " << std::flush;
    std::string line;
    if (!std::getline(in_, line)) throw RunEnded("input ended");
    // A terminal that is not UTF-8 (a Latin-1 one typing "Größe") sends its own bytes: read as the code page.
    line = textAsUtf8(line);
    if (line == "quit") throw RunEnded("quit");
    if (line == "help") {
      out_ << kHelp;
      continue;
    }
    if (line == "window") {
      shown = false;
      continue;
    }
    std::string error;
    auto step = parseCommand(line, error);
    if (step) return step;
    // A blank line leaves no error, so it is not counted and simply prompts again.
    if (!error.empty()) {
      ++failures_;
      out_ << terminalText(error) << "\n";
    }
  }
}

void InteractiveOperator::timersRunning(const Window& w) {
  std::string bars, counts;
  for (const auto& c : w.controls()) {
    if (c->hidden || !c->use.valid()) continue;
    if (c->kind() == ControlKind::Progress) {
      // A range that is empty or reversed is treated as 100 wide, which also avoids dividing by
      // zero.
      const double high = c->rangeHigh > c->rangeLow ? c->rangeHigh - c->rangeLow : 100;
      // With a range of 50 to 250 and a value of 100 this is 50 * 100 / 200, so 25%. The clamp
      // below keeps values outside the range at 0% or 100%, and the cast drops the fraction.
      const double at = (c->use.number().toDouble() - c->rangeLow) * 100 / high;
      bars += "  " + c->equate() + " " + std::to_string(static_cast<int>(std::clamp(at, 0.0, 100.0))) + "%";
    } else if (c->kind() == ControlKind::String) {
      counts += "  " + c->equate() + " " + std::string(clipView(c->use.text()));
    }
  }
  if (bars.empty() && counts.empty()) return;
  // With a bar, a new line when its percent moves; the counts ride along.
  const std::string key = bars.empty() ? counts : bars;
  // Timer ticks that leave the key unchanged print nothing, so the screen does not fill with equal
  // lines.
  if (key == progressShown_) return;
  progressShown_ = key;
  out_ << terminalText("[" + w.title + "]" + bars + counts) << "\n" << std::flush;
}

// The replace handler puts a substitute character for bytes that are not UTF-8; the default
// handler would throw and stop the dump.
void InteractiveOperator::dumped(const json& line) { out_ << line.dump(2, ' ', false, json::error_handler_t::replace) << "\n"; }

void InteractiveOperator::tell(const std::string& message) {
  ++failures_;
  out_ << terminalText(message) << "\n";
}

}  // namespace rt
