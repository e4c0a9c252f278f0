// kesm2 exports [FAMILY]: lists the exported procedures that can be run, or those of one family (the
// report writer's, the setup windows').
#include <algorithm>
#include <iostream>

#include "host/command.h"
#include "platform/runtime/core/nearest.h"
#include "platform/runtime/exports/registry.h"

namespace {

int exportsCommand(const std::vector<std::string>& args) {
  if (args.size() > 1) throw host::UsageError{"one family at most (kesm2 exports lists every export)"};
  std::vector<rt::ExportInfo> listed = rt::allExports();
  if (!args.empty()) {
    const std::vector<std::string> families = rt::exportFamilies();
    if (std::find(families.begin(), families.end(), args[0]) == families.end())
      throw host::UsageError{"no family of exports named \"" + args[0] + "\"; the families: " + rt::joinNames(families)};
    listed = rt::familyExports(args[0]);
  }
  for (const auto& e : listed) {
    std::cout << e.name;
    if (!e.summary.empty()) std::cout << "  " << e.summary;
    std::cout << "\n";
  }
  return 0;
}

host::CommandRegistrar reg{host::Command{"exports", "[FAMILY]", "list the exported procedures (of one family)", exportsCommand}};

}  // namespace
