// The clipboard copy of a built view, and the value formatting the outputs share.
#include <cctype>

#include "kesm2/colvane/state/data_row.h"
#include "kesm2/colvane/engine/result_list.h"
#include "kesm2/colvane/engine/result_outputs.h"
#include "kesm2/colvane/engine/totals.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/services/clipboard.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {
namespace {

// Turns the view held in UsedQueue and DataQueue into tab-separated text and puts it on the
// clipboard. confirmCopyToClipboard asks first when there are many rows; copyViewToClipboard then
// shows the progress controls, has viewClipboardText join headings and rows, and stores the text
// only if it is within the size limit. The slot and picture of a column decide how clipboardValue
// writes its cells. Both queues must come from the same build, because cells are found through the
// slot numbers kept in UsedQueue.
bool dateColumn(const UsedQueueRecord& column) {
  const std::string_view picture = column.UQUserPicture.view();
  return picture.size() >= 2 && picture[0] == '@' && (picture[1] == 'd' || picture[1] == 'D');
}

// One cell of the clipboard text: text and date columns formatted, other numbers as plain numbers (a
// spreadsheet reads them back as numbers), the long-text column empty.
std::string clipboardValue(const UsedQueueRecord& column, const DataQueueRecord& row) {
  const int slot = column.DataQPointer;
  if (isTextSlot(slot)) return formattedText(column, textSlot(row, slot).clip());
  if (isNumberSlot(slot)) {
    if (dateColumn(column)) return formattedNumber(column, numberSlot(row, slot));
    // The user picture is not applied here, so nothing it would add, such as grouping, reaches the
    // text.
    return rt::Decimal::fromDouble(numberSlot(row, slot)).normalized().toString();
  }
  return "";
}

}  // namespace

std::string formattedText(const UsedQueueRecord& column, const std::string& value) {
  return rt::trim(rt::formatText(value, column.UQUserPicture.clip()));
}

std::string formattedNumber(const UsedQueueRecord& column, double value) {
  return rt::trim(rt::formatReal(value, column.UQUserPicture.clip()));
}

void showOutputProgress(ViewContext& ctx, bool on) {
  rt::Window* w = ctx.window;
  // Without an open window there are no controls to switch, and the copy still runs.
  if (w == nullptr) return;
  if (on) {
    w->unhide(w->control(kProgressControl).equate());
    w->hide(w->control(kRecordsPromptControl).equate());
    w->hide(w->control(kTotalRecordsControl).equate());
  } else {
    w->hide(w->control(kProgressControl).equate());
    w->unhide(w->control(kRecordsPromptControl).equate());
    w->unhide(w->control(kTotalRecordsControl).equate());
  }
}

std::string viewClipboardText(ViewContext& ctx) {
  const auto& columns = rw().UsedQueue.rows();
  const auto& rows = rw().DataQueue.rows();
  std::size_t n = rows.size();
  // The test for zero matters because n is unsigned: lowering an empty count would wrap to a huge
  // one.
  if (hasTotalsRow() && n > 0) --n;  // the totals row is not copied
  ctx.PercentComplete = 0;
  // Four rows give a step of 25, so the percentage stands at 100 after the last; no rows give 0
  // instead of a division by zero.
  ctx.ProgressStep = n > 0 ? 100.0 / static_cast<double>(n) : 0;
  std::string text;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (c > 0) text += '\t';
    text += columns[c].UQColumnName.clip();
  }
  text += "\r\n";
  for (std::size_t r = 0; r < n; ++r) {
    ctx.PercentComplete += ctx.ProgressStep;
    // The break goes before each row but the first, so the text does not end in an empty line when
    // there are rows.
    if (r > 0) text += "\r\n";
    const DataQueueRecord row = rows[r];
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) text += '\t';
      text += clipboardValue(columns[c], row);
    }
  }
  return text;
}

void confirmCopyToClipboard(ViewContext& ctx) {
  // The count includes a totals row if there is one, and a view of exactly kClipboardQuestionRows
  // is copied without the question.
  if (rw().DataQueue.records() <= kClipboardQuestionRows) return copyViewToClipboard(ctx);
  const int answer = rt::message(
      "Copying the contents of the View to the Clipboard will be a lengthy process.||You may prefer to export the data to a text file.",
      "Export Instead?", rt::icon::Question, "&Export|&Continue|Cancel");
  // Buttons count from 1: Export presses the window's own export control, and Cancel, the third,
  // matches neither branch, so nothing is copied.
  if (answer == 1 && ctx.window) ctx.window->post(rt::ev::Accepted, "?EXPORT");
  else if (answer == 2) copyViewToClipboard(ctx);
}

void copyViewToClipboard(ViewContext& ctx) {
  rt::setCursor(rt::Cursor::Wait);
  showOutputProgress(ctx, true);
  const std::string text = viewClipboardText(ctx);
  // Controls and cursor are put back before the size check, so the refusal message does not appear
  // over a window still showing progress.
  showOutputProgress(ctx, false);
  rt::setCursor(rt::Cursor::Arrow);
  if (text.size() > kClipboardLimit) {
    // Cut text would pass for the whole view in the program it is pasted into: refused, and said why.
    rt::message("The view is too large for the clipboard: its text has " + std::to_string(text.size()) +
                    " characters and the clipboard takes " + std::to_string(kClipboardLimit) +
                    ".|Nothing was copied. Export the view to a text file instead.",
                "Copy to Clipboard", rt::icon::Exclamation);
    return;
  }
  rt::setClipboard(text);
}

}  // namespace kesm2
