// INIT and KILL of the data library and the eight module libraries ("KESDATA:INIT" ... "KESIN:KILL"):
// typed exports, found by their exported names, each recording its call in a process-wide call log and
// keeping the error object and settings object it was given for its library's own procedures.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace abc {
class ErrorClass;
class INIClass;
}  // namespace abc

namespace mods {

using LibraryInit = void (*)(abc::ErrorClass* errors, abc::INIClass* settings);
using LibraryKill = void (*)();

struct ModuleLibrary {
  std::string_view name;  // "KESDATA"
  LibraryInit init;
  LibraryKill kill;
};

// The nine libraries in the order the suite's library starts them: KESDATA, KESMISC, KESAP, KESAR,
// KESEQ, KESGL, KESJC, KESPR, KESIN.
const std::vector<ModuleLibrary>& moduleLibraries();

// An export by its name, case-insensitive, with or without its decoration ("KESAR:INIT",
// "KESAR:INIT@F10ERRORCLASS8INICLASS", "kesar:kill@F"); nullptr when there is none.
LibraryInit findLibraryInit(std::string_view exportName);
LibraryKill findLibraryKill(std::string_view exportName);

// One call of an INIT or KILL export: "KESJC:INIT" with the two pointers (null for KILL).
struct LibraryCall {
  std::string name;
  abc::ErrorClass* errors = nullptr;
  abc::INIClass* settings = nullptr;
  bool operator==(const LibraryCall&) const = default;
};
std::vector<LibraryCall> libraryCalls();
void clearLibraryCalls();

// What a library was given by its INIT (null before INIT and after KILL).
struct LibraryObjects {
  abc::ErrorClass* errors = nullptr;
  abc::INIClass* settings = nullptr;
};
LibraryObjects libraryObjects(std::string_view library);

}  // namespace mods
