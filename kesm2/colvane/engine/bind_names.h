// Braced display names in a view's filter and formulas ("{Cost Category}") rewritten into the names of
// the fields they stand for, each bound in the window's own expression context. The names a report type
// accepts are its bind catalogue (the report-type descriptor); a name it does not know stays as written,
// so that evaluating it fails and the user is asked.
#pragma once
#include <string>
#include <string_view>

#include "kesm2/colvane/engine/view_context.h"

namespace kesm2 {

// The expression with every known display name replaced, the names bound into ctx.expressions.
std::string bindDisplayNames(ViewContext& ctx, std::string_view expression);

// A record field named "PRE:Field", in this thread's record buffer; invalid when there is none.
rt::FieldRef recordField(std::string_view name);

}  // namespace kesm2
