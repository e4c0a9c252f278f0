// The HTML help stand-in.
#include "platform/kits/htmlhelp/html_help.h"

#include <mutex>

namespace kits {

namespace {
// The mutex and the file name are built at first use, so a call made during another file's static
// initialisation finds them ready.
std::mutex& fileMutex() {
  static std::mutex m;
  return m;
}
std::string& helpFile() {
  static std::string f;
  return f;
}
}  // namespace

KitLog& helpLog() {
  static KitLog log;
  return log;
}

void SetHelpFile(std::string_view file) {
  std::lock_guard lock(fileMutex());
  helpFile() = std::string(file);
}

std::string HelpFile() {
  std::lock_guard lock(fileMutex());
  return helpFile();
}

// HelpFile() copies the name and releases its lock before the log is appended to.
void ShowHelpTopic(std::string_view topic) { helpLog().add("ShowTopic", {HelpFile(), std::string(topic)}); }

}  // namespace kits
