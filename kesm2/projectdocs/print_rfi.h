// PrintRFI ("PRINTRFI@F"): request-for-information forms, one page per RFI, always to the previewer first;
// from there to the printer, or as "Request For Information.pdf" in the data folder, mailed when asked.
//
// The print mode is REPORTFILTER: blank prints the range of every "Generate RFIs" row of POLIMITS,
// "9999999999" one blank ("dummy") form, any other text the one RFI of that number. GLOBALRESPONSE holds the
// run's response afterwards: the previewer's (1 printed) when the preview was reached, else cancelled.
//
// Where this print is stricter than the suite's was, so that nothing prints stale data:
// - an RFI number that names no RFI prints no page; with nothing else printed the "Nothing to Print..."
//   message comes instead of the preview, counting the RFIs on file;
// - an RFI of a range that has gone before its page prints is left out;
// - a vendor or customer that cannot be read, or a party code that names no party, gives blank address lines;
// - the numbers of a form that shows no RFI (the dummy, a range of none) are blank;
// - a PDF that could not be written is reported and is not mailed; the file of an earlier run stays.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/kits/report/report.h"
#include "platform/runtime/services/run_recorder.h"

namespace kesm2 {

void PrintRFI();

// Runs the RFI print registered as "PRINTRFI@F".
void RunPrintRFI();

// What a run did. Made only for an RFIPrintRecorder installed on the run's thread (tests, transcripts); a
// run with none makes no record.
struct RFIPrintRecord {
  std::string reportFilter;  // REPORTFILTER as the run began, clipped
  struct Range {
    bool selected = false;
    std::string from, to;  // POL:POFrom and POL:POTo, clipped
  };
  std::vector<Range> requests;  // the "Generate RFIs" rows printed, in order
  std::vector<kits::report::BandLogEntry> bandLog;
  std::map<std::string, kits::report::ReportControl> controls;  // as they stood at the end
  std::size_t pages = 0;
  std::string folder;  // the run's page-file folder (gone once the run has ended)
  int runResponse = 0;
  long long rowsRead = 0;  // limits rows read
  bool pdfWritten = false;
};
using RFIPrintRecorder = rt::RunRecorder<RFIPrintRecord>;

}  // namespace kesm2
