// The recording engine of the report-form stand-ins; the three tables are in their own files.
#include "platform/modules/forms/report_form_standins.h"

#include <mutex>

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/kesdata/globals.h"
#include "platform/modules/forms/standin_tables.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/services/threads.h"
#include "platform/runtime/window/operator.h"

namespace mods {

namespace {

struct Log {
  std::mutex mutex;
  std::vector<ReportFormCall> calls;
  std::string designerContents;
};

// Built at first use, so a call made while static objects are still being initialised finds it
// ready.
Log& log() {
  static Log l;
  return l;
}

// The file a new form is saved in.
constexpr std::string_view kNewFormName = "New Form.rpt";

// Gives 0 when the runtime's list of started threads has no such number.
int stackOfThread(int number) {
  for (const rt::StartedThread& t : rt::startedThreads())
    if (t.number == number) return t.stackSize;
  return 0;
}

void saveAsDesigner(const kits::FrbGlobals& globals) {
  std::string contents;
  {
    // The text is copied out under the lock, so that the mutex is not held during the file write
    // below.
    std::lock_guard lock(log().mutex);
    contents = log().designerContents;
  }
  if (contents.empty() || (globals.REPORTEDITACTION != 1 && globals.REPORTEDITACTION != 2)) return;
  std::string folder = globals.REPORTSEARCHPATH.clip();
  // An empty folder stays empty: adding a slash would turn a bare file name into a path from the
  // root.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  const std::string file = globals.REPORTFILENAME.blank() ? std::string(kNewFormName) : globals.REPORTFILENAME.clip();
  rt::replaceFile(rt::resolveFileName(folder + file), contents);
}

void record(const ReportFormStandIn& standIn) {
  ReportFormCall call;
  call.exportName = std::string(standIn.exportName);
  call.family = standIn.family;
  call.thread = rt::threadNumber();
  switch (standIn.family) {
    case StandInFamily::FormProcedure:
      call.stackSize = stackOfThread(call.thread);
      // Copied by value, so later changes to the kit's globals do not alter the recorded call.
      call.globals = kits::ThreadFrbGlobals();
      saveAsDesigner(call.globals);
      break;
    case StandInFamily::PrintData: call.handOver = kesdata::DECIMALVARIABLE.value().toString(); break;
    case StandInFamily::LimitsWindow: call.handOver = std::to_string(kesdata::GLOBALREPORTLIMIT); break;
  }
  nlohmann::json line{{"stand_in", call.exportName}, {"thread", call.thread}};
  if (standIn.family == StandInFamily::FormProcedure) {
    line["stack"] = call.stackSize;
    line["REPORTFILENAME"] = call.globals.REPORTFILENAME.clip();
    line["REPORTSEARCHPATH"] = call.globals.REPORTSEARCHPATH.clip();
    line["REPORTEDITACTION"] = call.globals.REPORTEDITACTION;
    line["REPORTMANAGERTHREAD"] = call.globals.REPORTMANAGERTHREAD;
  } else {
    line[standIn.family == StandInFamily::PrintData ? "DECIMALVARIABLE" : "GLOBALREPORTLIMIT"] = call.handOver;
  }
  rt::transcript(std::move(line));
  // The call is moved into the log, so the transcript line has to be built before this point.
  std::lock_guard lock(log().mutex);
  log().calls.push_back(std::move(call));
}

const char* summaryOf(StandInFamily family) {
  switch (family) {
    case StandInFamily::FormProcedure: return "report-form procedure (recorded with the kit's globals it was handed)";
    case StandInFamily::PrintData: return "print data of a document form (recorded with DECIMALVARIABLE)";
    case StandInFamily::LimitsWindow: return "limits window (recorded with GLOBALREPORTLIMIT)";
  }
  // Reached only with a value outside the enum.
  return "";
}

struct Registrar {
  Registrar() { registerReportFormStandIns(); }
};
// Its construction registers the exports at load; the once flag makes a later explicit call do
// nothing.
const Registrar registrar;

}  // namespace

std::span<const ReportFormStandIn> reportFormStandIns() { return standInTable(); }

std::vector<ReportFormCall> reportFormCalls() {
  std::lock_guard lock(log().mutex);
  return log().calls;
}

void clearReportFormCalls() {
  std::lock_guard lock(log().mutex);
  log().calls.clear();
}

void setDesignerSavesAs(std::string contents) {
  std::lock_guard lock(log().mutex);
  log().designerContents = std::move(contents);
}

void registerReportFormStandIns() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const ReportFormStandIn& standIn : standInTable()) {
      // A name that is already exported keeps its export, so the result depends on what was
      // registered earlier.
      if (rt::findExport(standIn.exportName)) continue;
      // The lambda keeps a reference into the table, so the table's storage must outlive the
      // registered export.
      rt::registerExport(std::string(standIn.exportName), [&standIn] { record(standIn); },
                         std::string(standIn.library) + " stand-in: " + summaryOf(standIn.family));
    }
  });
}

}  // namespace mods
