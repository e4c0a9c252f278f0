// The validators of PDF files in tests (qpdf and poppler-utils), run with an argument vector.
#pragma once
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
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

// A word of `pdftotext -bbox`: its box in points from the page's top left, and its text.
struct Word {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
};
struct PageWords {
  double width = 0, height = 0;
  std::vector<Word> words;
};

inline std::string unescapeXml(std::string s) {
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"},
                                                          {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) s.replace(at, std::strlen(from), to);
  return s;
}

// The pages of a PDF file with the box of every word, as `pdftotext -bbox` reads them.
inline std::vector<PageWords> pdfWords(const std::string& file) {
  const std::string out = runTool({"pdftotext", "-bbox", file, "-"}).out;
  std::vector<PageWords> pages;
  auto attribute = [](const std::string& tag, const std::string& name) {
    const std::size_t at = tag.find(name + "=\"");
    return at == std::string::npos ? 0.0 : std::stod(tag.substr(at + name.size() + 2));
  };
  for (std::size_t at = out.find('<'); at != std::string::npos; at = out.find('<', at + 1)) {
    const std::size_t close = out.find('>', at);
    if (close == std::string::npos) break;
    const std::string tag = out.substr(at, close - at + 1);
    if (tag.starts_with("<page ")) {
      pages.push_back({attribute(tag, "width"), attribute(tag, "height"), {}});
    } else if (tag.starts_with("<word ") && !pages.empty()) {
      const std::size_t end = out.find("</word>", close);
      pages.back().words.push_back({attribute(tag, "xMin"), attribute(tag, "yMin"), attribute(tag, "xMax"),
                                    attribute(tag, "yMax"), unescapeXml(out.substr(close + 1, end - close - 1))});
    }
  }
  return pages;
}

// The images on each page (1-based page numbers, as `pdfimages -list` counts them).
inline std::vector<int> pdfImagePages(const std::string& file) {
  const std::string out = runTool({"pdfimages", "-list", file}).out;
  std::vector<int> pages;
  std::size_t line = out.find('\n', out.find("----"));
  while (line != std::string::npos && line + 1 < out.size()) {
    const std::size_t next = out.find('\n', line + 1);
    const std::string row = out.substr(line + 1, next == std::string::npos ? std::string::npos : next - line - 1);
    if (row.find(" image ") != std::string::npos) pages.push_back(std::stoi(row));
    line = next;
  }
  return pages;
}

// qpdf --check: 0 for a sound file (2 errors, 3 warnings).
inline int qpdfCheck(const std::string& file) { return runTool({"qpdf", "--check", file}).status; }

}  // namespace testpages
