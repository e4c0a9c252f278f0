// The ledger the store's benchmarks read and write: a sample company with KESM2_BENCH_ROWS GLTRANS rows
// (1,000,000 by default), made once per run in a temporary folder and removed at exit.
#pragma once
#include <sqlite3.h>

#include <string>

#include "platform/runtime/store/filedecl.h"

namespace bench {

long long ledgerRows();
// GLTRANS of the open ledger company (made on first use).
const rt::FileDecl& ledger();

// The best-effort bare reading loop: the prepared query's rows, every column fetched with the
// sqlite3_column_* call of its known type, summed so that nothing is optimised away. Returns the rows.
class BareReader {
 public:
  // `orderBy` follows "ORDER BY"; the columns are those of the store's row (_pos, _rev, the fields).
  BareReader(sqlite3* db, const std::string& orderBy);
  ~BareReader();
  long long readAll();

 private:
  sqlite3_stmt* stmt_ = nullptr;
  std::string kinds_;  // per column: 'i' integer, 'r' real, 't' text
};

}  // namespace bench
