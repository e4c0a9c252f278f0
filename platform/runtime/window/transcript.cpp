// The operator's JSON: the transcript lines of a run (windows opened and closed, dialogs with their
// answers, beeps, a thread's failure) and the picture of a window that a dump step prints. Made here only,
// so that the JSON library is compiled by the few units that read or write JSON, not by every window.
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace rt {

namespace {

// A function-local static is built on first call, so a line written while other globals are still
// being constructed finds a working mutex. It is not recursive: code holding it must not call
// setTranscript(), transcript() or transcriptOpen().
std::mutex& transcriptMutex() {
  static std::mutex m;
  return m;
}
// Returned by reference so that setTranscript() can replace it in place; touch it with
// transcriptMutex() held. An empty function means the run has no transcript.
std::function<void(const nlohmann::json&)>& transcriptSink() {
  static std::function<void(const nlohmann::json&)> sink;
  return sink;
}

}  // namespace

// Waits for a line being written, because transcript() calls the sink under the same lock; once
// this returns, the old sink gets no further lines. Passing an empty function turns the transcript
// off.
void setTranscript(std::function<void(const nlohmann::json&)> sink) {
  std::lock_guard lock(transcriptMutex());
  transcriptSink() = std::move(sink);
}

// Walks the whole value and converts strings in place, since the JSON library throws when it
// serializes a string that is not UTF-8. Text that is already valid UTF-8 stays as it is; numbers,
// booleans and null fall through.
void decodeOutgoing(nlohmann::json& value) {
  if (value.is_string()) {
    std::string& text = value.get_ref<std::string&>();
    if (!validUtf8(text)) text = outgoingText(text);
  } else if (value.is_array()) {
    for (nlohmann::json& item : value) decodeOutgoing(item);
  } else if (value.is_object()) {
    // Keys of a JSON object cannot be changed in place, so it is rebuilt and swapped in after the
    // loop. If two keys decode to the same text, the later one wins.
    nlohmann::json decoded = nlohmann::json::object();
    for (auto& [key, item] : value.items()) {
      decodeOutgoing(item);
      decoded[validUtf8(key) ? key : outgoingText(key)] = std::move(item);
    }
    value = std::move(decoded);
  }
}

// Takes the line by value because decoding and the thread number alter it. That work is done
// before locking; the sink then runs under the lock, so lines from several threads reach it one at
// a time.
void transcript(nlohmann::json line) {
  decodeOutgoing(line);
  if (threadNumber() != 1) line["thread"] = threadNumber();
  std::lock_guard lock(transcriptMutex());
  if (transcriptSink()) transcriptSink()(line);
}

void transcriptWindow(std::string_view event, const std::string& title) {
  transcript({{"window", event}, {"title", title}});
}

void transcriptOpen(const Window& window) {
  {
    // Listing the controls costs a little for every window; a run without a transcript skips it.
    std::lock_guard lock(transcriptMutex());
    // The inner scope frees the mutex before the final transcript() call locks it again. A sink
    // removed in between does no harm, as transcript() tests it once more.
    if (!transcriptSink()) return;
  }
  nlohmann::json controls = nlohmann::json::array();
  for (const auto& c : window.controls()) {
    if (c->equate().empty()) continue;
    nlohmann::json k{{"control", c->equate()}, {"kind", kindInfo(c->kind()).name}};
    if (!c->text.empty()) k["text"] = c->text;
    // An icon-only button is known to its user by its tooltip.
    if (!c->tip.empty()) k["tip"] = c->tip;
    // Written when true; a missing key means false.
    if (c->hidden) k["hidden"] = true;
    if (c->disabled) k["disabled"] = true;
    controls.push_back(std::move(k));
  }
  transcript({{"window", "open"}, {"title", window.title}, {"controls", std::move(controls)}});
}

void transcriptDialog(const DialogRequest& request, const DialogAnswer& answer) {
  transcript(dialogJson(request, answer));
}

// Even a single pair in double braces becomes an object: sound 3 gives {"beep": 3}.
void transcriptBeep(int sound) { transcript({{"beep", sound}}); }

void transcriptFailure(const std::string& error) { transcript({{"end", "failed"}, {"error", error}}); }

nlohmann::json dialogJson(const DialogRequest& r, const DialogAnswer& a) {
  nlohmann::json j;
  j["dialog"] = dialogKindName(r.kind);
  switch (r.kind) {
    case DialogKind::Message:
      j["text"] = r.text;
      j["caption"] = r.caption;
      j["icon"] = r.icon;
      j["buttons"] = r.buttons;
      j["default"] = r.defaultButton;
      j["answer"] = a.button;
      break;
    case DialogKind::Menu: {
      nlohmann::json items = nlohmann::json::array();
      // A greyed item "Save" under path "File" reads "~File > Save"; without a path and not greyed
      // it is plain "Save".
      for (const auto& m : r.items) items.push_back((m.greyed ? "~" : "") + (m.path.empty() ? "" : m.path + " > ") + m.text);
      j["items"] = items;
      j["answer"] = a.button;
      break;
    }
    case DialogKind::File:
      j["title"] = r.caption;
      j["filter"] = r.filter;
      j["flags"] = r.flags;
      // Null marks a dialog left without a choice, which stays distinct from a chosen but empty
      // text.
      j["answer"] = a.chosen ? nlohmann::json(a.text) : nlohmann::json(nullptr);
      break;
    case DialogKind::Font:
      j["title"] = r.caption;
      j["answer"] = a.chosen ? nlohmann::json{{"name", a.font.name}, {"size", a.font.size}, {"color", a.font.color},
                                              {"style", a.font.style}}
                             : nlohmann::json(nullptr);
      break;
    case DialogKind::Color:
      j["title"] = r.caption;
      j["answer"] = a.chosen ? nlohmann::json(a.color) : nlohmann::json(nullptr);
      break;
    case DialogKind::Calendar:
      j["title"] = r.caption;
      j["answer"] = a.chosen ? nlohmann::json(a.date) : nlohmann::json(nullptr);
      break;
    case DialogKind::Printer:
      j["title"] = r.caption;
      j["answer"] = a.chosen ? nlohmann::json(a.text) : nlohmann::json(nullptr);
      break;
  }
  return j;
}

// Text goes in as the controls hold it; transcript() decodes it when the picture is part of a
// line. Unlike transcriptOpen(), this also lists controls with an empty equate.
nlohmann::json Window::snapshot() const {
  nlohmann::json j;
  j["title"] = title;
  if (!icon.empty()) j["icon"] = icon;
  if (!helpTopic.empty()) j["help"] = helpTopic;
  if (timer_) j["timer"] = timer_;
  // With focus_ at 0 or below no control is looked up and the focus is null.
  j["focus"] = focus_ > 0 ? nlohmann::json(control(focus_).equate()) : nlohmann::json(nullptr);
  nlohmann::json controls = nlohmann::json::array();
  for (const auto& c : controls_) {
    nlohmann::json k;
    k["control"] = c->equate();
    k["kind"] = kindInfo(c->kind()).name;
    if (!c->text.empty()) k["text"] = c->text;
    if (c->use.valid()) k["value"] = c->displayText();
    if (c->kind() == ControlKind::Check) k["checked"] = c->checked();
    if (c->hidden) k["hidden"] = true;
    if (c->disabled) k["disabled"] = true;
    if (c->readOnly) k["readonly"] = true;
    if (!c->tip.empty()) k["tip"] = c->tip;
    if (!c->icon.empty()) k["icon"] = c->icon;
    // A sheet reports its selection but, unless isList() holds for it, no rows.
    if (c->isList() || c->kind() == ControlKind::Sheet) k["selected"] = c->selected;
    if (c->isList()) {
      nlohmann::json headers = nlohmann::json::array();
      for (const auto& col : c->columns()) headers.push_back(col.header);
      if (!c->columns().empty()) k["headers"] = headers;
      if (!c->format().empty()) k["format"] = c->format();
      nlohmann::json rows = nlohmann::json::array();
      for (const auto& r : c->rows) {
        nlohmann::json cells = nlohmann::json::array();
        for (const auto& cell : r.cells) {
          // A cell with all four colours at -1 is a bare string. One colour set is enough for the
          // object form, which then carries all four: fg 255 alone gives "fg": 255 and -1 for the
          // rest.
          if (cell.fg == -1 && cell.bg == -1 && cell.selectedFg == -1 && cell.selectedBg == -1)
            cells.push_back(cell.text);
          else
            cells.push_back({{"text", cell.text}, {"fg", cell.fg}, {"bg", cell.bg}, {"sfg", cell.selectedFg},
                             {"sbg", cell.selectedBg}});
        }
        // Tree rows are objects because level and icon belong to the row, not to a cell; a reader
        // must expect plain arrays for other lists.
        if (c->kind() == ControlKind::TreeList) rows.push_back({{"level", r.level}, {"icon", r.icon}, {"cells", cells}});
        else rows.push_back(cells);
      }
      k["rows"] = rows;
    }
    controls.push_back(std::move(k));
  }
  j["controls"] = std::move(controls);
  return j;
}

}  // namespace rt
