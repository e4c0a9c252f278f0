// Modal dialogs: requests built from the runtime's arguments, answered by the operator, recorded.
#include "platform/runtime/window/dialogs.h"

#include <array>
#include <mutex>

#include "platform/runtime/core/user_wait.h"
#include "platform/runtime/files/file_names.h"

namespace rt {

namespace {

// Puts message boxes, menus, file and printer dialogs to the calling thread's operator and turns
// the answers into return values. Each public dialog function fills a DialogRequest and hands it
// to ask, the one place where an answer is fetched, recorded and written to the transcript. The
// tables and parsers at the top turn button sums, icon names and menu text into what a request
// holds. The current printer is separate state, shared by all threads behind a mutex.
struct StandardButton {
  int code;
  const char* label;
};
// In the order a message box shows them.
constexpr std::array kStandardButtons{
    StandardButton{button::Ok, "OK"},         StandardButton{button::Yes, "Yes"},
    StandardButton{button::No, "No"},         StandardButton{button::Abort, "Abort"},
    StandardButton{button::Retry, "Retry"},   StandardButton{button::Ignore, "Ignore"},
    StandardButton{button::Cancel, "Cancel"}, StandardButton{button::Help, "Help"},
};

struct IconNumber {
  const char* name;
  int number;
};
constexpr std::array kIcons{IconNumber{icon::Hand, 32513}, IconNumber{icon::Question, 32514},
                            IconNumber{icon::Exclamation, 32515}, IconNumber{icon::Information, 32516}};

// Gives one piece more than there are bars, empty pieces included: "Yes||No" becomes "Yes", "" and
// "No".
std::vector<std::string> splitBars(std::string_view s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    auto bar = s.find('|', start);
    out.emplace_back(s.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return out;
}

// Reads one menu level and calls itself for each submenu. The position and the running number are
// shared by reference, so numbering runs on through the levels: "Open|Print{A|B}|Exit" gives Open
// 1, A 2 and B 3 with path "Print", Exit 4.
void parseMenuInto(std::string_view s, std::size_t& i, const std::string& path, std::vector<MenuItem>& out,
                   int& number) {
  std::string item;
  auto flush = [&](bool submenuFollows) {
    if (submenuFollows) return;
    // The bar after a closed submenu finds the item empty, and no blank entry arises. A separator
    // uses up no number either: in "A|-|B", B is 2.
    if (item.empty() || item == "-") {
      item.clear();
      return;
    }
    MenuItem m;
    // A greyed item still takes its number, so greying one does not shift the numbers of those
    // after it.
    m.greyed = item[0] == '~';
    m.text = m.greyed ? item.substr(1) : item;
    m.path = path;
    m.number = ++number;
    out.push_back(std::move(m));
    item.clear();
  };
  while (i < s.size()) {
    char c = s[i];
    if (c == '|') {
      flush(false);
      ++i;
    } else if (c == '{') {
      std::string title = item;
      item.clear();
      ++i;
      parseMenuInto(s, i, path.empty() ? title : path + " > " + title, out, number);
    } else if (c == '}') {
      // Steps past the brace before returning, since the caller goes on from the same position;
      // the flush keeps the submenu's last item, which has no bar behind it.
      ++i;
      flush(false);
      return;
    } else {
      item += c;
      ++i;
    }
  }
  flush(false);
}

}  // namespace

int iconNumber(std::string_view name) {
  for (const auto& i : kIcons)
    if (name == i.name) return i.number;
  return 0;
}

// A number outside the table comes back as its digits, which iconNumber does not turn back: it
// gives 0 for them.
std::string iconName(int number) {
  for (const auto& i : kIcons)
    if (number == i.number) return i.name;
  return std::to_string(number);
}

std::vector<MenuItem> parseMenu(std::string_view items) {
  std::vector<MenuItem> out;
  std::size_t i = 0;
  int number = 0;
  parseMenuInto(items, i, "", out, number);
  return out;
}

DialogAnswer ask(const DialogRequest& request) {
  Operator* op = currentOperatorOrNull();
  if (!op) {
    std::string what = request.kind == DialogKind::Message ? "message \"" + request.text + "\"" : dialogKindName(request.kind) + " \"" + request.caption + "\"";
    throw ScriptFailure("no operator on thread " + std::to_string(threadNumber()) + " to answer the " + what);
  }
  // Comes after the operator check, so a thread without an operator fails before any wait is
  // announced.
  beforeUserWait();
  DialogAnswer a = op->answer(request);
  op->record(DialogRecord{request, a, threadNumber()});
  transcriptDialog(request, a);
  return a;
}

int message(std::string_view text, std::string_view caption, std::string_view iconText, MessageButtons buttons,
            int defaultButton) {
  DialogRequest r;
  r.kind = DialogKind::Message;
  r.text = text;
  r.caption = caption;
  r.icon = iconText;
  if (!buttons.labels.empty()) {
    r.buttons = splitBars(buttons.labels);
    // Text buttons answer by position from 1, whatever their labels say.
    for (std::size_t i = 0; i < r.buttons.size(); ++i) r.buttonCodes.push_back(static_cast<int>(i) + 1);
  } else {
    int codes = buttons.codes ? buttons.codes : button::Ok;
    // The table sets the order, not the caller: 6 is 2 + 4 and shows Yes, then No.
    for (const auto& b : kStandardButtons)
      if (codes & b.code) {
        r.buttons.emplace_back(b.label);
        r.buttonCodes.push_back(b.code);
      }
  }
  // The first button stays the default unless the one asked for is among those shown: with Yes and
  // No, 4 picks No, while 64 leaves Yes.
  r.defaultButton = r.buttonCodes.front();
  for (int c : r.buttonCodes)
    if (c == defaultButton) r.defaultButton = c;
  return ask(r).button;
}

int popup(std::string_view items) {
  DialogRequest r;
  r.kind = DialogKind::Menu;
  r.text = items;
  r.items = parseMenu(items);
  return ask(r).button;
}

bool fileDialog(std::string_view title, std::string& file, std::string_view filter, int flags) {
  DialogRequest r;
  r.kind = DialogKind::File;
  r.caption = title;
  r.text = file;
  r.filter = filter;
  r.flags = flags;
  DialogAnswer a = ask(r);
  // The system's dialog answers a full path: a name typed without its folder is in the folder the
  // program was started in, never wherever a caller would complete it.
  if (a.chosen) file = fromStartingFolder(a.text);
  return a.chosen;
}

namespace {

// Function statics are built on first use, so the printer name can be used even while other static
// objects are still being set up.
std::mutex& printerMutex() {
  static std::mutex m;
  return m;
}
std::string& printerDevice() {
  static std::string device;
  return device;
}

}  // namespace

// Returns a copy made under the lock; a reference would let callers read the name while another
// thread sets it.
std::string currentPrinter() {
  std::lock_guard lock(printerMutex());
  return printerDevice();
}

void setCurrentPrinter(std::string_view device) {
  std::lock_guard lock(printerMutex());
  printerDevice() = std::string(device);
}

// The choice reaches only the caller's string; the process's current printer changes through
// setCurrentPrinter alone.
bool printerDialog(std::string_view title, std::string& printer) {
  DialogRequest r;
  r.kind = DialogKind::Printer;
  r.caption = title;
  r.text = printer;
  DialogAnswer a = ask(r);
  if (a.chosen) printer = a.text;
  return a.chosen;
}

}  // namespace rt
