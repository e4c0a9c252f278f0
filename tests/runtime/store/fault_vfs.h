// A VFS over the default one that fails on demand: writes with a given SQLite code (an I/O error, a full
// disk), or the creation of new files with "permission denied" (a folder that cannot be written).
#pragma once
#include <sqlite3.h>

#include <atomic>

namespace storetest {

struct Faults {
  std::atomic<int> writes{0};            // the code writes, truncates and syncs fail with; 0 none
  std::atomic<bool> newFiles{false};     // creating a file that does not exist fails (EACCES)
};
Faults& faults();

// Makes the fault VFS the default for connections opened while it lives, with no faults set; the faults
// are cleared and the default restored when it goes.
class FaultVfs {
 public:
  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;
};

}  // namespace storetest
