// KESM2:INIT and KESM2:KILL.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "kesm2/frame/exports.h"
#include "kesm2/frame/library.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/modules/libs/library_exports.h"

namespace kesm2 {

namespace {

// Starts and stops a fixed list of libraries, finding the ":INIT" or ":KILL" procedure of each by
// name. KESM2_INIT first settles the error and settings objects in force and points the thread's
// file managers at the error object, then passes its two arguments on. KESM2_KILL walks the same
// list. InitDone and KillDone let each do its work once.
constexpr std::array<std::string_view, 9> kLibraries{"KESDATA", "KESMISC", "KESAP", "KESAR", "KESEQ",
                                                     "KESGL",   "KESJC",   "KESPR", "KESIN"};

// Null means the label is not declared; threadManagers then leaves that file out.
const rt::FileDecl* declaredFile(std::string_view label) {
  for (const rt::FileDecl* f : kesdata::allFiles())
    if (f->label == label) return f;
  return nullptr;
}

// This thread's file managers of the listed files that the data library declares.
std::vector<abc::FileManager*> threadManagers() {
  std::vector<abc::FileManager*> out;
  for (std::string_view label : managedFiles())
    if (const rt::FileDecl* f = declaredFile(label)) out.push_back(&abc::access(*f));
  return out;
}

mods::LibraryInit initOf(std::string_view library) {
  mods::LibraryInit init = mods::findLibraryInit(std::string(library) + ":INIT");
  if (!init) throw std::logic_error(std::string(library) + ":INIT is not available");
  return init;
}

mods::LibraryKill killOf(std::string_view library) {
  mods::LibraryKill kill = mods::findLibraryKill(std::string(library) + ":KILL");
  if (!kill) throw std::logic_error(std::string(library) + ":KILL is not available");
  return kill;
}

}  // namespace

std::span<const std::string_view> dependentLibraries() { return kLibraries; }

void KESM2_INIT(abc::ErrorClass* errors, abc::INIClass* settings) {
  std::vector<abc::FileManager*> managers = threadManagers();
  if (InitDone == 1) return;
  // Set before the work, so a call coming back here from a library's INIT does not start the list
  // again.
  InitDone = 1;
  // A null argument leaves the present object in force, but the libraries still receive the null.
  if (errors) abc::SetGlobalErrorClass(errors);
  if (settings) abc::SetGlobalINIClass(settings);
  // Has to follow SetGlobalErrorClass, or the managers would get the object that was in force
  // before.
  for (abc::FileManager* fm : managers) fm->SetErrors(abc::GlobalErrorClass());
  for (std::string_view library : kLibraries) initOf(library)(errors, settings);
}

void KESM2_KILL() {
  if (KillDone == 1) return;
  KillDone = 1;
  for (std::string_view library : kLibraries) killOf(library)();
}

}  // namespace kesm2
