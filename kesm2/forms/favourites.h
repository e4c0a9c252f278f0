// Favourite reports: each user's bookmarks (MEMLIMIT rows) of saved limits rows, report-writer views and
// Quillmere form files; the "Favorite Reports" window (BrowseMemLimit) that reopens, duplicates and removes
// them, and MemorizedQuillmere, which runs or designs a favourite form.
//
// Rules kept here:
// - ReconcileFavorites walks every user's favourites: one whose limits row or view is gone is deleted, one
//   whose title changed takes the new title; a read error is shown and changes nothing.
// - GLOBALREPORTLIMIT carries the whole ML:LimitID while a reopened window runs; 0 once the favourites
//   window has closed.
// - Duplicate never overwrites: a limits row or view and its new favourite are written in one transaction
//   (a failure rolls both back and is shown); a form file is copied to the first free "Copy of <name>",
//   "Copy (2) of <name>", ... beside it, and a failed copy is shown and adds no favourite. A source gone
//   since the list was filled gives "This report definition has been deleted." (or "This report has been
//   deleted." for a form) and adds nothing.
// - A form favourite runs under the form rights: "&Print Report" needs the form print right, the wage-rate
//   check and the form's own right; "&Edit Report" the form design right and the form's own right.
// - A form is started by its stored procedure name through the form table (with the stored alias of the
//   change-order form); the kit is handed the folder and the file-name part of ML:ReportPath.
#pragma once
#include <string_view>

#include "platform/kesdata/files/memlimit.h"
#include "platform/runtime/core/types.h"

namespace kesm2 {

inline constexpr std::string_view kDefinitionDeletedText = "This report definition has been deleted.";
inline constexpr std::string_view kFormDeletedText = "This report has been deleted.";
inline constexpr std::string_view kReportDeletedCaption = "Report Deleted";
inline constexpr std::string_view kConfirmRemoveText = "Are you sure you want to delete the highlighted record?";

void ReconcileFavorites();

// What a favourite's Select did.
enum class ReopenOutcome { Opened, NothingToOpen, Deleted, Failed };
// Reopens the favourite in the MEMLIMIT buffer (its limits window, its view, or MemorizedQuillmere).
ReopenOutcome ReopenFavourite();

// Duplicates the favourite in the MEMLIMIT buffer; the new favourite's RecordID (0 when nothing was added).
rt::ULong DuplicateFavourite();

// Starts the form of the MEMLIMIT buffer's favourite to run (editAction 0) or design (1).
bool StartMemorizedForm(rt::Long editAction);

void BrowseMemLimit();
void MemorizedQuillmere();

}  // namespace kesm2
