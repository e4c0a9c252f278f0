// The generic job browse run by the host program itself: "kesm2 run BROWSEJCHEADER --data DIR --script S".
// Needs the host built beside the tests (a full build); skipped when it is not there.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs a program with an argument vector (no shell); answers its exit code and standard output.
int runProgram(const std::vector<std::string>& args, std::string& out) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFd[1], 1);
    close(pipeFd[0]);
    close(pipeFd[1]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFd[1]);
  std::array<char, 4096> buf{};
  ssize_t n;
  while ((n = read(pipeFd[0], buf.data(), buf.size())) > 0) out.append(buf.data(), static_cast<std::size_t>(n));
  close(pipeFd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a program with `input` written to its standard input through a pipe; answers the exit code and
// standard output.
int runWithInput(const std::vector<std::string>& args, const std::string& input, std::string& out) {
  int in[2], outPipe[2];
  if (pipe(in) != 0 || pipe(outPipe) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(outPipe[1], 1);
    close(in[0]);
    close(in[1]);
    close(outPipe[0]);
    close(outPipe[1]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  close(outPipe[1]);
  if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) return -1;
  close(in[1]);
  std::array<char, 4096> buf{};
  ssize_t n;
  while ((n = read(outPipe[0], buf.data(), buf.size())) > 0) out.append(buf.data(), static_cast<std::size_t>(n));
  close(outPipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HostRun, GenericJobBrowseSelectsARecordFromAScript) {
  const char* build = std::getenv("KESM2_BUILD");
  std::string host = build ? std::string(build) + "/host/kesm2" : std::string();
  if (host.empty() || !std::filesystem::exists(host)) GTEST_SKIP() << "the host program is not built";
  char pattern[] = "/tmp/kesm2-host-browse-XXXXXX";
  std::string dir = mkdtemp(pattern);
  std::string out;
  ASSERT_EQ(runProgram({host, "company", "create", dir + "/co", "--sample"}, out), 0) << out;
  std::ofstream(dir + "/select.json") << R"({"globals": {"GLOBALREQUEST": 4},
    "steps": [{"expect_window": "Browse the JCHeader File"},
              {"expect": {"control": "?Select", "hidden": false}},
              {"select": "?Browse:1", "row": 2}, {"press": "?Select"}]})";
  out.clear();
  EXPECT_EQ(runProgram({host, "run", "BROWSEJCHEADER", "--data", dir + "/co", "--script", dir + "/select.json"}, out), 0) << out;
  EXPECT_NE(out.find(R"("end":"success")"), std::string::npos) << out;
  EXPECT_NE(out.find(R"("window":"close")"), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}

// Without a script the terminal is the operator: commands typed on standard input drive the window, a
// command that does not fit is explained and asked again.
TEST(HostRun, InteractiveOperatorThroughAPipe) {
  const char* build = std::getenv("KESM2_BUILD");
  std::string host = build ? std::string(build) + "/host/kesm2" : std::string();
  if (host.empty() || !std::filesystem::exists(host)) GTEST_SKIP() << "the host program is not built";
  char pattern[] = "/tmp/kesm2-host-tty-XXXXXX";
  std::string dir = mkdtemp(pattern);
  std::string out;
  ASSERT_EQ(runProgram({host, "company", "create", dir + "/co", "--sample"}, out), 0) << out;
  out.clear();
  EXPECT_EQ(runWithInput({host, "run", "BROWSEJCHEADER@F", "--data", dir + "/co"},
                         "press ?Nothing\nselect ?Browse:1 2\npress ?Close\n", out),
            0)
      << out;
  EXPECT_NE(out.find("Browse the JCHeader File"), std::string::npos) << out;
  EXPECT_NE(out.find("?Nothing"), std::string::npos) << out;  // explained, then asked again
  EXPECT_NE(out.find(R"("end":"success")"), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}

// A file dump reads the data set without disturbing the browse; a step that does not fit fails the run
// with a message naming it.
TEST(HostRun, FileDumpAndABadStep) {
  const char* build = std::getenv("KESM2_BUILD");
  std::string host = build ? std::string(build) + "/host/kesm2" : std::string();
  if (host.empty() || !std::filesystem::exists(host)) GTEST_SKIP() << "the host program is not built";
  char pattern[] = "/tmp/kesm2-host-dump-XXXXXX";
  std::string dir = mkdtemp(pattern);
  std::string out;
  ASSERT_EQ(runProgram({host, "company", "create", dir + "/co", "--sample"}, out), 0) << out;
  std::ofstream(dir + "/dump.json") << R"({"globals": {"GLOBALREQUEST": 4},
    "steps": [{"dump": "file", "name": "CRHeader.tps"}, {"select": "?Browse:1", "row": 2}, {"press": "?Select"}]})";
  out.clear();
  EXPECT_EQ(runProgram({host, "run", "BROWSEJCHEADER@F", "--data", dir + "/co", "--script", dir + "/dump.json"}, out), 0)
      << out;
  EXPECT_NE(out.find(R"("ReportTitle":"Active Jobs")"), std::string::npos) << out;
  EXPECT_NE(out.find(R"("end":"success")"), std::string::npos) << out;

  std::ofstream(dir + "/bad.json") << R"({"globals": {"GLOBALREQUEST": 4}, "steps": [{"press": "?NoSuchButton"}]})";
  out.clear();
  EXPECT_EQ(runProgram({host, "run", "BROWSEJCHEADER@F", "--data", dir + "/co", "--script", dir + "/bad.json"}, out), 1)
      << out;
  EXPECT_NE(out.find("?NoSuchButton"), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}

}  // namespace
