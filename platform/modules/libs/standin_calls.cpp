// Recording exports, and the payroll module's setup windows that stand in as such.
#include "platform/modules/libs/standin_calls.h"

#include <mutex>

#include "platform/kesdata/setup_rights.h"
#include "platform/runtime/exports/registry.h"

namespace mods {

namespace {

// Registers exports that either just note their name when called or run a payroll procedure
// through openSetupWindow. The static Registrar does this at program start, and a name already
// registered is left alone. Two mutexes divide the state: registerMutex covers the registry check
// and the payroll names, callsMutex the log of recorded calls.
std::mutex& callsMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::string>& standinCalls() {
  static std::vector<std::string> c;
  return c;
}

// Held over findExport and registerExport together, so that two threads registering here cannot
// both find a name free.
std::mutex& registerMutex() {
  static std::mutex m;
  return m;
}

// KESPR: its own options window and the setup windows the payroll setup hub opens.
constexpr std::string_view kPayrollSetupWindows[] = {
    "UPDATEPRSETUP@F",  "UPDATEPRACCOUNTS@F", "BROWSEPRDED@F",   "BROWSEPROTHER@F", "UPDATEPRFED@F",
    "UPDATEPRFEDCANADA@F", "BROWSEPRSTATE@F", "BROWSEPRFRINGE@F", "BROWSEPRUNHD@F",
};

// Module windows the option windows call and this build does not have yet.
struct SharedStandIn {
  // Views of string literals, which last as long as the program.
  std::string_view name;
  std::string_view summary;
};
constexpr SharedStandIn kSharedStandIns[] = {
    {"APINVOICESETUP@F", "KESPR stand-in: settings of the payables invoices made from payroll accruals, recorded"},
    {"BROWSEPRSHIFT@F", "KESPR stand-in: the shift differentials, recorded"},
    {"PRINTALIGNMENTPRCHECK@F", "KESPR stand-in: printing a payroll alignment check, recorded"},
    {"PRINTALIGNMENTAPCHECK@F", "KESAP stand-in: printing a payables alignment check, recorded"},
    {"APCHECKEXPORT@F", "KESMISC stand-in: the account-reconciliation file of payables checks, recorded"},
    {"DISPLAYMAP@F", "KESMISC stand-in: a map of the address in the SYSTEMS buffer (JOBFIELD says whose), recorded"},
};

std::vector<std::string>& payrollSetupNames() {
  static std::vector<std::string> names;
  return names;
}

// The call of a recording export: noted by its name.
std::function<void()> recording(std::string exported) {
  // The lambda owns its copy of the name, since it runs long after the registering call has
  // returned.
  return [exported = std::move(exported)] {
    std::lock_guard callsLock(callsMutex());
    standinCalls().push_back(exported);
  };
}

// The constructor runs during static initialisation. The mutexes and lists it needs are
// function-local statics, built on first use, so they are ready by then.
struct Registrar {
  Registrar() {
    registerPayrollSetupStandIns();
    registerSharedStandIns();
  }
};
const Registrar registrar;

}  // namespace

void registerRecordingExport(std::string_view name, std::string_view summary) {
  std::lock_guard lock(registerMutex());
  // The first registration wins: a procedure registered earlier under this name is not replaced by
  // a recording one.
  if (rt::findExport(name)) return;
  rt::registerExport(std::string(name), recording(std::string(name)), std::string(summary));
}

void registerPayrollSetupExport(std::string_view name, std::function<void()> procedure, std::string_view summary,
                                kesdata::CompanyBuffer buffer) {
  std::lock_guard lock(registerMutex());
  if (rt::findExport(name)) return;
  // Noted after the check above, so a name is listed once, and only if it was registered here.
  payrollSetupNames().emplace_back(name);
  // Name, procedure and buffer are captured by value because the caller's arguments are gone when
  // the export is called. The procedure is handed to openSetupWindow with the payroll setup right,
  // not called directly.
  rt::registerExport(std::string(name), [procedure = std::move(procedure), exported = std::string(name), buffer] {
    kesdata::openSetupWindow({.name = exported, .right = kesdata::SetupRight::PayrollSetup}, buffer, procedure);
  }, std::string(summary));
}

std::vector<std::string> payrollSetupExports() {
  std::lock_guard lock(registerMutex());
  return payrollSetupNames();
}

void registerPayrollSetupStandIns() {
  static std::once_flag once;
  // Later calls do nothing. registerMutex must not be held here, as each registration locks it
  // itself.
  std::call_once(once, [] {
    for (std::string_view name : kPayrollSetupWindows)
      registerPayrollSetupExport(name, recording(std::string(name)), "KESPR stand-in: payroll setup window, recorded");
  });
  // Stands outside the once block because it has a once flag of its own.
  registerPayrollBufferWindows();
}

void registerSharedStandIns() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const SharedStandIn& s : kSharedStandIns) registerRecordingExport(s.name, s.summary);
  });
}

std::vector<std::string> recordedCalls() {
  std::lock_guard lock(callsMutex());
  // Copied under the lock, in call order with repeats.
  return standinCalls();
}

void clearRecordedCalls() {
  std::lock_guard lock(callsMutex());
  standinCalls().clear();
}

}  // namespace mods
