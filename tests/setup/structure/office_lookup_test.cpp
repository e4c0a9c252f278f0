// The accrual-distribution picker: how a value opens (its kind, its row, its cost type), what OK hands back
// after the user's choices, the hidden job-cost choice, and Cancel.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kesm2/setup/state/setup_state.h"
#include "kesm2/setup/structure/cost_code_windows.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/jccode.h"
#include "platform/kesdata/globals.h"
#include "tests/support/company.h"

namespace structure_test {
namespace {

// Opens the picker on a small company of two accounts and four cost codes, so the expected row
// numbers in the cases depend on exactly these records.
class AccrualLookup : public support::CompanyTest {
 protected:
  AccrualLookup() : CompanyTest("office-lookup") {}
  void SetUp() override {
    CompanyTest::SetUp();
    // The set-up state is global and would carry one test's value into the next, so it is reset
    // here and again in TearDown.
    kesm2::setup() = {};
    // Splits a job-cost value: with 5, "12345L" is the code 12345 and the cost type L in sixth
    // place.
    kesdata::COSTCODELEN = 5;
    for (const char* account : {"1000-000", "2000-000"})
      support::addRecord(kesdata::GLMASTER_DECL, [&] { kesdata::GLM.AccountNumber = account; });
    // The cases count rows in this order, which is not sorted: 12345 is row 1, 123 row 2, 22222
    // row 3 and the accented code row 4. Adding or moving a code shifts them.
    for (const char* code : {"12345", "123", "22222", "12\u00fc45"})
      support::addRecord(kesdata::JCCODE_DECL, [&] { kesdata::JCD.CostCode = code; });
  }
  void TearDown() override {
    kesm2::setup() = {};
    CompanyTest::TearDown();
  }
};

// Needs no company, since each case passes its own code length. A value is job cost (J) only with
// a cost type letter right after the code's length: "4000L" with 3 has a 0 in fourth place, so it
// is an account (G), as is "12345X", whose X is no cost type. Only blank or exactly "Distribute"
// gives D.
TEST(AccrualDistributionType, KindsOfValues) {
  struct {
    const char* value;
    int length;
    char kind;
  } cases[] = {
      {"", 5, 'D'},           {"Distribute", 5, 'D'}, {"12345L", 5, 'J'}, {"12345B", 5, 'J'},
      {"12345X", 5, 'G'},     {"1000-000", 5, 'G'},   {"123  M", 5, 'J'}, {"123M", 3, 'J'},
      {"12345", 5, 'G'},      {"4000L", 3, 'G'},      {"Distributed", 5, 'G'},
      // Positions count characters: an accented cost code keeps its letter at the length + 1.
      {"12\u00fc45L", 5, 'J'}, {"\u00fc1L45", 3, 'G'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kesm2::accrualDistributionType(c.value, c.length), c.kind) << '"' << c.value << "\" with " << c.length;
}

TEST_F(AccrualLookup, OpensAsItsKindAndHandsBackTheChoice) {
  using Steps = std::function<void(rt::ScriptedOperator&)>;
  struct {
    const char* name;
    const char* value;
    // "F" shows the job-cost choice and a blank hides it.
    const char* showJobCost;
    Steps steps;
    const char* result;
  } cases[] = {
      {"cost code", "12345L", "F",
       [](rt::ScriptedOperator& s) {
         s.expect("?DISTRIBUTIONTYPE", {{"value", "J"}})
             .expect("?CostCodeList", {{"hidden", false}, {"selected", 1}})
             .expect("?COSTTYPE", {{"value", "L"}, {"hidden", false}})
             .expect("?AccountList", {{"hidden", true}})
             .press("?OK");
       },
       "12345L"},
      {"account", "2000-000", "F",
       [](rt::ScriptedOperator& s) {
         // The account is found by its row. One missing from the chart, as in the next case, opens
         // on row 1, so OK replaces 9999 with 1000-000.
         s.expect("?DISTRIBUTIONTYPE", {{"value", "G"}})
             .expect("?AccountList", {{"hidden", false}, {"selected", 2}})
             .expect("?CostCodeList", {{"hidden", true}})
             .expect("?COSTTYPE", {{"hidden", true}})
             .press("?OK");
       },
       "2000-000"},
      {"account not in the chart", "9999", "F",
       [](rt::ScriptedOperator& s) { s.expect("?AccountList", {{"selected", 1}}).press("?OK"); }, "1000-000"},
      {"blank", "", "F",
       [](rt::ScriptedOperator& s) {
         // A blank value opens as D, and OK then writes the word "Distribute" in its place.
         s.expect("?DISTRIBUTIONTYPE", {{"value", "D"}})
             .expect("?AccountList", {{"hidden", true}})
             .expect("?CostCodeList", {{"hidden", true}})
             .expect("?COSTTYPE", {{"hidden", true}})
             .press("?OK");
       },
       "Distribute"},
      {"distribute", "Distribute", "F", [](rt::ScriptedOperator& s) { s.press("?OK"); }, "Distribute"},
      {"short cost code", "Distribute", "F",
       [](rt::ScriptedOperator& s) {
         // The type follows the code directly: 123 with M gives "123M", not padded to five
         // characters.
         s.set("?DISTRIBUTIONTYPE", "J")
             .expect("?CostCodeList", {{"hidden", false}})
             .select("?CostCodeList", 2)
             .set("?COSTTYPE", "M")
             .press("?OK");
       },
       "123M"},
      {"from cost code to account", "22222E", "F",
       [](rt::ScriptedOperator& s) {
         s.expect("?CostCodeList", {{"selected", 3}})
             .expect("?COSTTYPE", {{"value", "E"}})
             .set("?DISTRIBUTIONTYPE", "G")
             .expect("?AccountList", {{"hidden", false}})
             .expect("?CostCodeList", {{"hidden", true}})
             .select("?AccountList", 1)
             .press("?OK");
       },
       "1000-000"},
      {"job cost hidden", "12345S", " ",
       [](rt::ScriptedOperator& s) {
         // Hiding the choice does not drop an existing job-cost value: its list still opens on the
         // code, and OK keeps it.
         s.expect("?DISTRIBUTIONTYPE:Radio3", {{"hidden", true}})
             .expect("?CostCodeList", {{"hidden", false}, {"selected", 1}})
             .press("?OK");
       },
       "12345S"},
      {"job cost shown", "Distribute", "F",
       [](rt::ScriptedOperator& s) { s.expect("?DISTRIBUTIONTYPE:Radio3", {{"hidden", false}}).press("?OK"); },
       "Distribute"},
      {"cancel", "12345E", "F",
       [](rt::ScriptedOperator& s) {
         // Changes made before Cancel are discarded; the last case expects the same of the close
         // box.
         s.set("?DISTRIBUTIONTYPE", "G").select("?AccountList", 2).press("?Cancel");
       },
       "12345E"},
      {"accented cost code", "12\u00fc45M", "F",
       [](rt::ScriptedOperator& s) {
         s.expect("?DISTRIBUTIONTYPE", {{"value", "J"}})
             .expect("?CostCodeList", {{"selected", 4}})
             .expect("?COSTTYPE", {{"value", "M"}})
             .press("?OK");
       },
       "12\u00fc45M"},
      {"close box", "1000-000", "F",
       [](rt::ScriptedOperator& s) { s.set("?DISTRIBUTIONTYPE", "D").close(); }, "1000-000"},
  };
  // The cases share one company, so each sets both inputs afresh before its window opens.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kesm2::setup().AccrualDistributionValue = c.value;
    kesm2::setup().OfficeLookupShowJobCost = c.showJobCost;
    auto ran = run([&](rt::ScriptedOperator& s) { c.steps(s.expectWindow("Accrual Distribution Setup")); },
                   kesm2::OfficeLookup);
    // The result comes back in the field that supplied the input; trailing blanks are clipped
    // before comparing.
    EXPECT_EQ(kesm2::setup().AccrualDistributionValue.clip(), c.result);
  }
}

}  // namespace
}  // namespace structure_test
