// INIT and KILL of the nine libraries: one table, one pair of functions per row.
#include "platform/modules/libs/library_exports.h"

#include <array>
#include <cctype>
#include <map>
#include <mutex>

#include "platform/kesdata/company.h"
#include "platform/runtime/core/text.h"

namespace mods {

namespace {

// Makes an INIT and a KILL function for each name below from two templates and gathers them in a
// table searched by export name. Each function logs its call and then updates the objects kept for
// its library; KESDATA's also start or end the data library. The log and the objects share one
// mutex, and the order here is the order of the table.
constexpr std::array<std::string_view, 9> kNames{"KESDATA", "KESMISC", "KESAP", "KESAR", "KESEQ",
                                                 "KESGL",   "KESJC",   "KESPR", "KESIN"};

struct State {
  std::mutex mutex;
  std::vector<LibraryCall> calls;
  // The std::less<> comparison lets libraryObjects search with a string_view without building a
  // string.
  std::map<std::string, LibraryObjects, std::less<>> objects;
};

State& state() {
  static State s;
  return s;
}

void record(std::string name, abc::ErrorClass* errors, abc::INIClass* settings) {
  std::lock_guard lock(state().mutex);
  state().calls.push_back({std::move(name), errors, settings});
}

template <std::size_t I>
void initLibrary(abc::ErrorClass* errors, abc::INIClass* settings) {
  std::string_view name = kNames[I];
  // Takes and releases the mutex itself. It must stay outside the locked block below, as one
  // thread may not lock a std::mutex twice.
  record(std::string(name) + ":INIT", errors, settings);
  {
    std::lock_guard lock(state().mutex);
    // A second INIT replaces the pair; the pointers are borrowed, not owned.
    state().objects[std::string(name)] = {errors, settings};
  }
  // The data library hands the error object to this thread's file managers.
  if (name == "KESDATA") kesdata::KESDATA_INIT(errors, settings);
}

template <std::size_t I>
void killLibrary() {
  std::string_view name = kNames[I];
  record(std::string(name) + ":KILL", nullptr, nullptr);
  {
    std::lock_guard lock(state().mutex);
    // A KILL without an earlier INIT erases nothing but is still logged.
    state().objects.erase(std::string(name));
  }
  if (name == "KESDATA") kesdata::KESDATA_KILL();
}

template <std::size_t... I>
std::vector<ModuleLibrary> makeTable(std::index_sequence<I...>) {
  // Expands in index order: row 0 pairs "KESDATA" with initLibrary<0> and killLibrary<0>.
  return {ModuleLibrary{kNames[I], &initLibrary<I>, &killLibrary<I>}...};
}

// "KESAR:INIT@F..." -> library "KESAR", operation "INIT" (upper case); false when not of that form.
bool splitName(std::string_view exportName, std::string& library, std::string& operation) {
  // Without an '@' the whole name is kept. "kesar:kill@F" is cut to "kesar:kill" and gives KESAR
  // and KILL.
  std::string_view plain = exportName.substr(0, exportName.find('@'));
  auto colon = plain.find(':');
  if (colon == std::string_view::npos) return false;
  library = rt::upper(plain.substr(0, colon));
  operation = rt::upper(plain.substr(colon + 1));
  return true;
}

// The operation must be given in upper case, as splitName returns it so. The result points into
// the static table and stays valid.
const ModuleLibrary* findLibrary(std::string_view exportName, std::string_view operation) {
  std::string library, op;
  if (!splitName(exportName, library, op) || op != operation) return nullptr;
  for (const auto& l : moduleLibraries())
    if (l.name == library) return &l;
  return nullptr;
}

}  // namespace

const std::vector<ModuleLibrary>& moduleLibraries() {
  static const std::vector<ModuleLibrary> table = makeTable(std::make_index_sequence<kNames.size()>());
  return table;
}

LibraryInit findLibraryInit(std::string_view exportName) {
  const ModuleLibrary* l = findLibrary(exportName, "INIT");
  return l ? l->init : nullptr;
}

LibraryKill findLibraryKill(std::string_view exportName) {
  const ModuleLibrary* l = findLibrary(exportName, "KILL");
  return l ? l->kill : nullptr;
}

std::vector<LibraryCall> libraryCalls() {
  std::lock_guard lock(state().mutex);
  return state().calls;
}

void clearLibraryCalls() {
  std::lock_guard lock(state().mutex);
  state().calls.clear();
}

LibraryObjects libraryObjects(std::string_view library) {
  std::lock_guard lock(state().mutex);
  auto it = state().objects.find(library);
  // The name is compared as given, so "kesar" finds nothing here and yields two null pointers.
  return it == state().objects.end() ? LibraryObjects{} : it->second;
}

}  // namespace mods
