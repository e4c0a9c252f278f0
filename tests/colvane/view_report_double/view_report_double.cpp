// A recording double of the result window for the tests of its callers: call log, loading of a stored
// view, new-view header, its window; the store step is the real one.
#include "tests/colvane/view_report_double/view_report_double.h"

#include "kesm2/colvane/engine/view_columns.h"
#include "kesm2/colvane/engine/view_save.h"
#include "kesm2/colvane/library/view_actions.h"

#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/scan.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using kesdata::CRD;
using kesdata::CRDETAIL_DECL;
using kesdata::CRH;
using kesdata::CRHEADER_DECL;

thread_local std::vector<ViewReportCall> callLog;
thread_local ViewReportDefinition definitionHook;


// Fills UsedQueue and SortQueue from the view's CRDETAIL rows as the result window does; false (the
// message shown) when the columns could not be read whole.
bool loadView(rt::ULong reportID) {
  ReportWriterState& st = rw();
  st.UsedQueue.free();
  st.SortQueue.free();
  st.LocalReportTitle = CRH.ReportTitle;
  st.LocalFilter = CRH.Filter;
  const bool whole = loadViewColumns(reportID, kesdata::REPORTFILTER.view());
  st.UsedQueue.sort(&UsedQueueRecord::UQOrder);
  return whole;
}

// Starts a new view: a header row with the new-view values; "" or the message shown.
std::string insertNewHeader() {
  rt::CLEAR(CRHEADER_DECL);
  CRH.ReportType = kesdata::REPORTFILTER.clipped();
  CRH.Typeface = "Segoe UI";
  CRH.FontSize = 9;
  CRH.FontColor = 0;
  CRH.FontStyle = 400;
  rt::AUTOINC(CRHEADER_DECL);
  if (rt::ErrorCode()) return rt::fileErrorMessage("Autoincrementing", CRHEADER_DECL);
  if (abc::access(CRHEADER_DECL).TryInsert() != abc::LevelBenign) return rt::fileErrorMessage("Inserting", CRHEADER_DECL);
  return "";
}

// The double's window: the title entry, the columns as the list's headings, Accept and Close.
bool runWindow(ViewReportCall& call, bool definable, ViewDefinitionRead& headerRead) {
  ReportWriterState& st = rw();
  rt::Window w(call.windowTitle);
  w.icon = "Colvane.ico";
  w.add(rt::ControlKind::Entry, "?LocalReportTitle").use = rt::ref(st.LocalReportTitle);
  rt::Control& list = w.add(rt::ControlKind::List, "?List");
  std::string format;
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
      const rt::Status stored = StoreViewDefinition(headerRead);
      if (stored.ok()) {
        accepted = true;
        call.stored = true;
        break;
      }
      call.message = stored.message;
    }
  }
  return accepted;
}

}  // namespace

const std::vector<ViewReportCall>& viewReportLog() { return callLog; }
void clearViewReportLog() { callLog.clear(); }
void setViewReportDefinition(ViewReportDefinition hook) { definitionHook = std::move(hook); }

ViewReportDoubleInstalled::ViewReportDoubleInstalled() {
  if (const rt::ExportInfo* real = rt::findExport("VIEWREPORT@F")) {
    saved_ = real->procedure;
    summary_ = real->summary;
    rt::unregisterExport("VIEWREPORT@F");
  }
  rt::registerExport("VIEWREPORT@F", ViewReportDouble, "Colvane result window (test double: records its calls)");
}

ViewReportDoubleInstalled::~ViewReportDoubleInstalled() {
  rt::unregisterExport("VIEWREPORT@F");
  if (saved_) rt::registerExport("VIEWREPORT@F", saved_, summary_);
}

void ViewReportDouble() {
  ReportWriterState& st = rw();
  ViewReportCall call;
  call.viewMode = st.ViewMode.clip();
  call.selectFieldsMode = st.SelectFieldsMode.clip();
  call.reportFilter = kesdata::REPORTFILTER.clip();
  call.windowTitle = "Colvane - " + call.reportFilter;
  call.availableRows = st.AvailableQueue.records();
  call.dataRows = st.DataQueue.records();
  abc::FilesInUse files{&CRHEADER_DECL, &CRDETAIL_DECL};
  const bool isNew = call.viewMode == "I";
  const bool definable = isNew || call.viewMode == "C";
  ViewDefinitionRead headerRead;  // the view as this window read or added it
  if (isNew) {
    call.message = insertNewHeader();
    if (!call.message.empty()) {
      rt::message(call.message);
      callLog.push_back(call);
      return;
    }
    headerRead.header = rt::recordAsRead(CRHEADER_DECL);
    st.UsedQueue.free();
    st.SortQueue.free();
    st.LocalReportTitle = "";
    st.LocalFilter = "";
  } else {
    ReadStoredView(CRH.ReportID);
    headerRead.header = rt::recordAsRead(CRHEADER_DECL);
    TakeElementsRead(headerRead, CRH.ReportID, true);
    if (!loadView(CRH.ReportID)) {
      // A view read in part is neither shown nor stored back: storing it would drop the columns not read.
      call.message = rt::Error();
      callLog.push_back(call);
      return;
    }
  }
  call.reportID = CRH.ReportID;
  call.usedRows = st.UsedQueue.records();
  call.sortRows = st.SortQueue.records();

  if (definitionHook) {
    if (definable) {
      st.DefinitionResult = 0;
      call.accepted = definitionHook();
      if (call.accepted) {
        ReadStoredView(call.reportID);
        const rt::Status stored = StoreViewDefinition(headerRead);
        call.message = stored.message;
        call.stored = stored.ok();
        call.accepted = call.stored;
      }
    }
  } else if (const rt::ExportInfo* definition = rt::findExport("SELECTREPORTFIELDS@F"); definable && definition) {
    // The definition window comes first; the result window shows a definition that was accepted.
    st.DefinitionResult = 0;
    st.DefinitionAccepted = 0;
    if (!isNew) st.PresetDefinitionChanged = 1;
    definition->procedure();
    TakeElementsRead(headerRead, call.reportID);
    if (st.DefinitionAccepted == 1) {
      const rt::Status stored = StoreViewDefinition(headerRead);
      call.message = stored.message;
      call.stored = stored.ok();
      call.accepted = call.stored;
    }
    if (call.accepted || !isNew) runWindow(call, false, headerRead);
  } else {
    call.accepted = runWindow(call, definable, headerRead);
  }
  if (isNew && !call.accepted && ReadStoredView(call.reportID)) {
    abc::relate(CRHEADER_DECL).TryDelete();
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
