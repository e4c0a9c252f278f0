// The kesm2 host program: dispatches to the registered subcommands.
#include <algorithm>
#include <exception>
#include <iostream>

#include "host/command.h"
#include "platform/classlib/files/records_in_forms.h"
#include "platform/classlib/window/descriptions.h"
#include "platform/runtime/core/nearest.h"
#include "platform/runtime/files/signal_cleanup.h"
#include "platform/runtime/store/statements.h"

namespace host {

namespace {
std::vector<Command>& registry() {
  static std::vector<Command> all;
  return all;
}
}  // namespace

void registerCommand(Command command) { registry().push_back(std::move(command)); }

const std::vector<Command>& commands() {
  auto& all = registry();
  std::sort(all.begin(), all.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
  return all;
}

}  // namespace host

namespace {

void printHelp() {
  std::cout << "usage: kesm2 COMMAND [ARGS...]\n\ncommands:\n";
  for (const auto& c : host::commands())
    std::cout << "  " << c.name << (c.usage.empty() ? "" : " " + c.usage) << "\n      " << c.summary << "\n";
}

// Finds the longest registered name that matches the leading words of args.
const host::Command* findCommand(const std::vector<std::string>& args, size_t& used) {
  const host::Command* best = nullptr;
  for (const auto& c : host::commands()) {
    std::vector<std::string> words;
    size_t start = 0;
    for (size_t pos; (pos = c.name.find(' ', start)) != std::string::npos; start = pos + 1)
      words.push_back(c.name.substr(start, pos - start));
    words.push_back(c.name.substr(start));
    if (words.size() > args.size()) continue;
    if (!std::equal(words.begin(), words.end(), args.begin())) continue;
    if (!best || words.size() > used) {
      best = &c;
      used = words.size();
    }
  }
  return best;
}

// The refusal of a command line that names no command: the subcommands of a group ("kesm2 company"),
// or the commands nearest to a mistyped one.
void refuseUnknown(const std::vector<std::string>& args) {
  std::vector<std::string> group, names;
  for (const auto& c : host::commands()) {
    names.push_back(c.name.substr(0, c.name.find(' ')));
    if (c.name.rfind(args[0] + " ", 0) == 0) group.push_back(c.name + (c.usage.empty() ? "" : " " + c.usage));
  }
  if (!group.empty()) {
    std::cerr << "kesm2: '" << args[0] << "' needs one of its commands:\n";
    for (const auto& g : group) std::cerr << "  kesm2 " << g << "\n";
    return;
  }
  std::cerr << "kesm2: unknown command '" << args[0] << "'";
  names.erase(std::unique(names.begin(), names.end()), names.end());
  const auto near = rt::nearestNames(args[0], names);
  if (!near.empty()) std::cerr << " (did you mean " << rt::joinNames(near, " or ") << "?)";
  std::cerr << "; kesm2 --help lists the commands\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Before any thread starts: Ctrl-C, a SIGTERM or the terminal closed (SIGHUP) during a print still
  // removes its private folders, and the rows the open forms wrote for records they never saved leave the
  // data set with the station (what cannot go now goes when another station opens the company). From the
  // moment the removal begins, no other thread writes: a user's OK at that moment saves no record whose
  // rows the removal takes away. A signal the station was started ignoring (nohup) stays ignored.
  rt::installSignalCleanup();
  rt::setWorkBeforeSignalEnd([] {
    rt::keepWritesToThisThread();
    abc::RemoveRowsOfThisStation();
  });
  // A window description naming what the data does not declare stops the program before anything runs.
  try {
    abc::CheckDescriptions();
  } catch (const std::exception& e) {
    std::cerr << "kesm2: " << e.what() << "\n";
    return 3;
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << "kesm2: no command given (try kesm2 --help)\n";
    return 2;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    printHelp();
    return 0;
  }
  size_t used = 0;
  const host::Command* command = findCommand(args, used);
  if (!command) {
    refuseUnknown(args);
    return 2;
  }
  try {
    return command->run(std::vector<std::string>(args.begin() + static_cast<long>(used), args.end()));
  } catch (const host::UsageError& e) {
    std::cerr << "kesm2: " << e.message << " (usage: kesm2 " << command->name << " " << command->usage << ")\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "kesm2: " << e.what() << "\n";
    return 1;
  }
}
