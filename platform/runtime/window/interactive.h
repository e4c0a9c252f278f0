// The interactive operator for a terminal: shows the front window (title, controls with their state,
// list rows) or the dialog being asked, and reads the steps as short commands:
//   press ?OK | set ?X text... | check ?X on|off | select ?L N | select ?L text... | dclick ?L N
//   key F7 [?X] | drop ?L1 ?L2 N | drop ?L files a,b | timers idle|N | close | expand ?T N | contract ?T N
//   answer N|LABEL | file PATH|cancel | menu N|TEXT|cancel | font NAME SIZE|cancel | color N|cancel
//   date YYYY-MM-DD|cancel | printer NAME|cancel | expect ?X text|value|hidden|selected|rows V | dump window|globals
//   dump queue Q | dump file F | window | help | quit
// While timers run, the window's progress bars and counts are shown as a line each time the bar's whole
// percent changes (each time they change, when no bar is shown).
// A command that does not fit is explained and asked again (and counted). End of input (or quit) ends the
// run by throwing RunEnded. The screen (windows, dialogs, prompts, explanations) goes to its own stream, so
// that the transcript's stream stays JSON lines.
#pragma once
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/runtime/window/steps.h"

namespace rt {

// Text as the terminal is given it: read as text going out is (outgoingText: a byte that begins no UTF-8
// character is its Windows code page character, "M\xfcller" shows "Müller"), with control characters (but
// the line feed) and the C1 controls written as escapes ("\u001b"), as the JSON transcript writes them, so
// that a stored text can neither retitle nor clear the terminal nor move its cursor.
std::string terminalText(std::string_view text);

class InteractiveOperator : public StepOperator {
 public:
  InteractiveOperator(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  // The step a command line stands for; nullopt with `error` set when it is not a command.
  static std::optional<nlohmann::json> parseCommand(const std::string& line, std::string& error);
  // The window as text lines, for the terminal.
  static std::string render(const Window& window);
  // A dialog as text lines: its text's "|" line breaks as new lines, its buttons with their answers.
  static std::string render(const DialogRequest& request);

  // The commands that did not fit (not a command, or refused by the program): a run with any ends non-zero.
  std::size_t failures() const { return failures_; }

 protected:
  std::optional<nlohmann::json> fetch(const std::string& waiting) override;
  bool lenient() const override { return true; }
  void tell(const std::string& message) override;
  void timersRunning(const Window& window) override;
  void dumped(const nlohmann::json& line) override;  // shown on the screen too: the transcript may go nowhere

 private:
  std::istream& in_;
  std::ostream& out_;
  std::size_t failures_ = 0;
  std::string progressShown_;  // the last progress line shown while timers ran
};

}  // namespace rt
