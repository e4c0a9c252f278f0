// Reading on after a write in a transaction: a cursor goes on stepping across a PUT that leaves its key
// alone, and continues with one seek per part after a PUT that rewrites its key, never by walking the rows
// before it. Counted in SQLite's virtual-machine instructions, so the test measures work, not time.
#include <sqlite3.h>

#include <functional>

#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

// Counts the VM instructions run on a connection (in steps of kGrain) and interrupts the statement
// running once `budget` is passed, so that a quadratic walk fails at once instead of running for minutes.
class InstructionBudget {
 public:
  static constexpr int kGrain = 100;
  InstructionBudget(sqlite3* db, long long budget) : db_(db), budget_(budget) { sqlite3_progress_handler(db_, kGrain, &tick, this); }
  ~InstructionBudget() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
  long long used() const { return ticks_ * kGrain; }

 private:
  static int tick(void* self) {
    auto* b = static_cast<InstructionBudget*>(self);
    return ++b->ticks_ * kGrain > b->budget_ ? 1 : 0;
  }
  sqlite3* db_;
  long long budget_;
  long long ticks_ = 0;
};

constexpr int kGroup = 50000;
// NEXT, then PUT, row by row, costs well under this many VM instructions per row (under a hundred and fifty
// for the read, the write and a continuation); a continuation that walks the group from its start costs
// thousands per row on average.
constexpr long long kInstructionsPerRow = 1500;

TEST_F(StoreTest, NextAndPutOverALargeGroupOfEqualKeysVisitEachRowOnce) {
  struct Case {
    const char* what;
    const rt::FileDecl* file;
    const char* key;
    std::function<void(int)> add;  // adds row i with the group's key values
    std::function<void()> change;  // changes a field of the record in the buffer
  };
  const Case cases[] = {
      {"ascending key", &TLINK_DECL, "KeyItem",
       [](int i) {
         rt::CLEAR(TLINK_DECL);
         TLK.LinkId = static_cast<unsigned>(i + 1);
         TLK.ItemId = 7;
         rt::ADD(TLINK_DECL);
       },
       [] { TLK.Note = "seen"; }},
      // The name's case changes: the key is rewritten, the record keeps its place.
      {"key ignoring case with a descending component, rewritten", &TITEM_DECL, "KeyName",
       [this](int i) { addItem(static_cast<unsigned>(i + 1), i % 2 ? "Group" : "GROUP", 3); },
       [] { TIT.Name = TIT.Name.clip() == "Group" ? "GROUP" : "Group"; }},
      {"descending key", &TITEM_DECL, "KeyPrice", [this](int i) { addItem(static_cast<unsigned>(i + 1), "p", 0, 1250); },
       [] { TIT.Day = 80067; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt::CLOSE(*c.file);
    rt::CREATE(*c.file);
    rt::OPEN(*c.file);
    rt::LOGOUT(5, {c.file});
    ASSERT_EQ(rt::ErrorCode(), 0);
    for (int i = 0; i < kGroup; ++i) {
      c.add(i);
      ASSERT_EQ(rt::ErrorCode(), 0);
    }
    for (bool forward : {true, false}) {
      const rt::Key key = rt::keyOf(*c.file, c.key);
      rt::SET(key);
      long long rows = 0;
      InstructionBudget budget(rt::threadConnection(), kInstructionsPerRow * kGroup);
      for (forward ? rt::NEXT(*c.file) : rt::PREVIOUS(*c.file); rt::ErrorCode() == 0; forward ? rt::NEXT(*c.file) : rt::PREVIOUS(*c.file)) {
        ++rows;
        c.change();
        rt::PUT(*c.file);
        ASSERT_EQ(rt::ErrorCode(), 0) << "row " << rows << ": " << rt::FileError();
      }
      EXPECT_EQ(rt::ErrorCode(), rt::kRecordNotAvailable) << (forward ? "NEXT" : "PREVIOUS") << " after " << rows << " rows: " << rt::FileError();
      EXPECT_EQ(rows, kGroup) << (forward ? "NEXT" : "PREVIOUS");
      EXPECT_LE(budget.used(), kInstructionsPerRow * kGroup) << (forward ? "NEXT" : "PREVIOUS");
      RecordProperty(std::string(c.what) + (forward ? " forward" : " backward"), std::to_string(budget.used() / kGroup));
    }
    rt::COMMIT();
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
}

}  // namespace
}  // namespace storetest
