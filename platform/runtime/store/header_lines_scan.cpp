// The headers and their lines through one statement: the header file's cursor conditions and order, with
// the lines LEFT JOINed by their key and ordered by it after the header's position. Or the headers through
// a statement of their own, with lines read ahead in one pass.
#include "platform/runtime/store/header_lines_scan.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <stdexcept>

#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/kept_reads.h"
#include "platform/runtime/store/read_fields.h"
#include "platform/runtime/store/schema.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/thread_store.h"

namespace rt {

using namespace store;

namespace {

// The line file's columns go through a subquery under names of their own, so that the header's conditions
// and order, written over the header's bare column names, never meet one of the line's.
std::string lineColumnName(std::string_view what, std::size_t i) { return sqlQuoted("_lines_" + std::string(what) + std::to_string(i)); }

// The table column of a field (its first element).
int columnOfField(const TableMap& map, int field) {
  for (std::size_t i = 0; i < map.columns.size(); ++i)
    if (map.columns[i].element == 0 && map.columns[i].field == &map.decl->layout.fields()[static_cast<std::size_t>(field)])
      return static_cast<int>(i);
  return -1;
}

std::string readColumnList(const FileState& fs) {
  return fs.readSet == 0 ? fs.map->columnList : columnListOf(*fs.map, fs.statements.readSets[fs.readSet].columns);
}

std::size_t readColumnCount(const FileState& fs) {
  return fs.readSet == 0 ? fs.map->columns.size() : fs.statements.readSets[fs.readSet].columns.size();
}

// "FROM header LEFT JOIN (the lines) ON the links": the lines' position and revision, their read columns
// and their key's columns under the subquery's names.
std::string joinedFrom(const FileState& header, const FileState& lines, const KeyMap& lineKey, const std::vector<int>& links) {
  const TableMap& hm = *header.map;
  const TableMap& lm = *lines.map;
  std::string inner = "SELECT \"_pos\" AS " + lineColumnName("pos", 0) + ",\"_rev\" AS " + lineColumnName("rev", 0);
  const std::vector<int>* columns = lines.readSet == 0 ? nullptr : &lines.statements.readSets[lines.readSet].columns;
  const std::size_t count = readColumnCount(lines);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t column = columns ? static_cast<std::size_t>((*columns)[i]) : i;
    inner += "," + sqlQuoted(lm.columns[column].name) + " AS " + lineColumnName("c", i);
  }
  for (std::size_t k = 0; k < lineKey.parts.size(); ++k)
    inner += "," + sqlQuoted(lm.columns[static_cast<std::size_t>(lineKey.parts[k].column)].name) + " AS " + lineColumnName("k", k);
  inner += " FROM " + sqlQuoted(lm.label);
  if (!lineKey.filter.empty()) inner += " WHERE " + lineKey.filter;
  std::string on;
  for (std::size_t k = 0; k < links.size(); ++k) {
    on += (k ? " AND " : "") + lineColumnName("k", k) + "=" + sqlQuoted(hm.columns[static_cast<std::size_t>(links[k])].name);
    if (lineKey.parts[k].noCase) on += " COLLATE NOCASE";
  }
  return " FROM " + sqlQuoted(hm.label) + " LEFT JOIN (" + inner + ") ON " + on;
}

std::string lineOrder(const KeyMap& lineKey) {
  std::string order;
  for (std::size_t k = 0; k < lineKey.parts.size(); ++k) {
    order += "," + lineColumnName("k", k);
    if (lineKey.parts[k].noCase) order += " COLLATE NOCASE";
    if (lineKey.parts[k].descending) order += " DESC";
  }
  return order + "," + lineColumnName("pos", 0);
}

// The pass over the line file that reads its lines ahead: the fields read, then the link (the key's first
// component), grouped by the link and each group in the key's order.
std::string linesAheadSql(const FileState& lines, const KeyMap& lineKey) {
  const TableMap& lm = *lines.map;
  auto keyColumn = [&](std::size_t k) { return sqlQuoted(lm.columns[static_cast<std::size_t>(lineKey.parts[k].column)].name); };
  std::string sql = "SELECT \"_pos\",\"_rev\"," + readColumnList(lines) + "," + keyColumn(0) + " FROM " + sqlQuoted(lm.label);
  if (!lineKey.filter.empty()) sql += " WHERE " + lineKey.filter;
  sql += " ORDER BY " + keyColumn(0);
  for (std::size_t k = 1; k < lineKey.parts.size(); ++k) {
    sql += "," + keyColumn(k);
    if (lineKey.parts[k].noCase) sql += " COLLATE NOCASE";
    if (lineKey.parts[k].descending) sql += " DESC";
  }
  return sql + ",\"_pos\"";
}

// The statement prepared and bound to the start's values; nullptr (error posted) when it cannot be.
sqlite3_stmt* preparedWith(const std::string& sql, const std::vector<SqlValue>& values) {
  sqlite3_stmt* stmt = threadStore().prepare(sql);
  if (!stmt) return nullptr;
  const int params = sqlite3_bind_parameter_count(stmt);
  assert(params <= static_cast<int>(values.size()));
  for (int p = 1; p <= params; ++p) bindValue(stmt, p, values[static_cast<std::size_t>(p - 1)]);
  return stmt;
}

thread_local std::size_t readAheadBytes = std::size_t{256} << 20;
// The lines read ahead are kept in blocks of about this size, so that none is copied as more come.
constexpr std::size_t kAheadBlockBytes = std::size_t{1} << 20;

}  // namespace

// The lines read ahead: each line's position, revision and the bytes a read of it fills, one after the
// other in the line key's order, and where each link's lines begin.
struct HeaderLinesScan::LinesAhead {
  std::string linesSql;   // the pass over the line file
  std::string joinedSql;  // the headers with their lines, for when the lines are not read ahead after all
  std::vector<SqlValue> values;  // the start's values, for either statement of the headers
  int linkColumn = 0;            // the header's link among the columns of the statement of headers
  bool read = false;             // the pass is done
  RecordBytes lineRead;  // the bytes a read of a line fills
  std::size_t lineBytes = 0;
  std::size_t linesPerBlock = 0;
  std::vector<std::unique_ptr<unsigned char[]>> blocks;  // filled whole but the last, never moved
  std::size_t count = 0;                                   // lines
  std::vector<std::pair<long long, std::size_t>> groups;  // (link, first line), by ascending link
  std::size_t next = 0, end = 0;  // the current header's lines still to come

  unsigned char* line(std::size_t n) const { return blocks[n / linesPerBlock].get() + n % linesPerBlock * lineBytes; }
};

std::size_t HeaderLinesScan::readAheadLimit() { return readAheadBytes; }
void HeaderLinesScan::setReadAheadLimit(std::size_t bytes) { readAheadBytes = bytes; }

HeaderLinesScan::HeaderLinesScan(const Key& key, Lines lines) : HeaderLinesScan(*key.file, &key, -1, 0, false, std::move(lines)) {}

HeaderLinesScan::HeaderLinesScan(const Key& key, int prefix, Lines lines)
    : HeaderLinesScan(*key.file, &key, prefix, prefix, false, std::move(lines)) {}

HeaderLinesScan::HeaderLinesScan(const Key& key, Scan::From from, Lines lines)
    : HeaderLinesScan(*key.file, &key, from.components, 0, from.past, std::move(lines)) {}

HeaderLinesScan::HeaderLinesScan(const FileDecl& file, Lines lines) : HeaderLinesScan(file, nullptr, -1, 0, false, std::move(lines)) {}

HeaderLinesScan::HeaderLinesScan(const FileDecl& header, const Key* key, int components, int checked, bool past, Lines lines)
    : ScanOutcome(header), header_(header), lines_(*lines.key.file) {
  ThreadStore& ts = threadStore();
  FileState& hs = ts.file(header_);
  FileState& ls = ts.file(lines_);
  const TableMap& hm = *hs.map;
  const TableMap& lm = *ls.map;
  assert(lines.key.valid() && (!key || key->file == &header_));
  const KeyMap& lineKey = lm.keys.at(static_cast<std::size_t>(lines.key.index));
  if (lines.links.empty() || lines.links.size() > lineKey.parts.size())
    throw std::invalid_argument("the lines of " + hm.label + " need one linking field per leading component of " + lineKey.name);
  std::vector<int> links;
  for (std::size_t k = 0; k < lines.links.size(); ++k) {
    const int column = columnOfField(hm, lines.links[k]);
    if (column < 0 ||
        hm.columns[static_cast<std::size_t>(column)].kind != lm.columns[static_cast<std::size_t>(lineKey.parts[k].column)].kind)
      throw std::invalid_argument("a linking field of " + hm.label + " does not meet " + lineKey.name + "'s component");
    links.push_back(column);
  }
  if (!isOpen(header_) || !isOpen(lines_)) {
    postError(kFileNotOpen);
    keepError(isOpen(header_) ? lines_ : header_);
    return;
  }
  oneState_ = std::make_unique<ReadSnapshot>();
  // Where the headers start, as Scan does it: from the first (components < 0), or from the buffer's values
  // with the key's components after the first `components` at their first value in key order (past them:
  // their last), bound as the cursor's.
  const KeyMap* headerKey = key ? &hm.keys.at(static_cast<std::size_t>(key->index)) : nullptr;
  std::vector<SqlValue> values;
  Pending start = Pending::Start;
  if (headerKey && components >= 0) {
    void* record = header_.buffer();
    for (std::size_t i = 0; i < headerKey->parts.size(); ++i) {
      const Column& column = hm.columns.at(static_cast<std::size_t>(headerKey->parts[i].column));
      if (static_cast<int>(i) >= components) clearColumn(column, record, headerKey->parts[i].descending != past ? 1 : -1);
      values.push_back(columnValue(column, record));
    }
    start = Pending::FromValues;
  }
  const std::vector<std::string> conditions = continuationParts(hm, headerKey, true, start, checked);
  lineColumn_ = static_cast<int>(2 + readColumnCount(hs));
  const std::string select = "SELECT \"_pos\",\"_rev\"," + readColumnList(hs) + "," + lineColumnName("pos", 0) + "," +
                             lineColumnName("rev", 0);
  std::string lineColumns;
  for (std::size_t i = 0; i < readColumnCount(ls); ++i) lineColumns += "," + lineColumnName("c", i);
  const std::string from = joinedFrom(hs, ls, lineKey, links);
  const std::string order = orderBy(hm, headerKey, true) + lineOrder(lineKey);
  auto whereOf = [&](const std::string& condition) {
    std::string where = condition;
    if (headerKey && !headerKey->filter.empty()) where = where.empty() ? headerKey->filter : "(" + where + ") AND " + headerKey->filter;
    return where.empty() ? where : " WHERE " + where;
  };
  // Lines read ahead are every line of the file: for a walk of every header, in the walk's one state of
  // the data set, with the headers through one statement of their own.
  if (readAheadBytes > 0 && components < 0 && links.size() == 1 && conditions.size() == 1 &&
      hm.columns[static_cast<std::size_t>(links.front())].kind == ColumnKind::Integer) {
    ahead_ = std::make_unique<LinesAhead>();
    ahead_->linesSql = linesAheadSql(ls, lineKey);
    ahead_->joinedSql = select + lineColumns + from + whereOf(conditions.front()) + order;
    ahead_->linkColumn = lineColumn_;
    ahead_->values = values;
    const std::string headers = "SELECT \"_pos\",\"_rev\"," + readColumnList(hs) + "," +
                                sqlQuoted(hm.columns[static_cast<std::size_t>(links.front())].name) + " FROM " + sqlQuoted(hm.label) +
                                whereOf(conditions.front()) + orderBy(hm, headerKey, true);
    if (sqlite3_stmt* stmt = preparedWith(headers, values)) parts_.push_back(stmt);
  } else {
    for (const std::string& condition : conditions) {
      sqlite3_stmt* stmt = preparedWith(select + lineColumns + from + whereOf(condition) + order, values);
      if (!stmt) break;
      parts_.push_back(stmt);
    }
  }
  if (parts_.size() < (ahead_ ? 1 : conditions.size())) {
    fail(header_);
    parts_.clear();
    return;
  }
  clearError();
}

HeaderLinesScan::~HeaderLinesScan() {
  // The statement, then the state of the data set the walk read.
  if (!done_ && part_ < parts_.size()) sqlite3_reset(parts_[part_]);
}

bool HeaderLinesScan::step(const FileDecl& reading) {
  if (done_ || error_) return false;
  int rc = sqlite3_step(parts_[part_]);
  while (rc == SQLITE_DONE && part_ + 1 < parts_.size()) {
    sqlite3_reset(parts_[part_]);
    rc = sqlite3_step(parts_[++part_]);
  }
  if (rc == SQLITE_ROW) {
    const long long position = sqlite3_column_int64(parts_[part_], 0);
    row_ = haveHeader_ && position == headerPosition_ ? Row::Line : Row::NewHeader;
    return true;
  }
  sqlite3_reset(parts_[part_]);
  done_ = true;
  oneState_.reset();
  row_ = Row::Used;
  if (rc == SQLITE_DONE) return false;
  postSqliteError(threadStore().db(), rc);
  fail(reading);
  return false;
}

void HeaderLinesScan::fail(const FileDecl& file) {
  done_ = true;
  oneState_.reset();
  keepError(file);
}

bool HeaderLinesScan::readLinesAhead() {
  LinesAhead& a = *ahead_;
  a.read = true;
  ThreadStore& ts = threadStore();
  FileState& ls = ts.file(lines_);
  a.lineRead = bytesRead(lines_);
  a.lineBytes = 2 * sizeof(long long) + a.lineRead.size();
  a.linesPerBlock = std::max<std::size_t>(1, kAheadBlockBytes / a.lineBytes);
  // The pass turns back at the first line past the limit: the lines read so far are let go.
  const std::size_t mostLines = readAheadBytes / a.lineBytes;
  bool whole = mostLines > 0;
  sqlite3_stmt* stmt = whole ? ts.prepare(a.linesSql) : nullptr;
  if (whole && !stmt) {
    sqlite3_reset(parts_[part_]);
    fail(lines_);
    return false;
  }
  if (whole) {
    // Each line is read into a record of its own: the line buffer is the body's until nextLine().
    std::vector<unsigned char> record(lines_.layout.size());
    const int link = static_cast<int>(2 + readColumnCount(ls));
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      // A link stored otherwise than as an integer (not by the store) is met as the statement meets it.
      if (a.count == mostLines || sqlite3_column_type(stmt, link) != SQLITE_INTEGER) {
        whole = false;
        break;
      }
      if (ls.readSet == 0) readRow(*ls.map, stmt, 2, record.data());
      else readColumns(*ls.map, stmt, 2, ls.reading().columns, record.data());
      const long long value = sqlite3_column_int64(stmt, link);
      if (a.groups.empty() || a.groups.back().first != value) a.groups.emplace_back(value, a.count);
      if (a.count % a.linesPerBlock == 0) a.blocks.push_back(std::make_unique_for_overwrite<unsigned char[]>(a.linesPerBlock * a.lineBytes));
      unsigned char* to = a.line(a.count++);
      const long long position[2] = {sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1)};
      std::memcpy(to, position, sizeof position);
      to += sizeof position;
      a.lineRead.keep(to, record.data());
    }
    const bool failed = whole && rc != SQLITE_DONE;
    if (failed) postSqliteError(ts.db(), rc);
    sqlite3_reset(stmt);
    if (failed) {
      sqlite3_reset(parts_[part_]);
      fail(lines_);
      return false;
    }
    if (whole) return true;
  }
  // The headers with their lines instead, from the first header again.
  sqlite3_reset(parts_[part_]);
  sqlite3_stmt* joined = preparedWith(a.joinedSql, a.values);
  ahead_.reset();
  if (!joined) {
    fail(header_);
    return false;
  }
  parts_.assign(1, joined);
  part_ = 0;
  return true;
}

bool HeaderLinesScan::nextHeaderAhead() {
  if (done_ || error_) return false;
  sqlite3_stmt* stmt = parts_[part_];
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW) {
    sqlite3_reset(stmt);
    done_ = true;
    oneState_.reset();
    if (rc == SQLITE_DONE) return false;
    postSqliteError(threadStore().db(), rc);
    fail(header_);
    return false;
  }
  // The pass over the lines runs at the first header, in the walk's state of the data set.
  if (!ahead_->read && !readLinesAhead()) return false;
  if (!ahead_) return nextHeader();
  LinesAhead& a = *ahead_;
  readCurrent(threadStore().file(header_), stmt, 0);
  a.next = a.end = 0;
  if (sqlite3_column_type(stmt, a.linkColumn) == SQLITE_INTEGER) {
    const long long value = sqlite3_column_int64(stmt, a.linkColumn);
    const auto group = std::lower_bound(a.groups.begin(), a.groups.end(), value, [](const auto& g, long long v) { return g.first < v; });
    if (group != a.groups.end() && group->first == value) {
      a.next = group->second;
      a.end = group + 1 != a.groups.end() ? (group + 1)->second : a.count;
    }
  }
  haveHeader_ = true;
  ++count_;
  clearError();
  return true;
}

bool HeaderLinesScan::nextLineAhead() {
  LinesAhead& a = *ahead_;
  if (!haveHeader_ || done_ || a.next >= a.end) return false;
  FileState& ls = threadStore().file(lines_);
  const unsigned char* from = a.line(a.next++);
  long long position[2];
  std::memcpy(position, from, sizeof position);
  putBackRead(ls, a.lineRead, from + sizeof position, position[0], position[1]);
  clearError();
  return true;
}

bool HeaderLinesScan::nextHeader() {
  if (ahead_) return nextHeaderAhead();
  // Past the current header's lines not asked for.
  while (row_ != Row::NewHeader)
    if (!step(header_)) return false;
  sqlite3_stmt* stmt = parts_[part_];
  readCurrent(threadStore().file(header_), stmt, 0);
  haveHeader_ = true;
  headerPosition_ = sqlite3_column_int64(stmt, 0);
  // The header's first row holds its first line, or none.
  row_ = sqlite3_column_type(stmt, lineColumn_) == SQLITE_NULL ? Row::Used : Row::Line;
  ++count_;
  clearError();
  return true;
}

bool HeaderLinesScan::nextLine() {
  if (ahead_) return nextLineAhead();
  if (!haveHeader_) return false;
  if (row_ == Row::Used && !step(lines_)) return false;
  if (row_ != Row::Line) return false;  // the next header's row: it waits for nextHeader()
  readCurrent(threadStore().file(lines_), parts_[part_], lineColumn_);
  row_ = Row::Used;
  clearError();
  return true;
}

}  // namespace rt
