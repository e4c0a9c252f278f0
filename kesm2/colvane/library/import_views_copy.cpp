// The copy of views from another data set into the current one, in one transaction.
#include "kesm2/colvane/library/import_views_copy.h"

#include <map>

#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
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
using kesdata::LIMLIST_DECL;
using kesdata::LL;

// Thrown inside the transaction by the first failed statement; carries the message.
struct CopyFailed {
  std::string message;
};

void check(std::string_view operation, const rt::FileDecl& file) {
  if (rt::ErrorCode()) throw CopyFailed{rt::fileErrorMessage(operation, file)};
}

// Inserts the file's buffer as a new record under the next auto-number.
void addWithNewID(const rt::FileDecl& file) {
  rt::AUTOINC(file);
  check("Autoincrementing", file);
  rt::ADD(file);
  check("Inserting", file);
}

// Deletes every row of `file` whose ReportID is `reportID` (read by KeyReportID, deleted by the identity key).
template <class Record>
void deleteChildren(const rt::FileDecl& file, Record& buffer, rt::ULong reportID, std::string_view idKey,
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

// Inserts a copy of a limits row under a new auto-numbered LimitID; answers that ID.
template <class Record>
rt::ULong copyLimitsRow(const rt::FileDecl& file, const Record& row) {
  Record& buffer = *static_cast<Record*>(file.buffer());
  buffer = row;
  addWithNewID(file);
  return buffer.LimitID;
}

// The LimitID the copied header carries: that of the copy of its standard-limits row, 0 when the source
// had none; unchanged for a report type without a standard limit window.
rt::ULong copyStandardLimits(const SourceView& view) {
  const StandardLimitsFile* limits = standardLimitsFile(view.header.ReportType.clipped());
  if (!limits) return view.header.LimitID;
  if (const auto* row = std::get_if<kesdata::GLLIMITS_Record>(&view.standardLimits))
    return copyLimitsRow(kesdata::GLLIMITS_DECL, *row);
  if (const auto* row = std::get_if<kesdata::JCLIMITS_Record>(&view.standardLimits))
    return copyLimitsRow(kesdata::JCLIMITS_DECL, *row);
  return 0;
}

// Removes the list values kept under (owner, limitID): a number just given out names no row, so such
// values are left over from a row of that number deleted earlier and would otherwise join the copy's list.
void clearLeftoverList(std::string_view owner, rt::ULong limitID) {
  std::vector<rt::ULong> leftovers;
  rt::CLEAR(LIMLIST_DECL);
  LL.LimitFile = owner;
  LL.LimitID = limitID;
  const rt::Key byLimit = rt::keyOf(LIMLIST_DECL, "KeyLimit");
  rt::SET(byLimit, byLimit);
  for (;;) {
    rt::NEXT(LIMLIST_DECL);
    if (rt::ErrorCode() == rt::kRecordNotAvailable) break;
    check("Reading", LIMLIST_DECL);
    if (rt::upper(LL.LimitFile.clipped()) != rt::upper(owner) || LL.LimitID != limitID) break;
    leftovers.push_back(LL.RecordID);
  }
  const rt::Key byRecord = rt::keyOf(LIMLIST_DECL, "KeyRecordID");
  for (rt::ULong each : leftovers) {
    LL.RecordID = each;
    rt::GET(byRecord);
    check("Deleting", LIMLIST_DECL);
    rt::DELETE(LIMLIST_DECL);
    check("Deleting", LIMLIST_DECL);
  }
}

// Inserts a copy of a list value under its owner's new LimitID.
void copyListValue(const kesdata::LIMLIST_Record& value, rt::ULong limitID) {
  LL = value;
  LL.LimitID = limitID;
  addWithNewID(LIMLIST_DECL);
}

// Writes the view under new IDs; answers its new ReportID.
rt::ULong writeView(const SourceView& view) {
  const rt::ULong limitID = copyStandardLimits(view);
  if (limitID && !std::holds_alternative<std::monostate>(view.standardLimits)) {
    clearLeftoverList(standardLimitsFile(view.header.ReportType.clipped())->listOwner, limitID);
    for (const kesdata::LIMLIST_Record& value : view.standardLimitsList) copyListValue(value, limitID);
  }
  CRH = view.header;
  CRH.UserID = kesdata::USERID;
  CRH.LimitID = limitID;
  addWithNewID(CRHEADER_DECL);
  const rt::ULong id = CRH.ReportID;
  for (const kesdata::CRDETAIL_Record& column : view.columns) {
    CRD = column;
    CRD.ReportID = id;
    addWithNewID(CRDETAIL_DECL);
  }
  std::map<rt::ULong, rt::ULong> elementIDs;  // source LimitID -> new LimitID
  for (const kesdata::CRLIMITS_Record& element : view.limits) {
    CRL = element;
    CRL.ReportID = id;
    addWithNewID(CRLIMITS_DECL);
    elementIDs[element.LimitID] = CRL.LimitID;
    clearLeftoverList(kElementListOwner, CRL.LimitID);
  }
  for (const kesdata::LIMLIST_Record& value : view.elementLists) {
    auto element = elementIDs.find(value.LimitID);
    if (element != elementIDs.end()) copyListValue(value, element->second);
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
  rt::OpenFiles files{&CRHEADER_DECL,          &CRDETAIL_DECL,          &CRLIMITS_DECL,
                      &kesdata::GLLIMITS_DECL, &kesdata::JCLIMITS_DECL, &LIMLIST_DECL};
  if (!files.message().empty()) {
    result.ok = false;
    result.message = files.message();
    return result;
  }
  rt::LOGOUT(5, {&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL, &kesdata::GLLIMITS_DECL, &kesdata::JCLIMITS_DECL,
                 &LIMLIST_DECL});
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
