// The copy of views from another data set into the current one, in one transaction.
#include "kesm2/colvane/library/import_views_copy.h"

#include "platform/kesdata/globals.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

namespace {

using kesdata::CRD;
using kesdata::CRDETAIL_DECL;
using kesdata::CRH;
using kesdata::CRHEADER_DECL;
using kesdata::CRL;
using kesdata::CRLIMITS_DECL;

// Thrown inside the transaction by the first failed statement; carries the message.
struct CopyFailed {
  std::string message;
};

void check(std::string_view operation, const kesdata::FileDecl& file) {
  if (rt::ErrorCode()) throw CopyFailed{rt::fileErrorMessage(operation, file)};
}

// Deletes every row of `file` whose ReportID is `reportID` (read by KeyReportID, deleted by the identity key).
template <class Record>
void deleteChildren(const kesdata::FileDecl& file, Record& buffer, rt::ULong reportID, std::string_view idKey,
                    rt::ULong Record::*id) {
  std::vector<rt::ULong> ids;
  rt::CLEAR(file);
  buffer.ReportID = reportID;
  const rt::Key byReport = rt::keyOf(file, "KeyReportID");
  rt::SET(byReport, byReport);
  for (;;) {
    rt::NEXT(file);
    if (rt::ErrorCode() || buffer.ReportID != reportID) break;
    ids.push_back(buffer.*id);
  }
  const rt::Key byId = rt::keyOf(file, idKey);
  for (rt::ULong each : ids) {
    buffer.*id = each;
    rt::GET(byId);
    if (rt::ErrorCode() == rt::kRecordNotFound) continue;
    check("Deleting", file);
    rt::DELETE(file);
    check("Deleting", file);
  }
}

void deleteView(rt::ULong reportID) {
  rt::CLEAR(CRHEADER_DECL);
  CRH.ReportID = reportID;
  rt::GET(rt::keyOf(CRHEADER_DECL, "KeyReportID"));
  if (rt::ErrorCode() == rt::kRecordNotFound) return;  // already gone
  check("Deleting", CRHEADER_DECL);
  deleteChildren(CRDETAIL_DECL, CRD, reportID, "KeyRecordID", &kesdata::CRDETAIL_Record::RecordID);
  deleteChildren(CRLIMITS_DECL, CRL, reportID, "KeyLimitID", &kesdata::CRLIMITS_Record::LimitID);
  CRH.ReportID = reportID;
  rt::GET(rt::keyOf(CRHEADER_DECL, "KeyReportID"));
  check("Deleting", CRHEADER_DECL);
  rt::DELETE(CRHEADER_DECL);
  check("Deleting", CRHEADER_DECL);
}

// Writes the view under new IDs; answers its new ReportID.
rt::ULong writeView(const SourceView& view) {
  CRH = view.header;
  CRH.UserID = kesdata::USERID;
  rt::AUTOINC(CRHEADER_DECL);
  check("Autoincrementing", CRHEADER_DECL);
  rt::ADD(CRHEADER_DECL);
  check("Inserting", CRHEADER_DECL);
  const rt::ULong id = CRH.ReportID;
  for (const kesdata::CRDETAIL_Record& column : view.columns) {
    CRD = column;
    rt::AUTOINC(CRDETAIL_DECL);
    check("Autoincrementing", CRDETAIL_DECL);
    CRD.ReportID = id;
    rt::ADD(CRDETAIL_DECL);
    check("Inserting", CRDETAIL_DECL);
  }
  for (const kesdata::CRLIMITS_Record& element : view.limits) {
    CRL = element;
    rt::AUTOINC(CRLIMITS_DECL);
    check("Autoincrementing", CRLIMITS_DECL);
    CRL.ReportID = id;
    rt::ADD(CRLIMITS_DECL);
    check("Inserting", CRLIMITS_DECL);
  }
  return id;
}

}  // namespace

rt::ULong FindCurrentViewByTitle(std::string_view title) {
  rt::OpenFiles files{&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL};
  if (!files.message().empty()) return 0;
  rt::SET(CRHEADER_DECL);
  for (;;) {
    rt::NEXT(CRHEADER_DECL);
    if (rt::ErrorCode()) return 0;
    if (CRH.ReportTitle == title) return CRH.ReportID;
  }
}

ViewCopyResult CopyViews(ViewSource& source, const std::vector<ViewCopyRequest>& views,
                         const std::function<void(std::size_t)>& progress) {
  ViewCopyResult result;
  if (views.empty()) return result;
  rt::OpenFiles files{&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL};
  if (!files.message().empty()) {
    result.ok = false;
    result.message = files.message();
    return result;
  }
  rt::LOGOUT(5, {&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL});
  if (rt::ErrorCode()) {
    result.ok = false;
    result.message = rt::fileErrorMessage("Logging out", CRHEADER_DECL);
    return result;
  }
  try {
    std::size_t done = 0;
    for (const ViewCopyRequest& request : views) {
      std::string readFailure;
      std::optional<SourceView> view = source.view(request.sourceID, &readFailure);
      if (!readFailure.empty()) throw CopyFailed{readFailure};
      if (view) {
        if (request.replaceID) deleteView(request.replaceID);
        writeView(*view);
        ++result.copied;
        result.lastTitle = view->header.ReportTitle.clip();
      }
      if (progress) progress(++done);
    }
  } catch (const CopyFailed& failure) {
    rt::ROLLBACK();
    result = ViewCopyResult{false, 0, {}, failure.message};
    return result;
  }
  rt::COMMIT();
  if (rt::ErrorCode()) result = ViewCopyResult{false, 0, {}, rt::fileErrorMessage("Committing", CRHEADER_DECL)};
  return result;
}

}  // namespace kesm2
