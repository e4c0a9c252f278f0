// Subcommands of the kesm2 host program. Each subcommand lives in its own file and registers itself
// with a static CommandRegistrar, so adding one touches no other file.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace host {

struct Command {
  std::string name;    // first word(s) after "kesm2", e.g. "company create"
  std::string usage;   // arguments, e.g. "DIR [--sample] [--scale N]"
  std::string summary; // one line for --help
  // Runs with the arguments that follow the name; returns the exit code.
  std::function<int(const std::vector<std::string>& args)> run;
};

void registerCommand(Command command);
const std::vector<Command>& commands();

struct CommandRegistrar {
  explicit CommandRegistrar(Command command) { registerCommand(std::move(command)); }
};

// Thrown by a command for bad arguments; main prints "kesm2: <message>" and exits 2.
struct UsageError {
  std::string message;
};

}  // namespace host
