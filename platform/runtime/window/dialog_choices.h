// What a font, colour or date dialog hands over passes the rule of the control or field that takes it, as a
// value typed there would: the calendar's date goes into its date entry by the window's one door and its
// entry rule (a date before 1900 is refused as a typed one is), a font is kept only when its field keeps its
// name whole in the code page, a colour only when it is one. These are the only ways to the three dialogs.
#pragma once
#include <cstddef>
#include <string_view>

#include "platform/runtime/window/control.h"

namespace rt {

class Window;

// The largest colour value: 0x00BBGGRR.
inline constexpr long kLargestColour = 0xFFFFFF;

// The calendar ("Select a Date") for the date entry `c` of `w`, opened on the entry's date: the date chosen
// is the user's value, handed to the entry by Window::enter as its picture lays it out with a four-digit
// year, so that the entry rule takes it or refuses it (said, the entry selected again, nothing stored) and
// the entry's variable takes it at the entry's Accepted, as a typed date. False when the calendar was
// cancelled or the entry takes nothing.
bool enterChosenDate(Window& w, Control& c, std::string_view title);

// FONTDIALOG for a font kept in fields whose name field holds `nameWidth` characters: a font chosen whose
// name has a character the code page lacks or is longer than the field, or whose colour is no colour, is
// refused with a word under `title` and `font` is left as it was. True when a font was chosen and taken.
bool chooseFont(std::string_view title, TextFont& font, std::size_t nameWidth);

// COLORDIALOG: a colour chosen outside 0 to kLargestColour is refused with a word under `title`, `color`
// left as it was. True when a colour was chosen and taken.
bool chooseColor(std::string_view title, long& color);

}  // namespace rt
