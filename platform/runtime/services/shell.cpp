// Launchers and the document opener.
#include "platform/runtime/services/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <thread>

// Starts programs through one replaceable process-wide launcher. shellOpen goes through it too, so
// an installed recorder also receives document openings. The spawning launcher either waits for
// the child and reports its exit code or leaves the wait to a background thread.
extern char** environ;

namespace rt {

namespace {
std::mutex& launcherMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<Launcher>& current() {
  static std::shared_ptr<Launcher> l = std::make_shared<SpawnLauncher>();
  return l;
}
}  // namespace

LaunchResult SpawnLauncher::launch(const std::string& program, const std::vector<std::string>& args, bool wait) {
  std::vector<std::string> all;
  all.push_back(program);
  all.insert(all.end(), args.begin(), args.end());
  // The pointers lead into the strings of `all`, which must not grow or change from here until the
  // spawn.
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) return LaunchResult{false, rc, 0};
  LaunchResult r{true, 0, 0};
  if (wait) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit code and reports -1; one that calls exit(3) reports 3.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  } else {
    // An ended child stays a zombie until it is waited for, so a detached thread does that while
    // the caller goes on.
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  }
  return r;
}

LaunchResult RecordingLauncher::launch(const std::string& program, const std::vector<std::string>& args, bool wait) {
  launches.push_back(Launch{program, args, wait});
  return result;
}

Launcher& launcher() {
  std::lock_guard lock(launcherMutex());
  return *current();
}

void setLauncher(std::shared_ptr<Launcher> l) {
  std::lock_guard lock(launcherMutex());
  current() = l ? std::move(l) : std::make_shared<SpawnLauncher>();
}

int shellOpen(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return 2;
  LaunchResult r = launcher().launch("xdg-open", {file}, false);
  return r.started ? 42 : 31;
}

}  // namespace rt
