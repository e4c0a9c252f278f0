// The report definition window: its frame (opening, OK, Cancel, closing, help) and the "Select Fields" page.
#include <memory>

#include "kesm2/colvane/library/definition_dialogs.h"
#include "kesm2/colvane/library/definition_lists.h"
#include "kesm2/colvane/library/filter_elements.h"
#include "kesm2/colvane/library/select_report_fields_columns.h"
#include "kesm2/colvane/library/select_report_fields_window.h"
#include "kesm2/colvane/state/report_writer_exports.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/crlimits.h"
#include "platform/kesdata/files/glfiscal.h"
#include "platform/kesdata/files/gllimits.h"
#include "platform/kesdata/files/limlist.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/expr/context.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"

namespace kesm2 {

namespace {

using kesdata::CRH;

// The characters of the filter that OK's change test compares with the filter as it was at opening.
constexpr long kSavedFilterLength = 700;

// Builds the report definition window and turns the user's actions into edits of the shared state
// in rw() and the header buffer CRH. SelectReportFields() adds the controls and runs
// SelectReportFieldsWindow, whose Init() fills the lists and keeps copies of the starting values.
// Buttons, double clicks, drops and popup choices lead to the same few column methods, which
// redraw both field lists through refreshColumnLists(). Only an accepted OK sets okState_; any
// other closing makes TakeWindowEvent() put the saved column queues back.
const ReportWriterExport kSelectReportFieldsExport{"SELECTREPORTFIELDS@F", SelectReportFields, "Colvane: report definition window"};

// One topic for each tab, in tab order: TakeAccepted() indexes this with the page number less one,
// so a new tab needs an entry here and a wider clamp there.
constexpr const char* kHelpTopics[] = {
    "html/MW_Colvane.htm#colvane_select_fields", "html/MW_Colvane.htm#colvane_filter_records",
    "html/MW_Colvane.htm#colvane_sort_records", "html/MW_Colvane.htm#colvane_print_setup_tab"};

// The title's text-case choices, in pop-up order, with the preference each stands for.
struct CaseChoice {
  const char* text;
  const char* preference;
};
// The order is fixed by TakeEvent(), which takes popup answers 1, 2 and 3 as these entries and
// sets the title's attributes by number.
constexpr CaseChoice kCaseChoices[] = {{"small text", "DEF"}, {"Capitalized Text", "CAP"}, {"ALL CAPS", "UPR"}};
constexpr const char* kBullet = "\u2022";
constexpr int kFieldsCtrlMouseLeft = rt::key::Ctrl + rt::key::MouseLeft;

// The controls are bound by reference to fields of CRH and rw(), so the window keeps no field
// values of its own. Controls are found later by their equates, which must therefore match the
// strings used in the event methods.
void addFieldControls(rt::Window& w) {
  ReportWriterState& st = rw();
  w.add(rt::ControlKind::Prompt, "?LOCALREPORTTITLE:Prompt", "View Title");
  rt::Control& title = w.add(rt::ControlKind::Entry, "?LOCALREPORTTITLE");
  title.picture = "@s40";
  title.use = rt::ref(st.LocalReportTitle);
  w.add(rt::ControlKind::Prompt, "?CRH:USERID:Prompt", "User ID");
  rt::Control& user = w.add(rt::ControlKind::DropList, "?CRH:USERID");
  user.setFormat("12L@s3@");
  user.use = rt::ref(CRH.UserID);
  rt::Control& locked = w.add(rt::ControlKind::Check, "?CRH:LOCKED", "Lock this View");
  locked.use = rt::ref(CRH.Locked);
  const int sheet = w.add(rt::ControlKind::Sheet, "?SHEET1").number();

  // "Select Fields"
  const int fields = w.add(rt::ControlKind::Tab, "?TAB1", "Select Fields", sheet).number();
  rt::Control& list1 = w.add(rt::ControlKind::List, "?LIST1", {}, fields);
  list1.setFormat("89L(2)*~Fields Available~@s30@");
  // Each list accepts only the other list's drag id, so a row cannot be dropped on the list it
  // came from. TakeEvent() uses the id to choose between adding and removing.
  list1.dragIds = {"FromList1"};
  list1.dropIds = {"FromList2"};
  rt::Control& list2 = w.add(rt::ControlKind::List, "?LIST2", {}, fields);
  list2.setFormat("75L(2)*~Fields Used~@s30@");
  list2.dragIds = {"FromList2"};
  list2.dropIds = {"FromList1"};
  // Without this alert the right click would not reach TakeEvent() as the AlertKey event that
  // opens the popup.
  list2.alert(rt::key::MouseRight);
  struct IconButton {
    const char* equate;
    const char* icon;
    const char* tip;
  };
  for (const IconButton& b : {IconButton{"?ADD", "rarrow.ico", "Add highlighted field|to list of used fields"},
                              IconButton{"?REMOVE", "larrow.ico", "Remove highlighted field|from list of used fields"},
                              IconButton{"?ADDALL", "rdarrow.ico", "Add all fields|to list of used fields"},
                              IconButton{"?REMOVEALL", "ldarrow.ico", "Remove all fields|from list of used fields"},
                              IconButton{"?MOVEUP", "Vsmoveup.ico", "Move up"}, IconButton{"?MOVETOTOP", "Vsmovebg.ico", "Move to top"},
                              IconButton{"?MOVEDOWN", "Vsmovedn.ico", "Move down"},
                              IconButton{"?MOVETOBOTTOM", "Vsmovend.ico", "Move to bottom"}}) {
    rt::Control& c = w.add(rt::ControlKind::Button, b.equate, {}, fields);
    c.icon = b.icon;
    c.tip = b.tip;
  }
  w.add(rt::ControlKind::Button, "?CALCULATED", "Add Calculated Field", fields);
  w.add(rt::ControlKind::Button, "?RUNNINGTOTAL", "Add Running Total", fields);
  w.add(rt::ControlKind::Button, "?CHANGE", "Change Field Attributes", fields);

  // "Filter Records"
  const int filter = w.add(rt::ControlKind::Tab, "?TAB2", "Filter Records", sheet).number();
  const int filterType = w.add(rt::ControlKind::Option, "?CRH:FILTERTYPE", {}, filter).number();
  w.control(filterType).use = rt::ref(CRH.FilterType);
  // The stored values do not follow the order on screen: Simple is 1, Extended is 0 and Standard
  // Limit Window is 2. applyNewViewDefaults() sets 1, which is the first radio.
  for (auto [eq, text, value] : {std::tuple{"?CRH:FILTERTYPE:RADIO1", "Simple Filter", "1"},
                                 std::tuple{"?CRH:FILTERTYPE:RADIO2", "Extended Filter", "0"},
                                 std::tuple{"?CRH:FILTERTYPE:RADIO3", "Standard Limit Window", "2"}})
    w.add(rt::ControlKind::Radio, eq, text, filterType).value = value;
  // Several controls of this page start out hidden in the same way: both filter groups, the year,
  // the limits button and the fiscal periods.
  w.control("?CRH:FILTERTYPE:RADIO3").hidden = true;
  const int extended = w.add(rt::ControlKind::Group, "?EXTENDEDGROUP", {}, filter).number();
  w.control(extended).hidden = true;
  w.add(rt::ControlKind::List, "?LIST3", {}, extended).setFormat("120L(2)*~Fields~@s30@");
  const int pad = w.add(rt::ControlKind::Group, "?CALCULATORGROUP", {}, extended).number();
  struct PadButton {
    const char* equate;
    const char* text;
    const char* tip;
  };
  for (const PadButton& b :
       {PadButton{"?Calc7", "7", ""}, PadButton{"?Calc8", "8", ""}, PadButton{"?Calc9", "9", ""}, PadButton{"?Divide", "/", "Divided by"},
        PadButton{"?Calc4", "4", ""}, PadButton{"?Calc5", "5", ""}, PadButton{"?Calc6", "6", ""},
        PadButton{"?Multiply", "*", "Multiplied by"}, PadButton{"?Calc1", "1", ""}, PadButton{"?Calc2", "2", ""},
        PadButton{"?Calc3", "3", ""}, PadButton{"?Minus", "-", "Minus"}, PadButton{"?Calc0", "0", ""}, PadButton{"?Comma", ",", "Comma"},
        PadButton{"?Decimal", ".", "Decimal"}, PadButton{"?Quote", "\"", "Quotes to signify string values"},
        PadButton{"?Plus", "+", "Plus"}, PadButton{"?LeftParen", "(", "Left Parenthesis"},
        PadButton{"?RightParen", ")", "Right Parenthesis"}}) {
    rt::Control& c = w.add(rt::ControlKind::Button, b.equate, b.text, pad);
    c.tip = b.tip;
    // The string_view makes this a comparison of text; == on the two char pointers would compare
    // addresses.
    if (std::string_view(b.equate) == "?Minus") c.icon = "minus.ico";
  }
  w.add(rt::ControlKind::Button, "?CLEARFILTER", "Clear Filter", extended).tip = "Display ALL Records";
  w.add(rt::ControlKind::List, "?LIST7", {}, extended).setFormat("143L(2)*~Constants~@s20@");
  w.add(rt::ControlKind::List, "?LIST6", {}, extended).setFormat("85L(2)|*~Functions~@s20@");
  rt::Control& cq = w.add(rt::ControlKind::String, "?CQDESCRIPTION", {}, extended);
  // Bound to the queue's buffer, not to a row: the text shown changes when TakeNewSelection()
  // fetches the highlighted row into that buffer.
  cq.use = rt::ref(st.ConstantQueue.buf.CQDescription);
  // The two descriptions take turns. This one starts hidden and the function description visible,
  // until a selection in either list decides.
  cq.hidden = true;
  w.add(rt::ControlKind::String, "?FNQDESCRIPTION", {}, extended).use = rt::ref(st.FunctionQueue.buf.FNQDescription);
  const int simple = w.add(rt::ControlKind::Group, "?SIMPLEGROUP", {}, filter).number();
  w.control(simple).hidden = true;
  w.add(rt::ControlKind::List, "?LIST", {}, simple)
      .setFormat("21L(2)|*@s3@71L(2)|M*~Field Name~@s30@101L(2)|M*~Operator~@s30@200L(2)|M*~Display~@s50@");
  w.add(rt::ControlKind::Button, "?INSERT:2", "&Add", simple);
  w.add(rt::ControlKind::Button, "?CHANGE:2", "&Change", simple);
  w.add(rt::ControlKind::Button, "?DELETE:2", "&Delete", simple);
  rt::Control& yearPrompt = w.add(rt::ControlKind::Prompt, "?CRH:EARNINGSYEAR:Prompt", "Year", filter);
  yearPrompt.hidden = true;
  rt::Control& year = w.add(rt::ControlKind::Entry, "?CRH:EARNINGSYEAR", {}, filter);
  year.picture = "@n_4b";
  year.use = rt::ref(CRH.EarningsYear);
  year.hidden = true;
  w.add(rt::ControlKind::Prompt, "?PROMPT1", "Display only records where:", filter);
  rt::Control& text = w.add(rt::ControlKind::Text, "?LOCALFILTER", {}, filter);
  text.use = rt::ref(st.LocalFilter);
  rt::Control& limits = w.add(rt::ControlKind::Button, "?STANDARDLIMITS", "Change Limits", filter);
  limits.hidden = true;
  const int fp = w.add(rt::ControlKind::Group, "?FPGROUP", {}, filter).number();
  w.control(fp).hidden = true;
  w.add(rt::ControlKind::Prompt, "?CRH:FROMNUMERIC:Prompt", "Fiscal Periods from", fp);
  rt::Control& from = w.add(rt::ControlKind::Entry, "?CRH:FROMNUMERIC", {}, fp);
  from.picture = "@n_4b";
  from.use = rt::ref(CRH.FromNumeric);
  w.add(rt::ControlKind::Button, "?CALLLOOKUP:FPFROM", {}, fp).icon = "lookup.ico";
  w.add(rt::ControlKind::Prompt, "?CRH:TONUMERIC:Prompt", "to", fp);
  rt::Control& to = w.add(rt::ControlKind::Entry, "?CRH:TONUMERIC", {}, fp);
  to.picture = "@n_4b";
  to.use = rt::ref(CRH.ToNumeric);
  w.add(rt::ControlKind::Button, "?CALLLOOKUP:FPTO", {}, fp).icon = "lookup.ico";

  // "Sort Records"
  const int sort = w.add(rt::ControlKind::Tab, "?TAB3", "Sort Records", sheet).number();
  rt::Control& list4 = w.add(rt::ControlKind::List, "?LIST4", {}, sort);
  list4.setFormat("120L(2)*~Fields Used~@s30@");
  // The same pairing of drag and drop ids as on the first page, here between the used fields and
  // the sort list.
  list4.dragIds = {"FromList4"};
  list4.dropIds = {"FromList5"};
  rt::Control& list5 = w.add(rt::ControlKind::List, "?LIST5", {}, sort);
  list5.setFormat("[10L(2)*@s1@91L(2)*@s30@10L(2)*@s1@10L(2)*@s1@10L(2)*@s1@]|~Sort on:~L(2)");
  list5.dragIds = {"FromList5"};
  list5.dropIds = {"FromList4"};
  w.add(rt::ControlKind::Button, "?ASCENDDESCEND", "+/-", sort).tip = "Sort Ascending or Descending";
  w.add(rt::ControlKind::Button, "?HEADING", "Heading", sort);
  w.add(rt::ControlKind::Button, "?SUBTOTAL", "Subtotal", sort);
  w.add(rt::ControlKind::Button, "?PAGEFEED", "Page Feed", sort);
  // The ":2" endings keep these buttons apart from the ones on the first page. Events are matched
  // by equate, and TakeEvent() passes "?ADD:2" and "?REMOVE:2" itself when a row is dropped.
  for (const IconButton& b : {IconButton{"?ADD:2", "rarrow.ico", ""}, IconButton{"?REMOVE:2", "larrow.ico", ""},
                              IconButton{"?REMOVEALL:2", "ldarrow.ico", ""}, IconButton{"?MOVEUP:2", "Vsmoveup.ico", "Move up"},
                              IconButton{"?MOVEDOWN:2", "Vsmovedn.ico", "Move down"},
                              IconButton{"?MOVETOTOP:2", "Vsmovebg.ico", "Move to top"},
                              IconButton{"?MOVETOBOTTOM:2", "Vsmovend.ico", "Move to bottom"}}) {
    rt::Control& c = w.add(rt::ControlKind::Button, b.equate, {}, sort);
    c.icon = b.icon;
    c.tip = b.tip;
  }
  w.add(rt::ControlKind::Check, "?CRH:SUBTOTALSONLY", "Display Subtotals Only", sort).use = rt::ref(CRH.SubtotalsOnly);

  // "Print Setup"
  const int print = w.add(rt::ControlKind::Tab, "?TAB4", "Print Setup", sheet).number();
  const int paper = w.add(rt::ControlKind::Option, "?CRH:PAPER", "Paper Size", print).number();
  w.control(paper).use = rt::ref(CRH.Paper);
  // The caption and the stored value differ: the first radio stores "Letter" without its
  // measurements, the same word applyNewViewDefaults() fills in.
  for (auto [eq, caption, value] : {std::tuple{"?CRH:PAPER:RADIO1", "Letter (8\u00bd x 11)", "Letter"},
                                    std::tuple{"?CRH:PAPER:RADIO2", "Legal (8\u00bd x 14)", "Legal"},
                                    std::tuple{"?CRH:PAPER:RADIO3", "Ledger (11 x 17)", "Ledger"}})
    w.add(rt::ControlKind::Radio, eq, caption, paper).value = value;
  const int orientation = w.add(rt::ControlKind::Option, "?CRH:ORIENTATION", "Orientation", print).number();
  w.control(orientation).use = rt::ref(CRH.Orientation);
  w.add(rt::ControlKind::Radio, "?CRH:ORIENTATION:RADIO1", "Portrait", orientation).value = "P";
  w.add(rt::ControlKind::Radio, "?CRH:ORIENTATION:RADIO2", "Landscape", orientation).value = "L";
  const int group = w.add(rt::ControlKind::Group, "?GROUP1", "Report Settings", print).number();
  w.add(rt::ControlKind::Check, "?CRH:DOUBLESPACE", "Double Space Report", group).use = rt::ref(CRH.DoubleSpace);
  w.add(rt::ControlKind::Check, "?CRH:PRINTFILTER", "Print Report Filter", group).use = rt::ref(CRH.PrintFilter);
  w.add(rt::ControlKind::Button, "?LOGO", "Select Logo", group);
  w.add(rt::ControlKind::Button, "?BARS", "Readability Bars", group);

  w.add(rt::ControlKind::Button, "?OK", "&OK");
  w.add(rt::ControlKind::Button, "?CANCEL", "&Cancel");
  w.add(rt::ControlKind::Button, "?HELP", "&Help");
}

}  // namespace

SelectReportFieldsWindow::SelectReportFieldsWindow(rt::Window& w) : DefinitionWindow(w, "SelectReportFields") {}

// The order of the steps matters: files are opened before the base Init(), the filter text is
// settled before the values for OK's change test are copied, and the queues are filled before they
// are banded and shown.
int SelectReportFieldsWindow::Init() {
  ReportWriterState& st = rw();
  // Makes the field known to the expression evaluator by name while the window runs; Kill() takes
  // the name away again.
  rt::currentExprContext().bind("CRL:Order", rt::ref(kesdata::CRL.Order));
  for (const rt::FileDecl* f : {&kesdata::CRHEADER_DECL, &kesdata::GLFISCAL_DECL, &kesdata::GLLIMITS_DECL,
                                     &kesdata::LIMLIST_DECL, &kesdata::USERFILE_DECL, &kesdata::CRLIMITS_DECL})
    if (AddFile(abc::relate(*f)) != abc::LevelBenign) {
      // A file that cannot be opened stops the window before the base Init() runs and before any
      // state is changed.
      Dead = true;
      return abc::LevelNotify;
    }
  int level = DefinitionWindow::Init();
  if (level != abc::LevelBenign) return level;
  fillUserList();
  // A preset of 1 makes the definition count as changed from the start, so OK reports a change
  // even when the user edits nothing. The preset is used once: the next line clears it, so it
  // cannot carry over to a later opening.
  st.DefinitionChanged = st.PresetDefinitionChanged == 1 ? 1 : 0;
  st.PresetDefinitionChanged = 0;
  st.DialogCompleted = 0;
  okState_ = false;
  // "I" marks a new view, which starts with an empty filter. For any other mode the stored filter
  // is copied to LocalFilter, which is what the entry edits; takeOk() copies it back.
  if (st.SelectFieldsMode == "I") applyNewViewDefaults();
  else st.LocalFilter = CRH.Filter;
  // These copies are taken after the defaults of a new view are in place, so the defaults
  // themselves never count as a change made by the user.
  savedFilter_ = rt::sub(st.LocalFilter.view(), 1, kSavedFilterLength);
  // A 1-based position just after the last character: a filter of 5 characters gives 6, an empty
  // one gives 1.
  st.EditCursor = static_cast<rt::UShort>(st.LocalFilter.clipped().size() + 1);
  savedLocked_ = CRH.Locked;
  savedUserID_ = CRH.UserID.clip();
  savedEarningsYear_ = CRH.EarningsYear.toString();
  setUpFilterPage();
  // Scales new column widths by font size, with 8 as the neutral size: a FontSize of 10 gives
  // 1.25. It is worked out once, here, and passed to every call that adds columns.
  widthFactor_ = static_cast<double>(CRH.FontSize) / 8.0;
  FillFunctionQueue(BuilderKind::Filter);
  FillConstantQueue();
  BandQueue(st.FunctionQueue, "FNQName");
  BandQueue(st.ConstantQueue, "CQName");
  BandQueue(st.SortQueue, "SQFieldName");
  // Has to run before the user can act on the lists, since this is the state a cancelled window
  // returns to.
  snapshot();
  FillOperatorQueue();
  updateSubtotalsOnly();
  refreshColumnLists(1, 1);
  refreshElements();
  // The title's case follows the stored preference of the field; a blank one is the entry's own.
  rt::Control& title = Win().control("?LOCALREPORTTITLE");
  // The prefix "000" asks for the stored preference; TakeEvent() stores one by putting the
  // preference in its place.
  std::string preference = mods::GETCASE("000CRH:ReportTitle");
  // When the entry has both attributes set, upper case wins.
  if (preference.empty()) preference = title.upper ? "UPR" : title.capitalise ? "CAP" : "DEF";
  if (preference == "DEF") title.upper = title.capitalise = false;
  else if (preference == "CAP") title.capitalise = true;
  else if (preference == "UPR") title.upper = true;
  // Lets Ctrl with the left button arrive as an AlertKey event, which opens the text-case popup in
  // TakeEvent().
  title.alert(kFieldsCtrlMouseLeft);
  Win().helpTopic = kHelpTopics[0];
  Win().select("?LOCALREPORTTITLE");
  return level;
}

// The counterpart of the bind in Init(): the evaluator holds a reference to CRL.Order under that
// name only as long as the window manager is at work.
int SelectReportFieldsWindow::Kill() {
  rt::currentExprContext().unbind("CRL:Order");
  return DefinitionWindow::Kill();
}

void SelectReportFieldsWindow::applyNewViewDefaults() {
  ReportWriterState& st = rw();
  // The new view is treated as an existing one from here on. Opening the window again in this mode
  // keeps the filter and choices made, where "I" would reset them.
  st.SelectFieldsMode = "C";
  CRH.UserID = kesdata::USERID;
  CRH.ReadabilityBars = -1;
  st.LocalFilter = "";
  // Orientation and paper are filled only when blank, so values set before the window opened
  // survive. The other fields in this method are overwritten.
  if (CRH.Orientation.blank()) CRH.Orientation = "P";
  if (CRH.Paper.blank()) CRH.Paper = "Letter";
  CRH.EarningsYear = rt::Decimal(static_cast<long long>(rt::year(rt::today())));
  CRH.FilterType = 1;
  CRH.PrintFilter = 1;
}

void SelectReportFieldsWindow::fillUserList() {
  rt::Control& list = Win().control("?CRH:USERID");
  list.rows.clear();
  rt::SET(kesdata::USERFILE_DECL);
  for (;;) {
    rt::NEXT(kesdata::USERFILE_DECL);
    // Running out of records is the normal end of the loop. Any other error is shown, and the list
    // keeps the users read so far.
    if (rt::ErrorCode() == rt::kRecordNotAvailable) break;
    if (rt::ErrorCode()) {
      showError(rt::fileErrorMessage("Reading", kesdata::USERFILE_DECL));
      break;
    }
    list.rows.push_back(rt::ListRow{{rt::Cell{kesdata::USR.UserID.clip()}}});
  }
  // List selections are 1-based, hence the added 1. When no row matches the view's user, the
  // selection is left as it was.
  for (std::size_t i = 0; i < list.rows.size(); ++i)
    if (CRH.UserID == list.rows[i].cells[0].text) list.selected = static_cast<int>(i) + 1;
}

// Takes copies of the rows, not references, so later edits of the queues do not reach them.
// restoreSnapshot() is the only reader.
void SelectReportFieldsWindow::snapshot() {
  ReportWriterState& st = rw();
  savedUsed_ = st.UsedQueue.rows().copy();
  savedAvailable_ = st.AvailableQueue.rows().copy();
}

// Rebuilds both queues from the copies. add() works from the queue's buffer, so each saved row
// passes through `buf`, and a row that was fetched before the call is no longer there afterwards.
void SelectReportFieldsWindow::restoreSnapshot() {
  ReportWriterState& st = rw();
  st.UsedQueue.free();
  for (const UsedQueueRecord& saved : savedUsed_) {
    clearQueueBuffer(st.UsedQueue);
    UsedQueueRecord row = saved;
    row.UQPageFeed = 0;
    row.UQRFormula = rt::sub(saved.UQRFormula.view(), 1, 700);
    st.UsedQueue.buf = row;
    st.UsedQueue.add();
  }
  // The queue was emptied and filled again, so its banding has to be set again too.
  BandQueue(st.UsedQueue, "UQColumnName");
  st.AvailableQueue.free();
  for (const AvailableQueueRecord& saved : savedAvailable_) {
    st.AvailableQueue.buf = saved;
    st.AvailableQueue.add();
  }
  BandQueue(st.AvailableQueue, "AVFieldName");
}

void SelectReportFieldsWindow::showError(const std::string& message) { rt::message(message); }

// Copies both queues into their list controls and sets the highlights. The controls do not follow
// the queues by themselves, so every method that adds, removes or moves a column ends by calling
// this.
void SelectReportFieldsWindow::refreshColumnLists(std::size_t usedRow, std::size_t availableRow) {
  ReportWriterState& st = rw();
  BandQueue(st.UsedQueue, "UQColumnName");
  BandQueue(st.AvailableQueue, "AVFieldName");
  rt::Control& list1 = Win().control("?LIST1");
  list1.rows = QueueListRows(st.AvailableQueue, {"AVFieldName"});
  // Rows are 1-based and clamped: asking for row 7 of 5 selects 5, and 0 selects 1. An empty list
  // gets 0, which the callers read as nothing highlighted; that case must be tested first because
  // std::clamp is undefined when its upper bound is below its lower one.
  list1.selected = list1.rows.empty() ? 0 : static_cast<int>(std::clamp<std::size_t>(availableRow, 1, list1.rows.size()));
  rt::Control& list2 = Win().control("?LIST2");
  list2.rows = QueueListRows(st.UsedQueue, {"UQColumnName"});
  list2.selected = list2.rows.empty() ? 0 : static_cast<int>(std::clamp<std::size_t>(usedRow, 1, list2.rows.size()));
}

void SelectReportFieldsWindow::addColumn() {
  const std::size_t available = static_cast<std::size_t>(Win().control("?LIST1").selected);
  if (available == 0) return;
  const std::size_t used = static_cast<std::size_t>(Win().control("?LIST2").selected);
  // AddColumn() answers the row of the new column, or 0 when none was added; the lists are then
  // left as they are.
  const std::size_t at = AddColumn(available, used, widthFactor_);
  if (at) refreshColumnLists(at, available);
}

void SelectReportFieldsWindow::removeColumn() {
  const std::size_t used = static_cast<std::size_t>(Win().control("?LIST2").selected);
  if (used == 0) return;
  // Filled by RemoveColumn(). If it stays 0 there is no row to point at among the available
  // fields, and the present highlight is kept.
  std::size_t availableRow = 0;
  const std::size_t next = RemoveColumn(used, availableRow);
  refreshColumnLists(next, availableRow ? availableRow : static_cast<std::size_t>(Win().control("?LIST1").selected));
}

// The column is appended before its setup dialog opens, and the mode "I" tells that dialog that
// the column is new. changeColumn() opens the same dialogs with "C".
void SelectReportFieldsWindow::addComputedColumn(bool runningTotal) {
  ReportWriterState& st = rw();
  AppendComputedColumn(runningTotal ? kRunningTotal : kCalculatedField, widthFactor_);
  if (runningTotal) {
    st.RunningTotalMode = "I";
    SetupRunningTotal();
  } else {
    st.FormulaMode = "I";
    SetupFormula();
  }
  // The dialogs run under names of their own, so the name is set back to make later errors report
  // this window's procedure.
  Errors().SetProcedureName(Procedure());
  // DialogCompleted is shared by these dialogs and reports how the last one ended. The attributes
  // are asked for only when the formula or running total was completed.
  if (st.DialogCompleted) {
    ChangeFieldAttributes();
    Errors().SetProcedureName(Procedure());
  }
  // The appended column is the last row, so the record count is also its row number.
  refreshColumnLists(st.UsedQueue.records(), static_cast<std::size_t>(Win().control("?LIST1").selected));
}

void SelectReportFieldsWindow::changeColumn() {
  ReportWriterState& st = rw();
  const std::size_t row = static_cast<std::size_t>(Win().control("?LIST2").selected);
  if (row == 0 || row > st.UsedQueue.records()) return;
  st.UsedQueue.get(row);
  // The field name doubles as a marker: calculated fields and running totals go through their own
  // dialog first, while a plain field goes straight to its attributes.
  if (st.UsedQueue.buf.UQFieldName == kCalculatedField) {
    st.FormulaMode = "C";
    SetupFormula();
  } else if (st.UsedQueue.buf.UQFieldName == kRunningTotal) {
    st.RunningTotalMode = "C";
    SetupRunningTotal();
  }
  // Fetched again because the dialogs share this queue buffer, so ChangeFieldAttributes() gets the
  // chosen row whatever they left there.
  st.UsedQueue.get(row);
  ChangeFieldAttributes();
  Errors().SetProcedureName(Procedure());
  refreshColumnLists(row, static_cast<std::size_t>(Win().control("?LIST1").selected));
}

// Both checks come before anything is marked as accepted. A refusal returns with okState_ still
// false and the window open, so the user can correct the definition and press OK again.
void SelectReportFieldsWindow::takeOk() {
  ReportWriterState& st = rw();
  if (st.LocalReportTitle.blank()) {
    rt::message("Please provide a View Title.", "Missing View Title", rt::icon::Information);
    Win().select("?LOCALREPORTTITLE");
    return;
  }
  // This happens even if the next step refuses. Editing goes on in LocalFilter, and the next OK
  // copies it again.
  CRH.Filter = st.LocalFilter;
  if (const rt::Status refusal = AssignValueSlots(); !refusal.ok()) {
    rt::beep(rt::sound::Exclamation);
    rt::message(refusal.message, kTooManyFieldsCaption, rt::icon::Exclamation);
    return;
  }
  Update();
  // The copy holds the filter's first 700 characters: a longer filter counts as changed at every OK.
  if (rt::sub(st.LocalFilter.view(), 1, kSavedFilterLength) != savedFilter_ ||
      rt::charCount(st.LocalFilter.clipped()) > kSavedFilterLength || CRH.Locked != savedLocked_ || CRH.UserID != savedUserID_ ||
      CRH.EarningsYear.toString() != savedEarningsYear_)
    st.DefinitionChanged = 1;
  // 1 means accepted with changes, 2 accepted without. A definition opened with the preset flag
  // ends at 1 even if the comparisons above find no difference.
  st.DefinitionResult = st.DefinitionChanged == 1 ? 1 : 2;
  st.DefinitionAccepted = 1;
  st.DialogCompleted = 1;
  // Has to be set before the posted CloseWindow is handled; otherwise TakeWindowEvent() would take
  // the closing for a cancel and undo the column edits.
  okState_ = true;
  Response = abc::RequestCompleted;
  Win().post(rt::ev::CloseWindow);
}

// Handles the frame and the "Select Fields" page. Whatever matches nothing here goes to
// takePageAccepted(), so a control added to another page is handled there.
int SelectReportFieldsWindow::TakeAccepted() {
  const rt::Event& e = Event();
  if (e.on("?OK")) takeOk();
  else if (e.on("?CANCEL")) {
    Update();
    Win().post(rt::ev::CloseWindow);
  } else if (e.on("?HELP")) {
    // Keeps the index inside the four topics: a selection of 0 shows the first one.
    const int page = std::clamp(Win().control("?SHEET1").selected, 1, 4);
    Win().helpTopic = kHelpTopics[page - 1];
    kits::ShowHelpTopic(Win().helpTopic);
  } else if (e.on("?ADD")) addColumn();
  else if (e.on("?REMOVE")) removeColumn();
  else if (e.on("?ADDALL")) {
    AddAllColumns(widthFactor_);
    refreshColumnLists(1, 1);
  } else if (e.on("?REMOVEALL")) {
    RemoveAllColumns();
    refreshColumnLists(1, 1);
  } else if (e.on("?MOVEUP") || e.on("?MOVEDOWN") || e.on("?MOVETOTOP") || e.on("?MOVETOBOTTOM")) {
    const std::size_t row = static_cast<std::size_t>(Win().control("?LIST2").selected);
    if (row == 0) return abc::LevelBenign;
    // The last alternative needs no test of its own, because the condition around it lets only
    // these four buttons in.
    const Move move = e.on("?MOVEUP") ? Move::Up : e.on("?MOVEDOWN") ? Move::Down : e.on("?MOVETOTOP") ? Move::Top : Move::Bottom;
    // MoveColumn() answers the row where the column ended up, so the highlight travels with it and
    // repeated clicks keep moving the same column.
    refreshColumnLists(MoveColumn(row, move), static_cast<std::size_t>(Win().control("?LIST1").selected));
  } else if (e.on("?CALCULATED")) addComputedColumn(false);
  else if (e.on("?RUNNINGTOTAL")) addComputedColumn(true);
  else if (e.on("?CHANGE")) changeColumn();
  else if (e.on("?LIST1") && e.keyCode == rt::key::MouseLeft2) addColumn();
  else if (e.on("?LIST2") && e.keyCode == rt::key::MouseLeft2) changeColumn();
  else return takePageAccepted(e);
  return abc::LevelBenign;
}

int SelectReportFieldsWindow::TakeNewSelection() {
  const rt::Event& e = Event();
  if (e.on("?SHEET1")) pageChosen();
  else if (e.on("?LIST7") || e.on("?LIST6")) {
    const bool constants = e.on("?LIST7");
    // Exactly one of the two descriptions is visible after a selection in either list.
    Win().control("?CQDESCRIPTION").hidden = !constants;
    Win().control("?FNQDESCRIPTION").hidden = constants;
    ReportWriterState& st = rw();
    const int row = Win().control(constants ? "?LIST7" : "?LIST6").selected;
    // Fetching the row loads the buffer that the visible description is bound to. Row 0 means no
    // selection and must not be fetched, since queue rows start at 1.
    if (row > 0) {
      if (constants) st.ConstantQueue.get(static_cast<std::size_t>(row));
      else st.FunctionQueue.get(static_cast<std::size_t>(row));
    }
  }
  return abc::LevelBenign;
}

int SelectReportFieldsWindow::TakeEvent() {
  const rt::Event& e = Event();
  // Only notes the cursor position and does not use up the event, which goes on through the tests
  // below.
  if (e.control != 0 && e.on("?LOCALFILTER")) trackFilterCursor();
  if (e.is(rt::ev::Drop)) {
    // The pair of target and drag id decides the action. A drop that fits no pair does nothing,
    // but it is still taken and does not reach the base class.
    if (e.on("?LIST2") && e.dragId == "FromList1") addColumn();
    else if (e.on("?LIST1") && e.dragId == "FromList2") removeColumn();
    else if (e.on("?LIST5") && e.dragId == "FromList4") takeSortAction("?ADD:2");
    else if (e.on("?LIST4") && e.dragId == "FromList5") takeSortAction("?REMOVE:2");
    return abc::LevelBenign;
  }
  if (e.is(rt::ev::AlertKey) && e.on("?LIST2") && e.keyCode == rt::key::MouseRight) {
    // The answer is the position in this text, so the cases must be renumbered when an item is
    // added or moved. Dismissing the popup falls to the default.
    switch (rt::popup("Change Field Attributes|Add Calculated Field|Remove Field")) {
      case 1: changeColumn(); break;
      case 2: addComputedColumn(false); break;
      case 3: removeColumn(); break;
      default: break;
    }
    return abc::LevelBenign;
  }
  if (e.is(rt::ev::AlertKey) && e.on("?LOCALREPORTTITLE") && e.keyCode == kFieldsCtrlMouseLeft) {
    // Asked again at each click, so the mark reflects a choice made earlier in the same window.
    const std::string stored = mods::GETCASE("000CRH:ReportTitle");
    rt::Control& title = Win().control("?LOCALREPORTTITLE");
    const std::string current = stored.empty() ? (title.upper ? "UPR" : title.capitalise ? "CAP" : "DEF") : stored;
    std::string items;
    // Marks the current choice with a bullet. With "CAP" current, the text is three blanks and
    // "small text", then the bullet and "Capitalized Text", then three blanks and "ALL CAPS",
    // parted by "|".
    for (const CaseChoice& c : kCaseChoices) {
      if (!items.empty()) items += "|";
      items += current == c.preference ? std::string(kBullet) + " " + c.text : std::string("   ") + c.text;
    }
    const int choice = rt::popup(items);
    if (choice >= 1 && choice <= 3) {
      // Each choice sets only its own attribute; "small text" clears both.
      if (choice == 1) title.upper = title.capitalise = false;
      else if (choice == 2) title.capitalise = true;
      else title.upper = true;
      // Stores the choice only when it differs from the current one. Choosing "ALL CAPS" while
      // "DEF" is current passes "UPRCRH:ReportTitle".
      if (kCaseChoices[choice - 1].preference != current)
        mods::GETCASE(std::string(kCaseChoices[choice - 1].preference) + "CRH:ReportTitle");
    }
    return abc::LevelBenign;
  }
  return DefinitionWindow::TakeEvent();
}

int SelectReportFieldsWindow::TakeWindowEvent() {
  if (Event().is(rt::ev::CloseWindow)) {
    // Covers Cancel and every other way of closing, since only takeOk() sets the flag.
    if (!okState_) {
      restoreSnapshot();
      // In mode "I" the view was being inserted, so filter elements kept under its ReportID would
      // belong to no view; they are deleted. In other modes the elements are left alone.
      if (rw().ViewMode == "I") {
        const rt::Status deleted = DeleteViewElements(CRH.ReportID);
        // A failed delete is only reported: the window closes all the same.
        if (!deleted.ok()) showError(deleted.message);
      }
    }
  }
  return DefinitionWindow::TakeWindowEvent();
}

void SelectReportFields() {
  rt::Window w("Modify View Structure");
  w.icon = "Colvane.ico";
  w.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  // The controls have to exist before Run(), because Init() looks them up by equate. The window is
  // declared before its manager, so it is also destroyed after it.
  addFieldControls(w);
  SelectReportFieldsWindow manager(w);
  manager.Run();
}

}  // namespace kesm2
