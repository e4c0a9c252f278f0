// The open data set of this process: one SQLite database (WAL, synchronous FULL) holding one table per
// declared data file. Opening creates what the declarations have and the database lacks (tables,
// columns, indexes) and keeps every row. Each thread opens its own connection on first use.
#pragma once
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/store_format.h"

namespace rt {

struct StoreOptions {
  bool create = false;  // make a new database; refused when the file exists and holds anything else
  // A new database about to be filled in one go: it keeps the rollback journal, so that every page is
  // written once (finishBulkLoad then switches it to write-ahead logging).
  bool bulk = false;
};

// Opens the database at dbPath for the whole process with these declarations (line files among them are
// kept as text files in the database's folder). Replaces a data set already open. Throws StoreOpenError
// for a missing, damaged (its size disagrees with its header) or foreign database, one that cannot be
// read or written where it lies (the message gives the system's cause), or one that cannot take the
// declarations (for instance a new unique key over rows that repeat it); nothing is changed then. Takes
// the write lock only when the declarations need a change, so opening never waits for a writer else.
void openStore(const std::string& dbPath, const std::vector<const FileDecl*>& files,
               const StoreOptions& options = {});
// After a bulk load (StoreOptions::bulk) on this thread: gathers the planner's statistics and switches the
// data set to write-ahead logging. Throws StoreOpenError.
void finishBulkLoad();
// Closes the data set; each thread's connection is closed at its next statement or when it ends.
void closeStore();
bool storeIsOpen();
std::string storeDatabasePath();
// A number of the open data set, new each time one is opened (0 when none): what a thread keeps of one
// data set is known by it not to belong to another opened since.
unsigned long long storeGeneration();
// The folder of the open data set ("" when none).
std::string storeFolder();
// The declarations of the open data set.
std::vector<const FileDecl*> storeFiles();
// A declaration of the open data set by label or prefix (case-insensitive); nullptr when absent.
const FileDecl* storeFile(std::string_view labelOrPrefix);

// This thread's connection to the open data set (opened on first use); nullptr when none is open.
// For bulk loaders and measurements; ordinary code uses the statements.
sqlite3* threadConnection();

}  // namespace rt
