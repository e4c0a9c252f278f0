// The save step of a view definition.
#include "kesm2/colvane/engine/view_save.h"

#include <algorithm>

#include "kesm2/colvane/library/filter_elements.h"
#include "kesm2/colvane/library/view_actions.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/classlib/window/record_refusal.h"
#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/crlimits.h"
#include "platform/kesdata/files/limlist.h"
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

namespace {

// The refusal of a save over a view another station saved or deleted since this window read it.
constexpr std::string_view kViewChangedText =
    "This record was changed by another station.||Your definition of the view is still shown: save it "
    "again to replace the other station's changes with it, or cancel to keep them.";

}  // namespace

void TakeElementsRead(ViewDefinitionRead& read, rt::ULong reportID, bool again) {
  ReportWriterState& st = rw();
  if (again || st.FilterElementsRead->reportID != reportID) {
    StoredFilterElements onFile;
    if (!ReadStoredElements(reportID, onFile).ok()) return;  // the save reads them again, and says a failure
    st.FilterElementsRead = sharedFilterElements(std::move(onFile));
  }
  read.elementsRead = read.elementsShown = st.FilterElementsRead;
}

rt::Status StoreViewDefinition(ViewDefinitionRead& read) {
  ReportWriterState& st = rw();
  if (st.LocalReportTitle.blank()) {
    rt::message("Please supply a report title.", "No Report Title");
    return rt::Status::refused("Please supply a report title.");
  }
  abc::FilesInUse files{&CRHEADER_DECL, &CRDETAIL_DECL, &kesdata::CRLIMITS_DECL, &kesdata::LIMLIST_DECL};
  const rt::ULong reportID = CRH.ReportID;
  // The elements shown are the view's: a window that read none of this view shows those on file.
  if (read.elementsShown->reportID != reportID) TakeElementsRead(read, reportID);
  rt::beginStepTransaction({&CRHEADER_DECL, &CRDETAIL_DECL, &kesdata::CRLIMITS_DECL, &kesdata::LIMLIST_DECL});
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
  // Another station's save of the view: refused, the window's own definition kept; the view on file is what
  // the window read from now on, so that the next save writes this one over it knowingly.
  auto refuse = [&](bool gone, const kesdata::CRHEADER_Record& edited) {
    rt::ROLLBACK();
    if (!gone) {
      rt::GET(CRHEADER_DECL, read.header.position());
      if (rt::ErrorCode() == 0) read.header = rt::recordAsRead(CRHEADER_DECL);
      StoredFilterElements onFile;
      if (ReadStoredElements(reportID, onFile).ok()) read.elementsRead = sharedFilterElements(std::move(onFile));
      CRH = edited;
    }
    const std::string text(gone ? abc::ErrorClass::TemplateText(abc::MsgRecordGone) : kViewChangedText);
    rt::message(text, abc::kRecordNotUpdatedCaption, rt::icon::Exclamation);
    return rt::Status::refused(text);
  };
  // The header first, written as the definition window left it (owner, lock, filter type, print settings)
  // over the header as this window read it: the store refuses it when another station saved the view since.
  const auto edited = CRH;
  rt::makeCurrent(CRHEADER_DECL, read.header);
  if (!read.header.valid() && !ReadStoredView(reportID)) return fail(rt::fileFailure("Saving", CRHEADER_DECL));
  CRH = edited;
  // A filter kept as elements is the one the elements shown build.
  CRH.Filter = CRH.FilterType == 1 ? FilterExpressionOf(*read.elementsShown) : st.LocalFilter.clip();
  CRH.ReportTitle = st.LocalReportTitle.clip();
  CRH.ModifyDate = rt::today();
  abc::access(CRHEADER_DECL).TryUpdate();
  if (const int code = rt::ErrorCode(); code == rt::kRecordChanged || code == rt::kRecordNotFound)
    return refuse(code == rt::kRecordNotFound, edited);
  if (rt::ErrorCode()) return fail(rt::fileFailure("Saving", CRHEADER_DECL));
  // The filter elements: another station's change of them since they were read is refused as a change of
  // the header is; the ones shown replace those on file where they differ.
  StoredFilterElements onFile;
  if (rt::Status elements = ReadStoredElements(reportID, onFile); !elements.ok()) return fail(elements);
  if (!(onFile == *read.elementsRead)) return refuse(false, edited);
  if (!(onFile == *read.elementsShown))
    if (const rt::FileDecl* failed = ReplaceViewElementRows(reportID, *read.elementsShown))
      return fail(rt::fileFailure("Saving", *failed));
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
    for (const auto& sq : st.SortQueue.rows())
      if (sq.SQFieldName == u.UQColumnName) {
        CRD.SortID = sq.SQSign.clip() + std::to_string(sq.SQSort);
        CRD.Heading = sq.SQHeading == "H";
        CRD.Subtotal = sq.SQSubtotal == "S";
        CRD.PageFeed = sq.SQPageFeed == "P";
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
  if (ReadStoredView(reportID)) read.header = rt::recordAsRead(CRHEADER_DECL);
  // What was written is what the window read and shows from now on (the elements under their new numbers).
  TakeElementsRead(read, reportID, true);
  return rt::Status::success();
}

}  // namespace kesm2
