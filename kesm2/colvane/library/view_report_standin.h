// A stand-in for the result window ViewReport (export "VIEWREPORT@F") until the view engine exists: it
// records how it was called (mode, REPORTFILTER, the queues it was handed) in a log that tests read, loads a
// stored view's columns and sort levels, and plays the store step of a definition when asked to.
//
// What it does, by ViewMode:
// - 'V' and 'C': the current CRHEADER row is the view; UsedQueue and SortQueue are filled from its CRDETAIL
//   rows (text slots 1, 2 ..., numeric slots 21, 22 ..., the "@s300" column slot 42), LocalReportTitle and
//   LocalFilter from the header.
// - 'I': the CRHEADER buffer is cleared and a new row inserted (ReportType := REPORTFILTER, "Segoe UI" 9,
//   colour 0, style 400); the definition window SelectReportFields opens (or the definition hook answers in
//   its place); a definition it does not accept loses the new row again.
// - 'C': the definition window opens on the loaded view (PresetDefinitionChanged 1); an accepted definition
//   is stored, then the result window shows.
// - With a definition hook set, no window opens: for 'I' and 'C' the hook stands in for the definition
//   window (it may fill UsedQueue, SortQueue, LocalReportTitle, LocalFilter) and answers whether the
//   definition was accepted; an accepted definition is stored. The stand-in result window
//   "Colvane - " + REPORTFILTER shows the columns; "?Close" closes it.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/core/types.h"

namespace kesm2 {

struct ViewReportCall {
  std::string viewMode;          // ViewMode as handed over
  std::string selectFieldsMode;  // SelectFieldsMode as handed over
  std::string reportFilter;      // REPORTFILTER, clipped
  std::string windowTitle;       // "Colvane - " + REPORTFILTER
  rt::ULong reportID = 0;        // the view's ReportID ('I': the new row's; 0 when it could not be made)
  std::size_t availableRows = 0; // AvailableQueue rows when called
  std::size_t dataRows = 0;      // DataQueue rows when called (the callers empty it)
  std::size_t usedRows = 0;      // UsedQueue rows after loading ('V', 'C')
  std::size_t sortRows = 0;      // SortQueue rows after loading
  bool accepted = false;         // the definition was accepted ('I', 'C')
  bool stored = false;           // the store step wrote the definition
  bool removed = false;          // 'I' not accepted: the new header row was deleted again
  std::string message;           // a failure message shown, if any
};

// The calls so far on this thread (newest last), and emptying the log.
const std::vector<ViewReportCall>& viewReportLog();
void clearViewReportLog();

// The definition hook: stands in for the definition window for 'I' and 'C'; answers true when the
// definition was accepted. An empty hook removes it (the stand-in window opens again).
using ViewReportDefinition = std::function<bool()>;
void setViewReportDefinition(ViewReportDefinition hook);

// The stand-in itself (also registered as "VIEWREPORT@F").
void ViewReport();

// The store step of a definition: LocalReportTitle must not be blank ("Please supply a report title.",
// "No Report Title"); the view's CRDETAIL rows are replaced by one row per UsedQueue row (sort level,
// heading, subtotal and page feed from the SortQueue level of that column), the header takes the title,
// LocalFilter and today's date; all in one transaction. The view is the current CRHEADER row. Answers
// "" or the message shown.
std::string StoreViewDefinition();

}  // namespace kesm2
