// "kesm2 company drop-older-triggers DIR": takes the delete triggers of kesm2 49abf1c and before out of a
// company that no station of those versions works on any more, so that its opens no longer read them.
#include <filesystem>
#include <iostream>
#include <string>

#include "host/command.h"
#include "platform/kesdata/company.h"
#include "platform/runtime/store/older_triggers.h"

namespace host {

namespace {

int dropOlderTriggersCommand(const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError{"no folder given"};
  if (args.size() > 1) throw UsageError{"only one folder may be given"};
  if (!args[0].empty() && args[0][0] == '-') throw UsageError{"unknown option " + args[0]};
  const std::string& dir = args[0];
  int dropped = 0;
  const rt::Status done =
      rt::dropOlderStationTriggers((std::filesystem::path(dir) / kesdata::kCompanyDatabase).string(), dropped);
  if (!done.ok()) {
    std::cerr << "kesm2: nothing was dropped: " << done.message << "\n";
    return 1;
  }
  if (dropped == 0)
    std::cout << "the company data set " << dir << " carries no delete triggers of an older kesm2: nothing to drop\n";
  else
    std::cout << "dropped the " << dropped << " delete triggers of kesm2 49abf1c and before (one a table) from the company data set "
              << dir << "; nothing else was changed. A station of those versions opened on it makes them again.\n";
  return 0;
}

const CommandRegistrar registrar{
    Command{"company drop-older-triggers", "DIR",
            "drop the delete triggers stations of kesm2 49abf1c and before made, once none of them works on the company"
            " (refused while any station has it open)",
            dropOlderTriggersCommand}};

}  // namespace

}  // namespace host
