// Scripting as a new user meets it: one name for a window's sheet in every window, and a step that does
// not fit reported once, with the names near the one it gave, even inside a window that shows the errors
// it catches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/host_fixture.h"

namespace hosttest {
namespace {

using nlohmann::json;

struct SheetCase {
  const char* name;
  const char* exportName;
  std::string steps;  // ending in the window that has the sheet
  std::string after;  // back out to the end of the run
};

class OneSheetName : public HostTest, public ::testing::WithParamInterface<SheetCase> {};

// "?SHEET" selects the sheet of the definition window ("?SHEET1") and of an option window ("?Sheet"), and
// their own names still do.
TEST_P(OneSheetName, SelectsTheWindowsSheetBesideItsOwnName) {
  const SheetCase& c = GetParam();
  for (const std::string& name : {std::string("?SHEET"), std::string(c.name)}) {
    SCOPED_TRACE(name);
    const auto r = host({"run", c.exportName, "--data", "CO"},
                        R"({"user": "ADM", "steps": [)" + c.steps + R"({"select": ")" + name + R"(", "row": 2},
                            {"expect": {"control": ")" + name + R"(", "selected": 2}}, )" + c.after + "]}");
    EXPECT_EQ(r.exitCode, 0) << r.transcript();
  }
}

const SheetCase kSheets[] = {
    {"?SHEET1", "BROWSECOLVANE@F",
     R"({"expand": "?RELTREE", "row": 7}, {"select": "?RELTREE", "text": "Job Listing"}, {"press": "?CHANGE"},
        {"expect_window": "Modify View Structure"}, )",
     R"({"press": "?CANCEL"}, {"timers": "idle"}, {"press": "?CANCEL"}, {"press": "?CLOSE"})"},
    {"?Sheet", "SETUPOPTIONS@F", R"({"press": "?AR"}, )", R"({"press": "?CANCEL"}, {"press": "?CLOSE"})"},
};
INSTANTIATE_TEST_SUITE_P(Host, OneSheetName, ::testing::ValuesIn(kSheets), [](const auto& test) {
  return std::string(test.param.exportName).substr(0, std::string(test.param.exportName).find('@'));
});

// A control an option window does not have: the step's line says so once, with the nearest names, and the
// run ends there; the window shows no error of its own that would wait for the next step.
TEST_F(HostTest, AStepThatDoesNotFitInAnOptionWindowIsReportedOnce) {
  const auto r = host({"run", "SETUPOPTIONS@F", "--data", "CO"},
                      R"({"user": "ADM", "steps": [{"press": "?AR"}, {"press": "?CANCLE"}, {"press": "?CLOSE"}]})");
  EXPECT_EQ(r.exitCode, 1) << r.transcript();
  const auto all = jsonLines(r.out);
  std::vector<json> failed;
  for (const json& line : all) {
    EXPECT_FALSE(line.contains("dialog")) << line;
    if (line.value("outcome", "") == "failed") failed.push_back(line);
  }
  ASSERT_EQ(failed.size(), 1u) << r.out;
  const std::string error = failed[0]["error"];
  EXPECT_NE(error.find("cannot press ?CANCLE"), std::string::npos) << error;
  EXPECT_NE(error.find("did you mean ?Cancel"), std::string::npos) << error;
  EXPECT_LT(error.size(), 300u) << error;
  EXPECT_EQ(all.back()["end"], "failed");
  EXPECT_EQ(all.back()["step"], 2);
}

}  // namespace
}  // namespace hosttest
