// What a click of a spin box's button puts to its window's entry rule (entry_rule.h): the number one step
// up or down from the number the spin shows, kept inside the spin's range. The click passes the rule as a
// typed value does, so that a step the spin's variable, picture or dates cannot hold is refused, never
// stored.
#pragma once
#include <string>

#include "platform/runtime/window/control.h"

namespace rt {

// The text of the number a click gives (`direction` 1 for Up, -1 for Down), as the rule reads a typed
// one: plain digits, a date as its day number. The step starts from a text refused and standing in the
// spin when the picture (or a plain number) reads it, else from the spin's variable. A blank date spin has
// no day to step from: its first click gives today, as a date box does. The spin must have a variable.
std::string spinStepText(const Control& spin, int direction);

}  // namespace rt
