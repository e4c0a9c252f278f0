// The one rule of every entry of every window: what its use variable keeps of a text the user puts into it,
// whichever way it comes (Window::enter is the one door: typing, a script's set, Paste and Cut, a history
// key, the calculator).
//
// - A number (an entry over a numeric variable under a number picture, or none, or over a text variable
//   that its window gives a range, as a window value held as text) is read strictly
//   (entry_number.h): a text that is no number, or a number its type or picture cannot hold (a sign the
//   picture does not show, more digits or decimals than it has room for), is refused whole; it never
//   wraps, rounds, cuts or reads as 0.
// - A date or time (an entry over a number under a @d or @t picture) is what the picture reads
//   ("03/15/20" under @d1; digits alone only as six or eight, the date typed without separators in the
//   picture's order, two digits for the month and the day and two or four for the year: "031620" and
//   "03162020" are 3/16/2020, while "31620" or "1152020" could be read two ways, or none, and are refused),
//   or a plain time number; blank text is no date. A day number is no typed text: a script gives one as a
//   number (readDayNumber). A date is one of a ledger's, 1 January 1900 to 31 December 2199. Anything else
//   is refused: "133120" is no day of 2165; the refusal of an unreadable date shows the forms taken.
// - A text is cut to the width its picture shows (@s80 keeps 80 characters, whatever variable holds
//   them), then to its variable's width. A character the Windows code page does not have is refused,
//   whatever room is left. A password is never cut, and its characters are its window's to judge: its
//   window says what its password takes; a variable too narrow for it refuses it.
// A refusal is a titled message that names the entry; the entry keeps nothing of the text.
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/core/entry_number.h"
#include "platform/runtime/window/control.h"

namespace rt {

class Window;

struct EntryReading {
  std::string value;    // the text the use variable takes (a number as plain digits, a date as its day)
  std::string refusal;  // why the text is refused: blank when it is taken
  std::string caption;  // the refusal's title
  bool ok() const { return refusal.empty(); }
};

// The typed text (UPR already applied) as the entry `c` takes it; `name` is what a refusal calls it.
EntryReading readEntry(const Control& c, std::string_view typed, std::string_view name);

// Whether the entry takes a day number given as a number (a script's {"set": .., "value": 80100}): an entry
// over a number under a @d picture.
bool takesDayNumber(const Control& c);
// A day number given to the date entry `c` as a number: that day when it is a whole number within the
// dates a ledger holds (0: no date); anything else refused with the rule's message, as a typed date is.
EntryReading readDayNumber(const Control& c, std::string_view number, std::string_view name);

// The text a user would type for `value` into the entry `c`, that readEntry reads back as `value`: a date
// as its picture lays it out with its year in four digits (its day number alone could spell another date),
// anything else as its plain number; no date (0) as a blank. What the program puts in as the user's (a spin
// box's step, a form's history key, the calendar's choice, a date key's move) is handed to the rule so.
std::string typedText(const Control& c, const Decimal& value);

// The numbers a numeric entry takes: its variable's type and its picture, and the entry's range (a spin
// box's) where it has one. Blank bounds (low == high == 0, no places) for an entry over anything else.
EntryBounds numberBounds(const Control& c);

// What messages call an entry: its own name when the window gave it one, else the prompt shown before
// it, else its tip, else its equate.
std::string entryName(const Window& w, const Control& c);

}  // namespace rt
