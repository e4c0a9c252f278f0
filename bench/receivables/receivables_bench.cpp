// An "AR Invoice Detail Listing" view over KESM2_BENCH_ROWS invoices (1,000,000 by default), each with two
// lines, its customer and its job: a filter on the invoice and the line and two sort levels (customer,
// then invoice number), built by ViewReport as a user opens it; beside SQLite's own join query giving the
// same rows in the same order (the store keeps a decimal as an integer of its smallest unit: cents, and
// ten-thousandths of a quantity). Reports rows per second of both, their ratio, and the peak memory each
// side adds.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "bench/paired.h"
#include "bench/stored_view.h"
#include "bench/temporary_company.h"
#include "bench/view_run.h"
#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/engine/view_report.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"

namespace {

using namespace kesdata;

long long invoiceCount() {
  const char* env = std::getenv("KESM2_BENCH_ROWS");
  const long long n = env ? std::atoll(env) : 0;
  return n > 0 ? n : 1000000;
}

constexpr long long kCustomers = 500;
constexpr long long kJobs = 200;

void check(const rt::FileDecl& file) {
  if (rt::ErrorCode()) throw std::runtime_error(rt::fileErrorMessage("Writing", file));
}

// Customers, jobs, the invoices and two lines of each (every seventh invoice's second line a credit),
// written in one transaction with the keys built after the rows.
void writeInvoices(long long invoices) {
  const rt::FileDecl* files[] = {&ARCUST_DECL, &JCHEADER_DECL, &ARINV_DECL, &ARDETAIL_DECL};
  for (const rt::FileDecl* f : files) rt::OPEN(*f);
  rt::LOGOUT(30, {&ARCUST_DECL, &JCHEADER_DECL, &ARINV_DECL, &ARDETAIL_DECL});
  for (long long c = 1; c <= kCustomers; ++c) {
    rt::CLEAR(ARCUST_DECL);
    ARC.CustomerID = static_cast<rt::ULong>(c);
    ARC.CustomerName = "Customer " + std::to_string(c);
    rt::ADD(ARCUST_DECL);
    check(ARCUST_DECL);
  }
  for (long long j = 1; j <= kJobs; ++j) {
    rt::CLEAR(JCHEADER_DECL);
    JCH.JobID = "B" + std::to_string(10000 + j);
    JCH.JobName = "Job " + std::to_string(j);
    rt::ADD(JCHEADER_DECL);
    check(JCHEADER_DECL);
  }
  rt::dropKeys(ARINV_DECL);
  rt::dropKeys(ARDETAIL_DECL);
  long long line = 0;
  for (long long i = 1; i <= invoices; ++i) {
    rt::CLEAR(ARINV_DECL);
    ARI.InvoiceID = static_cast<rt::ULong>(i);
    ARI.CustomerID = static_cast<rt::ULong>(1 + (i * 7919) % kCustomers);
    ARI.JobID = "B" + std::to_string(10001 + i % kJobs);
    ARI.InvoiceNo = "N" + std::to_string(1000000 + (i * 104729) % 1000003);
    ARI.InvoiceDate = static_cast<rt::Date>(80084 + i % 365);
    ARI.Amount = rt::Decimal::fromUnscaled(1000 + (i * 37) % 500000, 2);
    ARI.Tax1 = rt::Decimal::fromUnscaled(i % 1000, 2);
    rt::ADD(ARINV_DECL);
    check(ARINV_DECL);
    for (int k = 1; k <= 2; ++k) {
      rt::CLEAR(ARDETAIL_DECL);
      ARD.RecordID = static_cast<rt::ULong>(++line);
      ARD.InvoiceID = static_cast<rt::ULong>(i);
      ARD.SequenceNo = static_cast<rt::ULong>(k);
      ARD.ItemID = k == 1 ? "PIPE" : "VALVE";
      ARD.Quantity = rt::Decimal(k == 2 && i % 7 == 0 ? -1 : k);
      ARD.Amount = rt::Decimal::fromUnscaled((i % 900) * 10 + k, 2);
      rt::ADD(ARDETAIL_DECL);
      check(ARDETAIL_DECL);
    }
  }
  rt::BUILD(ARINV_DECL);
  rt::BUILD(ARDETAIL_DECL);
  rt::COMMIT();
  for (const rt::FileDecl* f : files) rt::CLOSE(*f);
}

void openInvoiceCompany() { bench::temporaryCompany("receivables", {}, [] { writeInvoices(invoiceCount()); }); }

void storeView() {
  const bench::StoredColumn columns[] = {
      {.field = "Customer ID", .picture = "@n_6", .sort = "+1"}, {.field = "Invoice No.", .picture = "@s15", .sort = "+2"},
      {.field = "Customer Name", .picture = "@s50"},             {.field = "Job Name", .picture = "@s50"},
      {.field = "Item ID", .picture = "@s15"},                   {.field = "Detail Amount", .picture = "@n-15.2"},
      {.field = "Total Tax", .picture = "@n-15.2"}};
  bench::storeView("AR Invoice Detail Listing", "Invoice lines", "{Amount} >= 100 and {Quantity} > 0", columns);
}

struct Result {
  long long rows = 0;
  long long checksum = 0;  // the customer numbers of the rows, weighted by their place
  bool operator==(const Result&) const = default;
};

Result buildThroughViewReport() {
  bench::viewThroughViewReport("AR Invoice Detail Listing");
  Result r;
  auto& data = kesm2::rw().DataQueue;
  int customer = 0;
  for (const kesm2::UsedQueueRecord& c : kesm2::rw().UsedQueue.rows())
    if (c.UQFieldName == "Customer ID") customer = c.DataQPointer;
  bench::ResultSlot value(customer);
  for (std::size_t i = 1; i <= data.records(); ++i) {
    r.checksum += static_cast<long long>(i % 1000) * static_cast<long long>(value.number(i));
    ++r.rows;
  }
  data.free();
  return r;
}

constexpr const char* kSelect =
    "SELECT i.\"CustomerID\", i.\"InvoiceNo\", c.\"CustomerName\", j.\"JobName\", d.\"ItemID\", d.\"Amount\", "
    "i.\"Tax1\" + i.\"Tax2\" + i.\"Tax3\" + i.\"Tax4\" + i.\"Tax5\" "
    "FROM ARINV i JOIN ARDETAIL d ON d.\"InvoiceID\" = i.\"InvoiceID\" "
    "LEFT JOIN ARCUST c ON c.\"CustomerID\" = i.\"CustomerID\" LEFT JOIN JCHEADER j ON j.\"JobID\" = i.\"JobID\" "
    "WHERE i.\"Amount\" >= 10000 AND d.\"Quantity\" > 0 "
    "ORDER BY i.\"CustomerID\", i.\"InvoiceNo\", i.\"InvoiceID\", d.\"SequenceNo\"";

Result select(sqlite3_stmt* stmt) {
  Result r;
  long long sum = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    ++r.rows;
    r.checksum += (r.rows % 1000) * sqlite3_column_int64(stmt, 0);
    sum += sqlite3_column_bytes(stmt, 1) + sqlite3_column_bytes(stmt, 2) + sqlite3_column_bytes(stmt, 3) + sqlite3_column_bytes(stmt, 4) +
           sqlite3_column_int64(stmt, 5) + sqlite3_column_int64(stmt, 6);
  }
  sqlite3_reset(stmt);
  benchmark::DoNotOptimize(sum);
  return r;
}

void InvoiceDetailListingVsSelect(benchmark::State& state) {
  openInvoiceCompany();
  kesdata::USERID = "ADM";
  kesm2::rw().initialise();
  storeView();
  bench::compareViewWithQuery<Result>(state, {.sql = kSelect, .query = select, .view = buildThroughViewReport, .items = invoiceCount()});
}

BENCHMARK(InvoiceDetailListingVsSelect)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
