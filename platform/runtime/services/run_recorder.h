// What the runs of a procedure leave behind (the bands a print printed, its controls as they stood at the
// end), kept only while someone asks for it: a test or a transcript installs a recorder on its thread for
// its length, and each run that ends on that thread adds its record. With none installed a run builds no
// record and keeps nothing, so an ordinary run pays nothing for it.
#pragma once
#include <vector>

namespace rt {

template <class Record>
class RunRecorder {
 public:
  RunRecorder() : previous_(slot()) { slot() = this; }
  ~RunRecorder() { slot() = previous_; }
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // The recorder in force on this thread (the one installed last), or nullptr.
  static RunRecorder* installed() { return slot(); }

  std::vector<Record> runs;  // in the order the runs ended

  // The record of the run that ended last; an empty record before the first.
  const Record& last() const {
    static const Record none{};
    return runs.empty() ? none : runs.back();
  }

 private:
  static RunRecorder*& slot() {
    thread_local RunRecorder* current = nullptr;
    return current;
  }
  RunRecorder* previous_;
};

}  // namespace rt
