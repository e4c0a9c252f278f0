// The actions on one stored view that the view library window and the one-type view browse share: open it
// in the result window (view, change, add), delete it under the lock rule, add it to the user's favourites,
// duplicate it. Each action names its view by ReportID and reads the view's header itself; ReportID 0 means
// that no view is selected, and then the action does nothing at all (NoView).
//
// Rules kept here:
// - Lock rule: a view whose Locked is set may be deleted only by its owner (CRH:UserID), unless the owner
//   has no USERFILE row any more. Anyone may view, duplicate and favour it.
// - Delete goes through CRHEADER's relation manager with the class library's standard confirmation; its
//   columns, its filter elements with their list values and its logo go with it (the data library's
//   relation rules), in one transaction; the logo's picture leaves the archive once it is committed.
// - A favourite is a MEMLIMIT row (LimitFile "Custom") naming the view by its full ReportID; a user has at
//   most one favourite row per view (the check scans every MEMLIMIT row).
// - Duplicate writes the copy (header "Copy of " + title cut to 40, owner the current user, every other
//   header field kept; its columns; with copyLimits also its filter elements) in one transaction: a failed
//   number or insert shows the runtime's error text + " Autoincrementing CRDetail" / " Inserting CRDetail"
//   (and so on) and nothing of the copy is kept.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kesdata/files/crheader.h"
#include "platform/runtime/core/status.h"
#include "platform/runtime/core/types.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

// LL:LimitFile of the list values of a view's filter element (LIMLIST rows under the element's LimitID).
inline constexpr std::string_view kElementListOwner = "CRLimits";

// Every read of a stored view by its number: the view with this ReportID read into this thread's CRHEADER
// buffer; false with the runtime's error posted (35 when no such view is on file, 0 included). A new view
// that another station's definition window holds before its first OK is not on file for this one (no list
// shows it either: ViewOnFile); the one a window of this thread holds reads as that window shows it.
bool ReadStoredView(rt::ULong reportID);
// Whether a header read by a scan of CRHEADER is a stored view: not a new one a window holds before its
// first OK. Every list and scan of the views asks it.
bool ViewOnFile(const kesdata::CRHEADER_Record& header);

// ReadStoredView, opening CRHEADER for the read when this thread has not; false when there is no such view.
bool MakeViewCurrent(rt::ULong reportID);

// --- the result window ---
enum class ViewAction : char { View = 'V', Add = 'I', Change = 'C' };
// Sets ViewMode (and SelectFieldsMode for Add and Change), makes the view current (not for Add: the
// header buffer is left as it is; ViewReport clears it), fills AvailableQueue for REPORTFILTER, empties
// DataQueue and calls the exported ViewReport ("VIEWREPORT@F"). View and Change with no view
// (ReportID 0 or gone) do nothing and answer false.
bool OpenViewInResultWindow(ViewAction action, rt::ULong reportID);

// --- delete ---
// The owner of a view that the current user may not delete: its clipped UserID, when the view is locked,
// belongs to another user, and that user still has a USERFILE row; nullopt otherwise.
std::optional<std::string> LockingOwner(rt::ULong reportID);
inline constexpr std::string_view kLockedViewText = "This view is locked and can only be modified or deleted by user ";
inline constexpr std::string_view kLockedViewCaption = "View Cannot Be Deleted";

enum class DeleteOutcome {
  NoView,     // no view selected (or it is gone)
  Locked,     // refused by the lock rule: "View Cannot Be Deleted" was shown
  Cancelled,  // the user answered No to the confirmation
  Failed,     // the data set refused: the message said why; nothing was deleted
  Refused,    // another station changed or deleted the view since the list showed it: said; nothing deleted
  Deleted,
};
// Deletes the view after the lock rule and the question; measured against the header as the list showed
// it (`shown`, when given): a view another station changed since is refused ("This record was changed by
// another station. Those changes will now be displayed."), one it deleted is said to be gone ("This record
// was deleted by another station."), both under "Record Was Not Updated"; the caller reads its list again.
DeleteOutcome DeleteView(rt::ULong reportID, const rt::RecordAsRead* shown = nullptr);
// The one way a view is deleted: its header with everything it owns (its columns, its filter elements with
// their list values, its logo, every user's favourite mark of it), inside the caller's transaction when one
// is active (else in one of its own, so that it goes whole or not at all). The logo's picture leaves the
// archive once that transaction has been committed (as every row's document that goes with its owner), and
// stays when it is rolled back. Measured against the header as `shown` (as a list showed it), when given: a
// view another station changed since is refused (89 posted), one deleted since is gone (35). No question
// and no message: success when the view was deleted or is already gone, else the failure ("<error text>
// Deleting CRDetail"), or one the relation manager has said. Opens the view files for the length of the
// call when needed.
rt::Status DeleteStoredView(rt::ULong reportID, const rt::RecordAsRead* shown = nullptr);

// --- favourites ---
inline constexpr std::string_view kFavouriteFile = "Custom";  // ML:LimitFile of a report-writer view
inline constexpr std::string_view kAlreadyFavouriteText = "This report has already been added to your Favorite Report list.";
inline constexpr std::string_view kAlreadyFavouriteCaption = "Report Already Added";
inline constexpr std::string_view kFavouriteAddedText = "This report has now been added to your Favorite Report list";
inline constexpr std::string_view kFavouriteAddedCaption = "Report Added";

enum class FavouriteOutcome {
  NoView,
  AlreadyAdded,  // the exclamation beep and "Report Already Added" were shown; nothing written
  Failed,        // the runtime's error text + " Reading MemLimit" / " Autoincrementing MemLimit" / " Inserting MemLimit" was shown
  Added,         // the row was written and "Report Added" shown
};
FavouriteOutcome AddViewToFavourites(rt::ULong reportID);
// Whether the user has the view among the favourites (a MEMLIMIT row with this LimitID, "Custom", user).
// A failed read answers false with `failure` (when given) set to its message.
bool IsFavouriteView(rt::ULong reportID, std::string_view userId, std::string* failure = nullptr);

// --- duplicate ---
inline constexpr std::string_view kCopyPrefix = "Copy of ";
// The copy's title: "Copy of " + the clipped title, cut to 40 characters (never splitting a character).
std::string CopyTitle(std::string_view title);

struct DuplicateOutcome {
  // Success, or the failure whose message was shown (a refusal with no message when there is no such view).
  rt::Status status = rt::Status::refused("");
  rt::ULong reportID = 0;  // the copy's ReportID on success
};
// Duplicates the view; the copy is left current in the CRHEADER buffer when ok. The view library copies
// the filter elements too (copyLimits); the one-type browse does not.
DuplicateOutcome DuplicateView(rt::ULong reportID, bool copyLimits);
// The copy itself, inside the caller's transaction (files open): header with the given owner, columns and,
// with copyLimits, filter elements. Success with the copy's ReportID in copyID, or the failure (the caller
// rolls back).
rt::Status WriteViewCopy(const kesdata::CRHEADER_Record& original, std::string_view owner, bool copyLimits,
                         rt::ULong& copyID);

// --- training ---
// Plays the report writer's training video ("Colvane").
void PlayColvaneTraining();

}  // namespace kesm2
