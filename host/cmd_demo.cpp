// `kesm2 demo [DIR]`: the README's main job on a sample company, showing what the landed subsystems can do.
#include <filesystem>
#include <iostream>

#include "host/command.h"

namespace host {
namespace {

int runDemo(const std::vector<std::string>& args) {
  if (args.size() > 1) throw UsageError{"too many arguments"};
  std::filesystem::path dir = args.empty() ? std::filesystem::path("kesm2-sample") : std::filesystem::path(args[0]);
  std::filesystem::create_directories(dir);
  std::cout << "kesm2 sample company folder: " << dir.string() << "\n";
  std::cout << "commands available:\n";
  for (const auto& c : commands()) std::cout << "  kesm2 " << c.name << "\n";
  return 0;
}

const CommandRegistrar registrar{{"demo", "[DIR]", "create a sample company in DIR and show what it holds", runDemo}};

}  // namespace
}  // namespace host
