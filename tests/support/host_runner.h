// Starting a program as a user would, without a shell: an argument vector, a working folder, bytes on
// standard input; its standard output, standard error and exit code come back separately.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/prerequisite.h"

namespace support {

struct ProgramRun {
  int exitCode = -1;  // the exit status; 128 + the signal when a signal ended it; -1 when it did not start
  std::string out;    // standard output
  std::string err;    // standard error
  // Both streams, for a failing assertion's message.
  std::string transcript() const { return out + (err.empty() ? "" : "\n[stderr]\n" + err); }
};

struct ProgramOptions {
  std::string input{};  // written to standard input, which is then closed
  std::string cwd{};    // the working folder ("" = this process's)
  // Changes to this process's environment for the program: "NAME=value" sets NAME, "NAME" removes it.
  std::vector<std::string> environment{};
  // Standard output is a terminal (a pseudo-terminal whose other side this process reads into `out`, with
  // the terminal's line ends "\r\n"), as when a person runs the program by hand.
  bool outputToTerminal = false;
  // Signals the program is started ignoring, as nohup starts it ignoring SIGHUP. SIGHUP, SIGINT and SIGTERM
  // otherwise start at their default action, as from a person's shell, whatever this process does with them.
  std::vector<int> ignoredSignals{};
};

// Runs args[0] (a path) with the arguments; waits for it to end.
ProgramRun runProgram(const std::vector<std::string>& args, const ProgramOptions& options = {});

// A program that goes on while the test works with it, as a person at its terminal whose next step waits
// on something else (another station's work): its input given a line at a time, its output read as it
// comes. The options' input is not used. Destroyed unfinished, the program is killed; it dies with this
// process too.
class ProgramSession {
 public:
  explicit ProgramSession(const std::vector<std::string>& args, const ProgramOptions& options = {});
  ~ProgramSession();
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  bool started() const { return pid_ >= 0; }
  // Writes the line (a line end added) to its input, reading its output meanwhile.
  void send(const std::string& line);
  // Sends it the signal and goes on at once, its input and output open (it may not end by it).
  void signal(int signal);
  // Reads its output until `text` appears past what an earlier wait found; false when the output ends
  // first, or nothing comes for kPatienceMs.
  bool waitFor(const std::string& text);
  // Ends its input and reads on until it ends: everything it wrote, and its exit code.
  ProgramRun finish();
  // Sends it the signal (SIGKILL, SIGTERM, SIGHUP ...) and reads on until it ends, its input left open:
  // everything it wrote, and its exit code (killed, and said in its errors, when it has not ended once
  // nothing came for kPatienceMs).
  ProgramRun end(int signal);
  // What it wrote so far.
  const ProgramRun& sofar() const { return run_; }

  static constexpr int kPatienceMs = 120 * 1000;

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string pending_;  // input not yet taken
  std::size_t searched_ = 0;
  ProgramRun run_;
};

// The host program the tests run (KESM2_HOST_BUILD/host/kesm2, set by ctest: this build's, or the
// checked build's for the race checker's); "" when it is not built.
std::string hostProgram();
// The folder where the build leaves the cost-code dictionary templates, beside the host program
// (KESM2_HOST_BUILD/host as ctest sets it, else this build's own); "" when they are not there. A test program
// that reads them depends on their target, so a test that finds them missing fails: it never skips.
std::string dictionaryTemplateFolder();
// A file of the source tree (KESM2_SOURCE, set by ctest); "" when the variable is not set.
std::string sourceFile(const std::string& relative);

}  // namespace support

// Skips the test when the host program is not built (a partial build); otherwise names it in `var`.
#define SUPPORT_REQUIRE_HOST(var)                                                  \
  const std::string var = ::support::hostProgram();                               \
  if (var.empty()) SUPPORT_MISSING("the host program is not built beside the tests")
