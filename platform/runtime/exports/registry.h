// The registry of exported procedures by their exported names ("BROWSECOLVANE@F", "KESM2:INIT").
// Libraries register their exports with a static ExportRegistrar; the host finds and calls them.
//
// An export may belong to a family of its library's procedures (the report writer's, the setup windows'),
// named by the registration that every export of the family passes through; listings and tests find a
// family's exports by it.
//
// An export may take one value from its caller (a print takes what its window withheld from the rows):
// it is registered as a procedure of that one argument, and a caller hands the value with the call. Called
// by name alone (by the host, a script, a menu) it gets the argument's default value; an export of no
// argument ignores a value handed to it.
#pragma once
#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using ExportProcedure = std::function<void()>;
// The procedure of an export that takes a value: given the caller's value, or an empty std::any when
// called by name alone.
using ExportProcedureTaking = std::function<void(const std::any&)>;

struct ExportInfo {
  std::string name;
  ExportProcedure procedure;  // the call by name alone
  std::string summary;        // one line for listings
  ExportProcedureTaking taking;  // the call with a value; empty for an export of no argument
  std::string family = {};       // the family it was registered in; blank for none
};

// Registers an export; a second export of the same name (case-insensitive) throws std::logic_error.
void registerExport(std::string name, ExportProcedure procedure, std::string summary = {});
void registerExport(ExportInfo info);

// The two calls of an export whose procedure takes one `Argument`. A value of another type is a fault of
// the caller: std::logic_error names the export.
template <class Argument>
ExportInfo exportTaking(std::string name, std::function<void(const Argument&)> procedure, std::string summary = {}) {
  ExportInfo info{name, [procedure] { procedure(Argument{}); }, std::move(summary), {}};
  info.taking = [procedure, name = std::move(name)](const std::any& value) {
    if (!value.has_value()) return procedure(Argument{});
    const Argument* argument = std::any_cast<Argument>(&value);
    if (!argument) throw std::logic_error("export " + name + " handed a value of another type");
    procedure(*argument);
  };
  return info;
}

// The exports of a family, sorted by name; the families that have exports.
std::vector<ExportInfo> familyExports(std::string_view family);
std::vector<std::string> exportFamilies();

// Removes an export (tests that register their own).
void unregisterExport(std::string_view name);
// Case-insensitive lookup; nullptr when absent. The pointer stays valid until the export is removed.
const ExportInfo* findExport(std::string_view name);
// Every export, sorted by name.
std::vector<ExportInfo> allExports();

struct ExportRegistrar {
  ExportRegistrar(std::string name, ExportProcedure procedure, std::string summary = {}) {
    registerExport(std::move(name), std::move(procedure), std::move(summary));
  }
  template <class Argument>
  ExportRegistrar(std::string name, void (*procedure)(const Argument&), std::string summary = {}) {
    registerExport(exportTaking<Argument>(std::move(name), procedure, std::move(summary)));
  }
};

}  // namespace rt
