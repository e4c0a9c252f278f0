// The auto-number step (statements.h): the next number of a file's auto-numbered field, reserved in the data
// set as it is given.
#include <cassert>

#include "platform/runtime/core/record.h"
#include "platform/runtime/store/statement_state.h"
#include "platform/runtime/store/statements.h"

namespace rt {

using namespace store;

// Reserves the next number in the _autonum table, keyed by the file's label, then puts it in the
// record buffer and returns it. Each failure returns 0 and leaves the buffer as it was.
long long AUTOINC(const FileDecl& file) {
  FileState* fs = openFile(file);
  if (!fs) return 0;
  const TableMap& map = *fs->map;
  if (map.autoColumn < 0) {
    postError(kFunctionNotSupported);
    return 0;
  }
  ThreadStore& ts = threadStore();
  if (writeRefused(ts)) return 0;
  ts.parkForWrite(*fs);
  assert(static_cast<std::size_t>(map.autoColumn) < map.columns.size());
  const Column& col = map.columns[static_cast<std::size_t>(map.autoColumn)];
  // The new number is one above the larger of the last one given and the column's highest value:
  // last 7 and highest 9 give 10, last 12 and highest 9 give 13, so deleting the top record does
  // not free its number. An empty table with no counter row gives 1.
  sqlite3_stmt* stmt = fileStatement(*fs, FileStatements::AutoNumber, [&] {
    std::string highest = "(SELECT coalesce(max(" + sqlQuoted(col.name) + "),0) FROM " + sqlQuoted(map.label) + ")";
    return "INSERT INTO _autonum(tbl,last) VALUES(?1," + highest + "+1) ON CONFLICT(tbl) DO UPDATE SET last=max(last," + highest +
           ")+1 RETURNING last";
  });
  if (!stmt) return 0;
  sqlite3_bind_text(stmt, 1, map.label.c_str(), -1, SQLITE_TRANSIENT);
  long long value = 0;
  const int rc = runWriteReturning(stmt, [&value](sqlite3_stmt* returned) { value = sqlite3_column_int64(returned, 0); });
  if (rc != SQLITE_DONE) {
    postSqliteError(ts.db(), rc);
    return 0;
  }
  FieldRef(*col.field, file.buffer(), col.element).setNumber(Decimal(value));
  clearError();
  return value;
}

}  // namespace rt
