// A file's records with the records they name, through one statement: the walked file's cursor conditions,
// read condition and order, with the named file LEFT JOINed by its unique key.
#include "platform/runtime/store/joined_scan.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <stdexcept>

#include "platform/runtime/store/condition_sql.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/kept_reads.h"
#include "platform/runtime/store/read_fields.h"
#include "platform/runtime/store/schema.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/thread_store.h"

namespace rt {

using namespace store;

namespace {

// The named file's columns go through a subquery under names of their own, so that the walked file's
// conditions and order, written over its bare column names, never meet one of the named file's.
std::string joinedColumnName(std::string_view what, std::size_t i) { return sqlQuoted("_joined_" + std::string(what) + std::to_string(i)); }

// The table column of a field that is not an array; -1 when there is none.
int plainColumnOf(const TableMap& map, int field) {
  const auto& fields = map.decl->layout.fields();
  if (field < 0 || static_cast<std::size_t>(field) >= fields.size() || fields[static_cast<std::size_t>(field)].dims != 0) return -1;
  for (std::size_t i = 0; i < map.columns.size(); ++i)
    if (map.columns[i].field == &fields[static_cast<std::size_t>(field)]) return static_cast<int>(i);
  return -1;
}

const std::vector<int>* readSetOf(const FileState& fs) {
  return fs.readSet == 0 ? nullptr : &fs.statements.readSets[fs.readSet].columns;
}

std::size_t readCount(const FileState& fs) {
  return fs.readSet == 0 ? fs.map->columns.size() : fs.statements.readSets[fs.readSet].columns.size();
}

thread_local std::size_t joinedAheadBytes = std::size_t{256} << 20;
// The records read ahead are kept in blocks of about this size, so that none is copied as more come.
constexpr std::size_t kJoinedBlockBytes = std::size_t{1} << 20;


// A statement's row into a record: the file's read set from `firstColumn` on.
void readInto(const FileState& fs, sqlite3_stmt* stmt, int firstColumn, unsigned char* record) {
  if (fs.readSet == 0) readRow(*fs.map, stmt, firstColumn, record);
  else readColumns(*fs.map, stmt, firstColumn, fs.statements.readSets[fs.readSet].columns, record);
}

}  // namespace

// The records read ahead: per record its key value, position and revision, the named record's position
// (0: none) and revision, whether it is settled, then the bytes a read of each fills; one after the other
// in the stored order.
struct JoinedScan::Ahead {
  static constexpr std::size_t kHead = 6;  // key, position, revision, named position, named revision, settled
  std::string sql;                         // the pass in the stored order
  std::vector<SqlValue> values;            // its parameters
  int keyColumn = 0;                       // the key's value among its columns
  bool read = false;                       // the pass is done
  RecordBytes walkedRead, namedRead;  // what a read of each fills
  std::size_t rowBytes = 0, rowsPerBlock = 0;
  std::vector<std::unique_ptr<unsigned char[]>> blocks;  // filled whole but the last, never moved
  std::size_t count = 0;
  std::vector<std::size_t> order;  // the records in the key's order, when they did not come in it
  std::size_t next = 0;            // of the records in the key's order
  long long lastKey = 0, lastPosition = 0;  // of the record last given

  unsigned char* row(std::size_t n) const { return blocks[n / rowsPerBlock].get() + n % rowsPerBlock * rowBytes; }
};

std::size_t JoinedScan::readAheadLimit() { return joinedAheadBytes; }
void JoinedScan::setReadAheadLimit(std::size_t bytes) { joinedAheadBytes = bytes; }

struct JoinedScan::Statement {
  FileState* walked = nullptr;
  FileState* named = nullptr;
  const KeyMap* key = nullptr;
  std::string select;  // "SELECT ... FROM ... LEFT JOIN (...) ON ..."
  std::string order;
  std::vector<std::string> startParts;  // the key's conditions from the start
  std::vector<SqlValue> values;         // the key values (?1..?n), then the position (?n+1)
  int namedColumn = 0;                  // the named record's position among the statement's columns
};

namespace {

bool namesKey(const TableMap& map, int link, const TableMap& named, const KeyMap& key) {
  const int column = plainColumnOf(map, link);
  return key.unique && key.parts.size() == 1 && named.columns[static_cast<std::size_t>(key.parts.front().column)].kind == ColumnKind::Integer &&
         column >= 0 && map.columns[static_cast<std::size_t>(column)].kind == ColumnKind::Integer;
}

}  // namespace

bool JoinedScan::joins(const FileDecl& file, int link, const Key& named) {
  const TableMap& namedMap = tableMap(*named.file);
  return named.valid() && namesKey(tableMap(file), link, namedMap, namedMap.keys.at(static_cast<std::size_t>(named.index)));
}

JoinedScan::JoinedScan(const Key& key, Joined joined, const ReadCondition& condition)
    : JoinedScan(key, -1, false, std::move(joined), condition) {}

JoinedScan::JoinedScan(const Key& key, Scan::From from, Joined joined, const ReadCondition& condition)
    : JoinedScan(key, from.components, from.past, std::move(joined), condition) {}

JoinedScan::JoinedScan(const Key& key, int components, bool past, Joined joined, const ReadCondition& condition)
    : ScanOutcome(*key.file), file_(*key.file), joined_(*joined.key.file), statement_(std::make_unique<Statement>()),
      oneState_(std::make_unique<ReadSnapshot>()) {
  ThreadStore& ts = threadStore();
  Statement& s = *statement_;
  s.walked = &ts.file(file_);
  s.named = &ts.file(joined_);
  const TableMap& map = *s.walked->map;
  const TableMap& named = *s.named->map;
  assert(key.valid() && joined.key.valid());
  const KeyMap& namedKey = named.keys.at(static_cast<std::size_t>(joined.key.index));
  const int link = plainColumnOf(map, joined.link);
  if (!namesKey(map, joined.link, named, namedKey))
    throw std::invalid_argument("a joined walk of " + map.label + " needs an integer field naming a unique key of one integer: " +
                                namedKey.name);
  if (!isOpen(file_) || !isOpen(joined_)) {
    postError(kFileNotOpen);
    fail(isOpen(file_) ? joined_ : file_);
    return;
  }
  s.key = &map.keys.at(static_cast<std::size_t>(key.index));
  // Where the walk starts, as Scan does it: from the first (components < 0), or from the buffer's values
  // with the key's components after the first `components` at their first value in key order (past them:
  // their last).
  Pending start = Pending::Start;
  if (components >= 0) {
    void* record = file_.buffer();
    for (std::size_t i = 0; i < s.key->parts.size(); ++i) {
      const Column& column = map.columns.at(static_cast<std::size_t>(s.key->parts[i].column));
      if (static_cast<int>(i) >= components) clearColumn(column, record, s.key->parts[i].descending != past ? 1 : -1);
      s.values.push_back(columnValue(column, record));
    }
    start = Pending::FromValues;
  }
  s.values.resize(s.key->parts.size());
  s.values.emplace_back();  // the position, for a walk that goes on after a record
  s.startParts = continuationParts(map, s.key, true, start, 0);
  // The statement: the walked record's columns, then the named record's position, revision and columns.
  const std::string walkedColumns = s.walked->readSet == 0 ? map.columnList : columnListOf(map, *readSetOf(*s.walked));
  s.namedColumn = static_cast<int>(2 + readCount(*s.walked));
  std::string select = "SELECT \"_pos\",\"_rev\"," + walkedColumns + "," + joinedColumnName("pos", 0) + "," + joinedColumnName("rev", 0);
  std::string inner = "SELECT \"_pos\" AS " + joinedColumnName("pos", 0) + ",\"_rev\" AS " + joinedColumnName("rev", 0);
  const std::vector<int>* namedColumns = readSetOf(*s.named);
  for (std::size_t i = 0; i < readCount(*s.named); ++i) {
    const std::size_t column = namedColumns ? static_cast<std::size_t>((*namedColumns)[i]) : i;
    select += "," + joinedColumnName("c", i);
    inner += "," + sqlQuoted(named.columns[column].name) + " AS " + joinedColumnName("c", i);
  }
  inner += "," + sqlQuoted(named.columns[static_cast<std::size_t>(namedKey.parts.front().column)].name) + " AS " + joinedColumnName("k", 0) +
           " FROM " + sqlQuoted(named.label);
  if (!namedKey.filter.empty()) inner += " WHERE " + namedKey.filter;
  s.select = select + " FROM " + sqlQuoted(map.label) + " LEFT JOIN (" + inner + ") ON " + joinedColumnName("k", 0) + "=" +
             sqlQuoted(map.columns[static_cast<std::size_t>(link)].name);
  s.order = orderBy(map, s.key, true);
  // Every record of a key of one ascending integer: read ahead in the stored order.
  const KeyPart& first = s.key->parts.front();
  if (joinedAheadBytes > 0 && start == Pending::Start && s.key->parts.size() == 1 && !first.descending &&
      map.columns[static_cast<std::size_t>(first.column)].kind == ColumnKind::Integer) {
    ahead_ = std::make_unique<Ahead>();
    ahead_->keyColumn = 2 + s.walked->reading().resultIndex[static_cast<std::size_t>(first.column)];
  }
  if (prepare(s.startParts, condition)) clearError();
}

JoinedScan::~JoinedScan() {
  // The statement, then the state of the data set the walk read.
  if (!done_ && part_ < parts_.size()) sqlite3_reset(parts_[part_]);
  releaseSnapshot();
}

void JoinedScan::releaseSnapshot() { oneState_.reset(); }

bool JoinedScan::readAhead() {
  Ahead& a = *ahead_;
  a.read = true;
  ThreadStore& ts = threadStore();
  const Statement& s = *statement_;
  a.walkedRead = bytesRead(file_);
  a.namedRead = bytesRead(joined_);
  a.rowBytes = Ahead::kHead * sizeof(long long) + a.walkedRead.size() + a.namedRead.size();
  a.rowsPerBlock = std::max<std::size_t>(1, kJoinedBlockBytes / a.rowBytes);
  const std::size_t most = joinedAheadBytes / a.rowBytes;
  // The records come from memory in the state the pass read, which the walk holds until it ends.
  sqlite3_stmt* stmt = ts.prepare(a.sql);
  if (!stmt) {
    fail(file_);
    return false;
  }
  const int params = sqlite3_bind_parameter_count(stmt);
  assert(params <= static_cast<int>(a.values.size()));
  for (int p = 1; p <= params; ++p) bindValue(stmt, p, a.values[static_cast<std::size_t>(p - 1)]);
  std::vector<unsigned char> walked(file_.layout.size()), named(joined_.layout.size());
  bool whole = true, ordered = true;
  long long lastKey = 0, lastPosition = 0;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    // A key value stored otherwise than as an integer (not by the store) is ordered as the index orders it.
    if (sqlite3_column_type(stmt, a.keyColumn) != SQLITE_INTEGER || a.count >= most) {
      whole = false;
      break;
    }
    const bool found = sqlite3_column_type(stmt, s.namedColumn) != SQLITE_NULL;
    const long long head[Ahead::kHead] = {sqlite3_column_int64(stmt, a.keyColumn), sqlite3_column_int64(stmt, 0),
                                          sqlite3_column_int64(stmt, 1), found ? sqlite3_column_int64(stmt, s.namedColumn) : 0,
                                          found ? sqlite3_column_int64(stmt, s.namedColumn + 1) : 0, settledRow(stmt) ? 1 : 0};
    if (a.count > 0 && (head[0] < lastKey || (head[0] == lastKey && head[1] < lastPosition))) ordered = false;
    lastKey = head[0];
    lastPosition = head[1];
    readInto(*s.walked, stmt, 2, walked.data());
    if (found) readInto(*s.named, stmt, s.namedColumn + 2, named.data());
    if (a.count % a.rowsPerBlock == 0) a.blocks.push_back(std::make_unique_for_overwrite<unsigned char[]>(a.rowsPerBlock * a.rowBytes));
    unsigned char* to = a.row(a.count++);
    std::memcpy(to, head, sizeof head);
    to += sizeof head;
    to = a.walkedRead.keep(to, walked.data());
    if (found) a.namedRead.keep(to, named.data());
  }
  const bool failed = whole && rc != SQLITE_DONE;
  if (failed) postSqliteError(ts.db(), rc);
  sqlite3_reset(stmt);
  if (failed) {
    fail(file_);
    return false;
  }
  if (whole) {
    if (!ordered) {
      // In the key's order: by the key's value, then the position (a record's own).
      std::vector<std::pair<std::pair<long long, long long>, std::size_t>> keys(a.count);
      for (std::size_t n = 0; n < a.count; ++n) {
        long long head[2];
        std::memcpy(head, a.row(n), sizeof head);
        keys[n] = {{head[0], head[1]}, n};
      }
      std::sort(keys.begin(), keys.end());
      a.order.resize(a.count);
      for (std::size_t n = 0; n < a.count; ++n) a.order[n] = keys[n].second;
    }
    return true;
  }
  // Through the key instead, from the first record: none was given yet.
  ahead_.reset();
  return true;
}

bool JoinedScan::nextAhead() {
  if (!ahead_->read && !readAhead()) return false;
  if (!ahead_) return next();
  Ahead& a = *ahead_;
  if (a.next >= a.count) {
    done_ = true;
    onRow_ = false;
    releaseSnapshot();
    clearError();
    return false;
  }
  const unsigned char* from = a.row(a.order.empty() ? a.next : a.order[a.next]);
  ++a.next;
  long long head[Ahead::kHead];
  std::memcpy(head, from, sizeof head);
  from += sizeof head;
  a.lastKey = head[0];
  a.lastPosition = head[1];
  Statement& s = *statement_;
  putBackRead(*s.walked, a.walkedRead, from, head[1], head[2]);
  found_ = head[3] != 0;
  if (found_) putBackRead(*s.named, a.namedRead, from + a.walkedRead.size(), head[3], head[4]);
  settled_ = head[5] != 0;
  onRow_ = true;
  ++count_;
  clearError();
  return true;
}

bool JoinedScan::prepare(const std::vector<std::string>& parts, const ReadCondition& condition) {
  Statement& s = *statement_;
  // The read condition's values follow the key values and the position.
  ConditionSql tests = conditionSql(*s.walked->map, condition, s.values.size() + 1);
  taken_ = tests.every;
  compared_.clear();
  const std::vector<int>& read = s.walked->reading().resultIndex;
  for (int column : tests.columns)
    compared_.emplace_back(&s.walked->map->columns[static_cast<std::size_t>(column)], 2 + read[static_cast<std::size_t>(column)]);
  settles_ = !compared_.empty() &&
             std::none_of(compared_.begin(), compared_.end(), [](const std::pair<const Column*, int>& c) { return c.second < 2; });
  std::vector<SqlValue> values = s.values;
  values.insert(values.end(), tests.values.begin(), tests.values.end());
  parts_.clear();
  part_ = 0;
  onRow_ = false;
  auto whereOf = [&](const std::string& part) {
    std::string where = part;
    if (!s.key->filter.empty()) where = where.empty() ? s.key->filter : "(" + where + ") AND " + s.key->filter;
    if (!tests.term.empty()) where = where.empty() ? tests.term : "(" + where + ") AND " + tests.term;
    return where.empty() ? where : " WHERE " + where;
  };
  if (ahead_) {
    // The key's index holds the records its filter passes: the pass reads those in the stored order.
    ahead_->sql = s.select + whereOf("");
    ahead_->values = values;
  }
  for (const std::string& part : parts) {
    sqlite3_stmt* stmt = threadStore().prepare(s.select + whereOf(part) + s.order);
    if (!stmt) {
      parts_.clear();
      fail(file_);
      return false;
    }
    const int params = sqlite3_bind_parameter_count(stmt);
    assert(params <= static_cast<int>(values.size()));
    for (int p = 1; p <= params; ++p) bindValue(stmt, p, values[static_cast<std::size_t>(p - 1)]);
    parts_.push_back(stmt);
  }
  return true;
}

bool JoinedScan::next() {
  found_ = settled_ = false;
  if (done_ || error_) return false;
  if (ahead_) return nextAhead();
  int rc = sqlite3_step(parts_[part_]);
  while (rc == SQLITE_DONE && part_ + 1 < parts_.size()) {
    sqlite3_reset(parts_[part_]);
    rc = sqlite3_step(parts_[++part_]);
  }
  if (rc != SQLITE_ROW) {
    sqlite3_reset(parts_[part_]);
    done_ = true;
    onRow_ = false;
    releaseSnapshot();
    if (rc != SQLITE_DONE) {
      postSqliteError(threadStore().db(), rc);
      fail(file_);
      return false;
    }
    clearError();
    return false;
  }
  Statement& s = *statement_;
  sqlite3_stmt* stmt = parts_[part_];
  readCurrent(*s.walked, stmt, 0);
  found_ = sqlite3_column_type(stmt, s.namedColumn) != SQLITE_NULL;
  if (found_) readCurrent(*s.named, stmt, s.namedColumn);
  settled_ = settledRow(stmt);
  onRow_ = true;
  ++count_;
  clearError();
  return true;
}

bool JoinedScan::readOnlyWhere(const ReadCondition& condition) {
  if (done_ || error_) return false;
  Statement& s = *statement_;
  std::vector<std::string> parts = s.startParts;
  if (ahead_) {
    // The rest through the key, from after the record last given (its one key value and position).
    if (ahead_->read && ahead_->next > 0) {
      SqlValue key, position;
      key.type = position.type = SQLITE_INTEGER;
      key.i = ahead_->lastKey;
      position.i = ahead_->lastPosition;
      s.values = {key, position};
      parts = continuationParts(*s.walked->map, s.key, true, Pending::After, 0);
    }
    ahead_.reset();
    return prepare(parts, condition) && taken_;
  }
  if (onRow_) {
    // From after the record last read: its key values and position, as the statement's row holds them.
    sqlite3_stmt* stmt = parts_[part_];
    const FileStatements::ReadSet& read = s.walked->statements.readSets[s.walked->readSet];
    s.values.clear();
    for (const KeyPart& p : s.key->parts) s.values.push_back(resultValue(stmt, 2 + read.resultIndex[static_cast<std::size_t>(p.column)]));
    SqlValue position;
    position.type = SQLITE_INTEGER;
    position.i = sqlite3_column_int64(stmt, 0);
    s.values.push_back(position);
    parts = continuationParts(*s.walked->map, s.key, true, Pending::After, 0);
  }
  sqlite3_reset(parts_[part_]);
  return prepare(parts, condition) && taken_;
}

bool JoinedScan::settledRow(sqlite3_stmt* stmt) const {
  if (!settles_) return false;
  for (const auto& [column, i] : compared_)
    if (!storedAsWritten(*column, stmt, i)) return false;
  return true;
}

void JoinedScan::fail(const FileDecl& file) {
  releaseSnapshot();
  done_ = true;
  keepError(file);
}

}  // namespace rt
