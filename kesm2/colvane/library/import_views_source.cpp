// Reading another data set's views through a read-only SQLite connection.
#include "kesm2/colvane/library/import_views_source.h"

#include <filesystem>
#include <system_error>

#include "platform/kesdata/company.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/schema.h"
#include "platform/runtime/store/store.h"

namespace kesm2 {

namespace {

namespace fs = std::filesystem;

bool sameFolder(const std::string& a, const std::string& b) {
  std::error_code e1, e2;
  fs::path x = fs::weakly_canonical(a, e1), y = fs::weakly_canonical(b, e2);
  return !e1 && !e2 && x == y;
}

// The SELECT list of a table map over the columns the source table has; missing ones as cleared values.
std::string selectList(sqlite3* db, const rt::store::TableMap& map, const std::string& table) {
  std::vector<std::string> have;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &stmt, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) have.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  }
  sqlite3_finalize(stmt);
  std::string list;
  for (const rt::store::Column& c : map.columns) {
    bool present = false;
    for (const std::string& h : have) present = present || h == c.name;
    if (!list.empty()) list += ",";
    list += present ? rt::store::quoted(c.name) : c.defaultValue;
  }
  return list;
}

std::string readFailure(sqlite3* db) {
  return std::string("The view descriptions in the selected directory cannot be read.|") + sqlite3_errmsg(db);
}

// The report types with a standard limit window and the file of their limits rows.
const StandardLimitsFile kStandardLimitsFiles[] = {
    {"Transaction Report", &kesdata::GLLIMITS_DECL, "GLLimits"},
    {"Detail by Account", &kesdata::GLLIMITS_DECL, "GLLimits"},
    {"Check Registers", &kesdata::GLLIMITS_DECL, "GLLimits"},
    {"Job Cost Detail Listing", &kesdata::JCLIMITS_DECL, "JCLimits"},
};

}  // namespace

const StandardLimitsFile* standardLimitsFile(std::string_view reportType) {
  for (const StandardLimitsFile& f : kStandardLimitsFiles)
    if (rt::compareText(f.reportType, reportType) == 0) return &f;
  return nullptr;
}

ViewSource::~ViewSource() { close(); }

void ViewSource::close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  extension_.clear();
}

bool ViewSource::hasTable(const std::string& name) const {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1", -1, &stmt, nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  bool found = sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_finalize(stmt);
  return found;
}

std::string ViewSource::table(const rt::FileDecl& file) const {
  std::string label(file.label);
  return extension_ == "tps" ? label : label + "$" + extension_;
}

bool ViewSource::open(const std::string& rawFolder, std::string& message) {
  close();
  std::string folder = rawFolder;
  for (char& c : folder)
    if (c == '\\') c = '/';
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  folder_ = folder;
  message = kNoViewsText;
  const fs::path dbPath = fs::path(folder) / kesdata::kCompanyDatabase;
  std::error_code ec;
  if (folder.empty() || !fs::is_regular_file(dbPath, ec)) return false;
  if (sqlite3_open_v2(dbPath.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    message = readFailure(db_);
    close();
    return false;
  }
  sqlite3_busy_timeout(db_, 5000);
  // Only a company data set of this system: its mark.
  bool marked = false;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT value FROM _kesm2 WHERE key='format'", -1, &stmt, nullptr);
  if (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
    const unsigned char* v = sqlite3_column_text(stmt, 0);
    marked = v && std::string_view(reinterpret_cast<const char*>(v)) == rt::kStoreFormat;
  }
  sqlite3_finalize(stmt);
  if (!marked) {
    if (rc != SQLITE_OK && sqlite3_errcode(db_) != SQLITE_ERROR) message = readFailure(db_);  // locked, corrupt ...
    close();
    return false;
  }
  const bool ownFolder = sameFolder(folder, kesdata::DATAPATH.clip());
  if (!ownFolder && hasTable(std::string(kesdata::CRHEADER_DECL.label))) extension_ = "tps";
  else if (hasTable(std::string(kesdata::CRHEADER_DECL.label) + "$exp")) extension_ = "exp";
  else {
    close();
    return false;
  }
  return true;
}

template <class Record>
bool ViewSource::readRows(const rt::FileDecl& file, const RowQuery& query, std::vector<Record>& out,
                          std::string* message) {
  out.clear();
  if (!db_) return false;
  const std::string name = table(file);
  if (!hasTable(name)) return true;  // a data set without the file: no rows
  const rt::store::TableMap& map = rt::store::tableMap(file);
  std::string sql = "SELECT " + selectList(db_, map, name) + " FROM " + rt::store::quoted(name);
  if (!query.where.empty()) sql += " WHERE " + query.where;
  sql += " ORDER BY " + (query.orderBy.empty() ? std::string() : query.orderBy + ", ") + "_pos";
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    if (sqlite3_bind_parameter_count(stmt) >= 1) sqlite3_bind_int64(stmt, 1, query.number);
    if (sqlite3_bind_parameter_count(stmt) >= 2) sqlite3_bind_text(stmt, 2, query.text.c_str(), -1, SQLITE_TRANSIENT);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      Record r{};
      rt::store::readRow(map, stmt, 0, &r);
      out.push_back(r);
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    if (message) *message = readFailure(db_);
    out.clear();
    return false;
  }
  return true;
}

template <class Record>
bool ViewSource::readLimitsRow(const rt::FileDecl& file, rt::ULong limitID, SourceView& v, std::string* message) {
  std::vector<Record> rows;
  if (!readRows(file, {"\"LimitID\"=?1", "", limitID, {}}, rows, message)) return false;
  if (!rows.empty()) v.standardLimits = rows.front();
  return true;
}

bool ViewSource::readList(std::string_view owner, rt::ULong limitID, std::vector<kesdata::LIMLIST_Record>& out,
                          std::string* message) {
  const rt::store::TableMap& map = rt::store::tableMap(kesdata::LIMLIST_DECL);
  std::string order;
  for (const rt::store::KeyMap& key : map.keys)
    if (key.name == "KeyLimit")
      for (const rt::store::KeyPart& part : key.parts)
        order += (order.empty() ? "" : ", ") + rt::store::orderTerm(map, part, false);
  const RowQuery query{"\"LimitFile\"=?2 COLLATE NOCASE AND \"LimitID\"=?1", order, limitID, std::string(owner)};
  std::vector<kesdata::LIMLIST_Record> rows;
  if (!readRows(kesdata::LIMLIST_DECL, query, rows, message)) return false;
  out.insert(out.end(), rows.begin(), rows.end());
  return true;
}

std::vector<kesdata::CRHEADER_Record> ViewSource::headers(std::string* message) {
  std::vector<kesdata::CRHEADER_Record> out;
  readRows(kesdata::CRHEADER_DECL, {}, out, message);
  return out;
}

std::optional<SourceView> ViewSource::view(rt::ULong reportID, std::string* message) {
  if (!db_) return std::nullopt;
  // One read transaction: the header, its columns, its elements, its limits row and their lists as one
  // moment of the source saw them.
  sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
  std::vector<kesdata::CRHEADER_Record> header;
  SourceView v;
  const RowQuery byReport{"\"ReportID\"=?1", "\"ReportID\"", reportID, {}};
  bool ok = readRows(kesdata::CRHEADER_DECL, byReport, header, message) && !header.empty() &&
            readRows(kesdata::CRDETAIL_DECL, byReport, v.columns, message) &&
            readRows(kesdata::CRLIMITS_DECL, byReport, v.limits, message);
  for (const kesdata::CRLIMITS_Record& element : v.limits)
    ok = ok && readList(kElementListOwner, element.LimitID, v.elementLists, message);
  if (ok) {
    const kesdata::CRHEADER_Record& h = header.front();
    const StandardLimitsFile* limits = standardLimitsFile(h.ReportType.clipped());
    if (limits && h.LimitID != 0) {
      ok = limits->file == &kesdata::JCLIMITS_DECL
               ? readLimitsRow<kesdata::JCLIMITS_Record>(*limits->file, h.LimitID, v, message)
               : readLimitsRow<kesdata::GLLIMITS_Record>(*limits->file, h.LimitID, v, message);
      if (ok && !std::holds_alternative<std::monostate>(v.standardLimits))
        ok = readList(limits->listOwner, h.LimitID, v.standardLimitsList, message);
    }
  }
  sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (!ok) return std::nullopt;
  v.header = header.front();
  return v;
}

}  // namespace kesm2
