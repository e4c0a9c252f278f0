// ChangeGLExceptions and ChangeGLExceptionsDetail: the list of exception endings of the account
// lengthening with Add, Change and Delete, and the dialog of one row with its length rule. The two hand
// over the request through ViewMode ('I' insert, 'C' change; 'O' back when the row was saved) and the
// current row of the list.
#include <algorithm>
#include <string>

#include "kesm2/colvane/state/report_writer_state.h"
#include "kesm2/frame/window_services.h"
#include "kesm2/setup/state/setup_state.h"
#include "kesm2/setup/structure/structure_windows.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

// The row of ExceptionQueue the detail works on (0-based), set by the list before each call.
thread_local std::size_t currentRow = 0;

std::vector<ExceptionEnding>& exceptionQueue() { return setup().ExceptionQueue; }

// Sorts the list by EQFrom and gives the 1-based row of the first one that equals `from`.
int sortAndFind(std::string_view from) {
  auto& queue = exceptionQueue();
  std::stable_sort(queue.begin(), queue.end(), [](const ExceptionEnding& a, const ExceptionEnding& b) {
    return a.EQFrom.view() < b.EQFrom.view();
  });
  for (std::size_t i = 0; i < queue.size(); ++i)
    if (queue[i].EQFrom == from) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

std::string exceptionLengthMessage(int required) {
  if (required == 1) return "The value in the 'Change To' field must be 1 digit in length.";
  return "The value in the 'Change To' field must be " + std::to_string(required) + " digits in length.";
}

void ChangeGLExceptions() {
  rt::Window w("Exceptions");
  w.icon = "gl.ico";
  rt::Control& list = w.add(rt::ControlKind::List, "?LIST1");
  list.setFormat("60L(2)|~Current Last Digit(s)~@s10@60L(2)|~Change To~@s10@");
  list.from = [] {
    std::vector<rt::ListRow> rows;
    for (const ExceptionEnding& e : exceptionQueue()) rows.push_back(rt::ListRow{{rt::Cell{e.EQFrom.str()}, rt::Cell{e.EQTo.str()}}});
    return rows;
  };
  w.add(rt::ControlKind::Button, "?ADD", "&Add");
  w.add(rt::ControlKind::Button, "?CHANGE", "&Change");
  w.add(rt::ControlKind::Button, "?DELETE", "&Delete");
  w.add(rt::ControlKind::Button, "?CLOSE", "Close");

  auto selectedRow = [&]() -> int {
    const int row = list.selected;
    return row >= 1 && row <= static_cast<int>(exceptionQueue().size()) ? row : 0;
  };
  // Calls the detail on the current row; on a saved row sorts the list and selects the row.
  auto detail = [&](char mode) {
    rw().ViewMode = std::string(1, mode);
    ChangeGLExceptionsDetail();
    if (rw().ViewMode != "O") return;
    const std::string from = exceptionQueue()[currentRow].EQFrom.str();
    w.select("?LIST1", sortAndFind(from));
  };

  while (auto e = w.accept()) {
    const bool change = (e->is(rt::ev::Accepted) && e->on("?CHANGE")) ||
                        (e->is(rt::ev::Accepted) && e->on("?LIST1") && e->keyCode == rt::key::MouseLeft2);
    if (e->is(rt::ev::Accepted) && e->on("?ADD")) {
      exceptionQueue().push_back({});
      currentRow = exceptionQueue().size() - 1;
      detail('I');
    } else if (change) {
      if (const int row = selectedRow()) {
        currentRow = static_cast<std::size_t>(row - 1);
        detail('C');
      }
    } else if (e->is(rt::ev::Accepted) && e->on("?DELETE")) {
      if (const int row = selectedRow()) {
        exceptionQueue().erase(exceptionQueue().begin() + (row - 1));
        list.selected = std::min<int>(row, static_cast<int>(exceptionQueue().size()));
      }
    } else if (e->is(rt::ev::Accepted) && e->on("?CLOSE")) {
      w.post(rt::ev::CloseWindow);
    }
  }
  w.close();
}

void ChangeGLExceptionsDetail() {
  auto& queue = exceptionQueue();
  if (currentRow >= queue.size()) return;
  const bool inserting = rw().ViewMode == "I";
  ExceptionEnding buffer = queue[currentRow];
  rt::Window w(inserting ? "Inserting an Exception" : "Changing an Exception");
  w.add(rt::ControlKind::Prompt, "?EQ:From:Prompt", "Current Last Digit(s)");
  rt::Control& from = w.add(rt::ControlKind::Entry, "?EQ:From");
  from.picture = "@s10";
  from.use = rt::ref(buffer.EQFrom);
  w.add(rt::ControlKind::Prompt, "?EQ:To:Prompt", "Change to");
  rt::Control& to = w.add(rt::ControlKind::Entry, "?EQ:To");
  to.picture = "@s10";
  to.use = rt::ref(buffer.EQTo);
  w.add(rt::ControlKind::Button, "?OK", "OK");
  w.add(rt::ControlKind::Button, "?CANCEL", "Cancel");
  WindowServices services(w, "ChangeGLExceptionsDetail");
  services.Start();

  bool saved = false;
  while (auto e = w.accept()) {
    if (services.TakeEvent()) continue;
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on("?OK")) {
      // In characters, as the conversion matches and cuts the endings.
      const int required = static_cast<int>(rt::charCount(setup().AddedDigitsText.clipped()) + rt::charCount(buffer.EQFrom.clipped()));
      if (static_cast<int>(rt::charCount(buffer.EQTo.clipped())) != required) {
        rt::message(exceptionLengthMessage(required), "Incorrect Number of Digits");
        continue;
      }
      queue[currentRow] = buffer;
      rw().ViewMode = "O";
      saved = true;
      w.post(rt::ev::CloseWindow);
    } else if (e->on("?CANCEL")) {
      w.post(rt::ev::CloseWindow);
    }
  }
  w.close();
  // An insertion left by Cancel or by the close box takes its blank row away: a row with both endings
  // blank would match every account and leave it unchanged.
  if (inserting && !saved) queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(currentRow));
}

}  // namespace kesm2
