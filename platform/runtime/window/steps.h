// The step operator: plays a list of steps (JSON objects, the same for tests, scripts and the terminal)
// against what the program asks for. Strict: a step that does not fit the request, or a request when
// no step is left, throws ScriptFailure naming the step and what was shown; nothing ever waits.
//
// Steps: {"expect_window": T} {"press": "?OK"} {"set": "?X", "value": V} {"check": "?X", "value": B}
// {"select": "?L", "row": N | "text": T} {"double_click": "?L", "row": N}
// {"key": "F7"|CODE, "control": "?X", "row": R, "column": C, "x": X, "y": Y, "selection": [S, E]}
// ("Up" or "Down" on a spin box clicks its button: one step within its range that the entry rule takes,
// a new selection; or the rule's refusal)
// {"drop": "?L1", "from": "?L2", "row": N} {"drop": "?L1", "files": [...]} {"timers": "idle"|N}
// {"close": true} {"expand": "?T", "row": N} {"contract": "?T", "row": N}
// {"answer": {"text": SUBSTRING, "button": N|LABEL|"default"}} {"answer_file": PATH|null}
// {"menu": N|TEXT|null} {"font": {"name","size","color","style"}|null} {"color": N|null}
// {"date": DAYNUMBER|"YYYY-MM-DD"|null} {"printer": NAME|null}
// {"expect": {"control": "?X", "text"|"caption"|"value"|"hidden"|"disabled"|"checked"|"selected"|"rows": ...}}
// {"dump": "window"} {"dump": "queue", "name": Q} {"dump": "file", "name": F} {"dump": "globals"}
//
// Every step played writes one transcript line: its number, its verb and its outcome ("done", or "failed"
// with the error); a dump step's line carries the dump.
//
// "timers": N lets N timer ticks reach the window that asks; "idle" lets ticks reach it until its timer
// is off, another window asks, or a dialog is shown (at most 100000 ticks, then the run fails).
#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/window/operator.h"

namespace rt {

class StepOperator : public Operator {
 public:
  StepOperator() = default;
  explicit StepOperator(const std::vector<nlohmann::json>& steps);

  // Adds a step; throws ScriptFailure naming it when it is not a known step or is malformed.
  void add(nlohmann::json step);

  void act(Window& window) override;
  bool timePasses(const Window& window) override;
  DialogAnswer answer(const DialogRequest& request) override;

  std::size_t stepCount() const { return steps_.size(); }
  std::size_t usedCount() const { return next_; }
  // Runs the dump steps of files, queues and globals left when the procedure has returned (what the run
  // left behind), then throws ScriptFailure naming the first step that was never used.
  void finish();

  // The readable form of a step for messages: `step 3 {"press":"?OK"}`.
  static std::string label(std::size_t number, const nlohmann::json& step);
  // Checks a step's shape; returns an error text, empty when it is good.
  static std::string validate(const nlohmann::json& step);

 protected:
  // The next step to play; nullopt when there is none. `waiting` says what the program asks for.
  virtual std::optional<nlohmann::json> fetch(const std::string& waiting);
  // Lenient operators (a person at a terminal) are told what did not fit and asked again.
  virtual bool lenient() const { return false; }
  virtual void tell(const std::string& /*message*/) {}
  // Called while a "timers" step lets the window's timer run, before each tick: a person can be shown how
  // far the work has come.
  virtual void timersRunning(const Window& /*window*/) {}
  // Called with a dump step's line before it goes to the transcript.
  virtual void dumped(const nlohmann::json& /*line*/) {}
  std::size_t currentNumber() const { return current_; }
  // The dialog the program asks to answer while a step is fetched for it; nullptr when a window waits.
  const DialogRequest* asking() const { return asking_; }

 private:
  struct Timers {
    const Window* window = nullptr;
    bool idle = false;
    long remaining = 0;
  };
  // Writes the step's transcript line: {"step": N, "verb": V, "outcome": "done"|"failed", "do": STEP, ...}.
  void played(const nlohmann::json& step, nlohmann::json line = nlohmann::json::object()) const;
  void played(std::size_t number, const nlohmann::json& step, nlohmann::json line) const;
  [[noreturn]] void fail(const nlohmann::json& step, const std::string& why) const;
  bool runPassive(const nlohmann::json& step);  // false when the step is not passive
  DialogAnswer answerWith(const nlohmann::json& step, const DialogRequest& request);
  std::optional<nlohmann::json> nextStep(const std::string& waiting);
  // Whether the timers of the step under way tick on the window once more.
  bool ticksOn(const Window& w) const;

  std::vector<nlohmann::json> steps_;
  std::size_t next_ = 0;
  std::size_t current_ = 0;  // number of the step being played (1-based)
  std::optional<Timers> timers_;
  const DialogRequest* asking_ = nullptr;
  // The `set` step played last, until the window waits again: a dialog shown meanwhile, that no step
  // answers, is the program's refusal of what that step typed, and the step is reported for it.
  std::optional<std::pair<std::size_t, nlohmann::json>> typed_;
  std::recursive_mutex mutex_;
};

// What a request shows, for messages: message "text" (caption "C", buttons &Yes|&No).
std::string describe(const DialogRequest& request);

// A date step's value: a day number or "YYYY-MM-DD".
std::optional<Date> parseDateValue(const nlohmann::json& value);

}  // namespace rt
