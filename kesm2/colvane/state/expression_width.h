// The width of the report writer's expression texts (a filter, a formula, their translations). Nothing
// is cut to it: a text that would pass it is refused whole, so that no expression is ever evaluated cut
// (a cut filter would select other rows).
#pragma once
#include <cstddef>

namespace kesm2 {

inline constexpr std::size_t kExpressionWidth = 2000;

}  // namespace kesm2
