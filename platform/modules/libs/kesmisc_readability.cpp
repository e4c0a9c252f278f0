// READABILITYBARS: the colour of the readability bars, handed over in DECIMALVARIABLE.
#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/window/dialog_choices.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace mods {

namespace {
// Edits one colour in a small window, taking it from DECIMALVARIABLE and writing it back only on
// OK. The check box and the entry work on two locals, none and colour, so leaving any other way
// changes nothing outside. OK stores kNoBars or a colour from 0 to kLargestColour.
constexpr long kNoBars = -1;
using rt::kLargestColour;
}  // namespace

void READABILITYBARS() {
  long given = kNoBars;
  try {
    // A value that cannot be turned into a whole number leaves given at kNoBars, so the window
    // opens with the box checked.
    given = static_cast<long>(kesdata::DECIMALVARIABLE.value().toInt());
  } catch (const std::exception&) {
  }
  // Out of range counts as no bars: -5 gives none = 1 and colour 0, while 255 gives none = 0 and
  // colour 255.
  rt::Byte none = given < 0 || given > kLargestColour ? 1 : 0;
  rt::Long colour = none ? 0 : static_cast<rt::Long>(given);

  rt::Window w("Readability Bars");
  w.helpTopic = "ReadabilityBars";
  auto& noneCheck = w.add(rt::ControlKind::Check, "?None", "&No readability bars");
  noneCheck.use = rt::ref(none);
  w.add(rt::ControlKind::Prompt, "?Colour:Prompt", "&Colour:");
  auto& colourEntry = w.add(rt::ControlKind::Entry, "?Colour");
  colourEntry.use = rt::ref(colour);
  colourEntry.picture = "@n_10";
  w.add(rt::ControlKind::Button, "?Choose", "C&hoose...");
  w.add(rt::ControlKind::Button, "?OK", "&OK");
  w.add(rt::ControlKind::Button, "?Cancel", "Cancel");
  auto showState = [&] {
    for (const char* eq : {"?Colour", "?Choose"}) {
      if (none) w.disable(eq);
      else w.enable(eq);
    }
  };
  // Run once before the loop, since the first change of the check box comes later than the first
  // display.
  showState();

  while (auto e = w.accept()) {
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on("?None")) {
      showState();
    } else if (e->on("?Choose")) {
      // The colour chosen is the user's value for the colour entry, as typing it there would be.
      long c = colour;
      if (rt::chooseColor("Readability Bars", c)) w.enter(w.control("?Colour"), std::to_string(c));
    } else if (e->on("?OK")) {
      // With no bars chosen the colour is not checked, as it is not stored.
      if (!none && (colour < 0 || colour > kLargestColour)) {
        rt::message("Please enter a colour from 0 to 16777215.", "Readability Bars", rt::icon::Exclamation);
        w.select("?Colour");
        continue;
      }
      kesdata::DECIMALVARIABLE = rt::Decimal(none ? kNoBars : static_cast<long>(colour));
      break;
    } else if (e->on("?Cancel")) {
      break;
    }
  }
}

}  // namespace mods
