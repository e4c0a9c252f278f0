// The read rule (read_snapshot.h): one state of the data set held for a ReadSnapshot's life.
#include "platform/runtime/store/read_snapshot.h"

#include <sqlite3.h>

#include <cassert>

#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/thread_store.h"

namespace rt {

using namespace store;

ReadSnapshot::ReadSnapshot() {
  ThreadStore& ts = threadStore();
  if (ts.snapshots++ > 0) return;
  sqlite3* db = ts.db();
  if (!db || ts.transaction || !sqlite3_get_autocommit(db)) return;
  // A cursor under way stands in the view it began with: parked, it goes on in the snapshot's.
  ts.parkCursors();
  if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return;
  // BEGIN takes no view by itself: the first read of the database does, and the transaction keeps it.
  sqlite3_stmt* first = ts.prepare("SELECT 1 FROM sqlite_schema LIMIT 1");
  const int rc = first ? sqlite3_step(first) : SQLITE_ERROR;
  if (first) sqlite3_reset(first);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  ts.snapshotHeld = true;
}

ReadSnapshot::~ReadSnapshot() {
  ThreadStore& ts = threadStore();
  assert(ts.snapshots > 0);
  if (--ts.snapshots > 0 || !ts.snapshotHeld) return;
  ts.snapshotHeld = false;
  // No cursor goes on in the old view: parked, it goes on in what the data set holds now.
  ts.parkCursors();
  sqlite3* db = ts.db();
  if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

bool readingOneState() { return threadStore().snapshots > 0; }

std::string_view readKindName(ReadKind kind) {
  switch (kind) {
    case ReadKind::Cursor: return "a reading cursor";
    case ReadKind::FieldsScan: return "a walk of some fields";
    case ReadKind::JoinedScan: return "a walk with the records it names";
    case ReadKind::HeaderLinesScan: return "a walk of headers with their lines";
  }
  return "";
}

namespace store {

bool writeRefused(ThreadStore& ts) {
  if (ts.snapshotHeld) {
    postFileSystemError(SQLITE_MISUSE, "a write while the data set is read as one state");
    return true;
  }
  // Asked again under the turn (writeInTurn): here so that nothing of the write is begun.
  if (!ts.transaction && writesRefusedHere()) {
    postSqliteError(nullptr, kWriteRefusedHere);
    return true;
  }
  return transactionLost(ts);
}

}  // namespace store

}  // namespace rt
