// VIEWSBINDVARIABLES@F called by name from a script: the script hands the view code and the expression
// over as globals, and the dump after the call shows the expression with its braced names replaced, the
// slots bound and whether a payroll amount was withheld for the user.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/host/host_fixture.h"

namespace hosttest {
namespace {

using json = nlohmann::json;

// The globals the run's dump step showed after the call; null when there was none.
json globalsAfter(const support::ProgramRun& r) {
  for (const json& line : jsonLines(r.out))
    if (line.value("verb", "") == "dump") return line["content"];
  return nullptr;
}

struct BindCase {
  const char* what;
  const char* user;
  int viewCode;
  const char* expression;
  const char* translated;
  long bound;              // slots flagged "1"
  const char* withheld;    // PayrollAmountsWithheld after the call
};

TEST_F(HostTest, TheBindingCalledByNameTranslatesAndBindsTheExpressionOfTheViewCode) {
  const BindCase cases[] = {
      {"Deduction Detail, payroll amounts shown", "PAY", 45, "{Amount} > 100 AND {Check Number} <> '' AND {Amount} < 900",
       "PRTRD:Amount > 100 AND PRTR:CheckNo <> '' AND PRTRD:Amount < 900", 2, "0"},
      {"Deduction Detail, payroll amounts hidden", "VEW", 45, "{Amount} > 100 AND {Check Number} <> '' AND {Amount} < 900",
       "0 > 100 AND PRTR:CheckNo <> '' AND 0 < 900", 1, "1"},
      {"AR Invoice Listing", "VEW", 57, "{Customer Name} = 'Acme' OR {Invoice No.} = {Customer Name}",
       "ARC:CustomerName = 'Acme' OR ARI:InvoiceNo = ARC:CustomerName", 2, "0"},
      {"Item Listing, no names of its own", "ADM", 52, "{Customer Name} = 'Acme'", "{Customer Name} = 'Acme'", 0, "0"},
  };
  for (const BindCase& c : cases) {
    SCOPED_TRACE(c.what);
    const json script = {{"user", c.user},
                         {"globals", {{"ViewCode", c.viewCode}, {"BindExpression", c.expression}}},
                         {"steps", json::array({{{"dump", "globals"}}})}};
    const auto r = host({"run", "VIEWSBINDVARIABLES@F", "--data", "CO"}, script.dump());
    ASSERT_EQ(r.exitCode, 0) << r.transcript();
    const json after = globalsAfter(r);
    ASSERT_TRUE(after.is_object()) << r.transcript();
    EXPECT_EQ(after["BindExpression"], c.translated);
    const std::string flags = after["BoundNames"];
    EXPECT_EQ(std::count(flags.begin(), flags.end(), '1'), c.bound) << flags;
    EXPECT_EQ(after["PayrollAmountsWithheld"], c.withheld);
  }
}

}  // namespace
}  // namespace hosttest
