// Opening the file cabinet on a company of 100,000 customers (default settings, a few hundred documents):
// the time until the tree's first rows exist, beside SQLite stepping through all 100,000 rows of the
// customer table in the same run. The tree shows its first page without reading every record, so the
// ratio is below 1. KESM2_BENCH_CUSTOMERS sets the number of customers.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "bench/paired.h"
#include "bench/temporary_company.h"
#include "kesm2/cabinet/cabinet_tree.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/statements.h"

namespace {

long long customers() {
  const char* env = std::getenv("KESM2_BENCH_CUSTOMERS");
  return env ? std::atoll(env) : 100000;
}

// The administrator with every right, the customers and 300 documents filed under them, in one
// transaction.
void writeCabinetRows() {
  rt::OPEN(kesdata::USERFILE_DECL);
  rt::OPEN(kesdata::ARCUST_DECL);
  rt::OPEN(kesdata::IMAGES_DECL);
  rt::LOGOUT(30, {&kesdata::USERFILE_DECL, &kesdata::ARCUST_DECL, &kesdata::IMAGES_DECL});
  rt::CLEAR(kesdata::USERFILE_DECL);
  kesdata::USR.UserID = "ADM";
  kesdata::USR.UserName = "Alex Admin";
  for (int i = 0; i < static_cast<int>(kesdata::USERFILE_DECL.layout.fields().size()); ++i)
    if (kesdata::USERFILE_DECL.field(i).name.substr(0, 5) == "Right") kesdata::USERFILE_DECL.fieldRef(i).setText("1");
  rt::ADD(kesdata::USERFILE_DECL);
  const char* names[] = {"Acme", "Bay", "Cole", "Dune", "Elm", "Fox", "Gray", "Hill", "Iris", "Jade", "Kent", "Lake",
                         "Mill", "North", "Oak", "Pine", "Quay", "Rock", "Stone", "Tide", "Union", "Vale", "West", "York"};
  for (long long i = 1; i <= customers(); ++i) {
    rt::CLEAR(kesdata::ARCUST_DECL);
    kesdata::ARC.CustomerID = static_cast<rt::ULong>(i);
    kesdata::ARC.CustomerName = std::string(names[i % 24]) + " Builders " + std::to_string(i);
    kesdata::ARC.City = "Springfield";
    kesdata::ARC.Active = 1;
    rt::ADD(kesdata::ARCUST_DECL);
  }
  for (long long i = 1; i <= 300; ++i) {
    rt::CLEAR(kesdata::IMAGES_DECL);
    kesdata::IMG.RecordID = static_cast<rt::Long>(i);
    kesdata::IMG.Type = "ARCust";
    kesdata::IMG.NumericID = static_cast<rt::ULong>(i * 97 % customers() + 1);
    kesdata::IMG.Caption = "Contract";
    rt::ADD(kesdata::IMAGES_DECL);
  }
  rt::COMMIT();
  rt::CLOSE(kesdata::IMAGES_DECL);
  rt::CLOSE(kesdata::ARCUST_DECL);
  rt::CLOSE(kesdata::USERFILE_DECL);
}

const bench::TemporaryCompany& company() { return bench::temporaryCompany("cabinet", {}, writeCabinetRows); }

void OpenCabinetFirstRows(benchmark::State& state) {
  const bench::TemporaryCompany& c = company();
  kesm2::cabinet::BuildContext context;
  context.settings = kesm2::cabinet::startingSettings("111110", "");
  context.userId = "ADM";
  std::size_t shown = 0;
  long long stepped = 0;
  bench::comparePaired(
      state,
      {.run =
           [&] {
             // The bare side: every customer row stepped once, two columns read.
             sqlite3* db = nullptr;
             sqlite3_open_v2((c.data() + "/company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
             sqlite3_stmt* st = nullptr;
             sqlite3_prepare_v2(db, "SELECT CustomerID, CustomerName FROM ARCUST", -1, &st, nullptr);
             stepped = 0;
             while (sqlite3_step(st) == SQLITE_ROW) {
               benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
               benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
               ++stepped;
             }
             sqlite3_finalize(st);
             sqlite3_close(db);
           }},
      {.run =
           [&] {
             kesm2::cabinet::CabinetTree tree;
             tree.build(context);
             shown = tree.display().size();
           }},
      customers());
  state.counters["rows_shown"] = static_cast<double>(shown);
  state.counters["rows_stepped"] = static_cast<double>(stepped);
}
BENCHMARK(OpenCabinetFirstRows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

