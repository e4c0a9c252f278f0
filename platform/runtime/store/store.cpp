// Opening, creating and upgrading the data set; per-thread connections and statement caches.
#include "platform/runtime/store/store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "platform/runtime/core/user_wait.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/open_checks.h"
#include "platform/runtime/store/thread_store.h"

namespace rt {

namespace store {

namespace {

std::mutex storeMutex;
std::shared_ptr<const StoreInfo> openStoreInfo;
unsigned long long nextGeneration = 1;
// The generation of the open data set (0 when none): lets a thread see without locking that its
// connection is still the right one.
std::atomic<unsigned long long> openGeneration{0};


std::string folderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A setup connection that is closed whatever happens.
struct SetupConnection {
  sqlite3* db = nullptr;
  WriterWait wait;
  ~SetupConnection() { sqlite3_close_v2(db); }
};

void configure(sqlite3* db, WriterWait& wait) {
  waitForWriters(db, wait);
  sqlite3_extended_result_codes(db, 1);
  // Durable commits (a committed write survives a power cut); a page cache and memory map large enough
  // for ledger-sized files; the write-ahead log cut back to 64 MB after a large transaction. (ANALYZE
  // reads each index whole: a sample of the first entries would take a column of a dozen values for a
  // nearly unique one.)
  sqlite3_exec(db, "PRAGMA synchronous=FULL; PRAGMA cache_size=-65536; PRAGMA mmap_size=1073741824; PRAGMA journal_size_limit=67108864",
               nullptr, nullptr, nullptr);
}

// SQLite's text for a failure, with the system's own when it gave one ("unable to open database file:
// Permission denied").
std::string causeOf(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  int sys = db ? sqlite3_system_errno(db) : 0;
  if (sys != 0) text += std::string(": ") + std::strerror(sys);
  return text;
}

// The tables of the database: the first read of the file, where a file that is no database, or cannot be
// read or written where it lies, fails.
std::vector<std::string> tablesOf(sqlite3* db, const std::string& dbPath) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table'", -1, &stmt, nullptr);
  std::vector<std::string> tables;
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  std::string cause = rc == SQLITE_DONE ? "" : causeOf(db, rc);
  sqlite3_finalize(stmt);
  if (rc == SQLITE_DONE) return tables;
  if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT)
    throw StoreOpenError(dbPath + " is damaged or not a company data set (" + cause + ")");
  // The write-ahead log and its index are made beside the file: a folder that cannot be written fails the
  // first read, and SQLite's own words would name another cause.
  const std::string folder = folderOf(dbPath);
  if (::access(folder.c_str(), W_OK) != 0)
    throw StoreOpenError("cannot open " + dbPath + " (the data folder " + folder + " cannot be written: " +
                         std::strerror(errno) + ")");
  throw StoreOpenError("cannot open " + dbPath + " (" + cause + ")");
}

// Gathers the planner's statistics of the tables that hold rows (a table analyzed while empty would
// mislead the planner once it fills).
void analyzeFilledTables(sqlite3* db, const std::set<std::string>& tables) {
  for (const std::string& table : tables) {
    bool rows = !queryOrThrow(db, "SELECT 1 FROM " + sqlQuoted(table) + " LIMIT 1", "", "cannot read " + table).empty();
    if (rows) execOrThrow(db, "ANALYZE " + sqlQuoted(table), "cannot gather the statistics of " + table);
  }
}

// Before a thread waits for its user, its reading cursors let go of the data set (read_snapshot.h): what
// the user does next reads what other stations committed meanwhile. A thread that reads one state keeps it.
void letGoBeforeUserWait() {
  ThreadStore& ts = threadStore();
  if (ts.snapshots == 0) ts.parkCursors();
}

}  // namespace

namespace {

std::mutex hooksMutex;
std::vector<StoreClosedHook>& closedHooks() {
  static std::vector<StoreClosedHook> hooks;
  return hooks;
}

// The layers above let go of what they hold of the data set closed.
void storeClosed(const StoreInfo& closed) {
  std::vector<StoreClosedHook> hooks;
  {
    std::lock_guard lock(hooksMutex);
    hooks = closedHooks();
  }
  for (const StoreClosedHook hook : hooks) hook(closed);
}

}  // namespace

void addStoreClosedHook(StoreClosedHook hook) {
  std::lock_guard lock(hooksMutex);
  std::vector<StoreClosedHook>& hooks = closedHooks();
  if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

std::shared_ptr<const StoreInfo> currentStore() {
  std::lock_guard lock(storeMutex);
  return openStoreInfo;
}

void postSqliteError(sqlite3* db, int rc) {
  if (rc == kWriteRefusedHere)
    return postFileSystemError(SQLITE_INTERRUPT, "This station is ending: nothing more is written to the data set");
  const int extended = db ? sqlite3_extended_errcode(db) : rc;
  switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
      // Only a key says "duplicate"; a row refused otherwise (a check, a trigger) says what refused it.
      if (extended == SQLITE_CONSTRAINT || extended == SQLITE_CONSTRAINT_UNIQUE ||
          extended == SQLITE_CONSTRAINT_PRIMARYKEY || extended == SQLITE_CONSTRAINT_ROWID) {
        postError(kDuplicateKey);
        return;
      }
      postFileSystemError(extended, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
      return;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: postError(kFileLocked); return;
    case SQLITE_READONLY:
    case SQLITE_PERM: postError(kAccessDenied); return;
    default: break;
  }
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if ((rc & 0xff) == SQLITE_ERROR && text.rfind("no such table", 0) == 0) {
    postError(kFileNotFound);
    return;
  }
  const int code = extended;
  // A damaged file is no passing fault of the file system: reading on would only meet it again.
  if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB) return postErrorWithCause(kInvalidDataFile, code, text);
  postFileSystemError(code, text);
}

ThreadStore::~ThreadStore() {
  for (auto& [decl, fs] : files_)
    if (fs.line) std::fclose(fs.line);
  closeConnection();
}

void ThreadStore::closeConnection() {
  tookAway(nullptr);  // what the next connection finds is found again
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  statements_.clear();
  for (auto& [decl, fs] : files_) {
    FileStatements& st = fs.statements;
    for (sqlite3_stmt*& stmt : st.fixed) sqlite3_finalize(std::exchange(stmt, nullptr));
    for (sqlite3_stmt*& stmt : st.countByKey) sqlite3_finalize(std::exchange(stmt, nullptr));
    for (auto& set : st.readSets) {
      for (sqlite3_stmt*& stmt : set.byKey) sqlite3_finalize(std::exchange(stmt, nullptr));
      sqlite3_finalize(std::exchange(set.byPosition, nullptr));
      for (auto& parts : set.cursors)
        for (sqlite3_stmt*& stmt : parts) sqlite3_finalize(std::exchange(stmt, nullptr));
    }
    for (auto& update : st.changedUpdates) sqlite3_finalize(update.stmt);
    st.changedUpdates.clear();
    fs.cursor = nullptr;
    fs.parts = nullptr;
    fs.live = fs.hasRow = false;
    fs.open = false;
    fs.current = 0;
    fs.pending = Pending::None;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  info_.reset();  // after the close: the database file's descriptor may go now
  transaction = false;
  snapshotHeld = false;  // the connection's read transaction went with it
}

sqlite3* ThreadStore::db() {
  if (db_ && generation_ == openGeneration.load(std::memory_order_acquire)) return db_;
  auto info = currentStore();
  if (!info) {
    if (db_) closeConnection();
    return nullptr;
  }
  if (db_ && generation_ == info->generation) return db_;
  closeConnection();
  if (sqlite3_open_v2(info->dbPath.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    postSqliteError(db_, sqlite3_errcode(db_));
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return nullptr;
  }
  configure(db_, writerWait);
  generation_ = info->generation;
  info_ = std::move(info);
  return db_;
}

void ThreadStore::adopt(sqlite3* db, std::shared_ptr<const StoreInfo> info) {
  closeConnection();
  db_ = db;
  configure(db_, writerWait);
  generation_ = info->generation;
  info_ = std::move(info);
}

sqlite3_stmt* ThreadStore::prepare(const std::string& sql) {
  sqlite3* d = db();
  if (!d) return nullptr;
  auto it = statements_.find(sql);
  if (it != statements_.end()) {
    sqlite3_reset(it->second);
    return it->second;
  }
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v3(d, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    postSqliteError(d, rc);
    sqlite3_finalize(stmt);
    return nullptr;
  }
  statements_.emplace(sql, stmt);
  return stmt;
}

unsigned long long ThreadStore::currentGeneration() { return openGeneration.load(std::memory_order_acquire); }

sqlite3_stmt* ThreadStore::prepareInto(sqlite3_stmt*& slot, const std::string& sql) {
  sqlite3* d = db();  // closes a connection of an earlier data set, and the slot's statement with it
  if (!d) return nullptr;
  if (slot) {
    sqlite3_reset(slot);
    return slot;
  }
  int rc = sqlite3_prepare_v3(d, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr);
  if (rc != SQLITE_OK) {
    postSqliteError(d, rc);
    sqlite3_finalize(slot);
    slot = nullptr;
  }
  return slot;
}

FileState& ThreadStore::file(const FileDecl& decl) {
  auto& fs = files_[&decl];
  if (!fs.map) {
    fs.map = &tableMap(decl);
    std::size_t keys = fs.map->keys.size();
    fs.statements.countByKey.assign(keys, nullptr);
    FileStatements::ReadSet every;
    for (std::size_t i = 0; i < fs.map->columns.size(); ++i) {
      every.columns.push_back(static_cast<int>(i));
      every.resultIndex.push_back(static_cast<int>(i));
    }
    every.byKey.assign(keys, nullptr);
    fs.statements.readSets.push_back(std::move(every));
  }
  return fs;
}

void parkCursor(FileState& fs) {
  if (!fs.live) return;
  if (fs.hasRow) {
    fs.saved.clear();
    if (fs.key >= 0) {
      assert(static_cast<std::size_t>(fs.key) < fs.map->keys.size());
      for (const KeyPart& p : fs.map->keys[static_cast<std::size_t>(fs.key)].parts)
        fs.saved.push_back(resultValue(fs.cursor, 2 + fs.reading().resultIndex[static_cast<std::size_t>(p.column)]));
    }
    fs.savedPos = sqlite3_column_int64(fs.cursor, 0);
    fs.pending = Pending::After;
  }
  sqlite3_reset(fs.cursor);
  fs.live = false;
  fs.hasRow = false;
}

void ThreadStore::parkCursors() {
  for (auto& [decl, fs] : files_) parkCursor(fs);
}

void ThreadStore::refreshRevisions() {
  for (auto& [decl, fs] : files_) {
    if (!fs.open || fs.current == 0 || !fs.map || fs.map->lineFile) continue;
    const std::string& label = fs.map->label;  // clang 14 cannot capture a structured binding
    sqlite3_stmt* stmt = statement(fs.statements.fixed[FileStatements::Revision],
                                   [&] { return "SELECT \"_rev\" FROM " + sqlQuoted(label) + " WHERE \"_pos\"=?1"; });
    if (!stmt) continue;
    sqlite3_bind_int64(stmt, 1, fs.current);
    if (sqlite3_step(stmt) == SQLITE_ROW) fs.currentRev = sqlite3_column_int64(stmt, 0);
    sqlite3_reset(stmt);
    fs.asRead.clear();  // the record may hold what the rolled-back transaction wrote
  }
}

void ThreadStore::parkForWrite(FileState& fs) {
  if (transaction) parkCursor(fs);
  else parkCursors();
}

bool transactionLost(ThreadStore& ts) {
  sqlite3* d = ts.db();
  if (!ts.transaction || !d || !sqlite3_get_autocommit(d)) return false;
  postFileSystemError(SQLITE_ABORT_ROLLBACK, "The transaction was rolled back after an earlier error");
  return true;
}

ThreadStore& threadStore() {
  thread_local ThreadStore ts;
  return ts;
}

}  // namespace store

using namespace store;

void openStore(const std::string& dbPath, const std::vector<const FileDecl*>& files, const StoreOptions& options) {
  struct stat st {};
  bool exists = ::stat(dbPath.c_str(), &st) == 0;
  if (!exists && !options.create) throw StoreOpenError("there is no company data set here: " + dbPath + " does not exist");
  if (exists && !S_ISREG(st.st_mode)) throw StoreOpenError(dbPath + " is not a file");
  // The file's descriptor of the process, kept before any connection of this open is made and given up
  // after the last is closed (declared before the setup connection, which goes first); the header is read
  // through it, since a descriptor of the file opened and closed beside it would let go of the locks of
  // the process's connections to the file still open (another thread's, on the data set open before).
  std::unique_ptr<const KeptFile> kept;
  if (exists) {
    kept = std::make_unique<const KeptFile>(dbPath);
    if (const Status damage = sizeDisagreement(dbPath, kept->fd()); !damage.ok()) throw StoreOpenError(damage.message);
  }
  SetupConnection setup;
  // Without SQLite's own mutexes, as every connection of a thread: this one becomes the opening thread's.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (options.create ? SQLITE_OPEN_CREATE : 0);
  if (int rc = sqlite3_open_v2(dbPath.c_str(), &setup.db, flags, nullptr); rc != SQLITE_OK)
    throw StoreOpenError("cannot open " + dbPath + " (" + (setup.db ? causeOf(setup.db, rc) : "out of memory") + ")");
  if (!kept) kept = std::make_unique<const KeptFile>(dbPath);  // made by the open
  configure(setup.db, setup.wait);
  std::vector<std::string> tables = tablesOf(setup.db, dbPath);
  if (sqlite3_db_readonly(setup.db, "main") == 1) throw StoreOpenError("cannot open " + dbPath + " for writing (the file is read-only)");
  bool marked = false;
  for (const std::string& name : tables)
    if (name == "_kesm2") marked = true;
  // A new database has neither tables nor the mark yet; anything else must carry it.
  const int formatNumber = marked || !tables.empty() || !options.create ? checkedFormatNumber(setup.db, dbPath, marked) : 0;
  // A bulk load keeps the rollback journal, which writes each page once; the write-ahead log would hold
  // every page of the load a second time until it is checkpointed (finishBulkLoad switches).
  if (!options.bulk) {
    auto mode = queryOrThrow(setup.db, "PRAGMA journal_mode", "", "cannot read the journal mode of " + dbPath);
    if (mode.empty() || mode[0].first != "wal")
      execOrThrow(setup.db, "PRAGMA journal_mode=WAL", "cannot switch " + dbPath + " to write-ahead logging");
  }
  // The write lock only when the declarations need a change: opening a data set that is up to date never
  // waits for another station's writes.
  auto schemaVersion = [&] { return queryOrThrow(setup.db, "PRAGMA schema_version", "", "cannot read " + dbPath); };
  const auto versionPlanned = schemaVersion();
  std::vector<SchemaChange> plan = upgradePlan(setup.db, files, marked, formatNumber, dbPath);
  if (!plan.empty()) {
    execOrThrow(setup.db, "BEGIN IMMEDIATE", "the data set " + dbPath + " is busy");
    try {
      // Planned again under the lock when another station changed the schema since it was read (it may
      // have upgraded the data set meanwhile): every change of a table, a key or a trigger counts in the
      // schema's version. (The marks of tables made are kept with the tables: a mark is forgotten only with
      // its table, and one marked again is marked once.) The format number is read again too: a station of
      // a later version may have raised it, and it is never lowered.
      const int formatNow = formatNumberOf(setup.db, dbPath);
      refuseLaterFormat(dbPath, formatNow);
      if (schemaVersion() != versionPlanned || formatNow != formatNumber)
        plan = upgradePlan(setup.db, files, marked, formatNow, dbPath);
      std::set<std::string> changed;
      for (const SchemaChange& change : plan) {
        char* message = nullptr;
        int rc = sqlite3_exec(setup.db, change.sql.c_str(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
          std::string text = message ? message : sqlite3_errstr(rc);
          sqlite3_free(message);
          bool repeated = (rc & 0xff) == SQLITE_CONSTRAINT && !change.repeatedKey.empty();
          throw StoreOpenError((repeated ? change.repeatedKey : change.failure) + " (" + text + ")");
        }
        if (!change.table.empty()) changed.insert(change.table);
      }
      analyzeFilledTables(setup.db, changed);
      execOrThrow(setup.db, "COMMIT", "cannot save the changes to " + dbPath);
    } catch (...) {
      sqlite3_exec(setup.db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }
  auto info = std::make_shared<StoreInfo>();
  info->dbPath = dbPath;
  info->folder = folderOf(dbPath);
  info->files = files;
  info->formRowsNoted = std::find(tables.begin(), tables.end(), kFormRowsTable) != tables.end();
  info->file = std::move(kept);
  std::shared_ptr<const StoreInfo> replaced;
  {
    std::lock_guard lock(storeMutex);
    info->generation = nextGeneration++;
    openGeneration.store(info->generation, std::memory_order_release);
    replaced = std::exchange(openStoreInfo, info);
  }
  if (replaced) storeClosed(*replaced);
  // The connection that read the schema goes on as this thread's: one reading of the schema for both.
  threadStore().adopt(std::exchange(setup.db, nullptr), std::move(info));
  addUserWaitHook(letGoBeforeUserWait);
}

void finishBulkLoad() {
  ThreadStore& ts = threadStore();
  sqlite3* db = ts.db();
  if (!db) throw StoreOpenError("no data set is open");
  ts.parkCursors();
  // The tables a BUILD of the load has not analysed yet.
  std::set<std::string> tables;
  for (const FileDecl* f : storeFiles())
    if (!tableMap(*f).lineFile) tables.insert(tableMap(*f).label);
  if (!queryOrThrow(db, "SELECT 1 FROM sqlite_master WHERE name='sqlite_stat1'", "", "cannot read the schema").empty())
    for (auto& [table, unused] : queryOrThrow(db, "SELECT DISTINCT tbl FROM sqlite_stat1", "", "cannot read the statistics"))
      tables.erase(table);
  analyzeFilledTables(db, tables);
  execOrThrow(db, "PRAGMA journal_mode=WAL", "cannot switch " + storeDatabasePath() + " to write-ahead logging");
}

void closeStore() {
  std::shared_ptr<const StoreInfo> closed;
  {
    std::lock_guard lock(storeMutex);
    closed = std::exchange(openStoreInfo, nullptr);
    openGeneration.store(0, std::memory_order_release);
  }
  threadStore().db();  // closes this thread's connection at once
  if (closed) storeClosed(*closed);
}

bool storeIsOpen() { return currentStore() != nullptr; }

std::string storeDatabasePath() {
  auto info = currentStore();
  return info ? info->dbPath : std::string();
}

unsigned long long storeGeneration() { return store::openGeneration.load(std::memory_order_acquire); }

std::string storeFolder() {
  auto info = currentStore();
  return info ? info->folder : std::string();
}

std::vector<const FileDecl*> storeFiles() {
  auto info = currentStore();
  return info ? info->files : std::vector<const FileDecl*>();
}

const FileDecl* storeFile(std::string_view labelOrPrefix) {
  auto info = currentStore();
  if (!info) return nullptr;
  for (const FileDecl* f : info->files)
    if (equalNoCase(f->label, labelOrPrefix) || equalNoCase(f->prefix, labelOrPrefix)) return f;
  return nullptr;
}

sqlite3* threadConnection() { return threadStore().db(); }

}  // namespace rt
