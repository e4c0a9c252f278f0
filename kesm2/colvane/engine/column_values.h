// What every builder does with one column's value: the flag displays (Yes/No, True/False, a check),
// storing the value in the column's slot (with its total), and evaluating a calculated column.
#pragma once
#include <string>
#include <string_view>

#include "kesm2/colvane/engine/view_context.h"
#include "kesm2/colvane/state/report_writer_state.h"

namespace kesm2 {

// The display of a flag value by the column's true/false type ("YN", "TF", "Check"); nullopt-like empty
// optional when the type is none of these. `truth` is the value's truth.
bool isFlagDisplay(std::string_view trueFalseType);
std::string flagDisplay(std::string_view trueFalseType, bool truth);

// A text value's flag display: false when "0" or blank. Other types leave the text as it is.
void formatFlagText(ViewContext& ctx, const UsedQueueRecord& column);
// A number's flag display (false when its absolute value is below 0.01), written into the text.
void formatFlagNumber(ViewContext& ctx, const UsedQueueRecord& column);
// Whether the column shows a text field with a numeric picture: its value is then kept as the number its
// text spells (storeColumnValue).
bool keepsTextAsNumber(const UsedQueueRecord& column);
// Stores the current value in the column's slot of the row buffer, adding it to the column's total;
// `textAsNumber` is keepsTextAsNumber(column), found once per build by a caller that stores many rows.
void storeColumnValue(ViewContext& ctx, const UsedQueueRecord& column, DataQueueRecord& row, bool textAsNumber);
inline void storeColumnValue(ViewContext& ctx, const UsedQueueRecord& column, DataQueueRecord& row) {
  storeColumnValue(ctx, column, row, keepsTextAsNumber(column));
}

// Stores a number in the column's number slot of the row buffer, adding it to the column's total.
void storeNumber(ViewContext& ctx, const UsedQueueRecord& column, DataQueueRecord& row, double value);

enum class CalcOutcome { Stored, Cancelled };
// Evaluates the column's translated formula into the current value. An illegal formula asks Ignore (the
// column stays blank for the rest of the build) or Cancel (the caller ends the build with no rows).
CalcOutcome evaluateCalculatedField(ViewContext& ctx, std::size_t columnIndex);

}  // namespace kesm2
