// The distribution views shown over the sample company: a stored view of the given columns and filter is
// handed to the result window as the view library does, and its rows come back as text, in the order the
// builder read them (no sort level).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tests/colvane/view_fixture/view_fixture.h"
#include "tests/support/company.h"

namespace kesm2::testing {

struct ViewColumn {
  ViewColumn(std::string fieldLabel, std::string shownAs = "@s100", std::string fixedLabel = {}, std::string flagType = {})
      : field(std::move(fieldLabel)), picture(std::move(shownAs)), userDef(std::move(fixedLabel)), trueFalse(std::move(flagType)) {}
  std::string field;    // the catalogue label (UQFieldName)
  std::string picture;  // a number column needs a numeric picture; "@s300" the memo
  std::string userDef;  // the fixed label of a user-defined field (UQUserDef)
  std::string trueFalse;  // "YN", "TF", "Check" or blank
};

struct ShownRows {
  std::vector<std::vector<std::string>> rows;  // per row, the columns' values as text (the memo's too)
  std::vector<std::string> ids;                // DQRecordID per row
  std::vector<std::string> dialogs;            // the messages the build showed
};

class DistributionViews : public support::CompanyTest {
 protected:
  DistributionViews() : support::CompanyTest("receivables", {.sample = true}) {}
  void SetUp() override;
  void TearDown() override;

  // The rows of a view of `type`. The answers are given, in order, to the messages shown while the rows
  // are read.
  ShownRows show(const std::string& type, const std::vector<ViewColumn>& columns, const std::string& filter = "",
                 const std::vector<std::string>& answers = {});
};

}  // namespace kesm2::testing
