// The record a recording kit keeps of the calls made on it: one entry per call (operation and its
// arguments as text), process-wide and safe to append from any thread, so tests can read what was asked.
#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace kits {

struct KitCall {
  std::string operation;           // "InitGlobals", "SetOption" ...
  std::vector<std::string> args;   // each argument as text
  bool operator==(const KitCall&) const = default;
};

// "InitGlobals(/data/EasyAutoEntry.tps)": for messages of failed tests.
std::string toString(const KitCall& call);

class KitLog {
 public:
  void add(std::string operation, std::vector<std::string> args = {});
  std::vector<KitCall> calls() const;
  // Only the operations, in order (for order checks).
  std::vector<std::string> operations() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<KitCall> calls_;
};

// The same for calls recorded as values of their own type: appended from any thread, read as a copy.
template <class Entry>
class CallRecord {
 public:
  void add(Entry entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
  }
  std::vector<Entry> entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace kits
