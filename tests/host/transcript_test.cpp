// The transcript a script author reads: one line per step with its number, verb and outcome, in the order
// the steps were played; a window's "open" line naming the controls a step can act on; dates in file dumps
// beside their day numbers. At a terminal, standard output stays JSON lines while the screen goes to
// standard error, and a run that did not finish cleanly exits non-zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/host/host_fixture.h"

namespace hosttest {
namespace {

using nlohmann::json;

std::vector<json> stepLines(const std::vector<json>& all) {
  std::vector<json> out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out), [](const json& j) { return j.contains("verb"); });
  return out;
}

const json* openLine(const std::vector<json>& all, const std::string& title) {
  for (const json& j : all)
    if (j.value("window", "") == "open" && j.value("title", "") == title) return &j;
  return nullptr;
}

TEST_F(HostTest, ThreeStepScriptGivesOneLinePerStepInOrder) {
  const auto r = host({"run", "BROWSECOLVANE@F", "--data", "CO", "--user", "ADM"}, R"({"steps": [
      {"expect_window": "Colvane"}, {"dump": "file", "name": "CRHeader.tps"}, {"press": "?CLOSE"}]})");
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  const auto all = jsonLines(r.out);
  const auto steps = stepLines(all);
  ASSERT_EQ(steps.size(), 3u) << r.out;
  const char* verbs[] = {"expect_window", "dump", "press"};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i]["step"], i + 1) << steps[i];
    EXPECT_EQ(steps[i]["verb"], verbs[i]) << steps[i];
    EXPECT_EQ(steps[i]["outcome"], "done") << steps[i];
  }
  EXPECT_EQ(steps[2]["do"], (json{{"press", "?CLOSE"}}));
  // The dump is the dump step's own line, with the sample's view and its date readable beside the day.
  const json& view = steps[1]["content"].at(0);
  EXPECT_EQ(view["ReportTitle"], "Active Jobs");
  EXPECT_TRUE(view.contains("ModifyDate_date")) << view;
  EXPECT_EQ(view["ModifyDate_date"].get<std::string>().size(), view["ModifyDate"] == "0" ? 0u : 10u) << view;

  // The window opened before the first step, and its open line names the controls the steps use.
  const json* open = openLine(all, "Colvane");
  ASSERT_NE(open, nullptr) << r.out;
  EXPECT_LT(open - all.data(), std::find(all.begin(), all.end(), steps[0]) - all.begin());
  bool close = false, duplicate = false;
  for (const json& c : (*open)["controls"]) {
    ASSERT_TRUE(c.contains("control") && c.contains("kind")) << c;
    close = close || c["control"] == "?CLOSE";
    duplicate = duplicate || (c["control"] == "?DUPLICATE" && c["kind"] == "button");
  }
  EXPECT_TRUE(close && duplicate) << *open;
  EXPECT_EQ(all.back(), (json{{"end", "success"}}));
}

TEST_F(HostTest, FailedStepHasItsLineAndTheRunEndsFailed) {
  const auto r = host({"run", "BROWSECOLVANE@F", "--data", "CO", "--user", "ADM"},
                      R"({"steps": [{"expect_window": "Colvane"}, {"press": "?NOPE"}, {"press": "?CLOSE"}]})");
  EXPECT_EQ(r.exitCode, 1) << r.transcript();
  const auto all = jsonLines(r.out);
  const auto steps = stepLines(all);
  ASSERT_EQ(steps.size(), 2u) << r.out;
  EXPECT_EQ(steps[1]["outcome"], "failed");
  EXPECT_NE(steps[1]["error"].get<std::string>().find("cannot press ?NOPE"), std::string::npos) << steps[1];
  EXPECT_EQ(all.back()["end"], "failed");
  EXPECT_EQ(all.back()["step"], 2);
}

struct TerminalCase {
  const char* name;
  std::string input;
  int exitCode;
  const char* end;  // the transcript's "end"
};

class Terminal : public HostTest, public ::testing::WithParamInterface<TerminalCase> {};

// Commands typed at the terminal (here through a pipe): the transcript's stream holds only JSON lines,
// whatever the screen shows; the run's exit says whether it finished cleanly.
TEST_P(Terminal, StdoutIsJsonLinesAndTheExitSaysHowItEnded) {
  const TerminalCase& c = GetParam();
  const auto r = host({"run", "BROWSECOLVANE@F", "--data", "CO", "--user", "ADM"}, "", {.input = c.input});
  EXPECT_EQ(r.exitCode, c.exitCode) << r.transcript();
  const auto all = jsonLines(r.out);
  ASSERT_FALSE(all.empty()) << r.transcript();
  EXPECT_EQ(all.back()["end"], c.end) << r.out;
  // The screen: the window with its controls, and the prompt.
  EXPECT_NE(r.err.find("== Colvane =="), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("?DUPLICATE [button]"), std::string::npos) << r.err;
}

const TerminalCase kTerminal[] = {
    {"Quit", "expect ?LIST rows 1\nquit\n", 1, "ended"},
    {"InputEndsBeforeTheProcedureReturns", "help\n", 1, "ended"},
    {"FailedCommandThenClose", "press ?NOPE\npress ?CLOSE\n", 1, "failed"},
    {"ExpectationNotMet", "expect ?LIST rows 5\npress ?CLOSE\n", 1, "failed"},
    {"CleanClose", "window\nexpect ?LIST rows 0\npress ?CLOSE\n", 0, "success"},
};
INSTANTIATE_TEST_SUITE_P(Host, Terminal, ::testing::ValuesIn(kTerminal),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace hosttest
