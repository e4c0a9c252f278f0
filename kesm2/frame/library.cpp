// Load and unload steps of the library.
#include "kesm2/frame/library.h"

#include "platform/runtime/services/threads.h"

#include <filesystem>
#include <memory>
#include <mutex>

#include "kesm2/colvane/state/report_writer_state.h"
#include "kesm2/frame/error_status.h"
#include "kesm2/frame/net_trace_lines.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/classlib/window/windowerrors.h"
#include "platform/kits/nettalk/net_trace.h"
#include "platform/kits/spell/jspell.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/ini/workstation.h"

namespace kesm2 {

rt::Str<255> SpellCheckerIniFile;
rt::Str<5> SpellCheckerLanguage;
rt::Str<260> AutoEntryFolder;
std::string ProgramFolder;
rt::Byte InitDone = 0;
rt::Byte KillDone = 0;

namespace {

struct Objects {
  std::unique_ptr<ReportBuilderStyle> style;
  std::unique_ptr<kits::EasyAutoEntryClass> autoEntry;
  std::unique_ptr<kits::FuzzyClass> fuzzy;
  std::unique_ptr<abc::ErrorClass> errors;
  std::unique_ptr<abc::INIClass> ini;
  ErrorStatusClass* errorStatus = nullptr;
  bool loaded = false;
};

// Never destroyed with the process's statics: the objects go with the unload step, and a process that
// ends without releasing the library leaves them to the system (their destructors report to kit logs
// that may already be gone).
Objects& objects() {
  static Objects& o = *new Objects;
  return o;
}

std::recursive_mutex& loadMutex() {
  static std::recursive_mutex m;
  return m;
}

// The main module's initial values: strings blank, numbers 0, the report writer's queues empty with
// cleared buffers whose colour fields are -1, its mode variables a space.
void initialValues() {
  SpellCheckerIniFile.clear();
  SpellCheckerLanguage.clear();
  AutoEntryFolder.clear();
  ProgramFolder.clear();
  InitDone = 0;
  KillDone = 0;
  rw().initialise();
}

}  // namespace

std::string currentFolderLong() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string(".") : p.string();
}

std::string currentFolderShort() { return currentFolderLong(); }

std::string programFolder() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec || program.parent_path().empty() ? std::string(".") : program.parent_path().string();
}

void libraryLoad() {
  std::lock_guard lock(loadMutex());
  Objects& o = objects();
  if (o.loaded) return;
  // 1. The runtime needs nothing of this module here. 2. Initial values.
  initialValues();
  // 3. The five objects, in this order.
  o.style = std::make_unique<ReportBuilderStyle>();
  o.autoEntry = std::make_unique<kits::EasyAutoEntryClass>();
  o.autoEntry->Construct();
  o.fuzzy = std::make_unique<kits::FuzzyClass>();
  o.errors = std::make_unique<abc::WindowErrorClass>();
  o.ini = std::make_unique<abc::INIClass>();
  o.loaded = true;
  // Every thread started while the library is loaded runs the thread-start and thread-end steps.
  rt::setThreadSteps(threadStart, threadEnd);
  // 4. Last: the global services.
  StartGlobalServices();
}

void StartGlobalServices() {
  Objects& o = objects();
  threadStart();  // the loading thread's error-status object
  o.errorStatus = threadErrorStatus();
  o.ini->Init(rt::workstationFolder() + "/" + kLibraryIniFile);
  abc::SetGlobalINIClass(o.ini.get());
  if (!abc::GlobalErrorClass()) abc::SetGlobalErrorClass(o.errors.get());
  o.fuzzy->Init();
  o.fuzzy->SetOption(1, 1);
  o.fuzzy->SetOption(2, 0);
  ProgramFolder = programFolder();
  kits::JSPELL_SETEXEPATH(currentFolderLong());
  SpellCheckerIniFile = kits::JSPELL_GETINIFILENAME(kSpellCheckerSettings, 1);
  SpellCheckerLanguage = kSpellCheckerLanguage;
  writeNetTrace(netTraceLoadLines());
  // The kit's data lies in the current folder; '/' is appended unless the folder already ends with one
  // (the root).
  std::string folder = rt::clip(currentFolderShort());
  if (folder.empty() || folder.back() != '/') folder += '/';
  AutoEntryFolder = folder;
  o.autoEntry->InitGlobals(std::string(AutoEntryFolder.clipped()) + kAutoEntryDataFile);
  kits::FRB::STYLECLASS = o.style.get();
  kits::FRB::PROCEDITTEXT = &FRBEditText;
}

void StopGlobalServices() {
  Objects& o = objects();
  kits::NetCloseCallBackWindow();
  writeNetTrace(netTraceUnloadLines());
  o.autoEntry->CloseWindow();
  o.fuzzy->Kill();
  o.ini->Kill();  // the library's own, also when the host's settings object is in force
  abc::SetGlobalINIClass(nullptr);
  // The library's error class goes with it: no file manager of this thread says anything through it after.
  for (abc::FileManager* fm : abc::threadFileManagers())
    if (fm->Errors() == o.errors.get()) fm->SetErrors(nullptr);
  abc::SetGlobalErrorClass(nullptr);
}

void libraryUnload() {
  std::lock_guard lock(loadMutex());
  Objects& o = objects();
  if (!o.loaded) return;
  StopGlobalServices();
  // The kit must not keep the style and editor of a library that is gone.
  kits::FRB::STYLECLASS = nullptr;
  kits::FRB::PROCEDITTEXT = nullptr;
  o.ini.reset();
  o.errors.reset();
  o.autoEntry.reset();
  o.style.reset();
  o.fuzzy.reset();  // no destroy step of its own
  o.errorStatus = nullptr;
  rt::setThreadSteps({}, {});
  o.loaded = false;
  rw().freeAll();
}

bool libraryLoaded() {
  std::lock_guard lock(loadMutex());
  return objects().loaded;
}

void ensureLibraryLoaded() {
  std::lock_guard lock(loadMutex());
  if (!objects().loaded) libraryLoad();
}

ReportBuilderStyle* ReportBuilderStyleObject() { return objects().style.get(); }
kits::EasyAutoEntryClass* AutoEntry() { return objects().autoEntry.get(); }
kits::FuzzyClass* FuzzyMatcher() { return objects().fuzzy.get(); }
abc::ErrorClass* LibraryErrors() { return objects().errors.get(); }
abc::INIClass* LibraryINI() { return objects().ini.get(); }
ErrorStatusClass* LibraryErrorStatus() { return objects().errorStatus; }

}  // namespace kesm2
