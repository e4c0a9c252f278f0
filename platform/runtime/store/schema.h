// Internal: how a data-file declaration maps onto an SQLite table: one column per field (arrays one per element,
// Name_1..Name_n), one index per key, and the conversions between a record buffer and a table row.
//
// Storage rules: integers, DATE and TIME as INTEGER; REAL and SREAL as REAL; STRING/CSTRING as TEXT
// without trailing blanks (so that comparisons ignore them, as the runtime's do); DECIMAL(n,p) with
// n <= 18 as an INTEGER scaled by 10^p, wider ones as fixed-width text that sorts in numeric order.
// Every table also has "_pos" (the record's position, an INTEGER PRIMARY KEY) and "_rev" (bumped at
// each PUT, so that a PUT over a record another connection changed is refused with error 89).
// A position is a record's identity: it is never given to another record, also after the record was
// deleted or its table dropped, so that a window holding it meets that record or none. The data set's
// table "_retired" keeps, per table, the highest position of a record no longer in it: the store's DELETE
// notes the deleted record's, a drop of the table notes its highest, and a new record's position is past
// both the table's highest and the retired one. A row another program deletes in SQL is not noted.
// Stations of earlier versions (before the format number, store_format.h) delete in plain SQL and leave
// the noting to a trigger on each table, which their open makes where it is missing (the one version
// between them and this one dropped those triggers at its open). The store's open never drops such a
// trigger: with it a delete is noted twice, by the store and by the trigger, the same position, which the
// table keeps once. Only the user's step for a data set no such station uses any more drops them
// (older_triggers.h). A data set that carries them gets one on each table the store makes anew, and on each
// table that lacks one when it is opened; one that carries none (no such station has opened it) gets
// none, so that the schema SQLite reads at every open stays as small as the declarations make it.
// A key's index orders by its components (DESC where declared '-'), COLLATE NOCASE for kNoCase
// string components, UNIQUE for kUnique/kPrimary, and partial (all-blank/zero rows left out) for kOptional.
#pragma once
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/store/filedecl.h"

namespace rt::store {

enum class ColumnKind { Integer, Real, ScaledDecimal, TextDecimal, Text };

struct Column {
  std::string name;          // "ReportID", "Totals_3"
  const FieldInfo* field;
  int element;               // 0-based array element
  ColumnKind kind;
  std::string sqlType;       // "INTEGER", "REAL", "TEXT"
  std::string defaultValue;  // SQL literal of the cleared value
};

struct KeyPart {
  int column;        // index into TableMap::columns
  bool descending;
  bool noCase;
};

struct KeyMap {
  std::string name;  // "KeyReportID"
  std::vector<KeyPart> parts;
  bool unique;
  bool optional;
  std::string filter;  // SQL condition of an optional key ("" otherwise)
};

struct TableMap {
  const FileDecl* decl;
  std::string label;        // the table's name
  bool lineFile;            // a text file of lines ("Import.txt"), not a table
  std::vector<Column> columns;
  std::vector<KeyMap> keys;
  int autoColumn = -1;      // column of the auto-numbered field
  std::string columnList;   // "\"A\",\"B\",..." in column order
  std::string insertSql;    // INSERT of every column, parameters in column order, at a position never given
  std::string insertAtSql;  // the same at the position ?1, the columns from ?2 on
  std::string appendSql;    // the same at the position SQLite gives: past the table's highest
  std::string retireSql;    // notes the position ?1 of a record about to be deleted as retired
  std::string updateSql;    // UPDATE of every column by position and revision (PUT)
  std::string deleteSql;    // DELETE by position and revision
};

// The map of a declaration (built once per process, thread-safe). Throws std::invalid_argument for a
// declaration whose keys or auto-number name unknown fields.
const TableMap& tableMap(const FileDecl& decl);
// A map of the declaration of its own, not kept: for a look at every declaration (the upgrade plan),
// where keeping each map for the whole run would hold some 5 KB for each of the files a run never opens.
std::unique_ptr<TableMap> buildTableMap(const FileDecl& decl);

std::string sqlQuoted(std::string_view identifier);
// The data set's table of retired positions, and what makes it.
inline constexpr std::string_view kRetiredTable = "_retired";
inline constexpr std::string_view kCreateRetiredTable = "CREATE TABLE _retired (tbl TEXT PRIMARY KEY, last INTEGER NOT NULL) WITHOUT ROWID";
// The data set's table of the rows forms wrote before the records they belong to were saved (stations.h):
// made by the first note, so that a data set no form ever noted a row in is opened as it was.
inline constexpr std::string_view kFormRowsTable = "_formrows";
inline constexpr std::string_view kCreateFormRowsTable =
    "CREATE TABLE IF NOT EXISTS _formrows (tbl TEXT NOT NULL, pos INTEGER NOT NULL, station INTEGER NOT NULL, "
    "kind INTEGER NOT NULL, PRIMARY KEY (tbl, pos)) WITHOUT ROWID";
// The trigger by which stations of an earlier version note the position of each record deleted from the
// table, as they make it.
inline constexpr std::string_view kRetireTriggerSuffix = "#retire";  // its name: the table's, then this
std::string retireTriggerName(std::string_view table);
std::string retireTriggerSql(std::string_view table);
// The condition that picks every such trigger out of the rows of sqlite_master, whatever its table: one named
// for the table it is on. A trigger of any other name, one a user or another program made, is none of them.
std::string retireTriggersCondition();
// What makes that trigger on a table the store makes anew ("...;"), when the data set carries such
// triggers; "" when it carries none. Read under the write lock, in the transaction that makes the table:
// a station of an earlier version that opened meanwhile has made its triggers by then. rc is SQLite's
// error when the schema cannot be read (SQLITE_OK otherwise).
std::string retireTriggerWhereCarried(sqlite3* db, std::string_view table, int& rc);
// Notes the highest position of the table's records as retired: run before the table is dropped.
std::string retireTableSql(std::string_view table);
// The position a record added to the table gets: past its highest and its retired one (an SQL expression).
std::string nextPositionSql(std::string_view table);
// The table's highest position and its retired one (a query of one row of two numbers): the next position
// is past both, and it is the one SQLite gives by itself when the retired one is not the higher.
std::string positionsHeldSql(std::string_view table);
std::string indexName(std::string_view table, std::string_view key);
std::string createTableSql(const TableMap& map, std::string_view table);
std::string createIndexSql(const TableMap& map, std::string_view table, const KeyMap& key);
// " COLLATE NOCASE DESC" style ordering term of one key part, reversed when asked.
std::string orderTerm(const TableMap& map, const KeyPart& part, bool reverse);

// Buffer <-> row. readRow reads columns firstColumn.. of the statement's row into the record;
// readColumns only the given columns (indexes into map.columns), which the row holds in that order.
void readRow(const TableMap& map, sqlite3_stmt* stmt, int firstColumn, void* record);
void readColumns(const TableMap& map, sqlite3_stmt* stmt, int firstColumn, const std::vector<int>& columns, void* record);
// Whether result column i of the statement's row holds a value as the store writes the column: of its
// kind (an integer in a number column, a text in a text column) and one a read puts in the field as it is
// (an integer within the field's type or digits, a text within its width and without trailing blanks).
// Only such a value compares in SQLite as the field's value compares once read.
bool storedAsWritten(const Column& column, sqlite3_stmt* stmt, int i);
// "\"A\",\"C\"": the names of the given columns, in that order.
std::string columnListOf(const TableMap& map, const std::vector<int>& columns);
// Binds every column of the record to parameters firstParam.. (1-based).
void bindRow(const TableMap& map, sqlite3_stmt* stmt, int firstParam, const void* record);
// Whether the column's bytes differ between two buffers of the record.
bool columnDiffers(const Column& column, const void* record, const void* other);
// UPDATE of the given columns (indexes into columns) of the record at position ?1 while its revision is
// still ?2; the columns' values follow from ?3 in the given order.
std::string updateSqlOf(const TableMap& map, const std::vector<int>& columns);

// Binds one column's value from the record.
void bindColumn(const Column& column, sqlite3_stmt* stmt, int param, const void* record);

// One value kept aside as the column stores it (the key values a reading cursor continues from).
struct SqlValue {
  int type = SQLITE_NULL;
  long long i = 0;
  double d = 0;
  std::string s;
};
// The column's value in the record, as bindColumn would bind it.
SqlValue columnValue(const Column& column, const void* record);
// The value of a result column of a statement's current row.
SqlValue resultValue(sqlite3_stmt* stmt, int column);
void bindValue(sqlite3_stmt* stmt, int param, const SqlValue& value);
// Sets every field of the record to its cleared value: direction 0 blanks and zeros, -1 the lowest
// values, 1 the highest (the runtime's CLEAR(record, n)).
void clearRecord(const TableMap& map, void* record, int direction = 0);
// One column of the record, as clearRecord clears it.
void clearColumn(const Column& column, void* record, int direction = 0);

}  // namespace rt::store
