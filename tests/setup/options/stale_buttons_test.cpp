// Every button of every option window, pressed in a window opened before another station changed the
// company record: whatever the button runs (the window's own step, a side window driven to its end) either writes
// nothing and says the record changed, or writes what the same button writes from a window opened after the
// change, the record on file. The windows come from the registry of option windows and their buttons from
// each window as it opens; a side window that a button opens is driven by a table keyed by its title, and
// one the table does not know fails the test.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kesm2/frame/library.h"
#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/state/setup_state.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/files/jccost.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/window/operator.h"
#include "platform/runtime/window/window.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/host_runner.h"

namespace {

using namespace setup_test;

// How a window that a button opens is driven: its steps, one user action each, then its close box. A step
// is a control to press, or kTickAll: every check box that can be ticked, ticked. Found by the window's
// title (its beginning).
constexpr std::string_view kTickAll = "tick every box";
struct SideWindow {
  std::string_view title;
  std::vector<std::string_view> steps;
};

// The side windows the option windows' buttons open. A window that only changes the calling window's
// buffer, shows or picks something is closed as it opens; one that writes is driven to its write.
const std::vector<SideWindow>& sideWindows() {
  static const std::vector<SideWindow> windows = {
      {"Force Vendor Defaults", {kTickAll, "?Proceed"}},
      {"Force Customer Defaults", {kTickAll, "?Proceed"}},
      {"Force Default Accounts", {kTickAll, "?Proceed"}},
      {"Change Cost Code Dictionary", {"?Proceed"}},
      {"Direct Deposit Setup", {"?OK"}},
      {"Selecting a", {"?OK"}},  // a form's logo ("Selecting a Universal Logo", "Selecting an AR Statement Logo" ...)
      {"Lien Waiver Form Selection", {"?OK"}},
      {"Financial Overview Setup", {"?OK"}},
      {"Preferences for Creating a Paper Trail", {"?OK"}},
      {"Accrual Distribution Setup", {"?OK"}},
      {"Setup for Additional Tax", {"?OK"}},
      {"Select a Check Format", {}},
      {"Select an Invoice Format", {}},
  };
  return windows;
}

const SideWindow* sideWindow(std::string_view title) {
  for (const SideWindow& w : sideWindows())
    if (title.starts_with(w.title)) return &w;
  return nullptr;
}

// The tab a control sits on (its number in the sheet, and the sheet), or none.
std::pair<int, std::string> tabOf(const rt::Window& w, const rt::Control& c) {
  for (int p = c.parent; p > 0; p = w.control(p).parent) {
    const rt::Control& up = w.control(p);
    if (up.kind() != rt::ControlKind::Tab || up.parent <= 0) continue;
    int number = 0;
    for (const auto& t : w.controls()) {
      if (t->kind() == rt::ControlKind::Tab && t->parent == up.parent) ++number;
      if (t.get() == &up) break;
    }
    return {number, w.control(up.parent).equate()};
  }
  return {0, {}};
}

bool usable(const rt::Window& w, const rt::Control& c) {
  bool ok = !c.hidden && !c.disabled;
  for (int p = c.parent; ok && p > 0; p = w.control(p).parent) ok = !w.control(p).hidden && !w.control(p).disabled;
  return ok;
}

// The operator of one run. In the option window (the first window that asks) it shows the button's tab,
// presses the button, then closes the window; it drives every other window by the table and closes it when
// the table's steps are done; it answers every message with its first button and cancels every file, font,
// colour or printer choice and every menu. A window the table does not know is a fault, and is closed.
class ButtonOperator : public rt::Operator {
 public:
  std::string button;                // blank: the run only lists the option window's buttons
  std::function<void()> whenOpen;    // run once, when the option window first asks (it has read the record)
  std::vector<std::string> found;    // the buttons listed
  std::vector<std::string> faults;
  std::size_t dialogsAtPress = 0;

  void act(rt::Window& w) override {
    if (++acts_ > 400) throw rt::ScriptFailure("the run does not end: the window '" + w.title + "' keeps asking");
    if (whenOpen) std::exchange(whenOpen, {})();
    if (!option_) option_ = &w;
    if (&w == option_) return actInOptionWindow(w);
    const SideWindow* side = sideWindow(w.title);
    if (!side) {
      faults.push_back("the button " + button + " opens the window '" + w.title +
                       "', which the table of side windows does not say how to drive");
      return perform(w, close());
    }
    std::size_t& at = steps_[&w];
    while (at < side->steps.size()) {
      if (side->steps[at] == kTickAll) {
        for (const auto& c : w.controls())
          if (c->kind() == rt::ControlKind::Check && !c->checked() && usable(w, *c) && ticked_[&w].insert(c->equate()).second) {
            rt::UserAction tick{.kind = rt::UserAction::Kind::Check, .control = c->equate(), .on = true};
            return perform(w, tick);
          }
        ++at;
        continue;
      }
      return perform(w, press(std::string(side->steps[at++])));
    }
    perform(w, close());
  }

  rt::DialogAnswer answer(const rt::DialogRequest& request) override {
    rt::DialogAnswer a;
    if (request.kind == rt::DialogKind::Message) a.button = request.buttonCodes.empty() ? 1 : request.buttonCodes.front();
    record({request, a, rt::threadNumber()});
    return a;
  }

  void windowClosed(const rt::Window& w) override {
    steps_.erase(&w);
    ticked_.erase(&w);
  }

 private:
  static rt::UserAction press(std::string equate) { return {.kind = rt::UserAction::Kind::Press, .control = std::move(equate)}; }
  static rt::UserAction close() { return {.kind = rt::UserAction::Kind::Close}; }

  void actInOptionWindow(rt::Window& w) {
    if (pressed_) return perform(w, close());
    if (button.empty()) {
      for (const auto& c : w.controls())
        if (c->kind() == rt::ControlKind::Button && usable(w, *c)) found.push_back(c->equate());
      pressed_ = true;
      return perform(w, close());
    }
    const rt::Control* c = w.find(button);
    if (!c) throw rt::ScriptFailure("the window '" + w.title + "' has no button " + button);
    if (const auto [tab, sheet] = tabOf(w, *c); tab > 0 && std::max(1, w.control(sheet).selected) != tab)
      return perform(w, {.kind = rt::UserAction::Kind::Select, .control = sheet, .row = tab});
    pressed_ = true;
    dialogsAtPress = dialogs().size();
    perform(w, press(button));
  }

  // An action the window does not take ends the run as a script's step that does not fit.
  void perform(rt::Window& w, const rt::UserAction& a) {
    try {
      w.perform(a);
    } catch (const rt::ActionRejected& e) {
      throw rt::ScriptFailure(std::string("in '") + w.title + "': " + e.what());
    }
  }

  const rt::Window* option_ = nullptr;
  bool pressed_ = false;
  int acts_ = 0;
  std::map<const rt::Window*, std::size_t> steps_;
  std::map<const rt::Window*, std::set<std::string>> ticked_;
};

void changeEveryField(kesdata::SYSTEMS_Record& r);

// The rows of data files, by file and record position, each as the text of its columns.
using DataRows = std::map<std::string, std::map<long long, std::string>>;

void exec(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(rt::threadConnection(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    ADD_FAILURE() << sql.substr(0, 120) << ": " << (error ? error : "");
    sqlite3_free(error);
  }
}

std::string sqlName(std::string_view name) { return "\"" + std::string(name) + "\""; }

// The company's data set between the runs: its image as made and as another station's change of the
// company record leaves it (both attached to the thread's connection); the change made again; the tables
// a run wrote (the connection's update hook notes them) put back as they were made; their rows read.
class RunsDataSet {
 public:
  RunsDataSet(const std::string& made, const std::string& changed) {
    exec("VACUUM INTO '" + made + "'");
    changeSystems(changeEveryField);
    exec("VACUUM INTO '" + changed + "'");
    exec("ATTACH DATABASE '" + made + "' AS made");
    exec("ATTACH DATABASE '" + changed + "' AS changed");
    // Hundreds of runs write and put back a few rows each: nothing here needs them on the disk.
    exec("PRAGMA main.synchronous=OFF");
    putBack({"SYSTEMS"});
  }
  ~RunsDataSet() {
    sqlite3_update_hook(rt::threadConnection(), nullptr, nullptr);
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_exec(rt::threadConnection(), "DETACH DATABASE made; DETACH DATABASE changed", nullptr, nullptr, nullptr);
  }
  RunsDataSet(const RunsDataSet&) = delete;
  RunsDataSet& operator=(const RunsDataSet&) = delete;

  // Another station's write of the company record: the window's thread and its globals know nothing of it.
  void otherStationChangesTheRecord() {
    exec("BEGIN");
    copy("SYSTEMS", "changed");
    exec("COMMIT");
  }
  // From here on every table written is noted.
  void watch() {
    written_ = {"SYSTEMS"};
    sqlite3_update_hook(
        rt::threadConnection(),
        [](void* tables, int, const char* database, const char* table, sqlite3_int64) {
          if (std::string_view(database) == "main") static_cast<std::set<std::string>*>(tables)->insert(table);
        },
        &written_);
  }
  // The tables written since watch(), as they were made.
  void putBackWritten() {
    sqlite3_update_hook(rt::threadConnection(), nullptr, nullptr);
    putBack(written_);
  }

  // The rows of the data files written since watch() (all of them after watch(true)).
  DataRows rows(bool everyFile = false) {
    DataRows now;
    for (const rt::FileDecl* file : kesdata::allFiles()) {
      const std::string label(file->label);
      if (!everyFile && !written_.count(label)) continue;
      sqlite3_stmt* stmt = prepared("SELECT rowid, * FROM main." + sqlName(label));
      if (!stmt) continue;
      auto& table = now[label];
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        for (int i = 1; i < sqlite3_column_count(stmt); ++i) {
          const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, i));
          row.append(bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))) : "<null>").append("|");
        }
        table[sqlite3_column_int64(stmt, 0)] = std::move(row);
      }
      sqlite3_reset(stmt);
    }
    return now;
  }

 private:
  // A statement prepared once (a table of four hundred columns takes long to prepare); null when the
  // table is not there (a file never made).
  sqlite3_stmt* prepared(const std::string& sql) {
    auto [at, added] = statements_.try_emplace(sql, nullptr);
    if (added && sqlite3_prepare_v2(rt::threadConnection(), sql.c_str(), -1, &at->second, nullptr) != SQLITE_OK) at->second = nullptr;
    return at->second;
  }
  void run(const std::string& sql) {
    sqlite3_stmt* stmt = prepared(sql);
    if (!stmt || sqlite3_step(stmt) != SQLITE_DONE) ADD_FAILURE() << sql.substr(0, 120) << ": " << sqlite3_errmsg(rt::threadConnection());
    if (stmt) sqlite3_reset(stmt);
  }
  // The table's rows replaced by those `from` holds, at their positions.
  void copy(const std::string& table, const std::string& from) {
    std::string& columns = columns_[table];
    if (columns.empty()) {
      sqlite3_stmt* stmt = nullptr;
      sqlite3_prepare_v2(rt::threadConnection(), ("SELECT name FROM pragma_table_info(" + sqlName(table) + ", 'made')").c_str(), -1,
                         &stmt, nullptr);
      while (sqlite3_step(stmt) == SQLITE_ROW) columns += ", " + sqlName(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
      sqlite3_finalize(stmt);
    }
    run("DELETE FROM main." + sqlName(table));
    run("INSERT INTO main." + sqlName(table) + "(rowid" + columns + ") SELECT rowid" + columns + " FROM " + from + "." + sqlName(table));
  }
  void putBack(const std::set<std::string>& tables) {
    exec("BEGIN");  // the images only read: the write takes the company's database alone
    for (const std::string& t : tables) copy(t, "made");
    exec("COMMIT");
  }

  std::set<std::string> written_;
  std::map<std::string, std::string> columns_;
  std::map<std::string, sqlite3_stmt*> statements_;
};

// The company fields that show, hide, enable or caption an option window's controls (from the windows' own
// descriptions), and the record's identity: the change below leaves them, so that a window opened on
// either record offers the same buttons.
std::set<std::string> layoutFields() {
  std::set<std::string> kept{"RecordNo"};
  for (kesm2::OptionWindowDescription describe : kesm2::registeredOptionWindows()) {
    const kesm2::OptionWindow& w = describe();
    for (const kesm2::OptionRule& r : w.rules) kept.emplace(r.when);
    for (const kesm2::OptionField& f : w.fields) kept.emplace(f.captionFrom.from);
    for (const kesm2::OptionButton& b : w.buttons) kept.emplace(b.captionFrom.from);
    for (const kesm2::OptionValue& v : w.values) kept.emplace(v.builtFrom.from);
    for (const kesm2::LoggedOption& o : w.logged) kept.emplace(o.captionFrom.from);
  }
  return kept;
}

// Another station's change: every other field of the company record takes another value (a text its
// last character, a number one more).
void changeEveryField(kesdata::SYSTEMS_Record& r) {
  static const std::set<std::string> kept = layoutFields();
  for (const rt::FieldInfo& f : kesdata::SYSTEMS_DECL.layout.fields()) {
    if (kept.count(std::string(f.name))) continue;
    for (int e = 0; e < std::max(f.dims, 1); ++e) {
      rt::FieldRef field(f, &r, e);
      if (field.isText()) {
        std::string text(rt::clipView(field.text()));
        if (text.empty()) continue;
        char& last = text.back();
        last = last >= '0' && last < '9' ? static_cast<char>(last + 1) : last == '9' ? '0' : last == 'X' ? 'Y' : 'X';
        field.setText(text);
        continue;
      }
      try {
        field.setNumber(field.number() + rt::Decimal(1));
      } catch (const rt::DecimalOverflow&) {
        field.setNumber(field.number() - rt::Decimal(1));
      }
    }
  }
}

struct ButtonRun {
  DataRows rows;
  std::vector<std::string> said;  // the messages shown after the button was pressed
  std::vector<std::string> faults;
};

class StaleButtonsTest : public SetupTest {
 protected:
  StaleButtonsTest() : SetupTest("stale-buttons", kesdata::CompanyOptions{.sample = true}) {}
  void SetUp() override {
    SetupTest::SetUp();
    kesm2::ensureLibraryLoaded();
    kesm2::ProgramFolder = support::dictionaryTemplateFolder();
    rt::setTestClock(82533, 4320001);  // what a fresh and a stale run write at the same moment compares equal
  }
  void TearDown() override {
    rt::clearTestClock();
    data_.reset();
    kesm2::ProgramFolder.clear();
    SetupTest::TearDown();
  }

  // One run of the window: `button` pressed (blank: its buttons listed), the record changed by another
  // station before the window opened (fresh) or after it read the record (stale). What the run wrote is
  // put back before the next.
  ButtonRun runWindow(const kesm2::OptionWindow& window, const std::string& button, bool stale,
                      std::vector<std::string>* buttons = nullptr) {
    kesdata::mirrorStoredCompanyRecord();
    kesm2::setup() = {};
    data_->watch();
    const bool changes = !button.empty();
    if (changes && !stale) data_->otherStationChangesTheRecord();
    auto op = std::make_shared<ButtonOperator>();
    op->button = button;
    if (changes && stale) op->whenOpen = [this] { data_->otherStationChangesTheRecord(); };
    ButtonRun run;
    {
      rt::OperatorScope scope(op);
      try {
        kesm2::RunOptionForm(window);
      } catch (const std::exception& e) {
        run.faults.push_back(e.what());
      }
    }
    if (rt::inTransaction()) rt::ROLLBACK();  // left by a run that ended on a fault
    for (std::size_t i = op->dialogsAtPress; i < op->dialogs().size(); ++i) run.said.push_back(op->dialogs()[i].request.text);
    run.faults.insert(run.faults.end(), op->faults.begin(), op->faults.end());
    for (const std::string& f : op->windowFailures()) run.faults.push_back(f);
    if (buttons) *buttons = op->found;
    run.rows = data_->rows();
    data_->putBackWritten();
    return run;
  }

  std::unique_ptr<RunsDataSet> data_;
};

// Row by row, what the stale window left against what the change left and what the fresh window wrote:
// each row as the change left it or as the fresh window wrote it. `withheld`: a row the fresh window wrote
// that the stale one did not. A file a run did not write holds what the change left.
struct Comparison {
  std::vector<std::string> wrong;
  bool withheld = false;
};
Comparison compare(const DataRows& changed, const DataRows& fresh, const DataRows& stale) {
  Comparison c;
  std::set<std::string> files;
  for (const auto& [file, rows] : stale) files.insert(file);
  for (const auto& [file, rows] : fresh) files.insert(file);
  const auto value = [](const std::map<long long, std::string>& t, long long position) {
    const auto at = t.find(position);
    return at == t.end() ? std::string("<none>") : at->second;
  };
  for (const std::string& file : files) {
    const auto& before = changed.at(file);
    const auto& now = stale.count(file) ? stale.at(file) : before;
    const auto& written = fresh.count(file) ? fresh.at(file) : before;
    std::set<long long> positions;
    for (const auto* t : {&before, &now, &written})
      for (const auto& [position, row] : *t) positions.insert(position);
    for (long long position : positions) {
      const std::string was = value(before, position), is = value(now, position), fromFresh = value(written, position);
      if (is != was && is != fromFresh)
        c.wrong.push_back(file + " #" + std::to_string(position) + ": " + is + " (the record on file writes " + fromFresh + ")");
      c.withheld = c.withheld || is != fromFresh;
    }
  }
  return c;
}

bool says(const std::vector<std::string>& said, std::string_view words) {
  return std::any_of(said.begin(), said.end(), [&](const std::string& t) { return t.find(words) != std::string::npos; });
}

TEST_F(StaleButtonsTest, EveryButtonOfAStaleOptionWindowRefusesOrWritesTheRecordOnFile) {
  ASSERT_FALSE(kesm2::ProgramFolder.empty()) << "the dictionary templates are not built beside the host program";
  const auto& windows = kesm2::registeredOptionWindows();
  ASSERT_GE(windows.size(), 10u) << "the option windows are not registered";
  // The sample company without budget lines: the job-cost options then offer the dictionary's replacement.
  rt::OPEN(kesdata::JCCOST_DECL);
  for (rt::SET(kesdata::JCCOST_DECL), rt::NEXT(kesdata::JCCOST_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::JCCOST_DECL))
    rt::DELETE(kesdata::JCCOST_DECL);
  rt::CLOSE(kesdata::JCCOST_DECL);
  data_ = std::make_unique<RunsDataSet>(dir + "/made.db", dir + "/changed.db");
  // The data set after the change alone: what a button of a stale window may leave.
  data_->watch();
  data_->otherStationChangesTheRecord();
  const DataRows changed = data_->rows(true);
  data_->putBackWritten();
  int pressed = 0;
  for (kesm2::OptionWindowDescription describe : windows) {
    const kesm2::OptionWindow& window = describe();
    std::vector<std::string> buttons;
    const ButtonRun listed = runWindow(window, "", false, &buttons);
    EXPECT_EQ(listed.faults, std::vector<std::string>{}) << window.procedure;
    EXPECT_FALSE(buttons.empty()) << window.procedure << " offers no button";
    for (const std::string& button : buttons) {
      SCOPED_TRACE(std::string(window.procedure) + " " + button);
      ++pressed;
      const ButtonRun fresh = runWindow(window, button, false);
      const ButtonRun stale = runWindow(window, button, true);
      EXPECT_EQ(fresh.faults, std::vector<std::string>{});
      EXPECT_EQ(stale.faults, std::vector<std::string>{});
      const auto [wrong, withheld] = compare(changed, fresh.rows, stale.rows);
      EXPECT_EQ(wrong, std::vector<std::string>{}) << "the stale window wrote values the record on file does not hold";
      if (withheld) {
        EXPECT_TRUE(says(stale.said, "changed by another")) << "a write refused is said";
        // The fresh run's closing message (a success) is not shown over the refusal.
        if (!fresh.said.empty() && !says(fresh.said, "changed by another"))
          EXPECT_FALSE(says(stale.said, fresh.said.back())) << "the refusal is followed by '" << fresh.said.back() << "'";
      }
    }
  }
  EXPECT_GE(pressed, 50) << "the option windows' buttons were not found";
}

}  // namespace
