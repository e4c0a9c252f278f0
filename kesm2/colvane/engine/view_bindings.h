// ViewsBindVariables: the one binding mechanism of every report type. A report type's bind catalogue (its
// descriptor's routines, each a table of name entries) is read in run order; each entry gets the next
// name slot, every occurrence of its braced display name in ctx.BindExpression is replaced, and the name
// is bound once per build (its slot's flag in ctx.BoundNames). The view code chooses the report type,
// so one dispatch serves every view code; a code whose report type has no routines leaves the
// expression as it is.
//
// Rules kept here:
// - Display names are matched exactly and case-sensitively, braces included, also inside quoted texts.
// - An entry's slot is its place in the run order of its view code's routines; the same name has the
//   same slot for every expression of a build, so a name bound for the filter is not bound again for a
//   formula. There is no fixed number of slots: every replaced name is bound.
// - The replacement loop always ends: it searches on after the text it put in. A replacement may take
//   the text past the expression's 2000 characters; the translation then refuses the expression whole
//   (expression_translation.h), so nothing is ever evaluated cut.
// - A payroll amount (kPayrollGuard) becomes 0 and is not bound when the user may not see payroll
//   amounts, and the window notes that amounts were withheld.
// - An entry without a display name (CDsign) is bound on the first call of a build, whatever it holds.
// - An entry flagged kNeverBound (a password) is replaced for every user and never bound.
// - A deduction entry takes one slot per deduction of the build (ctx.DeductionQueue), in its order:
//   "{" + the clipped description + "}" becomes the bound name and the deduction's place ("DedAmt7"),
//   bound when that place has a per-row sum (1 to 20); an earlier entry of the same name wins.
// - A bound name is a record field of this thread's buffers ("EQH:EquipmentID") or a per-row variable
//   ("CDsign"); an entry whose name is neither is replaced but binds nothing.
// - Each call reads the company record (the first SYSTEMS record) into this thread's buffer first, opening
//   and closing SYSTEMS for it, so that a name chosen by a company setting follows the record as stored.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "kesm2/colvane/catalogue/bind_catalogue.h"
#include "kesm2/colvane/engine/view_context.h"

namespace kesm2 {

void ViewsBindVariables(ViewContext& ctx);

// The mechanism over a list of routines in run order (the view code's, for ViewsBindVariables).
void runBindRoutines(ViewContext& ctx, std::span<const BindRoutine* const> routines);

// A label as it reads now: a literal as written, a title or a cost-type label built from the company's
// current caption (so a view saved under an older caption no longer matches it).
std::string fieldLabelText(const FieldLabel& label);

// The display name an entry searches for, built from the company's captions where it has one; blank for
// an entry bound without a search.
std::string bindDisplayName(const BindEntry& entry);

// What an entry's bound name refers to in this thread: a record field or a per-row variable.
rt::FieldRef bindTarget(std::string_view boundName);


}  // namespace kesm2
