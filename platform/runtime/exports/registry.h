// The registry of exported procedures by their exported names ("BROWSECOLVANE@F", "KESM2:INIT").
// Libraries register their exports with a static ExportRegistrar; the host finds and calls them.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using ExportProcedure = std::function<void()>;

struct ExportInfo {
  std::string name;
  ExportProcedure procedure;
  std::string summary;  // one line for listings
};

// Registers an export; a second export of the same name (case-insensitive) throws std::logic_error.
void registerExport(std::string name, ExportProcedure procedure, std::string summary = {});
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
};

}  // namespace rt
