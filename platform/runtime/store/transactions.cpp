// The write transaction of this thread (statements.h): LOGOUT and a write's own transaction, COMMIT and
// ROLLBACK.
#include <algorithm>
#include <chrono>

#include "platform/runtime/store/after_commit.h"
#include "platform/runtime/store/after_transaction.h"
#include "platform/runtime/store/statement_state.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/write_wait.h"

namespace rt {

using namespace store;

namespace {

void beginTransaction(WaitClock::time_point deadline, std::initializer_list<const FileDecl*> files) {
  ThreadStore& ts = threadStore();
  if (ts.transaction) return postError(kLogoutActive);
  if (writeRefused(ts)) return;
  for (const FileDecl* f : files)
    if (!openFile(*f)) return;
  sqlite3* db = ts.db();
  if (!db) return postError(kFileNotOpen);
  ts.parkCursors();
  int rc = writeInTurn(
      ts, [db] { return sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); }, deadline);
  if (rc != SQLITE_OK) {
    postSqliteError(db, rc);
    // An interrupted BEGIN can leave the connection inside a transaction nobody holds: every later LOGOUT
    // would fail. The error stays posted.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  ts.transaction = true;
  transactionBegun();
  ++ts.writeTurn;
  ts.tookAway(nullptr);
  afterCommitBegin();
  clearError();
}

}  // namespace

void LOGOUT(int seconds, std::initializer_list<const FileDecl*> files) {
  beginTransaction(WaitClock::now() + std::chrono::seconds(std::max(seconds, 0)), files);
}

void beginWriteTransaction(std::initializer_list<const FileDecl*> files) { beginTransaction(writeDeadline(), files); }

void beginStepTransaction(std::initializer_list<const FileDecl*> files) { LOGOUT(kStepLogoutSeconds, files); }

namespace {

// The end of this thread's write transaction, by COMMIT or ROLLBACK: the connection it ends on, the reading
// cursors parked; nullptr (error posted) when none is active or the data set is gone.
sqlite3* endingTransaction() {
  ThreadStore& ts = threadStore();
  ts.tookAway(nullptr);
  if (!ts.transaction) {
    postError(kNoLogoutActive);
    return nullptr;
  }
  sqlite3* db = ts.db();
  ts.transaction = false;
  if (!db) {
    postError(kFileNotOpen);
    return nullptr;
  }
  ts.parkCursors();
  return db;
}

void commitTransaction() {
  sqlite3* db = endingTransaction();
  if (!db) return;
  int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  // An interrupt noticed after the commit's last instruction is reported on a transaction that is already
  // written: the connection has left it. An interrupt before that leaves the transaction open.
  if (rc == SQLITE_INTERRUPT && sqlite3_get_autocommit(db)) rc = SQLITE_OK;
  if (rc != SQLITE_OK) {
    int code = sqlite3_extended_errcode(db);
    std::string text = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return postFileSystemError(code, text);
  }
  clearError();
}

void rollBackTransaction() {
  sqlite3* db = endingTransaction();
  if (!db) return;
  if (!sqlite3_get_autocommit(db)) {
    int rc = sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return postSqliteError(db, rc);
  }
  threadStore().refreshRevisions();
  clearError();
}

}  // namespace

// What waited for the commit is done once the transaction is written (after_commit.h); what was held to be
// told while the transaction was open is told once it has ended (after_transaction.h).
void COMMIT() {
  commitTransaction();
  afterCommitEnd(ErrorCode() == 0);
  transactionEnded();
}

void ROLLBACK() {
  rollBackTransaction();
  afterCommitEnd(false);
  transactionEnded();
}

bool inTransaction() {
  ThreadStore& ts = threadStore();
  return ts.transaction && ts.db();
}

unsigned long long takenAwaySerial() { return threadStore().takenAwayAnywhere; }

unsigned long long takenAwaySerial(const FileDecl& file) {
  ThreadStore& ts = threadStore();
  // Both only grow: the sum changes whenever either does.
  return ts.takenAwayEverywhere + ts.file(file).takenAway;
}

}  // namespace rt
