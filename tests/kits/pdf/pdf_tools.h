// The validators of PDF files in tests (qpdf and poppler-utils), run with an argument vector.
#pragma once
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace testpages {

struct ToolResult {
  int status = -1;
  std::string out;
};

// Runs a program found on PATH with the arguments; its standard output and exit status (its errors go to
// the test's own).
inline ToolResult runTool(const std::vector<std::string>& argv) {
  ToolResult r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc == 0) {
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<std::size_t>(n));
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  close(fds[0]);
  return r;
}

// A line of `pdfinfo FILE` ("Pages", "Page size" ...), its value without the label; "" when absent.
inline std::string pdfInfo(const std::string& file, const std::string& key, const std::vector<std::string>& more = {}) {
  std::vector<std::string> argv{"pdfinfo"};
  argv.insert(argv.end(), more.begin(), more.end());
  argv.push_back(file);
  const auto r = runTool(argv);
  const std::string label = "\n" + key + ":";
  const std::string text = "\n" + r.out;
  const auto at = text.find(label);
  if (at == std::string::npos) return {};
  auto start = text.find_first_not_of(' ', at + label.size());
  auto end = text.find('\n', start);
  return text.substr(start, end - start);
}

inline std::string pdfText(const std::string& file, int first = 0, int last = 0) {
  std::vector<std::string> argv{"pdftotext", "-layout"};
  if (first > 0) argv.insert(argv.end(), {"-f", std::to_string(first), "-l", std::to_string(last)});
  argv.insert(argv.end(), {file, "-"});
  return runTool(argv).out;
}

// qpdf --check: 0 for a sound file (2 errors, 3 warnings).
inline int qpdfCheck(const std::string& file) { return runTool({"qpdf", "--check", file}).status; }

}  // namespace testpages
