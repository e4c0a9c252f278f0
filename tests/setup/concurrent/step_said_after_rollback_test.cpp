// Every option window whose OK runs a step of its own inside the company record's transaction (found in
// the registry of option windows) has that step's write fail there, while another station, on a thread and
// a connection of its own, begins a write of its own and waits for the lock: the other station writes
// before the failure has been answered, for the failure is said only once the transaction has been rolled
// back and the lock let go. The failure is said once, in the step's words; nothing of the OK is written
// (neither the step's records nor the company record) and the window stays open. A window with such a
// step that the table below does not know fails the test, so that a step added later is covered.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kesm2/setup/options/option_form.h"
#include "platform/kesdata/files/company.h"
#include "platform/kesdata/files/inmaster.h"
#include "platform/kesdata/files/prstate.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/window/scripted.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/fixture_writes.h"
#include "tests/support/sql.h"

namespace step_after_rollback {
namespace {

using namespace setup_test;

class StepSaidAfterRollback : public SetupTest {
 protected:
  StepSaidAfterRollback() : SetupTest("step-after-rollback") {}
};

// The other station: a write of a state row of its own, made on a thread of its own through the store,
// which waits for the data set's write lock as every single write does. Started once, by the step's write
// that is about to fail.
class OtherStation {
 public:
  ~OtherStation() { finish(); }
  void start() {
    if (started_) return;
    started_ = true;
    written_ = done_.get_future();
    thread_ = std::thread([this] {
      rt::OPEN(kesdata::PRSTATE_DECL);
      rt::CLEAR(kesdata::PRSTATE_DECL);
      kesdata::PRS.RecordID = 901;
      kesdata::PRS.StateID = "ZZ";
      kesdata::PRS.StateName = "Written beside";
      support::ADD(kesdata::PRSTATE_DECL);
      const int code = rt::ErrorCode();
      rt::CLOSE(kesdata::PRSTATE_DECL);
      done_.set_value(code);
    });
  }
  bool started() const { return started_; }
  // Whether its write has been made (and went through) by now, waiting a bounded time for it: while the
  // lock is held it cannot be, however long the wait.
  bool wroteBy(std::chrono::seconds bound) {
    if (!started() || !written_.valid()) return false;
    return written_.wait_for(bound) == std::future_status::ready && written_.get() == 0;
  }
  void finish() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  bool started_ = false;
  std::promise<int> done_;
  std::future<int> written_;
  std::thread thread_;
};

OtherStation* otherStation = nullptr;

// The SQL function the failing write's trigger calls first: the other station begins its write.
void otherStationBegins(sqlite3_context* context, int, sqlite3_value**) {
  if (otherStation) otherStation->start();
  sqlite3_result_null(context);
}

// The step's write of `table` (an INSERT or UPDATE) fails inside the OK's transaction, after the other
// station has begun its write.
class FailingStepWrite {
 public:
  FailingStepWrite(const std::string& table, const std::string& statement) {
    sqlite3* db = rt::threadConnection();
    sqlite3_create_function(db, "other_station_begins", 0, SQLITE_UTF8, nullptr, otherStationBegins, nullptr, nullptr);
    const std::string sql =
        "CREATE TEMP TRIGGER step_write_fails BEFORE " + statement + " ON main.\"" + table +
        "\" BEGIN SELECT other_station_begins(); SELECT RAISE(ABORT, 'injected write failure'); END";
    created = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~FailingStepWrite() {
    sqlite3_exec(rt::threadConnection(), "DROP TRIGGER temp.step_write_fails", nullptr, nullptr, nullptr);
  }
  FailingStepWrite(const FailingStepWrite&) = delete;
  FailingStepWrite& operator=(const FailingStepWrite&) = delete;
  bool created = false;
};

// Answers as scripted; when the step's failure is shown, notes whether the other station has written by
// then and whether this thread still held its write transaction.
struct FailureWatcher : rt::ScriptedOperator {
  using rt::ScriptedOperator::answer;
  std::string failure;  // the failure's words, in part
  OtherStation* station = nullptr;
  int shown = 0;
  bool insideTransaction = false;
  bool otherStationWrote = false;
  rt::DialogAnswer answer(const rt::DialogRequest& request) override {
    if (request.text.find(failure) != std::string::npos) {
      ++shown;
      insideTransaction = insideTransaction || rt::inTransaction();
      // A bounded wait for what must have happened already: the lock was let go before this message.
      otherStationWrote = station->wroteBy(std::chrono::seconds(10));
    }
    return rt::ScriptedOperator::answer(request);
  }
};

// How a window's step is made to run and fail: the records it needs, what the user changes before OK, the
// table and statement whose write fails, and the words of the failure it says.
struct StepCase {
  std::function<void()> records;
  std::function<void(rt::ScriptedOperator&)> change;
  std::string table;
  std::string statement;  // "INSERT" or "UPDATE"
  std::string failure;
};

// The windows whose OK runs a step inside the record's transaction, by procedure.
const std::map<std::string, StepCase>& stepCases() {
  static const std::map<std::string, StepCase> cases = {
      {"SetupOptionsIN",
       {[] {
          changeSystems([](kesdata::SYSTEMS_Record& r) { r.INVENTORYTYPE = "F"; });
          support::addRecord(kesdata::INMASTER_DECL, [] {
            kesdata::INM.ItemID = "I1";
            kesdata::INM.ReliefMethod = "FIFO";
          });
        },
        [](rt::ScriptedOperator& s) { s.set("?SYS:INVENTORYTYPE", "L"); }, "INMASTER", "UPDATE", " Saving INMaster"}},
      {"SetupCompany",
       {[] {
          support::addRecord(kesdata::COMPANY_DECL, [] {
            kesdata::COM.Name = "Acme";
            kesdata::COM.DataPath = kesdata::DATAPATH.clip();
          });
        },
        [](rt::ScriptedOperator& s) { s.set("?SYS:CompanyName", "Acme & Sons"); }, "COMPANY", "UPDATE",
        " Saving Company File"}},
      {"SetupOptionsCS",
       {[] {}, [](rt::ScriptedOperator& s) { s.set("?RECEIPTTEXT", "Thank you"); }, "NOTES", "INSERT",
        " Inserting Notes"}},
      {"SetupOptionsGL",
       {[] {
          changeSystems([](kesdata::SYSTEMS_Record& r) {
            r.Segment1Digits = 4;
            r.Segment2Digits = 2;
            r.Segment3Digits = 3;
          });
          kesdata::ACCNUMLEN = {0, 0, 0};
        },
        [](rt::ScriptedOperator& s) { s.check("?SYS:MultipleStatements", true); }, "GLSTMT", "INSERT",
        " Inserting GLStmt"}},
  };
  return cases;
}

TEST_F(StepSaidAfterRollback, AStepsFailureIsSaidOnceTheLockIsLetGo) {
  std::set<std::string> met;
  int run = 0;
  for (const kesm2::OptionWindowDescription describe : kesm2::registeredOptionWindows()) {
    const kesm2::OptionWindow& window = describe();
    if (!window.inTransaction) continue;
    const std::string procedure(window.procedure);
    SCOPED_TRACE(procedure);
    const auto found = stepCases().find(procedure);
    if (found == stepCases().end()) {
      ADD_FAILURE() << "the step of " << procedure << " inside its transaction is not made to fail here";
      continue;
    }
    met.insert(procedure);
    const StepCase& c = found->second;
    // A company record of its own for each window, with the step's records.
    support::sqlValue("DELETE FROM SYSTEMS");
    addSystems("Acme");
    c.records();
    const support::TableImages before = support::tableImages();

    OtherStation station;
    otherStation = &station;
    auto op = std::make_shared<FailureWatcher>();
    op->failure = c.failure;
    op->station = &station;
    c.change(*op);
    op->press("?OK").answer(c.failure, 1).press("?Cancel");  // the window stays open after the failure
    {
      FailingStepWrite failing(c.table, c.statement);
      ASSERT_TRUE(failing.created);
      rt::OperatorScope scope(op);
      kesm2::RunOptionForm(window);
    }
    try {
      op->finish();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();  // and on to the next window
    }
    station.finish();
    otherStation = nullptr;
    ++run;

    EXPECT_TRUE(station.started()) << "the step's write never ran";
    EXPECT_FALSE(rt::inTransaction());
    EXPECT_EQ(op->shown, 1);
    EXPECT_FALSE(op->insideTransaction) << "the failure was said while the write lock was held";
    EXPECT_TRUE(op->otherStationWrote) << "the other station's write waited for the message";
    // Said in the step's own words, as the step's Part gives them: no caption, no icon.
    for (const rt::DialogRecord& d : op->dialogs())
      if (d.request.text.find(c.failure) != std::string::npos) {
        EXPECT_EQ(d.request.caption, "");
        EXPECT_EQ(d.request.icon, "");
      }
    // Nothing of the OK: only the other station's row is new.
    EXPECT_EQ(support::sqlValue("SELECT StateName FROM PRSTATE WHERE StateID = 'ZZ'"), "Written beside");
    support::sqlValue("DELETE FROM PRSTATE WHERE StateID = 'ZZ'");
    EXPECT_EQ(support::changedTables(before, support::tableImages()), std::vector<std::string>{});
  }
  EXPECT_EQ(met.size(), stepCases().size()) << "a window of the table no longer has a step inside its transaction";
  EXPECT_GT(run, 0);
}

}  // namespace
}  // namespace step_after_rollback
