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
//   PUT over a record changed or removed since it was read gives 89; a repeated unique key 40, no change.
// - LOGOUT(seconds, files) starts a write transaction over the data set (all files move together),
//   waiting up to the seconds for another writer; 32 when it cannot start in time, 56 when one is active.
//   COMMIT or ROLLBACK end it (91 when none is active); a COMMIT that fails rolls back and gives 90.
//   When the database itself rolled the transaction back after an error (an interrupt, an I/O error),
//   every later write gives 90 and changes nothing until COMMIT (90) or ROLLBACK ends the transaction.
// - POSITION gives the record's position (never 0 for a record); RESET(key, position) makes NEXT read
//   that record next in that key's order (35 when it no longer exists).
// - Reading sees the data set as it stood when the thread's reading began: a cursor stepping through a
//   file holds that view (and every read of the thread shares it) until it reads past its end or is set
//   anew. Before the thread waits for its user (user_wait.h: a window's next event, a dialog's answer)
//   every cursor of the thread lets go of it, keeping where it stood (NEXT and PREVIOUS go on from the
//   record last read), so that no read outlives the event that made it: what the user does next reads
//   what other stations committed meanwhile, and a station that sits on a window holds up no other's
//   folding of the write-ahead log into the data set. Writes outside a transaction, and LOGOUT, let go of
//   it too: a write always meets the latest records (a PUT over a record another station changed since it
//   was read gives 89).
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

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

// The auto-number step: puts the next number of the file's auto-numbered field into the buffer and
// returns it (0 with an error posted on failure). Numbers are never handed out twice, also across
// threads and processes: each is reserved in the data set when it is given.
long long AUTOINC(const FileDecl& file);

void LOGOUT(int seconds, std::initializer_list<const FileDecl*> files);
void COMMIT();
void ROLLBACK();
bool inTransaction();

// Bulk loading: dropKeys removes the file's indexes (reading then goes by file order only), BUILD
// builds every key of the file again (40 when the rows repeat a unique key) and gathers the planner's
// statistics of the file. Used inside a LOGOUT so that
// a failure leaves the keys as they were.
void dropKeys(const FileDecl& file);
void BUILD(const FileDecl& file);

// Line files and whole files.
// CREATE: an empty file (line file) or an empty table, replacing what was there.
void CREATE(const FileDecl& file);
// REMOVE: deletes the file (line file) or the table; the file must be closed on this thread.
void REMOVE(const FileDecl& file);
// The name of a line file on this thread: a relative name lies in the data set's folder. Default: the
// declared file name.
void setName(const FileDecl& file, std::string_view name);
std::string name(const FileDecl& file);

}  // namespace rt
