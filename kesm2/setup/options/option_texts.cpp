// What every option window shares beside its frame: the title, the defaults of a new company record and
// the detail text of a logged option.
#include "kesm2/setup/options/option_form.h"

#include "platform/kesdata/files/systems.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

namespace {

// A text that is no number counts as 0, so a change from such a text to "0" is no change to
// optionDetail.
rt::Decimal number(std::string_view text) { return rt::Decimal::parse(rt::clipView(text)).value_or(rt::Decimal(0)); }

}  // namespace

std::string optionWindowTitle(bool insertMode, std::string_view changeTitle, std::string_view companyName) {
  if (insertMode) return "Record Will Be Added  (New)";
  return std::string(changeTitle) + "  (" + std::string(rt::clipView(companyName)) + ")";
}

void primeSystemsDefaults() {
  using kesdata::SYS;
  // Clears first, since clearing after the assignments would wipe the defaults again.
  rt::CLEAR(kesdata::SYSTEMS_DECL);
  SYS.Segment1Digits = 5;
  SYS.ARDueTerms = "Net 30";
  SYS.ARDUETYPE = "N";
  SYS.ARDUEDAYS = rt::Decimal(30);
  SYS.ARDiscTerms = "None";
  SYS.JobNumberDigits = 3;
  SYS.CostCodeDigits = 5;
  SYS.EstimatedCompletionMethod = rt::Decimal(1);
}

std::string optionDetail(const LoggedOption& o, bool isText, std::string_view oldText, std::string_view newText) {
  // An empty result means nothing changed. Numbers compare by value, so "5" to "5.00" gives no
  // detail; texts compare exactly, trailing blanks included.
  if (isText ? oldText == newText : number(oldText) == number(newText)) return {};
  Change c;
  c.oldText = oldText;
  c.newText = newText;
  std::string oldShown, newShown, choice;
  if (!isText) {
    oldShown = formatNumber(number(oldText), o.style);
    newShown = formatNumber(number(newText), o.style);
    c.oldText = oldShown;
    c.newText = newShown;
    c.switchOn = number(newText) == rt::Decimal(1);
  } else {
    c.switchOn = rt::clipView(newText) == "1";  // a window value held as text
  }
  // The fallback is set first and a matching choice overwrites it. The loops do not stop at a
  // match, so the last matching choice wins, whereas choiceHeld takes the first.
  choice = o.otherwise.empty() ? std::string(rt::clipView(newText)) : std::string(o.otherwise);
  if (!isText)
    for (const Choice& ch : o.choices)
      if (rt::Decimal(ch.value) == number(newText)) choice = std::string(ch.text);
  // A text is matched by code or first letter, not by the choice's value as choiceHeld does for
  // numeric texts.
  if (isText)
    for (const Choice& ch : o.choices)
      if ((ch.code.empty() ? ch.text.substr(0, 1) : ch.code) == rt::clipView(newText)) choice = std::string(ch.text);
  c.choice = choice;
  // A detail function takes precedence over the form, and its result goes through cutDetail.
  if (o.detail) return cutDetail(o.detail(c));
  return detailText(o.form, o.caption, c);
}

}  // namespace kesm2
