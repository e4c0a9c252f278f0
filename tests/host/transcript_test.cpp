// The transcript a script author reads: one line per step with its number, verb and outcome, in the order
// the steps were played; a window's "open" line naming the controls a step can act on; dates in file dumps
// beside their day numbers. At a terminal, standard output stays JSON lines while the screen goes to
// standard error, and a run that did not finish cleanly exits non-zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/host_fixture.h"
#include "tests/support/files.h"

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
  const char* exportName = "BROWSECOLVANE@F";
  // On the screen (standard error), and never on it.
  std::vector<std::string> shown = {"== Colvane ==", "?DUPLICATE [button]"};
  std::vector<std::string> notShown = {};
};

class Terminal : public HostTest, public ::testing::WithParamInterface<TerminalCase> {};

// Commands typed at the terminal (here through a pipe): the transcript's stream holds only JSON lines,
// whatever the screen shows; the run's exit says whether it finished cleanly.
TEST_P(Terminal, StdoutIsJsonLinesAndTheExitSaysHowItEnded) {
  const TerminalCase& c = GetParam();
  const auto r = host({"run", c.exportName, "--data", "CO", "--user", "ADM"}, "", {.input = c.input});
  EXPECT_EQ(r.exitCode, c.exitCode) << r.transcript();
  const auto all = jsonLines(r.out);
  ASSERT_FALSE(all.empty()) << r.transcript();
  EXPECT_EQ(all.back()["end"], c.end) << r.out;
  // The screen: the window with its controls, and the prompt.
  for (const std::string& text : c.shown) EXPECT_NE(r.err.find(text), std::string::npos) << text << "\n" << r.err;
  for (const std::string& text : c.notShown) EXPECT_EQ(r.err.find(text), std::string::npos) << text << "\n" << r.err;
}

// Opens the view "Active Jobs" in the definition window and shows its print setup.
constexpr const char* kPrintSetup =
    "press ?EXPAND\nselect ?RELTREE Job Listing\npress ?CHANGE\nselect ?SHEET1 Print Setup\n";

const TerminalCase kTerminal[] = {
    {"Quit", "expect ?LIST rows 1\nquit\n", 1, "ended"},
    {"InputEndsBeforeTheProcedureReturns", "help\n", 1, "ended"},
    {"FailedCommandThenClose", "press ?NOPE\npress ?CLOSE\n", 1, "failed"},
    {"ExpectationNotMet", "expect ?LIST rows 5\npress ?CLOSE\n", 1, "failed"},
    {"CleanClose", "window\nexpect ?LIST rows 0\npress ?CLOSE\n", 0, "success"},
    // quit in a window another window called ends the run, not just that window with an error box.
    {"QuitInACalledWindow", "press ?EQ\nquit\n", 1, "ended", "SETUPOPTIONS@F",
     {"== Equipment Costing Setup Options"}, {"SetupOptionsEQ", "== message"}},
    // The chosen radio button and the shown tab are marked; a radio button is chosen by its text.
    {"RadioAndTabMarks", std::string(kPrintSetup) + "set ?CRH:ORIENTATION Landscape\nquit\n", 1, "ended",
     "BROWSECOLVANE@F",
     {"?TAB4 [tab] \"Print Setup\" (shown)", "?CRH:ORIENTATION:RADIO1 [radio] \"Portrait\" (o) value 'P'",
      "?CRH:ORIENTATION:RADIO2 [radio] \"Landscape\" (o) value 'L'",
      "?CRH:ORIENTATION:RADIO1 [radio] \"Portrait\" ( ) value 'P'"}},
};
INSTANTIATE_TEST_SUITE_P(Host, Terminal, ::testing::ValuesIn(kTerminal),
                         [](const auto& test) { return std::string(test.param.name); });

// While `timers idle` lets a view read its rows, the screen shows the progress bar and the counts as
// they change, a line each.
TEST_F(HostTest, TimersShowTheProgressAsItChanges) {
  const std::string larger = folder() + "/larger";
  const auto made = support::runProgram({support::hostProgram(), "company", "create", larger, "--sample", "--scale", "4000"});
  ASSERT_EQ(made.exitCode, 0) << made.transcript();
  const auto r = host({"run", "BROWSECOLVANE@F", "--data", larger, "--user", "ADM"}, "",
                      {.input = "press ?EXPAND\nselect ?RELTREE Transaction Report\npress ?VIEW\ntimers idle\nquit\n"});
  EXPECT_EQ(r.exitCode, 1) << r.transcript();
  std::vector<std::string> progress;
  std::istringstream screen(r.err);
  for (std::string line; std::getline(screen, line);)
    if (line.rfind("[Colvane - Transaction Report]  ?PERCENTCOMPLETE ", 0) == 0) progress.push_back(line);
  ASSERT_GE(progress.size(), 2u) << r.err;
  EXPECT_NE(progress.front(), progress.back());
  EXPECT_NE(progress.front().find("?LOC:COUNTER "), std::string::npos) << progress.front();
}

// Where the transcript goes: a file named by --transcript instead of standard output; nowhere at all when
// standard output is the terminal a person reads the screen on and no file is named.
TEST_F(HostTest, TranscriptGoesToItsFileOrNowhereAtATerminal) {
  const std::string file = folder() + "/transcript.jsonl";
  const std::string input = "window\npress ?CLOSE\n";
  const auto piped = host({"run", "BROWSECOLVANE@F", "--data", "CO", "--user", "ADM", "--transcript", file}, "",
                          {.input = input});
  EXPECT_EQ(piped.exitCode, 0) << piped.transcript();
  EXPECT_EQ(piped.out, "");
  const auto lines = jsonLines(support::readFile(file));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), (json{{"end", "success"}}));

  const auto terminal = host({"run", "BROWSECOLVANE@F", "--data", "CO", "--user", "ADM"}, "",
                             {.input = input, .outputToTerminal = true});
  EXPECT_EQ(terminal.exitCode, 0) << terminal.transcript();
  EXPECT_EQ(terminal.out.find('{'), std::string::npos) << terminal.out;
  EXPECT_NE(terminal.err.find("== Colvane =="), std::string::npos) << terminal.err;

  std::filesystem::remove(file);
  const auto both = host({"run", "BROWSECOLVANE@F", "--data", "CO", "--user", "ADM", "--transcript", file}, "",
                         {.input = input, .outputToTerminal = true});
  EXPECT_EQ(both.exitCode, 0) << both.transcript();
  EXPECT_EQ(both.out.find('{'), std::string::npos) << both.out;
  EXPECT_EQ(jsonLines(support::readFile(file)).back(), (json{{"end", "success"}}));
}

// A global by its group member's dotted name is set like any other.
TEST_F(HostTest, ScriptSetsAGroupMemberByItsDottedName) {
  const auto r = host({"run", "SETUPOPTIONSEQ@F", "--data", "CO"},
                      R"({"user": "ADM", "globals": {"SavedSegmentDigits.Total": 9, "GLO:LOGUSERACTIVITY": 2},
                          "steps": [{"dump": "globals"}, {"press": "?Cancel"}]})");
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  const auto steps = stepLines(jsonLines(r.out));
  ASSERT_FALSE(steps.empty()) << r.out;
  EXPECT_EQ(steps[0]["content"]["SavedSegmentDigits.Total"], "9") << steps[0];
  EXPECT_EQ(steps[0]["content"]["GLO:LOGUSERACTIVITY"], "2") << steps[0];
}

// The view library's tree: opening or closing a module node above the highlighted report type keeps the
// highlight on that type (its row moves), and the list keeps its views; closing the type's own module hands
// the highlight to the module, and the list follows.
TEST_F(HostTest, TreeHighlightAndListNameTheSameRow) {
  const auto r = host({"run", "BROWSECOLVANE@F", "--data", "CO", "--user", "ADM"}, R"({"steps": [
      {"expand": "?RELTREE", "row": 7}, {"select": "?RELTREE", "text": "Job Listing"},
      {"expand": "?RELTREE", "row": 1},
      {"expect": {"control": "?RELTREE", "selected": 16}}, {"expect": {"control": "?LIST", "rows": 1}},
      {"contract": "?RELTREE", "row": 1},
      {"expect": {"control": "?RELTREE", "selected": 11}}, {"expect": {"control": "?LIST", "rows": 1}},
      {"contract": "?RELTREE", "row": 7},
      {"expect": {"control": "?RELTREE", "selected": 7}}, {"expect": {"control": "?LIST", "rows": 0}},
      {"press": "?CLOSE"}]})");
  EXPECT_EQ(r.exitCode, 0) << r.transcript();
}

// Open with Excel where no program opens the workbook: the message says where the file is, and it is there.
TEST_F(HostTest, SpreadsheetNobodyOpensIsNamedWhereItLies) {
  const std::string sheets = folder() + "/sheets", noPrograms = folder() + "/no-programs";
  std::filesystem::create_directories(sheets);
  std::filesystem::create_directories(noPrograms);
  const auto r = host({"run", "VIEWREPORT@F", "--data", "CO"},
                      R"({"user": "ADM", "globals": {"GLOBALREPORTLIMIT": 1, "GLO:TEMPPATH": ")" + sheets + R"("},
                          "steps": [{"timers": "idle"}, {"press": "?EXCEL"},
                                    {"answer": {"text": "No program associated", "button": "default"}},
                                    {"press": "?CANCEL"}]})",
                      {.environment = {"PATH=" + noPrograms}});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  const std::string file = sheets + "/ADMColvane.xlsx";
  std::string said;
  for (const json& line : jsonLines(r.out))
    if (line.value("dialog", "") == "message") said = line["text"];
  EXPECT_NE(said.find("The rows were saved in the file " + file + "."), std::string::npos) << said;
  EXPECT_NE(said.find("copy it elsewhere to keep it"), std::string::npos) << said;
  EXPECT_TRUE(std::filesystem::exists(file));
}

// The README's examples, run as a new user runs them: each ends cleanly and does what the README says.
struct ReadmeExample {
  const char* name;
  const char* marker;  // a text only that example's JSON holds
  const char* exportName;
  std::vector<std::string> transcriptHolds;
};

class ReadmeExamples : public HostTest, public ::testing::WithParamInterface<ReadmeExample> {};

TEST_P(ReadmeExamples, RunAsWritten) {
  const ReadmeExample& c = GetParam();
  const std::string readme = support::readFile(support::sourceFile("README.md"));
  ASSERT_FALSE(readme.empty());
  std::string script;
  const std::regex block("```json\n([^`]*)```");
  for (auto it = std::sregex_iterator(readme.begin(), readme.end(), block); it != std::sregex_iterator(); ++it)
    if ((*it)[1].str().find(c.marker) != std::string::npos) script = (*it)[1].str();
  ASSERT_FALSE(script.empty()) << "no example in the README holds " << c.marker;
  // The example's document is one of the user's own files.
  const std::string document = folder() + "/plans.pdf";
  support::writeFile(document, "%PDF-1.4\n");
  for (std::size_t at; (at = script.find("/home/me/plans.pdf")) != std::string::npos;)
    script.replace(at, std::string("/home/me/plans.pdf").size(), document);
  const auto r = host({"run", c.exportName, "--data", "CO"}, script);
  EXPECT_EQ(r.exitCode, 0) << r.transcript();
  for (const std::string& text : c.transcriptHolds) EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

const ReadmeExample kReadmeExamples[] = {
    {"TabAndRadioButton", "?CRH:ORIENTATION", "BROWSECOLVANE@F", {}},
    {"YesNoFilter", "?LOC:FlagValue1", "BROWSECOLVANE@F", {}},
    {"ChangeLog", "GLO:LOGUSERACTIVITY", "SETUPOPTIONS@F",
     {"Equipment Expense account changed from (            ) 50000000",
      "Turned on 'Post Equipment Log Entries During Payroll Posting'"}},
    {"FirstDocumentOfAJob", "?IMAGELIST", "FILECABINET@F", {}},
};
INSTANTIATE_TEST_SUITE_P(Host, ReadmeExamples, ::testing::ValuesIn(kReadmeExamples),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace hosttest
