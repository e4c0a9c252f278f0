// The report definition window and its dialogs. Each takes its values from this thread's report-writer
// state (rw()) and the thread's record buffers, as the hand-over of the report writer has it, and
// returns when its window closes.
#pragma once
#include <string_view>

#include "platform/runtime/core/types.h"

namespace kesm2 {

// SelectReportFields ("SELECTREPORTFIELDS@F"): the view's columns, filter, sort levels and print
// settings. Answers through DefinitionAccepted and DefinitionResult (0 not accepted, 1 rebuild the rows,
// 2 re-sort only).
void SelectReportFields();

// UpdateCRLimits ("UPDATECRLIMITS@F"): one filter element (the CRLIMITS buffer) by GLOBALREQUEST.
// A new element takes the view and place given by PrimeNewElement just before the call.
void UpdateCRLimits();
void PrimeNewElement(rt::ULong reportID, rt::Byte order);
inline constexpr std::string_view kNoPickListCaption = "No Pick List Available";

// SetupFormula ("SETUPFORMULA@F"): the formula of the current UsedQueue row, by FormulaMode.
void SetupFormula();
inline constexpr std::string_view kInvalidFormulaCaption = "Invalid Formula";

// SetupRunningTotal ("SETUPRUNNINGTOTAL@F"): the base column of the current running-total row.
void SetupRunningTotal();

// ChangeFieldAttributes ("CHANGEFIELDATTRIBUTES@F"): heading, kind and display picture of the current row.
void ChangeFieldAttributes();

}  // namespace kesm2
