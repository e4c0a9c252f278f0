// Command-line switches of the process.
#include "kesm2/frame/command_line.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>

#include "platform/runtime/core/text.h"

namespace kesm2 {

namespace {

// Answers questions about switches from one argument list: a list given by the caller or, without
// one, the process's own, read afresh from /proc on each call. hasSwitch goes through commandLine
// and netTraceWanted through hasSwitch, so a replaced list reaches both. The mutex guards the
// replacement list only.
std::mutex& lineMutex() {
  static std::mutex m;
  return m;
}
// An empty optional means the process's own arguments; an empty list held in it is a real override
// without switches.
std::optional<std::vector<std::string>>& overridden() {
  static std::optional<std::vector<std::string>> args;
  return args;
}

std::vector<std::string> processArguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::size_t start = 0;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i] == '\0') {
      args.push_back(all.substr(start, i - start));
      start = i + 1;
    }
  if (start < all.size()) args.push_back(all.substr(start));
  if (!args.empty()) args.erase(args.begin());  // the program itself
  return args;
}

constexpr std::string_view kNoTrace = "/netnolog";
constexpr std::string_view kTraceSwitches[] = {"/nettalklog", "/nettalklogerrors", "/neterrors", "/netall"};

}  // namespace

void setCommandLine(std::vector<std::string> args) {
  std::lock_guard lock(lineMutex());
  overridden() = std::move(args);
}

void resetCommandLine() {
  std::lock_guard lock(lineMutex());
  overridden().reset();
}

std::vector<std::string> commandLine() {
  {
    std::lock_guard lock(lineMutex());
    // The list is copied while the lock is held, so a later set or reset cannot disturb the
    // caller's loop.
    if (overridden()) return *overridden();
  }
  return processArguments();
}

bool hasSwitch(std::string_view flag) {
  std::string wanted = rt::upper(flag);
  for (const std::string& arg : commandLine()) {
    std::string a = rt::upper(arg);
    if (a == wanted) return true;
    // With "/NETALL" wanted, "/netall=1" matches and "/netallx" does not; the size test keeps the
    // index inside the argument.
    if (a.size() > wanted.size() && a.compare(0, wanted.size(), wanted) == 0 && a[wanted.size()] == '=') return true;
  }
  return false;
}

bool netTraceWanted() {
  if (hasSwitch(kNoTrace)) return false;
  for (std::string_view s : kTraceSwitches)
    if (hasSwitch(s)) return true;
  return false;
}

}  // namespace kesm2
