// The operator: the source of user events and of dialog answers for one thread. Window loops ask it
// for the next user action; modal dialogs ask it for an answer. Every dialog shown is recorded.
// Also: the thread number (main thread 1) and the transcript sink that runs print.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/runtime/core/types.h"
#include "platform/runtime/window/control.h"

namespace rt {

class Window;

// What an operator does to a window when its loop needs the next user event.
struct UserAction {
  enum class Kind { Press, Set, Check, Select, DoubleClick, Key, Drop, Close, Tick, Expand, Contract };
  Kind kind = Kind::Press;
  std::string control;          // equate of the control acted on ("" for the window)
  std::string value;            // Set: the value typed or chosen
  bool number = false;          // Set: the value was given as a number, not as text (a date entry's day number)
  bool on = true;               // Check: checked or not
  int row = 0;                  // Select/DoubleClick/Drop/Expand/Contract: 1-based row; Key: mouse row (0 = header)
  std::optional<std::string> rowText;  // Select: the row whose first column reads this text
  int key = 0;                  // Key: the key code
  int column = 0;               // Key: the list column the mouse is on (0 = none)
  std::optional<int> mouseRow;  // Key: the list row the mouse went down on (0 = the header)
  std::optional<int> mouseX, mouseY;  // Key: where the mouse is in the window
  std::optional<std::pair<int, int>> selection;  // Key: the selected text of the control (start, end; 1-based)
  std::string from;             // Drop: the equate of the control dragged from ("" = files from outside)
  std::vector<std::string> files;  // Drop from outside: the files dropped
};

enum class DialogKind { Message, File, Menu, Font, Color, Calendar, Printer };
std::string dialogKindName(DialogKind kind);

struct MenuItem {
  int number = 0;    // the number POPUP returns for it
  std::string text;  // as written, with '&'
  std::string path;  // submenu texts above it, joined by " > "
  bool greyed = false;
};

// One modal dialog the program shows.
struct DialogRequest {
  DialogKind kind = DialogKind::Message;
  std::string text;     // message text ("|" = line break); File: current file; Printer: current printer
  std::string caption;  // caption / dialog title
  std::string icon;     // message icon: "Question", "Exclamation", "Information", "Hand", a file, or ""
  std::vector<std::string> buttons;  // Message: button labels in order
  std::vector<int> buttonCodes;      // Message: the answer each button gives
  int defaultButton = 0;             // Message: the answer of the default button
  std::string filter;                // File: "Text Files|*.txt|All Files|*.*"
  int flags = 0;                     // File: FILE:Save ...
  std::vector<MenuItem> items;       // Menu
  TextFont font;                     // Font: the current font
  long color = 0;                    // Color: the current colour
  Date date = 0;                     // Calendar: the starting date
};

struct DialogAnswer {
  int button = 0;       // Message: the code of the button; Menu: the item number (0 = dismissed)
  bool chosen = false;  // File/Font/Color/Calendar/Printer: false = cancelled
  std::string text;     // File: the path; Printer: the printer name
  TextFont font;
  long color = 0;
  Date date = 0;
};

// One recorded dialog: what was shown and how it was answered.
struct DialogRecord {
  DialogRequest request;
  DialogAnswer answer;
  int thread = 1;
};

// A script step or an operator's action that does not fit what the program asks for. Tests see it as
// a failure naming what was shown; the host ends the run with it.
struct ScriptFailure : std::runtime_error {
  explicit ScriptFailure(const std::string& what, std::size_t stepNumber = 0)
      : std::runtime_error(what), step(stepNumber) {}
  std::size_t step;  // the number of the step that failed, 0 when no step is to blame
};
// The operator has ended the run (end of input or "quit" at a terminal). It is not a std::exception on
// purpose: a window procedure shows the errors it catches as std::exception and goes on, but the person's
// end of the run is no error of the program and must pass every window up to the run itself.
class RunEnded {
 public:
  explicit RunEnded(std::string reason) : reason_(std::move(reason)) {}
  const char* what() const noexcept { return reason_.c_str(); }

 private:
  std::string reason_;
};
// For the catch block of a window procedure that shows what it catches as std::exception: rethrows the
// exception being handled when it is a ScriptFailure. A step that did not fit has been reported by the
// operator and ends the run; shown again as the program's error, it would wait for an answer of its own.
void rethrowScriptFailure();
// For the catch block of a window procedure, for an error none of its commands caught: first lets go of
// the work the error broke off (user_wait.h: the write transaction it left open is rolled back); then
// rethrows a ScriptFailure (as rethrowScriptFailure); anything else ends the window on an error, which is
// recorded on the calling thread's operator (a run whose window ended so does not end in success) and
// written to the transcript with its own text ({"window": "failed", "title": .., "error": ..}). Returns the
// text the procedure's message shows: the program's own words, or, for an error raised inside a library
// (the JSON reader, the allocator, the file system, the standard library's own checks), a plain sentence
// that shows none of the library's internals.
std::string windowFailed(const std::exception& error, const std::string& window);
// Whether an error's text is a library's rather than the program's own words.
bool libraryError(const std::exception& error);

// A user action the window cannot take (disabled control, no such row ...).
struct ActionRejected : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Operator {
 public:
  virtual ~Operator() = default;
  // Performs exactly one user action on the window (through Window::perform) or throws.
  virtual void act(Window& window) = 0;
  // Answers a modal dialog or throws.
  virtual DialogAnswer answer(const DialogRequest& request) = 0;
  // Whether the next act on the window is a tick of its timer while time passes without the user (the
  // timers of a step under way): the thread then waits for no user.
  virtual bool timePasses(const Window& /*window*/) { return false; }
  // Told when a window of this thread opens or closes.
  virtual void windowOpened(const Window&) {}
  virtual void windowClosed(const Window&) {}

  // Every dialog answered through this operator, in order.
  const std::vector<DialogRecord>& dialogs() const { return dialogs_; }
  void record(DialogRecord r) { dialogs_.push_back(std::move(r)); }

  // The windows that ended on an error their procedure caught (windowFailed), each as "the window 'T' ended
  // on an error: ..." with the text it showed, in order.
  // Threads that share this operator add theirs too.
  std::vector<std::string> windowFailures() const;
  void noteWindowFailure(std::string failure);

 private:
  std::vector<DialogRecord> dialogs_;
  mutable std::mutex failuresMutex_;
  std::vector<std::string> windowFailures_;
};

// The operator of the calling thread; throws ScriptFailure naming the request when there is none.
Operator& currentOperator();
Operator* currentOperatorOrNull();
void setOperator(std::shared_ptr<Operator> op);  // for the calling thread
std::shared_ptr<Operator> sharedOperator();      // the calling thread's, may be null

// Sets the calling thread's operator for a scope and restores the previous one afterwards.
class OperatorScope {
 public:
  explicit OperatorScope(std::shared_ptr<Operator> op);
  ~OperatorScope();
  OperatorScope(const OperatorScope&) = delete;
  OperatorScope& operator=(const OperatorScope&) = delete;

 private:
  std::shared_ptr<Operator> previous_;
};

// The runtime's thread number of the calling thread: 1 for the main thread, 2, 3 ... for threads
// started through START.
int threadNumber();
void setThreadNumber(int n);

// Transcript of a run: one JSON object per line. The sink is process-wide; lines of threads other
// than 1 carry "thread". Without a sink nothing is written.
// Lines are made in one unit (transcript.cpp); the typed writers below keep the JSON library out of
// the units that only report what happened.
// Every text of a line goes out as the text it meant (outgoingText): a name stored in the code page
// ("M\xfcller") is written "Müller", never as a replaced byte.
void setTranscript(std::function<void(const nlohmann::json&)> sink);
void transcript(nlohmann::json line);
// Each text of a JSON value (its keys too) read as outgoingText reads text going out.
void decodeOutgoing(nlohmann::json& value);
void transcriptWindow(std::string_view event, const std::string& title);  // {"window": event, "title": ..}
// {"window": "open", "title": .., "controls": [{"control", "kind", "text", "tip", ...}]}: the names a script
// acts on, as the window opens.
void transcriptOpen(const Window& window);
void transcriptDialog(const DialogRequest& request, const DialogAnswer& answer);
void transcriptBeep(int sound);
void transcriptFailure(const std::string& error);  // {"end": "failed", "error": ..} of a thread

}  // namespace rt
