// The benchmarks' ledger company and the bare reading loop.
#include "bench/store/ledger.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/temporary_company.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/store/schema.h"

namespace bench {

long long ledgerRows() {
  const char* env = std::getenv("KESM2_BENCH_ROWS");
  // Only an unset variable gives the default; atoll turns text that doesn't start with a number
  // into 0.
  return env ? std::atoll(env) : 1000000;
}

const rt::FileDecl& ledger() {
  static const rt::FileDecl* file = [] {
    temporaryCompany("ledger", {.sample = true, .scale = ledgerRows()});
    return kesdata::findFile("GLTRANS");
  }();
  return *file;
}

BareReader::BareReader(sqlite3* db, const std::string& orderBy) {
  const auto& map = rt::store::tableMap(ledger());
  // The two leading kinds stand for _pos and _rev, which the SELECT names ahead of the mapped
  // columns, so kinds_[i] describes result column i. With three mapped columns of kinds integer,
  // real and text, the string is "iiirt".
  kinds_ = "ii";
  for (const auto& c : map.columns)
    kinds_ += c.kind == rt::store::ColumnKind::Real ? 'r' : c.kind == rt::store::ColumnKind::Text || c.kind == rt::store::ColumnKind::TextDecimal ? 't' : 'i';
  std::string sql = "SELECT \"_pos\",\"_rev\"," + map.columnList + " FROM GLTRANS ORDER BY " + orderBy;
  sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

BareReader::~BareReader() { sqlite3_finalize(stmt_); }

long long BareReader::readAll() {
  long long rows = 0, sum = 0;
  const int columns = static_cast<int>(kinds_.size());
  const char* kinds = kinds_.data();
  while (sqlite3_step(stmt_) == SQLITE_ROW) {
    for (int i = 0; i < columns; ++i) {
      switch (kinds[i]) {
        case 'i': sum += sqlite3_column_int64(stmt_, i); break;
        case 'r': sum += static_cast<long long>(sqlite3_column_double(stmt_, i)); break;
        // Length plus first byte makes SQLite produce the text itself: "AB" adds 2 + 65 = 67, an
        // empty text 0.
        default: sum += sqlite3_column_bytes(stmt_, i) + *sqlite3_column_text(stmt_, i); break;
      }
    }
    ++rows;
  }
  // Rewinds the statement so the next readAll starts again at the first row, without preparing it
  // anew.
  sqlite3_reset(stmt_);
  benchmark::DoNotOptimize(sum);
  return rows;
}

}  // namespace bench
