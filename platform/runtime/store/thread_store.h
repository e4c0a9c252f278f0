// Internal: this thread's connection to the data set, its prepared statements and the state of each
// data file on this thread (open, current record, reading cursor, line-file handle).
#pragma once
#include <sqlite3.h>

#include <cstdio>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/core/byte_ranges.h"
#include "platform/runtime/store/kept_file.h"
#include "platform/runtime/store/schema.h"
#include "platform/runtime/store/write_turn.h"

namespace rt::store {

struct StoreInfo;

enum class Pending {
  None,        // no SET yet
  Start,       // from the first (NEXT) or last (PREVIOUS) record
  FromValues,  // from saved key values, inclusive
  After,       // strictly after/before the saved key values and position
  AtPosition,  // from the saved key values and position, inclusive
  PastEnd,     // read past the end in pastEndForward's direction
};

// The statements of one data file on this thread's connection, each prepared the first time it is needed
// and kept until the connection closes, so that no statement text is built or looked up per record.
struct FileStatements {
  enum Fixed { Insert, InsertAt, Append, Update, Delete, Retire, Count, Revision, AutoNumber, NextPosition, FixedCount };
  sqlite3_stmt* fixed[FixedCount] = {};
  std::vector<sqlite3_stmt*> countByKey;  // RECORDS(key), per key
  // The statements that read records, per set of fields read (readOnlyFields); [0] reads every field.
  struct ReadSet {
    std::vector<int> columns;      // the columns read, in the statements' order; every column for [0]
    std::vector<int> resultIndex;  // per column of the table: its place among `columns`, -1 when not read
    // UnreadFields::Marked: the bytes of the columns not read, with the marker in them, and where they go.
    bool marked = false;
    std::vector<ByteRange> unreadBytes;                              // in the record
    std::vector<unsigned char> markers;                              // a record whose unread columns hold the marker
    std::vector<sqlite3_stmt*> byKey;  // GET by key, per key
    sqlite3_stmt* byPosition = nullptr;
    // Reading cursors, per (key or file order, direction, start): the parts read one after the other.
    std::vector<std::vector<sqlite3_stmt*>> cursors;
  };
  std::vector<ReadSet> readSets;
  // PUT of the fields that changed, per set of changed columns (a loop rewrites the same few fields).
  struct ChangedUpdate {
    std::vector<int> columns;
    sqlite3_stmt* stmt = nullptr;
  };
  std::vector<ChangedUpdate> changedUpdates;
  // The shapes of the read conditions given (read_condition.h): each test's column and SQL operator.
  // A read set's reading cursors exist per shape; shape n is conditions[n - 1], 0 none.
  struct ConditionTest {
    int column;
    std::string_view op;  // "=", "<>", "<", "<=", ">", ">="
    bool operator==(const ConditionTest&) const = default;
  };
  std::vector<std::vector<ConditionTest>> conditions;
};

struct FileState {
  const TableMap* map = nullptr;
  bool open = false;
  long long current = 0;  // _pos of the current record; 0 none
  long long currentRev = 0;
  // The current record as read, added or last written: PUT writes only the fields that differ from it, so
  // that keys whose fields did not change are left alone. Empty when unknown (after a ROLLBACK).
  std::vector<unsigned char> asRead;
  // Inside a write transaction, the position the file's next added record takes (0: not known yet), and
  // the transaction it was found in (ThreadStore::writeTurn): no other connection adds a record meanwhile,
  // so that each ADD of a bulk load is not a search of the file and of its retired positions.
  long long nextPosition = 0;
  unsigned long long nextPositionTurn = 0;
  // Whether that position is the one SQLite gives by itself (past the table's highest, which no retired
  // one passes), so that the ADD names none: an insert at a named position is a search of the table.
  bool nextPositionAppends = false;
  // The bytes of a record no column holds (the padding between fields), worked out at the first rewrite
  // that keeps only what it wrote as read (rewrites below).
  std::vector<ByteRange> betweenColumns;
  bool betweenColumnsKnown = false;
  // This thread's PUTs, DELETEs, CREATEs and REMOVEs of the file, each of which may take away a record it
  // found there (takenAwaySerial).
  unsigned long long takenAway = 0;
  // Reading cursor.
  int key = -1;  // -1 file order
  Pending pending = Pending::None;
  bool pastEndForward = true;
  int within = 0;  // leading key values the cursor keeps to (setWithin); 0 the whole key
  sqlite3_stmt* cursor = nullptr;
  const std::vector<sqlite3_stmt*>* parts = nullptr;  // the cursor's parts; cursor is (*parts)[part]
  std::size_t part = 0;
  bool live = false;     // cursor is stepping
  bool forward = true;   // direction of the live cursor
  bool hasRow = false;   // cursor stands on a row
  std::vector<SqlValue> saved;
  long long savedPos = 0;
  // The read condition of the reading (readOnlyWhere): its shape (0 none) and the values of its tests.
  std::size_t condition = 0;
  std::vector<SqlValue> conditionValues;
  FileStatements statements;
  std::size_t readSet = 0;  // the fields that reads fill: statements.readSets[readSet]
  FileStatements::ReadSet& reading() { return statements.readSets[readSet]; }
  // Line files.
  std::string lineName;  // as set by setName ("" = declared name)
  std::FILE* line = nullptr;
};

class ThreadStore {
 public:
  ~ThreadStore();
  // The connection, (re)opened when the process's data set changed; nullptr when none is open.
  sqlite3* db();
  // Takes `db`, a connection to the data set `info` that opening it made (and whose schema it has read), as
  // this thread's connection, so that the schema is not read a second time.
  void adopt(sqlite3* db, std::shared_ptr<const StoreInfo> info);
  // A cached prepared statement, reset; nullptr (error posted) when it cannot be prepared. For statements
  // run once per operation (OPEN, REMOVE); per-record statements are kept in FileStatements.
  sqlite3_stmt* prepare(const std::string& sql);
  // The statement in `slot` (reset), prepared from makeText() when the slot is empty; nullptr (error
  // posted) when it cannot be prepared.
  template <class MakeText>
  sqlite3_stmt* statement(sqlite3_stmt*& slot, MakeText makeText) {
    if (slot && db_ && generation_ == currentGeneration()) {
      sqlite3_reset(slot);
      return slot;
    }
    return prepareInto(slot, makeText());
  }
  FileState& file(const FileDecl& decl);
  // Parks every live cursor (keeping where it stood) so that no read snapshot is held: before writes, and
  // before the thread waits for its user.
  void parkCursors();
  // Before a write to one file: inside a transaction only that file's cursor is parked (the connection
  // holds the write lock, so its reads cannot go stale); outside one every cursor is.
  void parkForWrite(FileState& fs);
  // After a ROLLBACK: each current record's revision read again, so that a PUT of a record written inside
  // the rolled-back transaction compares with what the data set holds now.
  void refreshRevisions();
  bool transaction = false;
  // A number of this thread's write transaction, new at each LOGOUT and after every change of a table's
  // make-up inside one (what the files' next positions were found in).
  unsigned long long writeTurn = 0;
  // What takes away what this thread found in every file: the starts and ends of its write transactions
  // (when other stations may write), its copies, renames and removals of data files, a connection closed;
  // and what takes away anything anywhere, that and every file's own (takenAwaySerial).
  unsigned long long takenAwayEverywhere = 0;
  unsigned long long takenAwayAnywhere = 0;
  // Notes that what this thread found in the file (nullptr: in every file) may have been taken away.
  void tookAway(FileState* fs) {
    ++takenAwayAnywhere;
    if (fs) ++fs->takenAway;
    else ++takenAwayEverywhere;
  }
  // The ReadSnapshots alive on this thread (read_snapshot.h), and whether the connection holds a read
  // transaction of its own for them (not inside a write transaction, whose reads are one state already).
  int snapshots = 0;
  bool snapshotHeld = false;
  // How this thread's connection waits for another writer.
  WriterWait writerWait;

 private:
  void closeConnection();
  static unsigned long long currentGeneration();
  sqlite3_stmt* prepareInto(sqlite3_stmt*& slot, const std::string& sql);
  sqlite3* db_ = nullptr;
  unsigned long long generation_ = 0;
  // The data set the connection is open on, kept until the connection is closed: its database file's
  // descriptor is not closed before (kept_file.h).
  std::shared_ptr<const StoreInfo> info_;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
  std::unordered_map<const FileDecl*, FileState> files_;
};

ThreadStore& threadStore();
// SET(key, key) whose reading stops after the last record that holds the buffer's first `within` key
// values (NEXT and PREVIOUS then answer "record not available"), with no read of the record beyond.
void setWithin(const Key& key, int within);
// The WHERE term of the file's read condition, its values the parameters from ?firstParam on; "" for none.
std::string conditionTerm(const FileState& fs, std::size_t firstParam);
// Parks one file's cursor (see ThreadStore::parkCursors).
void parkCursor(FileState& fs);
// The conditions of a reading cursor's parts over the table's own column names (see record_reads.cpp), and
// its ORDER BY: the key's components, then the position.
std::vector<std::string> continuationParts(const TableMap& map, const KeyMap* key, bool forward, Pending start, int within);
std::string orderBy(const TableMap& map, const KeyMap* key, bool forward);
// Fills the file's buffer from a statement's row: the position and revision at firstColumn, then the
// columns of the file's read set; the record becomes the file's current one.
void readCurrent(FileState& fs, sqlite3_stmt* stmt, int firstColumn = 0);
// Whether this thread's transaction was rolled back by the database itself after an error (an
// interrupt, an I/O error, out of memory): then 90 is posted, and the caller must not write, since a
// write would be saved on its own, outside the transaction the caller believes is still open.
bool transactionLost(ThreadStore& ts);
// Whether a write must not happen now: the transaction was lost (transactionLost), or the thread reads one
// state of the data set (read_snapshot.h). The refusal is posted.
bool writeRefused(ThreadStore& ts);

// Process-wide: the open data set. Every connection to it keeps it until the connection is closed.
struct StoreInfo {
  std::string dbPath;
  std::string folder;
  std::vector<const FileDecl*> files;
  unsigned long long generation = 0;
  bool formRowsNoted = false;  // the open found the table of the forms' rows (stations.h)
  std::unique_ptr<const KeptFile> file;  // the database file, for the stations' locks
};
std::shared_ptr<const StoreInfo> currentStore();

// What the layers above the store let go of when a data set is closed (or replaced by another opened):
// called with the data set closed, once it is no longer the open one. A few hooks in all, added once
// each (a hook added before is not added again).
using StoreClosedHook = void (*)(const StoreInfo& closed);
void addStoreClosedHook(StoreClosedHook hook);

// Posts the runtime error that matches an SQLite result (constraint 40, busy 32, missing table 2,
// anything else 90 with SQLite's code and text).
void postSqliteError(sqlite3* db, int rc);

// Runs one write (returning an SQLite result) in this thread's turn among the process's writers, waiting
// for the lock until `deadline` (the data set's wait bound from now unless given); SQLITE_BUSY, without
// running it, when the lock does not come in time. Inside a transaction it runs at once.
template <class Write>
int writeInTurn(ThreadStore& ts, Write write, WaitClock::time_point deadline = writeDeadline()) {
  return writeInTurn(ts.transaction, ts.writerWait, deadline, write);
}

}  // namespace rt::store
