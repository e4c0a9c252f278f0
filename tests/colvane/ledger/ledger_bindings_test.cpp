// The ledger views' bind catalogues, dumped as (view code, slot, display name, replacement, bound name,
// type), equal the table kept beside this test; and a name replaced in a filter binds what it says.
#include <gtest/gtest.h>

#include <string>

#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/view_bindings.h"
#include "kesm2/colvane/engine/view_context.h"
#include "tests/colvane/bindings/bind_table_dump.h"

#ifndef KESM2_LEDGER_TEST_DIR
#define KESM2_LEDGER_TEST_DIR "."
#endif

namespace kesm2 {
namespace {

TEST(LedgerBindings, CatalogueEqualsTheTable) {
  const std::string expected = testing::readBindTable(std::string(KESM2_LEDGER_TEST_DIR) + "/ledger_bindings.txt");
  ASSERT_FALSE(expected.empty()) << "ledger_bindings.txt";
  EXPECT_EQ(testing::dumpBindCatalogues({16, 14, 13, 12, 11}, false), expected);
  // Cash Disbursements has no catalogue: its expressions stay as written.
  EXPECT_TRUE(reportTypeByViewCode(15)->bindRoutines.empty());
}

// The same display name is another field in another view; "{Amount}" is signed by the line's side.
TEST(LedgerBindings, NamesPerView) {
  struct Case {
    int viewCode;
    const char* expression;
    const char* translated;
  };
  const Case cases[] = {
      {16, "{Account Number} = '1000'", "GLM:AccountNumber = '1000'"},
      {13, "{Account Number} = '1000'", "GLT:AccountNumber = '1000'"},
      {11, "{Account Number} = '1000'", "{Account Number} = '1000'"},
      {11, "{Account} = '1000'", "GLT:AccountNumber = '1000'"},
      {16, "{Fiscal Period} = 5", "LastFP = 5"},
      {12, "{Fiscal Period} = 5", "GLT:FiscalPeriod = 5"},
      {13, "{Job Number} = 'Multiple'", "JCH:JobID = 'Multiple'"},
      {11, "{Job Number} = 'J1'", "GLT:JobID = 'J1'"},
      {11, "{Amount} < 0 and {Quantity} > 1", "CDsign*GLT:Amount < 0 and CDsign*GLT:SubsidiaryQuantity > 1"},
      {15, "{Amount} < 0", "{Amount} < 0"},
  };
  for (const Case& c : cases) {
    ViewContext ctx;
    ctx.ViewCode = c.viewCode;
    ctx.BindExpression = c.expression;
    ViewsBindVariables(ctx);
    EXPECT_EQ(ctx.BindExpression, c.translated) << c.viewCode << ": " << c.expression;
  }
}

}  // namespace
}  // namespace kesm2
