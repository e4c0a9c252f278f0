// The check of a calculated column's formula before it is accepted: the formula is compiled by the
// expression engine with every braced display name bound, so a misspelt field, an unknown function, a
// missing parenthesis or an unterminated literal is found when the user can still mend it, not when the
// view is run. The check only compiles; it never evaluates anything.
//
// The formula language is the engine's, plus what the view engine adds: braced display names
// ("{Job Number}") and named constants ("{CurFP}"), Today(), the infix "contains", and the functions
// Mid( and List( that the builder offers.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/expr/errors.h"

namespace kesm2 {

struct FormulaProblem {
  rt::ExprError code = rt::ExprError::None;
  std::string detail;  // the offending name or place
  bool ok() const { return code == rt::ExprError::None; }
  // "Variable Not Found (1011): {Job Nmber}"
  std::string message() const;
};

// Checks a formula against the display names it may use (the named constants are always known).
FormulaProblem CheckFormula(std::string_view formula, const std::vector<std::string>& fieldNames);

}  // namespace kesm2
