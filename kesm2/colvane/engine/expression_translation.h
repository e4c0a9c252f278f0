// Translation of a view's filter and calculated-column formulas from the form the user writes (braced
// display names, the company macros "{CurFP}" ..., the user functions len, mid, list and "contains") into
// text the evaluator reads, every name in it bound. Two steps rewrite ctx.BindExpression in place:
// ExpandUserFieldNames, then ExpandFilterMacros (which calls ViewsBindVariables first).
//
// Rules kept here:
// - A label built from a company caption (user-defined and accrual fields) is written back as its fixed
//   bind label, under the caption the catalogue shows now and under the label stored with the column.
// - A macro is replaced wherever it occurs (exact case: "{curfp}" stays) and its variable bound once per
//   build; while GLO:OWNER is not blank no macro variable is bound.
// - Double quotes become apostrophes; unbalanced parentheses, counted also inside quoted texts, stop the
//   step with "PROBLEM: Missing Parenthesis". len(x) becomes LEN(CLIP(x)), mid( SUB(, list( INLIST( (an
//   inlist( stays), and `operand contains 'text'` a containment test that ignores case.
// - A translation never stops: a problem is kept in ctx.ExpressionProblem (the last one of the build)
//   and shown when the expression fails to evaluate. Every search moves forward, so each step ends.
// - A translation whose text would pass the expression's 2000 characters (captions, names, macros or
//   functions written out) is refused whole, never cut: ctx.TranslationRefused is set and the problem
//   says why; the build treats the expression as one that cannot be evaluated (its question).
// - While ctx.StandardLimitsFilter is set, ExpandFilterMacros does nothing.
#pragma once
#include <string>
#include <string_view>

#include "kesm2/colvane/engine/view_context.h"

namespace kesm2 {

inline constexpr std::string_view kProblemMissingParenthesis = "PROBLEM: Missing Parenthesis";
inline constexpr std::string_view kProblemContainsFormat = "PROBLEM: \"contains\" function has incorrect format.";
inline constexpr std::string_view kProblemContainsQuotes = "PROBLEM: \"contains\" function missing quotes.";
inline constexpr std::string_view kProblemTooLong = "PROBLEM: Longer than 2000 characters once translated.";
// A filter made from a standard limits row that is longer than an expression holds.
inline constexpr std::string_view kProblemLimitsTooLong = "PROBLEM: Longer than 2000 characters as made from the limits.";
inline constexpr std::string_view kProblemContainsSecondQuote = "PROBLEM: \"contains\" function missing second quote.";

void ExpandUserFieldNames(ViewContext& ctx);
void ExpandFilterMacros(ViewContext& ctx);

// Once per build, before its first expression: no name or macro bound yet, no problem, the company's
// SYSTEMS record in this thread's buffer (the macros bind its fields).
void startTranslation(ViewContext& ctx);

// One expression through both steps; the translated text (whole: longer than the expression's width
// when ctx.TranslationRefused is set).
std::string translateExpression(ViewContext& ctx, std::string_view text);

}  // namespace kesm2
