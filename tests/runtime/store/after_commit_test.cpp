// Work that may be done only once a transaction is for good (a document removed from its archive after the
// delete of its row) is done after COMMIT has written the transaction, in order and once each, with what
// COMMIT posted still posted; whatever else ends the transaction (ROLLBACK, a COMMIT that fails, the
// connection lost with the data set's closing) drops it. Outside a transaction it is done at once.
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/store/after_commit.h"
#include "tests/runtime/store/fault_vfs.h"
#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

TEST_F(StoreTest, WorkAfterACommitIsDoneOnlyOnceTheTransactionIsWritten) {
  rt::closeStore();
  auto vfs = std::make_unique<FaultVfs>();
  rt::openStore(db, testFiles());
  rt::OPEN(TITEM_DECL);
  std::vector<std::string> done;
  // Notes whether the item the transaction writes is on file as the work is done, and leaves an error of
  // its own posted.
  auto work = [&done](std::string what) {
    return [&done, what] {
      rt::CLEAR(TITEM_DECL);
      TIT.Id = 7;
      rt::GET(TIT_Key::KeyId);
      done.push_back(what + (rt::inTransaction() ? " inside" : "") + (rt::ErrorCode() == 0 ? " with 7" : " without 7"));
      rt::postError(rt::kRecordNotFound);
    };
  };
  struct Case {
    const char* name;
    std::function<void()> end;
    int posted;                     // the error the end leaves posted
    std::vector<std::string> done;  // what was done by the end
  };
  const std::vector<Case> cases = {
      {"committed", [] { rt::COMMIT(); }, 0, {"first with 7", "second with 7"}},
      {"rolled back", [] { rt::ROLLBACK(); }, 0, {}},
      {"its commit failing",
       [] {
         faults().writes = SQLITE_IOERR_WRITE;
         rt::COMMIT();
         faults().writes = 0;
       },
       rt::kFileSystemError, {}},
      {"lost with the data set's closing, then another transaction committed",
       [this] {
         rt::closeStore();
         rt::openStore(db, testFiles());
         rt::OPEN(TITEM_DECL);
         rt::LOGOUT(1, {&TITEM_DECL});
         rt::COMMIT();
       },
       0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    done.clear();
    rt::afterCommit(work("outside"));
    EXPECT_EQ(done, std::vector<std::string>{"outside without 7"});
    done.clear();
    rt::LOGOUT(1, {&TITEM_DECL});
    ASSERT_EQ(rt::ErrorCode(), 0);
    rt::afterCommit(work("first"));
    EXPECT_EQ(addItem(7, "written"), 0);
    rt::afterCommit(work("second"));
    EXPECT_TRUE(done.empty());
    c.end();
    EXPECT_EQ(rt::ErrorCode(), c.posted) << rt::Error();
    EXPECT_EQ(done, c.done);
    // Done once: another end finds nothing kept.
    rt::LOGOUT(1, {&TITEM_DECL});
    rt::COMMIT();
    EXPECT_EQ(done, c.done);
    rt::CLEAR(TITEM_DECL);
    TIT.Id = 7;
    rt::GET(TIT_Key::KeyId);
    if (rt::ErrorCode() == 0) rt::DELETE(TITEM_DECL);
  }
  rt::closeStore();
  vfs.reset();
}

}  // namespace
}  // namespace storetest
