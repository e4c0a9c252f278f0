// The module libraries' procedures that the report-form manager and the favourites call, standing in as
// recording exports under their exported names: the report-form procedures (each run on a thread of its
// own), the print-data procedures that prepare a document form's sample rows, and the limits windows that
// reopen a saved set of report limits. Each call is recorded with what it was handed; nothing opens.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/reportbuilder/frb_globals.h"

namespace mods {

enum class StandInFamily { FormProcedure, PrintData, LimitsWindow };

struct ReportFormStandIn {
  std::string_view exportName;  // "PRINTGLTRANSQX@F"
  std::string_view library;     // "KESGL"
  StandInFamily family;
};

// Every stand-in of the three families, in table order.
std::span<const ReportFormStandIn> reportFormStandIns();

// One call of a stand-in.
struct ReportFormCall {
  std::string exportName;
  StandInFamily family = StandInFamily::FormProcedure;
  int thread = 0;              // the runtime's thread number of the call
  int stackSize = 0;           // form procedures: the stack asked for their thread
  kits::FrbGlobals globals;    // form procedures: the kit's globals as they were handed them
  std::string handOver;        // print data: DECIMALVARIABLE; limits windows: GLOBALREPORTLIMIT
};
std::vector<ReportFormCall> reportFormCalls();
void clearReportFormCalls();

// A form procedure started to design a form (REPORTEDITACTION 1) or create one (2) writes this text into
// the form file it was handed (REPORTSEARCHPATH + REPORTFILENAME; "New Form.rpt" there when it was handed
// no file name), as the designer saves it. Empty (the default): the form procedure writes nothing.
void setDesignerSavesAs(std::string contents);

// Registers every stand-in as an export; once per process (also done at load).
void registerReportFormStandIns();

}  // namespace mods
