// Expression texts cut to their width.
#include "kesm2/colvane/state/expression_width.h"

#include "platform/runtime/core/str.h"

namespace kesm2 {

void cutExpression(std::string& text) {
  if (text.size() > kExpressionWidth) text = rt::Str<kExpressionWidth>(text).clip();
}

}  // namespace kesm2
