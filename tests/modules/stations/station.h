// Two stations on one company: another station is a thread with a connection of its own, writing through
// the store while this one holds its windows open; what the data set then holds is read by SQL on a
// connection of the test's own, never through the code under test.
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kesdata/payroll_rights.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/window/scripted.h"
#include "tests/support/sql.h"

namespace stations {

// Another station: one thread of its own, with its own connection and record buffers, that does the
// work handed to it while this thread waits. It lives as long as the process (a thread's start takes its
// every record buffer afresh).
class OtherStation {
 public:
  static OtherStation& get() {
    static OtherStation station;
    return station;
  }
  void run(const std::function<void()>& work) {
    std::unique_lock lock(mutex_);
    work_ = &work;
    changed_.notify_all();
    changed_.wait(lock, [this] { return work_ == nullptr; });
  }

 private:
  OtherStation() : thread_([this] { serve(); }) {}
  ~OtherStation() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return stop_ || work_ != nullptr; });
      if (stop_) return;
      (*work_)();
      work_ = nullptr;
      changed_.notify_all();
    }
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  const std::function<void()>* work_ = nullptr;
  bool stop_ = false;
  std::thread thread_;
};

// Runs `work` on the other station, with the file open there for it.
inline void onOtherStation(const rt::FileDecl& file, const std::function<void()>& work) {
  OtherStation::get().run([&] {
    rt::OPEN(file);
    work();
    rt::CLOSE(file);
  });
}

// The rows an SQL query gives over the open data set, each row its columns' texts.
inline std::vector<std::vector<std::string>> rowsBySql(const std::string& sql) { return support::sqlRows(sql); }

// A text field of the file that the generic forms show and no key orders by: where a station writes its
// mark. nullptr when the file has none.
inline const rt::FieldInfo* markField(const rt::FileDecl& file) {
  for (const rt::FieldInfo& f : file.layout.fields()) {
    if (f.type != rt::TypeCode::STRING || f.dims != 0 || f.width < 6) continue;
    if (kesdata::isNeverShown(file.label, f.name) || rt::equalNoCase(f.name, file.autoNumber)) continue;
    const int index = static_cast<int>(&f - file.layout.fields().data());
    bool keyed = false;
    for (const rt::KeyDecl& k : file.keys)
      if (k.componentOf(index) >= 0) keyed = true;
    if (!keyed) return &f;
  }
  return nullptr;
}

// A scripted user whose window another station writes under: `beforeAct` runs before each of the user's
// acts, with its number (1 the first, once the window is open and waits).
struct StationOperator : rt::ScriptedOperator {
  std::function<void(rt::Window&, int)> beforeAct;
  int acts = 0;
  void act(rt::Window& w) override {
    ++acts;
    if (beforeAct) beforeAct(w, acts);
    rt::ScriptedOperator::act(w);
  }
};

}  // namespace stations
