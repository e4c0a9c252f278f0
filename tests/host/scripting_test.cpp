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

// A Latin-1 terminal types bytes that are not UTF-8: they read as the code page's characters. A value is
// stored as the characters typed; a command naming nothing the window has is explained and asked again,
// and neither the option window nor the view's result window ends on an error of the JSON library.
struct TypedBytesCase {
  const char* name;
  const char* exportName;
  std::string input;
  int exitCode;
  std::string address;  // the company's Address1 at the end, when the run writes it
  std::string shown;    // on the screen
};

class TypedBytes : public HostTest, public ::testing::WithParamInterface<TypedBytesCase> {};

TEST_P(TypedBytes, ReadAsTheCodePageAndNoWindowEndsOnThem) {
  const TypedBytesCase& c = GetParam();
  const auto r = host({"run", c.exportName, "--data", "CO", "--user", "ADM"}, "", {.input = c.input});
  EXPECT_EQ(r.exitCode, c.exitCode) << r.transcript();
  EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err;
  for (const char* never : {"json.exception", "== message", "could not be shown"})
    EXPECT_EQ(r.transcript().find(never), std::string::npos) << never << "\n" << r.transcript();
  const auto all = jsonLines(r.out);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back()["end"], c.exitCode == 0 ? "success" : "failed") << r.out;
  if (!c.address.empty()) {
    const auto rows = companyRows(company() + "/company.db", "SELECT Address1 FROM SYSTEMS");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(clipped(rows[0][0]), c.address);
  }
}

const TypedBytesCase kTypedBytes[] = {
    {"StoredAsTyped", "SETUPCOMPANY@F", "set ?SYS:Address1 Gr\xf6\xdf" "e Stra\xdf" "e\npress ?OK\n", 0,
     "Gr\xc3\xb6\xc3\x9f" "e Stra\xc3\x9f" "e", "'Gr\xc3\xb6\xc3\x9f" "e Stra\xc3\x9f" "e'"},
    {"ButtonInAnOptionWindow", "SETUPCOMPANY@F", "set ?SYS:Address1 Typed before\npress ?OK\xe9\npress ?OK\n", 1,
     "Typed before", "cannot press ?OK\xc3\xa9"},
    {"SheetInAnOptionWindow", "SETUPCOMPANY@F", "select ?Sheet Caf\xe9\npress ?Cancel\n", 1, "",
     "has no row reading 'Caf\xc3\xa9'"},
    {"ButtonInTheResultWindow", "BROWSECOLVANE@F",
     "press ?EXPAND\nselect ?RELTREE Job Listing\npress ?VIEW\ntimers idle\npress ?CANCEL\xe9\npress ?CANCEL\n"
     "press ?CLOSE\n",
     1, "", "cannot press ?CANCEL\xc3\xa9"},
};
INSTANTIATE_TEST_SUITE_P(Host, TypedBytes, ::testing::ValuesIn(kTypedBytes),
                         [](const auto& test) { return std::string(test.param.name); });

// The file cabinet's tree is a dump a script names as it names a file: the rows the open company gives
// the user, the level queues and the displayed rows; a name it does not have is the step's failure, and a
// kind nothing provides is refused with the kinds there are.
TEST_F(HostTest, AScriptDumpsTheFileCabinetsTree) {
  const std::string open = R"({"user": "ADM", "steps": [{"expect_window": "File Cabinet"}, )";
  auto r = host({"run", "FILECABINET@F", "--data", "CO"}, open + R"({"dump": "cabinet", "name": "tree"}, {"press": "?Close"}]})");
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  const json* tree = nullptr;
  const auto lines = jsonLines(r.out);
  for (const json& line : lines)
    if (line.value("dump", "") == "cabinet") tree = &line;
  ASSERT_NE(tree, nullptr) << r.out;
  EXPECT_EQ((*tree)["name"], "tree");
  EXPECT_FALSE((*tree)["content"]["Data1Q"].empty()) << *tree;
  EXPECT_FALSE((*tree)["content"]["CabinetTreeQueue"].empty()) << *tree;

  r = host({"run", "FILECABINET@F", "--data", "CO"}, open + R"({"dump": "cabinet", "name": "trees"}, {"press": "?Close"}]})");
  EXPECT_EQ(r.exitCode, 1) << r.transcript();
  EXPECT_NE(r.out.find("there is no cabinet named 'trees'"), std::string::npos) << r.out;

  r = host({"run", "FILECABINET@F", "--data", "CO"}, open + R"({"dump": "cabinets", "name": "tree"}]})");
  EXPECT_EQ(r.exitCode, 2) << r.transcript();
  EXPECT_NE(r.transcript().find("cabinet or globals"), std::string::npos) << r.transcript();
}

}  // namespace
}  // namespace hosttest
