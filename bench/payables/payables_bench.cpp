// A "Posted Invoice Detail" view over KESM2_BENCH_ROWS payables invoices (1,000,000 by default), each with
// two distribution lines, its vendor and its job, and each line's item costs read from the item file (every
// fifth line without an item, every eleventh one of an item not on file): a filter on the invoice and the
// line and two sort levels (vendor, then invoice number), built by ViewReport as a user opens it; beside
// SQLite's own join query giving the same rows in the same order (the store keeps a decimal as an integer
// of its smallest unit: cents, and ten-thousandths of a quantity). Reports rows per second of both, their
// ratio, and the peak memory each side adds.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "bench/paired.h"
#include "bench/stored_view.h"
#include "bench/temporary_company.h"
#include "bench/view_run.h"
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

constexpr long long kVendors = 500;
constexpr long long kJobs = 200;
constexpr long long kItems = 1000;

void check(const rt::FileDecl& file) {
  if (rt::ErrorCode()) throw std::runtime_error(rt::fileErrorMessage("Writing", file));
}

std::string itemId(long long n) { return "ITEM-" + std::to_string(n); }

// Vendors, jobs, items, the invoices and two lines of each (every seventh invoice's second line a credit),
// written in one transaction with the keys built after the rows.
void writeInvoices(long long invoices) {
  const rt::FileDecl* files[] = {&APVENDOR_DECL, &JCHEADER_DECL, &INMASTER_DECL, &APINV_DECL, &APDETAIL_DECL};
  for (const rt::FileDecl* f : files) rt::OPEN(*f);
  rt::LOGOUT(30, {&APVENDOR_DECL, &JCHEADER_DECL, &INMASTER_DECL, &APINV_DECL, &APDETAIL_DECL});
  for (long long v = 1; v <= kVendors; ++v) {
    rt::CLEAR(APVENDOR_DECL);
    APV.VendorID = static_cast<rt::ULong>(v);
    APV.VendorName = "Vendor " + std::to_string(v);
    rt::ADD(APVENDOR_DECL);
    check(APVENDOR_DECL);
  }
  for (long long j = 1; j <= kJobs; ++j) {
    rt::CLEAR(JCHEADER_DECL);
    JCH.JobID = "B" + std::to_string(10000 + j);
    JCH.JobName = "Job " + std::to_string(j);
    rt::ADD(JCHEADER_DECL);
    check(JCHEADER_DECL);
  }
  for (long long n = 1; n <= kItems; ++n) {
    rt::CLEAR(INMASTER_DECL);
    INM.ItemID = itemId(n);
    INM.StandardCost = static_cast<double>(n % 97) + 0.25;
    rt::ADD(INMASTER_DECL);
    check(INMASTER_DECL);
  }
  rt::dropKeys(APINV_DECL);
  rt::dropKeys(APDETAIL_DECL);
  long long line = 0;
  for (long long i = 1; i <= invoices; ++i) {
    rt::CLEAR(APINV_DECL);
    API.InvoiceID = static_cast<rt::ULong>(i);
    API.VendorID = static_cast<rt::ULong>(1 + (i * 7919) % kVendors);
    API.JobID = "B" + std::to_string(10001 + i % kJobs);
    API.InvoiceNo = "N" + std::to_string(1000000 + (i * 104729) % 1000003);
    API.InvoiceDate = static_cast<rt::Date>(80084 + i % 365);
    API.ApprovedAmount = rt::Decimal::fromUnscaled(1000 + (i * 37) % 500000, 2);
    rt::ADD(APINV_DECL);
    check(APINV_DECL);
    for (int k = 1; k <= 2; ++k) {
      ++line;
      rt::CLEAR(APDETAIL_DECL);
      APD.RecordID = static_cast<rt::ULong>(line);
      APD.InvoiceID = static_cast<rt::ULong>(i);
      if (line % 5 != 0) APD.ItemID = line % 11 == 0 ? std::string("MISSING") : itemId(1 + (line * 31) % kItems);
      APD.Quantity = rt::Decimal(k == 2 && i % 7 == 0 ? -1 : k);
      APD.Amount = rt::Decimal::fromUnscaled((i % 900) * 10 + k, 2);
      rt::ADD(APDETAIL_DECL);
      check(APDETAIL_DECL);
    }
  }
  rt::BUILD(APINV_DECL);
  rt::BUILD(APDETAIL_DECL);
  rt::COMMIT();
  for (const rt::FileDecl* f : files) rt::CLOSE(*f);
}

void openInvoiceCompany() { bench::temporaryCompany("payables", {}, [] { writeInvoices(invoiceCount()); }); }

void storeView() {
  const bench::StoredColumn columns[] = {
      {.field = "Vendor ID", .picture = "@n_6", .sort = "+1"}, {.field = "Invoice No.", .picture = "@s30", .sort = "+2"},
      {.field = "Vendor Name", .picture = "@s50"},             {.field = "Job Name", .picture = "@s50"},
      {.field = "Item ID", .picture = "@s15"},                 {.field = "Detail Amount", .picture = "@n-15.2"},
      {.field = "Item Standard Cost", .picture = "@n-15.2"}};
  bench::storeView("Posted Invoice Detail", "Invoice lines", "{Approved Amount} >= 100 and {Detail Quantity} > 0",
                   columns);
}

struct Result {
  long long rows = 0;
  long long checksum = 0;  // the vendor numbers of the rows, weighted by their place
  bool operator==(const Result&) const = default;
};

Result buildThroughViewReport() {
  bench::viewThroughViewReport("Posted Invoice Detail");
  Result r;
  auto& data = kesm2::rw().DataQueue;
  int vendor = 0;
  for (const kesm2::UsedQueueRecord& c : kesm2::rw().UsedQueue.rows())
    if (c.UQFieldName == "Vendor ID") vendor = c.DataQPointer;
  bench::ResultSlot value(vendor);
  for (std::size_t i = 1; i <= data.records(); ++i) {
    r.checksum += static_cast<long long>(i % 1000) * static_cast<long long>(value.number(i));
    ++r.rows;
  }
  data.free();
  return r;
}

constexpr const char* kSelect =
    "SELECT i.\"VendorID\", i.\"InvoiceNo\", v.\"VendorName\", j.\"JobName\", d.\"ItemID\", d.\"Amount\", "
    "COALESCE(m.\"StandardCost\", 0) "
    "FROM APINV i JOIN APDETAIL d ON d.\"InvoiceID\" = i.\"InvoiceID\" "
    "LEFT JOIN APVENDOR v ON v.\"VendorID\" = i.\"VendorID\" LEFT JOIN JCHEADER j ON j.\"JobID\" = i.\"JobID\" "
    "LEFT JOIN INMASTER m ON m.\"ItemID\" = d.\"ItemID\" AND d.\"ItemID\" <> '' "
    "WHERE i.\"ApprovedAmount\" >= 10000 AND d.\"Quantity\" > 0 "
    "ORDER BY i.\"VendorID\", i.\"InvoiceNo\", i.\"InvoiceID\", d.\"RecordID\"";

Result select(sqlite3_stmt* stmt) {
  Result r;
  double sum = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    ++r.rows;
    r.checksum += (r.rows % 1000) * sqlite3_column_int64(stmt, 0);
    sum += sqlite3_column_bytes(stmt, 1) + sqlite3_column_bytes(stmt, 2) + sqlite3_column_bytes(stmt, 3) + sqlite3_column_bytes(stmt, 4) +
           static_cast<double>(sqlite3_column_int64(stmt, 5)) + sqlite3_column_double(stmt, 6);
  }
  sqlite3_reset(stmt);
  benchmark::DoNotOptimize(sum);
  return r;
}

void PostedInvoiceDetailVsSelect(benchmark::State& state) {
  openInvoiceCompany();
  kesdata::USERID = "ADM";
  kesm2::rw().initialise();
  storeView();
  bench::compareViewWithQuery<Result>(state, {.sql = kSelect, .query = select, .view = buildThroughViewReport, .items = invoiceCount()});
}

BENCHMARK(PostedInvoiceDetailVsSelect)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
