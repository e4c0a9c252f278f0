// The step of a spin box's click (spin_step.h).
#include "platform/runtime/window/spin_step.h"

#include <optional>

#include "platform/runtime/core/date.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/window/entry_rule.h"

namespace rt {

namespace {

// The number a refused text standing in the spin shows, when its picture or a plain number reads it.
std::optional<Decimal> refusedNumber(const Control& spin) {
  const Control::RefusedText* refused = spin.refusal();
  if (!refused) return std::nullopt;
  const std::string text = trim(refused->text);
  if (text.empty()) return std::nullopt;
  const char kind = pictureKind(spin.picture);
  if (kind == 'D' || kind == 'T') {
    // A date or time only as the picture reads it: "31620" is no day 31620 of 1887 to step from.
    if (const auto read = tryDeformat(text, spin.picture)) return Decimal::parse(*read);
    return std::nullopt;
  }
  if (const auto plain = Decimal::parse(text)) return plain;
  if (const auto read = tryDeformat(text, spin.picture)) return Decimal::parse(*read);
  return std::nullopt;
}

}  // namespace

std::string spinStepText(const Control& spin, int direction) {
  const std::optional<Decimal> shown = refusedNumber(spin);
  const Decimal from = shown ? *shown : spin.use.number();
  if (pictureKind(spin.picture) == 'D' && from == Decimal(0)) return typedText(spin, Decimal(today()));
  Decimal next = from + Decimal::fromDouble(direction * spin.step);
  if (spin.rangeLow < spin.rangeHigh) {
    const Decimal low = Decimal::fromDouble(spin.rangeLow), high = Decimal::fromDouble(spin.rangeHigh);
    if (next < low) next = low;
    if (next > high) next = high;
  }
  return typedText(spin, next);
}

}  // namespace rt
