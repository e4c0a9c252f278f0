// kesm2 exports: lists the exported procedures that can be run.
#include <iostream>

#include "host/command.h"
#include "platform/runtime/exports/registry.h"

namespace {

int exportsCommand(const std::vector<std::string>& args) {
  if (!args.empty()) throw host::UsageError{"no arguments expected"};
  for (const auto& e : rt::allExports()) {
    std::cout << e.name;
    if (!e.summary.empty()) std::cout << "  " << e.summary;
    std::cout << "\n";
  }
  return 0;
}

host::CommandRegistrar reg{host::Command{"exports", "", "list the exported procedures", exportsCommand}};

}  // namespace
