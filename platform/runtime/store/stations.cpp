// The stations of the open data set and the rows their forms noted (stations.h).
#include "platform/runtime/store/stations.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/schema.h"
#include "platform/runtime/store/statement_state.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/store/thread_store.h"

namespace rt {

using namespace store;

namespace {

// This process's lock file of the open data set, and its station there.
struct Station {
  std::mutex mutex;
  unsigned long long generation = 0;  // the data set they belong to
  int fd = -1;
  long long number = 0;
};
Station& station() {
  static Station s;
  return s;
}

std::string lockFileOf(const std::string& dbPath) {
  return std::filesystem::path(dbPath).replace_extension(".stations").string();
}

// The lock file of the data set open now, opened (and made when `make`) on first use; the station forgotten
// when the data set changed. -1 when it cannot be opened (errno set).
int lockFile(Station& s, bool make) {
  const auto info = currentStore();
  if (!info) {
    errno = ENOENT;
    return -1;
  }
  if (s.generation != info->generation) {
    if (s.fd >= 0) ::close(s.fd);  // the locks of the data set closed go with it
    s.fd = -1;
    s.number = 0;
    s.generation = info->generation;
  }
  if (s.fd < 0) {
    const std::string path = lockFileOf(info->dbPath);
    s.fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (make ? O_CREAT | O_EXCL : 0), 0666);
    if (s.fd < 0 && make && errno == EEXIST) s.fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    else if (s.fd >= 0 && make) {
      // Made here: every station that may write the data set may lock in it too.
      struct stat db {};
      if (::stat(info->dbPath.c_str(), &db) == 0) ::fchmod(s.fd, db.st_mode & 0666);
    }
  }
  return s.fd;
}

// The byte of a station, as an open file description's lock: a lock of this process's own description
// conflicts with that of any other, in this process or another.
struct flock stationByte(long long number, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(number);
  lock.l_len = 1;
  return lock;
}

// One statement on this thread's connection, its parameters bound by `bind`, stepped once in this thread's
// turn among the writers; `row` takes a result row. False with the error posted when it failed.
template <class Bind, class Row>
bool writeStep(const std::string& sql, Bind bind, Row row) {
  ThreadStore& ts = threadStore();
  if (writeRefused(ts)) return false;
  sqlite3_stmt* stmt = ts.prepare(sql);
  if (!stmt) {
    if (ErrorCode() == 0) postError(kFileNotOpen);
    return false;
  }
  bind(stmt);
  const int rc = store::runWriteReturning(stmt, row);
  if (rc != SQLITE_DONE) {
    postSqliteError(ts.db(), rc);
    return false;
  }
  clearError();
  return true;
}

// A statement over the notes, prepared on this thread's connection; nullptr when there is none to read (the
// data set has no notes table yet: no error) or it cannot be prepared (the error posted).
sqlite3_stmt* notesStatement(ThreadStore& ts, const std::string& sql) {
  sqlite3* db = ts.db();
  if (!db) {
    postError(kFileNotOpen);
    return nullptr;
  }
  sqlite3_stmt* check = ts.prepare("SELECT 1 FROM sqlite_schema WHERE name='_formrows'");
  if (!check) return nullptr;
  const int rc = sqlite3_step(check);
  sqlite3_reset(check);
  if (rc == SQLITE_DONE) {
    clearError();
    return nullptr;
  }
  if (rc != SQLITE_ROW) {
    postSqliteError(db, rc);
    return nullptr;
  }
  sqlite3_stmt* stmt = ts.prepare(sql);
  if (!stmt && ErrorCode() == 0) postError(kFileNotOpen);
  return stmt;
}

}  // namespace

long long thisStationIfRegistered() {
  Station& s = station();
  std::lock_guard guard(s.mutex);
  const auto info = currentStore();
  return info && s.generation == info->generation ? s.number : 0;
}

long long nextSeriesNumber(std::string_view series) {
  long long value = 0;
  const bool done = writeStep(
      "INSERT INTO _autonum(tbl,last) VALUES(?1,1) ON CONFLICT(tbl) DO UPDATE SET last=last+1 RETURNING last",
      [series](sqlite3_stmt* stmt) {
        sqlite3_bind_text(stmt, 1, series.data(), static_cast<int>(series.size()), SQLITE_TRANSIENT);
      },
      [&value](sqlite3_stmt* stmt) { value = sqlite3_column_int64(stmt, 0); });
  return done ? value : 0;
}

long long thisStation() {
  Station& s = station();
  {
    std::lock_guard guard(s.mutex);
    if (lockFile(s, true) < 0) {
      postFileSystemError(errno, std::string("the stations' lock file: ") + std::strerror(errno));
      return 0;
    }
    if (s.number != 0) return s.number;
  }
  // The number is taken without holding the station: another thread of this process may hold the data
  // set's write lock and wait for the station meanwhile. A number taken in a transaction that was then
  // rolled back may be given again, to a station that finds its byte held: it takes the next one.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const long long number = nextSeriesNumber("_stations");
    if (number == 0) return 0;
    std::lock_guard guard(s.mutex);
    if (s.number != 0) return s.number;  // another thread of this process registered it meanwhile
    if (lockFile(s, true) < 0) break;
    struct flock lock = stationByte(number, F_WRLCK);
    if (::fcntl(s.fd, F_OFD_SETLK, &lock) == 0) {
      s.number = number;
      return number;
    }
    if (errno != EAGAIN && errno != EACCES) break;
  }
  postFileSystemError(errno, std::string("the stations' lock file: ") + std::strerror(errno));
  return 0;
}

void leaveStation() {
  Station& s = station();
  std::lock_guard guard(s.mutex);
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
  s.number = 0;
  s.generation = 0;
}

bool stationEnded(long long number) {
  Station& s = station();
  std::lock_guard guard(s.mutex);
  if (lockFile(s, false) < 0) return errno == ENOENT;  // none: no station ever took a lock
  if (number == s.number) return false;
  struct flock lock = stationByte(number, F_WRLCK);
  if (::fcntl(s.fd, F_OFD_GETLK, &lock) != 0) return false;  // unknown: taken as alive, its rows kept
  return lock.l_type == F_UNLCK;
}

void noteFormRow(const FileDecl& file, Position position, FormRowKind kind) {
  const long long number = thisStation();
  if (number == 0) return;
  // The table is made by the first note, in the note's transaction (a no-op once it is there).
  if (!writeStep(std::string(kCreateFormRowsTable), [](sqlite3_stmt*) {}, [](sqlite3_stmt*) {})) return;
  const std::string& table = tableMap(file).label;
  writeStep(
      "INSERT OR REPLACE INTO _formrows(tbl,pos,station,kind) VALUES(?1,?2,?3,?4)",
      [&](sqlite3_stmt* stmt) {
        sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(stmt, 2, position);
        sqlite3_bind_int64(stmt, 3, number);
        sqlite3_bind_int(stmt, 4, static_cast<int>(kind));
      },
      [](sqlite3_stmt*) {});
}

void forgetFormRow(const FileDecl& file, Position position) {
  const std::string& table = tableMap(file).label;
  writeStep(
      "DELETE FROM _formrows WHERE tbl=?1 AND pos=?2",
      [&](sqlite3_stmt* stmt) {
        sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(stmt, 2, position);
      },
      [](sqlite3_stmt*) {});
}

bool formRowNoted(const FileDecl& file, Position position, long long station) {
  const long long by = station != 0 ? station : thisStationIfRegistered();
  if (by == 0) return false;
  ThreadStore& ts = threadStore();
  sqlite3_stmt* stmt = notesStatement(ts, "SELECT station FROM _formrows WHERE tbl=?1 AND pos=?2");
  if (!stmt) return false;
  const std::string& table = tableMap(file).label;
  sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(stmt, 2, position);
  const int rc = sqlite3_step(stmt);
  const bool noted = rc == SQLITE_ROW && sqlite3_column_int64(stmt, 0) == by;
  sqlite3_reset(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    postSqliteError(ts.db(), rc);
    return false;
  }
  clearError();
  return noted;
}

std::vector<NotedFormRow> notedFormRows(bool ended) {
  std::vector<NotedFormRow> rows;
  // This station's rows only once it noted one; the ended stations' only where the open found notes (the
  // table is made by the first note).
  const auto info = currentStore();
  if (!info) {
    postError(kFileNotOpen);
    return rows;
  }
  clearError();
  if (ended ? !info->formRowsNoted : thisStationIfRegistered() == 0) return rows;
  ThreadStore& ts = threadStore();
  sqlite3_stmt* stmt = notesStatement(ts, "SELECT tbl,pos,station,kind FROM _formrows ORDER BY station,tbl,pos");
  if (!stmt) return rows;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* table = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const FileDecl* file = table ? storeFile(table) : nullptr;
    if (!file) continue;
    rows.push_back({file, sqlite3_column_int64(stmt, 1), static_cast<FormRowKind>(sqlite3_column_int(stmt, 3)),
                    sqlite3_column_int64(stmt, 2)});
  }
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) {
    postSqliteError(ts.db(), rc);
    return {};
  }
  clearError();
  // Whether a station has ended is asked once per station, after the read (the lock file is not read while
  // the statement holds the data set).
  std::vector<NotedFormRow> chosen;
  long long asked = 0;
  bool askedEnded = false;
  for (const NotedFormRow& row : rows) {
    if (row.station != asked) {
      asked = row.station;
      askedEnded = stationEnded(row.station);
    }
    const bool mine = row.station == thisStationIfRegistered();
    if (ended ? askedEnded && !mine : mine) chosen.push_back(row);
  }
  return chosen;
}

}  // namespace rt
