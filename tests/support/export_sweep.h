// A walk through the windows of an exported procedure without a script, as a curious user takes it: for
// tests that must cover every window there is, a window added later included, without naming any.
//
//   support::ExportSweep sweep;
//   sweep.visit = [&](const rt::Window& w, int depth) { /* look at its lists and entries */ };
//   const support::SweptRun run = support::sweepExport("SETUPOPTIONSPR@F", sweep);
//
// The walker is the calling thread's operator while the export runs (a thread the export starts gets a
// walker of its own, with the same callbacks). Each time a window waits for the user it is shown to
// `visit` (after its timer has run out: a build in timer batches is let run first), then the walker
// takes its next step there (a test that acts in the windows itself, `act`, takes its own steps first):
// - the lists of the window, tab by tab (each tab shown first). Each of the first `rowsOpened` rows of a
//   list is highlighted, the window's buttons that open the highlighted record (a caption that begins with
//   "Change", "View" or "Edit") are pressed on it, and the row is double-clicked. A tree list is the
//   window's way to its records: its closed nodes are expanded, each of its first `treeRows` rows is
//   highlighted and its buttons pressed on it, and the window's other lists are walked for each;
// - then the window is closed: a window opened from another one (depth 1 and more) is first given its OK
//   (so that what the form writes back is written, and can be seen), then Cancel or Close, then the
//   close box. The export's own window (depth 0) is never given its OK: an option window or a utility
//   run from the sweep would otherwise rewrite the company.
// A window whose title the run has met before (the same form over another record, the same result window
// over another view) is looked at and closed, not walked again; one deeper than `deepest` too. No button
// that adds, deletes, prints or proceeds is pressed by the walk itself (a window may still do such a thing
// on a double click). After `actions` steps every window is closed. Messages are answered by their
// default button (else Cancel, No or Close, else the last button); file, font, colour, date and printer
// choices are cancelled, pop-up menus dismissed (unless the test's `answer` gives its own answer). Steps a window cannot take (a hidden or disabled control,
// a row the list no longer has) are passed over.
// A run in which a window or a dialog waited for the user while its thread held a write transaction fails
// (SweptRun::failures).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/window/operator.h"
#include "platform/runtime/window/window.h"

namespace support {

struct ExportSweep {
  // Each window as it waits for the user; depth 0 is the export's own window, 1 one opened from it ...
  // The callbacks of one sweep are called one at a time, whatever thread the window runs on.
  std::function<void(const rt::Window& window, int depth)> visit;
  // A step of the test's own, asked for each time a window waits (after `visit`, before the walker's own
  // step): the action to take there now, or nullopt to let the walker take its next step. An action the
  // window cannot take is passed over.
  std::function<std::optional<rt::UserAction>(rt::Window& window, int depth)> act;
  // Each dialog shown, before the walker answers it. When `answer` is set and gives an answer, that answer
  // is the walker's.
  std::function<void(const rt::DialogRequest& dialog)> dialog;
  std::function<std::optional<rt::DialogAnswer>(const rt::DialogRequest& dialog)> answer;
  int rowsOpened = 3;  // the rows of each list whose records are opened
  int treeRows = 100;  // the rows of each tree list that are highlighted, each with the window's lists walked
  int deepest = 3;     // a window deeper than this is closed as soon as it has been looked at
  int actions = 3000;  // the most steps of one run, timer ticks not counted
};

struct SweptRun {
  std::vector<std::string> windows;   // the title of each window opened, in the order they opened
  std::vector<std::string> failures;  // what ended the run, a window or a started thread on an error
  int steps = 0;                      // the steps taken, timer ticks not counted
};

// Runs the export by its name alone (as the host's menus call it) under the walker, then waits for the
// threads it started. An export of that name must exist (std::invalid_argument otherwise).
SweptRun sweepExport(std::string_view exportName, const ExportSweep& sweep);

}  // namespace support
