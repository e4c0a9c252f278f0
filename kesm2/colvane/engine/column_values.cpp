// Flag displays, slot storage and calculated columns.
#include "kesm2/colvane/engine/column_values.h"

#include <cmath>

#include "kesm2/colvane/state/data_row.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {
namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && rt::equalNoCase(s.substr(0, prefix.size()), prefix);
}

// After clipping, only an empty text or a bare "0" is false; "0.00" and "No" count as true.
bool textTruth(std::string_view text) {
  text = rt::clipView(text);
  return !(text.empty() || text == "0");
}

}  // namespace

bool isFlagDisplay(std::string_view type) {
  type = rt::clipView(type);
  return type == "YN" || type == "TF" || type == "Check";
}

// A type other than YN or TF falls through to the check display, so callers test isFlagDisplay
// first.
std::string flagDisplay(std::string_view type, bool truth) {
  type = rt::clipView(type);
  if (type == "YN") return truth ? "Yes" : "No";
  if (type == "TF") return truth ? "True" : "False";
  return truth ? "X" : "";
}

void formatFlagText(ViewContext& ctx, const UsedQueueRecord& column) {
  if (isFlagDisplay(column.UQTrueFalseType.view()))
    ctx.ColumnValueText = flagDisplay(column.UQTrueFalseType.view(), textTruth(ctx.ColumnValueText));
}

// Only the text changes: ColumnValueReal keeps the number, so a number slot and its total still
// get the real value. 0.004 displays as false, -0.5 as true.
void formatFlagNumber(ViewContext& ctx, const UsedQueueRecord& column) {
  if (isFlagDisplay(column.UQTrueFalseType.view()))
    ctx.ColumnValueText = flagDisplay(column.UQTrueFalseType.view(), std::fabs(ctx.ColumnValueReal) >= 0.01);
}

bool keepsTextAsNumber(const UsedQueueRecord& column) {
  return startsWithNoCase(column.UQPicture.view(), "@s") && startsWithNoCase(column.UQUserPicture.view(), "@n");
}

void storeColumnValue(ViewContext& ctx, const UsedQueueRecord& column, DataQueueRecord& row, bool textAsNumber) {
  // A text field shown with a numeric picture is kept as the number its text spells.
  if (textAsNumber) {
    // When the text does not deformat to a number, both current values stay as they were and are
    // stored that way.
    if (auto plain = rt::tryDeformat(rt::clip(ctx.ColumnValueText), column.UQUserPicture.clipped());
        plain && rt::numeric(*plain)) {
      // Text and number are set together because the slot's kind, tested below, decides which of
      // them is kept.
      ctx.ColumnValueText = *plain;
      ctx.ColumnValueReal = rt::textToReal(*plain);
    }
  }
  const int slot = column.DataQPointer;
  if (isTextSlot(slot)) {
    textSlot(row, slot) = ctx.ColumnValueText;
  } else if (isNumberSlot(slot)) {
    // Only this branch reaches the totals; a text or memo slot never adds to one.
    storeNumber(ctx, column, row, ctx.ColumnValueReal);
  } else if (slot == kMemoSlot) {
    row.DQMemo = ctx.ColumnValueMemo;
  }
}

// The column must have a number slot, since the total's index is counted from kFirstNumberSlot.
// The row's value is overwritten but the total accumulates, so storing the same row twice would
// count it twice.
void storeNumber(ViewContext& ctx, const UsedQueueRecord& column, DataQueueRecord& row, double value) {
  const int slot = column.DataQPointer;
  numberSlot(row, slot) = value;
  if (column.UQTotal != 0) {
    ctx.ColumnTotals[static_cast<std::size_t>(slot - kFirstNumberSlot)] += value;
    ctx.AnyColumnTotalled = true;
  }
}

CalcOutcome evaluateCalculatedField(ViewContext& ctx, std::size_t columnIndex) {
  auto& used = rw().UsedQueue;
  const UsedQueueRecord& column = used.row(columnIndex);
  // Column indexes start at 1 and formulas at 0: column 3 uses formulas[2].
  rt::Expression* formula = columnIndex - 1 < ctx.formulas.size() ? ctx.formulas[columnIndex - 1].get() : nullptr;
  if (formula == nullptr || column.UQRFormula.blank()) {
    ctx.ColumnValueText.clear();
    ctx.ColumnValueReal = 0;
    return CalcOutcome::Stored;
  }
  rt::ExprResult result = formula->evaluate();
  if (!result.ok()) {
    const std::string text = "Illegal Expression " + std::to_string(result.code()) + " in " + column.UQColumnName.clip() +
                             ":||" + column.UQFormula.clip() + "||" + ctx.ExpressionProblem;
    if (rt::message(text, "ERROR", rt::icon::Exclamation, "&Ignore|&Cancel", 1) == 2) {
      // The rows built so far are dropped here; the flag and the outcome tell the caller to stop.
      ctx.CalcCancelled = true;
      rw().DataQueue.free();
      return CalcOutcome::Cancelled;
    }
    // Ignore: the column stays blank for the rest of the build.
    used.get(columnIndex);
    used.buf.UQRFormula.clear();
    used.put();
    // With the formula gone, later rows take the blank branch at the top and the question is not
    // asked again.
    ctx.formulas[columnIndex - 1].reset();
    ctx.ColumnValueText.clear();
    ctx.ColumnValueReal = 0;
    return CalcOutcome::Stored;
  }
  if (result.text.size() > 100) result.text = rt::sub(result.text, 1, 100);  // 100 characters, whatever their bytes
  ctx.ColumnValueText = result.text;
  ctx.ColumnValueReal = rt::textToReal(result.text);
  if (isFlagDisplay(column.UQTrueFalseType.view())) {
    // A nonzero number is judged by size, so 0.004 is false; when the number is 0 the text
    // decides.
    const bool truth = ctx.ColumnValueReal != 0 ? std::fabs(ctx.ColumnValueReal) >= 0.01 : textTruth(ctx.ColumnValueText);
    ctx.ColumnValueText = flagDisplay(column.UQTrueFalseType.view(), truth);
  }
  return CalcOutcome::Stored;
}

}  // namespace kesm2
