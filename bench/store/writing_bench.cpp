// Rewriting every row of the ledger in one transaction: NEXT then PUT in key order, beside bare
// "UPDATE ... WHERE rowid = ?" over the same rows in the same order, and beside reading alone with NEXT.
// Each run's transaction is rolled back, so every run finds the same ledger.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

#include "bench/paired.h"
#include "bench/store/ledger.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"

namespace {

// NEXT and PUT of every row in key order, one cent added to each amount.
long long nextAndPut(const rt::FileDecl& f, bool put) {
  const rt::FieldInfo& amountField = *f.layout.find("Amount");
  rt::FieldRef amount(amountField, f.buffer());
  const rt::Decimal cent = rt::Decimal::fromUnscaled(1, 2);
  long long n = 0;
  rt::SET(rt::keyOf(f, "KeyAccountNumber"));
  for (rt::NEXT(f); rt::ErrorCode() == 0; rt::NEXT(f)) {
    ++n;
    if (!put) continue;
    amount.setNumber(amount.number() + cent);
    rt::PUT(f);
    if (rt::ErrorCode()) return -n;
  }
  return n;
}

bench::Side inTransaction(const rt::FileDecl& f, std::function<void()> run) {
  return {.run = std::move(run), .before = [&f] { rt::LOGOUT(30, {&f}); }, .after = [] { rt::ROLLBACK(); }};
}

void NextPutVsBareUpdateByRowid(benchmark::State& state) {
  const rt::FileDecl& f = bench::ledger();
  rt::OPEN(f);
  sqlite3* db = rt::threadConnection();
  // The rows in key order, listed before the runs.
  std::vector<long long> rowids;
  sqlite3_stmt* list = nullptr;
  sqlite3_prepare_v2(db, "SELECT \"_pos\" FROM GLTRANS ORDER BY \"AccountNumber\",\"TransDate\",\"_pos\"", -1, &list, nullptr);
  while (sqlite3_step(list) == SQLITE_ROW) rowids.push_back(sqlite3_column_int64(list, 0));
  sqlite3_finalize(list);
  sqlite3_stmt* update = nullptr;
  sqlite3_prepare_v3(db, "UPDATE GLTRANS SET \"Amount\"=\"Amount\"+1 WHERE rowid=?1", -1, SQLITE_PREPARE_PERSISTENT, &update, nullptr);
  long long ours = 0;
  bench::comparePaired(state, inTransaction(f, [&] {
                         for (long long rowid : rowids) {
                           sqlite3_bind_int64(update, 1, rowid);
                           sqlite3_step(update);
                           sqlite3_reset(update);
                         }
                       }),
                       inTransaction(f, [&] { ours = nextAndPut(f, true); }), static_cast<long long>(rowids.size()));
  sqlite3_finalize(update);
  rt::CLOSE(f);
  if (ours != static_cast<long long>(rowids.size())) state.SkipWithError("NEXT and PUT did not rewrite every row");
}

void NextPutVsNextAlone(benchmark::State& state) {
  const rt::FileDecl& f = bench::ledger();
  rt::OPEN(f);
  long long alone = 0, withPut = 0;
  bench::comparePaired(state, inTransaction(f, [&] { alone = nextAndPut(f, false); }),
                       inTransaction(f, [&] { withPut = nextAndPut(f, true); }), bench::ledgerRows());
  rt::CLOSE(f);
  if (alone != withPut) state.SkipWithError("the two loops read different numbers of rows");
}

BENCHMARK(NextPutVsBareUpdateByRowid)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(NextPutVsNextAlone)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
