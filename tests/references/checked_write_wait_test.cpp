// A write that keeps the references between files waits for another station's write lock as every other
// write does: a local tax item renamed (what names it is checked), one deleted alone, a state deleted with
// the rows it owns and a postal code added to its tax code, each while another station holds the data set
// longer than five seconds, are saved once the other station lets go. And the other way round: a write
// refused inside its caller's transaction (a forced run, a step of the caller's own) is said once that
// transaction has let the lock go, so that another station writes while the refusal is on the screen.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kesm2/setup/structure/cost_code_windows.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/classlib/window/windowerrors.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/artitem.h"
#include "platform/kesdata/files/arziptax.h"
#include "platform/kesdata/files/prstate.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/write_wait.h"
#include "platform/runtime/window/scripted.h"
#include "tests/references/source_tree.h"
#include "tests/support/company.h"
#include "tests/support/sql.h"

namespace {

class CheckedWriteWait : public support::CompanyTest {
 protected:
  CheckedWriteWait() : support::CompanyTest("checked-write-wait") {}
};

// Reads the record the SQL names into its file's buffer, through its manager.
void readRecord(const rt::FileDecl& file, const rt::Key& key, const std::function<void()>& fill) {
  ASSERT_EQ(abc::access(file).Open(), abc::LevelBenign);
  rt::CLEAR(file);
  fill();
  ASSERT_EQ(abc::access(file).TryFetch(key), abc::LevelBenign) << rt::Error();
}

TEST_F(CheckedWriteWait, AWriteThatKeepsTheReferencesWaitsAsEveryWriteDoes) {
  support::sqlValue("INSERT INTO PRSTATE (RecordID, StateID, StateName) VALUES (1, 'CA', 'California'), (2, 'OR', 'Oregon')");
  support::sqlValue("INSERT INTO ARTITEM (RecordID, LocalID, Description, Rate) VALUES (1, 'L1', 'One', 1), (2, 'L2', 'Two', 2), "
                    "(3, 'L3', 'Three', 3)");
  support::sqlValue("INSERT INTO ARTCODE (RecordID, TaxCode, StateID, Local1) VALUES (1, 'T1', 'CA', 'L1')");
  ASSERT_EQ(rt::writeWait(), std::chrono::milliseconds(rt::kDefaultWriteWaitMs));

  struct Write {
    const char* name;
    std::function<int()> write;
  };
  const std::vector<Write> writes = {
      {"a local tax item renamed", [] {
         readRecord(kesdata::ARTITEM_DECL, kesdata::ARTI_Key::KeyLocalID, [] { kesdata::ARTI.LocalID = "L2"; });
         kesdata::ARTI.LocalID = "L9";
         return abc::access(kesdata::ARTITEM_DECL).TryUpdate();
       }},
      {"a local tax item deleted alone", [] {
         readRecord(kesdata::ARTITEM_DECL, kesdata::ARTI_Key::KeyLocalID, [] { kesdata::ARTI.LocalID = "L3"; });
         return abc::access(kesdata::ARTITEM_DECL).TryDelete();
       }},
      {"a state deleted with its rows", [] {
         readRecord(kesdata::PRSTATE_DECL, kesdata::PRS_Key::KeyStateID, [] { kesdata::PRS.StateID = "OR"; });
         return abc::relate(kesdata::PRSTATE_DECL).TryDelete();
       }},
      {"a postal code added to its tax code", [] {
         EXPECT_EQ(abc::access(kesdata::ARZIPTAX_DECL).Open(), abc::LevelBenign);
         rt::CLEAR(kesdata::ARZIPTAX_DECL);
         kesdata::ARZ.ZipCode = "90001";
         kesdata::ARZ.TaxCode = "T1";
         return abc::access(kesdata::ARZIPTAX_DECL).TryInsert();
       }},
  };

  // Another station holds the data set's write lock for six seconds, longer than a transaction's five.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((data + "/" + kesdata::kCompanyDatabase).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread letGo([other] {
    std::this_thread::sleep_for(std::chrono::seconds(6));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  std::vector<int> levels(writes.size(), -1);
  std::vector<std::string> errors(writes.size());
  std::vector<std::thread> stations;
  for (std::size_t i = 0; i < writes.size(); ++i)
    stations.emplace_back([&, i] {
      levels[i] = writes[i].write();
      errors[i] = rt::Error();
      abc::access(kesdata::ARTITEM_DECL).Close();
    });
  for (std::thread& t : stations) t.join();
  letGo.join();
  sqlite3_close(other);
  for (std::size_t i = 0; i < writes.size(); ++i) EXPECT_EQ(levels[i], abc::LevelBenign) << writes[i].name << ": " << errors[i];
  EXPECT_EQ(support::sqlValue("SELECT group_concat(LocalID) FROM (SELECT LocalID FROM ARTITEM ORDER BY LocalID)"), "L1,L9");
  EXPECT_EQ(support::sqlValue("SELECT group_concat(StateID) FROM PRSTATE"), "CA");
  EXPECT_EQ(support::sqlValue("SELECT TaxCode FROM ARZIPTAX WHERE ZipCode = '90001'"), "T1");
}

// Another station's write (its `n`th) made at once, without waiting for the lock: whether it went through.
bool otherStationWrites(const std::string& database, int n) {
  sqlite3* other = nullptr;
  if (sqlite3_open(database.c_str(), &other) != SQLITE_OK) return false;
  sqlite3_busy_timeout(other, 0);
  const std::string sql = "INSERT INTO PRSTATE (RecordID, StateID, StateName) VALUES (" + std::to_string(900 + n) +
                          ", 'Z" + std::to_string(n) + "', 'Written beside')";
  const bool wrote = sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(other);
  return wrote;
}

// Answers as scripted; while a message holding `during` is on the screen, another station writes.
struct StationBeside : rt::ScriptedOperator {
  using rt::ScriptedOperator::answer;
  std::string database, during;
  int writes = 0;           // the other station's writes before this operator's
  std::vector<bool> wrote;  // one for each time the message was shown
  rt::DialogAnswer answer(const rt::DialogRequest& request) override {
    if (request.kind == rt::DialogKind::Message && request.text.find(during) != std::string::npos)
      wrote.push_back(otherStationWrites(database, writes + static_cast<int>(wrote.size()) + 1));
    return rt::ScriptedOperator::answer(request);
  }
};

TEST_F(CheckedWriteWait, ARefusalInsideACallersTransactionIsSaidOnceTheLockIsLetGo) {
  // A budget line whose write remakes the entry mask a purchase order's line names it by; a state an
  // employee's state row names; a local tax item.
  support::sqlValue("INSERT INTO JCCOST (RecordID, JobID, CostCode, CostType, GroupCode, EntryMask) VALUES "
                    "('J2        01000     MG1', 'J2', '01000', 'M', 'G1', 'STALE')");
  support::sqlValue("INSERT INTO PODETAIL (RecordID, JobID, CostCode) VALUES (1, 'J2', 'STALE')");
  support::sqlValue("INSERT INTO PRSTATE (RecordID, StateID, StateName) VALUES (1, 'OR', 'Oregon')");
  support::sqlValue("INSERT INTO PREMPS (EmployeeID, StateID) VALUES (1, 'OR')");
  support::sqlValue("INSERT INTO ARTITEM (RecordID, LocalID, Description, Rate) VALUES (1, 'L1', 'One', 1)");
  kesdata::readCompanyRecord();
  // As every window's Init and the library's INIT do: the managers say what they refuse through the error
  // object in force.
  abc::RouteDeleteConfirmation();
  abc::access(kesdata::ARTITEM_DECL).SetErrors(&abc::ErrorsInForce());

  struct Case {
    const char* name;
    const char* refusal;  // the message's words, in part
    const char* caption;  // nullptr: the procedure's
    std::function<void(rt::ScriptedOperator&)> script;
    std::function<void()> caller;
    const char* afterwards;  // SQL over what the caller's transaction left
    const char* left;
  };
  const std::vector<Case> cases = {
      {"a forced run whose budget line's write is refused, rolled back", "names this cost line",
       "Referential Integrity Update Error",
       [](rt::ScriptedOperator& s) {
         s.check("?FORCEACCOUNTSBUDGET", true).press("?Proceed").answer("Are you sure you wish to proceed?", 1);
         s.answer("names this cost line", 1).press("?Cancel");
       },
       [] { kesm2::ForceJCDefaults(); }, "SELECT EntryMask FROM JCCOST", "STALE"},
      {"a state's delete refused in a step that commits the rest anyway", "cannot be deleted while these references exist",
       "Referential Integrity Delete Error", [](rt::ScriptedOperator& s) { s.answer("cannot be deleted", 1); },
       [] {
         readRecord(kesdata::PRSTATE_DECL, kesdata::PRS_Key::KeyStateID, [] { kesdata::PRS.StateID = "OR"; });
         rt::beginStepTransaction({&kesdata::PRSTATE_DECL});
         ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
         EXPECT_NE(abc::relate(kesdata::PRSTATE_DECL).TryDelete(), abc::LevelBenign);
         rt::CLEAR(kesdata::PRSTATE_DECL);
         kesdata::PRS.RecordID = 2;
         kesdata::PRS.StateID = "WA";
         EXPECT_EQ(abc::access(kesdata::PRSTATE_DECL).TryInsert(), abc::LevelBenign) << rt::Error();
         rt::COMMIT();
       },
       "SELECT group_concat(StateID) FROM (SELECT StateID FROM PRSTATE WHERE StateName <> 'Written beside' ORDER BY StateID)",
       "OR,WA"},
      {"the error class's message of a failed write in a step that rolls back", "creates a duplicate entry in the ARTItem file",
       nullptr, [](rt::ScriptedOperator& s) { s.answer("creates a duplicate entry", 1); },
       [] {
         ASSERT_EQ(abc::access(kesdata::ARTITEM_DECL).Open(), abc::LevelBenign);
         rt::beginStepTransaction({&kesdata::ARTITEM_DECL});
         ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
         rt::CLEAR(kesdata::ARTITEM_DECL);
         kesdata::ARTI.LocalID = "L1";
         EXPECT_NE(abc::access(kesdata::ARTITEM_DECL).Insert(), abc::LevelBenign);
         rt::ROLLBACK();
       },
       "SELECT group_concat(LocalID) FROM ARTITEM", "L1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto op = std::make_shared<StationBeside>();
    op->database = data + "/" + kesdata::kCompanyDatabase;
    op->during = c.refusal;
    op->writes = static_cast<int>(&c - cases.data());
    c.script(*op);
    {
      rt::OperatorScope scope(op);
      c.caller();
    }
    op->finish();
    EXPECT_FALSE(rt::inTransaction());
    // Said once, in its own words, and while it was on the screen the other station wrote.
    EXPECT_EQ(op->wrote, std::vector<bool>{true});
    int shown = 0;
    for (const auto& d : op->dialogs())
      if (d.request.text.find(c.refusal) != std::string::npos) {
        ++shown;
        if (c.caption) EXPECT_EQ(d.request.caption, c.caption);
      }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(support::sqlValue(c.afterwards), c.left);
  }
  EXPECT_EQ(support::sqlValue("SELECT count(*) FROM PRSTATE WHERE StateName = 'Written beside'"), "3");
  abc::access(kesdata::ARTITEM_DECL).SetErrors(nullptr);
}

// The steps that change several records begin their transactions with the suite's logout, whose wait is
// said once (write_wait.h): no source of the library, its platform or the host names a wait of its own, but
// the runtime's statements and the making of a new data set or template, which no other station has open.
TEST(StepLogoutInTheTree, NoStepNamesAWaitOfItsOwn) {
  const std::vector<std::string> allowed = {"platform/runtime/store/", "platform/kesdata/sample", "host/templates/"};
  const std::vector<references_test::SourceFile> files = references_test::sourceFiles();
  for (const references_test::SourceFile& file : files)
    if (file.text.find("LOGOUT(") != std::string::npos)
      EXPECT_TRUE(references_test::inPlace(file.path, allowed)) << file.path << " begins a transaction with a wait of its own";
  EXPECT_GT(files.size(), 500u);
}

}  // namespace
