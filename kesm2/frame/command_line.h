// The process's command-line switches as the library reads them (the runtime's COMMAND), and the network
// trace rule built on them. The argument list is settable so that tests can give switches.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kesm2 {

// The arguments after the program name. By default the host process's own (read from /proc/self/cmdline);
// setCommandLine replaces them, resetCommandLine goes back to the process's.
void setCommandLine(std::vector<std::string> args);
void resetCommandLine();
std::vector<std::string> commandLine();

// COMMAND(flag) for a switch such as "/netall": as the runtime has it, a switch is present when an argument
// equals it (letters in either case) or starts with it followed by '=' ("/netall=1"). Looked up anew on
// every call; nothing is kept.
bool hasSwitch(std::string_view flag);

// The trace rule: the network trace lines are written when "/netnolog" is absent and at least one of
// "/nettalklog", "/nettalklogerrors", "/neterrors", "/netall" is present. "/netnolog" wins.
bool netTraceWanted();

}  // namespace kesm2
