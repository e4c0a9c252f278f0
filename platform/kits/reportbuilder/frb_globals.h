// The report-builder kit's process-wide globals that name the form to run or design ($FRB::REPORTFILENAME
// and the others), and the start of a form procedure on a thread of its own.
//
// Rules kept here:
// - The globals are process-wide and read and written under one lock; a writer changes several of them as
//   one step (UpdateFrbGlobals), so a reader never sees half of a hand-over.
// - A form procedure is started by StartReportForm: the hand-over is written and a copy of all the globals
//   taken in the same locked step, and the new thread works with that copy (ThreadFrbGlobals). A second
//   start from another window right after cannot change what the first form was handed.
#pragma once
#include <functional>
#include <string>

#include "platform/runtime/core/str.h"
#include "platform/runtime/core/types.h"

namespace kits {

struct FrbGlobals {
  rt::Str<80> REPORTFILENAME;     // the form's file name
  rt::Str<128> REPORTSEARCHPATH;  // the form's folder, with its closing separator
  rt::Long REPORTEDITACTION = 0;  // 0 run, 1 design, 2 create
  rt::Long REPORTMANAGERTHREAD = 0;  // the manager's thread, which the designer signals when it closes
  rt::Long USESAVEDDEVMODE = 0;   // print with the printer stored in the form
  rt::Str<20> LIBLANGUAGE;        // the kit's language for its own texts
  rt::Str<255> INIFILENAME;       // the kit's own settings file
};

// A copy of the process-wide globals.
FrbGlobals ReadFrbGlobals();
// Changes the process-wide globals under the lock.
void UpdateFrbGlobals(const std::function<void(FrbGlobals&)>& change);

// The globals as the current thread's form procedure was handed them (the process-wide ones on a thread
// that StartReportForm did not start).
FrbGlobals ThreadFrbGlobals();

// Applies `handOver` to the process-wide globals and starts `procedure` on a new thread (stack size
// recorded, thread named `name`) that works with a copy taken in the same locked step. Returns the new
// thread's number.
int StartReportForm(std::function<void()> procedure, int stackSize, std::string name,
                    const std::function<void(FrbGlobals&)>& handOver);

}  // namespace kits
