// The report definition window's "Filter Records", "Sort Records" and "Print Setup" pages.
#include <algorithm>

#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/library/definition_dialogs.h"
#include "kesm2/colvane/library/definition_lists.h"
#include "kesm2/colvane/library/filter_elements.h"
#include "kesm2/colvane/library/get_logo_file.h"
#include "kesm2/colvane/library/select_report_fields_columns.h"
#include "kesm2/colvane/library/select_report_fields_window.h"
#include "platform/classlib/window/call_export.h"
#include "platform/classlib/window/own_changes_save.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/crlimits.h"
#include "platform/kesdata/files/glfiscal.h"
#include "platform/kesdata/files/gllimits.h"
#include "platform/kesdata/files/jclimits.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

using kesdata::CRH;
using kesdata::CRL;

// What the filter page of the view's report type offers besides the filter.
FilterPage filterPageOf(std::string_view reportType) {
  // A report type the catalogue does not know gives a null descriptor and falls back to Plain, so
  // the page shows the filter without extras.
  const ReportTypeDescriptor* type = reportTypeByName(reportType);
  return type ? type->filterPage : FilterPage::Plain;
}

// The pad buttons of the filter builder and the character each inserts.
struct PadKey {
  std::string_view equate, text;
};
// takePageAccepted goes through this table last, after the named controls, so a pad button needs
// no branch of its own. An equate that already has a branch there would not reach the table.
constexpr PadKey kPad[] = {{"?Calc7", "7"}, {"?Calc8", "8"}, {"?Calc9", "9"}, {"?Divide", "/"}, {"?Calc4", "4"},
                           {"?Calc5", "5"}, {"?Calc6", "6"}, {"?Multiply", "*"}, {"?Calc1", "1"}, {"?Calc2", "2"},
                           {"?Calc3", "3"}, {"?Minus", "-"}, {"?Calc0", "0"}, {"?Comma", ","}, {"?Decimal", "."},
                           {"?Quote", "\""}, {"?Plus", "+"}, {"?LeftParen", "("}, {"?RightParen", ")"}};

}  // namespace

// This method unhides extras and hides none, so it counts on those controls being hidden
// beforehand. A page kind that matches no branch gets just the filter groups, which showFilterType
// sorts out from the view's stored filter type.
void SelectReportFieldsWindow::setUpFilterPage() {
  rt::Window& w = Win();
  const FilterPage page = filterPageOf(CRH.ReportType.view());
  if (page == FilterPage::EarningsYear) {
    w.unhide("?CRH:EARNINGSYEAR:Prompt");
    w.unhide("?CRH:EARNINGSYEAR");
  } else if (hasStandardLimits(page)) {
    w.unhide("?STANDARDLIMITS");
    w.unhide("?CRH:FILTERTYPE:RADIO3");
  } else if (page == FilterPage::FiscalPeriods) {
    w.unhide("?FPGROUP");
  }
  showFilterType();
  // These numbers are the ones passed to Run: 3 opens the element form, 1 and 2 the fiscal period
  // browse for the From and To values. Renumbering here means changing addElement, changeElement
  // and both period methods too.
  SetProcedure(3, [] { UpdateCRLimits(); });
  SetProcedure(1, [] { abc::callExport("BROWSEGLFISCAL@F"); });
  SetProcedure(2, [] { abc::callExport("BROWSEGLFISCAL@F"); });
}

// Type 0 shows the extended group and lets the filter text be typed. Type 1 shows the element
// group with the text read-only, because refreshElements builds the filter from the elements. Type
// 2 hides both groups and enables the limits button. This must run again after each change of
// CRH.FilterType.
void SelectReportFieldsWindow::showFilterType() {
  rt::Window& w = Win();
  const int type = CRH.FilterType;
  w.control("?EXTENDEDGROUP").hidden = type != 0;
  w.control("?SIMPLEGROUP").hidden = type != 1;
  w.control("?LOCALFILTER").readOnly = type != 0;
  w.control("?STANDARDLIMITS").disabled = type != 2;
}

// Rebuilds the list of names a filter can refer to: the view's columns first, then the fields
// still available. Rows named kCalculatedField are skipped in both queues, as they name no
// catalogue field.
void SelectReportFieldsWindow::fillFieldQueue() {
  ReportWriterState& st = rw();
  st.FieldQueue.free();
  auto add = [&](const auto& name, const auto& picture) {
    // add() stores the whole buffer, so it is emptied first. Otherwise whatever the buffer held in
    // its other fields would go into the new row.
    clearQueueBuffer(st.FieldQueue);
    st.FieldQueue.buf.FQName = name;
    st.FieldQueue.buf.FQPicture = picture;
    st.FieldQueue.add();
  };
  for (const UsedQueueRecord& u : st.UsedQueue.rows())
    if (u.UQFieldName != kCalculatedField) add(u.UQFieldName, u.UQPicture);
  for (const AvailableQueueRecord& a : st.AvailableQueue.rows())
    if (a.AVFieldName != kCalculatedField) add(a.AVFieldName, a.AVPicture);
  BandQueue(st.FieldQueue, "FQName");
}

// Refills the lists of the page just opened, since columns added or removed on page 1 change what
// pages 2 and 3 can offer. Pages other than 1 to 3 need nothing here.
void SelectReportFieldsWindow::pageChosen() {
  ReportWriterState& st = rw();
  const int page = Win().control("?SHEET1").selected;
  if (page == 2) {
    fillFieldQueue();
    rt::Control& fields = Win().control("?LIST3");
    fields.rows = QueueListRows(st.FieldQueue, {"FQName"});
    fields.selected = fields.rows.empty() ? 0 : 1;
    // Caret positions count from 1, so the end of the text is its length plus one: "abc" gives 4
    // and an empty filter gives 1. Pieces picked before the user has clicked in the text are
    // therefore appended.
    st.EditCursor = static_cast<rt::UShort>(st.LocalFilter.clipped().size() + 1);
    st.EditSelectionEnd = 0;
    Win().control("?LIST7").rows = QueueListRows(st.ConstantQueue, {"CQName"});
    Win().control("?LIST6").rows = QueueListRows(st.FunctionQueue, {"FNQName"});
  } else if (page == 3) {
    // The queue is filled before refreshSortLists, which displays the queues as they stand and
    // does not recompute them.
    FillSortAvailable();
    BandQueue(st.SortAvailableQueue, "SAFieldName");
    refreshSortLists(1, 1);
  } else if (page == 1) {
    refreshColumnLists(1, 1);
  }
}

// Copies the text control's caret and selection into the shared state. A start of 0 is no
// position, as positions begin at 1, so the last known caret is kept.
void SelectReportFieldsWindow::trackFilterCursor() {
  const rt::Control& text = Win().control("?LOCALFILTER");
  if (text.selStart > 0) {
    rw().EditCursor = static_cast<rt::UShort>(text.selStart);
    rw().EditSelectionEnd = static_cast<rt::UShort>(text.selEnd);
  }
}

// Puts a picked piece into the filter at the caret, or over the selection, through
// InsertIntoExpression with kFilterWidth as the limit. Field, constant, function and pad picks all
// come through here, so the caret is handled in one place.
void SelectReportFieldsWindow::insertIntoFilter(const std::string& piece) {
  ReportWriterState& st = rw();
  trackFilterCursor();
  // The state holds the caret as UShort while the helper works on unsigned variables, so locals
  // carry the values in and the updated ones back.
  unsigned cursor = st.EditCursor, end = st.EditSelectionEnd;
  st.LocalFilter = InsertIntoExpression(st.LocalFilter.clipped(), piece, cursor, end, kFilterWidth);
  st.EditCursor = static_cast<rt::UShort>(cursor);
  st.EditSelectionEnd = static_cast<rt::UShort>(end);
  rt::Control& text = Win().control("?LOCALFILTER");
  // The next trackFilterCursor reads the control, not the state, so the new caret must be set here
  // too or the following piece would go in at the old place. A selection end of 0 leaves nothing
  // selected for that piece to replace.
  text.selStart = static_cast<int>(cursor);
  text.selEnd = 0;
}

// --- the element list ---

void SelectReportFieldsWindow::refreshElements() {
  // One read of the elements: the list shows it, and the filter of a view kept as elements is built from it.
  const rt::Status built = BuildFilterFromLimits();
  // When the read fails the error is shown and the list becomes empty. noFilterElements() stands
  // in for the result so that elements_ can still be dereferenced here and in the add, change and
  // delete methods.
  if (!built.ok()) showError(built.message);
  elements_ = built.ok() ? rw().FilterElementsRead : noFilterElements();
  rt::Control& list = Win().control("?LIST");
  list.rows.clear();
  for (std::size_t i = 0; i < elements_->elements.size(); ++i) {
    const kesdata::CRLIMITS_Record& e = elements_->elements[i].row;
    rt::ListRow row;
    for (std::string text : {e.Prefix.clip(), e.FieldName.clip(), e.Operator.clip(), e.Display.clip()}) {
      rt::Cell cell{std::move(text)};
      cell.bg = i % 2 == 0 ? kBandColour : -1;
      row.cells.push_back(cell);
    }
    list.rows.push_back(row);
  }
  // Keeps the highlighted row where it can: with row 5 of 5 deleted, the clamp gives 4. An empty
  // list gets 0, which changeElement and deleteElement refuse as no row.
  list.selected = list.rows.empty() ? 0 : std::clamp(list.selected, 1, static_cast<int>(list.rows.size()));
}

// The new element goes after the highest order in use: orders 1, 2 and 5 give 6, so gaps are not
// refilled, and an empty list gives 1. The list is read again whatever the form answered, which
// also rebuilds the filter.
void SelectReportFieldsWindow::addElement() {
  ReportWriterState& st = rw();
  st.FirstFilterElement = elements_->elements.empty() ? 1 : 0;
  st.DefinitionChanged = 1;
  rt::Byte order = 1;
  for (const StoredFilterElement& e : elements_->elements) order = std::max<rt::Byte>(order, static_cast<rt::Byte>(e.row.Order + 1));
  PrimeNewElement(CRH.ReportID, order);
  Run(3, abc::InsertRecord);
  refreshElements();
}

void SelectReportFieldsWindow::changeElement() {
  ReportWriterState& st = rw();
  const int row = Win().control("?LIST").selected;
  if (row < 1 || row > static_cast<int>(elements_->elements.size())) return;
  // Tells the element form, through the shared state, whether it is dealing with the first element
  // of the filter. It must be set before Run.
  st.FirstFilterElement = row == 1 ? 1 : 0;
  st.DefinitionChanged = 1;
  // The row is read afresh by its LimitID, so the form edits what is on file now and not the copy
  // the list was drawn from. If that read fails, the list is refreshed to match the file.
  rt::CLEAR(kesdata::CRLIMITS_DECL);
  CRL.LimitID = elements_->elements[static_cast<std::size_t>(row - 1)].row.LimitID;
  rt::GET(kesdata::CRL_Key::KeyLimitID);
  if (rt::ErrorCode()) {
    showError(rt::fileErrorMessage("Reading", kesdata::CRLIMITS_DECL));
    refreshElements();
    return;
  }
  Run(3, abc::ChangeRecord);
  refreshElements();
}

void SelectReportFieldsWindow::deleteElement() {
  const int row = Win().control("?LIST").selected;
  const SharedFilterElements listed = elements_;  // the rows as shown, while the list is read again
  const std::vector<StoredFilterElement>& shown = listed->elements;
  if (row < 1 || row > static_cast<int>(shown.size())) return;
  // Buttons are answered by position, counted from 1, so 1 is Yes and any other answer leaves the
  // element alone.
  if (rt::message("Are you sure you want to delete the highlighted record?", "Confirm Delete", rt::icon::Question, "&Yes|&No") != 1)
    return;
  rw().DefinitionChanged = 1;
  // The next element becomes the first only together with the delete itself, so an element that stays
  // never loses its AND or OR.
  const rt::ULong promote = row == 1 && shown.size() > 1 ? shown[1].row.LimitID : 0;
  // Passing the row as it was read lets the delete notice that another station changed it. With
  // three elements, deleting row 1 promotes the LimitID of the second; deleting row 2 or 3 passes
  // 0, so nothing is promoted.
  const rt::Status deleted = DeleteFilterElement(shown[static_cast<std::size_t>(row - 1)].asRead, promote);
  // An element another station changed or deleted since the list showed it is not deleted: said in the
  // standard words, and the list shows the elements as they are on file.
  if (deleted.code == rt::kRecordChanged || deleted.code == rt::kRecordNotFound)
    Errors().ThrowFile(deleted.code == rt::kRecordChanged ? abc::MsgRecordChanged : abc::MsgRecordGone,
                       rt::fileDisplayName(kesdata::CRLIMITS_DECL));
  else if (!deleted.ok())
    showError(deleted.message);
  refreshElements();
}

// --- standard limits and fiscal periods ---

void SelectReportFieldsWindow::changeLimits() {
  const FilterPage page = filterPageOf(CRH.ReportType.view());
  if (!hasStandardLimits(page)) return;
  // The job cost page keeps its limits in JCLIMITS; the other pages with standard limits share
  // GLLIMITS. The file, its key and the window called below must agree on this choice.
  const bool ledger = page != FilterPage::JobCostDetailLimits;
  // REPORTFILTER is a global that the called window can reach, so its first 250 characters are
  // kept here and put back at the end, whether or not the limits were saved.
  const std::string kept(rt::sub(kesdata::REPORTFILTER.view(), 1, 250));
  const rt::FileDecl& file = ledger ? kesdata::GLLIMITS_DECL : kesdata::JCLIMITS_DECL;
  abc::FileManager& limits = abc::access(file);
  if (limits.Open() != abc::LevelBenign) return;
  // The file is known only at run time, so its fields are found by name. Both layouts must have
  // LimitID, Report and ReportTitle, because the result of find is dereferenced unchecked by the
  // code here.
  rt::FieldRef id(*file.layout.find("LimitID"), file.buffer());
  rt::FieldRef report(*file.layout.find("Report"), file.buffer());
  rt::FieldRef title(*file.layout.find("ReportTitle"), file.buffer());
  rt::CLEAR(file);
  id.setNumber(rt::Decimal(static_cast<long long>(CRH.LimitID)));
  rt::GET(ledger ? kesdata::GLL_Key::KeyLimitID : kesdata::JCL_Key::KeyLimitID);
  // A view without limits (LimitID 0) or whose limits row can't be read gets a new row. The buffer
  // is cleared again for that, since the id sought is still in it.
  const bool isNew = rt::ErrorCode() != 0 || CRH.LimitID == 0;
  if (isNew) rt::CLEAR(file);
  // The request and the answer travel through globals: GLOBALREQUEST must be set before the call,
  // and GLOBALRESPONSE read after it, before another call can replace it.
  kesdata::GLOBALREQUEST = isNew ? abc::InsertRecord : abc::ChangeRecord;
  abc::callExport(page == FilterPage::LedgerTransactionLimits ? "UPDATEGLTRANSLIMITS@F"
             : ledger                                     ? "UPDATEGLDETAILLIMITS@F"
                                                          : "UPDATEJCDETAILLIMITS@F");
  Errors().SetProcedureName(Procedure());
  if (kesdata::GLOBALRESPONSE == abc::RequestCompleted) {
    // This id ties the view to its limits row; for a new row it is the id found in the file buffer
    // after the window returns.
    CRH.LimitID = static_cast<rt::ULong>(id.number().toInt());
    // The row as the limits window left it (saved or added) takes the view's name: written over it, or onto
    // it as another station saved it since, whose limits stay.
    rt::RecordAsRead left = rt::recordAsRead(file);
    report.setText(std::string("Colvane ") + std::string(CRH.ReportType.view()));
    title.setText(report.text());
    switch (abc::SaveOwnChanges(file, left)) {
      // Unchanged counts as a change of the definition as well: the limits window completed, and
      // the view may have just received its LimitID.
      case abc::RecordEdit::Outcome::Saved:
      case abc::RecordEdit::Outcome::Unchanged:
        rw().DefinitionChanged = 1;
        break;
      case abc::RecordEdit::Outcome::Failed:
        limits.Errors()->ThrowFile(abc::MsgPutFailed, rt::fileDisplayName(file));
        break;
      default:
        break;  // deleted meanwhile: said
    }
  }
  limits.Close();
  kesdata::REPORTFILTER = kept;
}

void SelectReportFieldsWindow::lookUpFiscalPeriod(bool from) {
  // Brings typed entries into the record first, so the final display() does not put older values
  // back on the screen. The period already entered is then placed in the GLF record for the
  // browse, and it is replaced only when a selection is completed.
  Update();
  rw().DefinitionChanged = 1;
  rt::ULong& value = from ? CRH.FromNumeric : CRH.ToNumeric;
  kesdata::GLF.FiscalPeriod = static_cast<rt::UShort>(value);
  if (Run(from ? 1 : 2, abc::SelectRecord) == abc::RequestCompleted) value = kesdata::GLF.FiscalPeriod;
  Win().display();
}

// A typed period must exist: one that does not opens the lookup, and without a choice the entry is
// selected again.
void SelectReportFieldsWindow::checkFiscalPeriod(bool from) {
  rw().DefinitionChanged = 1;
  rt::ULong& value = from ? CRH.FromNumeric : CRH.ToNumeric;
  // Zero means no period was entered and is accepted without a lookup.
  if (value == 0) return;
  rt::CLEAR(kesdata::GLFISCAL_DECL);
  kesdata::GLF.FiscalPeriod = static_cast<rt::UShort>(value);
  rt::GET(kesdata::GLF_Key::KeyFiscalPeriodDown);
  // The comparison also catches numbers too large for the UShort key: 65537 is cut to 1, and even
  // if period 1 exists it differs from the value typed, so the lookup opens.
  if (rt::ErrorCode() == 0 && kesdata::GLF.FiscalPeriod == value) return;
  if (Run(from ? 1 : 2, abc::SelectRecord) == abc::RequestCompleted) value = kesdata::GLF.FiscalPeriod;
  else Win().select(from ? "?CRH:FROMNUMERIC" : "?CRH:TONUMERIC");
  Win().display();
}

// --- sort levels ---

void SelectReportFieldsWindow::refreshSortLists(std::size_t levelRow, std::size_t availableRow) {
  ReportWriterState& st = rw();
  BandQueue(st.SortQueue, "SQFieldName");
  BandQueue(st.SortAvailableQueue, "SAFieldName");
  rt::Control& list4 = Win().control("?LIST4");
  list4.rows = QueueListRows(st.SortAvailableQueue, {"SAFieldName"});
  // Callers may pass a row that no longer exists: after the last of three available columns
  // becomes a level, row 3 is clamped to 2. A row of 0 becomes 1 while the list has rows.
  list4.selected = list4.rows.empty() ? 0 : static_cast<int>(std::clamp<std::size_t>(availableRow, 1, list4.rows.size()));
  rt::Control& list5 = Win().control("?LIST5");
  list5.rows = QueueListRows(st.SortQueue, {"SQSign", "SQFieldName", "SQHeading", "SQSubtotal", "SQPageFeed"});
  list5.selected = list5.rows.empty() ? 0 : static_cast<int>(std::clamp<std::size_t>(levelRow, 1, list5.rows.size()));
}

void SelectReportFieldsWindow::updateSubtotalsOnly() {
  if (AnySubtotalLevel()) {
    Win().enable("?CRH:SUBTOTALSONLY");
  } else {
    Win().disable("?CRH:SUBTOTALSONLY");
    // The option is cleared as well as disabled; otherwise the view would keep asking for
    // subtotals only, with no level that makes them and no way to untick it.
    CRH.SubtotalsOnly = 0;
  }
}

// Carries out one sort button, named by its equate; takePageAccepted also passes equates for
// double clicks on the two lists. Both selections are read before the queues change, and each
// branch sets the level row to highlight afterwards.
void SelectReportFieldsWindow::takeSortAction(const std::string& eq) {
  const std::size_t level = static_cast<std::size_t>(Win().control("?LIST5").selected);
  const std::size_t available = static_cast<std::size_t>(Win().control("?LIST4").selected);
  std::size_t select = level;
  auto on = [&](std::string_view e) { return rt::sameEquate(eq, e); };
  if (on("?ADD:2")) {
    if (available == 0) return;
    select = AddSortLevel(available);
    updateSubtotalsOnly();
  } else if (on("?REMOVE:2")) {
    if (level == 0) return;
    select = RemoveSortLevel(level);
  } else if (on("?REMOVEALL:2")) {
    RemoveAllSortLevels();
    select = 1;
  } else if (on("?MOVEUP:2") || on("?MOVEDOWN:2") || on("?MOVETOTOP:2") || on("?MOVETOBOTTOM:2")) {
    if (level == 0) return;
    select = MoveSortLevel(level, on("?MOVEUP:2") ? Move::Up : on("?MOVEDOWN:2") ? Move::Down : on("?MOVETOTOP:2") ? Move::Top : Move::Bottom);
  } else {
    Win().select("?LIST5");
    if (level == 0) return;
    // Any equate not matched earlier ends here, and the last choice is PageFeed, so a new sort
    // button needs its own test before this point.
    FlipSortFlag(level, on("?ASCENDDESCEND") ? SortFlag::Sign : on("?HEADING") ? SortFlag::Heading : on("?SUBTOTAL") ? SortFlag::Subtotal : SortFlag::PageFeed);
    if (on("?SUBTOTAL")) updateSubtotalsOnly();
  }
  refreshSortLists(select, available);
}

// --- print settings ---

void SelectReportFieldsWindow::selectLogo() {
  Update();
  GetLogoFile();
  // The dialog just called may have set its own procedure name with the error manager, so this
  // window's name is put back for later messages.
  Errors().SetProcedureName(Procedure());
  Win().display();
}

void SelectReportFieldsWindow::readabilityBars() {
  Update();
  // DECIMALVARIABLE carries the value both ways: it is loaded before the call, and the result is
  // read back from it afterwards. Update() comes first so that a number just typed is the one
  // passed.
  kesdata::DECIMALVARIABLE = rt::Decimal(static_cast<long long>(CRH.ReadabilityBars));
  mods::READABILITYBARS();
  Errors().SetProcedureName(Procedure());
  CRH.ReadabilityBars = static_cast<rt::Long>(kesdata::DECIMALVARIABLE.value().toInt());
}

// Routes an accepted control to its action. The field, constant and function lists act on a double
// click (MouseLeft2), so a single click merely selects a row.
int SelectReportFieldsWindow::takePageAccepted(const rt::Event& e) {
  ReportWriterState& st = rw();
  if (e.on("?CRH:FILTERTYPE")) {
    showFilterType();
    // Switching to the element filter reads the elements at once, so the list is filled and the
    // filter is rebuilt from them.
    if (CRH.FilterType == 1) refreshElements();
  } else if (e.on("?CLEARFILTER")) {
    st.EditCursor = 1;
    st.EditSelectionEnd = 0;
    st.LocalFilter = "";
    Win().control("?LOCALFILTER").selStart = 1;
  } else if (e.on("?LIST3") && e.keyCode == rt::key::MouseLeft2) {
    const int row = Win().control("?LIST3").selected;
    // Field names go in between braces, so a field called Amount is inserted as {Amount}. The row
    // number is used as it is, because queue rows count from 1 like list rows.
    if (row > 0) insertIntoFilter("{" + st.FieldQueue.row(static_cast<std::size_t>(row)).FQName.clip() + "}");
  } else if (e.on("?LIST7") && e.keyCode == rt::key::MouseLeft2) {
    const int row = Win().control("?LIST7").selected;
    if (row > 0) insertIntoFilter(ConstantInsertText(st.ConstantQueue.row(static_cast<std::size_t>(row)).CQName.clipped()));
  } else if (e.on("?LIST6") && e.keyCode == rt::key::MouseLeft2) {
    const int row = Win().control("?LIST6").selected;
    if (row > 0) insertIntoFilter(FunctionInsertText(st.FunctionQueue.row(static_cast<std::size_t>(row)).FNQName.clipped()));
  } else if (e.on("?INSERT:2")) addElement();
  else if (e.on("?CHANGE:2") || (e.on("?LIST") && e.keyCode == rt::key::MouseLeft2)) changeElement();
  else if (e.on("?DELETE:2")) deleteElement();
  else if (e.on("?STANDARDLIMITS")) changeLimits();
  else if (e.on("?CALLLOOKUP:FPFROM")) lookUpFiscalPeriod(true);
  else if (e.on("?CALLLOOKUP:FPTO")) lookUpFiscalPeriod(false);
  else if (e.on("?CRH:FROMNUMERIC") || e.on("?CRH:TONUMERIC")) checkFiscalPeriod(e.on("?CRH:FROMNUMERIC"));
  else if (e.on("?LIST4") && e.keyCode == rt::key::MouseLeft2) takeSortAction("?ADD:2");
  else if (e.on("?LIST5") && e.keyCode == rt::key::MouseLeft2) takeSortAction("?REMOVE:2");
  else if (e.on("?ADD:2") || e.on("?REMOVE:2") || e.on("?REMOVEALL:2") || e.on("?MOVEUP:2") || e.on("?MOVEDOWN:2") ||
           e.on("?MOVETOTOP:2") || e.on("?MOVETOBOTTOM:2") || e.on("?ASCENDDESCEND") || e.on("?HEADING") ||
           e.on("?SUBTOTAL") || e.on("?PAGEFEED"))
    takeSortAction(e.equate);
  else if (e.on("?LOGO")) selectLogo();
  else if (e.on("?BARS")) readabilityBars();
  else {
    for (const PadKey& k : kPad)
      if (e.on(k.equate)) insertIntoFilter(std::string(k.text));
  }
  return abc::LevelBenign;
}

}  // namespace kesm2
