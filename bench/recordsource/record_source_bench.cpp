// A ledger view's read: the record source over GLTRANS with its account joined, read in account order,
// the filter's key clause applied by the source and the full three-clause filter evaluated per row, as
// the builder frame does; beside SQLite running the same join, filter and ORDER BY as one SELECT, every
// column of both records fetched.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <string>

#include "bench/paired.h"
#include "bench/store/ledger.h"
#include "kesm2/colvane/builders/record_source.h"
#include "kesm2/colvane/engine/key_choice.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/gltrans.h"
#include "platform/runtime/store/schema.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"

namespace {

constexpr kesm2::JoinDecl kJoins[] = {{"GLM:KeyAccount", 0}};
constexpr kesm2::KeyChoice kKeys[] = {{"GLT:ACCOUNTNUMBER", "GLT:KeyAccountNumber", {}}};
constexpr kesm2::BuilderDecl kLedgerByRecord{.primaryFile = "GLTRANS", .key = "GLT:KeyRecordID", .joins = kJoins, .keyChoices = kKeys};

constexpr const char* kFilter = "GLT:AccountNumber >= '5000' AND GLT:Amount > 10000 AND GLM:Active = 1";
constexpr const char* kSelect =
    "SELECT %1 FROM GLTRANS g LEFT JOIN GLMASTER m ON m.\"AccountNumber\" = g.\"AccountNumber\" "
    "WHERE g.\"AccountNumber\" >= '5000' AND g.\"Amount\" > 1000000 AND m.\"Active\" = 1 "
    "ORDER BY g.\"AccountNumber\", g.\"TransDate\", g.\"_pos\"";

long long readThroughSource(kesm2::ViewContext& ctx) {
  kesm2::RecordSource source("GLTRANS", kJoins);
  ctx.readPlan = kesm2::ReadPlan(ctx.WorkingFilter);  // a build's one parse of its filter
  kesm2::chooseKeyOrder(ctx, kLedgerByRecord, source);
  rt::Expression full(kFilter, ctx.expressions);
  long long rows = 0;
  source.open();
  while (source.next()) {
    bool pass = false;
    if (full.test(pass) == rt::ExprError::None && pass) ++rows;
  }
  source.close();
  return rows;
}

// Every column of both tables, fetched by its type, as the record buffers receive them.
long long readJoinedSelect(sqlite3_stmt* stmt) {
  long long rows = 0, sum = 0;
  const int columns = sqlite3_column_count(stmt);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int i = 0; i < columns; ++i) {
      switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER: sum += sqlite3_column_int64(stmt, i); break;
        case SQLITE_FLOAT: sum += static_cast<long long>(sqlite3_column_double(stmt, i)); break;
        case SQLITE_TEXT: sum += sqlite3_column_bytes(stmt, i) + *sqlite3_column_text(stmt, i); break;
        default: break;
      }
    }
    ++rows;
  }
  sqlite3_reset(stmt);
  benchmark::DoNotOptimize(sum);
  return rows;
}

std::string prefixed(const rt::FileDecl& file, const char* alias) {
  std::string list;
  for (const auto& c : rt::store::tableMap(file).columns) list += std::string(list.empty() ? "" : ",") + alias + ".\"" + c.name + "\"";
  return list;
}

void RecordSourceJoinKeyOrderFilterVsJoinedSelect(benchmark::State& state) {
  const rt::FileDecl& gl = bench::ledger();
  rt::OPEN(gl);
  std::string sql = kSelect;
  sql.replace(sql.find("%1"), 2, prefixed(gl, "g") + "," + prefixed(kesdata::GLMASTER_DECL, "m"));
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(rt::threadConnection(), sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(rt::threadConnection()));
    return;
  }
  kesm2::ViewContext ctx;
  ctx.expressions.bindRecord("GLT", kesdata::GLTRANS_DECL.layout, &kesdata::GLT);
  ctx.expressions.bindRecord("GLM", kesdata::GLMASTER_DECL.layout, &kesdata::GLM);
  ctx.WorkingFilter = kFilter;
  long long ours = 0, baseline = 0;
  bench::comparePaired(state, {.run = [&] { baseline = readJoinedSelect(stmt); }}, {.run = [&] { ours = readThroughSource(ctx); }},
                       bench::ledgerRows());
  sqlite3_finalize(stmt);
  rt::CLOSE(gl);
  if (ours != baseline) state.SkipWithError("the source and the SELECT gave different numbers of rows");
  state.counters["rows_selected"] = static_cast<double>(ours);
}

BENCHMARK(RecordSourceJoinKeyOrderFilterVsJoinedSelect)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
