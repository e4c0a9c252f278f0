// The engine of the standard warnings: picks the table row, builds the text and acts on the answer.
#include "kesm2/frame/standard_warning.h"

#include "kesm2/frame/fatal_halt.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

// Picks the first table row whose number and condition fit, fills its text, shows it and turns the
// row's follow-up into a return value or a FatalHalt exception. The runtime's error state is the
// hidden input: it supplies the {E} text and can also decide which row applies. Callers must
// therefore raise the warning before another operation replaces that error.
struct Pieces {
  std::string E, T1, T2;
};

// Replaces the placeholders in one pass: the texts put in are never read as placeholders themselves.
std::string fill(std::string_view pattern, const Pieces& p) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    // Near the end substr gives a shorter piece, so an unfinished "{T" matches no name and is
    // copied as plain characters.
    auto placeholder = [&](std::string_view name) { return pattern.substr(i, name.size()) == name; };
    if (placeholder("{E}")) {
      out += p.E;
      i += 3;
    } else if (placeholder("{T1}")) {
      out += p.T1;
      i += 4;
    } else if (placeholder("{T2}")) {
      out += p.T2;
      i += 4;
    } else if (placeholder("{t1}")) {
      // Same text as {T1} in lower case, for use inside a sentence: "Down" becomes "down".
      out += rt::lower(p.T1);
      i += 4;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

bool applies(const WarningRow& w, const Pieces& p, int errorOnEntry) {
  switch (w.when) {
    case WarningWhen::Always: return true;
    case WarningWhen::Text1IsDown: return p.T1 == "Down";
    case WarningWhen::Text1IsPut: return p.T1 == "Put";
    case WarningWhen::ErrorIs0Or89: return errorOnEntry == 0 || errorOnEntry == rt::kRecordChanged;
  }
  return false;
}

}  // namespace

std::string warningErrorText() {
  std::string text;
  if (rt::ErrorCode() == rt::kFileSystemError)
    text = rt::clip(rt::FileError()) + " (" + rt::clip(std::to_string(rt::FileErrorCode())) + ")";
  else
    text = rt::clip(rt::Error()) + " (" + std::to_string(rt::ErrorCode()) + ")";
  return rt::Str<150>(text).clip();
}

rt::Long StandardWarning(rt::Long number, std::string_view Text1, std::string_view Text2) {
  // Taken before the other runtime calls, so the row is chosen by the error the caller left.
  int errorOnEntry = rt::ErrorCode();
  Pieces p{warningErrorText(), rt::clip(Text1), rt::clip(Text2)};
  const WarningRow* row = nullptr;
  // Rows may share a number and differ in their condition; the first that applies wins, so an
  // Always row hides later rows of the same number.
  for (const WarningRow& w : standardWarnings())
    if (w.number == number && applies(w, p, errorOnEntry)) {
      row = &w;
      break;
    }
  // With no fitting row nothing is shown, and the 0 returned equals that of a row whose follow-up
  // is Nothing.
  if (!row) return 0;
  int answer = rt::message(fill(row->text, p), row->caption, row->icon, row->buttons, row->defaultButton);
  switch (row->after) {
    case WarningAfter::ReturnOne: return 1;
    case WarningAfter::Button: return answer;
    case WarningAfter::Nothing: return 0;
    case WarningAfter::Halt: throw FatalHalt(std::string(row->haltText));
    case WarningAfter::HaltOnNo:
      // No leaves by exception; whatever else the message answers is returned as Yes.
      if (answer == rt::button::No) throw FatalHalt(std::string(row->haltText));
      return rt::button::Yes;
  }
  return 0;
}

rt::Long StandardWarningWithText(rt::Long number, std::string_view text) { return StandardWarning(number, text, {}); }

void StandardWarningNoText(rt::Long number) { StandardWarning(number, {}, {}); }

}  // namespace kesm2
