// A private work folder of one run: "<prefix>-XXXXXX" in the user's private temporary folder, removed
// with what it holds when the run ends. While the run lives it holds a lock on the folder; a run that was
// killed leaves its folder behind unlocked, and the next work folder of the same prefix removes such
// folders before it is made (as `company create` removes the builds of killed runs). A run stopped by
// SIGINT or SIGTERM removes its folders on the way out (signal_cleanup.h).
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/files/signal_cleanup.h"

namespace rt {

class WorkFolder {
 public:
  explicit WorkFolder(std::string_view prefix);
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  // Why the folder could not be made ("" when it was).
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path path_;
  std::string error_;
  int lock_ = -1;
  std::unique_ptr<RemovedOnSignal> onSignal_;  // for as long as the folder is there
};

// Removes the folders "<prefix>-XXXXXX" in `base` whose lock no process holds.
void removeAbandonedWorkFolders(const std::filesystem::path& base, std::string_view prefix);

}  // namespace rt
