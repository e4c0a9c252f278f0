// The copy of views from another data set into the current one, in one transaction.
#include "kesm2/colvane/library/import_views_copy.h"

#include <map>
#include <set>

#include "kesm2/colvane/library/view_actions.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"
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

// Thrown inside the transaction by the first failed statement; carries its failure.
struct CopyFailed {
  rt::Status status;
};

void check(std::string_view operation, const rt::FileDecl& file) {
  if (rt::ErrorCode()) throw CopyFailed{rt::fileFailure(operation, file)};
}

// Inserts the file's buffer as a new record under the next auto-number.
void addWithNewID(const rt::FileDecl& file) {
  rt::AUTOINC(file);
  check("Autoincrementing", file);
  abc::FileManager& fm = abc::access(file);
  if (rt::Status added = abc::WriteStatus(fm, fm.TryInsert(), "Inserting"); !added.ok()) throw CopyFailed{std::move(added)};
}

// Whether the current data set holds a view with this ReportID.
bool viewExists(rt::ULong reportID) {
  if (!ReadStoredView(reportID) && rt::ErrorCode() == rt::kRecordNotFound) return false;
  check("Reading", CRHEADER_DECL);
  return true;
}

// The view a copy replaces, looked up inside the copy's transaction: the one the user agreed to replace, or,
// when another station replaced that one meanwhile, the view of the same title that took its place (never
// one this copy wrote); 0 when there is none left.
rt::ULong viewToReplace(const ViewCopyRequest& request, std::string_view title, const std::set<rt::ULong>& written) {
  if (!request.replaceID || viewExists(request.replaceID)) return request.replaceID;
  rt::Scan views(CRHEADER_DECL);
  while (views.next())
    if (ViewOnFile(CRH) && CRH.ReportTitle == title && !written.count(CRH.ReportID)) return CRH.ReportID;
  if (views.failed()) throw CopyFailed{views.status("Reading")};
  return 0;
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
  rt::CLEAR(LIMLIST_DECL);
  LL.LimitFile = owner;
  LL.LimitID = limitID;
  abc::FileManager& lists = abc::access(LIMLIST_DECL);
  rt::Scan leftovers(kesdata::LL_Key::KeyLimit, 2);
  while (leftovers.next())
    if (rt::Status deleted = abc::WriteStatus(lists, lists.TryDelete(), "Deleting"); !deleted.ok())
      throw CopyFailed{std::move(deleted)};
  if (leftovers.failed()) throw CopyFailed{leftovers.status("Reading")};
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

rt::ULong FindCurrentViewByTitle(std::string_view title, std::string* failure) {
  rt::OpenFiles files{&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL};
  if (!files.message().empty()) {
    if (failure) *failure = files.message();
    return 0;
  }
  rt::Scan views(CRHEADER_DECL);
  while (views.next())
    if (ViewOnFile(CRH) && CRH.ReportTitle == title) return CRH.ReportID;
  if (failure) *failure = views.message("Reading");
  return 0;
}

ViewCopyResult CopyViews(ViewSource& source, const std::vector<ViewCopyRequest>& views,
                         const std::function<void(std::size_t)>& progress) {
  ViewCopyResult result;
  if (views.empty()) return result;
  rt::OpenFiles files{&CRHEADER_DECL,          &CRDETAIL_DECL,          &CRLIMITS_DECL,
                      &kesdata::GLLIMITS_DECL, &kesdata::JCLIMITS_DECL, &LIMLIST_DECL};
  if (!files.ok()) {
    result.status = files.status();
    return result;
  }
  rt::beginStepTransaction({&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL, &kesdata::GLLIMITS_DECL,
                            &kesdata::JCLIMITS_DECL, &LIMLIST_DECL});
  if (rt::ErrorCode()) {
    result.status = rt::fileFailure("Logging out", CRHEADER_DECL);
    return result;
  }
  try {
    std::size_t done = 0;
    std::set<rt::ULong> written;
    for (const ViewCopyRequest& request : views) {
      std::string readFailure;
      std::optional<SourceView> view = source.view(request.sourceID, &readFailure);
      if (!readFailure.empty()) throw CopyFailed{rt::Status::refused(readFailure)};
      if (view) {
        if (const rt::ULong replaced = viewToReplace(request, view->header.ReportTitle.clipped(), written)) {
          const rt::Status deleted = DeleteStoredView(replaced);
          if (!deleted.ok()) throw CopyFailed{deleted};
        }
        written.insert(writeView(*view));
        ++result.copied;
        result.lastTitle = view->header.ReportTitle.clip();
      }
      if (progress) progress(++done);
    }
  } catch (const CopyFailed& failure) {
    rt::ROLLBACK();
    return ViewCopyResult{failure.status, 0, {}};
  }
  rt::COMMIT();
  if (rt::ErrorCode()) return ViewCopyResult{rt::fileFailure("Committing", CRHEADER_DECL), 0, {}};
  return result;
}

}  // namespace kesm2
