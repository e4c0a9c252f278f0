// Export of a stored Colvane view to a .clx file and import of such a file into the open company data
// set (CRHEADER, CRDETAIL and CRLIMITS rows). The dialogs around them (file choice, e-mail question,
// the replace-or-rename prompt ImportWarning) belong to the view library's windows.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/colvane/library/clx_format.h"
#include "platform/runtime/core/status.h"
#include "platform/runtime/core/types.h"

namespace kesm2 {

// Reads the stored view whose header is `header` (its columns by CRD:KeyReportID, its filter elements by
// CRL:KeyReportID); else the failed read.
rt::Status loadStoredView(const kesdata::CRHEADER_Record& header, ClxView& view);

// Writes the view in this thread's CRHEADER buffer to `path` (a '\' is a '/'; names match without
// regard to case). The file is written whole to a temporary file and renamed over `path`, so a failure
// leaves an existing file as it was. A failure's message: the runtime's error text + " Creating File",
// or a failed read.
rt::Status ExportViewFile(std::string_view path);

struct ClxImportOutcome {
  enum class Status {
    Imported,   // the views were written (see warnings)
    Cancelled,  // the user cancelled the replace-or-rename prompt: nothing changed
    Refused,    // the file could not be read or is no view file: nothing changed
    Failed,     // the data set refused a change: everything was rolled back
  };
  Status status = Status::Refused;
  std::string message;                // Refused and Failed: the message to show
  std::vector<std::string> warnings;  // a column or filter element that could not be written; the import went on
  std::vector<rt::ULong> reportIDs;   // the new views' ReportID, in file order
  int shortLines = 0;                 // Imported: lines with fewer fields than their kind holds
};

// The refusals of a file whose first line cannot make a view.
inline constexpr std::string_view kClxNoTitle =
    "The file is not a Colvane View export file: its View header (CRH) has no View title.";
inline constexpr std::string_view kClxUnknownReportType =
    "The file holds a View of a report type that the View library does not have: \"";
inline constexpr std::string_view kClxFolderNotFile = " is a folder, not a Colvane export file";
inline constexpr std::string_view kClxViewKeepsChanging =
    "The View is being changed at another station. Please try the import again.";

// The closing message of an import whose file had short lines ("" when none).
std::string clxShortLinesMessage(int shortLines);

// Imports the view file at `path`. The report type and title of the file's first line are the view's
// identity: rw().ImportReportType and rw().MOD.ReportTitle. A first line that is no CRH line, has a blank
// title or names a report type the view library does not have refuses the file, as do lines ending in CR
// alone; nothing is changed then (a fault found further into the file rolls back what was written). When
// a stored view has the same type and title, rw().MOD.Replace is set to 1 and `importWarning` is called
// (the window layer answers it with ImportWarning): afterwards MOD.Replace 1 replaces that view (its
// columns and filter elements are deleted with it), 2 imports under the title now in MOD.ReportTitle,
// anything else cancels. Without `importWarning` a duplicate cancels. The prompt is asked before the data
// set is locked; inside the one write transaction that then holds the replace and every row written, the
// view to replace is looked up again (so that two replacing imports at once leave one view), and a view
// of the same type and title that appeared meanwhile puts the question again. The file is read as a
// stream, line by line: memory stays bounded whatever its size, and no work copy is left in the data
// folder. Every view of the file takes the type and title of the first line. Lines with fewer fields
// than their kind holds are imported (the missing fields blank or 0) and counted in shortLines.
ClxImportOutcome ImportViewFile(std::string_view path, const std::function<void()>& importWarning);

}  // namespace kesm2
