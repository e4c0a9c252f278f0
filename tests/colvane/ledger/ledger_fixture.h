// A small company for the ledger views: accounts, fiscal periods, balances, journal lines of each
// source journal, payments of checks, invoices, customers, vendors, employees and jobs, written through
// the record buffers; and a view of any ledger report type stored and shown, its rows read back as text.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tests/support/company.h"

namespace kesm2::ledger_test {

struct Column {
  const char* field;
  const char* picture = "@s30";
  const char* heading = nullptr;  // the column's heading when it differs from its field
  bool total = false;
  const char* formula = nullptr;  // a calculated column's formula
};

struct View {
  std::string type;
  std::vector<Column> columns;
  std::string filter;
  int filterType = 0;      // 2: the standard limits row `limitId`
  unsigned limitId = 0;
  unsigned fromPeriod = 0;  // the trial balance's periods
  unsigned toPeriod = 0;
  std::string user = "ADM";
  bool sorted = true;  // the first column is the sort level
  std::vector<std::string> answers = {};  // to the messages shown while the rows are read, in order
  bool print = false;                     // Print is pressed once the rows are read
};

// A company on which views are stored and shown.
class ViewRunner : public support::CompanyTest {
 protected:
  ViewRunner(std::string_view purpose, kesdata::CompanyOptions companyOptions) : support::CompanyTest(purpose, companyOptions) {}
  void SetUp() override;

  // Shows the view; its rows as text (the totals row included), in the order of the columns.
  std::vector<std::vector<std::string>> show(const View& view);
  // Adds a record through the file's buffer: the buffer cleared, `fill` sets the fields.
  static void add(const rt::FileDecl& file, const std::function<void()>& fill);

  std::vector<std::string> ids;      // the rows' record keys
  std::vector<std::string> dialogs;  // texts of the messages the build showed
};

// The small fixture company.
class LedgerCompany : public ViewRunner {
 protected:
  LedgerCompany() : ViewRunner("ledger", {}) {}
  void SetUp() override;
};

}  // namespace kesm2::ledger_test
