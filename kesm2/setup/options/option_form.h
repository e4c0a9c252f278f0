// OptionForm: the one frame of every option window of the company options record. A window is data (an
// OptionWindow: titles, icon, fields bound to SYSTEMS, the options it logs in their order with their
// detail forms, help pages, training code, auto-entry section) read by this frame; hooks are only for a
// window's own steps.
//
// What the frame does, for every window:
// - FirstRecordEdit: takes GLOBALREQUEST (then cleared with GLOBALRESPONSE), opens SYSTEMS (and GLMASTER
//   when the window has account fields), reads the first record in file order. A record read: change
//   mode, OK rewrites that record. An empty file: insert mode, the buffer cleared and primed with
//   SystemsDefaults (also when the request was insert), OK adds it. Opening copies of the logged options
//   are taken here.
// - OptionWindowTitle: "Record Will Be Added  (New)" in insert mode, else the window's change title and
//   "  (" company name ")".
// - OK: the window's own first steps and checks (a check that fails keeps the window open, nothing
//   written), the change log at level 2 and the record write as one transaction: when the write fails
//   (89: another station changed the record since it was read) the error object shows why, no log row
//   stays and the window stays open; it never closes as completed. Cancel and the close box write
//   nothing.
// - AccountLookup on account fields, F2 as the lookup button; the training-video and help buttons; the
//   edit context menu on a right click; OK out of the keyboard navigator; the account fields registered
//   with the auto-entry kit under the window's section.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "kesm2/setup/options/detail_format.h"
#include "platform/runtime/window/control.h"

namespace abc {
class WindowManager;
}

namespace kesm2 {

// A control bound to a SYSTEMS field. Its equate is "?SYS:" + field; an account field has the lookup
// button "?Lookup" + field beside it.
struct OptionField {
  std::string_view field;
  std::string_view caption;
  rt::ControlKind kind = rt::ControlKind::Entry;
  std::string_view picture = {};
  bool account = false;   // AccountLookup
  bool required = false;  // looked up also when blank
};

// One text per value of a choice.
struct Choice {
  long value;
  std::string_view text;
};

// An option the OK writes a log row for when its value differs from its opening copy.
struct LoggedOption {
  std::string_view field;
  DetailForm form;
  std::string_view caption;
  NumberStyle style = NumberStyle::Plain;
  std::span<const Choice> choices = {};
};

struct OptionWindow;

// What a window's own hooks may use.
struct OptionFormContext {
  abc::WindowManager& manager;
  const OptionWindow& window;
  bool insertMode;
};

struct OptionWindow {
  std::string_view procedure;    // "SetupOptionsEQ": error object, window position, auto-entry
  std::string_view title;        // the window's caption before OptionWindowTitle
  std::string_view changeTitle;  // "Equipment Costing Setup Options"
  std::string_view icon;
  std::string_view action;       // the action text of its log rows
  std::string_view groupCaption = {};
  std::span<const OptionField> fields = {};
  std::span<const LoggedOption> logged = {};
  std::string_view openingHelp = {};
  std::string_view buttonHelp = {};  // blank: the Help button shows the opening page
  std::string_view trainingCode = {};  // blank: no training button
  bool trainingTakesScreenValues = false;
  std::string_view autoEntrySection = {};
  // The window's own steps: at opening after the record was read (icon, captions); the first OK steps,
  // false to keep the window open (the hook has said why and selected the control).
  std::function<void(OptionFormContext&)> opening = {};
  std::function<bool(OptionFormContext&)> firstOkSteps = {};
};

// Runs the window on the calling thread; returns the response (1 completed, 2 cancelled).
int RunOptionForm(const OptionWindow& window);

// The title OptionWindowTitle gives.
std::string optionWindowTitle(bool insertMode, std::string_view changeTitle, std::string_view companyName);
// Clears the calling thread's SYSTEMS buffer and primes SystemsDefaults.
void primeSystemsDefaults();
// The detail text of one logged option, from its opening copy and its value now (both as the field's text:
// strings at full width, compared so; numbers in plain decimal, compared by value), or "" when the value
// did not change.
std::string optionDetail(const LoggedOption& option, bool isText, std::string_view oldText, std::string_view newText);

}  // namespace kesm2
