// A double as a decimal of a given number of places: Decimal::fromDouble(v).rounded(places), the same
// value and scale, reached without writing v out as digits when v does not lie next to a half unit of the
// last place (the common case of an amount written to a cell or a line).
#pragma once
#include "platform/runtime/core/decimal.h"

namespace rt {

Decimal roundedDecimal(double v, int places);

}  // namespace rt
