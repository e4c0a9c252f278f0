// The company's data set across many runs of the setup windows on one sample company: its image as made
// and as another station's change of the company record leaves it, the rows a run wrote, and the tables
// put back between runs; with the change itself and the comparison of what two runs wrote.
#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "platform/kesdata/files/systems.h"
#include "platform/runtime/window/operator.h"
#include "platform/runtime/window/window.h"

namespace setup_test {

// The rows of data files, by file and record position, each as the text of its columns.
using DataRows = std::map<std::string, std::map<long long, std::string>>;

// The company's data set between the runs: its image as made and as another station's change of the
// company record leaves it (both attached to the thread's connection); the change made again; the tables
// a run wrote (the connection's update hook notes them) put back as they were made; their rows read. The
// chart of both images holds the accounts the forced defaults take from either record.
class RunsDataSet {
 public:
  RunsDataSet(const std::string& made, const std::string& changed);
  ~RunsDataSet();
  RunsDataSet(const RunsDataSet&) = delete;
  RunsDataSet& operator=(const RunsDataSet&) = delete;

  // Another station's write of the company record: the window's thread and its globals know nothing of it.
  void otherStationChangesTheRecord();
  // From here on every table written is noted.
  void watch();
  // The tables written since watch(), as they were made.
  void putBackWritten();
  // The rows of the data files written since watch() (all of them after watch(true)).
  DataRows rows(bool everyFile = false);

 private:
  sqlite3_stmt* prepared(const std::string& sql);
  void run(const std::string& sql);
  void copy(const std::string& table, const std::string& from);
  void putBack(const std::set<std::string>& tables);

  std::set<std::string> written_;
  std::map<std::string, std::string> columns_;
  std::map<std::string, sqlite3_stmt*> statements_;
};

// Another station's change: every field of the company record but those that lay out an option window
// takes another value (a text its last character, a blank text "X", a number one more).
void changeEveryField(kesdata::SYSTEMS_Record& r);

// Row by row, what a run under test left against what the change left and what a run from the record on
// file wrote: each row as the change left it or as that run wrote it (`wrong` lists the others).
// `withheld`: a row the run from the record on file wrote that the run under test did not. A file a run
// did not write holds what the change left.
struct Comparison {
  std::vector<std::string> wrong;
  bool withheld = false;
};
Comparison compare(const DataRows& changed, const DataRows& fresh, const DataRows& stale);

// The fields of the company record in which the thread's buffer is not the record on file.
std::vector<std::string> fieldsNotOnFile();

// Whether one of the messages holds the words.
bool says(const std::vector<std::string>& said, std::string_view words);

// The tab a control sits on (its number in the sheet, and the sheet), or none; whether that tab is shown.
std::pair<int, std::string> tabOf(const rt::Window& w, const rt::Control& c);
bool onShownTab(const rt::Window& w, const rt::Control& c);

// Whether the control and every group or tab it sits in are shown and enabled.
bool usable(const rt::Window& w, const rt::Control& c);

// The user's action in the window; one the window does not take ends the run as a script's step that
// does not fit (rt::ScriptFailure naming the window).
void performStep(rt::Window& w, const rt::UserAction& a);
// A message answered by its first button; any other dialog (a file, font, colour or printer choice, a menu)
// cancelled.
rt::DialogAnswer firstButton(const rt::DialogRequest& request);

}  // namespace setup_test
