// The main of every test program. The tests run in a private temporary folder, made at the start and
// removed at the end, which is also the workstation's settings folder (INIPATH): a test that writes a file
// under a relative name (a settings file of the workstation, an export or a PDF typed without a folder)
// writes it there, never into the folder the program was started from (a checkout, when it is run by
// hand), and no test reads or changes the settings of the user who runs it.
//
// The folder a name typed without one is taken from is the one the program started in (rt::startingFolder,
// taken as the program loads), so the program starts itself again inside the folder and waits for that run,
// which it hands a signal it gets, then removes the folder and ends as the run ended. A program a test
// starts from itself (a death test, a child killed on purpose) finds the folder in KESM2_TEST_FOLDER and
// works in it, leaving it to the program that made it.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kFolderVariable = "KESM2_TEST_FOLDER";
volatile sig_atomic_t child = 0;

void handOn(int signal) {
  if (child > 0) ::kill(child, signal);
}

// gtest's own files (--gtest_output=xml:NAME) are named from where the program was started.
std::vector<std::string> arguments(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  for (std::string& a : args) {
    for (const char* flag : {"--gtest_output=xml:", "--gtest_output=json:"}) {
      const std::size_t n = std::strlen(flag);
      if (a.compare(0, n, flag) == 0 && a.size() > n && a[n] != '/')
        a = flag + (std::filesystem::current_path() / a.substr(n)).string();
    }
  }
  return args;
}

// Runs the program again in `folder` and waits for it: its exit status, or its signal raised here.
int runIn(const std::string& folder, int argc, char** argv) {
  std::vector<std::string> args = arguments(argc, argv);
  std::vector<char*> argp;
  for (std::string& a : args) argp.push_back(a.data());
  argp.push_back(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    std::fprintf(stderr, "cannot start the tests: %s\n", std::strerror(errno));
    return 1;
  }
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // a run whose program was killed goes with it
    if (::getppid() != parent) ::_exit(1);
    if (::chdir(folder.c_str()) != 0) ::_exit(1);
    ::execv("/proc/self/exe", argp.data());
    ::_exit(127);
  }
  child = pid;
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(s, handOn);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);  // a folder left behind must not fail the tests
  if (WIFSIGNALED(status)) {
    ::signal(WTERMSIG(status), SIG_DFL);
    ::raise(WTERMSIG(status));
    return 128 + WTERMSIG(status);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::error_code ec;
  const char* inherited = std::getenv(kFolderVariable);
  if (!inherited || !std::filesystem::is_directory(inherited, ec)) {
    char pattern[] = "/tmp/kesm2-tests-XXXXXX";  // under /tmp, as the tests' own folders: short paths
    if (!::mkdtemp(pattern)) {
      std::fprintf(stderr, "cannot make a temporary folder for the tests: %s\n", std::strerror(errno));
      return 1;
    }
    ::setenv(kFolderVariable, pattern, 1);
    ::setenv("INIPATH", pattern, 1);
    return runIn(pattern, argc, argv);
  }
  if (::chdir(inherited) != 0) {
    std::fprintf(stderr, "cannot work in %s: %s\n", inherited, std::strerror(errno));
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
