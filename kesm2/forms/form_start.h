// Starting a module library's form procedure on a thread of its own, with the report-builder kit's
// globals naming the form.
#pragma once
#include <functional>
#include <string_view>

#include "platform/kits/reportbuilder/frb_globals.h"
#include "platform/runtime/core/status.h"

namespace kesm2 {

inline constexpr int kRunFormStack = 25000;     // to run a form
inline constexpr int kDesignFormStack = 50000;  // to design or create one

// Sets the kit's globals by `handOver` and starts the export on a new thread that works with a copy of
// them. False, after showing why, when the library does not export the procedure.
bool StartFormProcedure(std::string_view exportName, int stackSize,
                        const std::function<void(kits::FrbGlobals&)>& handOver);

// The refusal of a form whose file name or folder is longer than the kit's globals hold (80 and 128
// characters): a form is never started under a cut name. Success when both fit.
rt::Status FormNameRefusal(std::string_view folder, std::string_view fileName);

}  // namespace kesm2
