// A result window over a small company for the command tests: five equipment cost categories with known
// units, a view over them with a totalled calculated column, and the view handed to ViewReport as the
// view library does.
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/runtime/core/types.h"
#include "tests/support/company.h"

namespace kesm2::testing {

struct Column {
  const char* title;
  const char* field;
  const char* picture = "@s30";
  const char* sortId = "";
  int total = 0;
  const char* formula = "";
  const char* trueFalse = "";
  unsigned width = 60;
  const char* userDef = "";  // the fixed label of a captioned field, or a deduction's number
};

struct ViewHeader {
  std::string reportType = "Cost Category Listing";
  std::string title = "Categories";
  std::string owner = "ADM";
  int locked = 0;
  long fontSize = 9;
  std::string filter;
  int earningsYear = 0;
};

struct Category {
  const char* id;
  const char* description;
  const char* unit;
};

// A1 Alpha Hour, B2 Bravo Month, C3 Charlie Hour, D4 Delta Day, E5 Echo Month.
extern const std::vector<Category> kCategories;
// Category (sorted +1), Description, Unit and Length = LEN(CLIP({Description})) totalled.
extern const std::vector<Column> kColumns;

// Rows of an SQL query over the company's database on this thread's connection, each column as text:
// what a test checks a view against, read independently of the builders.
std::vector<std::vector<std::string>> selectRows(const std::string& sql);

// The rows of DataQueue as the list shows them: per row each column's slot as text, in UsedQueue order
// (the memo column's from DQMemo), and each row's DQRecordID.
struct QueueCells {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> ids;
};
QueueCells dataQueueCells();

// Stores a view (its CRHEADER row and one CRDETAIL row per column) and answers its ReportID.
rt::ULong addStoredView(const ViewHeader& header, const std::vector<Column>& columns);

// Cost categories X10001, X10002 ... described "Extra 1" ...
void addNumberedCategories(int n);
// Hands the stored view to the result window as the view library does (mode V, C or I) and runs it.
void openStoredView(rt::ULong id, const char* mode = "V");
// The column a definition window adds to a new view: "Category", the cost category in text slot 1.
void addCategoryColumn();

// The columns the outputs are checked on: text cut by its picture, a date, an amount totalled, the
// long-text column.
extern const std::vector<Column> kOutputColumns;

class ViewFixture : public support::CompanyTest {
 protected:
  ViewFixture();
  void SetUp() override;
  void TearDown() override;

  static rt::ULong addView(const ViewHeader& header, const std::vector<Column>& columns) { return addStoredView(header, columns); }
  static void addCategories(const std::vector<Category>& categories);
  static void openView(rt::ULong id, const char* mode = "V") { openStoredView(id, mode); }

  // DQRecordID of each DataQueue row, the totals row as "".
  static std::vector<std::string> recordIds();
  // The headers of the result list at the last window dump.
  std::vector<std::string> lastHeaders();
  nlohmann::json lastList();

  std::mutex transcriptLock;
  std::vector<nlohmann::json> transcriptLines;
};

}  // namespace kesm2::testing
