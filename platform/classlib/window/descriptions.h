// Browse and form descriptions: a list window or an update form written as data (columns with picture
// and width written once, sort orders with their tabs, locators and ranges, the button set, the form
// procedure, the controls of a form with their pictures, kinds, groups and F2 buttons, the title by
// request), read by one frame each (browse_frame.h, form_frame.h).
//
// A description is checked when the frame reads it, and every description registered with
// DescribedWindow is checked at start-up (CheckDescriptions): a field its file does not declare, a group
// or tab named before it exists, a tab that holds no control, or a control named twice stops the program,
// naming the window and the fault, as a key naming an unknown field does.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/classlib/window/browse.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/window/control.h"

namespace abc {

// What a button of a button set does for the frame; Other buttons are the window's own.
enum class ButtonRole { Other, Select, Insert, Change, Delete, Close, Ok, Cancel, Help };

struct ButtonDescription {
  ButtonRole role;
  std::string_view equate;
  std::string_view caption;
  std::string_view icon = {};
};

// The usual sets: "&Select" "&Add" "&Change" "&Delete" "Close" "Help" of a list window, and "OK"
// "Cancel" "Help" of a form.
inline constexpr ButtonDescription kBrowseButtons[] = {
    {ButtonRole::Select, "?Select", "&Select"}, {ButtonRole::Insert, "?Insert", "&Add"},
    {ButtonRole::Change, "?Change", "&Change"}, {ButtonRole::Delete, "?Delete", "&Delete"},
    {ButtonRole::Close, "?Close", "Close"},     {ButtonRole::Help, "?Help", "Help"},
};
inline constexpr ButtonDescription kFormButtons[] = {
    {ButtonRole::Ok, "?OK", "OK"}, {ButtonRole::Cancel, "?Cancel", "Cancel"}, {ButtonRole::Help, "?Help", "Help"}};

// The title of a form by its request; a blank text leaves the window's own title.
struct RequestTitles {
  std::string_view insert = {};
  std::string_view change = {};
  std::string_view view = "View Record";
  std::string_view del = {};
};
std::string_view TitleByRequest(const RequestTitles& titles, int request);

// --- browses ---

// One column: the field it shows (blank: a column the window's SetQueueRecord fills), its header (blank: none), picture and width, and how the list format
// writes it: justification, indent and modifiers ("L(2)|M", "D(12)|M*"), the header's justification.
struct BrowseColumn {
  std::string_view field;
  std::string_view header;
  std::string_view picture;
  int width;
  std::string_view style = "L(2)|M";
  std::string_view headerStyle = {};
};

// A sort order: a key of the file, its locator, the field its range is on (blank: none; the range follows
// the value the frame is given), and the tab that chooses it (blank: none).
struct BrowseOrder {
  std::string_view key;
  LocatorKind locator = LocatorKind::None;
  std::string_view locatorEntry = {};
  std::string_view rangeField = {};
  std::string_view tab = {};
  std::string_view tabCaption = {};
};

struct BrowseDescription {
  std::string_view name;  // the procedure: error messages, the kept header sort
  const rt::FileDecl* file;
  std::string_view list;
  std::span<const BrowseColumn> columns = {};
  std::span<const BrowseOrder> orders = {};
  std::span<const ButtonDescription> buttons = {};
  void (*form)() = nullptr;  // the update form the Add, Change and Delete buttons call
  int formNumber = 1;        // its procedure number in the window
  bool headerSort = true;
  long oddRowColor = kColorBtnFace;
  bool insertKey = false;            // the Insert key presses the Add button
  std::string_view sheet = {};       // the sheet of the order tabs
};

// The list format the columns make ("60L(2)|M~Tax Code~@s10@...").
std::string ListFormat(std::span<const BrowseColumn> columns);

// --- forms ---

// One control of a form, in the window's order. `name` is a field of the form's file ("ItemNumber" is
// the entry "?PDP:ItemNumber" bound to PDP:ItemNumber), of `file` when given, or a plain equate ("?Notes",
// bound by the window). `prompt` is the prompt shown before it (the control "<equate>:Prompt", in the
// same holder), which names the entry in its refusals too; `called` names an entry that stands under no
// prompt of its own (a note under its group's caption, the second entry after one prompt). `in` is the
// equate of the group, sheet or tab that holds it; `f2` the button F2 presses in it; a required field
// refuses OK while blank (the focus goes to it).
struct FormControl {
  std::string_view name;
  rt::ControlKind kind = rt::ControlKind::Entry;
  std::string_view picture = {};
  std::string_view text = {};
  std::string_view prompt = {};
  std::string_view called = {};
  std::string_view in = {};
  std::string_view f2 = {};
  bool required = false;
  const rt::FileDecl* file = nullptr;
  std::string_view icon = {};
  bool readOnly = false;
  std::string_view value = {};  // a radio button's value
};

struct FormDescription {
  std::string_view name;
  const rt::FileDecl* file;
  RequestTitles titles = {};
  std::span<const FormControl> controls = {};
  std::span<const ButtonDescription> buttons = {};
  bool updateForm = true;  // the window inserts, changes or deletes a record of the file by its request
  // The field history's key (0: none): in each control bound to a field of the form's file it puts back
  // that field's value in the record this form saved last on the same thread.
  int historyKey = 0;
};

// The equate of a form control: "?" + the file's prefix + ":" + the field, or the plain equate.
std::string FormEquate(const FormDescription& form, const FormControl& control);

// Checks a description; throws std::invalid_argument naming the window and the fault.
void CheckDescription(const BrowseDescription& browse);
void CheckDescription(const FormDescription& form);

// Registers a description for the start-up check (a static object beside the description).
struct DescribedWindow {
  explicit DescribedWindow(const BrowseDescription& browse);
  explicit DescribedWindow(const FormDescription& form);
  // Any other description with a check of its own.
  DescribedWindow(std::string_view name, void (*check)());
};

// Checks every registered description; throws the first fault.
void CheckDescriptions();

}  // namespace abc
