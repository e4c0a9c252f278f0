// What a thread tells its user while it holds a write transaction is told once the transaction has ended,
// however it ends, once each and in order, with the ending statement's error still posted; a wait for the
// user inside the transaction tells it first. Outside a transaction it is told at once.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/core/user_wait.h"
#include "platform/runtime/store/after_transaction.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/operator.h"
#include "platform/runtime/window/scripted.h"
#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

TEST_F(StoreTest, WhatIsToldInsideATransactionWaitsForItsEnd) {
  std::vector<std::string> told;
  // A message that reads the data set as it is told (and leaves an error of its own posted).
  auto tell = [&told](std::string what) {
    return [&told, what] {
      told.push_back(what + (rt::inTransaction() ? " inside" : " after"));
      rt::CLEAR(TITEM_DECL);
      TIT.Id = 999;
      rt::GET(TIT_Key::KeyId);
    };
  };
  struct Case {
    const char* name;
    std::function<void()> between;  // inside the transaction, after the first message is kept
    std::function<void()> end;
    std::vector<std::string> told;  // what was told before the end, then after it
  };
  const std::vector<Case> cases = {
      {"committed", {}, [] { rt::COMMIT(); }, {"refusal after", "failure after"}},
      {"rolled back", {}, [] { rt::ROLLBACK(); }, {"refusal after", "failure after"}},
      {"a question asked inside it", [] { rt::beforeUserWait(); }, [] { rt::COMMIT(); },
       {"refusal inside", "failure after"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    told.clear();
    rt::tellOutsideTransaction(tell("before"));
    EXPECT_EQ(told, std::vector<std::string>{"before after"});
    told.clear();
    rt::LOGOUT(1, {&TITEM_DECL});
    ASSERT_EQ(rt::ErrorCode(), 0);
    rt::tellOutsideTransaction(tell("refusal"));
    if (c.between) c.between();
    rt::tellOutsideTransaction(tell("failure"));
    EXPECT_EQ(addItem(7, "written"), 0);
    if (!c.between) EXPECT_TRUE(told.empty());
    c.end();
    EXPECT_EQ(rt::ErrorCode(), 0) << "the error the end posted";
    EXPECT_EQ(told, c.told);
    rt::beforeUserWait();
    rt::COMMIT();  // none active: nothing is told again
    EXPECT_EQ(told, c.told);
    rt::clearError();
    rt::CLEAR(TITEM_DECL);
    TIT.Id = 7;
    rt::GET(TIT_Key::KeyId);
    if (rt::ErrorCode() == 0) rt::DELETE(TITEM_DECL);
  }
}

// A transaction rolled back on the way out of an error (a destructor's ROLLBACK while the exception
// unwinds) tells what it kept there and then, the lock let go, before the error reaches whatever catches
// it. A telling that cannot be made then (its operator throws) does not end the program with a second
// exception: it and those after it are told at the thread's next wait for its user.
TEST_F(StoreTest, WhatIsKeptIsToldWhenATransactionEndsAsAnErrorUnwinds) {
  struct RolledBackOnTheWayOut {
    ~RolledBackOnTheWayOut() {
      if (rt::inTransaction()) rt::ROLLBACK();
    }
  };
  std::vector<std::string> told;
  auto tell = [&told](std::string what, int throwsFirst = 0) {
    return [&told, what, throwsFirst, calls = 0]() mutable {
      told.push_back(what + (rt::inTransaction() ? " inside" : " after"));
      if (++calls <= throwsFirst) throw std::runtime_error("the operator cannot answer");
    };
  };
  struct Case {
    const char* name;
    int throwsFirst;                // how many times the first telling throws
    std::vector<std::string> told;  // what was told, the catch, then what the next wait told
  };
  const Case cases[] = {
      {"told as it unwinds", 0, {"refusal after", "failure after", "caught"}},
      {"a telling that throws then", 1, {"refusal after", "caught", "refusal after", "failure after"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    told.clear();
    try {
      RolledBackOnTheWayOut guard;
      rt::LOGOUT(1, {&TITEM_DECL});
      ASSERT_EQ(rt::ErrorCode(), 0);
      rt::tellOutsideTransaction(tell("refusal", c.throwsFirst));
      rt::tellOutsideTransaction(tell("failure"));
      EXPECT_EQ(addItem(7, "written"), 0);
      throw std::logic_error("the step failed");
    } catch (const std::logic_error&) {
      told.push_back("caught");
    }
    EXPECT_FALSE(rt::inTransaction());
    rt::beforeUserWait();
    EXPECT_EQ(told, c.told);
    rt::CLEAR(TITEM_DECL);
    TIT.Id = 7;
    rt::GET(TIT_Key::KeyId);
    EXPECT_EQ(rt::ErrorCode(), rt::kRecordNotFound) << "rolled back";
  }
}

// Answers as scripted, noting for each message whether its thread held a write transaction.
struct TransactionWatcher : rt::ScriptedOperator {
  using rt::ScriptedOperator::answer;
  std::vector<std::string> said;
  rt::DialogAnswer answer(const rt::DialogRequest& request) override {
    said.push_back(request.text + (rt::inTransaction() ? " (inside)" : ""));
    return rt::ScriptedOperator::answer(request);
  }
};

// A window procedure's last catch, for an error that broke off a step inside its transaction: the
// transaction is rolled back before the procedure's message (nothing of the step is kept, and a later
// write does not find the transaction open and commit it), what it kept is told first, and neither waits
// for the user with the lock held.
TEST_F(StoreTest, AWindowEndedOnAnErrorRollsBackTheTransactionItBrokeOff) {
  auto op = std::make_shared<TransactionWatcher>();
  op->answer("refused", 1).answer("the step broke off", 1);
  {
    rt::OperatorScope scope(op);
    try {
      rt::LOGOUT(1, {&TITEM_DECL});
      ASSERT_EQ(rt::ErrorCode(), 0);
      EXPECT_EQ(addItem(8, "broken off"), 0);
      rt::tellOutsideTransaction([] { rt::message("refused"); });
      throw std::runtime_error("the step broke off");
    } catch (const std::exception& e) {
      rt::message(rt::windowFailed(e, "Sample"));
    }
  }
  op->finish();
  EXPECT_EQ(op->said, (std::vector<std::string>{"refused", "the step broke off"}));
  EXPECT_FALSE(rt::inTransaction());
  // A write made afterwards is a write of its own, not part of the broken-off transaction.
  EXPECT_EQ(addItem(9, "afterwards"), 0);
  rt::SET(TIT_Key::KeyId);
  EXPECT_EQ(readAll(), std::vector<unsigned>{9});
}

}  // namespace
}  // namespace storetest
