// The references between files that the data library declares, against the sample company: every pair of
// fields whose names and values match across its tables (found by a query over the schema) is declared, or
// judged to be no reference (tests/support/orphans.h); each reference is read by a key of the named file (a point read) and,
// wherever a form can change what names a record, by a key of the naming file, so that a form's OK never
// reads a whole file. The pairs found and the sample's orphans (counted by SQL) are written to the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>

#include "platform/kesdata/references.h"
#include "tests/support/company.h"
#include "tests/support/orphans.h"

namespace {

// The naming files read through when a record they name changes what it is named by: a setup table.
const std::map<std::string, std::string> kReadThrough = {
    {"ARTCODE", "the tax codes, one a rate: read through when a local item is renamed or deleted"},
    {"ARZIPTAX", "the postal codes, read through when a state is renamed or deleted: a key would slow each import"},
    // The lines of the ledgers' postings: a key more would slow every posting and every data set's first
    // open, for a cost line's change of job or cost code, a purchase order's renumbering or a tax code's
    // delete, which a user seldom makes.
    {"APDETAIL", "the payables invoices' lines, read through when a cost line's job or cost code changes"},
    {"EQLOG", "the equipment log, read through when a cost line's job or cost code changes"},
    {"PODETAIL", "the purchase orders' lines, read through when a cost line's job or cost code changes"},
    {"PRTIMDET", "the timesheets' lines, read through when a cost line's job or cost code changes"},
    {"APINV", "the payables invoices, read through when a purchase order's number changes"},
    {"ARINV", "the receivables invoices, read through when a tax code is deleted"},
};

bool declares(const support::NamingColumns& pair) {
  for (const support::NamingColumns& r : support::declaredReferences()) {
    if (r.naming != pair.naming || r.named != pair.named) continue;
    for (std::size_t i = 0; i < r.namingColumns.size(); ++i)
      if (r.namingColumns[i] == pair.namingColumns.front() && r.namedColumns[i] == pair.namedColumns.front()) return true;
  }
  return false;
}

class SampleReferences : public support::CompanyTest {
 protected:
  SampleReferences() : support::CompanyTest("references", {.sample = true}) {}
};

TEST_F(SampleReferences, EveryPairOfFieldsTheDataSuggestsIsDeclaredOrJudgedNoReference) {
  std::map<std::string, bool> judgedMet;
  for (const support::SuggestedPair& p : support::suggestedPairs()) {
    const std::string name = p.columns.name();
    const std::string found = std::to_string(p.found) + " of " + std::to_string(p.values) + " values found";
    if (declares(p.columns)) {
      std::cout << "pair " << name << ": declared; " << found << "\n";
    } else if (support::noReferencePairs().contains(name)) {
      judgedMet[name] = true;
      std::cout << "pair " << name << ": no reference (" << support::noReferencePairs().at(name) << "); " << found << "\n";
    } else {
      ADD_FAILURE() << name << " (" << found << ") is neither declared nor judged no reference";
    }
  }
  for (const auto& [name, why] : support::noReferencePairs()) EXPECT_TRUE(judgedMet.contains(name)) << name << " is no longer suggested";
  // The sample's orphans, for the log.
  for (const auto& [name, count] : support::orphanCounts(support::declaredReferences()))
    if (count > 0) std::cout << "orphans of " << name << ": " << count << "\n";
}

TEST_F(SampleReferences, EachReferenceIsReadByAKeyOnEachSideAFormReaches) {
  ASSERT_FALSE(kesdata::fileReferences().empty());
  for (const abc::Reference& r : kesdata::fileReferences()) {
    SCOPED_TRACE(std::string(r.naming->label) + "." + std::string(r.naming->field(r.namingFields.front()).name) + " -> " +
                 std::string(r.named->label));
    // The named record is read by a key whose first component it is named by.
    ASSERT_TRUE(r.namedKey.valid());
    const int first = r.namedKey.decl().components.front().field;
    EXPECT_NE(std::find(r.namedFields.begin(), r.namedFields.end(), first), r.namedFields.end());
    // What a form may change (a field outside the named file's primary key) is looked for by a key.
    const rt::Key primary = r.named->primaryKey();
    bool changeable = false;
    for (int f : r.namedFields) changeable = changeable || !primary.valid() || primary.decl().componentOf(f) < 0;
    if (changeable && !kReadThrough.contains(std::string(r.naming->label))) EXPECT_TRUE(r.namingKey.valid()) << "read through";
    // The rows a record owns are found by a key that holds every field they name it by.
    if (r.onDelete == abc::OnDelete::Cascade) {
      ASSERT_TRUE(r.namingKey.valid());
      for (std::size_t i = 0; i < r.namingFields.size(); ++i)
        EXPECT_LT(r.namingKey.decl().componentOf(r.namingFields[i]), static_cast<int>(r.namingFields.size()));
    }
    EXPECT_FALSE(r.namingOne.empty() || r.namingMany.empty() || r.namedWords.empty());
  }
}

}  // namespace
