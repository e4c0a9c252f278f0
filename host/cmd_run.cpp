// kesm2 run EXPORT --data DIR [--user ID] [--script FILE] [--transcript FILE]: runs an exported procedure
// under a script or, without a script, under the person at the terminal.
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "host/command.h"
#include "host/run_hooks.h"
#include "kesm2/frame/library.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/run.h"
#include "platform/runtime/ini/workstation.h"

namespace {

int runCommand(const std::vector<std::string>& args) {
  rt::RunOptions o;
  std::string transcriptPath;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw host::UsageError{a + " needs a value"};
      return args[++i];
    };
    if (a == "--data") o.dataDir = value();
    else if (a == "--user") o.user = value();
    else if (a == "--script") o.scriptPath = value();
    else if (a == "--transcript") transcriptPath = value();
    else if (!a.empty() && a[0] == '/') continue;  // a process switch ("/netall"), read by the library itself
    else if (!a.empty() && a[0] == '-') throw host::UsageError{"unknown option " + a};
    else if (o.exportName.empty()) o.exportName = a;
    else throw host::UsageError{"one export only (got " + o.exportName + " and " + a + ")"};
  }
  if (o.exportName.empty()) throw host::UsageError{"no export named"};
  if (o.dataDir.empty()) throw host::UsageError{"--data DIR is required"};
  o.in = &std::cin;
  o.out = &std::cout;
  // The transcript goes to its file when one is named. A person at a terminal reads the screen, so when
  // standard output is that terminal too the JSON lines would flood it: without a file they go nowhere.
  std::ofstream transcriptFile;
  std::ostream nowhere(nullptr);
  if (!transcriptPath.empty()) {
    transcriptFile.open(transcriptPath, std::ios::out | std::ios::trunc);
    if (!transcriptFile) throw host::UsageError{"cannot write the transcript to " + transcriptPath};
    o.out = &transcriptFile;
  } else if (o.scriptPath.empty() && ::isatty(STDOUT_FILENO)) {
    o.out = &nowhere;
  }
  o.display = &std::cerr;  // the terminal's screen; stdout stays JSON lines
  o.err = &std::cerr;
  host::installRunHooks();
  kesm2::libraryLoad();
  // The workstation's settings files lie in its settings folder, never in the current folder.
  kesdata::INIPATH = rt::workstationFolder();
  int rc = rt::runExport(o);
  kesm2::libraryUnload();
  return rc;
}

host::CommandRegistrar reg{host::Command{
    "run", "EXPORT --data DIR [--user ID] [--script FILE.json] [--transcript FILE] [/SWITCH ...]",
    "run an exported procedure; JSON-lines transcript on stdout (or FILE); without --script the terminal is the "
    "operator, and the transcript goes only to FILE when stdout is the terminal",
    runCommand}};

}  // namespace
