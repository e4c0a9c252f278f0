// Declaration -> table mapping and the conversions between record buffers and rows.
#include "platform/runtime/store/schema.h"

#include <array>
#include <cassert>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/store/files_read.h"

namespace rt::store {

namespace {

// A table's name as an SQL text literal.
std::string tableLiteral(std::string_view table) {
  // A quote inside the name is doubled, so O'Neil becomes 'O''Neil'. This is for a name compared
  // as a value, as in _retired's tbl column; a name used as an identifier goes through sqlQuoted
  // instead.
  std::string out = "'";
  for (char c : table) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// Eighteen nines fit a signed 64-bit integer, whose largest value is about 9.22 * 10^18; nineteen
// would not. buildTableMap chooses the column kind by this limit, so changing it changes how
// declared fields are stored.
constexpr int kMaxScaledDigits = 18;
constexpr int kTextDecimalDigits = Decimal::kMaxDigits;



// Gives 1 for n = 0. The type holds powers up to 10^38, enough for the 31 digits of the widest
// text decimal.
constexpr __int128 pow10(int n) {
  __int128 v = 1;
  while (n-- > 0) v *= 10;
  return v;
}

// A DECIMAL wider than 18 digits as text that sorts numerically: "P" + 31 digits for values >= 0,
// "N" + the 31-digit complement of |value| for negative ones.
std::string encodeTextDecimal(__int128 unscaled) {
  bool negative = unscaled < 0;
  // The complement makes larger negatives sort later: -2 becomes N99...98 and -1 becomes N99...99,
  // both before P00...00 because N precedes P. The magnitude must stay below 10^31, since the loop
  // below writes just that many digits.
  __int128 v = negative ? pow10(kTextDecimalDigits) + unscaled : unscaled;
  std::string digits(kTextDecimalDigits, '0');
  for (int i = kTextDecimalDigits - 1; i >= 0 && v > 0; --i) {
    digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  }
  return (negative ? "N" : "P") + digits;
}

__int128 decodeTextDecimal(std::string_view text) {
  // Text of any other length, the empty text included, reads as zero. For the right length the
  // sign letter is skipped and the complement undone: N99...98 gives 10^31 - 2, less 10^31, which
  // is -2.
  if (text.size() != kTextDecimalDigits + 1) return 0;
  __int128 v = 0;
  for (char c : text.substr(1)) v = v * 10 + (c - '0');
  return text[0] == 'N' ? v - pow10(kTextDecimalDigits) : v;
}

template <class T>
void storeAs(void* p, long long v) {
  // The value is narrowed to the field's type first, so one outside its range does not survive.
  // Copying bytes asks no alignment of the field's place in the record.
  T t = static_cast<T>(v);
  std::memcpy(p, &t, sizeof t);
}

template <class T>
long long loadAs(const void* p) {
  T t;
  std::memcpy(&t, p, sizeof t);
  return static_cast<long long>(t);
}

long long loadInteger(TypeCode type, const void* p) {
  // The default branch takes Long and each other type that buildTableMap maps to an Integer
  // column. This switch, storeInteger and integerLimits must name the same types, or a value would
  // be written with one size and read or bounded with another.
  switch (type) {
    case TypeCode::BYTE: return loadAs<Byte>(p);
    case TypeCode::SHORT: return loadAs<Short>(p);
    case TypeCode::USHORT: return loadAs<UShort>(p);
    case TypeCode::ULONG: return loadAs<ULong>(p);
    default: return loadAs<Long>(p);
  }
}

void storeInteger(TypeCode type, void* p, long long v) {
  switch (type) {
    case TypeCode::BYTE: storeAs<Byte>(p, v); return;
    case TypeCode::SHORT: storeAs<Short>(p, v); return;
    case TypeCode::USHORT: storeAs<UShort>(p, v); return;
    case TypeCode::ULONG: storeAs<ULong>(p, v); return;
    default: storeAs<Long>(p, v); return;
  }
}

template <class T>
std::pair<long long, long long> limitsOf() {
  return {static_cast<long long>(std::numeric_limits<T>::min()), static_cast<long long>(std::numeric_limits<T>::max())};
}

std::pair<long long, long long> integerLimits(TypeCode type) {
  // storedAsWritten uses these bounds to tell whether a stored integer survives storeInteger, and
  // clearColumn uses them as the lowest and highest values.
  switch (type) {
    case TypeCode::BYTE: return limitsOf<Byte>();
    case TypeCode::SHORT: return limitsOf<Short>();
    case TypeCode::USHORT: return limitsOf<UShort>();
    case TypeCode::ULONG: return limitsOf<ULong>();
    default: return limitsOf<Long>();
  }
}

void* address(const Column& c, void* record) {
  // A field with dims 0 is a single value and has just element 0. For an array at offset 10 with
  // elements of 4 bytes, element 2 lies at byte 10 + 2 * 4 = 18.
  assert(c.element >= 0 && c.element < (c.field->dims == 0 ? 1 : c.field->dims));
  return static_cast<char*>(record) + c.field->offset + static_cast<std::size_t>(c.element) * c.field->elemSize;
}
const void* address(const Column& c, const void* record) {
  assert(c.element >= 0 && c.element < (c.field->dims == 0 ? 1 : c.field->dims));
  return static_cast<const char*>(record) + c.field->offset + static_cast<std::size_t>(c.element) * c.field->elemSize;
}

std::string emptyLiteral(const Column& c) {
  switch (c.kind) {
    case ColumnKind::Text: return "''";
    // Zero has to be spelled as bindColumn writes it, P and 31 zeros, because an optional key's
    // filter compares stored text with this literal.
    case ColumnKind::TextDecimal: return "'" + encodeTextDecimal(0) + "'";
    default: return "0";
  }
}

}  // namespace

std::unique_ptr<TableMap> buildTableMap(const FileDecl& decl) {
  auto map = std::make_unique<TableMap>();
  // The map holds the declaration's address, and readRow follows it at each row, so the
  // declaration must outlive the map.
  map->decl = &decl;
  map->label = std::string(decl.label);
  map->lineFile = isLineFile(decl);
  std::vector<int> fieldColumn;  // a field's (first) column
  for (const FieldInfo& f : decl.layout.fields()) {
    // Taken before the field's columns are added, so it is the index of the first. Fields A, B
    // with 3 elements, and C give 0, 1 and 4: after an array, field numbers and column numbers
    // part.
    fieldColumn.push_back(static_cast<int>(map->columns.size()));
    int count = f.dims == 0 ? 1 : f.dims;
    for (int e = 0; e < count; ++e) {
      Column c;
      c.name = std::string(f.name) + (f.dims == 0 ? "" : "_" + std::to_string(e + 1));
      c.field = &f;
      c.element = e;
      switch (f.type) {
        case TypeCode::REAL:
        case TypeCode::SREAL: c.kind = ColumnKind::Real; c.sqlType = "REAL"; break;
        case TypeCode::DECIMAL:
          c.kind = f.width <= kMaxScaledDigits ? ColumnKind::ScaledDecimal : ColumnKind::TextDecimal;
          c.sqlType = f.width <= kMaxScaledDigits ? "INTEGER" : "TEXT";
          break;
        case TypeCode::STRING:
        case TypeCode::CSTRING: c.kind = ColumnKind::Text; c.sqlType = "TEXT"; break;
        default: c.kind = ColumnKind::Integer; c.sqlType = "INTEGER"; break;
      }
      c.defaultValue = emptyLiteral(c);
      if (!map->columnList.empty()) map->columnList += ',';
      map->columnList += store::sqlQuoted(c.name);
      map->columns.push_back(std::move(c));
    }
  }
  // The position is computed inside the INSERT itself and takes no parameter, so the columns'
  // values start at ?1 here, while insertAtSql has the position there and the values from ?2.
  map->insertSql = "INSERT INTO " + store::sqlQuoted(map->label) + " (\"_pos\"," + map->columnList + ") VALUES (" +
                   nextPositionSql(map->label);
  for (std::size_t i = 0; i < map->columns.size(); ++i) map->insertSql += ",?";
  map->insertSql += ")";
  map->insertAtSql = "INSERT INTO " + store::sqlQuoted(map->label) + " (\"_pos\"," + map->columnList + ") VALUES (?";
  for (std::size_t i = 0; i < map->columns.size(); ++i) map->insertAtSql += ",?";
  map->insertAtSql += ")";
  // Leaving out "_pos" lets SQLite number the row from the table's own highest position, without a
  // look at _retired. It fits just when the retired position is not the higher one, which
  // positionsHeldSql tells; otherwise a deleted record's position could be given again.
  map->appendSql = "INSERT INTO " + store::sqlQuoted(map->label) + " (" + map->columnList + ") VALUES (";
  for (std::size_t i = 0; i < map->columns.size(); ++i) map->appendSql += i ? ",?" : "?";
  map->appendSql += ")";
  // The condition on the update keeps the larger number: with 9 noted, a delete at position 5
  // leaves 9. Deletes may therefore come in any order, and noting the same one twice changes
  // nothing.
  map->retireSql = "INSERT INTO _retired(tbl,last) VALUES(" + tableLiteral(map->label) +
                   ",?1) ON CONFLICT(tbl) DO UPDATE SET last=excluded.last WHERE excluded.last>last";
  // When the revision has moved on, the statement succeeds but deletes no row, so the number of
  // changed rows tells whether the record was still the one read.
  map->deleteSql = "DELETE FROM " + store::sqlQuoted(map->label) + " WHERE \"_pos\"=?1 AND \"_rev\"=?2";
  std::vector<int> every(map->columns.size());
  for (std::size_t i = 0; i < every.size(); ++i) every[i] = static_cast<int>(i);
  map->updateSql = updateSqlOf(*map, every);
  // Looks through the column names, not the field names, and ignores case. An array field has only
  // names such as Totals_1, so its bare name is not found and gives -1.
  auto findColumn = [&](std::string_view name) -> int {
    for (std::size_t i = 0; i < map->columns.size(); ++i)
      if (equalNoCase(map->columns[i].name, name)) return static_cast<int>(i);
    return -1;
  };
  if (!decl.autoNumber.empty()) {
    map->autoColumn = findColumn(decl.autoNumber);
    if (map->autoColumn < 0)
      throw std::invalid_argument(map->label + ": auto-numbered field " + std::string(decl.autoNumber) + " is not declared");
  }
  for (const KeyDecl& k : decl.keys) {
    KeyMap key;
    key.name = std::string(k.name);
    key.unique = k.unique();
    key.optional = k.optional();
    for (const KeyComponent& c : k.components) {
      // A component on an array field takes the column of its first element.
      int col = fieldColumn[static_cast<std::size_t>(c.field)];
      key.parts.push_back(KeyPart{col, c.descending, c.noCase});
    }
    // The tests are joined with OR, so a row is left out only when every component holds its
    // cleared value. For a number A and a text B the filter is ("A"<>0 OR "B"<>''): A = 0 with B =
    // 'x' is still indexed.
    if (key.optional) {
      for (const KeyPart& p : key.parts) {
        const Column& c = map->columns[static_cast<std::size_t>(p.column)];
        key.filter += (key.filter.empty() ? "(" : " OR ") + store::sqlQuoted(c.name) + "<>" + c.defaultValue;
      }
      key.filter += ")";
    }
    map->keys.push_back(std::move(key));
  }
  return map;
}

const TableMap& tableMap(const FileDecl& decl) {
  static std::mutex mutex;
  static std::map<const FileDecl*, std::unique_ptr<TableMap>> maps;
  // The lock is held while a map is built, so two threads asking for the same declaration get one
  // map. The returned reference stays good because entries are not removed and each map sits
  // behind its own pointer. If building throws, the slot stays empty and the next call tries
  // again.
  std::lock_guard lock(mutex);
  auto& slot = maps[&decl];
  if (!slot) slot = buildTableMap(decl);
  return *slot;
}

std::string sqlQuoted(std::string_view identifier) {
  std::string out = "\"";
  for (char c : identifier) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string retireTriggerName(std::string_view table) { return std::string(table) + std::string(kRetireTriggerSuffix); }

std::string retireTriggerSql(std::string_view table) {
  // The trigger runs for each deleted row and notes its old position by the same rule as
  // retireSql. SQLite does not fire delete triggers for DROP TABLE, so a drop needs retireTableSql
  // beforehand even where the trigger exists.
  return "CREATE TRIGGER " + sqlQuoted(retireTriggerName(table)) + " AFTER DELETE ON " + sqlQuoted(table) +
         " BEGIN INSERT INTO _retired(tbl,last) VALUES(" + tableLiteral(table) +
         ",old.\"_pos\") ON CONFLICT(tbl) DO UPDATE SET last=excluded.last WHERE excluded.last>last; END";
}

// GLOB is case-sensitive and the star stands for the table's name. The result is a bare condition,
// to be placed after a WHERE on the schema table.
std::string retireTriggersCondition() { return "type='trigger' AND name GLOB '*" + std::string(kRetireTriggerSuffix) + "'"; }

std::string retireTriggerWhereCarried(sqlite3* db, std::string_view table, int& rc) {
  sqlite3_stmt* stmt = nullptr;
  const std::string sql = "SELECT 1 FROM main.sqlite_master WHERE " + retireTriggersCondition() + " LIMIT 1";
  // A failure also returns an empty string, the same answer as for a data set without triggers, so
  // the caller has to look at rc before taking it to mean that none are needed.
  rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return "";
  const int step = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  // A row and no row are both good answers to the query; any other step result is passed on as the
  // error. The result of the step was kept, so the statement could be finalized first.
  rc = step == SQLITE_ROW || step == SQLITE_DONE ? SQLITE_OK : step;
  return step == SQLITE_ROW ? retireTriggerSql(table) + ";" : "";
}

// For an empty table max() is NULL, and coalesce turns it into 0, since the column last refuses
// NULL. A higher position noted earlier stays.
std::string retireTableSql(std::string_view table) {
  // (The WHERE lets the upsert's ON follow a SELECT.)
  return "INSERT INTO _retired(tbl,last) SELECT " + tableLiteral(table) + ",coalesce(max(\"_pos\"),0) FROM " + sqlQuoted(table) +
         " WHERE 1 ON CONFLICT(tbl) DO UPDATE SET last=excluded.last WHERE excluded.last>last";
}

std::string nextPositionSql(std::string_view table) {
  // SQLite's max of two arguments is NULL when either is, so both sides fall back to 0. A table
  // with highest position 7 and retired position 12 gives 13; an empty table with nothing retired
  // gives 1.
  return "max((SELECT coalesce(max(\"_pos\"),0) FROM " + sqlQuoted(table) + "),coalesce((SELECT last FROM _retired WHERE tbl=" +
         tableLiteral(table) + "),0))+1";
}

std::string positionsHeldSql(std::string_view table) {
  // The aggregate yields one row even for an empty table, so the caller gets two numbers in every
  // case where the query succeeds.
  return "SELECT coalesce(max(\"_pos\"),0),coalesce((SELECT last FROM _retired WHERE tbl=" + tableLiteral(table) + "),0) FROM " +
         sqlQuoted(table);
}

std::string indexName(std::string_view table, std::string_view key) {
  // Index names share one namespace across an SQLite database, so the table's name goes in front
  // to let two tables have keys of the same name.
  return std::string(table) + "$" + std::string(key);
}

std::string updateSqlOf(const TableMap& map, const std::vector<int>& columns) {
  std::string set;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    assert(columns[i] >= 0 && static_cast<std::size_t>(columns[i]) < map.columns.size());
    // Parameters ?1 and ?2 belong to the WHERE, so values start at ?3 and follow the order of the
    // list, not of the table: for columns {4, 0}, column 4 is ?3 and column 0 is ?4. The comma
    // after each term leads on to the "_rev" term, so an empty list still gives a valid statement
    // that only raises the revision.
    set += store::sqlQuoted(map.columns[static_cast<std::size_t>(columns[i])].name) + "=?" + std::to_string(i + 3) + ",";
  }
  return "UPDATE " + store::sqlQuoted(map.label) + " SET " + set + "\"_rev\"=\"_rev\"+1 WHERE \"_pos\"=?1 AND \"_rev\"=?2";
}

bool columnDiffers(const Column& c, const void* record, const void* other) {
  // Bytes are compared, not values, so two contents that count as equal, such as 0.0 and -0.0, are
  // reported as different.
  return std::memcmp(address(c, record), address(c, other), c.field->elemSize) != 0;
}

std::string createTableSql(const TableMap& map, std::string_view table) {
  // The table's name is a parameter of its own and need not be the map's label. The INSERT
  // statements do not name "_rev", so a new record starts at revision 0.
  std::string sql = "CREATE TABLE " + store::sqlQuoted(table) + " (\"_pos\" INTEGER PRIMARY KEY, \"_rev\" INTEGER NOT NULL DEFAULT 0";
  for (const Column& c : map.columns) sql += ", " + store::sqlQuoted(c.name) + " " + c.sqlType + " NOT NULL DEFAULT " + c.defaultValue;
  return sql + ")";
}

std::string orderTerm(const TableMap& map, const KeyPart& part, bool reverse) {
  assert(part.column >= 0 && static_cast<std::size_t>(part.column) < map.columns.size());
  std::string term = store::sqlQuoted(map.columns[static_cast<std::size_t>(part.column)].name);
  if (part.noCase) term += " COLLATE NOCASE";
  // The term is descending when exactly one of the two holds: a descending part read in reverse
  // comes out ascending. An index can be walked backwards only if every term is turned like this.
  if (part.descending != reverse) term += " DESC";
  return term;
}

std::string createIndexSql(const TableMap& map, std::string_view table, const KeyMap& key) {
  std::string sql = std::string("CREATE ") + (key.unique ? "UNIQUE " : "") + "INDEX " + store::sqlQuoted(indexName(table, key.name)) +
                    " ON " + store::sqlQuoted(table) + " (";
  for (std::size_t i = 0; i < key.parts.size(); ++i) sql += (i ? ", " : "") + orderTerm(map, key.parts[i], false);
  sql += ")";
  // For a unique optional key SQLite checks uniqueness among the indexed rows alone, so many
  // records may have all components blank or zero.
  if (!key.filter.empty()) sql += " WHERE " + key.filter;
  return sql;
}

namespace {

// One column of the statement's row into its field of the record.
inline void readColumn(const Column& c, sqlite3_stmt* stmt, int i, void* record) {
  void* p = address(c, record);
  switch (c.kind) {
    // SQLite converts what it finds, so text that is no number arrives as 0, and storeInteger then
    // narrows the result to the field's type. storedAsWritten detects both cases.
    case ColumnKind::Integer: storeInteger(c.field->type, p, sqlite3_column_int64(stmt, i)); break;
    case ColumnKind::Real:
      if (c.field->type == TypeCode::SREAL) {
        auto v = static_cast<SReal>(sqlite3_column_double(stmt, i));
        std::memcpy(p, &v, sizeof v);
      } else {
        double v = sqlite3_column_double(stmt, i);
        std::memcpy(p, &v, sizeof v);
      }
      break;
    case ColumnKind::ScaledDecimal:
      *static_cast<Decimal*>(p) = Decimal::fromUnscaled(sqlite3_column_int64(stmt, i), c.field->places);
      break;
    case ColumnKind::TextDecimal: {
      // The pointer is fetched before the length, as SQLite may convert the value on the first
      // call. An empty value gives a null pointer, and the empty text then decodes to zero.
      auto text = static_cast<const char*>(sqlite3_column_blob(stmt, i));
      std::string_view s = text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))) : "";
      *static_cast<Decimal*>(p) = Decimal::fromUnscaled(decodeTextDecimal(s), c.field->places);
      break;
    }
    case ColumnKind::Text: {
      // As bytes: column_text would first copy each value to end it with a NUL, which a fixed-width
      // field does not need (a number stored in a text column still arrives as its text).
      auto text = static_cast<const char*>(sqlite3_column_blob(stmt, i));
      std::size_t n = text ? static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)) : 0;
      assignFixed(static_cast<char*>(p), static_cast<std::size_t>(c.field->width), std::string_view(text ? text : "", n));
      break;
    }
  }
}

}  // namespace

void readRow(const TableMap& map, sqlite3_stmt* stmt, int firstColumn, void* record) {
  assert(firstColumn >= 0 && firstColumn + static_cast<int>(map.columns.size()) <= sqlite3_column_count(stmt));
  // The read is reported once per row, under the map's declaration, before the fields are filled.
  // The statement must stand on a row; result columns before firstColumn are left to the caller.
  noteFileRead(*map.decl);
  int i = firstColumn;
  for (const Column& c : map.columns) readColumn(c, stmt, i++, record);
}

void readColumns(const TableMap& map, sqlite3_stmt* stmt, int firstColumn, const std::vector<int>& columns, void* record) {
  assert(firstColumn >= 0 && firstColumn + static_cast<int>(columns.size()) <= sqlite3_column_count(stmt));
  noteFileRead(*map.decl);
  // Two numberings run side by side: i counts result columns while c picks the map's column. With
  // firstColumn 2 and columns {0, 3}, result 2 fills column 0 and result 3 fills column 3; the
  // record's other fields keep what they held.
  int i = firstColumn;
  for (int c : columns) readColumn(map.columns[static_cast<std::size_t>(c)], stmt, i++, record);
}

bool storedAsWritten(const Column& c, sqlite3_stmt* stmt, int i) {
  // The type is asked before any value is fetched, because a fetch that converts the value leaves
  // SQLite's answer about its type undefined.
  const int type = sqlite3_column_type(stmt, i);
  switch (c.kind) {
    case ColumnKind::Integer: {
      // Text in a number column would read as a number, but SQLite sorts every text after all
      // numbers, so its place in the order would not match the field's value.
      if (type != SQLITE_INTEGER) return false;
      const auto [low, high] = integerLimits(c.field->type);
      const long long v = sqlite3_column_int64(stmt, i);
      return v >= low && v <= high;
    }
    case ColumnKind::ScaledDecimal: {
      // The largest value of each number of digits a scaled column holds.
      static constexpr auto kMost = [] {
        std::array<long long, kMaxScaledDigits + 1> most{};
        for (int n = 0; n <= kMaxScaledDigits; ++n) most[static_cast<std::size_t>(n)] = static_cast<long long>(pow10(n) - 1);
        return most;
      }();
      // The width is also the index into the table above, hence the check of its range. For
      // DECIMAL(5,2) the bound is 99999, which stands for 999.99.
      if (type != SQLITE_INTEGER || c.field->width < 0 || c.field->width > kMaxScaledDigits) return false;
      const long long most = kMost[static_cast<std::size_t>(c.field->width)], v = sqlite3_column_int64(stmt, i);
      return v >= -most && v <= most;
    }
    case ColumnKind::Text: {
      if (type != SQLITE_TEXT) return false;
      const auto* text = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, i));
      const int n = sqlite3_column_bytes(stmt, i);
      // Whole in the field: it reads back as the same text.
      const std::string_view value(reinterpret_cast<const char*>(text), static_cast<std::size_t>(n));
      // A trailing blank disqualifies the value: SQLite's default collation puts 'AB ' after 'AB',
      // while the runtime treats them as equal. Testing n first keeps an empty text, whose pointer
      // may be null, from being looked into.
      return fixedLength(value, static_cast<std::size_t>(c.field->width)) == value.size() && (n == 0 || text[n - 1] != ' ');
    }
    case ColumnKind::Real:
    // These two kinds are refused whatever they hold, so a caller has to compare their values
    // after reading them.
    case ColumnKind::TextDecimal: return false;
  }
  return false;
}

std::string columnListOf(const TableMap& map, const std::vector<int>& columns) {
  std::string list;
  // The order is the one readColumns expects when it is given the same list.
  for (int c : columns) list += (list.empty() ? "" : ",") + sqlQuoted(map.columns[static_cast<std::size_t>(c)].name);
  return list;
}

namespace {

// Hands the column's value in the record to the sink as the column stores it: integer(), real() or
// text(view, stable), where `stable` says the view points into the record rather than a temporary.
template <class Sink>
void visitColumn(const Column& c, const void* record, Sink&& sink) {
  const void* p = address(c, record);
  switch (c.kind) {
    case ColumnKind::Integer: sink.integer(loadInteger(c.field->type, p)); return;
    case ColumnKind::Real:
      if (c.field->type == TypeCode::SREAL) {
        SReal v;
        std::memcpy(&v, p, sizeof v);
        sink.real(v);
      } else {
        double v;
        std::memcpy(&v, p, sizeof v);
        sink.real(v);
      }
      return;
    case ColumnKind::ScaledDecimal:
    case ColumnKind::TextDecimal: {
      const Decimal& d = *static_cast<const Decimal*>(p);
      // readColumn rebuilds the value with the field's declared places, so the digits must be
      // taken at that scale. With 2 places, a 12.3 held as 123 at scale 1 would otherwise come
      // back as 1.23.
      __int128 u = d.scale() == c.field->places ? d.unscaled() : d.rounded(c.field->places).unscaled();
      if (c.kind == ColumnKind::ScaledDecimal) sink.integer(static_cast<long long>(u));
      else sink.text(encodeTextDecimal(u), false);
      return;
    }
    case ColumnKind::Text:
      sink.text(FieldRef::clipped(p, c.field->width), true);
      return;
  }
}

}  // namespace

void bindColumn(const Column& c, sqlite3_stmt* stmt, int param, const void* record) {
  assert(param >= 1 && param <= sqlite3_bind_parameter_count(stmt));
  struct Binder {
    sqlite3_stmt* stmt;
    int param;
    void integer(long long v) { sqlite3_bind_int64(stmt, param, v); }
    void real(double v) { sqlite3_bind_double(stmt, param, v); }
    void text(std::string_view s, bool stable) {
      // SQLITE_STATIC makes SQLite keep the pointer without copying, so a text field in the record
      // must stay unchanged until the statement has run or is bound anew. The encoded decimal is a
      // temporary, gone when visitColumn returns, and is therefore copied.
      sqlite3_bind_text(stmt, param, s.data(), static_cast<int>(s.size()), stable ? SQLITE_STATIC : SQLITE_TRANSIENT);
    }
  };
  visitColumn(c, record, Binder{stmt, param});
}

SqlValue columnValue(const Column& c, const void* record) {
  struct Keeper {
    SqlValue v;
    void integer(long long i) {
      v.type = SQLITE_INTEGER;
      v.i = i;
    }
    void real(double d) {
      v.type = SQLITE_FLOAT;
      v.d = d;
    }
    // The text is copied whether stable or not, so the kept value stays as it was when the record
    // buffer is filled with the next row.
    void text(std::string_view s, bool) {
      v.type = SQLITE_TEXT;
      v.s.assign(s);
    }
  } keeper;
  visitColumn(c, record, keeper);
  return keeper.v;
}

SqlValue resultValue(sqlite3_stmt* stmt, int column) {
  assert(column >= 0 && column < sqlite3_column_count(stmt));
  SqlValue v;
  // Read first, since it decides which accessor applies. A NULL leaves the other members at their
  // defaults, and bindValue binds it as NULL again.
  v.type = sqlite3_column_type(stmt, column);
  switch (v.type) {
    case SQLITE_INTEGER: v.i = sqlite3_column_int64(stmt, column); break;
    case SQLITE_FLOAT: v.d = sqlite3_column_double(stmt, column); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      // Text is fetched as bytes with its length, so a zero byte inside it is kept. The pointer is
      // null for an empty value, hence the fallback to "".
      auto p = static_cast<const char*>(sqlite3_column_blob(stmt, column));
      v.s.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
      break;
    }
    default: break;
  }
  return v;
}

void bindValue(sqlite3_stmt* stmt, int param, const SqlValue& v) {
  assert(param >= 1 && param <= sqlite3_bind_parameter_count(stmt));
  switch (v.type) {
    case SQLITE_INTEGER: sqlite3_bind_int64(stmt, param, v.i); break;
    case SQLITE_FLOAT: sqlite3_bind_double(stmt, param, v.d); break;
    // Copied, because the value may be gone before the statement runs. Text and blob are bound
    // apart since SQLite sorts every blob after all text, so the wrong type would shift a
    // comparison.
    case SQLITE_TEXT: sqlite3_bind_text(stmt, param, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT); break;
    case SQLITE_BLOB: sqlite3_bind_blob(stmt, param, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(stmt, param); break;
  }
}

void bindRow(const TableMap& map, sqlite3_stmt* stmt, int firstParam, const void* record) {
  assert(firstParam >= 1 && firstParam - 1 + static_cast<int>(map.columns.size()) <= sqlite3_bind_parameter_count(stmt));
  // The first parameter depends on the statement: 1 for insertSql and appendSql, 2 for
  // insertAtSql, 3 for updateSql. Text is bound by pointer through bindColumn, so the record must
  // not change before the statement has run.
  int i = firstParam;
  for (const Column& c : map.columns) bindColumn(c, stmt, i++, record);
}

void clearColumn(const Column& c, void* record, int direction) {
  void* p = address(c, record);
  switch (c.kind) {
    case ColumnKind::Integer: {
      auto [lo, hi] = integerLimits(c.field->type);
      // For an unsigned type the lowest value is 0, the same as the cleared one.
      storeInteger(c.field->type, p, direction < 0 ? lo : direction > 0 ? hi : 0);
      break;
    }
    case ColumnKind::Real: {
      double v = direction < 0 ? std::numeric_limits<double>::lowest() : direction > 0 ? std::numeric_limits<double>::max() : 0.0;
      if (c.field->type == TypeCode::SREAL) {
        // An SREAL takes the limits of its own type, because the largest double does not fit in
        // it.
        auto f = static_cast<SReal>(direction < 0 ? std::numeric_limits<SReal>::lowest()
                                    : direction > 0 ? std::numeric_limits<SReal>::max() : 0.0f);
        std::memcpy(p, &f, sizeof f);
      } else {
        std::memcpy(p, &v, sizeof v);
      }
      break;
    }
    case ColumnKind::ScaledDecimal:
    case ColumnKind::TextDecimal: {
      // The extremes follow the declared digits: DECIMAL(5,2) gets 99999 unscaled, so 999.99 or
      // -999.99.
      __int128 nines = pow10(c.field->width) - 1;
      *static_cast<Decimal*>(p) = Decimal::fromUnscaled(direction < 0 ? -nines : direction > 0 ? nines : 0, c.field->places);
      break;
    }
    case ColumnKind::Text:
      // Directions 0 and -1 both give blanks. The bytes 0xFF for the highest value sort after
      // every other byte, so a text of them stands at the end of a key's order.
      std::memset(p, direction > 0 ? 0xFF : ' ', textCapacity(static_cast<std::size_t>(c.field->width)));
      break;
  }
}

void clearRecord(const TableMap& map, void* record, int direction) {
  for (const Column& c : map.columns) clearColumn(c, record, direction);
}

}  // namespace rt::store
