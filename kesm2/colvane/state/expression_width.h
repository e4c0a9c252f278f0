// The width of the report writer's expression texts (a filter, a formula, their translations), which
// nothing makes longer: the builders cut the filters they make to it, the translation its results.
#pragma once
#include <cstddef>
#include <string>

namespace kesm2 {

inline constexpr std::size_t kExpressionWidth = 2000;

// The text cut to the expression's width (never inside a character).
void cutExpression(std::string& text);

}  // namespace kesm2
