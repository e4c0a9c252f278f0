// The save step of a view definition.
#include "kesm2/colvane/engine/view_save.h"

#include <algorithm>

#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/classlib/window/record_refusal.h"
#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

using kesdata::CRD;
using kesdata::CRDETAIL_DECL;
using kesdata::CRH;
using kesdata::CRHEADER_DECL;

}  // namespace

bool ReadViewHeader(rt::ULong reportID) {
  rt::CLEAR(CRHEADER_DECL);
  CRH.ReportID = reportID;
  rt::GET(kesdata::CRH_Key::KeyReportID);
  return rt::ErrorCode() == 0;
}

namespace {

// The refusal of a save over a view another station saved or deleted since this window read it.
constexpr std::string_view kViewChangedText =
    "This record was changed by another station.||Your definition of the view is still shown: save it "
    "again to replace the other station's changes with it, or cancel to keep them.";

}  // namespace

rt::Status StoreViewDefinition(rt::RecordAsRead& headerRead) {
  ReportWriterState& st = rw();
  if (st.LocalReportTitle.blank()) {
    rt::message("Please supply a report title.", "No Report Title");
    return rt::Status::refused("Please supply a report title.");
  }
  abc::FilesInUse files{&CRHEADER_DECL, &CRDETAIL_DECL};
  const rt::ULong reportID = CRH.ReportID;
  rt::LOGOUT(5, {&CRHEADER_DECL, &CRDETAIL_DECL});
  if (rt::ErrorCode()) {
    rt::Status failure = rt::fileFailure("Saving", CRHEADER_DECL);
    rt::message(failure.message);
    return failure;
  }
  auto fail = [](rt::Status failure) {
    rt::ROLLBACK();
    rt::message(failure.message);
    return failure;
  };
  // The header first, written as the definition window left it (owner, lock, filter type, print settings)
  // over the header as this window read it: the store refuses it when another station saved the view since.
  const auto edited = CRH;
  rt::makeCurrent(CRHEADER_DECL, headerRead);
  if (!headerRead.valid() && !ReadViewHeader(reportID)) return fail(rt::fileFailure("Saving", CRHEADER_DECL));
  CRH = edited;
  CRH.Filter = st.LocalFilter.clip();
  CRH.ReportTitle = st.LocalReportTitle.clip();
  CRH.ModifyDate = rt::today();
  abc::access(CRHEADER_DECL).TryUpdate();
  if (const int code = rt::ErrorCode(); code == rt::kRecordChanged || code == rt::kRecordNotFound) {
    rt::ROLLBACK();
    const bool gone = code == rt::kRecordNotFound;
    if (!gone) {
      // The header on file is the one read from now on, the window's own definition kept in the buffer.
      rt::GET(CRHEADER_DECL, headerRead.position());
      if (rt::ErrorCode() == 0) headerRead = rt::recordAsRead(CRHEADER_DECL);
      CRH = edited;
    }
    const std::string text(gone ? abc::ErrorClass::TemplateText(abc::MsgRecordGone) : kViewChangedText);
    rt::message(text, abc::kRecordNotUpdatedCaption, rt::icon::Exclamation);
    return rt::Status::refused(text);
  }
  if (rt::ErrorCode()) return fail(rt::fileFailure("Saving", CRHEADER_DECL));
  // Every column row of the view goes; the queue's rows replace them.
  rt::CLEAR(CRDETAIL_DECL);
  CRD.ReportID = reportID;
  rt::Scan columns(kesdata::CRD_Key::KeyReportID, 1);
  while (columns.next()) {
    abc::access(CRDETAIL_DECL).TryDelete();
    if (rt::ErrorCode()) return fail(rt::fileFailure("Deleting", CRDETAIL_DECL));
  }
  if (columns.failed()) return fail(columns.status("Deleting"));
  for (const auto& u : st.UsedQueue.rows()) {
    rt::CLEAR(CRDETAIL_DECL);
    rt::AUTOINC(CRDETAIL_DECL);
    if (rt::ErrorCode()) return fail(rt::fileFailure("Autoincrementing", CRDETAIL_DECL));
    CRD.ReportID = reportID;
    CRD.ColumnName = u.UQColumnName;
    CRD.FieldName = u.UQFieldName;
    CRD.Order = u.UQOrder;
    CRD.Formula = u.UQFormula;
    CRD.Picture = u.UQPicture;
    CRD.Justification = u.UQJustification;
    CRD.DecimalPlaces = u.UQDecimalPlaces;
    CRD.TrueFalseType = u.UQTrueFalseType;
    // A width beyond the field's range is kept at its largest value, never wrapped to a narrow column.
    CRD.Width = static_cast<rt::UShort>(std::min<rt::ULong>(u.UQWidth, 65535));
    CRD.UserPicture = u.UQUserPicture;
    CRD.CharCase = u.UQCase;
    CRD.Total = u.UQTotal;
    CRD.DataQPointer = u.DataQPointer;
    CRD.RunningField = u.UQRunning;
    CRD.UserDef = u.UQUserDef;
    for (const auto& s : st.SortQueue.rows())
      if (s.SQFieldName == u.UQColumnName) {
        CRD.SortID = s.SQSign.clip() + std::to_string(s.SQSort);
        CRD.Heading = s.SQHeading == "H";
        CRD.Subtotal = s.SQSubtotal == "S";
        CRD.PageFeed = s.SQPageFeed == "P";
        break;
      }
    abc::access(CRDETAIL_DECL).TryInsert();
    if (rt::ErrorCode()) return fail(rt::fileFailure("Inserting", CRDETAIL_DECL));
  }
  rt::COMMIT();
  if (rt::ErrorCode()) {
    rt::Status failure = rt::fileFailure("Saving", CRHEADER_DECL);
    rt::message(failure.message);
    return failure;
  }
  if (ReadViewHeader(reportID)) headerRead = rt::recordAsRead(CRHEADER_DECL);
  return rt::Status::success();
}

}  // namespace kesm2
