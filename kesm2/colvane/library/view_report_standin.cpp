// The ViewReport stand-in: call log, loading of a stored view, new-view header, store step, its window.
#include "kesm2/colvane/library/view_report_standin.h"

#include <cctype>

#include "kesm2/colvane/library/definition_dialogs.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/errors.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using kesdata::CRD;
using kesdata::CRDETAIL_DECL;
using kesdata::CRH;
using kesdata::CRHEADER_DECL;

// Grows by one entry per ViewReport call on this thread, on the early returns after a failed
// insert or read as well as at the normal end.
thread_local std::vector<ViewReportCall> callLog;
// While set, it stands in for both the definition window and the result window of this thread's
// ViewReport calls.
thread_local ViewReportDefinition definitionHook;

// Constructed with the program's static objects, so that ViewReport can be reached by its exported
// name.
const rt::ExportRegistrar kExport{"VIEWREPORT@F", ViewReport, "Colvane result window (stand-in: records its calls)"};

// The current CRHEADER row read again by its ReportID, so that PUT and DELETE act on it.
bool rereadHeader(rt::ULong reportID) {
  // The number comes in by value, so a caller may pass CRH.ReportID itself although the buffer is
  // cleared here. Unsaved changes in CRH are lost; StoreViewDefinition copies them aside first.
  rt::CLEAR(CRHEADER_DECL);
  CRH.ReportID = reportID;
  rt::GET(kesdata::CRH_Key::KeyReportID);
  return rt::ErrorCode() == 0;
}

// Fills UsedQueue and SortQueue from the view's CRDETAIL rows, giving each column a fresh slot; "" or the
// message of a failed read.
std::string loadView(rt::ULong reportID) {
  ReportWriterState& st = rw();
  st.UsedQueue.free();
  st.SortQueue.free();
  // Title and filter come from the header buffer, so the view's header must be current before this
  // runs.
  st.LocalReportTitle = CRH.ReportTitle;
  st.LocalFilter = CRH.Filter;
  // Slots are handed out in scan order, before the queue is sorted: text columns count up from 1,
  // the others from 21. Columns with user pictures "@s20", "@n8" and "@s5" get 1, 21 and 2.
  int nextText = 1, nextNumber = 21;
  rt::CLEAR(CRDETAIL_DECL);
  CRD.ReportID = reportID;
  rt::Scan columns(kesdata::CRD_Key::KeyReportID, 1);
  while (columns.next()) {
    // UQAVSort is set only when a catalogue row matches, so without the clearing a column could
    // keep the value of the one before it.
    clearQueueBuffer(st.UsedQueue);
    auto& u = st.UsedQueue.buf;
    u.UQColumnName = CRD.ColumnName;
    u.UQFieldName = CRD.FieldName;
    u.UQOrder = CRD.Order;
    u.UQFormula = CRD.Formula;
    u.UQPicture = CRD.Picture;
    u.UQJustification = CRD.Justification;
    u.UQDecimalPlaces = CRD.DecimalPlaces;
    u.UQTrueFalseType = CRD.TrueFalseType;
    u.UQWidth = CRD.Width;
    u.UQUserPicture = CRD.UserPicture;
    u.UQCase = CRD.CharCase;
    u.UQTotal = CRD.Total;
    u.UQRunning = CRD.RunningField;
    u.UQUserDef = CRD.UserDef;
    u.UQPageFeed = CRD.PageFeed;
    const std::string picture = CRD.UserPicture.clip();
    // The memo test looks at Picture and comes first; the text test looks at the second character
    // of UserPicture, in either case. A picture shorter than two characters counts as not text.
    if (CRD.Picture == "@s300") u.DataQPointer = kMemoSlot;
    else if (picture.size() > 1 && std::toupper(static_cast<unsigned char>(picture[1])) == 'S') u.DataQPointer = static_cast<rt::Byte>(nextText++);
    else u.DataQPointer = static_cast<rt::Byte>(nextNumber++);
    // The catalogue row the column came from leaves the available fields.
    for (std::size_t i = 1; i <= st.AvailableQueue.records(); ++i)
      if (st.AvailableQueue.row(i).AVFieldName == CRD.FieldName) {
        // AVSort is taken from the fetched row before that row is removed. The search stops there,
        // since the removal shifts the rows behind it.
        st.AvailableQueue.get(i);
        u.UQAVSort = st.AvailableQueue.buf.AVSort;
        st.AvailableQueue.remove();
        break;
      }
    st.UsedQueue.add();
    const std::string sortId = CRD.SortID.clip();
    // SortID is a sign followed by the sort position: "-3" gives SQSign "-" and SQSort 3. Anything
    // shorter than two characters means the column is not sorted.
    if (sortId.size() >= 2) {
      clearQueueBuffer(st.SortQueue);
      auto& s = st.SortQueue.buf;
      s.SQSign = sortId.substr(0, 1);
      // Despite its name this holds the column name; StoreViewDefinition pairs the sort row with
      // its column by it.
      s.SQFieldName = CRD.ColumnName;
      s.SQHeading = CRD.Heading ? "H" : "";
      s.SQSubtotal = CRD.Subtotal ? "S" : "";
      s.SQPageFeed = CRD.PageFeed ? "P" : "";
      s.SQSort = static_cast<rt::Byte>(std::atoi(sortId.c_str() + 1));
      st.SortQueue.add();
    }
  }
  // The scan follows the ReportID key, so the display order and the sort priority are established
  // only here.
  st.UsedQueue.sort(&UsedQueueRecord::UQOrder);
  st.SortQueue.sort(&SortQueueRecord::SQSort);
  return columns.message("Reading");
}

// Starts a new view: a header row with the new-view values; "" or the message shown.
std::string insertNewHeader() {
  rt::CLEAR(CRHEADER_DECL);
  CRH.ReportType = kesdata::REPORTFILTER.clipped();
  CRH.Typeface = "Segoe UI";
  CRH.FontSize = 9;
  CRH.FontColor = 0;
  CRH.FontStyle = 400;
  // The row goes on file before any definition is made, so that the view has its number;
  // ViewReport deletes it again when the definition is not accepted.
  rt::AUTOINC(CRHEADER_DECL);
  if (rt::ErrorCode()) return rt::fileErrorMessage("Autoincrementing", CRHEADER_DECL);
  rt::ADD(CRHEADER_DECL);
  if (rt::ErrorCode()) return rt::fileErrorMessage("Inserting", CRHEADER_DECL);
  return "";
}

// The stand-in window: the title entry, the columns as the list's headings, Accept and Close.
bool runWindow(ViewReportCall& call, bool definable) {
  ReportWriterState& st = rw();
  rt::Window w(call.windowTitle);
  w.icon = "Colvane.ico";
  // The entry edits the shared title directly, which is where StoreViewDefinition reads it.
  w.add(rt::ControlKind::Entry, "?LocalReportTitle").use = rt::ref(st.LocalReportTitle);
  rt::Control& list = w.add(rt::ControlKind::List, "?List");
  std::string format;
  // Each column adds one piece with its name as heading: a column "City" gives
  // "60L(2)|M~City~@s20@".
  for (const auto& u : st.UsedQueue.rows()) format += "60L(2)|M~" + u.UQColumnName.clip() + "~@s20@";
  if (!format.empty()) list.setFormat(format);
  rt::Control& accept = w.add(rt::ControlKind::Button, "?Accept", "&Accept Definition");
  accept.hidden = !definable;
  w.add(rt::ControlKind::Button, "?Close", "&Close");
  bool accepted = false;
  while (auto e = w.accept()) {
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on("?Close")) break;
    if (e->on("?Accept")) {
      std::string message = StoreViewDefinition();
      if (message.empty()) {
        accepted = true;
        call.stored = true;
        break;
      }
      call.message = message;
    }
  }
  return accepted;
}

}  // namespace

// The reference is to the live log of the calling thread; a later ViewReport call may move its
// entries, so do not keep references to them.
const std::vector<ViewReportCall>& viewReportLog() { return callLog; }
void clearViewReportLog() { callLog.clear(); }
// The hook stays in force on this thread until replaced; an empty one brings the windows back.
void setViewReportDefinition(ViewReportDefinition hook) { definitionHook = std::move(hook); }

// Writes the title, filter, queues and header buffer back to the view whose ReportID is in CRH, as
// one transaction. A returned message has already been shown, so callers only record it.
std::string StoreViewDefinition() {
  ReportWriterState& st = rw();
  if (st.LocalReportTitle.blank()) {
    rt::message("Please supply a report title.", "No Report Title");
    return "Please supply a report title.";
  }
  abc::FilesInUse files{&CRHEADER_DECL, &CRDETAIL_DECL};
  const rt::ULong reportID = CRH.ReportID;
  rt::LOGOUT(5, {&CRHEADER_DECL, &CRDETAIL_DECL});
  if (rt::ErrorCode()) {
    std::string message = rt::fileErrorMessage("Saving", CRHEADER_DECL);
    rt::message(message);
    return message;
  }
  // The message is built by the caller before the rollback runs, so it tells of the step that
  // failed and not of the rollback.
  auto fail = [](std::string message) {
    rt::ROLLBACK();
    rt::message(message);
    return message;
  };
  // Every column row of the view goes; the queue's rows replace them.
  rt::CLEAR(CRDETAIL_DECL);
  CRD.ReportID = reportID;
  rt::Scan columns(kesdata::CRD_Key::KeyReportID, 1);
  while (columns.next()) {
    rt::DELETE(CRDETAIL_DECL);
    if (rt::ErrorCode()) return fail(rt::fileErrorMessage("Deleting", CRDETAIL_DECL));
  }
  // A failed read ends the loop just as the last row does; unchecked, old columns could stay
  // beside the new ones.
  if (columns.failed()) return fail(columns.message("Deleting"));
  const std::string filter = st.LocalFilter.clip();
  const std::string title = st.LocalReportTitle.clip();
  // The header is written as the definition window left it (owner, lock, filter type, print settings).
  const auto edited = CRH;
  if (!rereadHeader(reportID)) return fail(rt::fileErrorMessage("Saving", CRHEADER_DECL));
  CRH = edited;
  CRH.Filter = filter;
  CRH.ReportTitle = title;
  CRH.ModifyDate = rt::today();
  rt::PUT(CRHEADER_DECL);
  if (rt::ErrorCode()) return fail(rt::fileErrorMessage("Saving", CRHEADER_DECL));
  for (const auto& u : st.UsedQueue.rows()) {
    // Clearing for each column keeps the sort fields of the previous one from reaching a column
    // that has no SortQueue row.
    rt::CLEAR(CRDETAIL_DECL);
    rt::AUTOINC(CRDETAIL_DECL);
    if (rt::ErrorCode()) return fail(rt::fileErrorMessage("Autoincrementing", CRDETAIL_DECL));
    CRD.ReportID = reportID;
    CRD.ColumnName = u.UQColumnName;
    CRD.FieldName = u.UQFieldName;
    CRD.Order = u.UQOrder;
    CRD.Formula = u.UQFormula;
    CRD.Picture = u.UQPicture;
    CRD.Justification = u.UQJustification;
    CRD.DecimalPlaces = u.UQDecimalPlaces;
    CRD.TrueFalseType = u.UQTrueFalseType;
    CRD.Width = static_cast<rt::UShort>(u.UQWidth);
    CRD.UserPicture = u.UQUserPicture;
    CRD.CharCase = u.UQCase;
    CRD.Total = u.UQTotal;
    CRD.DataQPointer = u.DataQPointer;
    CRD.RunningField = u.UQRunning;
    CRD.UserDef = u.UQUserDef;
    for (const auto& s : st.SortQueue.rows())
      if (s.SQFieldName == u.UQColumnName) {
        // The reverse of the split in loadView: sign "-" and position 3 are stored as "-3".
        CRD.SortID = s.SQSign.clip() + std::to_string(s.SQSort);
        CRD.Heading = s.SQHeading == "H";
        CRD.Subtotal = s.SQSubtotal == "S";
        CRD.PageFeed = s.SQPageFeed == "P";
        break;
      }
    rt::ADD(CRDETAIL_DECL);
    if (rt::ErrorCode()) return fail(rt::fileErrorMessage("Inserting", CRDETAIL_DECL));
  }
  rt::COMMIT();
  if (rt::ErrorCode()) {
    std::string message = rt::fileErrorMessage("Saving", CRHEADER_DECL);
    rt::message(message);
    return message;
  }
  rereadHeader(reportID);
  return "";
}

// Takes its input from shared state: ViewMode, AvailableQueue and, for a stored view, the ReportID
// in the CRHEADER buffer. It loads or creates the view, lets it be defined where the mode allows,
// stores an accepted definition and logs the outcome.
void ViewReport() {
  ReportWriterState& st = rw();
  ViewReportCall call;
  call.viewMode = st.ViewMode.clip();
  call.selectFieldsMode = st.SelectFieldsMode.clip();
  call.reportFilter = kesdata::REPORTFILTER.clip();
  call.windowTitle = "Colvane - " + call.reportFilter;
  // Counted before loadView takes the used columns out of the queue, so the log shows what the
  // caller supplied.
  call.availableRows = st.AvailableQueue.records();
  call.dataRows = st.DataQueue.records();
  abc::FilesInUse files{&CRHEADER_DECL, &CRDETAIL_DECL};
  const bool isNew = call.viewMode == "I";
  const bool definable = isNew || call.viewMode == "C";
  if (isNew) {
    call.message = insertNewHeader();
    if (!call.message.empty()) {
      rt::message(call.message);
      callLog.push_back(call);
      return;
    }
    // The queues and texts may still hold the view opened before; a new one starts empty.
    st.UsedQueue.free();
    st.SortQueue.free();
    st.LocalReportTitle = "";
    st.LocalFilter = "";
  } else {
    rereadHeader(CRH.ReportID);
    call.message = loadView(CRH.ReportID);
    if (!call.message.empty()) {
      // A view read in part is neither shown nor stored back: storing it would drop the columns not read.
      rt::message(call.message);
      callLog.push_back(call);
      return;
    }
  }
  // Kept because later steps overwrite the header buffer. The row counts below are likewise those
  // before any definition.
  call.reportID = CRH.ReportID;
  call.usedRows = st.UsedQueue.records();
  call.sortRows = st.SortQueue.records();

  if (definitionHook) {
    if (definable) {
      st.DefinitionResult = 0;
      call.accepted = definitionHook();
      if (call.accepted) {
        // Header changes made by the hook are dropped by this reread; only its title, filter and
        // queues are stored. The definition window's header changes are kept, as that path does
        // not reread.
        rereadHeader(call.reportID);
        call.message = StoreViewDefinition();
        call.stored = call.message.empty();
        // A definition that could not be stored counts as not accepted, so a new view's header is
        // removed below.
        call.accepted = call.stored;
      }
    }
  } else if (definable) {
    // The definition window comes first; the result window shows a definition that was accepted.
    st.DefinitionResult = 0;
    // Reset so that an acceptance left from an earlier call is not taken for this one.
    st.DefinitionAccepted = 0;
    if (!isNew) st.PresetDefinitionChanged = 1;
    SelectReportFields();
    if (st.DefinitionAccepted == 1) {
      call.message = StoreViewDefinition();
      call.stored = call.message.empty();
      call.accepted = call.stored;
    }
    // A stored view is shown even when its definition was dismissed; a new one only once it has
    // been stored. Either way the window offers no Accept button.
    if (call.accepted || !isNew) runWindow(call, false);
  } else {
    call.accepted = runWindow(call, definable);
  }
  // The reread makes the new header the current row for DELETE, and nothing is deleted when it can
  // no longer be read.
  if (isNew && !call.accepted && rereadHeader(call.reportID)) {
    rt::DELETE(CRHEADER_DECL);
    if (rt::ErrorCode()) {
      call.message = rt::fileErrorMessage("Deleting", CRHEADER_DECL);
      rt::message(call.message);
    } else {
      call.removed = true;
    }
  }
  callLog.push_back(call);
}

}  // namespace kesm2
