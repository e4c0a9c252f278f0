// Internal: what opening a data set checks before it is used. The file's size against the page count its
// header records (a shortened or lengthened file is damaged, however well the pages SQLite reads look), and
// the changes the declarations need (tables, fields, keys): only when there are some does opening take the
// write lock.
#pragma once
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/status.h"
#include "platform/runtime/store/filedecl.h"

namespace rt::store {

// Success when the file's size agrees with its header, or cannot be judged from the file alone (no file
// yet, an empty one, or a write-ahead log or rollback journal beside it, whose pages SQLite takes first);
// else kInvalidDataFile and why the file is damaged, in words for the user. With `fd` (a descriptor of the
// file the caller keeps: kept_file.h) the file is read through it, and no descriptor of its own is opened
// and closed, which would let go of the locks of the process's connections to the file.
Status sizeDisagreement(const std::string& dbPath, int fd = -1);

// One statement of an upgrade and what to say when it fails.
struct SchemaChange {
  std::string sql;
  std::string failure;           // "cannot add field X to T"
  std::string repeatedKey;       // for a unique key: "the rows of T repeat values of the unique key K"
  std::string table = {};        // the data file's table it changes ("" for the data set's own tables)
};

// The data set's mark (table _kesm2) records each data file's table it made, under this prefix and the
// table's name; the runtime's REMOVE forgets the mark with the table.
inline constexpr std::string_view kMadeTablePrefix = "table:";
// The statement that forgets the mark of a table dropped on purpose (names of tables hold no apostrophe).
inline std::string forgetMadeTable(const std::string& table) {
  return "DELETE FROM _kesm2 WHERE key = '" + std::string(kMadeTablePrefix) + table + "';";
}

// The changes that make the database hold what the declarations have (keeping every row): the format
// mark when `marked` is false, the format number when `formatNumber` (the data set's) is lower than this
// version's (store_format.h), the auto-number table, the table of retired positions (schema.h), missing
// tables, fields and keys, keys whose definition changed, keys no longer declared, the marks of the tables
// made, and, where the data set carries the triggers stations of earlier versions note deletes by, the
// trigger of each table that lacks one. It drops no trigger. Reads the schema only.
// Throws StoreOpenError, also when a table the data set marks as made is missing: the data set
// `dbPath` is damaged then, as one cut short is.
std::vector<SchemaChange> upgradePlan(sqlite3* db, const std::vector<const FileDecl*>& files, bool marked,
                                      int formatNumber, const std::string& dbPath);

// The data set's format number (store_format.h): SQLite's user_version, 0 in data sets of the versions
// before it.
int formatNumberOf(sqlite3* db, const std::string& dbPath);
// Throws StoreOpenError for a data set whose format number a later version raised: this version would
// write it wrongly.
void refuseLaterFormat(const std::string& dbPath, int formatNumber);
// The format number of a company database after its mark is checked (`marked`: it has the table _kesm2):
// throws StoreOpenError for a database without the mark, with another program's or version's, or of a
// later format.
int checkedFormatNumber(sqlite3* db, const std::string& dbPath, bool marked);

// Runs one statement; throws StoreOpenError("<what> (<SQLite's text>)").
void execOrThrow(sqlite3* db, const std::string& sql, const std::string& what);
// Runs a query returning text rows of one or two columns (the argument bound to ?1 when not empty).
std::vector<std::pair<std::string, std::string>> queryOrThrow(sqlite3* db, const std::string& sql, const std::string& arg,
                                                              const std::string& what);

}  // namespace rt::store
