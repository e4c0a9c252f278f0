// A double of the result window ViewReport for the tests of the windows that call it: installed over the
// export "VIEWREPORT@F" for the life of a ViewReportDoubleInstalled, it records how it was called (mode, REPORTFILTER, the queues it was handed) in a log that tests read, loads a
// stored view's columns and sort levels, and plays the store step of a definition when asked to.
//
// What it does, by ViewMode:
// - 'V' and 'C': the current CRHEADER row is the view; UsedQueue and SortQueue are filled from its CRDETAIL
//   rows (text slots 1, 2 ..., numeric slots 21, 22 ..., the "@s300" column slot 42), LocalReportTitle and
//   LocalFilter from the header.
// - 'I': the CRHEADER buffer is cleared and a new row inserted (ReportType := REPORTFILTER, "Segoe UI" 9,
//   colour 0, style 400); a definition that is not accepted loses the new row again.
// - 'I' and 'C' open the definition window "SELECTREPORTFIELDS@F" when it is registered (PresetDefinitionChanged
//   1 for 'C'); a definition it accepts is stored, then the double's window shows.
// - With a definition hook set, no window opens: for 'I' and 'C' the hook stands in for the definition
//   window (it may fill UsedQueue, SortQueue, LocalReportTitle, LocalFilter) and answers whether the
//   definition was accepted; an accepted definition is stored. Without a hook or a definition window the
//   double's window "Colvane - " + REPORTFILTER opens: "?LocalReportTitle" edits the title, "?Accept" stores
//   the definition ('I', 'C'), "?Close" closes.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/core/types.h"
#include "platform/runtime/exports/registry.h"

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
// definition was accepted. An empty hook removes it (the double's window opens again).
using ViewReportDefinition = std::function<bool()>;
void setViewReportDefinition(ViewReportDefinition hook);

// The double itself.
void ViewReportDouble();

// Puts the double in place of the registered "VIEWREPORT@F" and the real one back when it goes.
class ViewReportDoubleInstalled {
 public:
  ViewReportDoubleInstalled();
  ~ViewReportDoubleInstalled();
  ViewReportDoubleInstalled(const ViewReportDoubleInstalled&) = delete;
  ViewReportDoubleInstalled& operator=(const ViewReportDoubleInstalled&) = delete;

 private:
  rt::ExportProcedure saved_;
  std::string summary_;
};

}  // namespace kesm2
