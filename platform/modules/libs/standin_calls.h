// Procedures of the suite that this build does not have yet stand in as recording exports: a call is
// recorded by its exported name and nothing opens. Callers and tests read the calls back.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kesdata/callers_place.h"

namespace mods {

// Registers a recording export under `name` ("UPDATEPRSETUP@F") with a summary for listings; a second
// registration of the same name is ignored.
void registerRecordingExport(std::string_view name, std::string_view summary);
// The calls of recording exports, in order, by exported name.
std::vector<std::string> recordedCalls();
void clearRecordedCalls();

// The payroll module's setup windows (its own options window and the eight the payroll setup hub opens)
// as recording exports; once per process.
void registerPayrollSetupStandIns();
// Registers a payroll setup window of the module under `name`: called by name it opens only when the
// payroll setup right lets the user in (kesdata::openWithSetupRight), as the setup family's windows do.
// A window that edits its caller's copy of the company record (`buffer` other than Unused) opened
// directly has the record read before it and what it completed saved after it, as a setup window has
// (kesdata::openInCallersPlace). Every payroll setup window of the module is registered so.
void registerPayrollSetupExport(std::string_view name, std::function<void()> procedure, std::string_view summary,
                                kesdata::CompanyBuffer buffer = kesdata::CompanyBuffer::Unused);
// The exports registered so, in order.
std::vector<std::string> payrollSetupExports();
// The module windows the option windows call that this build does not have yet (SELECTAPBATCH@F, the
// payroll module's invoice settings, shift differentials and alignment check, the payables alignment check
// and the payables checks' reconciliation file) as recording exports;
// once per process.
void registerSharedStandIns();
// Two payroll windows that edit only the calling thread's buffers (SETUPCOPIESPR@F: the payroll check's
// copies and collation in SYSTEMS; UPDATEDIRECTDEPOSIT@F: PRE:DirectDeposit), OK keeping the values and
// Cancel putting them back; once per process (registered with the payroll setup stand-ins).
void registerPayrollBufferWindows();

}  // namespace mods
