// Starting other programs: always a program and an argument vector, never a shell command line.
// The default launcher starts them with posix_spawnp; tests install a recording launcher.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace rt {

struct LaunchResult {
  bool started = false;
  int error = 0;     // errno when not started
  int exitCode = 0;  // when waited for
};

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts `program` (found on PATH when it has no '/') with `args` (argv[1..]); waits for it to end
  // when `wait` is set.
  virtual LaunchResult launch(const std::string& program, const std::vector<std::string>& args, bool wait) = 0;
};

// posix_spawnp; a program not waited for is reaped in the background.
class SpawnLauncher : public Launcher {
 public:
  LaunchResult launch(const std::string& program, const std::vector<std::string>& args, bool wait) override;
};

// Records every launch and starts nothing.
class RecordingLauncher : public Launcher {
 public:
  struct Launch {
    std::string program;
    std::vector<std::string> args;
    bool wait = false;
  };
  LaunchResult launch(const std::string& program, const std::vector<std::string>& args, bool wait) override;
  std::vector<Launch> launches;
  LaunchResult result{true, 0, 0};  // what every launch reports
};

// The process-wide launcher (a SpawnLauncher until another is set).
Launcher& launcher();
void setLauncher(std::shared_ptr<Launcher> l);  // null restores the default

// Opens a document with the desktop's program for it ("xdg-open FILE"). Returns a result in the
// manner of the system's shell-execute: above 32 when the program was started; 2 when the file does
// not exist; 31 when no opener could be started.
int shellOpen(const std::string& file);

}  // namespace rt
