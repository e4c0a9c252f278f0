// OptionForm: the one frame of every option window of the company options record. A window is data (an
// OptionWindow: titles, icon, the controls bound to SYSTEMS or to the window's own values with how each is
// logged, tabs with their help pages, groups, choice groups and drop lists, enabling and hiding rules,
// range checks, side buttons, file fields, help pages, training code, auto-entry section) read by this
// frame; hooks are only for a window's own steps.
//
// What the frame does, for every window:
// - FirstRecordEdit: takes GLOBALREQUEST (then cleared with GLOBALRESPONSE), opens SYSTEMS (and GLMASTER
//   when the window has account fields, and the window's own files), reads the first record in file
//   order. A record read: change mode, OK rewrites that record. An empty file: insert mode, the buffer
//   cleared and primed with SystemsDefaults (also when the request was insert), OK adds it. A window that
//   always changes (`changeOnly`) opens on a cleared buffer in change mode instead. Opening copies of the
//   logged options are taken after the window's values were read (an INI-kept value from its file, a
//   window-local one from its starting text) and after the window's opening steps.
// - OptionWindowTitle: "Record Will Be Added  (New)" in insert mode, else the window's change title and
//   "  (" company name ")"; a window without a change title keeps its own title. A plain title has no
//   suffix in either mode.
// - The rules: after opening and after every accepted or newly selected control, each enabling rule
//   enables its targets while its condition holds (disables them otherwise), each hiding rule hides them
//   while it holds (shows them otherwise); a target group or tab takes its controls with it. The built
//   captions and shown-only values are rebuilt at the same moments, so a side dialog that changed the
//   option they follow shows at once.
// - Packed flags: window check boxes read from the bits of a SYSTEMS byte before the opening copies; the
//   byte is packed from them whenever the screen values are taken (before a side button, at OK).
// - The private-label edition (GENERIC set) hides the window's private-label controls and moves its
//   listed rows up, before the window's own opening step.
// - A drop list or option group whose choices carry numbers while its field holds a number shows the
//   choices' texts and puts the number of the chosen text into the field when the screen values are taken.
// - Numeric entries (an entry or spin box over a numeric field, or over a window value with a range):
//   what is typed stays in the window and reaches the field only when it is a number that the field's
//   type and picture can hold (numeric_entry.h); anything else is refused when the control is accepted
//   and again at OK, with a titled message naming the problem and the focus on the control, and the
//   field keeps its value. A value changed by a step of the window shows in its entry.
// - OK: the numeric entries and the range checks (a value outside its range is refused with the standard
//   range warning, the focus on the field), before anything else is done; the window's
//   own first steps and checks (a check that fails keeps the window open, nothing written), the INI-kept
//   values written (a value that cannot be written is said, and OK goes on), then the change log at level
//   2, the window's
//   step inside the transaction and the record write as one transaction: when the write or the step fails
//   nothing of it stays (no log row, no record of the step) and the window stays open; it never closes as
//   completed. Why is said once the transaction is rolled back: the step's status in its own words, a
//   write's failure by the error object.
//   Once the record is saved the globals that mirror it follow it (the window names those it refreshes).
//   Cancel and the close box write nothing. The closing hook runs however the window closes.
// - A window read before another window or station changed the record: its OK is refused before its
//   first step asks anything, and so is a save or a write a button or a window it opened refuses. The
//   window then shows the record on file with the user's own changes put back on it (the refusal names
//   the options another station changed too, whose values the window shows as the user's), its opening
//   steps and opening copies taken anew from the record on file; its next OK saves both.
// - AccountLookup on account fields, F2 as the lookup button; a file field's "..." button opens the file
//   dialog (F2 presses it); a field's own lookup button runs the window's step (F2 presses it); a side button takes the screen values, calls its export or its hook and
//   redisplays; a spin box is accepted at each click (and its range checked then when the window asks);
//   the window's keys; the training-video and help buttons (the help page of the current tab, if it has one); the
//   edit context menu on a right click; OK out of the keyboard navigator; the account fields and the
//   fields marked for it registered with the auto-entry kit under the window's section.
//
// A window description that names a field SYSTEMS does not declare (and no window value of that name), a
// tab that holds no control, or a control in two groups stops the program at start-up, naming it
// (RegisterOptionWindow; the check is CheckOptionWindow).
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/setup/options/account_lookup.h"
#include "kesm2/setup/options/detail_format.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/core/status.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/window/control.h"

namespace abc {
class WindowManager;
}

namespace kesm2 {

// One text per value of a choice. A choice of a text field is stored as its code ("D"); without a code a
// text field's choice is known by the first letter of its text. A choice not offered has its radio hidden:
// a value the field may hold and show, that no radio can set.
struct Choice {
  long value;
  std::string_view text;
  std::string_view code = {};
  bool otherwise = false;  // a drop list shows this choice for a value no choice holds
  bool offered = true;  // false: the radio is hidden (a value only a stored record can hold)
};

// A text built from the value of an option (a field or a window value) as it is now: `before`, the value
// without trailing blanks, `after`; or, when choices are given, the text of the choice the value holds
// (`otherwise` when it holds none). A blank `from`: no built text.
struct BuiltText {
  std::string_view from = {};
  std::string_view before = {};
  std::string_view after = {};
  std::span<const Choice> choices = {};
  std::string_view otherwise = {};
};

// How a change of an option reads in the activity log. DetailForm::None: not logged.
struct LogAs {
  DetailForm form = DetailForm::None;
  std::string_view caption = {};  // blank: the control's caption
  NumberStyle style = NumberStyle::Plain;
  std::span<const Choice> choices = {};  // blank: the control's choices
  // A row form of the window's own (the detail text from the change); used when set.
  std::string (*detail)(const Change&) = nullptr;
  BuiltText captionFrom = {};  // the caption built when OK logs ("VAT" & " rate"), when set
  std::string_view otherwise = {};  // the choice text of a value that no choice has (blank: the value)
};

// A file field: a "..." button "?Lookup" + name beside it opens the file dialog (F2 presses it).
struct FileLookup {
  std::string_view title = {};  // blank: no file field
  std::string_view filter = {};
  // A blank name starts the dialog in the data folder (DATAPATH and a separator); a cancelled dialog
  // leaves the name blank.
  bool blankStartsInDataFolder = false;
};

struct OptionFormContext;

// A control bound to a SYSTEMS field (equate "?SYS:" + field) or to a window value (equate "?" + name).
// A second entry on the same field is named field + ":2" (equate "?SYS:MerchantNo:2"), a third ":3".
// An account field has the lookup button "?Lookup" + field beside it. A check box, a radio of an option
// group and a side button carry their caption; other controls have a prompt equate + ":Prompt".
struct OptionField {
  std::string_view field;
  std::string_view caption;
  rt::ControlKind kind = rt::ControlKind::Entry;
  std::string_view picture = {};
  bool account = false;   // AccountLookup
  bool required = false;  // looked up also when blank
  LogAs logAs = {};
  std::string_view tab = {};              // the tab or group it sits in (blank: the window)
  std::span<const Choice> choices = {};   // radios of an option group, items of a drop list
  // A range checked at OK when low < high (a spin's range too). On a window value it makes the value a
  // whole number within it.
  long low = 0, high = 0;
  FileLookup file = {};
  std::string_view tip = {};
  // The window's own step when the control is accepted, after the frame's; false refuses the accept.
  // A spin box is accepted at each click of its buttons too.
  bool (*accepted)(OptionFormContext&) = nullptr;
  BuiltText captionFrom = {};     // the caption (a check box's or the prompt's) built from an option
  std::string_view tabKeySelects = {};  // Tab pressed in the control selects this tab of the sheet
  // The range is checked also when the control is accepted, after the window's step: a value outside it
  // is refused with the standard range warning and the focus goes back to the control.
  bool checkedOnAccept = false;
  // The window's own step when the focus enters the control.
  void (*selected)(OptionFormContext&) = nullptr;
  // Registered with the auto-entry kit under the window's section (account fields always are).
  bool autoEntry = false;
  bool noLookupKey = false;  // F2 in the account field does nothing (its button still looks up)
  // A lookup button "?Lookup" + field beside the control that runs this step (F2 in the control presses
  // it); the window is redisplayed after it.
  void (*lookup)(OptionFormContext&, const OptionField&) = nullptr;
  bool password = false;  // an entry that shows its value masked (a mail password)
  // A field that names a record of another file, looked up as an account field is (the file is one of
  // the window's files); its lookup button "?Lookup" + field and F2 open the selection.
  RecordLookup recordLookup = {};
  std::string_view f2Presses = {};  // F2 in the control presses this button (a side button beside it)
};

// A tab of the window's sheet "?Sheet"; the Help button shows its page while it is the current tab.
struct OptionTab {
  std::string_view equate;
  std::string_view caption;
  std::string_view help = {};
};

// A group box around controls (fields, values or buttons, by name), enabled and hidden as a whole by rules.
struct OptionGroup {
  std::string_view equate;
  std::string_view caption;
  std::span<const std::string_view> members;
  std::string_view tab = {};
  bool hidden = false;  // never shown: its options keep their stored values
};

// A value of the window that is not a SYSTEMS field: kept in a workstation INI file (section and key
// given) or held by the window alone (its starting text). Read before the opening copies, written at OK
// (the keys of one file and section in one write, in the order given).
struct OptionValue {
  std::string_view name;
  std::string_view initial = {};
  std::string_view section = {};
  std::string_view key = {};
  std::string_view iniFile = "KSSetup.ini";
  BuiltText builtFrom = {};  // a shown-only value built from another option, rebuilt with the rules
  // The INI holds a choice's code where the window shows its text ("Roll" for the roll of paper).
  std::span<const Choice> iniCodes = {};
  std::size_t iniWidth = 0;  // written at this full width, trailing blanks kept (0: without them)
};

// A window value that is one bit of a SYSTEMS byte: "1" when the bit is set, read before the opening
// copies; the byte is the sum of the bits of its values whenever the screen values are taken.
struct PackedFlag {
  std::string_view value;
  std::string_view field;
  int bit;
};

// The private-label edition (GENERIC set): these controls (fields with their prompts and lookup buttons,
// values, buttons or groups) stay hidden, and these rows move to their vertical position.
struct PlacedRow {
  std::string_view name;
  int y;
};
struct PrivateLabelLayout {
  std::span<const std::string_view> hidden = {};
  std::span<const PlacedRow> rows = {};
};

// An enabling or hiding rule: its condition is that `when` (a field or value) holds `is` (compared as
// text without trailing blanks; numbers as their plain decimal text), or holds anything else when
// `unless` is set. With `beginsWith` the value need only begin with the text (case included).
enum class RuleEffect { Enable, Hide };
struct OptionRule {
  std::string_view when;
  std::string_view is;
  RuleEffect effect;
  std::span<const std::string_view> targets;  // fields, values, groups, tabs or button equates
  bool unless = false;
  std::span<const std::string_view> oneOf = {};  // when given: the condition holds for any of these texts
  bool beginsWith = false;
};

// A button beside the options: it takes the screen values into the buffer, calls its export (by exported
// name) or runs its hook, and redisplays the window.
struct OptionButton {
  std::string_view equate;
  std::string_view caption;
  std::string_view callExport = {};
  void (*press)(OptionFormContext&) = nullptr;
  std::string_view tab = {};
  std::string_view icon = {};
  BuiltText captionFrom = {};  // the caption built from an option, when set
  std::string_view tabKeySelects = {};  // Tab pressed on the button selects this tab of the sheet
};

// A key pressed anywhere in the window: calls its export (by exported name) or runs its hook, then the
// window is redisplayed. The screen values are not taken first.
struct OptionKey {
  int key;
  std::string_view callExport = {};
  void (*press)(OptionFormContext&) = nullptr;
};

// An option the OK logs that has no control of its own (a field set by a side dialog or a hook).
struct LoggedOption {
  std::string_view field;
  DetailForm form;
  std::string_view caption;
  NumberStyle style = NumberStyle::Plain;
  std::span<const Choice> choices = {};
  std::string (*detail)(const Change&) = nullptr;
  BuiltText captionFrom = {};  // the caption built when OK logs, when set
  std::string_view otherwise = {};
};

struct OptionWindow;

// What a window's own hooks may use.
struct OptionFormContext {
  abc::WindowManager& manager;
  const OptionWindow& window;
  bool insertMode;
  // A window value's text, and setting it (the window is redisplayed after the hook).
  std::function<std::string(std::string_view)> value;
  std::function<void(std::string_view, std::string_view)> setValue;
  // Takes the screen values and writes the record now (as OK does, without the log and without closing);
  // false when the write failed (the error object has said why).
  std::function<bool()> writeRecordNow;
  // Takes the screen values into the buffer (for first OK steps that check them).
  std::function<void()> takeScreenValues;
  // Takes the screen values and checks the numeric entries and ranges as OK does: false when one was
  // refused (its message shown, the focus on it).
  std::function<bool()> entriesAccepted;
  // The record is on file now, written by another procedure (added when the file was empty): from here
  // on the window is in change mode and OK rewrites it.
  std::function<void()> recordOnFile;
  // The opening steps run again, over the record on file with the user's own changes after a refusal:
  // the window's state the user changed since the opening (the paper-trail choices, the globals as it
  // found them, what was typed in a workstation setting) stays.
  bool retaking = false;
  // The record as it was read from the file (at the opening: the buffer as the window opened it; after a
  // refusal: the record on file, without the user's changes): what the window keeps of the record it opened
  // on (the digits the accounts have) comes from here.
  const kesdata::SYSTEMS_Record& read;
};

struct OptionWindow {
  std::string_view procedure;    // "SetupOptionsEQ": error object, window position, auto-entry
  std::string_view title = {};   // the window's caption before OptionWindowTitle
  std::string_view changeTitle = {};  // "Equipment Costing Setup Options"; blank: the title stays
  std::string_view icon = {};
  std::string_view action = {};  // the action text of its log rows
  std::string_view groupCaption = {};
  std::span<const OptionField> fields = {};
  std::span<const LoggedOption> logged = {};  // logged after the fields' own rows
  std::string_view openingHelp = {};
  std::string_view buttonHelp = {};  // blank: the Help button shows the opening page
  std::string_view trainingCode = {};  // blank: no training button
  bool trainingTakesScreenValues = false;
  std::string_view autoEntrySection = {};
  std::span<const OptionTab> tabs = {};
  std::span<const OptionGroup> groups = {};
  std::span<const OptionValue> values = {};
  std::span<const OptionRule> rules = {};
  std::span<const OptionButton> buttons = {};
  std::span<const OptionKey> keys = {};
  std::span<const rt::FileDecl* const> files = {};  // opened with SYSTEMS; in the transaction of OK
  std::span<const PackedFlag> packedFlags = {};
  PrivateLabelLayout privateLabel = {};
  bool changeOnly = false;
  // The title carries no suffix: "Record Will Be Added" in insert mode, the change title alone else.
  bool plainTitle = false;
  bool primesDefaults = true;  // false: a new record starts cleared, without SystemsDefaults
  // The data library's globals that mirror the record this window refreshes once its record is saved,
  // besides those whose field the save changed (names as company_globals.h takes them).
  std::span<const std::string_view> globals = {};
  // The window's own steps: at opening after the record was read (icon, captions; the opening copies of
  // the logged options are taken after it); the first OK steps,
  // false to keep the window open (the hook has said why and selected the control); inside the record's
  // transaction before the write, a failure to roll back and keep the window open (the step says nothing
  // itself while the transaction holds the write lock: its status is said once the transaction is rolled
  // back, unless it was said already); once the record's write has committed (what the OK keeps outside
  // the company's files: nothing of a refused OK is written); at every close.
  std::function<void(OptionFormContext&)> opening = {};
  std::function<bool(OptionFormContext&)> firstOkSteps = {};
  std::function<rt::Status(OptionFormContext&)> inTransaction = {};
  std::function<void(OptionFormContext&)> afterSave = {};
  std::function<void(OptionFormContext&)> closing = {};
};

// Runs the window on the calling thread; returns the response (1 completed, 2 cancelled).
int RunOptionForm(const OptionWindow& window);

// Checks a window description; throws std::invalid_argument naming the window and the fault.
void CheckOptionWindow(const OptionWindow& window);
// Registers a window description: it is checked at start-up, and it is one of the option windows that
// code working with all of them finds (registeredOptionWindows).
using OptionWindowDescription = const OptionWindow& (*)();
struct RegisterOptionWindow {
  explicit RegisterOptionWindow(OptionWindowDescription window);
};
// Every registered option window, in the order of registration.
const std::vector<OptionWindowDescription>& registeredOptionWindows();

// The title OptionWindowTitle gives.
std::string optionWindowTitle(bool insertMode, std::string_view changeTitle, std::string_view companyName);
// Clears the calling thread's SYSTEMS buffer and primes SystemsDefaults.
void primeSystemsDefaults();
// The detail text of one logged option, from its opening copy and its value now (both as the field's text:
// strings at full width, compared so; numbers in plain decimal, compared by value), or "" when the value
// did not change.
std::string optionDetail(const LoggedOption& option, bool isText, std::string_view oldText, std::string_view newText);

}  // namespace kesm2
