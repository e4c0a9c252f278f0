// VIEWSBINDVARIABLES@F: ViewsBindVariables called by name, by a caller outside a view's build (a script,
// another library). The suite kept the expression, the view code and the slot flags once for the whole
// process; here a build keeps them in its result window's ViewContext and calls ViewsBindVariables itself,
// and a call by name works on this thread's hand-over values, which the caller sets and reads back by name:
//   ViewCode (BYTE), BindExpression (STRING(2000)), BoundNames (STRING(99): "1" for each slot bound),
//   PayrollAmountsWithheld (BYTE: set to 1 when a payroll amount was withheld; never cleared here).
// A call replaces the braced display names of the view code's report type in BindExpression (cut at its
// 2000 characters) and binds each name whose flag is "0", in this thread's own expression context, where it
// stays bound. A payroll amount reads as 0, and is not bound, for a user without the payroll-amounts
// right, as in a view's build.
#pragma once
#include <string_view>
#include <vector>

#include "platform/runtime/core/record.h"

namespace kesm2 {

// A hand-over value of this thread by its name (case ignored); an invalid reference for another name.
rt::FieldRef bindCallValue(std::string_view name);
// Every name bindCallValue answers.
std::vector<std::string_view> bindCallValueNames();

}  // namespace kesm2
