// The library frame's exports: KESM2:INIT and KESM2:KILL, which start and stop the library together with
// the data library and the eight module libraries, the auto-entry switch and the ledger-account lookup.
#pragma once
#include <span>
#include <string_view>

#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/window/iniclass.h"

namespace kesm2 {

// KESM2:INIT (export "KESM2:INIT@F10ERRORCLASS8INICLASS"): once per load. A non-null object replaces the
// library's own as the one in force; every listed file manager of the calling thread reports through the
// error object in force; then INIT of the nine libraries with the two arguments as received.
void KESM2_INIT(abc::ErrorClass* errors, abc::INIClass* settings);
// KESM2:KILL (export "KESM2:KILL@F"): once per load, KILL of the nine libraries in the same order. The
// library's own objects and the two references in force are left to the unload step.
void KESM2_KILL();

// The objects the host hands KESM2:INIT when the host calls it as an export without arguments (the
// registered "KESM2:INIT"); nulls until the host sets them.
void setHostObjects(abc::ErrorClass* errors, abc::INIClass* settings);

// The nine libraries in the order INIT and KILL reach them.
std::span<const std::string_view> dependentLibraries();
// The data files whose file managers INIT gives the error object (those that are declared).
std::span<const std::string_view> managedFiles();

// TOGGLEEASYAUTOENTRYM2 (export "TOGGLEEASYAUTOENTRYM2@F"): switches the auto-entry kit on or off by
// GLO:EASYAUTOENTRY and moves its data to the company folder (DATAPATH clipped + "/EasyAutoEntry.tps").
void TOGGLEEASYAUTOENTRYM2();

// LookupGLMaster2 (export "LOOKUPGLMASTER2@F"): raises message 30 naming itself and answers cancelled
// (GLOBALRESPONSE 2).
void LookupGLMaster2();

}  // namespace kesm2
