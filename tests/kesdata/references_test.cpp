// The references between files that the data library declares, against the sample company: every pair of
// fields whose names and values match across its tables (found by a query over the schema) is declared, or
// judged to be no reference (tests/support/orphans.h); each reference is read by a key of the named file (a point read, at
// every write of a record that names one), and the rows a record owns by a key of theirs. The pairs found, the sample's
// orphans (counted by SQL) and the files read through when a record they name changes its name are written to the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>

#include "platform/kesdata/references.h"
#include "tests/support/company.h"
#include "tests/support/orphans.h"

namespace {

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

TEST_F(SampleReferences, EveryReferenceNamedOtherwiseIsDeclared) {
  const std::vector<support::NamingColumns> declared = support::declaredReferences();
  for (const support::NamingColumns& r : support::namedOtherwise()) {
    bool found = false;
    for (const support::NamingColumns& d : declared)
      found = found || (d.naming == r.naming && d.named == r.named && d.namingColumns == r.namingColumns &&
                        d.namedColumns == r.namedColumns);
    EXPECT_TRUE(found) << r.name() << " is not declared";
  }
}

TEST_F(SampleReferences, EachReferenceIsReadByAKeyOnEachSideAFormReaches) {
  ASSERT_FALSE(kesdata::fileReferences().empty());
  const std::span<const rt::FileDecl* const> involved = kesdata::filesInReferences();
  for (const abc::Reference& r : kesdata::fileReferences()) {
    // A write asks about the references of the files taking part in one only.
    for (const rt::FileDecl* f : {r.naming, r.named})
      EXPECT_NE(std::find(involved.begin(), involved.end(), f), involved.end()) << f->label << " takes part in a reference";
    SCOPED_TRACE(std::string(r.naming->label) + "." + std::string(r.naming->field(r.namingFields.front()).name) + " -> " +
                 std::string(r.named->label));
    // The named record is read by a key whose first component it is named by.
    ASSERT_TRUE(r.namedKey.valid());
    const int first = r.namedKey.decl().components.front().field;
    EXPECT_NE(std::find(r.namedFields.begin(), r.namedFields.end(), first), r.namedFields.end());
    // The records that name one are looked for only when its name changes or it is deleted, which a user
    // seldom does: a file without a key on the fields that name is read through then (a key more would slow
    // every posting to it and every older data set's first open). Those are written to the log.
    if (!r.namingKey.valid()) std::cout << "read through when the named record changes its name: " << r.naming->label << "\n";
    // The rows a record owns are found by a key whose leading components hold every field they name it by
    // (with the texts the rows hold in the fields they are told by, a view's logo among the images by its
    // type).
    if (r.onDelete == abc::OnDelete::Cascade) {
      ASSERT_TRUE(r.namingKey.valid());
      const auto& components = r.namingKey.decl().components;
      std::size_t held = 0;
      auto heldByTheRows = [&r](int field) {
        return std::any_of(r.rows.begin(), r.rows.end(), [field](const abc::ReferenceRow& row) { return !row.differs && row.field == field; });
      };
      while (held < components.size() &&
             (std::find(r.namingFields.begin(), r.namingFields.end(), components[held].field) != r.namingFields.end() ||
              heldByTheRows(components[held].field)))
        ++held;
      for (int field : r.namingFields) {
        const int at = r.namingKey.decl().componentOf(field);
        EXPECT_TRUE(at >= 0 && at < static_cast<int>(held)) << r.naming->field(field).name;
      }
    }
    EXPECT_FALSE(r.namingOne.empty() || r.namingMany.empty() || r.namedWords.empty());
  }
}

}  // namespace
