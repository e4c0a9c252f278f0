// The stations of the open data set, each holding its byte of the database file, and the rows their forms
// noted (stations.h).
#include "platform/runtime/store/stations.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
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

// This process's station on the open data set.
struct Station {
  std::mutex mutex;
  std::shared_ptr<const StoreInfo> dataSet;  // the data set the number was given in (nullptr: none)
  long long number = 0;
  int olderLockFile = -1;  // the older stations' lock file, where the station holds its byte too (-1: none)
};
Station& station() {
  static Station s;
  return s;
}

// The lock file of the stations of the version before (stations.h).
std::string olderLockFileOf(const std::string& dbPath) {
  return std::filesystem::path(dbPath).replace_extension(".stations").string();
}

// A station's byte, as an open file description's lock: a lock of one description conflicts with that of
// any other, in this process or another (and with no lock SQLite takes, on bytes of its own).
struct flock stationByte(long long at, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(at);
  lock.l_len = 1;
  return lock;
}

// Whether another open file description holds the byte; alive (false) when that cannot be asked.
bool byteFree(int fd, long long at) {
  struct flock lock = stationByte(at, F_WRLCK);
  return fd >= 0 && ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type == F_UNLCK;
}

// The older stations' lock file opened, when it is there as they made it (a file); -1 else. Not made, and
// never waited for (a FIFO put in its place).
int openOlderLockFile(const std::string& dbPath, int mode) {
  const int fd = ::open(olderLockFileOf(dbPath).c_str(), mode | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// This station's byte held in the older stations' lock file too, where it is there and can be locked, so
// that they take this station as alive; -1 when it is not (nothing is refused for it).
int holdInOlderLockFile(const std::string& dbPath, long long number) {
  const int fd = openOlderLockFile(dbPath, O_RDWR);
  if (fd < 0) return -1;
  struct flock lock = stationByte(number, F_WRLCK);
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return fd;
  ::close(fd);  // the description's only descriptor: none of its locks stays
  return -1;
}

// Whether a station of the version before has ended, as its lock file says: a file that is not there says
// that no station of theirs holds a lock (as they read it themselves); one that cannot be asked, nothing.
bool olderStationEnded(const std::string& dbPath, long long number) {
  const int fd = openOlderLockFile(dbPath, O_RDONLY);
  if (fd < 0) return errno == ENOENT;
  const bool ended = byteFree(fd, number);
  ::close(fd);  // this process holds no lock of its own through it
  return ended;
}

// The station lets its number go with the data set it was given in, closed.
void leaveStation(const StoreInfo& closed) {
  Station& s = station();
  std::lock_guard guard(s.mutex);
  if (s.dataSet.get() != &closed) return;
  if (closed.file && closed.file->fd() >= 0) {
    struct flock lock = stationByte(kStationBytes + s.number, F_UNLCK);
    ::fcntl(closed.file->fd(), F_OFD_SETLK, &lock);
  }
  if (s.olderLockFile >= 0) ::close(s.olderLockFile);
  s.olderLockFile = -1;
  s.number = 0;
  s.dataSet.reset();
}

// The refusal of a station that cannot lock its byte.
void postUnlocked(const std::string& dbPath, int error) {
  postFileSystemError(error, "this station's lock on " + dbPath + ": " + std::strerror(error));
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
  const auto info = currentStore();
  Station& s = station();
  std::lock_guard guard(s.mutex);
  return info && s.dataSet == info ? s.number : 0;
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
  static const bool hooked = (addStoreClosedHook(&leaveStation), true);
  (void)hooked;
  const auto info = currentStore();
  if (!info) {
    postError(kFileNotOpen);
    return 0;
  }
  Station& s = station();
  {
    std::lock_guard guard(s.mutex);
    // One station for the process on the data set open: the data set closed before let its number go.
    assert(s.number == 0 || s.dataSet == info);
    if (s.number != 0 && s.dataSet == info) return s.number;
  }
  // A file this process may only read takes no write from it either.
  const int fd = info->file ? info->file->fd() : -1;
  if (fd < 0 || !info->file->writable()) {
    postUnlocked(info->dbPath, fd < 0 && info->file ? info->file->error() : EACCES);
    return 0;
  }
  // The number is taken without holding the station: another thread of this process may hold the data
  // set's write lock and wait for the station meanwhile. A number taken in a transaction that was then
  // rolled back may be given again, to a station that finds its byte held: it takes the next one.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const long long taken = nextSeriesNumber("_stations");
    if (taken == 0) return 0;
    const long long number = kThisVersionsStations + taken;
    std::lock_guard guard(s.mutex);
    if (s.number != 0 && s.dataSet == info) return s.number;  // another thread of this process registered it meanwhile
    // Closed meanwhile: its closing let go of no number, nor would it of one taken now.
    if (currentStore() != info) {
      postError(kFileNotOpen);
      return 0;
    }
    struct flock lock = stationByte(kStationBytes + number, F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) {
      assert(number != 0);
      s.dataSet = info;
      s.number = number;
      s.olderLockFile = holdInOlderLockFile(info->dbPath, number);
      return number;
    }
    if (errno != EAGAIN && errno != EACCES) {
      postUnlocked(info->dbPath, errno);
      return 0;
    }
  }
  postUnlocked(info->dbPath, EAGAIN);
  return 0;
}

bool stationEnded(long long number) {
  const auto info = currentStore();
  if (!info) return false;
  {
    Station& s = station();
    std::lock_guard guard(s.mutex);
    if (s.dataSet == info && number == s.number) return false;
  }
  if (number < kThisVersionsStations) return olderStationEnded(info->dbPath, number);
  return byteFree(info->file ? info->file->fd() : -1, kStationBytes + number);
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

namespace {

// Every row noted, by station; empty with the error posted when they cannot be read.
std::vector<NotedFormRow> everyNotedRow() {
  std::vector<NotedFormRow> rows;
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
  return rows;
}

}  // namespace

std::vector<NotedFormRow> formRowsOfEndedStations() {
  // Only where the open found notes (the table is made by the first note).
  const auto info = currentStore();
  if (!info) {
    postError(kFileNotOpen);
    return {};
  }
  clearError();
  if (!info->formRowsNoted) return {};
  std::vector<NotedFormRow> rows = everyNotedRow();
  // Whether a station has ended is asked once per station, after the read (no lock is asked while the
  // statement holds the data set).
  std::vector<NotedFormRow> ended;
  long long asked = 0;
  bool askedEnded = false;
  for (const NotedFormRow& row : rows) {
    if (row.station != asked) {
      asked = row.station;
      askedEnded = stationEnded(row.station);
    }
    if (askedEnded) ended.push_back(row);
  }
  return ended;
}

std::vector<NotedFormRow> formRowsOfThisStation() {
  if (!currentStore()) {
    postError(kFileNotOpen);
    return {};
  }
  clearError();
  // None before the station noted one.
  const long long mine = thisStationIfRegistered();
  if (mine == 0) return {};
  std::vector<NotedFormRow> rows = everyNotedRow();
  std::erase_if(rows, [mine](const NotedFormRow& row) { return row.station != mine; });
  return rows;
}

}  // namespace rt
