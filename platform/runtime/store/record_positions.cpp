// Where records stand (statements.h): RECORDS, POSITION and RESET, a record kept as read and made current
// again.
#include <cassert>
#include <stdexcept>

#include "platform/runtime/store/linefile.h"
#include "platform/runtime/store/statement_state.h"
#include "platform/runtime/store/statements.h"

namespace rt {

using namespace store;

namespace {

// The count a "SELECT count(*)" statement gives (0 with the error posted when it gives none).
long long counted(sqlite3_stmt* stmt) {
  if (!stmt) return 0;
  int rc = sqlite3_step(stmt);
  // The count is fetched before the reset, which discards the row and lets the statement's view
  // go.
  long long n = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
  sqlite3_reset(stmt);
  if (rc != SQLITE_ROW) {
    postSqliteError(threadStore().db(), rc);
    return 0;
  }
  clearError();
  return n;
}

}  // namespace

long long RECORDS(const FileDecl& file) {
  FileState* fs = openFile(file);
  if (!fs) return 0;
  if (fs->map->lineFile) return line::records(*fs);
  sqlite3_stmt* stmt = fileStatement(*fs, FileStatements::Count, [&] { return "SELECT count(*) FROM " + sqlQuoted(fs->map->label); });
  return counted(stmt);
}

long long RECORDS(const Key& key) {
  FileState* fs = openFile(*key.file);
  if (!fs) return 0;
  const KeyMap& k = keyMap(*fs, key);
  assert(static_cast<std::size_t>(key.index) < fs->statements.countByKey.size());
  sqlite3_stmt* stmt = threadStore().statement(fs->statements.countByKey[static_cast<std::size_t>(key.index)], [&] {
    // A key with a filter counts only the records that pass it, so its count can be below the
    // file's.
    return "SELECT count(*) FROM " + sqlQuoted(fs->map->label) + (k.filter.empty() ? "" : " WHERE " + k.filter);
  });
  return counted(stmt);
}

// Answers 0 without an error when no record is current, where POSITION(key) posts
// kRecordNotAvailable.
Position POSITION(const FileDecl& file) {
  FileState* fs = openFile(file);
  if (!fs) return 0;
  clearError();
  return fs->current;
}

void RESET(const FileDecl& file, Position position) {
  FileState* fs = openFile(file);
  if (!fs) return;
  // Nothing is read here, so a position whose record is gone is not noticed by this call; -1
  // stands where a key's index would, for file order.
  startSet(*fs, -1, Pending::AtPosition);
  fs->savedPos = position;
  clearError();
}

// The position holds no key values, so the record is read from the table and its values as stored
// now give the place in the key.
void RESET(const Key& key, Position position) {
  FileState* fs = openFile(*key.file);
  if (!fs) return;
  sqlite3_stmt* stmt = threadStore().statement(fs->reading().byPosition, [&] { return selectList(*fs) + " WHERE \"_pos\"=?1"; });
  if (!stmt) return;
  sqlite3_bind_int64(stmt, 1, position);
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW) {
    sqlite3_reset(stmt);
    // A missing record or a failure returns before startSet(), so the reading under way keeps its
    // place.
    return rc == SQLITE_DONE ? postError(kRecordNotFound) : postSqliteError(threadStore().db(), rc);
  }
  startSet(*fs, key.index, Pending::AtPosition);
  for (const KeyPart& p : keyMap(*fs, key).parts)
    fs->saved.push_back(resultValue(stmt, 2 + fs->reading().resultIndex[static_cast<std::size_t>(p.column)]));
  // The values are taken from the row before the reset below ends it.
  fs->savedPos = position;
  sqlite3_reset(stmt);
  clearError();
}

RecordAsRead recordAsRead(const FileDecl& file) {
  RecordAsRead read;
  FileState* fs = openFile(file);
  if (!fs) return read;
  // The kept bytes must be of the layout's full size, or there is no whole record to hand back.
  if (fs->current == 0 || fs->asRead.size() != file.layout.size()) {
    postError(kRecordNotAvailable);
    return read;
  }
  read.position_ = fs->current;
  read.revision_ = fs->currentRev;
  read.bytes_ = fs->asRead;
  clearError();
  return read;
}

// Works from the saved position alone: it opens no file and leaves the error code as it was. An
// invalid position or position 0 gives an empty RecordAsRead.
RecordAsRead recordAsRead(const KeyPosition& at) {
  RecordAsRead read;
  if (!at.valid() || at.position_ == 0) return read;
  read.position_ = at.position_;
  read.revision_ = at.revision_;
  read.bytes_ = at.record_;
  return read;
}

// Neither opens the file nor touches the error code. The span looks into the thread's own state,
// so it must be copied if it is to outlast the next read or makeCurrent().
std::span<const unsigned char> bytesAsRead(const FileDecl& file) {
  const FileState& fs = threadStore().file(file);
  if (!fs.open || fs.current == 0 || fs.asRead.size() != file.layout.size()) return {};
  return fs.asRead;
}

void makeCurrent(const FileDecl& file, const RecordAsRead& read) {
  FileState* fs = openFile(file);
  if (!fs) return;
  if (!read.valid() || read.bytes_.size() != file.layout.size()) return postError(kRecordNotAvailable);
  // Position, revision and bytes change together, since they describe one reading of one record.
  // The table is not read again and the record buffer is not filled; that is left to the caller.
  fs->current = read.position_;
  fs->currentRev = read.revision_;
  fs->asRead = read.bytes_;
  clearError();
}

KeyPosition POSITION(const Key& key) {
  KeyPosition at;
  FileState* fs = openFile(*key.file);
  if (!fs) return at;
  if (fs->current == 0) {
    postError(kRecordNotAvailable);
    return at;
  }
  keyMap(*fs, key);  // a key of the file
  at.key_ = key;
  at.position_ = fs->current;
  at.revision_ = fs->currentRev;
  // The key values as the record was read: the buffer may hold changes not written.
  const auto* record = static_cast<const unsigned char*>(key.file->buffer());
  const std::size_t size = key.file->layout.size();
  // Without kept bytes of the right size, the buffer as it stands now is copied instead.
  if (fs->asRead.size() == size) at.record_ = fs->asRead;
  else at.record_.assign(record, record + size);
  clearError();
  return at;
}

void RESET(const Key& key, const KeyPosition& at) {
  FileState* fs = openFile(*key.file);
  if (!fs) return;
  // Checked before startSet(), so a reading under way is undisturbed by the throw. A KeyPosition
  // from a failed POSITION has no record bytes and is turned away here too.
  if (!(at.key_ == key) || at.record_.size() != key.file->layout.size()) throw std::invalid_argument("RESET from a position in another key");
  startSet(*fs, key.index, Pending::AtPosition);
  // The key values come from the saved record, not the table, so the place can be found even if
  // the record was deleted or re-keyed since.
  for (const KeyPart& p : keyMap(*fs, key).parts) fs->saved.push_back(columnValue(fs->map->columns[static_cast<std::size_t>(p.column)], at.record_.data()));
  fs->savedPos = at.position_;
  clearError();
}

}  // namespace rt
