// StandardWarning: the library's catalogue of 38 numbered file and record warnings. Each shows a fixed
// message built from up to two texts and the current error, and returns the answer or ends the
// application (FatalHalt).
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/core/types.h"

namespace kesm2 {

// What happens after a warning's message box is closed.
enum class WarningAfter {
  ReturnOne,  // return 1
  Button,     // return the code of the button pressed
  Halt,       // end the application with the halt text
  HaltOnNo,   // No ends the application; Yes returns 2
  Nothing,    // return 0 (no caller reads the result)
};

// When a row of the table applies to its number (the first row of a number whose condition holds wins).
enum class WarningWhen {
  Always,
  Text1IsDown,     // Text1 (clipped) is "Down"
  Text1IsPut,      // Text1 (clipped) is "Put"
  ErrorIs0Or89,    // the error code on entry is 0 or 89
};

// One row of the catalogue. In `text`, {E} is the error text, {T1} and {T2} the two texts and {t1} Text1
// in lower case, all with trailing blanks removed; nothing else is added between the pieces.
struct WarningRow {
  int number;
  WarningWhen when;
  std::string_view text;
  std::string_view caption;
  std::string_view icon;  // rt::icon::Exclamation (W) or rt::icon::Question (Q)
  int buttons;            // sum of rt::button codes
  int defaultButton;      // 0: none given (the first button)
  WarningAfter after;
  std::string_view haltText;
};

std::span<const WarningRow> standardWarnings();

// The error text of the moment: for error 90 (file system) the system's message and code, otherwise the
// runtime's message and code: "Record Not Found (35)". At most 150 characters.
std::string warningErrorText();

// Shows warning `number` (1-38; any other number shows nothing and returns 0). Throws FatalHalt after the
// message of a halting warning.
rt::Long StandardWarning(rt::Long number, std::string_view Text1 = {}, std::string_view Text2 = {});
rt::Long StandardWarningWithText(rt::Long number, std::string_view text);
void StandardWarningNoText(rt::Long number);

}  // namespace kesm2
