// Reconciling, reopening and duplicating favourites.
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "kesm2/colvane/library/browse_report_type.h"
#include "kesm2/colvane/library/view_actions.h"
#include "kesm2/forms/favourite_kinds.h"
#include "kesm2/forms/favourite_paths.h"
#include "kesm2/forms/favourites.h"
#include "kesm2/forms/form_files.h"
#include "platform/classlib/window/call_export.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace fs = std::filesystem;
using kesdata::CRH;
using kesdata::CRHEADER_DECL;
using kesdata::MEMLIMIT_DECL;
using kesdata::ML;

namespace {

// Binds a field, found by name in the file's layout, to the file's own record buffer, so a write
// through the result changes the record that the next GET or ADD works on. The lookup result is
// dereferenced untested, so the name must be one the layout declares.
rt::FieldRef fieldOf(const rt::FileDecl& file, std::string_view name) {
  return rt::FieldRef(*file.layout.find(name), file.buffer());
}

// Missing is kept apart from Failed because ReconcileFavorites deletes a favourite on Missing and
// leaves it alone on Failed.
enum class Lookup { Found, Missing, Failed };

// Reads the limits row with this LimitID into the file's buffer.
Lookup readLimitsRow(const LimitsKind& kind, rt::ULong limitID) {
  // The key is looked up from the buffer, so the buffer is cleared first and then only LimitID is
  // filled in.
  rt::CLEAR(kind.file);
  fieldOf(kind.file, "LimitID").setNumber(static_cast<long long>(limitID));
  rt::GET(rt::keyOf(kind.file, "KeyLimitID"));
  if (rt::ErrorCode() == 0) return Lookup::Found;
  // Only the record-not-found code counts as Missing. Every other error is Failed, so an
  // unreadable file does not pass for a deleted row.
  return rt::ErrorCode() == rt::kRecordNotFound ? Lookup::Missing : Lookup::Failed;
}

// On Found the view is in CRH, where the callers take its title, type and owner from.
Lookup readView(rt::ULong reportID) {
  if (ReadStoredView(reportID)) return Lookup::Found;
  return rt::ErrorCode() == rt::kRecordNotFound ? Lookup::Missing : Lookup::Failed;
}

// The title of the saved report a favourite points to, read into `title`.
Lookup readSavedReport(const kesdata::MEMLIMIT_Record& favourite, std::string& title) {
  // A kind that is not a limits kind is looked up as a view, so callers must filter with
  // pointsToSavedReport first. A form favourite passed here would have its LimitID taken for a
  // view's number.
  if (const LimitsKind* kind = findLimitsKind(favourite.LimitFile.view())) {
    Lookup found = readLimitsRow(*kind, favourite.LimitID);
    if (found == Lookup::Found) title = fieldOf(kind->file, "ReportTitle").text();
    else if (found == Lookup::Failed) rt::message(rt::fileErrorMessage("Reading", kind->file));
    // A read error has been shown by now, so the caller adds no message of its own. `title` is set
    // on Found alone.
    return found;
  }
  Lookup found = readView(favourite.LimitID);
  if (found == Lookup::Found) title = CRH.ReportTitle.str();
  else if (found == Lookup::Failed) rt::message(rt::fileErrorMessage("Reading", CRHEADER_DECL));
  return found;
}

// False for form favourites and unknown kinds, so reconciling leaves those rows as they are, even
// when the form file is gone.
bool pointsToSavedReport(const kesdata::MEMLIMIT_Record& favourite) {
  return findLimitsKind(favourite.LimitFile.view()) || favourite.LimitFile == kCustomKind;
}

void showDeleted(std::string_view text) { rt::message(text, kReportDeletedCaption, rt::icon::Exclamation); }

// The path of a form favourite as this system names files.
fs::path formPath(std::string_view reportPath) { return rt::resolveFileName(rt::clipView(reportPath)); }

}  // namespace

void ReconcileFavorites() {
  abc::FilesInUse memlimit{&MEMLIMIT_DECL};
  abc::FilesInUse views{&CRHEADER_DECL};
  // Without both files nothing is walked, so a failed opening cannot lead to a deletion.
  if (!memlimit.ok() || !views.ok()) return;
  // The vector holds the limits files in use until the function returns, rather than opening them
  // again for each favourite.
  std::vector<std::unique_ptr<abc::FilesInUse>> limits;
  for (const LimitsKind& k : limitsKinds())
    limits.push_back(std::make_unique<abc::FilesInUse>(std::initializer_list<const rt::FileDecl*>{&k.file}));

  rt::Scan favourites(MEMLIMIT_DECL);
  while (favourites.next()) {
    if (!pointsToSavedReport(ML)) continue;
    // The lookup and the title test work on this copy, while ML stays the scan's current row, the
    // one that DELETE and PUT act on below.
    const kesdata::MEMLIMIT_Record favourite = ML;
    std::string title;
    switch (readSavedReport(favourite, title)) {
      case Lookup::Failed: break;
      case Lookup::Missing:
        rt::DELETE(MEMLIMIT_DECL);
        if (rt::ErrorCode()) rt::message(rt::fileErrorMessage("Deleting", MEMLIMIT_DECL));
        break;
      case Lookup::Found:
        // A title that still matches is not written, so a walk that finds no change writes
        // nothing.
        if (favourite.ReportTitle == rt::clipView(title)) break;
        ML.ReportTitle = rt::clipView(title);
        rt::PUT(MEMLIMIT_DECL);
        if (rt::ErrorCode()) rt::message(rt::fileErrorMessage("Saving", MEMLIMIT_DECL));
        break;
    }
  }
  // The loop ends both at the last row and on a read error; this test tells the two apart.
  if (favourites.failed()) rt::message(favourites.message("Reading"));
}

ReopenOutcome ReopenFavourite() {
  // Set before any window is started, and set even when the favourite then turns out to be deleted
  // or cannot be opened.
  kesdata::GLOBALREPORTLIMIT = ML.LimitID;
  const kesdata::MEMLIMIT_Record favourite = ML;
  if (const LimitsKind* kind = findLimitsKind(favourite.LimitFile.view())) {
    // Lives to the end of this branch, so the limits file stays in use while the exported window
    // runs.
    abc::FilesInUse files{&kind->file};
    if (!files.ok()) return ReopenOutcome::Failed;
    switch (readLimitsRow(*kind, favourite.LimitID)) {
      case Lookup::Failed: rt::message(rt::fileErrorMessage("Reading", kind->file)); return ReopenOutcome::Failed;
      case Lookup::Missing: showDeleted(kDefinitionDeletedText); return ReopenOutcome::Deleted;
      case Lookup::Found: break;
    }
    // The saved row exists at this point, but a report name that is not in the table still has no
    // window, which gives NothingToOpen rather than Deleted.
    const ReopenEntry* entry = findReopenEntry(favourite.LimitFile.view(), favourite.Report.view());
    if (!entry) return ReopenOutcome::NothingToOpen;
    return abc::callExport(entry->exportName) ? ReopenOutcome::Opened : ReopenOutcome::Failed;
  }
  if (favourite.LimitFile == kCustomKind) {
    {
      // The inner block ends this use of CRHEADER before BrowseReportType runs, unlike the limits
      // branch above.
      abc::FilesInUse files{&CRHEADER_DECL};
      if (!files.ok()) return ReopenOutcome::Failed;
      switch (readView(favourite.LimitID)) {
        case Lookup::Failed: rt::message(rt::fileErrorMessage("Reading", CRHEADER_DECL)); return ReopenOutcome::Failed;
        case Lookup::Missing: showDeleted(kDefinitionDeletedText); return ReopenOutcome::Deleted;
        case Lookup::Found: break;
      }
      // BrowseReportType takes no arguments, so the view's type is put in this global before the
      // call, while CRH holds the view just read.
      kesdata::REPORTFILTER = CRH.ReportType.view();
    }
    BrowseReportType();
    return ReopenOutcome::Opened;
  }
  if (favourite.LimitFile == kQuillmereKind) {
    std::error_code ec;
    // The error_code form does not throw on a file system error: a missing file, a folder or a
    // path that cannot be examined gives false and is reported as deleted.
    if (!fs::is_regular_file(formPath(favourite.ReportPath.view()), ec)) {
      showDeleted(kFormDeletedText);
      return ReopenOutcome::Deleted;
    }
    MemorizedQuillmere();
    return ReopenOutcome::Opened;
  }
  return ReopenOutcome::NothingToOpen;
}

namespace {

// Writes the new favourite (a copy of `source` with a new RecordID) inside the caller's transaction; else
// the failure.
rt::Status addFavourite(const kesdata::MEMLIMIT_Record& source, rt::ULong limitID, std::string_view title,
                        std::string_view path) {
  // Copying the whole row carries over the fields not set below, such as the kind and the report
  // name. It also brings the source's RecordID, so AUTOINC must come after it and before ADD.
  ML = source;
  rt::AUTOINC(MEMLIMIT_DECL);
  if (rt::ErrorCode()) return rt::fileFailure("Autoincrementing", MEMLIMIT_DECL);
  ML.LimitID = limitID;
  ML.ReportTitle = title;
  ML.ReportPath = path;
  rt::ADD(MEMLIMIT_DECL);
  if (rt::ErrorCode()) return rt::fileFailure("Inserting", MEMLIMIT_DECL);
  return rt::Status::success();
}

// Runs `write` in one transaction over `files`; the new favourite's RecordID, or 0 after showing the failure
// (everything written rolled back).
rt::ULong inTransaction(std::initializer_list<const rt::FileDecl*> files, const std::function<rt::Status()>& write) {
  // `write` must finish with addFavourite, because the new RecordID is taken from ML once it
  // succeeds.
  rt::beginStepTransaction(files);
  if (rt::ErrorCode()) {
    rt::message(rt::fileErrorMessage("Duplicating", MEMLIMIT_DECL));
    return 0;
  }
  if (const rt::Status failure = write(); !failure.ok()) {
    // Rolled back before the message, so the transaction is not held open while the box waits for
    // the user.
    rt::ROLLBACK();
    // A source that is gone is recognised by the exact text of the refusal. If a caller added
    // words to it, the message would lose its "Report Deleted" caption and icon.
    if (failure.message == kDefinitionDeletedText) showDeleted(failure.message);
    else rt::message(failure.message);
    return 0;
  }
  // Taken while ML still holds the row that was just added, and returned only if the commit
  // succeeds.
  const rt::ULong added = ML.RecordID;
  rt::COMMIT();
  if (rt::ErrorCode()) {
    rt::message(rt::fileErrorMessage("Duplicating", MEMLIMIT_DECL));
    return 0;
  }
  return added;
}

rt::ULong duplicateLimits(const kesdata::MEMLIMIT_Record& source, const LimitsKind& kind) {
  abc::FilesInUse files{&kind.file, &MEMLIMIT_DECL};
  if (!files.ok()) return 0;
  // The source row is read into the file's buffer and that same buffer becomes the copy: AUTOINC
  // renumbers it, title, date and flag are replaced, and the other fields go over unchanged.
  return inTransaction({&kind.file, &MEMLIMIT_DECL}, [&]() -> rt::Status {
    switch (readLimitsRow(kind, source.LimitID)) {
      case Lookup::Failed: return rt::fileFailure("Reading", kind.file);
      case Lookup::Missing: return rt::Status::refused(std::string(kDefinitionDeletedText));
      case Lookup::Found: break;
    }
    const std::string title = CopyTitle(fieldOf(kind.file, "ReportTitle").text());
    rt::AUTOINC(kind.file);
    if (rt::ErrorCode()) return rt::fileFailure("Autoincrementing", kind.file);
    fieldOf(kind.file, "ReportTitle").setText(title);
    fieldOf(kind.file, "Date").setNumber(static_cast<long long>(rt::readClock().date));
    fieldOf(kind.file, "Flag").setNumber(0);
    rt::ADD(kind.file);
    if (rt::ErrorCode()) {
      // The suite names the job-cost limits file "JCCimits" in this one message.
      rt::Status failure = rt::fileFailure("Inserting", kind.file);
      // Takes the file name up to its first dot, or all of it when there is none. For the job-cost
      // file the name after "Inserting" becomes "JCCimits"; if the phrase is not in the message,
      // the message stays as it is.
      const std::string written = "Inserting " + std::string(kind.file.fileName.substr(0, kind.file.fileName.find('.')));
      if (auto at = failure.message.find(written); at != std::string::npos)
        failure.message.replace(at, written.size(), "Inserting " + std::string(kind.insertName));
      return failure;
    }
    // The new row's number, read back from the buffer, ties the new favourite to the copy instead
    // of the source.
    const rt::ULong limitID = static_cast<rt::ULong>(fieldOf(kind.file, "LimitID").number().toInt());
    return addFavourite(source, limitID, title, source.ReportPath.view());
  });
}

rt::ULong duplicateView(const kesdata::MEMLIMIT_Record& source) {
  abc::FilesInUse files{&CRHEADER_DECL, &kesdata::CRDETAIL_DECL, &MEMLIMIT_DECL};
  if (!files.ok()) return 0;
  return inTransaction({&CRHEADER_DECL, &kesdata::CRDETAIL_DECL, &MEMLIMIT_DECL}, [&]() -> rt::Status {
    switch (readView(source.LimitID)) {
      case Lookup::Failed: return rt::fileFailure("Reading", CRHEADER_DECL);
      case Lookup::Missing: return rt::Status::refused(std::string(kDefinitionDeletedText));
      case Lookup::Found: break;
    }
    // Kept apart from CRH so that the title used below does not depend on what WriteViewCopy
    // leaves in the buffer.
    const kesdata::CRHEADER_Record original = CRH;
    rt::ULong copyID = 0;
    // The copy keeps the view's owner and leaves its filter elements behind.
    if (rt::Status copied = WriteViewCopy(original, original.UserID.clipped(), false, copyID); !copied.ok())
      return copied;
    return addFavourite(source, copyID, CopyTitle(original.ReportTitle.clipped()), source.ReportPath.view());
  });
}

// A file copy cannot be rolled back with a transaction, so the file is copied first, the favourite
// is added second, and the copy is removed if that fails.
rt::ULong duplicateForm(const kesdata::MEMLIMIT_Record& source) {
  const fs::path from = formPath(source.ReportPath.view());
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) {
    showDeleted(kFormDeletedText);
    return 0;
  }
  const std::string folder = FolderPart(source.ReportPath.view());
  const std::string name = rt::Str<100>(FileNamePart(source.ReportPath.view())).clip();
  std::string path;
  rt::Status copied;
  // Only EEXIST moves on to the next name; success or any other error ends the loop. For
  // "forms\bid.frm" it tries "forms\Copy of bid.frm", then "forms\Copy (2) of bid.frm", up to 999.
  // If all are taken, the last EEXIST is reported as the failure.
  for (int n = 1; n < 1000; ++n) {
    path = folder + (n == 1 ? std::string("Copy of ") : "Copy (" + std::to_string(n) + ") of ") + name;
    copied = CopyForm(from, rt::resolveFileName(path), false);
    if (copied.code != EEXIST) break;
  }
  if (!copied.ok()) {
    rt::message(copied.message + "  The favourite was not duplicated.", "Duplicate Highlighted Report",
                rt::icon::Exclamation);
    return 0;
  }
  abc::FilesInUse files{&MEMLIMIT_DECL};
  // A form is found by its path, so LimitID is 0. The title is the copy's file name, held to 40
  // characters, while the path is stored in full.
  const rt::Status added = files.ok() ? addFavourite(source, 0, rt::Str<40>(FileNamePart(path)).clip(), path)
                                      : rt::fileFailure("Opening", MEMLIMIT_DECL);
  if (added.ok()) return ML.RecordID;
  // No favourite points to the copy: it goes, so nothing is left half done.
  fs::remove(rt::resolveFileName(path), ec);
  rt::message(added.message);
  return 0;
}

}  // namespace

// The row is copied out first because addFavourite overwrites ML. After a success ML holds the new
// favourite; a kind that is none of the three returns 0 without a message.
rt::ULong DuplicateFavourite() {
  const kesdata::MEMLIMIT_Record source = ML;
  if (const LimitsKind* kind = findLimitsKind(source.LimitFile.view())) return duplicateLimits(source, *kind);
  if (source.LimitFile == kCustomKind) return duplicateView(source);
  if (source.LimitFile == kQuillmereKind) return duplicateForm(source);
  return 0;
}

}  // namespace kesm2
