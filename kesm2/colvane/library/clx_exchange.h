// Export of a stored Colvane view to a .clx file and import of such a file into the open company data
// set (CRHEADER, CRDETAIL and CRLIMITS rows). The dialogs around them (file choice, e-mail question,
// the replace-or-rename prompt ImportWarning) belong to the view library's windows.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/colvane/library/clx_format.h"
#include "platform/runtime/core/types.h"

namespace kesm2 {

// Reads the stored view whose header is `header` (its columns by CRD:KeyReportID, its filter elements by
// CRL:KeyReportID). Returns "" or the message of a failed read.
std::string loadStoredView(const kesdata::CRHEADER_Record& header, ClxView& view);

struct ClxExportOutcome {
  bool ok = false;
  std::string message;  // when not ok: the runtime's error text + " Creating File", or a failed read
};

// Writes the view in this thread's CRHEADER buffer to `path` (a '\' is a '/'; names match without
// regard to case). The file is written whole to a temporary file and renamed over `path`, so a failure
// leaves an existing file as it was.
ClxExportOutcome ExportViewFile(std::string_view path);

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
};

// Imports the view file at `path`. The report type and title of the file's first line are the view's
// identity: rw().ImportReportType and rw().MOD.ReportTitle. When a stored view has the same type and
// title, rw().MOD.Replace is set to 1 and `importWarning` is called (the window layer answers it with
// ImportWarning): afterwards MOD.Replace 1 replaces that view (its columns and filter elements are
// deleted with it), 2 imports under the title now in MOD.ReportTitle, anything else cancels. Without
// `importWarning` a duplicate cancels. The prompt is asked before the data set is locked; the deletes of a
// replace and every row written are then one transaction. The file is read whole into memory: no work
// copy is left in the data folder. Every view of the file takes the type and title of the first line.
ClxImportOutcome ImportViewFile(std::string_view path, const std::function<void()>& importWarning);

}  // namespace kesm2
