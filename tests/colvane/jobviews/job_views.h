// The job-cost views shown over the sample company: a stored view of the given columns and filter is
// handed to the result window as the view library does, and its rows come back as text.
#pragma once
#include <string>
#include <vector>

#include "tests/support/company.h"

namespace kesm2::testing {

// The company's captions the job views' names are built from: the manager titles "Project Manager" and
// "Superintendent", the cost-type captions Labor, Material, Subcontract, Equipment, General and Burden.
void setJobCaptions();
// All of them blank again.
void clearJobCaptions();

// Rows of an SQL query over the company's database, each column as text: what a test checks a view
// against, read independently of the builders.
std::vector<std::vector<std::string>> select(const std::string& sql);
// A shown or selected number ("" is 0).
double number(const std::string& text);

struct JobColumn {
  std::string field;              // the catalogue label (UQFieldName)
  std::string picture = "@s100";  // a number column needs a numeric picture
};

struct Shown {
  std::vector<std::vector<std::string>> rows;  // per row, the columns' values as text
  std::vector<std::string> ids;                // DQRecordID per row
  std::vector<std::string> dialogs;            // the messages the build showed
};

class JobViews : public support::CompanyTest {
 protected:
  JobViews() : support::CompanyTest("jobviews", {.sample = true}) {}
  void SetUp() override;

  // The rows of a view of `type` with these columns (sorted by the first) and this filter. The answers
  // are given, in order, to the messages shown before the rows are read, then to those shown while
  // they are read.
  Shown show(const std::string& type, const std::vector<JobColumn>& columns, const std::string& filter,
             const std::vector<std::string>& answers = {}, const std::vector<std::string>& whileReading = {});
  // The same in two steps: the view stored, then shown.
  static unsigned long storeView(const std::string& type, const std::vector<JobColumn>& columns, const std::string& filter);
  Shown showStored(unsigned long id, const std::vector<std::string>& answers = {}, const std::vector<std::string>& whileReading = {});
};

}  // namespace kesm2::testing
