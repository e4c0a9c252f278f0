// ViewReport (export "VIEWREPORT@F"): the result window of a report-writer view. The caller makes the
// view's CRHEADER row current, sets ViewMode, puts the report type into REPORTFILTER, fills AvailableQueue
// and empties DataQueue.
//
// By ViewMode:
// - 'V': the view's columns are loaded and its rows built at once.
// - 'C': the columns are laid out on an empty list and the definition window opens at once; the rows are
//   built when it is accepted.
// - 'I': a new CRHEADER row is inserted and the definition window opens; cancelled there, the row is
//   deleted again and the window closes; a new view that is never saved is deleted when the window closes.
// - blank (run directly, as the host does): the view GLOBALREPORTLIMIT is opened in view mode.
//
// Whichever way it is reached, the user's right to the report type handed over (REPORTFILTER) and, in
// modes V and C (and run directly), to the view's own type is checked before anything opens: a refused
// user sees the view library's refusal and nothing opens.
//
// The definition window is the export SELECTREPORTFIELDS@F; where it is missing, the user is told and the
// view stays as it was. OK saves the view; Cancel and the close box close the window.
#pragma once

namespace kesm2 {

void ViewReport();

}  // namespace kesm2
