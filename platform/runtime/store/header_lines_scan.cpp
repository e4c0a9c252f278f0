// The headers and their lines through one statement: the header file's cursor conditions and order, with
// the lines LEFT JOINed by their key and ordered by it after the header's position.
#include "platform/runtime/store/header_lines_scan.h"

#include <sqlite3.h>

#include <cassert>
#include <stdexcept>

#include "platform/runtime/store/errors.h"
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

}  // namespace

HeaderLinesScan::HeaderLinesScan(const Key& key, Lines lines) : HeaderLinesScan(*key.file, &key, -1, 0, false, std::move(lines)) {}

HeaderLinesScan::HeaderLinesScan(const Key& key, int prefix, Lines lines)
    : HeaderLinesScan(*key.file, &key, prefix, prefix, false, std::move(lines)) {}

HeaderLinesScan::HeaderLinesScan(const Key& key, Scan::From from, Lines lines)
    : HeaderLinesScan(*key.file, &key, from.components, 0, from.past, std::move(lines)) {}

HeaderLinesScan::HeaderLinesScan(const FileDecl& file, Lines lines) : HeaderLinesScan(file, nullptr, -1, 0, false, std::move(lines)) {}

HeaderLinesScan::HeaderLinesScan(const FileDecl& header, const Key* key, int components, int checked, bool past, Lines lines)
    : header_(header), lines_(*lines.key.file) {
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
    error_ = kFileNotOpen;
    failedFile_ = isOpen(header_) ? &lines_ : &header_;
    return;
  }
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
  for (const std::string& condition : conditions) {
    std::string where = condition;
    if (headerKey && !headerKey->filter.empty()) where = where.empty() ? headerKey->filter : "(" + where + ") AND " + headerKey->filter;
    sqlite3_stmt* stmt = ts.prepare(select + lineColumns + from + (where.empty() ? "" : " WHERE " + where) + order);
    if (!stmt) {
      error_ = ErrorCode();
      systemCode_ = FileErrorCode();
      systemText_ = FileError();
      failedFile_ = &header_;
      parts_.clear();
      return;
    }
    const int params = sqlite3_bind_parameter_count(stmt);
    assert(params <= static_cast<int>(values.size()));
    for (int p = 1; p <= params; ++p) bindValue(stmt, p, values[static_cast<std::size_t>(p - 1)]);
    parts_.push_back(stmt);
  }
  clearError();
}

HeaderLinesScan::~HeaderLinesScan() {
  // The statement lets go of the data set's read snapshot.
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
  row_ = Row::Used;
  if (rc == SQLITE_DONE) return false;
  postSqliteError(threadStore().db(), rc);
  error_ = ErrorCode();
  systemCode_ = FileErrorCode();
  systemText_ = FileError();
  failedFile_ = &reading;
  return false;
}

bool HeaderLinesScan::nextHeader() {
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
  if (!haveHeader_) return false;
  if (row_ == Row::Used && !step(lines_)) return false;
  if (row_ != Row::Line) return false;  // the next header's row: it waits for nextHeader()
  readCurrent(threadStore().file(lines_), parts_[part_], lineColumn_);
  row_ = Row::Used;
  clearError();
  return true;
}

std::string HeaderLinesScan::message(std::string_view operation) const {
  if (!error_) return {};
  // The message is built from this walk's error, whatever statements ran since.
  const int code = ErrorCode();
  const int systemCode = FileErrorCode();
  const std::string systemText = FileError();
  if (error_ == kFileSystemError) postFileSystemError(systemCode_, systemText_);
  else postError(error_);
  std::string text = fileErrorMessage(operation, failedFile_ ? *failedFile_ : header_);
  if (code == kFileSystemError) postFileSystemError(systemCode, systemText);
  else postError(code);
  return text;
}

}  // namespace rt
