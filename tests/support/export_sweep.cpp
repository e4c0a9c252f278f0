// The walker of export_sweep.h: an operator that plans its steps per window from what the window shows.
#include "tests/support/export_sweep.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>

#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/services/threads.h"
#include "platform/runtime/store/after_transaction.h"

namespace support {

namespace {

// A window's timer that is still on after this many ticks runs for good (a clock, a watch on a file): the
// walk goes on as if it were off.
constexpr int kTicksPerWindow = 5000;
// A window that is still open after this many attempts to close it does not let the walk go: the run ends.
constexpr int kCloseAttempts = 6;
// The closed tree nodes of one tree list that are expanded, at most.
constexpr int kExpansions = 40;

bool captionStarts(const rt::Control& c, std::string_view word) {
  const std::string caption = rt::upper(rt::clip(rt::shownCaption(c.text)));
  const std::string w = rt::upper(word);
  return caption.compare(0, w.size(), w) == 0 && (caption.size() == w.size() || caption[w.size()] == ' ');
}

bool captionIs(const rt::Control& c, const std::vector<std::string_view>& words) {
  const std::string caption = rt::upper(rt::clip(rt::shownCaption(c.text)));
  return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return caption == rt::upper(w); });
}

// Whether a button opens the record highlighted in a list: "Change", "View Highlighted Record", "Edit ...".
bool opensRecord(const rt::Control& c) {
  return c.kind() == rt::ControlKind::Button &&
         (captionStarts(c, "Change") || captionStarts(c, "View") || captionStarts(c, "Edit"));
}

// The tab a control lies on (its own or an enclosing group's); 0 when none.
int tabOf(const rt::Window& w, const rt::Control& c) {
  for (int parent = c.parent; parent > 0;) {
    const rt::Control& p = w.control(parent);
    if (p.kind() == rt::ControlKind::Tab) return p.number();
    parent = p.parent;
  }
  return 0;
}

rt::UserAction action(rt::UserAction::Kind kind, std::string control = {}, int row = 0) {
  rt::UserAction a;
  a.kind = kind;
  a.control = std::move(control);
  a.row = row;
  return a;
}

// One planned step: the action to take now, decided when its turn comes (nullopt: nothing to do). A step
// that sets `again` stays first in the plan.
using Step = std::function<std::optional<rt::UserAction>(rt::Window& w, bool& again)>;

struct WindowState {
  int depth = 0;
  bool planned = false;
  std::deque<Step> plan;
  int ticks = 0;
  int closeAttempts = 0;
};

// What the walkers of one sweep share: the callbacks (one at a time), the budget, what happened.
class Walker;
struct SweepShared {
  explicit SweepShared(const ExportSweep& s) : sweep(s) {}
  const ExportSweep& sweep;
  std::mutex mutex;
  SweptRun run;
  std::vector<std::shared_ptr<Walker>> walkers;  // the run's thread's first, then each started thread's
  std::set<std::string> walked;                  // the titles of the windows walked
  bool overBudget() const { return run.steps >= sweep.actions; }
};

class Walker : public rt::Operator {
 public:
  explicit Walker(SweepShared& shared) : shared_(&shared), base_(static_cast<int>(rt::openWindows().size())) {}

  void windowOpened(const rt::Window& w) override {
    WindowState& s = windows_[&w];
    s = WindowState{};
    const auto& open = rt::openWindows();
    s.depth = std::max(0, static_cast<int>(std::find(open.begin(), open.end(), &w) - open.begin()) - base_);
    std::lock_guard lock(shared_->mutex);
    shared_->run.windows.push_back(w.title);
  }
  void windowClosed(const rt::Window& w) override { windows_.erase(&w); }

  void act(rt::Window& w) override {
    WindowState& s = windows_[&w];
    if (w.timer() > 0 && s.ticks < kTicksPerWindow) {
      ++s.ticks;
      w.perform(action(rt::UserAction::Kind::Tick));
      return;
    }
    bool closeNow = false;
    std::optional<rt::UserAction> own;
    {
      std::lock_guard lock(shared_->mutex);
      if (shared_->sweep.visit) shared_->sweep.visit(w, s.depth);
      closeNow = shared_->overBudget() || s.depth > shared_->sweep.deepest;
      ++shared_->run.steps;
      if (!closeNow && shared_->sweep.act) own = shared_->sweep.act(w, s.depth);
    }
    if (own) {
      try {
        w.perform(*own);
        return;
      } catch (const rt::ActionRejected&) {
      }
    }
    if (!s.planned) {
      s.planned = true;
      // A window met before in this run (by its title: the same form over another record, the same result
      // window of another view) is looked at and closed, not walked again.
      bool first = false;
      {
        std::lock_guard lock(shared_->mutex);
        first = shared_->walked.insert(w.title).second;
      }
      if (first) plan(w, s);
    }
    while (!closeNow && !s.plan.empty()) {
      bool again = false;
      const std::optional<rt::UserAction> next = s.plan.front()(w, again);
      if (!again) s.plan.pop_front();
      if (!next) continue;
      try {
        w.perform(*next);
        return;
      } catch (const rt::ActionRejected&) {
        if (again) s.plan.pop_front();  // a repeated step that cannot be taken is done
      }
    }
    close(w, s);
  }

  rt::DialogAnswer answer(const rt::DialogRequest& request) override {
    {
      std::lock_guard lock(shared_->mutex);
      if (shared_->sweep.dialog) shared_->sweep.dialog(request);
    }
    std::optional<rt::DialogAnswer> own;
    {
      std::lock_guard lock(shared_->mutex);
      if (shared_->sweep.answer) own = shared_->sweep.answer(request);
    }
    rt::DialogAnswer a = own.value_or(rt::DialogAnswer{});
    if (!own && request.kind == rt::DialogKind::Message) a.button = messageButton(request);
    record({request, a, rt::threadNumber()});
    return a;
  }

 private:
  // The default button; else one that cancels; else the last.
  static int messageButton(const rt::DialogRequest& r) {
    if (r.buttonCodes.empty()) return r.defaultButton;
    if (std::find(r.buttonCodes.begin(), r.buttonCodes.end(), r.defaultButton) != r.buttonCodes.end())
      return r.defaultButton;
    for (std::size_t i = 0; i < r.buttons.size() && i < r.buttonCodes.size(); ++i) {
      const std::string b = rt::upper(rt::shownCaption(r.buttons[i]));
      if (b == "CANCEL" || b == "NO" || b == "CLOSE") return r.buttonCodes[i];
    }
    return r.buttonCodes.back();
  }

  void plan(const rt::Window& w, WindowState& s) {
    std::vector<std::string> openers;
    for (const auto& c : w.controls())
      if (opensRecord(*c)) openers.push_back(c->equate());
    // The lists by the tab they lie on (0: on none), each tab shown before its lists are walked.
    std::map<int, std::vector<const rt::Control*>> listsByTab;
    for (const auto& c : w.controls())
      if (c->kind() == rt::ControlKind::List || c->kind() == rt::ControlKind::TreeList)
        listsByTab[tabOf(w, *c)].push_back(c.get());
    for (const auto& [tab, lists] : listsByTab) {
      if (tab > 0) s.plan.push_back(showTab(w, tab));
      std::vector<std::string> trees, plain;
      for (const rt::Control* c : lists) (c->kind() == rt::ControlKind::TreeList ? trees : plain).push_back(c->equate());
      if (trees.empty()) {
        for (const std::string& list : plain) walkRows(s, list, shared_->sweep.rowsOpened, openers, true);
        continue;
      }
      // A tree is the window's way to its records: each of its rows is highlighted (its closed nodes
      // expanded first) and opened, and the other lists are walked for it.
      for (const std::string& tree : trees) {
        s.plan.push_back(expandAll(tree));
        for (int row = 1; row <= shared_->sweep.treeRows; ++row) {
          walkRow(s, tree, row, openers, false);
          for (const std::string& list : plain) walkRows(s, list, shared_->sweep.rowsOpened, openers, true);
        }
      }
    }
  }

  // Shows a tab: its sheet set to it.
  static Step showTab(const rt::Window& w, int tab) {
    const rt::Control& t = w.control(tab);
    std::string sheet = t.parent > 0 ? w.control(t.parent).equate() : std::string();
    int number = 0;
    for (const auto& c : w.controls())
      if (c->kind() == rt::ControlKind::Tab && c->parent == t.parent) {
        ++number;
        if (c->number() == tab) break;
      }
    return [sheet, number](rt::Window&, bool&) -> std::optional<rt::UserAction> {
      if (sheet.empty()) return std::nullopt;
      return action(rt::UserAction::Kind::Select, sheet, number);
    };
  }

  // Expands the tree's closed nodes, one step each, as long as there are any (at most kExpansions).
  static Step expandAll(const std::string& tree) {
    auto expanded = std::make_shared<int>(0);
    return [tree, expanded](rt::Window& win, bool& again) -> std::optional<rt::UserAction> {
      const rt::Control& c = win.control(tree);
      for (std::size_t i = 0; i < c.rows.size() && *expanded < kExpansions; ++i)
        if (c.rows[i].level < 0) {
          ++*expanded;
          again = true;
          return action(rt::UserAction::Kind::Expand, tree, static_cast<int>(i) + 1);
        }
      return std::nullopt;
    };
  }

  void walkRows(WindowState& s, const std::string& list, int rows, const std::vector<std::string>& openers, bool doubleClick) {
    for (int row = 1; row <= rows; ++row) walkRow(s, list, row, openers, doubleClick);
  }

  // Highlights a row, presses each opener with the row highlighted, double-clicks it: each step only while
  // the list has that row.
  static void walkRow(WindowState& s, const std::string& list, int row, const std::vector<std::string>& openers,
                      bool doubleClick) {
    auto onRow = [list, row](rt::UserAction::Kind kind, std::string control) -> Step {
      return [list, row, kind, control](rt::Window& win, bool&) -> std::optional<rt::UserAction> {
        if (static_cast<int>(win.control(list).rows.size()) < row) return std::nullopt;
        return action(kind, control, kind == rt::UserAction::Kind::Press ? 0 : row);
      };
    };
    s.plan.push_back(onRow(rt::UserAction::Kind::Select, list));
    for (const std::string& button : openers) {
      s.plan.push_back(onRow(rt::UserAction::Kind::Select, list));
      s.plan.push_back(onRow(rt::UserAction::Kind::Press, button));
    }
    if (doubleClick) s.plan.push_back(onRow(rt::UserAction::Kind::DoubleClick, list));
  }

  // OK first for a window opened from another, then Cancel or Close, then the close box.
  void close(rt::Window& w, WindowState& s) {
    if (++s.closeAttempts > kCloseAttempts)
      throw rt::RunEnded("the window '" + w.title + "' stays open after " + std::to_string(kCloseAttempts) +
                         " attempts to close it");
    std::vector<std::vector<std::string_view>> tries;
    if (s.depth > 0 && s.closeAttempts == 1) tries.push_back({"OK"});
    if (s.closeAttempts <= 2) tries.push_back({"Cancel", "Close"});
    for (const auto& words : tries)
      for (const auto& c : w.controls())
        if (c->kind() == rt::ControlKind::Button && captionIs(*c, words)) {
          try {
            w.perform(action(rt::UserAction::Kind::Press, c->equate()));
            return;
          } catch (const rt::ActionRejected&) {
          }
        }
    w.perform(action(rt::UserAction::Kind::Close));
  }

  SweepShared* shared_;  // outlives every walker of the run
  int base_;  // the windows open on the thread before the walk began
  std::map<const rt::Window*, WindowState> windows_;
};

// Gives every thread the run starts a walker of its own, and takes the factory back at the end.
class WalkersForThreads {
 public:
  explicit WalkersForThreads(SweepShared& shared) {
    rt::setOperatorFactory([&shared](int, std::shared_ptr<rt::Operator>) {
      auto walker = std::make_shared<Walker>(shared);
      std::lock_guard lock(shared.mutex);
      shared.walkers.push_back(walker);
      return walker;
    });
  }
  ~WalkersForThreads() { rt::setOperatorFactory({}); }
  WalkersForThreads(const WalkersForThreads&) = delete;
  WalkersForThreads& operator=(const WalkersForThreads&) = delete;
};

}  // namespace

SweptRun sweepExport(std::string_view exportName, const ExportSweep& sweep) {
  const rt::ExportInfo* e = rt::findExport(exportName);
  if (!e) throw std::invalid_argument("no export named " + std::string(exportName));
  const rt::ExportProcedure procedure = e->procedure;
  SweepShared shared(sweep);
  auto walker = std::make_shared<Walker>(shared);
  shared.walkers.push_back(walker);
  const std::size_t threadsBefore = rt::startedThreads().size();
  const unsigned long long waitsInsideBefore = rt::userWaitsInsideTransactions();
  {
    WalkersForThreads threads(shared);
    rt::OperatorScope scope(walker);
    auto failed = [&](const std::string& why) {
      std::lock_guard lock(shared.mutex);
      shared.run.failures.push_back(why);
    };
    try {
      procedure();
    } catch (const rt::RunEnded& ended) {
      failed(std::string("the run ended: ") + ended.what());
    } catch (const std::exception& ex) {
      failed(std::string("the procedure failed: ") + ex.what());
    }
    rt::joinThreads();
  }
  const std::vector<rt::StartedThread> started = rt::startedThreads();
  std::lock_guard lock(shared.mutex);
  for (std::size_t i = threadsBefore; i < started.size(); ++i)
    if (!started[i].failure.empty())
      shared.run.failures.push_back("thread " + std::to_string(started[i].number) + " failed: " + started[i].failure);
  for (const auto& w : shared.walkers)
    for (const std::string& f : w->windowFailures()) shared.run.failures.push_back(f);
  // No window waits for its user while its thread holds the data set's write lock: every other station's
  // write would wait for the user.
  if (const unsigned long long waits = rt::userWaitsInsideTransactions() - waitsInsideBefore)
    shared.run.failures.push_back("a window waited for its user " + std::to_string(waits) +
                                  " time(s) while its thread held a write transaction");
  return shared.run;
}

}  // namespace support
