// ChangeFieldAttributes: heading, kind, justification, true/false display, picture parts and total of the
// current UsedQueue row.
#include "kesm2/colvane/library/change_field_attributes.h"

#include "kesm2/colvane/library/definition_dialogs.h"
#include "kesm2/colvane/library/select_report_fields_columns.h"
#include "kesm2/colvane/state/report_writer_exports.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "kesm2/colvane/library/definition_window.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/workstation_ini.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

const ReportWriterExport kChangeFieldAttributesExport{"CHANGEFIELDATTRIBUTES@F", ChangeFieldAttributes, "Colvane: attributes of a column"};
constexpr const char* kHelpTopic = "html/MW_Colvane.htm#colvane_change_field_attributes";
constexpr const char* kCaseSection = "Marrowell Kestrin";
constexpr const char* kCaseKey = "UQColumnName Case";
constexpr int kCtrlMouseLeft = rt::key::Ctrl + rt::key::MouseLeft;

// The workstation's settings file, in INIPATH.
rt::IniFile workstationSettings() { return rt::IniFile(kesdata::workstationIni()); }

// The window's variables (the choices), bound to its controls.
struct AttributeVariables {
  // Holds the radio values T, N or D. The picture's second character uses S for text instead, so
  // TakeAccepted and takeOk translate between the two.
  rt::Str<1> FieldType;
  rt::Byte TrueFalse = 0;
  rt::Byte DecimalPlaces = 0;
  rt::Byte PercentSign = 0, DollarSign = 0, CommaSign = 0, BlankIfZero = 0;
  // 0 totals the column's values and 1 calculates the total; in the queue these are UQTotal 1 and
  // 2.
  rt::Byte TotalType = 0;
  rt::Str<20> DateMockup;
};

// Heading, justification, true/false type and total are edited directly in the UsedQueue buffer,
// while the formatting choices live in the AttributeVariables until takeOk turns them into a
// picture. The queue row itself is written by writeBack alone, so closing with Cancel writes
// nothing to it.
class ChangeFieldAttributesWindow : public DefinitionWindow {
 public:
  ChangeFieldAttributesWindow(rt::Window& w, AttributeVariables& v) : DefinitionWindow(w, "ChangeFieldAttributes"), v_(v) {}

  int Init() override {
    ReportWriterState& st = rw();
    Navigator().AddExcludedControl(Win().number("?OK"));
    int level = DefinitionWindow::Init();
    if (level != abc::LevelBenign) return level;
    // The row number is kept because takeOk moves through the queue and must find its way back.
    // The heading at opening is kept beside it, since other queues refer to the column by that
    // name.
    row_ = st.UsedQueue.pointer();
    auto& u = st.UsedQueue.buf;
    oldName_ = u.UQColumnName.clip();
    Win().disable("?UQTrueFalseType");
    if (u.UQTrueFalseType == "TF" || u.UQTrueFalseType == "YN" || u.UQTrueFalseType == "Check") {
      v_.TrueFalse = 1;
      Win().disable("?FieldType");
      Win().enable("?UQTrueFalseType");
    }
    // The total check box is bound to UQTotal and knows only 0 and 1. A stored 2 is therefore
    // split into a ticked box and TotalType 1, and takeOk joins them again: 2 becomes 1 with 1
    // here, and 2 once more on OK.
    if (u.UQFieldName == kCalculatedField && u.UQTotal != 0) {
      Win().unhide("?TotalType");
      v_.TotalType = u.UQTotal == 2 ? 1 : 0;
      u.UQTotal = 1;
    }
    const PictureChoices c = ReadPictureChoices(u.UQUserPicture.clipped());
    v_.FieldType = std::string(1, c.fieldType);
    v_.DecimalPlaces = static_cast<rt::Byte>(c.decimalPlaces);
    v_.PercentSign = c.percentSign;
    v_.DollarSign = c.dollarSign;
    v_.CommaSign = c.commas;
    v_.BlankIfZero = c.blankIfZero;
    // Kept for takeOk, which falls back on it when the mockup shown does not lead to a format
    // number.
    dateFormat_ = c.dateFormat;
    v_.DateMockup = DateMockup(c.dateFormat);
    // Has to follow the loading of FieldType and TrueFalse, which decide what is shown.
    showGroups();
    applyHeadingCase(workstationSettings().get(kCaseSection, kCaseKey));
    Win().control("?UQColumnName").alert(kCtrlMouseLeft);
    return level;
  }

  // Ctrl with the left mouse button on the heading entry, alerted in Init, opens the case menu;
  // the event is consumed here and does not reach the base class.
  int TakeEvent() override {
    if (Event().is(rt::ev::AlertKey) && Event().on("?UQColumnName") && Event().keyCode == kCtrlMouseLeft) {
      chooseHeadingCase();
      return abc::LevelBenign;
    }
    return DefinitionWindow::TakeEvent();
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    auto& u = rw().UsedQueue.buf;
    if (e.on("?FieldType")) {
      // Whatever is neither D nor N counts as text. Only the second character of the picture
      // changes: "@S10" with Numeric chosen becomes "@N10". A shorter picture is first padded with
      // blanks so that this character exists. The remaining choices enter the picture on OK.
      const char kind = v_.FieldType == "D" ? 'D' : v_.FieldType == "N" ? 'N' : 'S';
      std::string picture = u.UQUserPicture.clip();
      if (picture.size() < 2) picture.resize(2, ' ');
      picture[1] = kind;
      u.UQUserPicture = picture;
      showGroups();
    } else if (e.on("?TrueFalse")) {
      // A true/false column is always a text column: ticking the box forces T and locks the field
      // type, and showGroups then hides both format groups. Unticking clears the display type, so
      // no stale "TF", "YN" or "Check" remains in the buffer.
      if (!v_.TrueFalse) u.UQTrueFalseType = "";
      if (v_.TrueFalse) {
        v_.FieldType = "T";
        Win().disable("?FieldType");
        Win().enable("?UQTrueFalseType");
      } else {
        Win().enable("?FieldType");
        Win().disable("?UQTrueFalseType");
      }
      showGroups();
    } else if (e.on("?UQTotal")) {
      // The choice between totalling and calculating exists only for a calculated column, and only
      // while its total is ticked.
      if (u.UQFieldName == kCalculatedField) Win().control("?TotalType").hidden = u.UQTotal == 0;
    } else if (e.on("?OK")) {
      takeOk();
    } else if (e.on("?Cancel")) {
      Win().post(rt::ev::CloseWindow);
    } else if (e.on("?Help")) {
      kits::ShowHelpTopic(kHelpTopic);
    }
    return abc::LevelBenign;
  }

  int TakeWindowEvent() override {
    if (Event().is(rt::ev::CloseWindow)) {
      // Runs for a close from OK and from Cancel alike, and touches the buffer only, not the queue
      // row.
      if (!v_.TrueFalse) rw().UsedQueue.buf.UQTrueFalseType = "";
    }
    return DefinitionWindow::TakeWindowEvent();
  }

 private:
  // The heading entry's case: blank as typed, "CAP" capitalised words, "UPR" upper case; each of the last
  // two sets only its own attribute.
  void applyHeadingCase(const std::string& setting) {
    rt::Control& heading = Win().control("?UQColumnName");
    if (setting.empty()) heading.upper = heading.capitalise = false;
    else if (setting == "CAP") heading.capitalise = true;
    else if (setting == "UPR") heading.upper = true;
  }

  void chooseHeadingCase() {
    rt::IniFile ini = workstationSettings();
    // The stored setting only decides which menu line gets the bullet; the others get three blanks
    // in its place.
    const std::string stored = ini.get(kCaseSection, kCaseKey);
    struct Choice {
      const char* text;
      const char* setting;
    };
    constexpr Choice kChoices[] = {{"small text", ""}, {"Capitalized Text", "CAP"}, {"ALL CAPS", "UPR"}};
    std::string items;
    for (const Choice& c : kChoices) {
      if (!items.empty()) items += "|";
      items += (stored == c.setting ? std::string("\u2022 ") : std::string("   ")) + c.text;
    }
    // The answer is 1-based, so 2 gives kChoices[1], "CAP". Anything outside 1 to 3 leaves both
    // the entry and the settings file alone.
    const int choice = rt::popup(items);
    if (choice < 1 || choice > 3) return;
    applyHeadingCase(kChoices[choice - 1].setting);
    // The case is already applied to the open entry at this point, so a failed write is reported
    // but the choice still holds for this window.
    const rt::Status written = ini.put(kCaseSection, kCaseKey, kChoices[choice - 1].setting);
    if (!written.ok()) rt::message(written.message, "Column Heading Case", rt::icon::Exclamation);
  }

  // At most one of the two groups is visible. Text and true/false columns show neither.
  void showGroups() {
    const bool date = v_.FieldType == "D" && !v_.TrueFalse;
    const bool number = v_.FieldType == "N" && !v_.TrueFalse;
    Win().control("?DateFormatGroup").hidden = !date;
    Win().control("?DecimalFormat").hidden = !number;
  }

  // Checks the heading, builds the picture, looks for a duplicate heading, writes the row and then
  // carries a new heading into whatever names the old one. Each refusal returns without closing
  // the window, so the user can correct the entry and press OK again.
  void takeOk() {
    ReportWriterState& st = rw();
    auto& u = st.UsedQueue.buf;
    if (u.UQColumnName.blank()) {
      rt::message("Please Supply a Column Name.", "No Column Name", rt::icon::Exclamation);
      Win().select("?UQColumnName");
      return;
    }
    std::string picture = u.UQUserPicture.clip();
    // The picture has no kind T, so text is written as S, after padding as in TakeAccepted.
    if (v_.FieldType == "T") {
      if (picture.size() < 2) picture.resize(2, ' ');
      picture[1] = 'S';
    }
    // Reverses the split made in Init. A total of 0 is left alone, and a column that is not
    // calculated or not numeric keeps its plain 1.
    if (u.UQFieldName == kCalculatedField && PictureKind(picture) == 'N' && u.UQTotal == 1) u.UQTotal = v_.TotalType == 1 ? 2 : 1;
    PictureChoices c;
    c.decimalPlaces = v_.DecimalPlaces;
    c.percentSign = v_.PercentSign;
    c.dollarSign = v_.DollarSign;
    c.commas = v_.CommaSign;
    c.blankIfZero = v_.BlankIfZero;
    // A result of 0 means the mockup names no known format; the one read at opening is then kept.
    const int number = DateFormatNumber(v_.DateMockup.clipped());
    c.dateFormat = number ? number : dateFormat_;
    const std::string rebuilt = BuildUserPicture(c, u.UQPicture.clipped(), picture);
    // A picture cut to the column's 12 characters would lose its last choices without a word: refused.
    if (rebuilt.size() > kUserPictureWidth) {
      rt::beep(rt::sound::Exclamation);
      rt::message("The display picture " + rebuilt + " is longer than " + std::to_string(kUserPictureWidth) +
                      " characters.|Please choose fewer formatting options.",
                  kPictureTooLongCaption, rt::icon::Exclamation);
      return;
    }
    u.UQUserPicture = rebuilt;
    // The row's own entry is recognised by UQOrder and skipped, otherwise an unchanged heading
    // would count as its own duplicate.
    for (std::size_t i = 1; i <= st.UsedQueue.records(); ++i) {
      const UsedQueueRecord& other = st.UsedQueue.row(i);
      if (other.UQOrder != u.UQOrder && other.UQColumnName == u.UQColumnName) {
        rt::beep(rt::sound::Exclamation);
        rt::message("This column heading has already been used, please rename.", "Duplicating Column Heading", rt::icon::Exclamation);
        u.UQColumnName = "";
        writeBack();
        Win().select("?UQColumnName");
        return;
      }
    }
    // Must come before the renaming below, which loads other rows into the same buffer.
    writeBack();
    // Sort fields refer to a column by its heading text, not by an ID. If "Amount" becomes "Net
    // Amount", the entries reading "Amount" in both sort queues must change too or they would name
    // a column that no longer exists.
    if (u.UQColumnName != oldName_) {
      for (std::size_t i = 1; i <= st.SortAvailableQueue.records(); ++i)
        if (st.SortAvailableQueue.row(i).SAFieldName == oldName_) {
          st.SortAvailableQueue.get(i);
          st.SortAvailableQueue.buf.SAFieldName = u.UQColumnName;
          st.SortAvailableQueue.put();
        }
      for (std::size_t i = 1; i <= st.SortQueue.records(); ++i)
        if (st.SortQueue.row(i).SQFieldName == oldName_) {
          st.SortQueue.get(i);
          st.SortQueue.buf.SQFieldName = u.UQColumnName;
          st.SortQueue.put();
        }
      // A running total names its base column by heading: it follows the new heading.
      for (std::size_t i = 1; i <= st.UsedQueue.records(); ++i)
        if (st.UsedQueue.row(i).UQRunning == oldName_ && i != row_) {
          // get(i) overwrites the buffer that the window's controls and u are bound to, so the
          // edited record is set aside. Afterwards the queue is returned to row_ and the record
          // restored, which the next pass and the code after the loop rely on.
          const UsedQueueRecord edited = st.UsedQueue.buf;
          st.UsedQueue.get(i);
          st.UsedQueue.buf.UQRunning = edited.UQColumnName;
          st.UsedQueue.put();
          st.UsedQueue.get(row_);
          st.UsedQueue.buf = edited;
        }
    }
    // Set on every accepted OK, even when no value was altered.
    st.DefinitionChanged = 1;
    Response = abc::RequestCompleted;
    Win().post(rt::ev::CloseWindow);
  }

  // get makes row_ the current row but also replaces the buffer with the stored record, so the
  // edits are copied out before it and put back before put. Nothing is written when row_ is 0 or
  // past the end of the queue.
  void writeBack() {
    ReportWriterState& st = rw();
    if (row_ < 1 || row_ > st.UsedQueue.records()) return;
    const UsedQueueRecord edited = st.UsedQueue.buf;
    st.UsedQueue.get(row_);
    st.UsedQueue.buf = edited;
    st.UsedQueue.put();
  }

  AttributeVariables& v_;
  std::size_t row_ = 0;
  std::string oldName_;
  int dateFormat_ = 0;
};

// Binds each control by reference, either to the live UsedQueue buffer or to v, so input lands
// there without a copying step. Both must outlive the window. The control names are the ones the
// window class looks up, so they have to change together.
void addControls(rt::Window& w, AttributeVariables& v) {
  auto& u = rw().UsedQueue.buf;
  w.add(rt::ControlKind::Prompt, "?UQColumnName:Prompt", "Column Heading");
  rt::Control& heading = w.add(rt::ControlKind::Entry, "?UQColumnName");
  heading.picture = "@s30";
  heading.use = rt::ref(u.UQColumnName);
  // The option's number is kept because its radio buttons are attached to it as their parent; the
  // value of the chosen radio is what reaches the bound variable.
  const int type = w.add(rt::ControlKind::Option, "?FieldType", "Field Type").number();
  w.control(type).use = rt::ref(v.FieldType);
  w.add(rt::ControlKind::Radio, "?FieldType:Radio1", "Text", type).value = "T";
  w.add(rt::ControlKind::Radio, "?FieldType:Radio2", "Numeric", type).value = "N";
  w.add(rt::ControlKind::Radio, "?FieldType:Radio3", "Date", type).value = "D";
  const int just = w.add(rt::ControlKind::Option, "?UQJustification", "Justification").number();
  w.control(just).use = rt::ref(u.UQJustification);
  for (const char* j : {"Left", "Right", "Center"}) w.add(rt::ControlKind::Radio, std::string("?UQJustification:") + j, j, just).value = j;
  w.add(rt::ControlKind::Check, "?TrueFalse", "True/False Field").use = rt::ref(v.TrueFalse);
  const int tf = w.add(rt::ControlKind::Option, "?UQTrueFalseType").number();
  w.control(tf).use = rt::ref(u.UQTrueFalseType);
  w.add(rt::ControlKind::Radio, "?UQTrueFalseType:Radio4", "True / False", tf).value = "TF";
  w.add(rt::ControlKind::Radio, "?UQTrueFalseType:Radio5", "Yes / No", tf).value = "YN";
  w.add(rt::ControlKind::Radio, "?UQTrueFalseType:Radio6", "Checkmark if True", tf).value = "Check";
  // Created hidden, like the date group below; showGroups in Init reveals the one that fits the
  // column.
  const int numeric = w.add(rt::ControlKind::Group, "?DecimalFormat", "Formatting").number();
  w.control(numeric).hidden = true;
  w.add(rt::ControlKind::Prompt, "?Prompt2", "Decimal Places", numeric);
  rt::Control& places = w.add(rt::ControlKind::Spin, "?DecimalPlaces", {}, numeric);
  places.picture = "@n3";
  places.rangeLow = 0;
  places.rangeHigh = 9;
  places.use = rt::ref(v.DecimalPlaces);
  w.add(rt::ControlKind::Check, "?PercentSign", "Percent Sign", numeric).use = rt::ref(v.PercentSign);
  w.add(rt::ControlKind::Check, "?DollarSign", "Dollar Sign", numeric).use = rt::ref(v.DollarSign);
  w.add(rt::ControlKind::Check, "?CommaSign", "Commas", numeric).use = rt::ref(v.CommaSign);
  w.add(rt::ControlKind::Check, "?BlankIfZero", "Blank if Zero", numeric).use = rt::ref(v.BlankIfZero);
  w.add(rt::ControlKind::Check, "?UQTotal", "Print Column Total", numeric).use = rt::ref(u.UQTotal);
  const int total = w.add(rt::ControlKind::Option, "?TotalType", "Total Type", numeric).number();
  w.control(total).use = rt::ref(v.TotalType);
  w.control(total).hidden = true;
  w.add(rt::ControlKind::Radio, "?TotalType:Radio1", "Total Column Values", total).value = "0";
  w.add(rt::ControlKind::Radio, "?TotalType:Radio2", "Calculate", total).value = "1";
  const int dates = w.add(rt::ControlKind::Group, "?DateFormatGroup", "Date Format").number();
  w.control(dates).hidden = true;
  rt::Control& mockup = w.add(rt::ControlKind::DropList, "?DateMockup", {}, dates);
  mockup.use = rt::ref(v.DateMockup);
  // The list offers the mockup texts themselves, and takeOk turns the chosen text back into a
  // format number.
  for (const DateFormat& f : kDateFormats) mockup.rows.push_back(rt::ListRow{{rt::Cell{std::string(f.mockup)}}});
  // Shares its variable with "Blank if Zero". The two boxes sit in groups that are never shown
  // together, so one flag serves numbers and dates.
  w.add(rt::ControlKind::Check, "?BlankIfZero:2", "Blank if No Date", dates).use = rt::ref(v.BlankIfZero);
  w.add(rt::ControlKind::Button, "?OK", "OK");
  w.add(rt::ControlKind::Button, "?Cancel", "Cancel");
  w.add(rt::ControlKind::Button, "?Help", "Help");
}

}  // namespace

void ChangeFieldAttributes() {
  // Declared before the window and its manager, which hold references to it, so that it is
  // destroyed after them.
  AttributeVariables v;
  rt::Window w("Changing Field Attributes");
  w.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  w.helpTopic = kHelpTopic;
  // The controls must exist before Run, because Init addresses them by name.
  addControls(w, v);
  ChangeFieldAttributesWindow manager(w, v);
  manager.Run();
}

}  // namespace kesm2
