// The result window's commands and its close protocol.
#include "kesm2/colvane/engine/result_commands.h"

#include <algorithm>
#include <limits>

#include "kesm2/colvane/engine/build_view.h"
#include "kesm2/colvane/state/data_row.h"
#include "kesm2/colvane/engine/drill_down.h"
#include "kesm2/colvane/engine/list_format.h"
#include "kesm2/colvane/engine/result_list.h"
#include "kesm2/colvane/engine/result_outputs.h"
#include "kesm2/colvane/engine/totals.h"
#include "kesm2/colvane/engine/view_save.h"
#include "kesm2/colvane/engine/view_spreadsheet.h"
#include "kesm2/colvane/library/get_logo_file.h"
#include "kesm2/colvane/library/view_actions.h"
#include "kesm2/colvane/print/print_run.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/classlib/window/call_export.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/user_record.h"
#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/crlimits.h"
#include "platform/kesdata/files/limlist.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/send_to.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialog_choices.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {
namespace {

using kesdata::CRH;
using kesdata::CRHEADER_DECL;

constexpr const char* kDefinitionExport = "SELECTREPORTFIELDS@F";
constexpr const char* kPrintExport = "PRINTCUSTOMREPORT@F";
constexpr const char* kExportSettingsExport = "EXPORTSETTINGS@F";

// The hour-glass for the length of one command.
struct WaitCursor {
  // The cursor changes for as long as the object lives, so a command keeps one as a local and
  // every return, early ones too, ends the hour-glass.
  WaitCursor() { rt::setCursor(rt::Cursor::Wait); }
  // The arrow is set outright, not the cursor that was there before, so with two of these nested
  // the inner one ends the hour-glass for both.
  ~WaitCursor() { rt::setCursor(rt::Cursor::Arrow); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

void showNotViewOwner() {
  rt::message("This view can only be altered by user " + std::string(CRH.UserID.view()) + ".||\tTry making a duplicate.",
              kInvalidUserCaption, rt::icon::Exclamation);
}

// The creator's name for the "Cannot Sort View" message: first and last name, or "another user".
std::string creatorName() {
  // Both names are clipped, so the message reads on after the name without a run of blanks.
  const kesdata::UserRecord creator = kesdata::userRecord(CRH.UserID.view());
  return creator.found() ? creator.fullName() : "another user";
}

rt::Control& list(rt::Window& w) { return w.control(kListControl); }

}  // namespace

// The answer is about the header row in the CRH buffer at the moment of the call. Both user names
// are clipped, so padding never makes a creator look like somebody else, and an unlocked view is
// open to everyone.
bool viewProtected() { return CRH.Locked != 0 && CRH.UserID.clip() != kesdata::USERID.clip(); }

void showSubtotalsOnlyOption(rt::Window& w) {
  bool any = false;
  // One sort level with a subtotal is enough. With an empty SortQueue the flag stays false and the
  // control is hidden.
  for (const SortQueueRecord& s : rw().SortQueue.rows()) any = any || !s.SQSubtotal.blank();
  w.control(kSubtotalsOnlyControl).hidden = !any;
}

void saveColumnWidths(ViewContext& ctx) {
  if (ctx.window == nullptr) return;
  auto& used = rw().UsedQueue;
  const auto& columns = list(*ctx.window).columns();
  // Queue rows count from one and list columns from zero, hence the i - 1 below. The loop ends at
  // the shorter of the two, so a list column without a queue row is passed over.
  for (std::size_t i = 1; i <= used.records() && i <= columns.size(); ++i) {
    used.get(i);
    // A negative width becomes 0 before the cast; cast as it is, it would turn into a huge
    // unsigned number.
    const auto width = static_cast<rt::ULong>(std::max(0, columns[i - 1].width));
    if (used.buf.UQWidth == width) continue;
    used.buf.UQWidth = width;
    used.put();
  }
}

// CRH.FontSize must already hold the new size, and the caller passes the one it replaced. From
// size 8 to 10 the factor is 1.25 and a width of 50 becomes 62; back from 10 to 8 the factor is
// 0.8 and 62 becomes 49, so a change there and back does not quite restore the widths.
void scaleColumnWidths(ViewContext& ctx, long oldSize) {
  if (oldSize <= 0) return;  // no size to scale from: the widths stay
  const double factor = static_cast<double>(CRH.FontSize) / static_cast<double>(oldSize);
  auto& used = rw().UsedQueue;
  for (std::size_t i = 1; i <= used.records(); ++i) {
    used.get(i);
    used.buf.UQWidth = static_cast<rt::ULong>(static_cast<double>(used.buf.UQWidth) * factor);
    used.put();
    // The list keeps widths of its own, and saveColumnWidths copies those into the queue. Were
    // only the queue scaled, the next save of the widths would put the old ones back. The limit
    // keeps a large unsigned width within an int.
    if (ctx.window && i <= list(*ctx.window).columns().size())
      list(*ctx.window).columns()[i - 1].width = static_cast<int>(std::min<rt::ULong>(used.buf.UQWidth, std::numeric_limits<int>::max()));
  }
  if (ctx.window) ctx.window->display();
}

// The totals row must be the last row of DataQueue on entry. It is taken out before the sort,
// since its values would otherwise be sorted among the data rows, and added again afterwards.
void sortKeepingTotalsLast(const std::string& sortText) {
  auto& data = rw().DataQueue;
  const bool totals = hasTotalsRow() && data.records() > 0;
  DataQueueRecord totalsRow{};
  if (totals) {
    data.get(data.records());
    // The whole row is copied before it is removed, as this copy is all that is left of the totals
    // during the sort.
    totalsRow = data.buf;
    data.remove();
  }
  // A sort text of blanks alone counts as empty and gives the builder's order.
  if (rt::clipView(sortText).empty()) data.sort(&DataQueueRecord::DQNaturalOrder);
  else data.sort(sortText);
  if (totals) {
    data.buf = totalsRow;
    data.add();
  }
}

void discardUnsavedNewView(ViewContext& ctx) {
  // Any one of these is reason enough to leave the data files alone: the view is not new, OK has
  // stored it, or it has no ID to delete by.
  if (!ctx.newView || ctx.ViewSaved || ctx.newViewID == 0) return;
  // The view's rows with the logo its definition window may have stored for it.
  if (const rt::Status deleted = DeleteStoredView(ctx.newViewID); !deleted.ok()) {
    // The message is shown here only if the failing call has not shown it already, so the user
    // sees it once.
    if (!deleted.said()) rt::message(deleted.message);
    return;
  }
  // With the mark cleared a second call does nothing. After a failed delete the mark stays, and a
  // later call tries again.
  ctx.newView = false;
}

ResultCommands::ResultCommands(ViewContext& ctx, rt::Window& w, rt::ULong reportID) : ctx_(ctx), w_(w), reportID_(reportID) {
  rt::Control& rows = list(w);
  // Alerted keys reach take() as AlertKey events. The plain, Ctrl and Ctrl+Shift clicks drive the
  // header sort and the double click opens the drill-down; Shift with a click is alerted too, but
  // take() does nothing with it.
  for (int key : {rt::key::MouseLeft, rt::key::Ctrl + rt::key::MouseLeft, rt::key::Ctrl + rt::key::Shift + rt::key::MouseLeft,
                  rt::key::Shift + rt::key::MouseLeft, rt::key::MouseLeft2})
    rows.alert(key);
  w.control("?PRINT").alert(rt::key::MouseRight);
  w.alert(rt::key::CtrlC);
  spell_.Init(w);
}

bool ResultCommands::take(const rt::Event& e) {
  if (e.is(rt::ev::CloseDown)) {
    // The close protocol of the suite's windows: a window busy with work closes when it is done.
    if (kesdata::WE_CantCloseNow != 0) kesdata::WE_MustClose = 1;
    else {
      kesdata::GLOBALRESPONSE = 2;
      // The event is posted, so it comes back through take() and the CloseWindow branch below does
      // the clean-up. Cancel and OK end the same way.
      w_.post(rt::ev::CloseWindow);
    }
    return true;
  }
  if (e.is(rt::ev::CloseWindow)) {
    // This also runs after OK, where ViewSaved is already set and the call changes nothing.
    discardUnsavedNewView(ctx_);
    return true;
  }
  // The spell checker must see the event before the AlertKey branch, which reports every alerted
  // key as handled and would swallow F7.
  if (spell_.TakeEvent(w_, e)) return true;
  if (e.is(rt::ev::AlertKey)) {
    if (e.on("?LIST1")) {
      // A double click is turned into a press of the View button, so both take one path to
      // drillDown.
      if (e.keyCode == rt::key::MouseLeft2) w_.post(rt::ev::Accepted, "?VIEW");
      else if (e.keyCode != rt::key::Shift + rt::key::MouseLeft) headerClick(e.keyCode);
    } else if (e.on("?PRINT") && e.keyCode == rt::key::MouseRight) {
      printChoice();
    } else if (e.keyCode == rt::key::CtrlC) {
      confirmCopyToClipboard(ctx_);
    }
    return true;
  }
  if (!e.is(rt::ev::Accepted)) return false;
  if (e.on("?DEFAULTFONT")) restoreFont();
  else if (e.on("?FONT")) changeFont();
  else if (e.on("?SENDTO")) sendTo();
  else if (e.on("?EDIT")) modifyView();
  else if (e.on("?OK")) ok();
  else if (e.on("?CANCEL")) w_.post(rt::ev::CloseWindow);
  else if (e.on("?HELP")) help();
  else if (e.on("?PRINT")) print();
  else if (e.on("?EXPORT")) exportView();
  else if (e.on("?RESETSORT")) resetSort();
  else if (e.on("?VIEW")) drillDown(ctx_);
  else if (e.on("?COPYTOCLIPBOARD")) confirmCopyToClipboard(ctx_);
  else if (e.on("?EXCEL")) openWithSpreadsheet(ctx_);
  else return false;
  return true;
}

void ResultCommands::restoreFont() {
  if (viewProtected()) return showNotViewOwner();
  // The old size is kept before the header changes, because scaleColumnWidths reads the new one
  // from the header.
  const long oldSize = CRH.FontSize;
  // The list shows size 9; the header stores 8, the size the printed report is laid out in.
  list(w_).font = {"Segoe UI", 9, 0, 400};
  CRH.Typeface = "Segoe UI";
  CRH.FontSize = 8;
  CRH.FontColor = 0;
  CRH.FontStyle = 400;
  if (CRH.FontSize != oldSize) scaleColumnWidths(ctx_, oldSize);
  w_.display();
}

void ResultCommands::changeFont() {
  if (viewProtected()) return showNotViewOwner();
  const long oldSize = CRH.FontSize;
  // The dialog starts from the header's font, not the list's: after Restore Font it opens at 8
  // although the list shows 9.
  rt::TextFont font{CRH.Typeface.clip(), static_cast<int>(CRH.FontSize), CRH.FontColor, static_cast<int>(CRH.FontStyle)};
  // When the dialog gives no font, header and list stay as they are, the size is unchanged and no
  // width is scaled.
  if (rt::chooseFont(kFontDialogTitle, font, CRH.Typeface.width)) {
    CRH.Typeface = font.name;
    CRH.FontSize = font.size;
    CRH.FontColor = static_cast<rt::Long>(font.color);
    CRH.FontStyle = font.style;
    list(w_).font = font;
  }
  if (CRH.FontSize != oldSize) scaleColumnWidths(ctx_, oldSize);
  w_.display();
}

void ResultCommands::sendTo() {
  kesdata::SendToWindowParametersType p;
  p.Version = 3;
  // The Send To window gets the address of DataQueue itself, so it works on the rows in their
  // present order, totals row included.
  p.Q = &rw().DataQueue;
  p.ListControl = kListControl;
  p.Header = rw().LocalReportTitle.clip();
  p.TotalFontStyle = 700;
  p.TotalFontSize = 12;
  p.TotalFontFGColor = 0x800000;
  p.TotalFontBGColor = 0xF0F0F0;
  p.TotalLines = 1;
  p.SubtotalFontStyle = 400;
  p.SubtotalFontSize = 10;
  p.SubtotalFontFGColor = 0x800000;
  p.SubtotalFontBGColor = 0xC0FFFF;
  p.SubtotalLines = 1;
  kesdata::SENDTO_WINDOW(p);
}

void ResultCommands::modifyView() {
  if (viewProtected()) return showNotViewOwner();
  ReportWriterState& st = rw();
  saveColumnWidths(ctx_);
  // Both answers are cleared before the call, so that one left from an earlier definition is not
  // taken for this one's.
  st.DefinitionAccepted = 0;
  st.DefinitionResult = 0;
  if (!abc::callExport(kDefinitionExport)) return;
  // The definition window read the filter elements and wrote its own: what it showed last is what this
  // window shows and saves.
  TakeElementsRead(ctx_.definitionRead, reportID_);
  int request = st.DefinitionResult;
  // The first accepted definition after a stored view opened always rebuilds.
  if (ctx_.ForceRebuild) {
    ctx_.ForceRebuild = false;
    request = 1;
  }
  if (st.DefinitionAccepted == 0) request = 0;
  // Request 1 builds the view again. Request 2 keeps the rows and only puts them in the new order,
  // which is much less work. Any other value leaves rows and headers alone.
  if (request == 1) {
    buildView(ctx_);
  } else if (request == 2) {
    ctx_.SortString = buildSortOrder();
    sortKeepingTotalsLast(ctx_.SortString);
    markHeaders();
    // Running totals depend on the order of the rows, so they are computed after the sort, here
    // and in the other commands that sort.
    computeRunningTotals(ctx_);
    w_.display();
  }
  // The definition window may have changed the sort levels, so the option is decided again.
  showSubtotalsOnlyOption(w_);
  st.DefinitionResult = 0;
}

void ResultCommands::ok() {
  // The title is tested before anything is stored; without one the window stays open with the
  // title entry selected.
  if (rw().LocalReportTitle.blank()) {
    rt::message("Please supply a report title.", "No Report Title", rt::icon::Exclamation);
    w_.select("?LOCALREPORTTITLE");
    return;
  }
  saveColumnWidths(ctx_);
  rt::Status stored;
  {
    WaitCursor wait;
    // The buffer holds what the definition window and this window set on the header (owner, filter
    // type, print settings, fonts, subtotals only); the save keeps it. Only a buffer that moved to
    // another row is read again.
    if (CRH.ReportID != reportID_) ReadStoredView(reportID_);
    // A new view's header is the user's from the save on.
    const abc::RecordInForm::Saving saving(ctx_.newViewHeader.get());
    stored = StoreViewDefinition(ctx_.definitionRead);
  }
  // After a failed save the window stays open and ViewSaved stays unset, so closing it still
  // discards a new view.
  if (!stored.ok()) return;
  // This must be set before the CloseWindow event is handled, since discardUnsavedNewView would
  // otherwise delete the view just stored.
  ctx_.ViewSaved = true;
  w_.post(rt::ev::CloseWindow);
}

void ResultCommands::print() {
  // The title typed in the window lives in LocalReportTitle and is copied to the header for the
  // print; nothing is stored in the file here.
  CRH.ReportTitle = rw().LocalReportTitle;
  saveColumnWidths(ctx_);
  markGroupBreaks(ctx_);
  abc::callExport(kPrintExport, PrintHandOver{ctx_.PayrollRowsWithheld, ctx_.PayrollAmountsWithheld});
  // Printing directly holds for one run only: printChoice sets 0, and this puts the preview back
  // for the next press of Print.
  if (kesdata::GLO_PRINTPREVIEW == 0) kesdata::GLO_PRINTPREVIEW = 1;
}

void ResultCommands::printChoice() {
  switch (rt::popup("&Preview the Report to Screen|Print Report Directly to Default Printer|Cancel")) {
    case 1:
      w_.post(rt::ev::Accepted, "?PRINT");
      break;
    case 2:
      // The flag is set before the event is posted, as print() runs only when that event comes
      // back through take().
      kesdata::GLO_PRINTPREVIEW = 0;
      w_.post(rt::ev::Accepted, "?PRINT");
      break;
    default:
      break;
  }
}

void ResultCommands::exportView() {
  abc::callExport(kExportSettingsExport);
  w_.display();
}

void ResultCommands::resetSort() {
  sortKeepingTotalsLast(ctx_.SortString);
  auto& used = rw().UsedQueue;
  // The columns go back to their defined order too, and the list layout is then built again from
  // the queue in that order.
  used.sort(&UsedQueueRecord::UQOrder);
  // This is viewProtected() turned round: only a locked view of another user gets false.
  const bool resizable = CRH.UserID == kesdata::USERID.clipped() || CRH.Locked == 0;
  ListLayout layout = buildListLayout(used.rows().copy(), resizable);
  // Format and field numbers must both be in the context before showListLayout, which reads them
  // from there.
  ctx_.ListFormat = std::move(layout.format);
  ctx_.fieldNumbers = std::move(layout.fieldNumbers);
  showListLayout(ctx_);
  markSortHeaders(ctx_);
  computeRunningTotals(ctx_);
  w_.display();
}

void ResultCommands::headerClick(int key) {
  const rt::Control& rows = list(w_);
  if (rows.mouseDownRow != 0 || rows.mouseDownZone != rt::listzone::Header) return;  // a data row: selected only
  // The owner rule is tested only after the click is known to be on a header, so selecting rows in
  // a protected view brings no message.
  if (viewProtected()) {
    rt::message("This view was created by " + creatorName() + " and can only be modified by the user who " +
                    "created it.  If you wish to make changes, try making a copy of this view first.",
                kCannotSortCaption, rt::icon::Information);
    return;
  }
  const auto& used = rw().UsedQueue;
  const int column = rows.mouseDownField;
  // The long-text column and the empty column after the last have no DataQueue slot to sort by.
  if (column < 1 || static_cast<std::size_t>(column) > used.records()) return;
  if (!isTextSlot(used.row(static_cast<std::size_t>(column)).DataQPointer) &&
      !isNumberSlot(used.row(static_cast<std::size_t>(column)).DataQPointer))
    return;
  WaitCursor wait;
  HeaderClick kind = HeaderClick::Plain;
  if (key == rt::key::Ctrl + rt::key::MouseLeft) kind = HeaderClick::AddLevel;
  else if (key == rt::key::Ctrl + rt::key::Shift + rt::key::MouseLeft) kind = HeaderClick::RemoveLevel;
  headerSort_.click(kind, column);
  // Header keys are column numbers, while the sort works on DataQueue slots, so each column is
  // translated through its DataQPointer.
  const std::string text = headerSort_.sortText([&used](int c) { return used.row(static_cast<std::size_t>(c)).DataQPointer; });
  // When the last header key has been removed, the view's own sort comes back. An empty text would
  // give the builder's order instead.
  sortKeepingTotalsLast(headerSort_.empty() ? ctx_.SortString : text);
  computeRunningTotals(ctx_);
  markHeaders();
  w_.display();
}

// The headers: the header-click keys when there are any, else the view's own sort levels.
void ResultCommands::markHeaders() {
  if (headerSort_.empty()) return markSortHeaders(ctx_);
  const auto& used = rw().UsedQueue.rows();
  ctx_.headers = buildHeaders(used.copy(), {});
  for (std::size_t i = 0; i < used.size() && i < ctx_.headers.size(); ++i) {
    // The header sort counts columns from one, so index 0 here is its column 1. A column without a
    // mark keeps the header built above.
    const std::string mark = headerSort_.mark(static_cast<int>(i + 1));
    if (!mark.empty()) ctx_.headers[i] = used[i].UQColumnName.clip() + mark;
  }
  showHeaders(ctx_);
}

void ResultCommands::help() { kits::ShowHelpTopic(w_.helpTopic); }

}  // namespace kesm2
