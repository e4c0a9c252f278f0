// The scripted operator of the cabinet's tests that also acts on the cabinet window between steps:
// before the step numbered N is played it looks at the window (or changes the data behind it, as another
// station would), or resizes the window as a user dragging its border would (the window then gets Sized
// and waits again), in the order these were asked for.
#pragma once
#include <deque>
#include <functional>
#include <map>

#include "platform/runtime/window/scripted.h"
#include "platform/runtime/window/window.h"

namespace cabinettest {

class Watcher : public rt::ScriptedOperator {
 public:
  void lookBefore(std::size_t step, std::function<void(rt::Window&)> look) { acts_[step].push_back({std::move(look), {}}); }
  void resizeBefore(std::size_t step, rt::Rect to) { acts_[step].push_back({{}, to}); }
  // The same before the next step added.
  void lookNext(std::function<void(rt::Window&)> look) { lookBefore(stepCount() + 1, std::move(look)); }
  void resizeNext(rt::Rect to) { resizeBefore(stepCount() + 1, to); }

  void act(rt::Window& w) override {
    if (w.title == "File Cabinet") {
      auto& pending = acts_[usedCount() + 1];
      while (!pending.empty()) {
        Act a = std::move(pending.front());
        pending.pop_front();
        if (a.look) {
          a.look(w);
          continue;
        }
        w.pos = a.resize;
        w.post(rt::ev::Sized);
        return;
      }
    }
    ScriptedOperator::act(w);
  }

 private:
  struct Act {
    std::function<void(rt::Window&)> look;
    rt::Rect resize;
  };
  std::map<std::size_t, std::deque<Act>> acts_;
};

}  // namespace cabinettest
