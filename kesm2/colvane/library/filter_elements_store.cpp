// Deleting filter elements with their list values (which go with their element through its relation
// manager), each deletion whole or not at all; writing a view's elements anew.

#include "kesm2/colvane/library/filter_elements.h"
#include "kesm2/colvane/library/view_actions.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/files/crlimits.h"
#include "platform/kesdata/files/limlist.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

namespace {

using kesdata::CRL;
using kesdata::CRLIMITS_DECL;
using kesdata::LIMLIST_DECL;
using kesdata::LL;

// Deletes the LIMLIST rows of one element (an element never saved: a saved one's go with it); false (error
// posted) on a failure.
bool deleteValues(rt::ULong limitID) {
  const rt::Key key = kesdata::LL_Key::KeyLimit;
  abc::FileManager& lists = abc::access(LIMLIST_DECL);
  for (;;) {
    rt::CLEAR(LIMLIST_DECL);
    LL.LimitFile = kElementListOwner;
    LL.LimitID = limitID;
    rt::SET(key, key);
    rt::NEXT(LIMLIST_DECL);
    if (rt::ErrorCode() == rt::kRecordNotAvailable) return true;
    if (rt::ErrorCode()) return false;
    if (!rt::equalNoCase(LL.LimitFile.clipped(), kElementListOwner) || LL.LimitID != limitID) return true;
    if (lists.TryDelete() != abc::LevelBenign) return false;
  }
}

// Deletes the element in the buffer (current in its file) through its relation manager, with the rows it
// owns (its list values); false (error posted) on a failure.
bool deleteElement() {
  abc::relate(CRLIMITS_DECL).TryDelete();
  return rt::ErrorCode() == 0;
}

bool readElement(rt::ULong limitID) {
  rt::CLEAR(CRLIMITS_DECL);
  CRL.LimitID = limitID;
  rt::GET(kesdata::CRL_Key::KeyLimitID);
  return rt::ErrorCode() == 0;
}

// Runs `work` in one transaction over CRLIMITS and LIMLIST; else the first failure.
template <class Work>
rt::Status inTransaction(std::string_view operation, Work work) {
  abc::FilesInUse files{&CRLIMITS_DECL, &LIMLIST_DECL};
  if (!files.ok()) return rt::fileFailure("Opening", CRLIMITS_DECL);
  rt::beginStepTransaction({&CRLIMITS_DECL, &LIMLIST_DECL});
  if (rt::ErrorCode()) return rt::fileFailure(operation, CRLIMITS_DECL);
  const rt::FileDecl* failed = work();
  if (failed) {
    rt::Status failure = rt::fileFailure(operation, *failed);
    rt::ROLLBACK();
    return failure;
  }
  rt::COMMIT();
  if (rt::ErrorCode()) return rt::fileFailure(operation, CRLIMITS_DECL);
  return rt::Status::success();
}

}  // namespace

rt::Status DeleteElementValues(rt::ULong limitID) {
  return inTransaction("Deleting", [&]() -> const rt::FileDecl* { return deleteValues(limitID) ? nullptr : &LIMLIST_DECL; });
}

rt::Status DeleteFilterElement(const rt::RecordAsRead& element, rt::ULong promoteLimitID) {
  if (!element.valid()) return rt::Status::failure(rt::kRecordNotAvailable, rt::fileErrorMessage("Deleting", CRLIMITS_DECL));
  return inTransaction("Deleting", [&]() -> const rt::FileDecl* {
    if (promoteLimitID) {
      if (!readElement(promoteLimitID)) return &CRLIMITS_DECL;
      CRL.Prefix = "";
      abc::access(CRLIMITS_DECL).TryUpdate();
      if (rt::ErrorCode()) return &CRLIMITS_DECL;
    }
    // Deleted as the list showed it, with its list values: the store refuses when another station changed
    // or deleted it since.
    rt::makeCurrent(CRLIMITS_DECL, element);
    return deleteElement() ? nullptr : &CRLIMITS_DECL;
  });
}

const rt::FileDecl* DeleteViewElementRows(rt::ULong reportID) {
  const rt::Key key = kesdata::CRL_Key::KeyReportID;
  for (;;) {
    rt::CLEAR(CRLIMITS_DECL);
    CRL.ReportID = reportID;
    rt::SET(key, key);
    rt::NEXT(CRLIMITS_DECL);
    if (rt::ErrorCode() == rt::kRecordNotAvailable) return nullptr;
    if (rt::ErrorCode()) return &CRLIMITS_DECL;
    if (CRL.ReportID != reportID) return nullptr;
    if (!deleteElement()) return &CRLIMITS_DECL;
  }
}

const rt::FileDecl* ReplaceViewElementRows(rt::ULong reportID, const StoredFilterElements& elements) {
  if (const rt::FileDecl* failed = DeleteViewElementRows(reportID)) return failed;
  abc::FileManager& rows = abc::access(CRLIMITS_DECL);
  for (const StoredFilterElement& e : elements.elements) {
    CRL = e.row;
    CRL.ReportID = reportID;
    rt::AUTOINC(CRLIMITS_DECL);
    if (rt::ErrorCode() || rows.TryInsert() != abc::LevelBenign) return &CRLIMITS_DECL;
    const rt::ULong limitID = CRL.LimitID;
    abc::FileManager& lists = abc::access(LIMLIST_DECL);
    for (const kesdata::LIMLIST_Record& value : e.values) {
      LL = value;
      LL.LimitID = limitID;
      rt::AUTOINC(LIMLIST_DECL);
      if (rt::ErrorCode() || lists.TryInsert() != abc::LevelBenign) return &LIMLIST_DECL;
    }
  }
  return nullptr;
}

rt::Status DeleteViewElements(rt::ULong reportID) {
  return inTransaction("Deleting", [&] { return DeleteViewElementRows(reportID); });
}

}  // namespace kesm2
