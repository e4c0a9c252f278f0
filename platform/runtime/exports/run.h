// Running an exported procedure as the suite's main program does: open the company data set, call
// "KESM2:INIT" when registered, set the script's globals and user, call the export under an operator
// (a JSON script, or a person at a terminal), wait for the threads it started, call "KESM2:KILL".
// The transcript is written as JSON lines: windows opened and closed, dialogs with their answers,
// each step played, dumps, and the end: {"end":"success"} or {"end":"failed","error":...} ({"end":"ended"}
// when the person at the terminal ended the input or quit).
#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace rt {

// How a run opens and closes the data set. The data library installs these; until it does, a run
// only checks that the folder exists.
struct DataSetHooks {
  std::function<void(const std::string& dir)> open;  // throws std::exception with a clear message
  std::function<void()> close;
  // Whether the user may work in the open data set: "" when so, else the refusal (who the data set's
  // users are). Without it any user, or none, may run.
  std::function<std::string(const std::string& user)> admitUser;
};
void setDataSetHooks(DataSetHooks hooks);

struct RunOptions {
  std::string exportName;
  std::string dataDir;
  std::string user;                       // overrides the script's "user"
  std::string scriptPath;                 // empty and no scriptText: interactive
  std::optional<std::string> scriptText;  // the script itself instead of a file
  std::istream* in = nullptr;             // the terminal's input (interactive)
  std::ostream* out = nullptr;            // transcript lines
  std::ostream* display = nullptr;        // what the interactive operator shows (default: out)
  std::ostream* err = nullptr;            // error messages
};

// Exit codes: 0 the procedure returned and every step was used (at a terminal: every command fitted);
// 1 the run failed (a step that did not fit, a step not used, an error in the procedure or the data
// set, the terminal's input ended or "quit" before the procedure returned); 2 the arguments, the script or
// the user are not valid (unknown export, bad step, no such user).
int runExport(const RunOptions& options);

}  // namespace rt
