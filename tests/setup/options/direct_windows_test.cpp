// The setup windows opened directly by their exports (the host's menus, a script), with no window of the
// thread open and no company record read into the thread's SYSTEMS buffer: each takes the place of the
// option window that would have called it, so that what it shows and applies is the record on file. Every
// setup export of the registry is opened so, its boxes ticked and its Proceed or OK pressed, and compared
// with the same steps from a buffer read first; then opened again before another station changes the
// record: a save refused so writes nothing, not even the workstation's settings. The exports come from
// the registry, every one this program registers whatever its family, so that a window added later is
// covered; what each does tells whether it works on the company record (what is typed into it reaches
// the record, its process writes other records).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kesm2/frame/library.h"
#include "kesm2/setup/options/setup_access.h"
#include "kesm2/setup/state/setup_state.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/arcust.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/jccode.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/systems.h"
#include "platform/modules/libs/standin_calls.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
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

// Every export this program registers (the setup windows and structure utilities, the payroll module's
// setup windows and the module stand-ins they call), each once (a name registered with and without "@F" is
// one procedure), the library's own start and end aside: which of them work on the company record is told
// by what they do, whatever family they were registered in.
std::vector<rt::ExportInfo> everyExport() {
  std::vector<rt::ExportInfo> exports;
  for (const rt::ExportInfo& e : rt::allExports()) {
    if (e.name.starts_with("KESM2:") || (!e.name.ends_with("@F") && rt::findExport(e.name + "@F"))) continue;
    exports.push_back(e);
  }
  return exports;
}

std::string plainCaption(std::string_view caption) {
  std::string plain;
  for (char c : caption)
    if (c != '&') plain += c;
  return rt::upper(plain);
}

// A value other than the one an entry shows, as a user types it: a number one more, a text with its last
// character changed (a blank one "X"); none for an entry of any other picture (a date, a time).
std::optional<std::string> otherValue(const rt::Control& c) {
  const std::string picture = rt::lower(c.picture);
  const std::string shown(rt::clipView(c.displayText()));
  if (picture.starts_with("@s")) {
    if (shown.empty()) return "X";
    std::string text = shown;
    text.back() = text.back() == 'X' ? 'Y' : 'X';
    return text;
  }
  if (!picture.starts_with("@n") && c.kind() != rt::ControlKind::Spin) return std::nullopt;
  std::string digits;
  for (char ch : shown)
    if (ch != ',' && ch != ' ') digits += ch;
  const long long now = digits.empty() ? 0 : std::atoll(digits.c_str());
  // A spin at the top of its range goes down.
  if (c.kind() == rt::ControlKind::Spin && c.rangeHigh > c.rangeLow && static_cast<double>(now) >= c.rangeHigh)
    return std::to_string(now - 1);
  return std::to_string(now + 1);
}

// The field of the company record a control edits: "?SYS:" and the field ("?SYS:MerchantNo:2" is
// MerchantNo), or a module value "?MOD:" that the record keeps under the same name (the paper trail's).
// Blank for any other control, or an element of an array.
std::string recordField(const rt::Control& c) {
  const std::string upper = rt::upper(c.equate());
  if (!upper.starts_with("?SYS:") && !upper.starts_with("?MOD:")) return {};
  std::string name = c.equate().substr(5);
  if (const auto colon = name.find(':'); colon != std::string::npos) name.erase(colon);
  const rt::FieldInfo* f = kesdata::SYSTEMS_DECL.layout.find(name);
  return f && f->dims == 0 ? std::string(f->name) : std::string();
}

// What a user changed in a window: the field, and what the record on file must then hold there (a number
// by its value).
struct Typed {
  std::string field;
  std::string expected;
  bool number = false;
};

// Whether the record holds what was typed into the field.
bool holds(const kesdata::SYSTEMS_Record& r, const Typed& t) {
  kesdata::SYSTEMS_Record record = r;
  const rt::FieldRef field(*kesdata::SYSTEMS_DECL.layout.find(t.field), &record);
  if (!t.number) return rt::clip(field.text()) == t.expected;
  const auto expected = rt::Decimal::parse(t.expected);
  return expected && field.number() == *expected;
}

// The operator of one direct run. In the export's own window (the first that asks) it ticks every box of
// the tab it opens on that can be ticked (or, `typing`, changes every control of the company record there:
// another value typed into an entry, a box flipped, another choice of an option), one a step, then presses
// the window's Proceed, else its OK, then closes the window; any other window is closed as it opens. With
// `okAgain`, a window still open after its OK (a refused save) has its OK pressed once more. Every message
// is answered with its first button; file, font, colour and printer choices and menus are cancelled.
class DirectOperator : public rt::Operator {
 public:
  explicit DirectOperator(bool typing = false, bool okAgain = false) : typing_(typing), okAgain_(okAgain) {}
  std::function<void()> whenOpen;  // run once, when the export's window first asks (it has read the record)
  std::vector<Typed> typed;        // the company record's fields changed
  std::size_t dialogsAtOk = 0;     // the dialogs shown before the first OK (or Proceed)
  bool stayedOpen = false;         // the window asked again after its OK
  bool proceeded = false;          // the window's Proceed was pressed (a process, not an OK)
  std::vector<Typed> shownAfterOk;  // what the window showed of the typed fields then, as typed (or not)
  std::set<std::string> shows;      // the fields of the company record the window has a control of

  void act(rt::Window& w) override {
    if (++acts_ > 400) throw rt::ScriptFailure("the run does not end: the window '" + w.title + "' keeps asking");
    if (whenOpen) std::exchange(whenOpen, {})();
    if (!own_) {
      own_ = &w;
      for (const auto& c : w.controls())
        if (const std::string field = recordField(*c); !field.empty()) shows.insert(field);
    }
    if (&w != own_) return performStep(w, {.kind = rt::UserAction::Kind::Close});
    if (done_) {
      if (!okAgain_ || pressedAgain_ || ok_.empty()) return performStep(w, {.kind = rt::UserAction::Kind::Close});
      stayedOpen = pressedAgain_ = true;
      noteShown(w);
      return performStep(w, {.kind = rt::UserAction::Kind::Press, .control = ok_});
    }
    for (const auto& c : w.controls()) {
      if (!usable(w, *c) || !onShownTab(w, *c) || c->readOnly || !ticked_.insert(c->equate()).second) continue;
      if (!typing_) {
        if (c->kind() == rt::ControlKind::Check && !c->checked())
          return performStep(w, {.kind = rt::UserAction::Kind::Check, .control = c->equate(), .on = true});
        continue;
      }
      const std::string field = recordField(*c);
      if (field.empty()) continue;
      if (c->kind() == rt::ControlKind::Check) {
        const bool on = !c->checked();
        typed.push_back({field, on ? c->value : c->falseValue, true});
        return performStep(w, {.kind = rt::UserAction::Kind::Check, .control = c->equate(), .on = on});
      }
      if (c->kind() == rt::ControlKind::Option) {
        const std::string now(rt::clipView(c->displayText()));
        for (const auto& radio : w.controls())
          if (radio->kind() == rt::ControlKind::Radio && radio->parent == c->number() && usable(w, *radio) &&
              rt::clip(radio->value) != now) {
            typed.push_back({field, rt::clip(radio->value), false});
            return performStep(w, {.kind = rt::UserAction::Kind::Press, .control = radio->equate()});
          }
        continue;
      }
      if (c->isEntryLike())
        if (const std::optional<std::string> value = otherValue(*c)) {
          typed.push_back({field, *value, !rt::lower(c->picture).starts_with("@s")});
          return performStep(w, {.kind = rt::UserAction::Kind::Set, .control = c->equate(), .value = *value});
        }
    }
    done_ = true;
    dialogsAtOk = dialogs().size();
    for (const char* caption : {"PROCEED", "OK"})
      for (const auto& c : w.controls())
        if (c->kind() == rt::ControlKind::Button && usable(w, *c) && plainCaption(c->text) == caption) {
          ok_ = c->equate();
          proceeded = std::string_view(caption) == "PROCEED";
          return performStep(w, {.kind = rt::UserAction::Kind::Press, .control = ok_});
        }
    performStep(w, {.kind = rt::UserAction::Kind::Close});
  }

  rt::DialogAnswer answer(const rt::DialogRequest& request) override {
    const rt::DialogAnswer a = firstButton(request);
    record({request, a, rt::threadNumber()});
    return a;
  }

 private:
  // The typed fields the window shows as typed once its OK was refused.
  void noteShown(const rt::Window& w) {
    for (const Typed& t : typed)
      for (const auto& c : w.controls())
        if (recordField(*c) == t.field && holds(kesdata::SYS, t)) {
          shownAfterOk.push_back(t);
          break;
        }
  }

  const rt::Window* own_ = nullptr;
  bool typing_ = false;
  bool okAgain_ = false;
  bool done_ = false;
  bool pressedAgain_ = false;
  std::string ok_;
  int acts_ = 0;
  std::set<std::string> ticked_;
};

// How the run finds the company record: read into the buffer first, as an option window that calls the
// export reads it (the reference); never read, as the host runs an export; never read, and changed by
// another station once the export's window has opened.
enum class Start { Read, NotRead, ChangedAfterOpening };

struct ExportRun {
  bool completed = false;               // the window ended with its OK (or Proceed) taken
  std::vector<Typed> typed;             // the company record's fields changed
  std::vector<std::string> saidAfterOk;  // the messages shown after the first OK (or Proceed)
  bool stayedOpen = false;              // the window asked again after its OK
  bool proceeded = false;               // its Proceed was pressed
  std::vector<Typed> shownAfterOk;      // the fields it then showed as typed
  std::set<std::string> shows;          // the fields of the company record it has a control of
  kesdata::SYSTEMS_Record before{}, after{};  // the record on file as the run began and as it left it
  DataRows rows;
  std::vector<std::string> said;
  std::vector<std::string> faults;
  std::vector<std::string> stationFiles;  // the workstation's settings files the run left
};

class DirectWindowsTest : public SetupTest {
 protected:
  DirectWindowsTest() : SetupTest("direct-windows", kesdata::CompanyOptions{.sample = true}) {}
  void SetUp() override {
    SetupTest::SetUp();
    kesm2::ensureLibraryLoaded();
    kesm2::ProgramFolder = support::dictionaryTemplateFolder();
    rt::setTestClock(82533, 4320001);  // what two runs write at the same moment compares equal
    station_ = dir + "/station";
    std::filesystem::create_directories(station_);
    kesdata::INIPATH = station_;
  }
  void TearDown() override {
    rt::clearTestClock();
    data_.reset();
    kesdata::INIPATH = "";
    kesm2::ProgramFolder.clear();
    SetupTest::TearDown();
  }

  ExportRun runExport(const std::string& name, Start start, bool typing = false, bool okAgain = false) {
    kesm2::setup() = {};
    data_->watch();
    if (start != Start::ChangedAfterOpening) data_->otherStationChangesTheRecord();
    kesdata::mirrorStoredCompanyRecord();
    // The thread's buffer as the host leaves it: no company record read into it.
    rt::CLEAR(kesdata::SYSTEMS_DECL);
    kesdata::restoreCompanyRecordBase({});
    if (start == Start::Read) EXPECT_TRUE(kesdata::readCompanyRecord().found());
    std::filesystem::remove_all(station_);
    std::filesystem::create_directories(station_);
    ExportRun run;
    kesdata::readCompanyRecordInto(run.before);
    auto op = std::make_shared<DirectOperator>(typing, okAgain);
    // What an earlier window left: only what this window ends with may count.
    abc::GLOBALRESPONSE = abc::RequestCompleted;
    if (start == Start::ChangedAfterOpening) op->whenOpen = [this] { data_->otherStationChangesTheRecord(); };
    {
      rt::OperatorScope scope(op);
      try {
        rt::findExport(name)->procedure();
      } catch (const std::exception& e) {
        run.faults.push_back(e.what());
      }
    }
    run.completed = abc::GLOBALRESPONSE == abc::RequestCompleted;
    run.typed = op->typed;
    run.stayedOpen = op->stayedOpen;
    run.proceeded = op->proceeded;
    run.shownAfterOk = op->shownAfterOk;
    run.shows = op->shows;
    for (std::size_t i = op->dialogsAtOk; i < op->dialogs().size(); ++i) run.saidAfterOk.push_back(op->dialogs()[i].request.text);
    if (rt::inTransaction()) rt::ROLLBACK();  // left by a run that ended on a fault
    kesdata::readCompanyRecordInto(run.after);
    if (op->whenOpen) op->whenOpen();        // no window opened: the change comes all the same
    for (const auto& d : op->dialogs()) run.said.push_back(d.request.text);
    for (const std::string& f : op->windowFailures()) run.faults.push_back(f);
    run.rows = data_->rows();
    for (const auto& file : std::filesystem::directory_iterator(station_)) run.stationFiles.push_back(file.path().filename().string());
    data_->putBackWritten();
    return run;
  }

  std::unique_ptr<RunsDataSet> data_;
  std::string station_;  // the workstation's settings folder, emptied before each run
};

// Whether the run wrote a record of a file other than SYSTEMS that the change did not leave so.
bool wroteOtherRecords(const DataRows& changed, const DataRows& run) {
  for (const auto& [file, rows] : run)
    if (file != "SYSTEMS" && rows != changed.at(file)) return true;
  return false;
}

TEST_F(DirectWindowsTest, EverySetupExportOpenedDirectlyWorksOnTheRecordOnFile) {
  ASSERT_FALSE(kesm2::ProgramFolder.empty()) << "the dictionary templates are not built beside the host program";
  const std::vector<rt::ExportInfo> exports = everyExport();
  ASSERT_GE(exports.size(), 20u) << "the setup exports are not registered";
  data_ = std::make_unique<RunsDataSet>(dir + "/made.db", dir + "/changed.db");
  data_->watch();
  data_->otherStationChangesTheRecord();
  const DataRows changed = data_->rows(true);
  data_->putBackWritten();
  int writers = 0, processes = 0;
  for (const rt::ExportInfo& e : exports) {
    SCOPED_TRACE(e.name);
    const ExportRun read = runExport(e.name, Start::Read);
    const ExportRun notRead = runExport(e.name, Start::NotRead);
    const ExportRun stale = runExport(e.name, Start::ChangedAfterOpening);
    for (const ExportRun* r : {&read, &notRead, &stale}) EXPECT_EQ(r->faults, std::vector<std::string>{});
    writers += wroteOtherRecords(changed, read.rows);
    // A process that completed wrote what it processes: a run that writes nothing proves nothing here.
    if (read.completed && read.proceeded) {
      ++processes;
      EXPECT_TRUE(wroteOtherRecords(changed, read.rows)) << "its Proceed completed and wrote nothing";
    }
    const std::vector<std::string> blank = compare(changed, read.rows, notRead.rows).wrong;
    EXPECT_TRUE(blank.empty()) << "opened with no record read, it wrote " << blank.size()
                               << " rows the record on file does not give, the first " << blank.front();
    const auto [wrong, withheld] = compare(changed, read.rows, stale.rows);
    EXPECT_TRUE(wrong.empty()) << "opened before another station's change, it wrote " << wrong.size()
                               << " rows the record on file does not give, the first " << wrong.front();
    if (says(stale.said, "changed by another"))
      EXPECT_EQ(stale.stationFiles, std::vector<std::string>{}) << "a refused save wrote the workstation's settings";
    if (withheld) {
      EXPECT_TRUE(says(stale.said, "changed by another")) << "a write refused is said";
      if (!read.said.empty()) EXPECT_FALSE(says(stale.said, read.said.back())) << "the refusal is followed by '" << read.said.back() << "'";
    }
  }
  // The forced vendor, customer and job-cost defaults and the dictionary at least.
  EXPECT_GE(writers, 3) << "no export's run wrote the records its window applies the company options to";
  // The forced vendor, customer and job-cost defaults and the dictionary.
  EXPECT_GE(processes, 4) << "the processes that completed";
}

// What the user changes in a setup window opened directly (every control of the company record on the tab
// it opens on: an entry typed into, a box flipped, another choice of an option, a module value the record
// keeps) and completes with its OK is on file after it, as the user left it: a window that edits only its
// caller's buffer is saved as its caller would save it. A window that does not complete says why.
TEST_F(DirectWindowsTest, WhatIsTypedIntoAWindowOpenedDirectlyIsKept) {
  data_ = std::make_unique<RunsDataSet>(dir + "/made.db", dir + "/changed.db");
  const std::vector<std::string> payroll = mods::payrollSetupExports();
  ASSERT_FALSE(payroll.empty()) << "the payroll module's setup windows are not registered";
  int typedInto = 0, payrollTypedInto = 0, boxesAndChoices = 0, moduleValues = 0;
  for (const rt::ExportInfo& e : everyExport()) {
    SCOPED_TRACE(e.name);
    ExportRun run = runExport(e.name, Start::NotRead, true);
    EXPECT_EQ(run.faults, std::vector<std::string>{});
    if (run.typed.empty()) continue;
    if (!run.completed) {
      EXPECT_FALSE(run.saidAfterOk.empty()) << "changed, and its OK neither completed nor said why";
      continue;
    }
    ++typedInto;
    payrollTypedInto += std::ranges::count(payroll, e.name);
    for (const Typed& t : run.typed) {
      boxesAndChoices += !t.number || t.expected.size() <= 1;
      moduleValues += e.name == "SETUPPAPERTRAIL@F";
      // What the user changed is a change of the record: the window showed the record's own value.
      EXPECT_FALSE(holds(run.before, t)) << t.field << " already held '" << t.expected << "': the window did not show the record's value";
      EXPECT_TRUE(holds(run.after, t)) << t.field << " changed to '" << t.expected << "' and completed, and the record holds '"
                                       << rt::clip(rt::FieldRef(*kesdata::SYSTEMS_DECL.layout.find(t.field), &run.after).text())
                                       << "'; said: " << ::testing::PrintToString(run.said);
    }
  }
  // The journal number, the additional tax's names, the paper trail and the option windows at least.
  EXPECT_GE(typedInto, 4) << "no window took what was typed into it";
  // The payroll check's copies at least.
  EXPECT_GE(payrollTypedInto, 1) << "no payroll setup window took what was typed into it";
  EXPECT_GE(boxesAndChoices, 10) << "the boxes and choices changed";
  EXPECT_GE(moduleValues, 2) << "the paper trail's module values changed";
}

// A window opened directly, before another station changed the record, saves at its OK while it is open:
// the refusal leaves it open, showing what the user changed on the record on file; its next OK saves both,
// and the run ends completed. Whether the other station changed every field (what the user changed too) or
// only the fields the window does not show. The windows are those whose changes reach the record (found by
// the run above of every setup export).
TEST_F(DirectWindowsTest, AWindowOpenedDirectlyWhoseSaveIsRefusedStaysOpenAndItsNextOkSavesBoth) {
  data_ = std::make_unique<RunsDataSet>(dir + "/made.db", dir + "/changed.db");
  kesdata::SYSTEMS_Record changed{};
  data_->watch();
  data_->otherStationChangesTheRecord();
  kesdata::readCompanyRecordInto(changed);
  data_->putBackWritten();
  int subjects = 0;
  for (const rt::ExportInfo& e : everyExport()) {
    SCOPED_TRACE(e.name);
    const ExportRun fresh = runExport(e.name, Start::NotRead, true);
    if (!fresh.completed || fresh.typed.empty() || !holds(fresh.after, fresh.typed.front())) continue;
    ++subjects;
    const ExportRun stale = runExport(e.name, Start::ChangedAfterOpening, true, true);
    EXPECT_EQ(stale.faults, std::vector<std::string>{});
    EXPECT_TRUE(says(stale.saidAfterOk, "changed by another station")) << ::testing::PrintToString(stale.said);
    EXPECT_TRUE(stale.stayedOpen) << "the window closed over its refused save";
    EXPECT_EQ(stale.shownAfterOk.size(), stale.typed.size()) << "refused, the window shows what the user changed";
    EXPECT_TRUE(stale.completed);
    for (const Typed& t : stale.typed) EXPECT_TRUE(holds(stale.after, t)) << t.field << " not on file";
    // The other station's change of every field the window neither shows nor fills in itself (a default
    // for a blank field, a label that goes with a period) is kept.
    for (const rt::FieldInfo& f : kesdata::SYSTEMS_DECL.layout.fields()) {
      kesdata::SYSTEMS_Record freshBefore = fresh.before, freshAfter = fresh.after;
      if (stale.shows.contains(std::string(f.name)) || rt::FieldRef(f, &freshBefore).text() != rt::FieldRef(f, &freshAfter).text())
        continue;
      kesdata::SYSTEMS_Record after = stale.after, other = changed;
      EXPECT_EQ(rt::FieldRef(f, &after).text(), rt::FieldRef(f, &other).text()) << f.name << ": the other station's change is lost";
    }
  }
  // The journal number, the additional tax's names, the paper trail, the payroll check's copies and the
  // option windows.
  EXPECT_GE(subjects, 8);
}

// The forced customer defaults run directly, while another station changes an option they do not take
// (the company's name): the run is not refused, and every customer takes the terms and rates on file.
TEST_F(DirectWindowsTest, ForcedDefaultsRunDirectlyAreNotRefusedOverAnOptionTheyDoNotTake) {
  kesdata::SYSTEMS_Record onFile{};
  kesdata::readCompanyRecordInto(onFile);
  rt::CLEAR(kesdata::SYSTEMS_DECL);
  kesdata::restoreCompanyRecordBase({});
  auto op = std::make_shared<DirectOperator>();
  op->whenOpen = [] {
    const kesdata::KeptCompanyBuffer window;  // the change is another station's: the window's copy stays
    changeSystems([](kesdata::SYSTEMS_Record& r) { r.CompanyName = "Renamed by Another Station"; });
  };
  {
    rt::OperatorScope scope(op);
    rt::findExport("FORCEARDEFAULTS@F")->procedure();
  }
  for (const auto& d : op->dialogs()) EXPECT_EQ(d.request.text.find("changed by another"), std::string::npos) << d.request.text;
  EXPECT_EQ(abc::GLOBALRESPONSE, abc::RequestCompleted);
  const std::string terms = onFile.ARDueTerms.clip();
  for (const std::string& due : support::fileRows(kesdata::ARCUST_DECL, [] { return kesdata::ARC.DueTerms.clip(); }))
    EXPECT_EQ(due, terms);
  EXPECT_EQ(systemsRecords().at(0).CompanyName.clip(), "Renamed by Another Station");
}

// A small company of the test's own, without a record of the company's options until the test adds one.
class DirectWindowTest : public SetupTest {
 protected:
  DirectWindowTest() : SetupTest("direct-window") {}
};

// The dictionary opened directly takes its defaults from the record on file, which keeps its other fields;
// with none on file it is refused as the forced defaults are, and nothing is written.
TEST_F(DirectWindowTest, DictionaryOpenedDirectlyTakesTheRecordOnFile) {
  const std::string templates = support::dictionaryTemplateFolder();
  ASSERT_FALSE(templates.empty()) << "the dictionary templates are not built beside the host program";
  kesm2::ensureLibraryLoaded();  // loading it points the templates' folder at the program's
  kesm2::ProgramFolder = templates;
  support::addRecord(kesdata::JCCODE_DECL, [] { kesdata::JCD.CostCode = "0100"; });
  support::addRecord(kesdata::SYSTEMS_DECL, [] {
    kesdata::SYS.RecordNo = 1;
    kesdata::SYS.CompanyName = "Kestrel Ridge Builders";
    kesdata::SYS.CostCodeDigits = 4;
    kesdata::SYS.LaborOpen = "5000";
  });
  // The new codes' default accounts are on the chart.
  support::addRecord(kesdata::GLMASTER_DECL, [] { kesdata::GLM.AccountNumber = "5000"; });
  auto column = [](const rt::FileDecl& file, std::string_view field) {
    return support::fileRows(file, [&] { return std::string(rt::clipView(rt::FieldRef(*file.layout.find(field), file.buffer()).text())); });
  };
  auto replace = [&](int radio) {
    rt::CLEAR(kesdata::SYSTEMS_DECL);
    kesdata::restoreCompanyRecordBase({});
    run([&](rt::ScriptedOperator& s) {
      s.expectWindow("Change Cost Code Dictionary");
      s.press("?DICT:Radio" + std::to_string(radio + 1)).press("?Proceed");
      s.answer("Are you sure you want to select a new dictionary?", 1).answer("A new cost code dictionary has been created.", 1);
    }, [] { rt::findExport("SELECTDICTIONARY@F")->procedure(); });
  };
  replace(2);
  EXPECT_EQ(column(kesdata::JCCODE_DECL, "LaborControl").front(), "5000");
  EXPECT_EQ(column(kesdata::SYSTEMS_DECL, "CompanyName"), std::vector<std::string>{"Kestrel Ridge Builders"});
  EXPECT_EQ(column(kesdata::SYSTEMS_DECL, "CostCodeDigits"), std::vector<std::string>{"3"});

  rt::OPEN(kesdata::SYSTEMS_DECL);
  rt::SET(kesdata::SYSTEMS_DECL);
  rt::NEXT(kesdata::SYSTEMS_DECL);
  support::DELETE(kesdata::SYSTEMS_DECL);
  rt::CLOSE(kesdata::SYSTEMS_DECL);
  const std::vector<std::string> codes = column(kesdata::JCCODE_DECL, "CostCode");
  rt::CLEAR(kesdata::SYSTEMS_DECL);
  kesdata::restoreCompanyRecordBase({});
  const auto refused = support::runScripted(
      [](rt::ScriptedOperator& s) { s.answer("The company options record is missing: set up the company's options first.", 1); },
      [] { rt::findExport("SELECTDICTIONARY@F")->procedure(); });
  EXPECT_EQ(refused->dialogs().at(0).request.caption, kesm2::kCompanyRecordCaption);
  EXPECT_TRUE(column(kesdata::SYSTEMS_DECL, "CostCodeDigits").empty());
  EXPECT_EQ(column(kesdata::JCCODE_DECL, "CostCode"), codes);
  EXPECT_EQ(column(kesdata::JCCODE_DECL, "LaborControl").front(), "5000");
  // From the job-cost options of a company without its record (a new record, not saved yet) the same.
  support::runScripted(
      [](rt::ScriptedOperator& s) {
        s.press("?SWITCHDICTIONARIES").press("?DICT:Radio1").press("?Proceed");
        s.answer("Are you sure you want to select a new dictionary?", 1);
        s.answer("The company options record is missing: set up the company's options first.", 1);
        s.press("?Cancel").press("?Cancel");
      },
      [] { rt::findExport("SETUPOPTIONSJC@F")->procedure(); });
  EXPECT_TRUE(column(kesdata::SYSTEMS_DECL, "CostCodeDigits").empty());
  EXPECT_EQ(column(kesdata::JCCODE_DECL, "CostCode"), codes);
  kesm2::ProgramFolder.clear();
}

// The forced job-cost defaults opened directly force the record on file; with none on file there is
// nothing to force, and nothing opens.
TEST_F(DirectWindowTest, JobCostDefaultsOpenedDirectlyForceTheRecordOnFile) {
  for (const char* job : {"J1", "J2"})
    support::addRecord(kesdata::JCHEADER_DECL, [&] {
      kesdata::JCH.JobID = job;
      kesdata::JCH.IncomeControl = "OLD";
    });
  auto income = [] {
    return support::fileRows(kesdata::JCHEADER_DECL, [] { return kesdata::JCH.IncomeControl.clip(); });
  };
  auto force = [](const std::function<void(rt::ScriptedOperator&)>& steps) {
    rt::CLEAR(kesdata::SYSTEMS_DECL);
    kesdata::restoreCompanyRecordBase({});
    return support::runScripted(steps, [] { rt::findExport("FORCEJCDEFAULTS@F")->procedure(); });
  };
  const auto missing = force([](rt::ScriptedOperator& s) { s.answer(std::string(kesm2::kCompanyRecordMissingText), 1); });
  EXPECT_EQ(missing->dialogs().at(0).request.caption, kesm2::kCompanyRecordCaption);
  EXPECT_EQ(income(), (std::vector<std::string>{"OLD", "OLD"}));

  support::addRecord(kesdata::SYSTEMS_DECL, [] {
    kesdata::SYS.RecordNo = 1;
    kesdata::SYS.JobIncome = "4100";
  });
  addAccount("4100");  // the account forced must be in the chart
  force([](rt::ScriptedOperator& s) {
    s.expectWindow("Force Default Accounts");
    s.check("?FORCEHEADER", true).press("?Proceed").answer("Are you sure you wish to proceed?", 1).answer("Process Complete", 1);
  });
  EXPECT_EQ(income(), (std::vector<std::string>{"4100", "4100"}));
}

}  // namespace
