// Internal: what the files of the record-file statements (statements.h) share: a data file's state on this
// thread as a statement finds it (open or not), the start of a reading, the record kept as read, and the
// file's prepared statements.
#pragma once
#include <sqlite3.h>

#include <functional>
#include <string>

#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/thread_store.h"

namespace rt::store {

// The state of an open table file on this thread; nullptr (37 posted) when it is not open.
FileState* openFile(const FileDecl& f);

// The reading statements' columns: the position, the revision and the fields of the file's read set.
std::string selectList(const FileState& fs);

// The key the file is read in (nullptr: file order), and a key of the file given to a statement.
const KeyMap* keyOfState(const FileState& fs);
const KeyMap& keyMap(const FileState& fs, const Key& key);

// The reading cursor let go; a reading started anew in `key` (-1 file order) from `pending`.
void resetCursor(FileState& fs);
void startSet(FileState& fs, int key, Pending pending);

// Keeps the buffer as the current record now stands in the data set.
void keepAsRead(FileState& fs);

// Runs a write statement in this thread's turn; returns the SQLite result.
int runWrite(sqlite3_stmt* stmt);
// The same for one that returns rows (RETURNING), `row` taking each in turn; SQLITE_DONE when it ran whole.
int runWriteReturning(sqlite3_stmt* stmt, const std::function<void(sqlite3_stmt*)>& row);

// The file's statement `which`, made from the text once per connection.
template <class MakeText>
sqlite3_stmt* fileStatement(FileState& fs, FileStatements::Fixed which, MakeText makeText) {
  return threadStore().statement(fs.statements.fixed[which], makeText);
}

}  // namespace rt::store
