// Dropping the delete triggers of the older stations from a company data set.
#include "platform/runtime/store/older_triggers.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/runtime/store/open_checks.h"
#include "platform/runtime/store/schema.h"
#include "platform/runtime/store/store_format.h"

namespace rt {

namespace {

// The step's own connection, closed whatever happens (a transaction still open is rolled back then).
struct OwnConnection {
  sqlite3* db = nullptr;
  ~OwnConnection() { sqlite3_close_v2(db); }
};

}  // namespace

Status dropOlderStationTriggers(const std::string& dbPath, int& dropped) {
  using store::execOrThrow;
  using store::queryOrThrow;
  dropped = 0;
  struct stat st {};
  if (::stat(dbPath.c_str(), &st) != 0) return Status::refused("there is no company data set here: " + dbPath + " does not exist");
  if (!S_ISREG(st.st_mode)) return Status::refused(dbPath + " is not a file");
  if (Status damage = store::sizeDisagreement(dbPath); !damage.ok()) return damage;
  OwnConnection own;
  if (sqlite3_open_v2(dbPath.c_str(), &own.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    return Status::refused("cannot open " + dbPath + " (" + (own.db ? sqlite3_errmsg(own.db) : "out of memory") + ")");
  sqlite3_extended_result_codes(own.db, 1);
  // In exclusive locking mode the first read takes the database's exclusive lock and keeps it: refused,
  // without waiting, while another connection is on the data set (a station that opened it, however idle),
  // and once taken, no station opens the data set until the step is over.
  char* message = nullptr;
  const int rc = sqlite3_exec(own.db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_master",
                              nullptr, nullptr, &message);
  const std::string why = message ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
    return Status::refused(dbPath + " is open on another station or in another program: close it there first");
  if (rc != SQLITE_OK) return Status::refused("cannot open " + dbPath + " (" + why + ")");
  try {
    const bool marked = !queryOrThrow(own.db, "SELECT name FROM sqlite_master WHERE type='table' AND name='_kesm2'", "",
                                      "cannot read " + dbPath)
                             .empty();
    store::checkedFormatNumber(own.db, dbPath, marked);
    const auto triggers = queryOrThrow(own.db, "SELECT name FROM sqlite_master WHERE " + store::retireTriggersCondition(), "",
                                       "cannot read the triggers of " + dbPath);
    for (const auto& [name, unused] : triggers)
      execOrThrow(own.db, "DROP TRIGGER " + store::sqlQuoted(name), "cannot drop the trigger " + name + " of " + dbPath);
    // A data set that carried none is left as it was: not even its file is written.
    execOrThrow(own.db, triggers.empty() ? "ROLLBACK" : "COMMIT", "cannot save the changes to " + dbPath);
    dropped = static_cast<int>(triggers.size());
  } catch (const StoreOpenError& e) {
    sqlite3_exec(own.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return Status::refused(e.what());
  }
  return Status::success();
}

}  // namespace rt
