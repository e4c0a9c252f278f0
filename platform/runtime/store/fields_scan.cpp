// The walk over a file's records with some of their fields: one statement of those columns in position order.
#include "platform/runtime/store/fields_scan.h"

#include <sqlite3.h>

#include <stdexcept>

#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/schema.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/thread_store.h"

namespace rt {

using namespace store;

// Reads chosen columns of a table row by row into the caller's record, through one prepared
// statement held under a snapshot. The constructor turns field indexes into columns, takes the
// snapshot and prepares the statement; next() steps it until the end or an error, and then gives
// both up. A failure in either place is kept by keepError, after which next() answers false.
FieldsScan::FieldsScan(const FileDecl& file, const std::vector<int>& fields, void* record)
    : ScanOutcome(file), map_(tableMap(file)), record_(record) {
  const TableMap& map = map_;
  if (map.lineFile) throw std::invalid_argument(map.label + " is a line file: its fields are not read apart");
  const auto& layout = file.layout.fields();
  for (const int f : fields) {
    if (f < 0 || static_cast<std::size_t>(f) >= layout.size()) throw std::invalid_argument("no such field of " + map.label);
    // An array field matches several columns, one per element, so the whole table map is searched
    // for each field.
    for (std::size_t c = 0; c < map.columns.size(); ++c)
      if (map.columns[c].field == &layout[static_cast<std::size_t>(f)]) columns_.push_back(static_cast<int>(c));
  }
  if (!isOpen(file)) {
    postError(kFileNotOpen);
    keepError(file);
    return;
  }
  oneState_ = std::make_unique<ReadSnapshot>();
  // With no fields asked for, the position column keeps the SELECT valid, and next() still counts
  // the records without filling anything.
  const std::string list = columns_.empty() ? "\"_pos\"" : columnListOf(map, columns_);
  stmt_ = threadStore().prepare("SELECT " + list + " FROM " + sqlQuoted(map.label) + " ORDER BY \"_pos\"");
  if (!stmt_) {
    keepError(file);
    oneState_.reset();
    return;
  }
  clearError();
}

// The body runs before the members are destroyed, so a walk left early resets its statement while
// oneState_ still exists.
FieldsScan::~FieldsScan() {
  // The statement, then the state of the data set the walk read.
  if (stmt_ && !done_) sqlite3_reset(stmt_);
}

bool FieldsScan::next() {
  if (done_ || failed()) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) {
    if (!columns_.empty()) readColumns(map_, stmt_, 0, columns_, record_);
    ++count_;
    return true;
  }
  // Reset comes before the snapshot is released, and done_ keeps later calls from stepping the
  // statement again, which would restart it from the first row.
  sqlite3_reset(stmt_);
  done_ = true;
  oneState_.reset();
  if (rc == SQLITE_DONE) return false;
  postSqliteError(threadStore().db(), rc);
  keepError(*map_.decl);
  return false;
}

}  // namespace rt
