// The result window's outputs of the built rows: the clipboard copy (with the question before a long
// one), and the value of a column as the outputs write it.
#pragma once
#include <string>

#include "kesm2/colvane/engine/view_context.h"
#include "kesm2/colvane/state/report_writer_state.h"

namespace kesm2 {

// The most the clipboard takes: what is longer is refused with a message, never cut.
inline constexpr std::size_t kClipboardLimit = 999'999;
// Above this many rows (the totals row counted) the copy asks first whether to export instead.
inline constexpr std::size_t kClipboardQuestionRows = 500;

// The clipboard text of the view: the titles, CR LF, then the rows TAB-separated and CR LF between them;
// the totals row is left out.
std::string viewClipboardText(ViewContext& ctx);

// Menu "Copy to Clipboard" and Ctrl+C: asks "Export Instead?" for a long view, then copies.
void confirmCopyToClipboard(ViewContext& ctx);
// Copies the view to the clipboard (refused with a message when the text is longer than the clipboard takes).
void copyViewToClipboard(ViewContext& ctx);

// The progress bar in place of the record count while an output runs (on), and back (off).
void showOutputProgress(ViewContext& ctx, bool on);

// A text slot's value as every output shows it: through the column's picture, clipped, left-aligned.
std::string formattedText(const UsedQueueRecord& column, const std::string& value);
// A numeric value through the column's picture, clipped, left-aligned.
std::string formattedNumber(const UsedQueueRecord& column, double value);

}  // namespace kesm2
