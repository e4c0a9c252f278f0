// Filter elements to expression: the simple filter of a view (its CRLIMITS rows, with the LIMLIST values of
// its list elements) written as the text of a Colvane expression, in braced display names.
//
// Rules kept here:
// - Elements join in key order with their prefixes, and no parentheses beyond a range's and a list's: the
//   language's own precedence of AND over OR decides.
// - A text value becomes a quoted literal with every apostrophe doubled, so "O'Brien" cannot end the
//   literal early and turn the rest of the value into expression text.
// - "begins with" compares LEFT(field, n) where n is the value's own length: the characters of a text,
//   the digits of a number (a quoted text's quotes and doubled apostrophes are not counted).
// - A list of one value is an equality; of more, INLIST calls of at most 22 values each, joined by "or",
//   the last closed by the value 0.
// - The first element written has no connective, whatever its prefix says.
// - Every step is cut to 2000 characters; leading blanks go at the end.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/colvane/state/stored_filter_elements.h"
#include "platform/runtime/core/status.h"
#include "platform/runtime/core/types.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

// The ten operator texts of a filter element, in the order the element editor offers them.
inline constexpr std::string_view kFilterOperators[] = {
    "is within this range:",       "is greater than",          "is less than", "is equal to",
    "is greater than or equal to", "is less than or equal to", "is not equal to", "contains",
    "begins with",                 "is in this list:",
};
inline constexpr std::string_view kRangeOperator = "is within this range:";
inline constexpr std::string_view kListOperator = "is in this list:";
inline constexpr std::size_t kInListGroup = 22;  // values in one INLIST call
inline constexpr std::size_t kFilterWidth = 2000;

struct FilterListValue {
  std::string text;       // the value text of a LIMLIST row
  rt::ULong number = 0;   // its numeric value
};

// One element as the translation reads it (the CRLIMITS fields it uses).
struct FilterElement {
  std::string prefix;     // "AND", "OR", blank for the first
  std::string fieldName;
  std::string op;
  std::string stringValue1, stringValue2;
  rt::ULong numericValue1 = 0, numericValue2 = 0;
  double real1 = 0, real2 = 0;
  std::string constant;
  std::string picture;
  std::vector<FilterListValue> list;  // the LIMLIST values, for "is in this list:"
};

// The expression of these elements (pure: no data file is read).
std::string FilterExpression(const std::vector<FilterElement>& elements);

// What the element list shows of a text element's values: "From a to b" for a range, else the first value
// (the element editor writes it at OK; a run that changes the values writes it again).
std::string TextElementDisplay(std::string_view op, std::string_view value1, std::string_view value2);

// A text as a quoted literal of the expression language: 'O''Brien'.
std::string QuotedLiteral(std::string_view text);

// BuildFilterFromLimits: the view's CRLIMITS rows (read by CRL:KeyReportID) and their LIMLIST values
// (limit file "CRLimits") are read and kept as read (rw().FilterElementsRead, which the definition window's
// element list shows); when the current CRHEADER row's FilterType is 1, LocalFilter := their expression. Answers success or the read error, in which case
// LocalFilter and the elements kept are left as they were.
rt::Status BuildFilterFromLimits();

// The view's elements as stored (in key order), with their list values, each row as read; else the read
// error.
rt::Status ReadFilterElements(rt::ULong reportID, std::vector<FilterElement>& out);
rt::Status ReadStoredElements(rt::ULong reportID, StoredFilterElements& out);
// An element as the translation reads it, and the expression of a view's elements.
FilterElement FilterElementOf(const StoredFilterElement& stored);
std::string FilterExpressionOf(const StoredFilterElements& stored);
// Inside the caller's transaction over CRLIMITS and LIMLIST: the view's elements and their list values
// replaced by these, each element under a new LimitID; the file whose statement failed (its error posted),
// or nullptr.
const rt::FileDecl* ReplaceViewElementRows(rt::ULong reportID, const StoredFilterElements& elements);

// One element row of a view, as it was read (the list shown), and the rows of its LIMLIST values are
// deleted; with `promote`, the element after it (in key order) is given a blank prefix in the same
// transaction, so that the list never starts with AND or OR and never loses an element's connective
// without losing the element. Else the failure (then nothing changed): code 89 when another station
// changed the element since it was read, 35 when it deleted it.
rt::Status DeleteFilterElement(const rt::RecordAsRead& element, rt::ULong promoteLimitID);
// Every element of a view and their list values, in one transaction; else the failure.
rt::Status DeleteViewElements(rt::ULong reportID);
// The same inside the caller's transaction over CRLIMITS and LIMLIST: the file whose statement failed
// (its error posted), or nullptr.
const rt::FileDecl* DeleteViewElementRows(rt::ULong reportID);
// The LIMLIST values of one element, in the caller's transaction (or alone); else the failure.
rt::Status DeleteElementValues(rt::ULong limitID);

}  // namespace kesm2
