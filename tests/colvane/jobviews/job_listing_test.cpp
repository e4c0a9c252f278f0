// The five job listing views built on the sample company (platform/kesdata/sample_jobcost.cpp): which
// rows each lists for a filter, with what record key, and the names and amounts it derives per row.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kesm2/colvane/builders/job_names.h"
#include "tests/colvane/jobviews/job_views.h"

namespace kesm2::testing {
namespace {

struct ListingCase {
  const char* name;
  std::string type;
  std::vector<JobColumn> columns;
  std::string filter;
  std::vector<std::string> ids;                    // DQRecordID of each row, in the order shown
  std::map<std::string, std::vector<std::string>> rows;  // some rows by their first column
};

const JobColumn kNumber{"Job Number"};
JobColumn amount(const char* label) { return {label, "@n-15.2"}; }

class JobListingViews : public JobViews {};

TEST_F(JobListingViews, BuildTheirRowsFromTheSample) {
  const std::vector<ListingCase> cases = {
      {"names, managers and open retainage per job",
       "Job Listing",
       {kNumber, {"Job Category"}, {"Billing Type"}, {"Project Manager"}, {"Superintendent"}, amount("Open Retainage")},
       "{Job Number} < 'J10007'",
       {"J10001", "J10002", "J10003", "J10004", "J10005", "J10006"},
       // The first job's first project manager is missing, so the second row names it; the second job
       // has billed more retainage than it retained; the sixth job's category code is unknown.
       {{"J10001", {"J10001", "Commercial", "Auto-Job", "Brooks, Casey", "Chen, Riley", "750"}},
        {"J10002", {"J10002", "Residential", "Contractor Draw", "Chen, Riley", "Chen, Riley", "-500"}},
        {"J10005", {"J10005", "Governmental", "", "Avery, Jordan", "Chen, Riley", "3750"}},
        {"J10006", {"J10006", "", "Auto-Job", "Brooks, Casey", "Chen, Riley", "4500"}}}},
      {"a filter on a derived name", "Job Listing", {kNumber, {"Job Category"}}, "{Job Category} = 'Residential'", {"J10002"}, {}},
      {"a filter on the manager's title", "Job Listing", {kNumber, {"Project Manager"}}, "{Project Manager} = 'Brooks, Casey'",
       {"J10001", "J10006"}, {}},
      // Without a manager column the filter that names the title still reads the managers.
      {"a manager filter without the column", "Job Listing", {kNumber}, "{Project Manager} = 'Brooks, Casey'",
       {"J10001", "J10006"}, {}},
      {"a job number with an apostrophe", "Job Listing", {kNumber, {"Job Name"}}, "{Job Number} = 'O''NEIL'", {"O'NEIL"},
       {{"O'NEIL", {"O'NEIL", "O'Neil Residence"}}}},
      {"the cost-code dictionary by key", "Cost Code Listing", {{"Cost Code"}, {"Description"}, {"Labor Control Account"}},
       "{Cost Code} >= '09000'", {"09000", "15000", "16000"}, {{"09000", {"09000", "Finishes", ""}}}},
      // The change order of a job that does not exist gives no row; the memo shows its first 100 characters.
      {"change orders with their jobs", "Change Order Listing",
       {kNumber, {"Status"}, {"Job Category"}, amount("Requested Amount"), {"Detailed Description"}},
       "",
       {"1", "2", "3", "4", "5", "6"},
       {{"J10002", {"J10002", "Approved", "Residential", "2520", std::string(100, 'm')}}}},
      {"three lines of one change order", "Change Order Detail", {kNumber, {"Cost Code"}, amount("Change Amount")},
       "{Job Number} = 'J10001'", {"1", "1", "1"}, {}},
      {"every line whose job exists", "Change Order Detail", {kNumber}, "", {"1", "1", "1", "2", "3", "4", "5", "6"}, {}},
      // The phase's contract amount beside the job's.
      {"the phases of one job", "Job Billing Phases",
       {{"Phase Number"}, kNumber, amount("Contract Amount"), {"Billing Type"}, {"Project Manager"}},
       "{Job Number} = 'J10003'",
       {"5", "6"},
       {{"P1", {"P1", "J10003", "3000.03", "Unit Price", "Diaz, Taylor"}}, {"P2", {"P2", "J10003", "6000.03", "Unit Price", "Diaz, Taylor"}}}},
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Shown shown = show(c.type, c.columns, c.filter);
    EXPECT_TRUE(shown.dialogs.empty()) << (shown.dialogs.empty() ? "" : shown.dialogs.front());
    EXPECT_EQ(shown.ids, c.ids);
    for (const auto& [first, expected] : c.rows) {
      bool found = false;
      for (const auto& row : shown.rows) {
        if (row.front() != first) continue;
        found = true;
        EXPECT_EQ(row, expected);
      }
      EXPECT_TRUE(found) << first;
    }
  }
}

TEST_F(JobListingViews, EveryJobCostReportTypeBuildsRowsOnTheSample) {
  const std::pair<const char*, const char*> types[] = {
      {"Job Cost Analysis Report", "Job Number"}, {"Job Summary Report", "Job Number"}, {"Job Cost Detail Listing", "Job Number"},
      {"Job Listing", "Job Number"},             {"Cost Code Listing", "Cost Code"},   {"Change Order Listing", "Job Number"},
      {"Change Order Detail", "Job Number"},     {"Job Billing Phases", "Job Number"}};
  for (const auto& [type, column] : types) {
    const Shown shown = show(type, {{column}}, "");
    EXPECT_TRUE(shown.dialogs.empty()) << type;
    EXPECT_FALSE(shown.rows.empty()) << type;
  }
}

TEST(JobNames, CodesAreMatchedExactly) {
  const std::pair<const char*, const char*> categories[] = {{"C", "Commercial"}, {"R", "Residential"}, {"I", "Institutional"},
                                                            {"N", "Industrial"},  {"G", "Governmental"}, {"c", ""},
                                                            {"", ""},            {"X", ""}};
  for (const auto& [code, name] : categories) EXPECT_EQ(jobCategoryName(code), name) << code;
  const std::pair<const char*, const char*> billing[] = {{"B", "Auto-Job"}, {"A", "Contractor Draw"}, {"U", "Unit Price"},
                                                         {"T", "T&M"},      {"X", ""},                {"b", ""}};
  for (const auto& [code, name] : billing) EXPECT_EQ(billingTypeName(code), name) << code;
}

}  // namespace
}  // namespace kesm2::testing
