// The choices of the font, colour and date dialogs, held to the rules of what takes them (dialog_choices.h).
#include "platform/runtime/window/dialog_choices.h"

#include <string>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/entry_rule.h"
#include "platform/runtime/window/window.h"

namespace rt {

namespace {

// Runs the calendar, font and colour dialogs and passes a choice on only in a form its receiver
// can hold. The three public functions each build a request opened on the current value, put it to
// ask and stop with false when nothing was chosen. Fonts and colours are checked here and copied
// to the caller only after the last check, so a refusal changes nothing; a date is left to the
// window's entry to judge.
DialogRequest request(DialogKind kind, std::string_view title) {
  DialogRequest r;
  r.kind = kind;
  r.caption = title;
  return r;
}

// Both ends count: 0 and 16777215 pass, -1 and 16777216 do not.
bool isColour(long color) { return color >= 0 && color <= kLargestColour; }

void refuseColour(std::string_view title, long color) {
  message("The colour " + std::to_string(color) + " cannot be kept: a colour is a number from 0 to " +
              std::to_string(kLargestColour) + ".",
          title, icon::Exclamation);
}

}  // namespace

bool enterChosenDate(Window& w, Control& c, std::string_view title) {
  if (!c.use.valid() || c.readOnly) return false;
  DialogRequest r = request(DialogKind::Calendar, title);
  r.date = static_cast<Date>(c.use.number().toInt());
  const DialogAnswer a = ask(r);
  if (!a.chosen) return false;
  // The date as the user would type it: its day number alone could spell another date.
  w.enter(c, typedText(c, Decimal(static_cast<long long>(a.date))));
  // True means a date was handed over, not that it was kept: the outcome of enter is not looked at
  // here.
  return true;
}

bool chooseFont(std::string_view title, TextFont& font, std::size_t nameWidth) {
  DialogRequest r = request(DialogKind::Font, title);
  r.font = font;
  const DialogAnswer a = ask(r);
  if (!a.chosen) return false;
  const std::string name = clip(a.font.name);
  if (const std::string outside = firstBeyondWindows1252(name); !outside.empty()) {
    message("The font name " + name + " holds the character " + outside +
                ", which cannot be kept: only the characters of the Windows code page can be kept here.",
            title, icon::Exclamation);
    return false;
  }
  if (charCount(name) > nameWidth) {
    message("The font name " + name + " is longer than the " + std::to_string(nameWidth) + " characters it can have here.",
            title, icon::Exclamation);
    return false;
  }
  if (!isColour(a.font.color)) {
    refuseColour(title, a.font.color);
    return false;
  }
  font = a.font;
  // Must follow the copy of the whole font, which would otherwise bring back the unclipped name in
  // place of the one checked above.
  font.name = name;
  return true;
}

bool chooseColor(std::string_view title, long& color) {
  DialogRequest r = request(DialogKind::Color, title);
  r.color = color;
  const DialogAnswer a = ask(r);
  if (!a.chosen) return false;
  if (!isColour(a.color)) {
    refuseColour(title, a.color);
    return false;
  }
  color = a.color;
  return true;
}

}  // namespace rt
