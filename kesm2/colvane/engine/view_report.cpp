// The ViewReport window procedure: Init by mode, the rights of the user, the loop over the commands.
#include "kesm2/colvane/engine/view_report.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>

#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/build_view.h"
#include "kesm2/colvane/engine/result_commands.h"
#include "kesm2/colvane/engine/result_list.h"
#include "kesm2/colvane/engine/view_columns.h"
#include "kesm2/colvane/engine/view_context.h"
#include "kesm2/colvane/engine/view_save.h"
#include "kesm2/colvane/library/filter_elements.h"
#include "kesm2/colvane/library/view_actions.h"
#include "kesm2/colvane/library/view_rights.h"
#include "kesm2/colvane/state/report_writer_exports.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/call_export.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/kesdata/user_record.h"
#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/operator.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {
namespace {

using kesdata::CRH;
using kesdata::CRHEADER_DECL;

const ReportWriterExport kViewReportExport{"VIEWREPORT@F", ViewReport, "Colvane result window: a view's rows, totals and sort"};

constexpr const char* kViewDefinitionExport = "SELECTREPORTFIELDS@F";

// The user's rights, read once by the payroll rights rule that the module windows keep too: a user
// without a USERFILE row has neither the payroll-amounts nor the executive right (and no other user's
// record is looked at).
void readRights(ViewContext& ctx) {
  const kesdata::UserRecord me = kesdata::userRecord(kesdata::USERID.view());
  kesdata::USR = me.row;  // the print reads the user's row (cleared without one)
  const kesdata::PayrollRights rights = kesdata::payrollRights(me);
  ctx.HidePayrollAmounts = !rights.amounts;
  ctx.HideExecutives = !rights.executives;
  ctx.PayrollAmountsWithheld = false;
}

// Calls the definition window; false (with a message) when it is not there.
bool runDefinitionWindow() { return abc::callExport(kViewDefinitionExport); }

// Insert mode: a new header row, then the definition window. False when the window is to close.
bool startNewView(ViewContext& ctx) {
  ReportWriterState& st = rw();
  rt::CLEAR(CRHEADER_DECL);
  st.LocalReportTitle.clear();
  st.LocalFilter.clear();
  st.UsedQueue.free();
  st.SortQueue.free();
  CRH.ReportType = rt::sub(kesdata::REPORTFILTER.view(), 1, 30);
  CRH.Typeface = "Segoe UI";
  CRH.FontSize = 9;
  CRH.FontColor = 0;
  CRH.FontStyle = 400;
  rt::AUTOINC(CRHEADER_DECL);
  if (rt::ErrorCode()) {
    rt::message(rt::fileErrorMessage("Autoincrementing", CRHEADER_DECL));
    return false;
  }
  // The header is the window's own until its OK: held on file, where no other station lists or opens it.
  ctx.newViewHeader = std::make_unique<abc::RecordInForm>(CRHEADER_DECL, nullptr, abc::RecordInForm::Written::AtOnce);
  if (const rt::Status added = ctx.newViewHeader->AddAtOnce(); !added.ok()) {
    if (!added.said()) rt::message(added.message);
    return false;
  }
  ctx.newView = true;
  ctx.newViewID = CRH.ReportID;
  ctx.definitionRead.header = rt::recordAsRead(CRHEADER_DECL);
  st.DefinitionResult = 0;
  const bool shown = runDefinitionWindow();
  // The elements the definition window wrote and showed last are the view's as read.
  TakeElementsRead(ctx.definitionRead, ctx.newViewID);
  if (!shown || st.DefinitionResult == 0) {
    discardUnsavedNewView(ctx);
    return false;
  }
  buildView(ctx);
  return true;
}

// Init by mode; false when the window is to close at once.
bool initView(ViewContext& ctx, rt::Window& w) {
  ReportWriterState& st = rw();
  readRights(ctx);
  st.UsedQueue.free();
  st.SortQueue.free();
  const std::string mode = st.ViewMode.clip();
  ctx.reportType = reportTypeByName(kesdata::REPORTFILTER.view());
  if (mode == "V" || mode == "C") {
    ctx.ForceRebuild = true;
    ReadStoredView(CRH.ReportID);
    ctx.definitionRead.header = rt::recordAsRead(CRHEADER_DECL);
    TakeElementsRead(ctx.definitionRead, CRH.ReportID, true);
    st.LocalReportTitle = CRH.ReportTitle;
    st.LocalFilter = CRH.Filter;
    if (!loadViewColumns(CRH.ReportID, kesdata::REPORTFILTER.view())) return false;
    w.font.name = CRH.Typeface.clip();
    w.font.size = CRH.FontSize;
  }
  // A view kept as filter elements shows the filter they make (the definition window writes it the
  // same way); a read error leaves the stored filter and says why.
  if (mode == "V" && CRH.FilterType == 1) {
    if (const rt::Status problem = BuildFilterFromLimits(); !problem.ok()) rt::message(problem.message);
  }
  ctx.ViewSaved = false;
  if (mode == "C") {
    buildListFormat(ctx);
    st.PresetDefinitionChanged = 1;
    w.post(rt::ev::Accepted, kModifyViewControl);
  } else if (mode == "V") {
    buildView(ctx);
  } else if (mode == "I") {
    if (!startNewView(ctx)) return false;
  }
  showSubtotalsOnlyOption(w);
  return true;
}

// The stored views the user may open, by number and title, for the person who named none of them: "|The
// stored views: 1 Active Jobs (Job Listing), ...". A view of a report type the user has no right to is
// left out: not even its title is shown to the user it is withheld from.
std::string storedViews() {
  std::string list;
  bool withheld = false;
  std::map<std::string, bool, std::less<>> mayOpen;  // by report type: one look-up of the right each
  rt::Scan views(kesdata::CRH_Key::KeyReportID);
  while (views.next()) {
    if (!ViewOnFile(CRH)) continue;
    const std::string type = CRH.ReportType.clip();
    auto right = mayOpen.find(type);
    if (right == mayOpen.end()) right = mayOpen.emplace(type, CheckReportTypeAccess(type)).first;
    if (!right->second) {
      withheld = true;
      continue;
    }
    list += (list.empty() ? "" : ", ") + std::to_string(CRH.ReportID) + " " + CRH.ReportTitle.clip() + " (" + type + ")";
  }
  if (views.failed()) return "|" + views.message("Reading");
  if (list.empty())
    return withheld ? "|This user has no right to the report types of this company's stored views."
                    : "|This company has no stored views.";
  return std::string(withheld ? "|The stored views this user may open: " : "|The stored views: ") + list + ".|Name one by its number in GLOBALREPORTLIMIT (a script's \"globals\").";
}

void runWindow() {
  ReportWriterState& st = rw();
  // Run directly (the host): the view GLOBALREPORTLIMIT, as the view library would hand it over.
  const bool direct = st.ViewMode.blank();
  if (direct) {
    abc::FilesInUse files{&CRHEADER_DECL};
    if (kesdata::GLOBALREPORTLIMIT == 0 || !ReadStoredView(kesdata::GLOBALREPORTLIMIT)) {
      rt::message("No view is chosen: GLOBALREPORTLIMIT names no stored view." + storedViews(), "Colvane",
                  rt::icon::Exclamation);
      return;
    }
    kesdata::REPORTFILTER = CRH.ReportType.clipped();
  }
  // Every door to a view's rows ends here (the view library, the one-type browse, a favourite, a run by
  // name): the user's right to the type handed over and to the view's own type, before anything opens.
  const std::string mode = direct ? "V" : st.ViewMode.clip();
  const bool storedView = mode == "V" || mode == "C";
  if (!ConfirmViewAccess(kesdata::REPORTFILTER.view(), storedView ? CRH.ReportType.view() : std::string_view{}))
    return;
  if (direct) {
    st.ViewMode = "V";
    BuildAvailableQueue();
    st.DataQueue.free();
  }
  abc::FilesInUse files{&CRHEADER_DECL, &kesdata::CRDETAIL_DECL};
  ViewContext ctx;
  std::unique_ptr<rt::Window> window = makeResultWindow(ctx, "Colvane - " + kesdata::REPORTFILTER.clip());
  rt::Window& w = *window;
  ctx.window = &w;
  kesdata::GLOBALREQUEST = 0;
  kesdata::GLOBALRESPONSE = 0;
  w.open();
  try {
    const bool go = initView(ctx, w);
    const rt::ULong id = CRH.ReportID;
    if (!go) w.post(rt::ev::CloseWindow);
    ResultCommands commands(ctx, w, id);
    while (auto e = w.accept()) commands.take(*e);
  } catch (...) {
    // The run ended with the window open (the operator's end of input or "quit", a script step that
    // failed or ran out, an error no command caught): the window goes as by its close box, and so does a
    // new view never saved. A failure of that clean-up cannot be answered any more; the run's own end
    // goes on up.
    try {
      discardUnsavedNewView(ctx);
    } catch (...) {
    }
    ctx.window = nullptr;
    throw;
  }
  ctx.window = nullptr;
}

}  // namespace

void ViewReport() {
  try {
    runWindow();
  } catch (const rt::ScriptFailure&) {
    throw;  // the operator's own failure ends the run
  } catch (const rt::RunEnded&) {
    throw;
  } catch (const std::exception& e) {
    rt::message(std::string("The view could not be shown: ") + rt::windowFailed(e, "Colvane"), "Colvane",
                rt::icon::Exclamation);
  }
}

}  // namespace kesm2
