// Reading another company's data set through a connection that only reads and creates no file there.
#include "platform/runtime/store/other_dataset.h"

#include <sys/stat.h>

#include <vector>

#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/schema.h"
#include "platform/runtime/store/store.h"

namespace rt {

namespace {

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Outputs are set only for a regular file, and the time is in nanoseconds: 2 s and 5 ns give
// 2000000005.
bool fileStamp(const std::string& path, long long& size, long long& modified) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  size = static_cast<long long>(st.st_size);
  modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return true;
}

// A path as an SQLite URI path: the characters with a meaning in a URI are escaped.
std::string uriPath(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned, a byte from 0x80 up stays positive, so both its halves index hex within 0 to
  // 15.
  for (unsigned char c : path) {
    // The limits take in control characters, the blank and non-ASCII bytes: a blank (0x20) becomes
    // "%20", the byte 0xC3 "%C3". A '/' passes as it is and goes on parting folders.
    if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7F) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The extension "exp" gives the label followed by "$exp"; "tps" or none gives the label alone.
std::string tableName(const rt::FileDecl& file, std::string_view extension) {
  const std::string& label = store::tableMap(file).label;
  return extension.empty() || extension == "tps" ? label : label + "$" + std::string(extension);
}

}  // namespace

OtherDataSet::~OtherDataSet() { close(); }

void OtherDataSet::close() {
  if (db_) {
    // Ends a transaction left open by holdSnapshot() while the handle can still be used.
    releaseSnapshot();
    sqlite3_close_v2(db_);
  }
  db_ = nullptr;
}

Status OtherDataSet::open(const std::string& rawFolder) {
  // Whatever was open goes first, so a refused open never leaves the earlier data set readable.
  close();
  std::string folder = rawFolder;
  for (char& c : folder)
    if (c == '\\') c = '/';
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  folder_ = folder;
  // An empty folder would otherwise turn into "/company.db", a file at the root.
  if (folder.empty()) return Status::refused(std::string(kNoDataSet));
  return openDatabase(folder + "/company.db", "The company data set in " + folder, std::string(kNoDataSet));
}

Status OtherDataSet::openFile(const std::string& path) {
  close();
  // A single file belongs to no company folder, so folder() answers empty after this.
  folder_.clear();
  return openDatabase(path, "The file " + path, "The file " + path + " holds no data of this system.");
}

Status OtherDataSet::openDatabase(const std::string& dbPath, const std::string& named, std::string notData) {
  dbPath_ = dbPath;
  // The stamp is taken before the connection opens, so that a change made between the two shows in
  // changedSinceOpen().
  if (!fileStamp(dbPath_, size_, modified_)) return Status::refused(std::move(notData));

  // A data set in use is read through its own -wal and -shm as one more reader; one not in use as an
  // immutable file, so that SQLite makes neither companion in a folder that is not ours.
  const bool wal = exists(dbPath_ + "-wal"), shm = exists(dbPath_ + "-shm");
  if (wal && !shm)
    return Status::refused(named + " was not closed properly by the last program that used it: open that company once, then try again.");
  // The "-wal" alone decides: a "-shm" without it still counts as a data set not in use.
  immutable_ = !wal;
  const std::string uri = "file:" + uriPath(dbPath_) + (immutable_ ? "?mode=ro&immutable=1" : "?mode=ro");
  // NOMUTEX leaves out the connection's own lock, so one OtherDataSet must not be used by two
  // threads at once.
  const int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails, and it has to be closed. The message
    // therefore comes from rc, not from the handle.
    close();
    return Status::refused(named + " cannot be read (" + std::string(sqlite3_errstr(rc)) + ").");
  }
  // A read that meets a lock keeps trying for up to 5 seconds before it fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  // Only a company data set of this system: its mark.
  bool marked = false;
  sqlite3_stmt* stmt = nullptr;
  int prc = sqlite3_prepare_v2(db_, "SELECT value FROM _kesm2 WHERE key='format'", -1, &stmt, nullptr);
  int src = SQLITE_DONE;
  // The step is taken only on a prepared statement; after a failed prepare, src keeps its first
  // value and the reason comes from the connection below.
  if (prc == SQLITE_OK && (src = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* v = sqlite3_column_text(stmt, 0);
    marked = v && std::string_view(reinterpret_cast<const char*>(v)) == kStoreFormat;
  }
  sqlite3_finalize(stmt);
  if (!marked) {
    const int why = prc != SQLITE_OK ? sqlite3_errcode(db_) : src;
    // A file without the mark's table is no data set; anything else (locked, damaged) is said as it is.
    Status refusal = Status::refused(std::move(notData));
    // SQLITE_ERROR is what preparing gives when the table is missing, DONE means the table has no
    // format row, and ROW a format other than kStoreFormat. These keep the notData refusal; a code
    // such as SQLITE_BUSY gets SQLite's own text, fetched before close() drops the handle.
    if (why != SQLITE_ERROR && why != SQLITE_DONE && why != SQLITE_ROW && why != SQLITE_OK)
      refusal = Status::refused(named + " cannot be read (" + std::string(sqlite3_errmsg(db_)) + ").");
    close();
    return refusal;
  }
  return Status::success();
}

bool OtherDataSet::hasTable(const std::string& name) {
  if (!db_) return false;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1", -1, &stmt, nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  const bool found = sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_finalize(stmt);
  return found;
}

bool OtherDataSet::hasFile(const rt::FileDecl& file, std::string_view extension) {
  return hasTable(tableName(file, extension));
}

// The connection's message describes its latest failure, so this is to be called before anything
// else runs on db_; rc serves only when there is no connection.
Status OtherDataSet::failure(const rt::FileDecl& file, int rc) {
  return Status::failure(kFileSystemError, errorText(kFileSystemError) + " Reading " + fileDisplayName(file) + " (" +
                                               (db_ ? std::string(sqlite3_errmsg(db_)) : std::string(sqlite3_errstr(rc))) + ")");
}

// An immutable connection takes no locks and does not look for changes, so size and time are
// compared with those from opening. A file that has gone fails too. With a "-wal", SQLite's own
// read view keeps a statement consistent.
Status OtherDataSet::changedSinceOpen(const rt::FileDecl& file) {
  if (!immutable_) return Status::success();
  long long size = 0, modified = 0;
  if (fileStamp(dbPath_, size, modified) && size == size_ && modified == modified_) return Status::success();
  return Status::failure(kRecordChanged, errorText(kRecordChanged) + " Reading " + fileDisplayName(file) +
                                             ": the other company's data set changed while it was read. Please try again.");
}

// Builds one SELECT from the file's map and hands over the rows as they come. The check for a
// changed file follows the last row, so a caller must discard what take() received when the answer
// is a failure. `from` is not touched when no key part is bound, as with prefix 0 or an empty key.
Status OtherDataSet::read(const rt::FileDecl& file, std::string_view extension, std::string_view key,
                               int prefix, const void* from, const std::function<void(const void* record)>& take) {
  if (!db_) return Status::failure(kFileNotOpen, errorText(kFileNotOpen) + " Reading " + fileDisplayName(file));
  const std::string table = tableName(file, extension);
  if (!hasTable(table)) return Status::success();  // a data set without the file: no records
  const store::TableMap& map = store::tableMap(file);

  // The columns the table has; the others are read as their cleared values.
  std::vector<std::string> have;
  {
    sqlite3_stmt* info = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info(?1)", -1, &info, nullptr);
    if (rc != SQLITE_OK) return failure(file, rc);
    sqlite3_bind_text(info, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) have.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) return failure(file, rc);
  }
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < map.columns.size(); ++i) {
    const store::Column& c = map.columns[i];
    bool present = false;
    for (const std::string& h : have) present = present || h == c.name;
    // A missing column is replaced by its default in the same place, because readRow() counts
    // results by position: with columns A, B, C and a table lacking B, the list is A, B's default,
    // C.
    sql += (i ? "," : "") + (present ? store::sqlQuoted(c.name) : c.defaultValue);
  }
  sql += " FROM " + store::sqlQuoted(table);

  const store::KeyMap* k = nullptr;
  if (!key.empty())
    for (const store::KeyMap& candidate : map.keys)
      if (candidate.name == key) k = &candidate;
  // An unknown key name fails here instead of quietly reading in file order.
  if (!key.empty() && !k)
    return Status::failure(kInvalidRecordDeclaration, errorText(kInvalidRecordDeclaration) + " Reading " + fileDisplayName(file));
  std::vector<const store::Column*> bound;
  if (k) {
    std::string where;
    // A prefix beyond the number of parts stops at the last one, and 0 gives no WHERE. Prefix 2 of
    // a three-part key gives two tests, on ?1 and ?2.
    for (std::size_t i = 0; i < k->parts.size() && static_cast<int>(i) < prefix; ++i) {
      const store::KeyPart& part = k->parts[i];
      const store::Column& column = map.columns[static_cast<std::size_t>(part.column)];
      where += std::string(where.empty() ? " WHERE " : " AND ") + store::sqlQuoted(column.name) +
               (part.noCase ? " COLLATE NOCASE" : "") + "=?" + std::to_string(bound.size() + 1);
      // Pushed after its number was taken from the size, so bound[0] belongs to ?1, bound[1] to
      // ?2.
      bound.push_back(&column);
    }
    sql += where + " ORDER BY ";
    for (const store::KeyPart& part : k->parts) sql += store::orderTerm(map, part, false) + ", ";
    // Records with equal keys come in the order of _pos, so the sequence is the same on each read.
    sql += "_pos";
  } else {
    sql += " ORDER BY _pos";
  }

  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return failure(file, rc);
  for (std::size_t i = 0; i < bound.size(); ++i) store::bindColumn(*bound[i], stmt, static_cast<int>(i + 1), from);
  // Units of max_align_t align the buffer for whatever field type the layout holds, and the extra
  // one covers the remainder: with units of 32 bytes, a 100-byte layout gets 4, that is 128 bytes.
  std::vector<std::max_align_t> record(file.layout.size() / sizeof(std::max_align_t) + 1);
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    // One buffer serves all rows, so it is cleared before each, and take() must copy what it wants
    // to keep.
    store::clearRecord(map, record.data());
    store::readRow(map, stmt, 0, record.data());
    take(record.data());
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return failure(file, rc);
  return changedSinceOpen(file);
}

void OtherDataSet::holdSnapshot() {
  // Autocommit is off inside a transaction, so a second hold does nothing and holds do not nest:
  // one release ends them. BEGIN itself fixes no view; the first read after it does.
  if (db_ && sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
}

void OtherDataSet::releaseSnapshot() {
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

}  // namespace rt
