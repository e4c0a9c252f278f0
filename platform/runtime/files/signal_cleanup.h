// Private folders that must not outlive the process, removed also when it is stopped by SIGINT (Ctrl-C),
// SIGTERM or SIGHUP (its terminal closed): a print's page files, a PDF generation's parts; and the work the
// program must do before it ends so (its forms' unsaved rows taken out of the data set).
//
// The program calls installSignalCleanup() first thing in main, before it starts a thread: the three
// signals (those of them the program was not started ignoring: a SIGHUP under nohup stays ignored) are then
// blocked in every thread and taken by one thread of their own, which does the program's
// work for the end (setWorkBeforeSignalEnd), removes the folders registered at that moment and ends the
// process by the signal, as it would have ended without the clean-up. A folder is registered for as long as a RemovedOnSignal naming it lives (every WorkFolder
// holds one for its folder); its owner removes it in the ordinary way when the work ends. Without
// installSignalCleanup (tests), registering costs a lock.
#pragma once
#include <filesystem>
#include <functional>

namespace rt {

void installSignalCleanup();
// What the signal's thread does first, before the folders go (one piece of work for the whole program;
// it runs while the program's other threads go on).
void setWorkBeforeSignalEnd(std::function<void()> work);

class RemovedOnSignal {
 public:
  explicit RemovedOnSignal(std::filesystem::path folder);
  ~RemovedOnSignal();
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

 private:
  std::filesystem::path folder_;
};

// Removes the registered folders now, as the signal's thread does (for tests).
void removeRegisteredFolders();

}  // namespace rt
