// The runtime's record-file statements on this thread's record buffers: CLEAR, OPEN/CLOSE, SET, NEXT,
// PREVIOUS, GET, ADD, PUT, DELETE, RECORDS, POSITION/RESET, the auto-number step and the transaction
// (LOGOUT/COMMIT/ROLLBACK); and for line files (declarations named "*.txt") CREATE, REMOVE, the file name,
// ADD-a-line and NEXT-line. Each statement sets ErrorCode() (errors.h): 0 on success.
//
// Rules kept here, as the runtime does them:
// - A file must be OPENed on the thread before other statements (37 "File Not Open"); OPEN of a file
//   already open gives 52, of a missing table 2.
// - SET(key) positions before the first record in key order (NEXT) or after the last (PREVIOUS);
//   SET(key, key) positions at the buffer's key values now: NEXT reads the first record >= them,
//   PREVIOUS the last record <= them. SET(file) reads in file (record-position) order. Records with equal
//   key values come in the order they were added. Reading steps one prepared statement.
// - NEXT after the last record, or PREVIOUS before the first, gives 33; changing direction continues from
//   the record last read (NEXT then PREVIOUS reads the record before it).
// - ADD, PUT and DELETE outside a transaction are written at once (32 when another writer holds the lock
//   past the wait of write_wait.h). PUT and DELETE act on the record last read or added (33 when none);
//   PUT or DELETE of a record changed since it was read gives 89, of one deleted since 35; a repeated
//   unique key 40; a file guarded for the keepers of its rules, written by none of them, 5
//   (guarded_writes.h); none of them changes anything.
// - LOGOUT(seconds, files) starts a write transaction over the data set (all files move together),
//   waiting up to the seconds for another writer; 32 when it cannot start in time, 56 when one is active.
//   COMMIT or ROLLBACK end it (91 when none is active); a COMMIT that fails rolls back and gives 90.
//   Which wait a transaction takes is the rule of write_wait.h. What the thread has to tell its user while
//   the transaction is open waits for its end (after_transaction.h): COMMIT and ROLLBACK tell it.
//   When the database itself rolled the transaction back after an error (an interrupt, an I/O error),
//   every later write gives 90 and changes nothing until COMMIT (90) or ROLLBACK ends the transaction.
// - POSITION gives the record's position (never 0 for a record), its identity: no other record of the
//   file ever gets it, also after the record was deleted, so a PUT, DELETE or GET by a position kept
//   meets that record or none. RESET(key, position) makes NEXT read that record next in that key's order
//   (35 when it no longer exists). POSITION(key) keeps where the record stands in the key (its key values
//   as read, and its position): RESET(key, that) makes NEXT read from there whatever became of the
//   record meanwhile (changed, re-keyed or deleted), as the records stand now.
// - When a read holds a view of the data set and when it lets it go is the one rule of read_snapshot.h: a
//   cursor stepping through a file holds its view until it reads past its end, is set anew, or the thread
//   waits for its user (it then lets go, keeping where it stood: NEXT and PREVIOUS go on from the record
//   last read); inside a ReadSnapshot every read sees one state. Writes outside a transaction, and LOGOUT,
//   let go of it too: a write always meets the latest records (a PUT over a record another station changed
//   since it was read gives 89).
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/filedecl.h"

namespace rt {

using Position = long long;

// CLEAR(record[, direction]): blanks and zeros; -1 the lowest values, 1 the highest.
void CLEAR(const FileDecl& file, int direction = 0);

void OPEN(const FileDecl& file);
void CLOSE(const FileDecl& file);
bool isOpen(const FileDecl& file);

void SET(const FileDecl& file);
void SET(const Key& key);
void SET(const Key& key, const Key& startFromBuffer);
void NEXT(const FileDecl& file);
void PREVIOUS(const FileDecl& file);

void GET(const Key& key);  // the first record whose key values equal the buffer's (35 when none)
void GET(const FileDecl& file, Position position);

void ADD(const FileDecl& file);
void PUT(const FileDecl& file);
void DELETE(const FileDecl& file);

long long RECORDS(const FileDecl& file);
long long RECORDS(const Key& key);  // records in the key (an optional key leaves blank ones out)

Position POSITION(const FileDecl& file);
void RESET(const Key& key, Position position);
void RESET(const FileDecl& file, Position position);

class RecordAsRead;

// Where the current record stands in a key (see above): kept by a list for each row it shows, so that it
// reads on from a row whatever another station did to the row's record.
class KeyPosition {
 public:
  KeyPosition() = default;
  bool valid() const { return key_.valid(); }
  Position position() const { return position_; }
  bool operator==(const KeyPosition& other) const = default;

 private:
  friend KeyPosition POSITION(const Key& key);
  friend void RESET(const Key& key, const KeyPosition& at);
  friend RecordAsRead recordAsRead(const KeyPosition& at);
  Key key_;
  Position position_ = 0;
  long long revision_ = 0;             // the record's revision when read
  std::vector<unsigned char> record_;  // the record's bytes as read, whose key values it keeps
};
KeyPosition POSITION(const Key& key);
void RESET(const Key& key, const KeyPosition& at);

// A record as this thread read it (or last wrote it): its position, its revision and its bytes. A window
// that shows a record and saves it later keeps it, whatever else its thread reads into the buffer
// meanwhile; makeCurrent then makes it the file's current record again as it was read, so that the next
// PUT or DELETE acts on that record as read: 89 when another station changed it since, 35 when another
// deleted it. (Reading it again before the write would measure the write against the other station's
// record, and write over what the window never read.)
class RecordAsRead {
 public:
  RecordAsRead() = default;
  bool valid() const { return position_ != 0; }
  Position position() const { return position_; }
  // The record's bytes as read (whole: a record read with only some of its fields is not kept).
  const std::vector<unsigned char>& bytes() const { return bytes_; }

 private:
  friend RecordAsRead recordAsRead(const FileDecl& file);
  friend RecordAsRead recordAsRead(const KeyPosition& at);
  friend void makeCurrent(const FileDecl& file, const RecordAsRead& read);
  Position position_ = 0;
  long long revision_ = 0;
  std::vector<unsigned char> bytes_;
};
// The file's current record as read (not valid, 33 posted, when there is none).
RecordAsRead recordAsRead(const FileDecl& file);
// The record as it was read where its position in a key was taken (a list's row as the list showed it),
// so that a PUT or DELETE made on it acts on that record as it stood then (not valid for no position).
RecordAsRead recordAsRead(const KeyPosition& at);
// Makes the record as read the file's current one, the buffer left as it is (33 when `read` is not valid).
void makeCurrent(const FileDecl& file, const RecordAsRead& read);
// The bytes of the file's current record as read (recordAsRead's), where this thread keeps them: no copy, for
// a comparison made before the next statement on the file, which may change them. Empty when the file is
// not open or recordAsRead would give none; no error is posted.
std::span<const unsigned char> bytesAsRead(const FileDecl& file);

// The auto-number step: puts the next number of the file's auto-numbered field into the buffer and
// returns it (0 with an error posted on failure). Numbers are never handed out twice, also across
// threads and processes: each is reserved in the data set when it is given.
long long AUTOINC(const FileDecl& file);

void LOGOUT(int seconds, std::initializer_list<const FileDecl*> files);
// A transaction of one write's own (a record written with what it must keep beside it), waiting for another
// writer as long as a single ADD, PUT or DELETE waits (write_wait.h) rather than a given number of seconds.
void beginWriteTransaction(std::initializer_list<const FileDecl*> files);
// The transaction of a step that changes several records together: LOGOUT with the suite's logout wait
// (write_wait.h, kStepLogoutSeconds). Every such step of the library begins its transaction here.
void beginStepTransaction(std::initializer_list<const FileDecl*> files);
void COMMIT();
void ROLLBACK();
bool inTransaction();
// The station is ending (stopped by a signal) and takes its forms' rows out of the data set on this thread:
// from now on this thread alone writes. Every write and write transaction another thread of the process
// begins afterwards is refused (90, nothing written), so that no record is saved without the rows the
// ending takes away; a transaction begun before goes on to its COMMIT or ROLLBACK, which comes before any
// transaction of this thread can begin. Never turned off but by letEveryThreadWrite (for tests).
void keepWritesToThisThread();
void letEveryThreadWrite();
// A number that changes whenever a record this thread found in the file may have been taken away: at the
// start and the end of each write transaction of this thread, at each PUT, DELETE, CREATE and REMOVE of
// the file it makes, and at each copy, rename or removal of data files it makes (datafiles.h). An ADD takes
// nothing away, nor does a write of another file. Inside one transaction (no other station writes while it
// lasts), what the thread found in the file while the number stays the same is still there.
unsigned long long takenAwaySerial(const FileDecl& file);
// The same for every file at once: it changes whenever that of any file does (a question of one number,
// before the file's own is asked).
unsigned long long takenAwaySerial();

// Bulk loading: dropKeys removes the file's indexes (reading then goes by file order only), BUILD
// builds every key of the file again (40 when the rows repeat a unique key) and gathers the planner's
// statistics of the file. Used inside a LOGOUT so that
// a failure leaves the keys as they were.
void dropKeys(const FileDecl& file);
void BUILD(const FileDecl& file);

// Line files and whole files.
// CREATE: an empty file (line file) or an empty table, replacing what was there.
// REMOVE: deletes the file (line file) or the table; the file must be closed on this thread.
// Both give 5 for a file guarded for the keepers of its rules when none of them makes them
// (guarded_writes.h), and change nothing then.
void CREATE(const FileDecl& file);
void REMOVE(const FileDecl& file);
// The name of a line file on this thread: a relative name lies in the data set's folder. Default: the
// declared file name.
void setName(const FileDecl& file, std::string_view name);
std::string name(const FileDecl& file);

}  // namespace rt
