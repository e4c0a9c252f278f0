// Every button of every option window, pressed in a window opened before another station changed the
// company record: whatever the button runs (the window's own step, a side window driven to its end) either writes
// nothing and says the record changed, or writes what the same button writes from a window opened after the
// change, the record on file. The windows come from the registry of option windows and their buttons from
// each window as it opens; a side window that a button opens is driven by a table keyed by its title, and
// one the table does not know fails the test.
#include <gtest/gtest.h>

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
#include "platform/kesdata/files/jccost.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/window/operator.h"
#include "platform/runtime/window/window.h"
#include "tests/setup/options/company_runs.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/host_runner.h"
#include "tests/support/fixture_writes.h"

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
  std::vector<std::string> notShown;  // after the press: the fields in which the window's copy is not the record on file

  void act(rt::Window& w) override {
    if (++acts_ > 400) throw rt::ScriptFailure("the run does not end: the window '" + w.title + "' keeps asking");
    // The fields the window shows otherwise than the file holds them from the start (a default it fills in).
    if (!option_) ownForm_ = fieldsNotOnFile();
    if (whenOpen) std::exchange(whenOpen, {})();
    if (!option_) option_ = &w;
    if (&w == option_) return actInOptionWindow(w);
    const SideWindow* side = sideWindow(w.title);
    if (!side) {
      faults.push_back("the button " + button + " opens the window '" + w.title +
                       "', which the table of side windows does not say how to drive");
      return performStep(w, close());
    }
    std::size_t& at = steps_[&w];
    while (at < side->steps.size()) {
      if (side->steps[at] == kTickAll) {
        for (const auto& c : w.controls())
          if (c->kind() == rt::ControlKind::Check && !c->checked() && usable(w, *c) && ticked_[&w].insert(c->equate()).second) {
            rt::UserAction tick{.kind = rt::UserAction::Kind::Check, .control = c->equate(), .on = true};
            return performStep(w, tick);
          }
        ++at;
        continue;
      }
      return performStep(w, press(std::string(side->steps[at++])));
    }
    performStep(w, close());
  }

  rt::DialogAnswer answer(const rt::DialogRequest& request) override {
    const rt::DialogAnswer a = firstButton(request);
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
    if (pressed_) {
      if (!button.empty())
        for (std::string& field : fieldsNotOnFile())
          if (std::find(ownForm_.begin(), ownForm_.end(), field) == ownForm_.end()) notShown.push_back(std::move(field));
      return performStep(w, close());
    }
    if (button.empty()) {
      for (const auto& c : w.controls())
        if (c->kind() == rt::ControlKind::Button && usable(w, *c)) found.push_back(c->equate());
      pressed_ = true;
      return performStep(w, close());
    }
    const rt::Control* c = w.find(button);
    if (!c) throw rt::ScriptFailure("the window '" + w.title + "' has no button " + button);
    // A window over the other station's record may not offer the button (the company's logo shown in
    // place of its name panel): this run presses nothing, and the stale run must then write nothing.
    if (!usable(w, *c)) {
      pressed_ = true;
      return performStep(w, close());
    }
    if (const auto [tab, sheet] = tabOf(w, *c); tab > 0 && std::max(1, w.control(sheet).selected) != tab)
      return performStep(w, {.kind = rt::UserAction::Kind::Select, .control = sheet, .row = tab});
    pressed_ = true;
    dialogsAtPress = dialogs().size();
    performStep(w, press(button));
  }

  const rt::Window* option_ = nullptr;
  bool pressed_ = false;
  std::vector<std::string> ownForm_;
  int acts_ = 0;
  std::map<const rt::Window*, std::size_t> steps_;
  std::map<const rt::Window*, std::set<std::string>> ticked_;
};

struct ButtonRun {
  DataRows rows;
  std::vector<std::string> said;  // the messages shown after the button was pressed
  std::vector<std::string> notShown;  // the fields in which the window's copy was not the record on file after it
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
    run.notShown = op->notShown;
    for (const std::string& f : op->windowFailures()) run.faults.push_back(f);
    if (buttons) *buttons = op->found;
    run.rows = data_->rows();
    data_->putBackWritten();
    return run;
  }

  std::unique_ptr<RunsDataSet> data_;
};

TEST_F(StaleButtonsTest, EveryButtonOfAStaleOptionWindowRefusesOrWritesTheRecordOnFile) {
  ASSERT_FALSE(kesm2::ProgramFolder.empty()) << "the dictionary templates are not built beside the host program";
  const auto& windows = kesm2::registeredOptionWindows();
  ASSERT_GE(windows.size(), 10u) << "the option windows are not registered";
  // The sample company without budget lines: the job-cost options then offer the dictionary's replacement.
  rt::OPEN(kesdata::JCCOST_DECL);
  for (rt::SET(kesdata::JCCOST_DECL), rt::NEXT(kesdata::JCCOST_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::JCCOST_DECL))
    support::DELETE(kesdata::JCCOST_DECL);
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
        // Refused, the window shows the record on file, so that its next OK is not refused again.
        EXPECT_EQ(stale.notShown, std::vector<std::string>{}) << "the refused window still holds its stale copy";
        // The fresh run's closing message (a success) is not shown over the refusal.
        if (!fresh.said.empty() && !says(fresh.said, "changed by another"))
          EXPECT_FALSE(says(stale.said, fresh.said.back())) << "the refusal is followed by '" << fresh.said.back() << "'";
      }
    }
  }
  EXPECT_GE(pressed, 50) << "the option windows' buttons were not found";
}

}  // namespace
