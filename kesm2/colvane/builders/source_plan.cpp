// The facts of a source's reading.
#include "kesm2/colvane/builders/source_plan.h"

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/str.h"

namespace kesm2 {
namespace {

// Whether `a` lies above `b`: texts as the filter compares them, numbers by value.
bool boundAbove(const std::string& a, const std::string& b, bool text) {
  if (text) return rt::compareText(a, b) > 0;
  const auto x = rt::Decimal::parse(a), y = rt::Decimal::parse(b);
  return x && y && *x > *y;
}

}  // namespace

void KeyRange::raiseFrom(const std::string& value) {
  if (!from || boundAbove(value, *from, text)) from = value;
}

void KeyRange::lowerThrough(const std::string& value) {
  if (!through || boundAbove(*through, value, text)) through = value;
}

}  // namespace kesm2
