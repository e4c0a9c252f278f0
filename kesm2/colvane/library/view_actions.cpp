// The shared view actions: result window, delete under the lock rule, favourites, duplicate, training.
#include "kesm2/colvane/library/view_actions.h"

#include <initializer_list>
#include <vector>

#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/library/filter_elements.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/files/form_values.h"
#include "platform/classlib/files/records_in_forms.h"
#include "platform/classlib/window/call_export.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/user_record.h"
#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/crlimits.h"
#include "platform/kesdata/files/images.h"
#include "platform/kesdata/files/limlist.h"
#include "platform/kesdata/files/memlimit.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/errors.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

using kesdata::CRD;
using kesdata::CRDETAIL_DECL;
using kesdata::CRH;
using kesdata::CRHEADER_DECL;
using kesdata::CRL;
using kesdata::CRLIMITS_DECL;
using kesdata::MEMLIMIT_DECL;
using kesdata::ML;

// Whether a USERFILE row carries this user ID.
bool userExists(std::string_view userId) {
  return kesdata::userRecord(userId).found();
}

// Reads every row of one view from a child file by its KeyReportID; else the failed read.
template <class Record>
rt::Status readRows(const rt::FileDecl& file, Record& buffer, rt::ULong reportID, std::vector<Record>& rows) {
  rt::CLEAR(file);
  buffer.ReportID = reportID;
  rt::Scan scan(rt::keyOf(file, "KeyReportID"), 1);
  while (scan.next()) rows.push_back(buffer);
  return scan.status("Reading");
}

// Inserts copies of rows under a new ReportID, each with a new identity; else the failure.
template <class Record>
rt::Status copyRows(const rt::FileDecl& file, Record& buffer, rt::ULong& reportIDField, rt::ULong newID,
                    const std::vector<Record>& rows) {
  for (const Record& row : rows) {
    buffer = row;
    rt::AUTOINC(file);
    if (rt::ErrorCode()) return rt::fileFailure("Autoincrementing", file);
    reportIDField = newID;
    abc::FileManager& fm = abc::access(file);
    if (rt::Status added = abc::WriteStatus(fm, fm.TryInsert(), "Inserting"); !added.ok()) return added;
  }
  return rt::Status::success();
}

// The list values ("CRLimits" rows of LIMLIST) of a filter element; else the failed read.
rt::Status readListValues(rt::ULong elementID, std::vector<kesdata::LIMLIST_Record>& values) {
  using kesdata::LL;
  rt::CLEAR(kesdata::LIMLIST_DECL);
  LL.LimitFile = kElementListOwner;
  LL.LimitID = elementID;
  rt::Scan scan(kesdata::LL_Key::KeyLimit, 2);
  while (scan.next()) values.push_back(LL);
  return scan.status("Reading");
}

// Inserts copies of a view's filter elements under a new ReportID, each with a new LimitID and with its list
// values under that LimitID; else the failure.
rt::Status copyElements(rt::ULong newID, const std::vector<kesdata::CRLIMITS_Record>& elements) {
  using kesdata::LL;
  for (const kesdata::CRLIMITS_Record& element : elements) {
    std::vector<kesdata::LIMLIST_Record> values;
    if (rt::Status failed = readListValues(element.LimitID, values); !failed.ok()) return failed;
    if (rt::Status copied = copyRows(CRLIMITS_DECL, CRL, CRL.ReportID, newID, std::vector{element}); !copied.ok())
      return copied;
    const rt::ULong elementID = CRL.LimitID;
    abc::FileManager& lists = abc::access(kesdata::LIMLIST_DECL);
    for (const kesdata::LIMLIST_Record& value : values) {
      LL = value;
      rt::AUTOINC(kesdata::LIMLIST_DECL);
      if (rt::ErrorCode()) return rt::fileFailure("Autoincrementing", kesdata::LIMLIST_DECL);
      LL.LimitID = elementID;
      if (rt::Status added = abc::WriteStatus(lists, lists.TryInsert(), "Inserting"); !added.ok()) return added;
    }
  }
  return rt::Status::success();
}

}  // namespace

bool ReadStoredView(rt::ULong reportID) {
  rt::CLEAR(CRHEADER_DECL);
  if (reportID == 0) {
    rt::postError(rt::kRecordNotFound);
    return false;
  }
  CRH.ReportID = reportID;
  rt::GET(kesdata::CRH_Key::KeyReportID);
  if (rt::ErrorCode()) return false;
  if (ViewOnFile(CRH)) return true;
  if (abc::HeldByFormOfThisThread(CRHEADER_DECL, rt::POSITION(CRHEADER_DECL))) {
    abc::UnmarkHeldRecord(CRHEADER_DECL, CRHEADER_DECL.buffer());
    return true;
  }
  rt::CLEAR(CRHEADER_DECL);
  rt::postError(rt::kRecordNotFound);
  return false;
}

bool ViewOnFile(const kesdata::CRHEADER_Record& header) { return !abc::HeldByForm(CRHEADER_DECL, &header); }

bool MakeViewCurrent(rt::ULong reportID) {
  if (reportID == 0) return false;
  abc::FilesInUse files{&CRHEADER_DECL};
  return files.ok() && ReadStoredView(reportID);
}

bool OpenViewInResultWindow(ViewAction action, rt::ULong reportID) {
  if (action != ViewAction::Add && !MakeViewCurrent(reportID)) return false;
  ReportWriterState& st = rw();
  st.ViewMode = std::string(1, static_cast<char>(action));
  if (action != ViewAction::View) st.SelectFieldsMode = std::string(1, static_cast<char>(action));
  BuildAvailableQueue();
  st.DataQueue.free();
  return abc::callExport("VIEWREPORT@F");
}

std::optional<std::string> LockingOwner(rt::ULong reportID) {
  if (!MakeViewCurrent(reportID)) return std::nullopt;
  if (!CRH.Locked || CRH.UserID == kesdata::USERID) return std::nullopt;
  const std::string owner = CRH.UserID.clip();
  if (!userExists(owner)) return std::nullopt;
  return owner;
}

DeleteOutcome DeleteView(rt::ULong reportID, const rt::RecordAsRead* shown) {
  abc::FilesInUse files{&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL};
  if (!files.ok()) return DeleteOutcome::Failed;
  // A view another station deleted since the list showed it is said to be gone.
  auto gone = [shown] {
    if (!shown || !shown->valid()) return DeleteOutcome::NoView;
    abc::ErrorsInForce().ThrowFile(abc::MsgRecordGone, rt::fileDisplayName(CRHEADER_DECL));
    return DeleteOutcome::Refused;
  };
  if (!ReadStoredView(reportID)) return gone();
  if (std::optional<std::string> owner = LockingOwner(reportID)) {
    rt::message(std::string(kLockedViewText) + *owner + ".", kLockedViewCaption, rt::icon::Exclamation);
    return DeleteOutcome::Locked;
  }
  if (!ReadStoredView(reportID)) return gone();
  if (!abc::ConfirmDelete()) return DeleteOutcome::Cancelled;
  const rt::Status deleted = DeleteStoredView(reportID, shown);
  if (deleted.ok()) return DeleteOutcome::Deleted;
  // Measured against the view as the list showed it: another station's change since, or its delete, is
  // said in the standard words, and nothing is deleted.
  if (deleted.code == rt::kRecordChanged || deleted.code == rt::kRecordNotFound) {
    abc::ErrorsInForce().ThrowFile(deleted.code == rt::kRecordChanged ? abc::MsgRecordChanged : abc::MsgRecordGone,
                                   rt::fileDisplayName(CRHEADER_DECL));
    return DeleteOutcome::Refused;
  }
  if (!deleted.said()) rt::message(deleted.message);
  return DeleteOutcome::Failed;
}

namespace {

// Every row the view owns and then its header, in the transaction the caller holds: the file whose
// statement failed (its error posted), or nullptr. The header goes through its relation manager, with the
// rows it owns (its columns, its filter elements with their list values, and its logo, whose picture leaves
// the archive once the caller has committed); measured against the header as `shown` when given.
const rt::FileDecl* deleteViewRows(rt::ULong reportID, const rt::RecordAsRead* shown) {
  if (const rt::FileDecl* failed = DeleteViewElementRows(reportID)) return failed;
  // Every user's favourite mark of it (the file has no key by view).
  std::vector<rt::ULong> marks;
  rt::Scan favourites(MEMLIMIT_DECL);
  while (favourites.next())
    if (ML.LimitID == reportID && ML.LimitFile == kFavouriteFile) marks.push_back(ML.RecordID);
  if (favourites.failed()) return &MEMLIMIT_DECL;
  for (rt::ULong mark : marks) {
    rt::CLEAR(MEMLIMIT_DECL);
    ML.RecordID = mark;
    rt::GET(kesdata::ML_Key::KeyRecordID);
    if (rt::ErrorCode() == 0) rt::DELETE(MEMLIMIT_DECL);
    if (rt::ErrorCode()) return &MEMLIMIT_DECL;
  }
  if (shown && shown->valid()) {
    rt::makeCurrent(CRHEADER_DECL, *shown);
  } else if (!ReadStoredView(reportID)) {
    return rt::ErrorCode() == rt::kRecordNotFound ? nullptr : &CRHEADER_DECL;
  }
  abc::relate(CRHEADER_DECL).TryDelete();
  return rt::ErrorCode() == 0 ? nullptr : &CRHEADER_DECL;
}

}  // namespace

rt::Status DeleteStoredView(rt::ULong reportID, const rt::RecordAsRead* shown) {
  // Opened quietly: the caller says what a failure means.
  rt::OpenFiles files{&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL, &kesdata::LIMLIST_DECL, &MEMLIMIT_DECL,
                      &kesdata::IMAGES_DECL};
  if (!files.ok()) return files.status();
  if (!(shown && shown->valid()) && !ReadStoredView(reportID)) {
    if (rt::ErrorCode() != rt::kRecordNotFound) return rt::fileFailure("Deleting", CRHEADER_DECL);
    rt::clearError();
    return rt::Status::success();
  }
  // Inside the caller's transaction its commit or rollback decides; else the view goes whole or not at all.
  const bool own = !rt::inTransaction();
  if (own) {
    rt::beginStepTransaction({&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL, &kesdata::LIMLIST_DECL, &MEMLIMIT_DECL,
                              &kesdata::IMAGES_DECL});
    if (rt::ErrorCode()) return rt::fileFailure("Deleting", CRHEADER_DECL);
  }
  auto fail = [own](rt::Status failure) {
    if (own) rt::ROLLBACK();
    return failure;
  };
  if (const rt::FileDecl* failed = deleteViewRows(reportID, shown)) {
    // The relation manager has said a refusal in its own words.
    if (failed == &CRHEADER_DECL && abc::access(CRHEADER_DECL).Refused()) return fail(rt::Status::alreadySaid());
    return fail(rt::fileFailure("Deleting", *failed));
  }
  if (own) {
    rt::COMMIT();
    if (rt::ErrorCode()) return rt::fileFailure("Deleting", CRHEADER_DECL);
  }
  return rt::Status::success();
}

bool IsFavouriteView(rt::ULong reportID, std::string_view userId, std::string* failure) {
  abc::FilesInUse files{&MEMLIMIT_DECL};
  if (!files.ok()) {
    if (failure) *failure = rt::fileErrorMessage("Opening", MEMLIMIT_DECL);
    return false;
  }
  rt::Scan favourites(MEMLIMIT_DECL);
  while (favourites.next())
    if (ML.LimitID == reportID && ML.LimitFile == kFavouriteFile && ML.UserID == userId) return true;
  if (failure) *failure = favourites.message("Reading");
  return false;
}

FavouriteOutcome AddViewToFavourites(rt::ULong reportID) {
  abc::FilesInUse files{&CRHEADER_DECL, &MEMLIMIT_DECL};
  if (!files.ok()) return FavouriteOutcome::Failed;
  if (!ReadStoredView(reportID)) return FavouriteOutcome::NoView;
  const kesdata::CRHEADER_Record view = CRH;
  std::string failure;
  const bool favourite = IsFavouriteView(view.ReportID, kesdata::USERID.clipped(), &failure);
  if (!failure.empty()) {
    rt::message(failure);
    return FavouriteOutcome::Failed;
  }
  if (favourite) {
    rt::beep(rt::sound::Exclamation);
    rt::message(kAlreadyFavouriteText, kAlreadyFavouriteCaption, rt::icon::Exclamation);
    return FavouriteOutcome::AlreadyAdded;
  }
  rt::CLEAR(MEMLIMIT_DECL);
  rt::AUTOINC(MEMLIMIT_DECL);
  if (rt::ErrorCode()) {
    rt::message(rt::fileErrorMessage("Autoincrementing", MEMLIMIT_DECL));
    return FavouriteOutcome::Failed;
  }
  ML.LimitID = view.ReportID;
  ML.UserID = kesdata::USERID.clipped();
  ML.LimitFile = kFavouriteFile;
  ML.Report = view.ReportType;
  ML.ReportTitle = view.ReportTitle;
  rt::ADD(MEMLIMIT_DECL);
  if (rt::ErrorCode()) {
    // No "Report Added" after a failed insert: the favourite is not there.
    rt::message(rt::fileErrorMessage("Inserting", MEMLIMIT_DECL));
    return FavouriteOutcome::Failed;
  }
  rt::message(kFavouriteAddedText, kFavouriteAddedCaption);
  return FavouriteOutcome::Added;
}

std::string CopyTitle(std::string_view title) {
  rt::Str<40> copy(std::string(kCopyPrefix) + std::string(rt::clipView(title)));
  return copy.clip();
}

rt::Status WriteViewCopy(const kesdata::CRHEADER_Record& original, std::string_view owner, bool copyLimits,
                         rt::ULong& copyID) {
  std::vector<kesdata::CRDETAIL_Record> columns;
  std::vector<kesdata::CRLIMITS_Record> limits;
  rt::Status failed = readRows(CRDETAIL_DECL, CRD, original.ReportID, columns);
  if (failed.ok() && copyLimits) failed = readRows(CRLIMITS_DECL, CRL, original.ReportID, limits);
  if (!failed.ok()) return failed;
  CRH = original;
  rt::AUTOINC(CRHEADER_DECL);
  if (rt::ErrorCode()) return rt::fileFailure("Autoincrementing", CRHEADER_DECL);
  CRH.ReportTitle = CopyTitle(original.ReportTitle.clipped());
  CRH.UserID = owner;
  abc::FileManager& headers = abc::access(CRHEADER_DECL);
  if (rt::Status added = abc::WriteStatus(headers, headers.TryInsert(), "Inserting"); !added.ok()) return added;
  copyID = CRH.ReportID;
  rt::Status copied = copyRows(CRDETAIL_DECL, CRD, CRD.ReportID, copyID, columns);
  if (copied.ok()) copied = copyElements(copyID, limits);
  return copied;
}

DuplicateOutcome DuplicateView(rt::ULong reportID, bool copyLimits) {
  DuplicateOutcome outcome;
  abc::FilesInUse files{&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL, &kesdata::LIMLIST_DECL};
  if (!files.ok()) return outcome;
  if (!ReadStoredView(reportID)) return outcome;
  const kesdata::CRHEADER_Record original = CRH;

  auto fail = [&](rt::Status failure, bool rollback) {
    if (rollback) rt::ROLLBACK();
    if (!failure.said()) rt::message(failure.message);
    outcome.status = std::move(failure);
    CRH = original;
    return outcome;
  };

  rt::beginStepTransaction({&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL, &kesdata::LIMLIST_DECL});
  if (rt::ErrorCode()) return fail(rt::fileFailure("Duplicating", CRHEADER_DECL), false);
  rt::ULong copyID = 0;
  if (rt::Status copied = WriteViewCopy(original, kesdata::USERID.clipped(), copyLimits, copyID); !copied.ok())
    return fail(std::move(copied), true);
  rt::COMMIT();
  if (rt::ErrorCode()) return fail(rt::fileFailure("Duplicating", CRHEADER_DECL), false);

  // The copy is the current view.
  ReadStoredView(copyID);
  outcome.status = rt::Status::success();
  outcome.reportID = copyID;
  return outcome;
}

void PlayColvaneTraining() { mods::PLAYTRAINING("Colvane"); }

}  // namespace kesm2
