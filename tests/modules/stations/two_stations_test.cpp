// Two stations on one company, at random: this station opens lists and forms, scrolls, picks, changes,
// deletes, adds and builds, while the other adds, deletes, re-keys and changes records between its steps,
// over the company's data files. Beside them a model of every file is kept (each record's position, key
// value and mark, and how often it was written), from what each step must do: a write lands on the record
// it read or is refused (changed: 89, deleted: 35); a list shows a run of the records as they are, and a
// scroll moves on from the row on screen; a build lists the records of the state it began in. After every
// step the data set, read by SQL, is the model.
//
// The rounds run with fixed seeds, together covering every file that takes records with a key value and a
// mark of the test's own. KESM2_STATIONS_SEED=N runs round N alone, KESM2_STATIONS_SEED=random one round
// of a random seed (KESM2_STATIONS_STEPS steps): a failure names its seed, so that it replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/core/user_wait.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/read_snapshot.h"
#include "platform/runtime/store/scan.h"
#include "tests/modules/stations/station.h"
#include "tests/support/company.h"
#include "tests/support/fixture_writes.h"

namespace stations {
namespace {

constexpr std::size_t kPage = 5;
constexpr int kFilesPerRound = 4;
constexpr int kStepsPerRound = 120;

// A file the rounds write: the key its lists and builds read, the field whose value the test gives each
// record (the key's first component), and the text field it marks each record with.
struct FileUnderTest {
  const rt::FileDecl* file = nullptr;
  rt::Key key;
  const rt::FieldInfo* keyField = nullptr;
  bool descending = false;
  bool text = false;
  const rt::FieldInfo* mark = nullptr;
};

// A record of the model: its key value as SQL gives it, its mark, how often it was rewritten, and which
// record it is (never the number of another, whatever position the store gives it).
struct Row {
  std::string key;
  std::string mark;
  int writes = 0;
  long record = 0;
};
using FileModel = std::map<rt::Position, Row>;

// Whether the key value a field takes from the test fits it: a whole number a counter reaches, or a text
// of seven characters.
bool takesTestKeys(const rt::FieldInfo& f) {
  switch (f.type) {
    case rt::TypeCode::SHORT:
    case rt::TypeCode::USHORT:
    case rt::TypeCode::LONG:
    case rt::TypeCode::ULONG: return f.dims == 0;
    case rt::TypeCode::DECIMAL: return f.dims == 0 && f.places == 0 && f.width >= 6 && f.width <= 18;
    case rt::TypeCode::STRING: return f.dims == 0 && f.width >= 7;
    default: return false;
  }
}

std::optional<FileUnderTest> underTest(const rt::FileDecl& file) {
  if (rt::isLineFile(file) || file.keys.empty()) return std::nullopt;
  FileUnderTest u;
  u.file = &file;
  u.key = file.primaryKey().valid() ? file.primaryKey() : rt::Key{&file, 0};
  const rt::KeyComponent& first = u.key.decl().components.front();
  u.keyField = &file.field(first.field);
  u.descending = first.descending;
  u.text = u.keyField->type == rt::TypeCode::STRING;
  u.mark = markField(file);
  if (u.mark == nullptr || !takesTestKeys(*u.keyField)) return std::nullopt;
  return u;
}

class TwoStations : public support::CompanyTest {
 protected:
  TwoStations() : support::CompanyTest("two-stations") {}

  // Every record of the file as SQL reads it: position, key value, mark.
  std::map<rt::Position, std::pair<std::string, std::string>> onFile(const FileUnderTest& u) {
    std::map<rt::Position, std::pair<std::string, std::string>> rows;
    for (const auto& r : rowsBySql("SELECT _pos, \"" + std::string(u.keyField->name) + "\", \"" + std::string(u.mark->name) +
                                   "\" FROM \"" + std::string(u.file->label) + "\""))
      rows[std::stoll(r.at(0))] = {r.at(1), r.at(2)};
    return rows;
  }
  void checkFile(std::size_t f) {
    std::map<rt::Position, std::pair<std::string, std::string>> expected;
    for (const auto& [pos, row] : model[f]) expected[pos] = {row.key, row.mark};
    EXPECT_EQ(onFile(files[f]), expected) << "after step " << step << " (" << lastStep << ") in " << files[f].file->label;
  }

  // The model's records of a file in its key's order (the key value, then the position).
  std::vector<rt::Position> ordered(std::size_t f) const {
    std::vector<rt::Position> out;
    for (const auto& [pos, row] : model[f]) out.push_back(pos);
    std::sort(out.begin(), out.end(), [&](rt::Position a, rt::Position b) { return before(f, keyOf(f, a), a, keyOf(f, b), b); });
    return out;
  }
  std::string keyOf(std::size_t f, rt::Position pos) const { return model[f].at(pos).key; }
  // Whether (key a, position a) comes before (key b, position b) in the file's key order.
  bool before(std::size_t f, const std::string& a, rt::Position pa, const std::string& b, rt::Position pb) const {
    if (a != b) {
      const bool less = files[f].text ? a < b : std::stoll(a) < std::stoll(b);
      return files[f].descending ? !less : less;
    }
    return pa < pb;
  }

  std::string nextKey(const FileUnderTest& u) {
    ++counter;
    if (u.text) {
      std::string n = std::to_string(counter);
      return "K" + std::string(6 - std::min<std::size_t>(6, n.size()), '0') + n;
    }
    return std::to_string(counter);
  }
  std::string nextMark(char who) { return std::string(1, who) + std::to_string(++counter); }

  // Adds a record on the calling thread; its position, and its key value (nullopt when refused).
  std::optional<std::pair<rt::Position, std::string>> add(const FileUnderTest& u, const std::string& mark) {
    const rt::FileDecl& file = *u.file;
    rt::CLEAR(file);
    const bool numbered = rt::equalNoCase(file.autoNumber, u.keyField->name);
    if (!file.autoNumber.empty()) rt::AUTOINC(file);
    rt::FieldRef key(*u.keyField, file.buffer());
    if (!numbered) {
      const std::string value = nextKey(u);
      if (u.text) key.setText(value);
      else key.setNumber(rt::Decimal::parse(value).value_or(rt::Decimal()));
    }
    rt::FieldRef(*u.mark, file.buffer()).setText(mark);
    support::ADD(file);
    if (rt::ErrorCode() != 0) return std::nullopt;
    return std::pair{rt::POSITION(file), u.text ? rt::clip(key.text()) : key.number().toString()};
  }

  // --- the other station ---
  // The other station writes one record: as often as not one this station holds (its form's, the row it
  // picked, a row of its list), and after a delete, as often as not, it adds another to the same file.
  void otherStationWrites() {
    std::size_t f = pick(files.size());
    std::optional<rt::Position> held;
    if (pick(2) == 0) {
      if (form) f = form->file, held = form->pos;
      else if (picked) f = picked->file, held = picked->pos;
      else if (list && !list->read.empty()) {
        f = list->file;
        auto at = list->read.begin();
        std::advance(at, static_cast<long>(pick(list->read.size())));
        held = at->second.pos;
      }
    }
    const FileUnderTest& u = files[f];
    FileModel& m = model[f];
    if (held && !m.count(*held)) held.reset();
    const int what = static_cast<int>(pick(m.empty() ? 1 : 4));
    if (what == 0) {
      const std::string mark = nextMark('b');
      std::optional<std::pair<rt::Position, std::string>> added;
      onOtherStation(*u.file, [&] { added = add(u, mark); });
      ASSERT_TRUE(added) << "the other station could not add to " << u.file->label;
      m[added->first] = Row{added->second, mark, 0, ++records};
      lastStep = "the other station added " + mark;
    } else {
      auto at = m.begin();
      if (held) at = m.find(*held);
      else std::advance(at, static_cast<long>(pick(m.size())));
      const rt::Position pos = at->first;
      Row& row = at->second;
      const std::string newKey = what == 2 ? nextKey(u) : "", newMark = what == 3 ? nextMark('c') : "";
      int error = 0;
      onOtherStation(*u.file, [&] {
        rt::GET(*u.file, pos);
        if (rt::ErrorCode() != 0) {
          error = rt::ErrorCode();
          return;
        }
        if (what == 1) {
          support::DELETE(*u.file);
        } else {
          rt::FieldRef key(*u.keyField, u.file->buffer());
          if (what == 2 && u.text) key.setText(newKey);
          if (what == 2 && !u.text) key.setNumber(rt::Decimal::parse(newKey).value_or(rt::Decimal()));
          if (what == 3) rt::FieldRef(*u.mark, u.file->buffer()).setText(newMark);
          support::PUT(*u.file);
        }
        error = rt::ErrorCode();
      });
      ASSERT_EQ(error, 0) << "the other station's write failed";
      if (what == 1) {
        lastStep = "the other station deleted " + row.mark;
        m.erase(at);
        if (pick(2) == 0) {
          const std::string mark = nextMark('b');
          std::optional<std::pair<rt::Position, std::string>> added;
          onOtherStation(*u.file, [&] { added = add(u, mark); });
          ASSERT_TRUE(added) << "the other station could not add to " << u.file->label;
          m[added->first] = Row{added->second, mark, 0, ++records};
          lastStep += " and added " + mark;

        }
      } else {
        lastStep = "the other station " + std::string(what == 2 ? "re-keyed " : "changed ") + row.mark;
        if (what == 2) row.key = newKey;
        if (what == 3) row.mark = newMark;
        ++row.writes;
      }
    }
    checkFile(f);
  }

  // --- this station ---
  struct List {
    std::size_t file;
    rt::Window window{"Stations List"};
    abc::WindowManager manager{window, "StationsList"};
    std::unique_ptr<abc::BrowseClass> browse;
    // What each row showed when it was read: its position and key value, and the model's record.
    struct Read {
      rt::Position pos;
      std::string key;
      long record;
    };
    std::map<std::string, Read> read;
    explicit List(std::size_t f) : file(f) { window.add(rt::ControlKind::List, "?List"); }
  };
  struct Form {
    std::size_t file;
    rt::Position pos;
    long record;
    int writes;
  };
  // Whether the model still holds the record at the position.
  bool holds(std::size_t f, rt::Position pos, long record) const {
    const auto at = model[f].find(pos);
    return at != model[f].end() && at->second.record == record;
  }

  // The marks the list shows, in order, and the row highlighted.
  std::vector<std::string> shown() const {
    std::vector<std::string> marks;
    for (const rt::ListRow& r : list->window.control("?List").rows) marks.push_back(rt::clip(r.cells.at(0).text));
    return marks;
  }
  int highlighted() const { return list->window.control("?List").selected; }
  // The marks and key values of records in the order given, for messages.
  std::vector<std::string> marksOf(const std::vector<rt::Position>& order) const {
    std::vector<std::string> out;
    for (rt::Position pos : order) out.push_back(model[list->file].at(pos).mark + "@" + model[list->file].at(pos).key);
    return out;
  }

  // The marks of the model's records from `from` to `to` (0-based, `to` excluded) in key order; each row is
  // noted as read now.
  std::vector<std::string> run(const std::vector<rt::Position>& order, std::size_t from, std::size_t to) {
    std::vector<std::string> marks;
    for (std::size_t i = from; i < to && i < order.size(); ++i) {
      const Row& r = model[list->file].at(order[i]);
      marks.push_back(r.mark);
      list->read[r.mark] = {order[i], r.key, r.record};
    }
    return marks;
  }

  void openList(std::size_t f) {
    list.reset();
    list = std::make_unique<List>(f);
    list->browse = std::make_unique<abc::BrowseClass>(list->manager, "?List", *files[f].file);
    list->browse->AddField(files[f].mark->name, "Mark", "@s30");
    list->browse->AddSortOrder(files[f].key);
    list->browse->PageSize = static_cast<int>(kPage);
    list->browse->Opened();
    const std::vector<rt::Position> order = ordered(f);
    EXPECT_EQ(shown(), run(order, 0, kPage)) << "the list opened at step " << step;
    lastStep = "opened the list of " + std::string(files[f].file->label);
  }

  // The index in key order of the first (forward) or last record past where the row showing `mark` stood
  // when it was read; order.size() when there is none.
  std::size_t pastRow(const std::vector<rt::Position>& order, const std::string& mark, bool forward) const {
    const auto& [pos, key, record] = list->read.at(mark);
    const std::size_t f = list->file;
    std::size_t found = order.size();
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (order[i] == pos) continue;
      const bool after = before(f, key, pos, keyOf(f, order[i]), order[i]);
      if (forward && after) return i;
      if (!forward && !after) found = i;
    }
    return found;
  }

  void scroll() {
    const int event = std::vector<int>{rt::ev::ScrollDown, rt::ev::ScrollUp, rt::ev::PageDown, rt::ev::PageUp}[pick(4)];
    const std::vector<std::string> was = shown();
    const int s = highlighted();
    const int n = static_cast<int>(was.size());
    const bool down = event == rt::ev::ScrollDown || event == rt::ev::PageDown;
    const bool page = event == rt::ev::PageDown || event == rt::ev::PageUp;
    lastStep = std::string(down ? "down" : "up") + (page ? " a page" : " a row") + " in the list";
    const std::vector<rt::Position> order = ordered(list->file);
    list->browse->TakeScroll(event);
    if (n == 0) return;
    if (!page && (down ? s < n : s > 1)) {  // within the page
      EXPECT_EQ(shown(), was) << "step " << step;
      EXPECT_EQ(highlighted(), down ? s + 1 : s - 1) << "step " << step;
      return;
    }
    const std::size_t to = pastRow(order, down ? was.back() : was.front(), down);
    if (to == order.size()) {  // nothing beyond the row on screen: the page stays
      EXPECT_EQ(shown(), was) << "step " << step;
      return;
    }
    // The page from the row scrolled to (a row down or a page up: the page ending at it), filled from the
    // other side when the records beyond it are too few.
    const bool endsAt = (down && !page) || (!down && page);
    std::size_t from = endsAt ? to - std::min(to, kPage - 1) : to;
    const std::size_t end = std::min(order.size(), from + kPage);
    if (end - from < kPage) from = end >= kPage ? end - kPage : 0;
    EXPECT_EQ(shown(), run(order, from, end)) << "the page after step " << step << " (" << lastStep << ") of "
                                                << files[list->file].file->label << ", was " << ::testing::PrintToString(was)
                                                << ", in order " << ::testing::PrintToString(marksOf(order));
    if (!page) EXPECT_EQ(highlighted(), static_cast<int>(to - from) + 1) << "the row scrolled to, step " << step;
    else EXPECT_EQ(highlighted(), std::min(s, static_cast<int>(end - from))) << "step " << step;
  }

  // Highlights a row: the record it shows is read by its position, or said gone when the model has it no more.
  void pickRow() {
    const std::vector<std::string> rows = shown();
    if (rows.empty()) return;
    const int row = static_cast<int>(pick(rows.size())) + 1;
    list->browse->Select(row);
    const auto [pos, key, record] = list->read.at(rows[static_cast<std::size_t>(row - 1)]);
    const bool onFile = holds(list->file, pos, record);
    lastStep = "picked the row of " + rows[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(list->browse->UpdateBuffer(), onFile) << "step " << step;
    if (!onFile) return;
    EXPECT_EQ(rt::clip(rt::FieldRef(*files[list->file].mark, files[list->file].file->buffer()).text()), model[list->file].at(pos).mark);
    picked = Form{list->file, pos, record, model[list->file].at(pos).writes};
  }
  void deletePicked() {
    const Form p = *picked;
    picked.reset();
    const bool onFile = holds(p.file, p.pos, p.record);
    // A record is deleted only as it was read: one the other station changed since stays, refused.
    const bool changed = onFile && model[p.file].at(p.pos).writes != p.writes;
    lastStep = "deleted the row picked";
    support::DELETE(*files[p.file].file);
    EXPECT_EQ(rt::ErrorCode(), !onFile ? rt::kRecordNotFound : changed ? rt::kRecordChanged : 0) << "step " << step;
    if (onFile && !changed) model[p.file].erase(p.pos);
    checkFile(p.file);
  }

  // Opens the form of a record: as often as not the one added last.
  void openForm() {
    const std::size_t f = pick(files.size());
    if (model[f].empty()) return;
    auto at = model[f].begin();
    if (pick(2) == 0) at = std::prev(model[f].end());
    else std::advance(at, static_cast<long>(pick(model[f].size())));
    rt::GET(*files[f].file, at->first);
    ASSERT_EQ(rt::ErrorCode(), 0);
    form = Form{f, at->first, at->second.record, at->second.writes};
    lastStep = "opened the form of " + at->second.mark;
  }
  void formOK() {
    const Form fm = *form;
    form.reset();
    const FileUnderTest& u = files[fm.file];
    const std::string mark = nextMark('a');
    rt::FieldRef(*u.mark, u.file->buffer()).setText(mark);
    support::PUT(*u.file);
    const auto at = model[fm.file].find(fm.pos);
    const int expected = !holds(fm.file, fm.pos, fm.record) ? rt::kRecordNotFound : at->second.writes != fm.writes ? rt::kRecordChanged : 0;
    lastStep = "OK on the form";
    EXPECT_EQ(rt::ErrorCode(), expected) << "step " << step;
    if (expected == 0 && rt::ErrorCode() == 0) {
      at->second.mark = mark;
      ++at->second.writes;
    }
    checkFile(fm.file);
  }

  void addHere() {
    const std::size_t f = pick(files.size());
    const std::string mark = nextMark('a');
    const auto added = add(files[f], mark);
    ASSERT_TRUE(added) << files[f].file->label;
    model[f][added->first] = Row{added->second, mark, 0, ++records};
    lastStep = "added " + mark;
    checkFile(f);
  }

  // A build of one file's records by its key, in slices, with the other station writing between them.
  void build() {
    const std::size_t f = pick(files.size());
    std::vector<std::string> expected;
    for (rt::Position pos : ordered(f)) expected.push_back(model[f].at(pos).mark);
    const std::size_t first = pick(expected.size() + 1);
    std::vector<std::string> built;
    {
      rt::ReadSnapshot books;
      rt::Scan walk(files[f].key);
      const rt::FieldRef mark(*files[f].mark, files[f].file->buffer());
      while (built.size() < first && walk.next()) built.push_back(rt::clip(mark.text()));
      const std::size_t writes = 1 + pick(3);
      for (std::size_t i = 0; i < writes; ++i) otherStationWrites();
      rt::beforeUserWait();
      while (walk.next()) built.push_back(rt::clip(mark.text()));
      EXPECT_FALSE(walk.failed());
    }
    lastStep = "built " + std::string(files[f].file->label);
    EXPECT_EQ(built, expected) << "the build of step " << step;
  }

  std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }

  // Whether the file takes two records of the test's (its other unique keys, blank in both, may refuse the
  // second); the file is left empty.
  bool takesTwoRecords(const FileUnderTest& u) {
    abc::access(*u.file).Open();
    rowsBySql("DELETE FROM \"" + std::string(u.file->label) + "\"");
    const bool takes = add(u, "probe 1") && add(u, "probe 2");
    rowsBySql("DELETE FROM \"" + std::string(u.file->label) + "\"");
    abc::access(*u.file).Close();
    return takes;
  }

  // One round: the files given, emptied, then `steps` steps of a seed.
  void round(const std::vector<FileUnderTest>& chosen, unsigned seed, int steps) {
    std::string names;
    for (const FileUnderTest& u : chosen) names += (names.empty() ? "" : ",") + std::string(u.file->label);
    SCOPED_TRACE("replay: KESM2_STATIONS_SEED=" + std::to_string(seed) + " KESM2_STATIONS_FILES=" + names +
                 " KESM2_STATIONS_STEPS=" + std::to_string(steps));
    random.seed(seed);
    files = chosen;
    model.assign(files.size(), {});
    list.reset();
    form.reset();
    picked.reset();
    for (const FileUnderTest& u : files) {
      abc::access(*u.file).Open();
      rowsBySql("DELETE FROM \"" + std::string(u.file->label) + "\"");
    }
    for (step = 1; step <= steps && !::testing::Test::HasFailure(); ++step) {
      rt::beforeUserWait();  // the user's next action comes after a wait, as every window's does
      // A form or a picked row is the user's until OK or Delete: a modal window's file reads nothing else.
      if (form) {
        pick(2) ? formOK() : otherStationWrites();
        continue;
      }
      if (picked) {
        pick(2) ? deletePicked() : otherStationWrites();
        continue;
      }
      switch (pick(9)) {
        case 0: addHere(); break;
        case 1: openForm(); break;
        case 2: openList(pick(files.size())); break;
        case 3:
        case 4: if (list) scroll(); break;
        case 5: if (list) pickRow(); break;
        case 6: build(); break;
        default: otherStationWrites(); break;
      }
    }
    list.reset();
    for (std::size_t f = 0; f < files.size(); ++f) {
      checkFile(f);
      abc::access(*files[f].file).Close();
    }
  }

  std::mt19937 random;
  std::vector<FileUnderTest> files;
  std::vector<FileModel> model;
  std::unique_ptr<List> list;
  std::optional<Form> form, picked;
  long counter = 1000;
  long records = 0;
  int step = 0;
  std::string lastStep;
};

TEST_F(TwoStations, EveryWriteLandsOnTheRecordItReadOrIsRefusedAndEveryBuildIsOneState) {
  std::vector<FileUnderTest> all;
  for (const rt::FileDecl* f : kesdata::allFiles())
    if (auto u = underTest(*f); u && takesTwoRecords(*u)) all.push_back(*u);
  ASSERT_GE(all.size(), 60u) << "the company's files were not found";
  const char* seedText = std::getenv("KESM2_STATIONS_SEED");
  const char* stepsText = std::getenv("KESM2_STATIONS_STEPS");
  const char* filesText = std::getenv("KESM2_STATIONS_FILES");
  const int steps = stepsText ? std::atoi(stepsText) : kStepsPerRound;
  if (seedText != nullptr) {
    const unsigned seed = std::string(seedText) == "random" ? std::random_device{}() : static_cast<unsigned>(std::strtoul(seedText, nullptr, 10));
    std::vector<FileUnderTest> chosen;
    if (filesText != nullptr) {
      std::string names = std::string(filesText) + ",";
      for (std::size_t at = 0, comma; (comma = names.find(',', at)) != std::string::npos; at = comma + 1)
        for (const FileUnderTest& u : all)
          if (names.substr(at, comma - at) == u.file->label) chosen.push_back(u);
    } else {
      chosen = all;
      std::shuffle(chosen.begin(), chosen.end(), std::mt19937(seed));
      chosen.resize(kFilesPerRound);
    }
    round(chosen, seed, steps);
    return;
  }
  // The fixed rounds: each file in one of them (the files in a fixed order, four a round).
  std::vector<FileUnderTest> order = all;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  for (std::size_t r = 0; r * kFilesPerRound < order.size() && !HasFailure(); ++r) {
    std::vector<FileUnderTest> chosen;
    for (std::size_t i = r * kFilesPerRound; i < (r + 1) * kFilesPerRound && i < order.size(); ++i) chosen.push_back(order[i]);
    round(chosen, static_cast<unsigned>(r + 1), steps);
  }
}

}  // namespace
}  // namespace stations
