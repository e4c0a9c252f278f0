// The library's frame: the load and unload steps the host runs when it loads and releases the library,
// the five process-wide objects they build and destroy, and the values they set.
//
// The load step gives the main module's values their initial values, constructs ReportBuilderStyle,
// AutoEntry, FuzzyMatcher, LibraryErrors and LibraryINI (in that order) and starts the global services;
// the unload step stops them, destroys the objects and frees the report writer's queues. Neither opens a
// window, starts a thread or shows a message.
//
// The host loads the library once per process, before the first exported procedure; an export called
// while the library is not loaded loads it first (ensureLibraryLoaded), as the runtime would have. Here a
// load may follow an unload (tests load and unload repeatedly): each load starts from initial values.
#pragma once
#include <string>

#include "kesm2/frame/report_builder_style.h"
#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/window/iniclass.h"
#include "platform/kits/autoentry/easy_autoentry.h"
#include "platform/kits/fuzzy/fuzzy.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/types.h"

namespace kesm2 {

// Load and unload steps. A second load without an unload, or an unload while not loaded, does nothing.
void libraryLoad();
void libraryUnload();
bool libraryLoaded();
void ensureLibraryLoaded();

// The global services: the last action of the load step and the first of the unload step.
void StartGlobalServices();
void StopGlobalServices();

// The five process-wide objects (nullptr while the library is not loaded).
ReportBuilderStyle* ReportBuilderStyleObject();
kits::EasyAutoEntryClass* AutoEntry();
kits::FuzzyClass* FuzzyMatcher();
abc::ErrorClass* LibraryErrors();
abc::INIClass* LibraryINI();

// The library's own settings file, in the workstation's settings folder (rt::workstationFolder()).
inline constexpr const char* kLibraryIniFile = "kesm2.INI";
// The auto-entry kit's data file, and the spell checker's settings file and language.
inline constexpr const char* kAutoEntryDataFile = "EasyAutoEntry.tps";
inline constexpr const char* kSpellCheckerSettings = "sol.ini";
inline constexpr const char* kSpellCheckerLanguage = "en_US";

// Values set at load (process-wide).
extern rt::Str<255> SpellCheckerIniFile;
extern rt::Str<5> SpellCheckerLanguage;
extern rt::Str<260> AutoEntryFolder;  // the current folder with one trailing '/'

// The once-guards of KESM2:INIT and KESM2:KILL: 0 at load, 1 after the first call.
extern rt::Byte InitDone;
extern rt::Byte KillDone;

// The error-status object LibraryErrors was bound to at load (the loading thread's).
class ErrorStatusClass;
ErrorStatusClass* LibraryErrorStatus();

// The folder of the files shipped with the program (the cost-code dictionary templates): the running
// program's folder, set at load; blank before the first load (a caller then asks programFolder()).
extern std::string ProgramFolder;
// The running program's folder as the system tells it ("." when it cannot).
std::string programFolder();

// The current folder of the process: LONGPATH() and SHORTPATH() (the same here: there are no short names).
std::string currentFolderLong();
std::string currentFolderShort();

}  // namespace kesm2
