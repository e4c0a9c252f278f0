// Form procedures started one right after another each work with the kit's globals they were handed,
// whatever the next start writes into the process-wide ones.
#include <set>

#include "kesm2/forms/form_start.h"
#include "tests/forms/fixture.h"

namespace {

using namespace formstest;

TEST_F(FormsTest, EachFormThreadKeepsTheGlobalsItWasHanded) {
  constexpr int kStarts = 40;
  for (int i = 0; i < kStarts; ++i)
    ASSERT_TRUE(kesm2::StartFormProcedure("PRINTGLTRANSQX@F", i % 2 ? kesm2::kDesignFormStack : kesm2::kRunFormStack,
                                          [i](kits::FrbGlobals& g) {
                                            g.REPORTFILENAME = "Form" + std::to_string(i) + ".rpt";
                                            g.REPORTEDITACTION = i % 2;
                                          }));
  const auto recorded = calls();
  ASSERT_EQ(recorded.size(), static_cast<std::size_t>(kStarts));
  std::set<std::string> seen;
  for (const mods::ReportFormCall& c : recorded) {
    const std::string name = c.globals.REPORTFILENAME.clip();
    // "Form7.rpt" gives 7, as stoi stops at the dot; 7 is odd, so edit action 1 and stack 50000
    // are expected.
    const int i = std::stoi(name.substr(4));
    EXPECT_EQ(c.globals.REPORTEDITACTION, i % 2) << name;
    EXPECT_EQ(c.stackSize, i % 2 ? 50000 : 25000) << name;
    seen.insert(name);
  }
  // A thread that saw another start's globals would repeat a name and leave fewer than 40.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kStarts));
  EXPECT_EQ(kits::ReadFrbGlobals().REPORTFILENAME.clip(), "Form39.rpt");
}

TEST_F(FormsTest, AFormTheLibraryDoesNotExportIsReportedNotStarted) {
  op->answer("", "default");
  EXPECT_FALSE(kesm2::StartFormProcedure("PRINTNOSUCHFORMQX@F", kesm2::kRunFormStack, [](kits::FrbGlobals&) {}));
  op->finish();
  EXPECT_TRUE(calls().empty());
  // Eighty characters is the longest name accepted here; 81 is refused.
  EXPECT_NE(kesm2::FormNameRefusal("/forms/", std::string(81, 'a')).message, "");
  EXPECT_EQ(kesm2::FormNameRefusal("/forms/", std::string(80, 'a')).message, "");
}

}  // namespace
