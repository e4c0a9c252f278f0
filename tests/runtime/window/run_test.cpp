// Runs of an exported procedure as the host makes them: JSON script, transcript, exit codes, the
// interactive operator over a stream, and the hooks for globals, dumps and the data set.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/exports/run.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/hooks.h"
#include "platform/runtime/window/interactive.h"
#include "platform/runtime/window/window.h"

namespace {

using json = nlohmann::json;

rt::Str<3> gUser;
rt::Str<30> gFilter;
std::vector<std::string> gCalls;
rt::Long gDay = 0;

void demoProcedure() {
  gCalls.push_back("demo user=" + gUser.clip() + " filter=" + gFilter.clip());
  rt::Window w("Demo - " + gFilter.clip());
  auto& list = w.add(rt::ControlKind::List, "?List");
  list.setFormat("40L(2)|~Name~@s20@");
  for (const char* s : {"North", "South"}) list.rows.push_back(rt::ListRow{{rt::Cell{s}}});
  w.add(rt::ControlKind::Prompt, "?Day:Prompt", "Day");
  auto& day = w.add(rt::ControlKind::Entry, "?Day");
  day.use = rt::ref(gDay);
  day.picture = "@d1";
  w.add(rt::ControlKind::Button, "?Go", "&Go");
  w.add(rt::ControlKind::Button, "?OK", "&OK");
  while (auto e = w.accept()) {
    if (e->is(rt::ev::Accepted) && e->on("?Go")) {
      int a = rt::message("Go on, " + gUser.clip() + "?", "Demo", rt::icon::Question, "&Yes|&No");
      gCalls.push_back("answer " + std::to_string(a));
    }
    if (e->is(rt::ev::Accepted) && e->on("?OK")) break;
  }
}

rt::Str<20> gName;

// A window procedure as the library writes them: an error none of its commands caught is shown and ends
// the window, and the procedure returns. ?Boom raises an error of the JSON library, ?Refuse one in the
// program's own words.
void namesProcedure() {
  rt::Window w("Names");
  w.add(rt::ControlKind::Entry, "?Name").use = rt::ref(gName);
  auto& list = w.add(rt::ControlKind::List, "?List");
  list.setFormat("40L(2)|~Name~@s20@");
  list.rows.push_back(rt::ListRow{{rt::Cell{"Caf\xc3\xa9"}}});
  w.add(rt::ControlKind::Button, "?Ask", "&Ask");
  w.add(rt::ControlKind::Button, "?Boom", "&Boom");
  w.add(rt::ControlKind::Button, "?Refuse", "&Refuse");
  w.add(rt::ControlKind::Button, "?OK", "&OK");
  try {
    while (auto e = w.accept()) {
      if (e->is(rt::ev::Accepted) && e->on("?Ask")) rt::message("Keep it?", "Names", rt::icon::Question, "&Yes|&No");
      if (e->is(rt::ev::Accepted) && e->on("?Boom")) gCalls.push_back(json(std::string("\xe9")).dump());
      if (e->is(rt::ev::Accepted) && e->on("?Refuse")) throw std::runtime_error("the names file is locked");
      if (e->is(rt::ev::Accepted) && e->on("?OK")) break;
    }
  } catch (const std::exception& ex) {
    rt::message("Names: " + rt::windowFailed(ex, w.title), "Names", rt::icon::Hand);
  }
}

class Run : public testing::Test {
 protected:
  void SetUp() override {
    gUser = "";
    gFilter = "";
    gCalls.clear();
    gName = "";
    rt::registerExport("TESTDEMO@F", demoProcedure, "a window for the runner's tests");
    rt::registerExport("TESTNAMES@F", namesProcedure, "a window that shows the errors it catches");
    rt::registerExport("KESM2:INIT", [] { gCalls.push_back("init"); });
    rt::registerExport("KESM2:KILL", [] { gCalls.push_back("kill"); });
    rt::setGlobalLookup([](std::string_view name) {
      if (rt::sameEquate(name, "USERID")) return rt::ref(gUser);
      if (rt::sameEquate(name, "REPORTFILTER")) return rt::ref(gFilter);
      return rt::FieldRef();
    });
    rt::setDumpProvider("queue", [](std::string_view name) -> std::optional<json> {
      if (name != "DataQueue") return std::nullopt;
      return json::array({json{{"DQ1", "North"}}});
    });
    dir_ = std::filesystem::temp_directory_path() / ("kesm2-run-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    rt::unregisterExport("TESTDEMO@F");
    rt::unregisterExport("TESTNAMES@F");
    rt::unregisterExport("KESM2:INIT");
    rt::unregisterExport("KESM2:KILL");
    rt::setGlobalLookup({});
    rt::setDumpProvider("queue", {});
    rt::setDataSetHooks({});
    std::filesystem::remove_all(dir_);
  }

  int run(const std::string& script, std::istream* in = nullptr, const char* exportName = "TESTDEMO@F") {
    out_.str("");
    err_.str("");
    display_.str("");
    rt::RunOptions o;
    o.exportName = exportName;
    o.dataDir = dir_.string();
    if (!script.empty()) o.scriptText = script;
    o.in = in;
    o.out = &out_;
    o.err = &err_;
    o.display = &display_;
    return rt::runExport(o);
  }

  std::vector<json> lines() const {
    std::vector<json> out;
    std::istringstream in(out_.str());
    for (std::string l; std::getline(in, l);) out.push_back(json::parse(l));
    return out;
  }

  std::filesystem::path dir_;
  std::ostringstream out_, err_, display_;
};

TEST_F(Run, ScriptRunPrintsTheTranscriptAndSucceeds) {
  int rc = run(R"({"user": "ABC", "globals": {"REPORTFILTER": "Job Listing"}, "steps": [
      {"expect_window": "Demo - Job Listing"},
      {"select": "?List", "text": "South"},
      {"press": "?Go"},
      {"answer": {"text": "Go on, ABC?", "button": 2}},
      {"dump": "window"},
      {"dump": "queue", "name": "DataQueue"},
      {"press": "?OK"}]})");
  ASSERT_EQ(rc, 0) << err_.str() << out_.str();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"init", "demo user=ABC filter=Job Listing", "answer 2", "kill"}));
  auto l = lines();
  ASSERT_EQ(l.size(), 12u) << out_.str();
  EXPECT_EQ(l[0]["run"], "TESTDEMO@F");
  // The window's open line names the controls a step can act on.
  EXPECT_EQ(l[1], (json{{"window", "open"},
                        {"title", "Demo - Job Listing"},
                        {"controls",
                         {{{"control", "?List"}, {"kind", "list"}},
                          {{"control", "?Day:Prompt"}, {"kind", "prompt"}, {"text", "Day"}},
                          {{"control", "?Day"}, {"kind", "entry"}},
                          {{"control", "?Go"}, {"kind", "button"}, {"text", "&Go"}},
                          {{"control", "?OK"}, {"kind", "button"}, {"text", "&OK"}}}}}));
  // One line per step, numbered in order, with its verb and outcome; the dialog follows its answer.
  const char* verbs[] = {"expect_window", "select", "press", "answer", "dump", "dump", "press"};
  const std::size_t at[] = {2, 3, 4, 5, 7, 8, 9};
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(l[at[i]]["step"], i + 1) << l[at[i]];
    EXPECT_EQ(l[at[i]]["verb"], verbs[i]) << l[at[i]];
    EXPECT_EQ(l[at[i]]["outcome"], "done") << l[at[i]];
  }
  EXPECT_EQ(l[4]["do"], (json{{"press", "?Go"}}));
  EXPECT_EQ(l[6]["dialog"], "message");
  EXPECT_EQ(l[6]["text"], "Go on, ABC?");
  EXPECT_EQ(l[6]["buttons"], (json{"&Yes", "&No"}));
  EXPECT_EQ(l[6]["answer"], 2);
  EXPECT_EQ(l[7]["dump"], "window");
  EXPECT_EQ(l[7]["window"]["controls"][0]["selected"], 2);
  EXPECT_EQ(l[7]["window"]["controls"][0]["rows"], (json{{"North"}, {"South"}}));
  EXPECT_EQ(l[8]["dump"], "queue");
  EXPECT_EQ(l[8]["name"], "DataQueue");
  EXPECT_EQ(l[8]["content"], (json{{{"DQ1", "North"}}}));
  EXPECT_EQ(l[10], (json{{"window", "close"}, {"title", "Demo - Job Listing"}}));
  EXPECT_EQ(l[11], (json{{"end", "success"}}));
}

struct BadRun {
  const char* name;
  const char* script;
  int exitCode;
  const char* message;  // in stderr
  int step = 0;         // the failed step the transcript names
};

class RunFailures : public Run, public testing::WithParamInterface<BadRun> {};

// 100,000 nested arrays as a step's value.
const char* deeplyNestedScript() {
  static const std::string text =
      R"({"steps": [{"set": "?List", "value": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}";
  return text.c_str();
}

// An unknown step holding 100,000 characters of text.
const char* longStepScript() {
  static const std::string text = R"({"steps": [{"push": ")" + std::string(100000, 'x') + R"("}]})";
  return text.c_str();
}

TEST_P(RunFailures, ExitNonZeroNamingTheCause) {
  const auto& c = GetParam();
  EXPECT_EQ(run(c.script), c.exitCode) << out_.str().substr(0, 2000);
  EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str().substr(0, 2000);
  // Short whatever the script holds: the step by its beginning, the known verbs or controls once.
  EXPECT_LT(err_.str().size(), 600u) << "the message is not short";
  if (c.exitCode == 1) {
    auto l = lines();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back()["end"], "failed");
    if (c.step) {
      EXPECT_EQ(l.back()["step"], c.step);
    }
    EXPECT_EQ(gCalls.back(), "kill");  // the library is shut down on a failed run too
  } else {
    EXPECT_TRUE(gCalls.empty());  // a bad script runs nothing
  }
}

INSTANTIATE_TEST_SUITE_P(
    Run, RunFailures,
    testing::Values(
        BadRun{"UnknownStep", R"({"steps": [{"press": "?Go"}, {"push": "?OK"}]})", 2, "step 2 {\"push\":\"?OK\"}: not a known step"},
        BadRun{"MalformedStep", R"({"steps": [{"select": "?List"}]})", 2, "step 1 {\"select\":\"?List\"}: \"row\" is missing"},
        BadRun{"NotJson", R"({"steps": [)", 2, "not valid JSON"},
        BadRun{"StepDoesNotFit", R"({"steps": [{"press": "?Go"}, {"press": "?OK"}]})", 1,
               "step 2 {\"press\":\"?OK\"}: does not fit: the program shows message \"Go on, ?\"", 2},
        // A message the script did not expect is named even when the step looks at the window.
        BadRun{"WindowExpectedWhileAMessageWaits", R"({"steps": [{"press": "?Go"}, {"expect_window": "Report Preview"}]})", 1,
               "step 2 {\"expect_window\":\"Report Preview\"}: the window is 'Demo - '; the program shows message \"Go on, ?\"", 2},
        // The refusal of a typed value is the typing step's failure, not the next step's.
        BadRun{"RefusedTypingNamesItsStep", R"({"steps": [{"set": "?Day", "value": "13/45/20"}, {"press": "?OK"}]})", 1,
               "step 1 {\"set\":\"?Day\",\"value\":\"13/45/20\"}: the program answers what it typed with message \"The value of "
               "Day must be a date", 1},
        BadRun{"StepNotUsed", R"({"steps": [{"press": "?OK"}, {"press": "?OK"}]})", 1, "step 2 {\"press\":\"?OK\"}: was not used", 2},
        BadRun{"NoSuchControl", R"({"steps": [{"press": "?Nothing"}]})", 1, "cannot press ?Nothing: window 'Demo - ' has no such control", 1},
        BadRun{"RowsNotAsExpected", R"({"steps": [{"expect": {"control": "?List", "rows": [["North"], ["South"]]}},
                                                   {"expect": {"control": "?List", "rows": [["North"], ["West"]]}}]})",
               1, "step 2 {\"expect\":{\"control\":\"?List\",\"rows\":[[\"North\"],[\"West\"]]}}: ?List rows is '[[\"North\"],[\"South\"]]'", 2},
        BadRun{"ExpectationNobodyChecks", R"({"steps": [{"expect": {"control": "?List", "row": 1}}]})", 2,
               "\"expect\" cannot check \"row\""},
        BadRun{"UnknownGlobal", R"({"globals": {"NOSUCH": 1}, "steps": []})", 2, "the global NOSUCH"},
        BadRun{"NestedTooDeeply", deeplyNestedScript(), 2, "the script is nested more than 32 levels deep"},
        BadRun{"LongStepShownByItsBeginning", longStepScript(), 2, "xxxxxxxxxx...: not a known step"}),
    [](const testing::TestParamInfo<BadRun>& i) { return i.param.name; });

TEST_F(Run, UnknownExportAndMissingDataFolder) {
  rt::RunOptions o;
  std::ostringstream out, err;
  o.out = &out;
  o.err = &err;
  o.scriptText = R"({"steps": []})";
  o.exportName = "NOSUCH@F";
  o.dataDir = dir_.string();
  EXPECT_EQ(rt::runExport(o), 2);
  EXPECT_NE(err.str().find("no exported procedure named NOSUCH@F"), std::string::npos);
  o.exportName = "TESTDEMO@F";
  o.dataDir = (dir_ / "missing").string();
  EXPECT_EQ(rt::runExport(o), 1);
  EXPECT_NE(err.str().find("does not exist"), std::string::npos);
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(Run, DataSetHooksOpenAndCloseAroundTheRun) {
  std::vector<std::string> seen;
  rt::setDataSetHooks({[&](const std::string& d) { seen.push_back("open " + d); }, [&] { seen.push_back("close"); }, {}});
  EXPECT_EQ(run(R"({"steps": [{"press": "?OK"}]})"), 0) << err_.str();
  EXPECT_EQ(seen, (std::vector<std::string>{"open " + dir_.string(), "close"}));
  rt::setDataSetHooks({[](const std::string&) { throw std::runtime_error("company.db is not a company data set"); }, {}, {}});
  EXPECT_EQ(run(R"({"steps": [{"press": "?OK"}]})"), 1);
  EXPECT_NE(err_.str().find("cannot open the data set: company.db is not a company data set"), std::string::npos);
}

// A command that does not fit is explained and asked again; the run goes on, but does not end as a success.
// The data set says who may work in it: a user it does not know is refused before the library starts, and
// the data set is closed again; the user it knows runs.
TEST_F(Run, UserNotAdmittedByTheDataSetRunsNothing) {
  std::vector<std::string> seen;
  rt::setDataSetHooks({[&](const std::string&) { seen.push_back("open"); }, [&] { seen.push_back("close"); },
                       [](const std::string& user) { return user == "ABC" ? "" : "no user \"" + user + "\"; its users: ABC"; }});
  EXPECT_EQ(run(R"({"user": "XYZ", "steps": [{"press": "?OK"}]})"), 2);
  EXPECT_NE(err_.str().find("no user \"XYZ\"; its users: ABC"), std::string::npos) << err_.str();
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(seen, (std::vector<std::string>{"open", "close"}));
  EXPECT_EQ(run(R"({"user": "ABC", "steps": [{"press": "?OK"}]})"), 0) << err_.str();
  EXPECT_EQ(gUser.clip(), "ABC");
}

TEST_F(Run, InteractiveOperatorThroughAStream) {
  std::istringstream in("help\npush ?OK\nselect ?List 2\npress ?Go\npress ?OK\nanswer &Yes\npress ?OK\n");
  ASSERT_EQ(run("", &in), 1) << err_.str();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"init", "demo user= filter=", "answer 1", "kill"}));
  std::string shown = display_.str();
  EXPECT_NE(shown.find("== Demo -  =="), std::string::npos) << shown;
  EXPECT_NE(shown.find("*2: | South"), std::string::npos) << shown;
  EXPECT_NE(shown.find("unknown command 'push' (did you mean press?)"), std::string::npos) << shown;
  // A step that does not fit is explained and asked again instead of ending the run.
  EXPECT_NE(shown.find("does not fit: the program shows message \"Go on, ?\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("== message: Demo ==\nGo on, ?\n  [1] Yes (default)\n  [2] No\n"), std::string::npos) << shown;
  EXPECT_EQ(lines().back()["end"], "failed");
  EXPECT_NE(lines().back()["error"].get<std::string>().find("2 commands did not fit"), std::string::npos);
  // Every line of the transcript's stream is JSON: the screen went to the display.
  EXPECT_EQ(out_.str().find("=="), std::string::npos);
}

TEST_F(Run, InteractiveRunWithEveryCommandFittingSucceeds) {
  std::istringstream in("select ?List 2\npress ?OK\n");
  EXPECT_EQ(run("", &in), 0) << err_.str();
  EXPECT_EQ(lines().back(), (json{{"end", "success"}}));
}

// Quitting, or input ending, while the procedure still waits leaves it unfinished: the run says so.
TEST_F(Run, InteractiveInputEndedOrQuitIsNotASuccess) {
  for (const char* input : {"press ?Go\n", "quit\n"}) {
    std::istringstream in(input);
    EXPECT_EQ(run("", &in), 1) << input;
    EXPECT_EQ(gCalls.back(), "kill");
    EXPECT_EQ(lines().back()["end"], "ended");
  }
}

// Text coming in from a terminal or a script that is not UTF-8 (a Latin-1 terminal, a script saved in the
// Windows code page) reads as Windows-1252: a value is stored as the characters typed, and a command that
// does not fit is explained and asked again; never an error of the JSON library that ends the window.
struct TypedBytes {
  const char* name;
  std::string input;   // at the terminal, else the script
  bool terminal;
  int exitCode;
  std::string stored;  // the entry's value at the end
  std::string shown;   // on the terminal's screen, or in the error of the run's end
};

class TextComingIn : public Run, public testing::WithParamInterface<TypedBytes> {};

TEST_P(TextComingIn, ReadsAsTheCodePageAndNeverEndsTheWindow) {
  const TypedBytes& c = GetParam();
  std::istringstream in(c.input);
  EXPECT_EQ(c.terminal ? run("", &in, "TESTNAMES@F") : run(c.input, nullptr, "TESTNAMES@F"), c.exitCode)
      << err_.str() << out_.str() << display_.str();
  EXPECT_EQ(gName.clip(), c.stored);
  const std::string screen = c.terminal ? display_.str() : err_.str();
  EXPECT_NE(screen.find(c.shown), std::string::npos) << screen;
  for (const std::string& text : {out_.str(), display_.str(), err_.str()}) {
    EXPECT_TRUE(rt::validUtf8(text)) << text;
    EXPECT_EQ(text.find("json.exception"), std::string::npos) << text;
  }
  for (const json& line : lines()) EXPECT_NE(line.value("window", ""), "failed") << line;
}

INSTANTIATE_TEST_SUITE_P(
    Run, TextComingIn,
    testing::Values(
        TypedBytes{"TypedValue", "set ?Name Gr\xf6\xdf" "e \x80\npress ?OK\n", true, 0, "Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac",
                   "= 'Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac'"},
        TypedBytes{"PressedControl", "set ?Name Typed before\npress ?OK\xe9\npress ?OK\n", true, 1, "Typed before",
                   "cannot press ?OK\xc3\xa9"},
        TypedBytes{"SelectedRow", "select ?List Caf\xe9\nselect ?List Tea\xe9\npress ?OK\n", true, 1, "",
                   "has no row reading 'Tea\xc3\xa9'"},
        TypedBytes{"AnsweredButton", "press ?Ask\nanswer Caf\xe9\nanswer &Yes\npress ?OK\n", true, 1, "",
                   "no button \"Caf\xc3\xa9\""},
        TypedBytes{"ScriptValue", "{\"steps\": [{\"set\": \"?Name\", \"value\": \"Caf\xe9\"}, {\"press\": \"?OK\"}]}", false, 0,
                   "Caf\xc3\xa9", ""},
        TypedBytes{"ScriptControl", "{\"steps\": [{\"press\": \"?OK\xe9\"}]}", false, 1, "",
                   "cannot press ?OK\xc3\xa9"}),
    [](const testing::TestParamInfo<TypedBytes>& i) { return i.param.name; });

// An error a window procedure caught ends its window with a message in the program's words (a library's
// own text is not shown) and the run does not end in success, though the procedure returned.
TEST_F(Run, AWindowThatAnErrorEndedFailsTheRun) {
  struct Case {
    const char* button;
    const char* shown;
  } cases[] = {{"?Boom", "Names: An unexpected error ended this window."},
               {"?Refuse", "Names: the names file is locked"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(run(std::string(R"({"steps": [{"press": ")") + c.button +
                      R"("}, {"answer": {"text": "Names:", "button": "&OK"}}]})",
                  nullptr, "TESTNAMES@F"),
              1)
        << out_.str();
    const auto l = lines();
    bool shown = false, failed = false;
    for (const json& line : l) {
      if (line.value("dialog", "") == "message") {
        EXPECT_EQ(line["text"], c.shown);
        shown = true;
      }
      failed = failed || (line.value("window", "") == "failed" && line["title"] == "Names");
    }
    EXPECT_TRUE(shown && failed) << out_.str();
    EXPECT_EQ(l.back()["end"], "failed");
    EXPECT_NE(err_.str().find("the window 'Names' ended on an error: " + std::string(c.shown).substr(7)), std::string::npos)
        << err_.str();
  }
}

// What a library's error is, against the program's own words.
TEST(WindowFailure, LibraryErrorsAreToldFromTheProgramsOwn) {
  std::string text;
  try {
    text = std::string("abc").substr(5);
  } catch (const std::exception& e) {
    EXPECT_TRUE(rt::libraryError(e)) << e.what();
  }
  try {
    (void)std::stoi("x");
  } catch (const std::exception& e) {
    EXPECT_TRUE(rt::libraryError(e)) << e.what();
  }
  try {
    text = json(std::string("\xe9")).dump();
  } catch (const std::exception& e) {
    EXPECT_TRUE(rt::libraryError(e)) << e.what();
  }
  EXPECT_TRUE(rt::libraryError(std::bad_alloc()));
  EXPECT_FALSE(rt::libraryError(std::runtime_error("Error reading CRHeader.tps: the disk is full")));
  EXPECT_FALSE(rt::libraryError(std::out_of_range("window 'Names' has no control ?X")));
}

TEST(InteractiveScreen, MessageLineBreaksAreNewLines) {
  rt::DialogRequest r;
  r.text = "The view is in use.|Try again later.";
  r.caption = "Colvane";
  r.buttons = {"&Retry", "&Cancel"};
  r.buttonCodes = {1, 2};
  r.defaultButton = 2;
  EXPECT_EQ(rt::InteractiveOperator::render(r),
            "== message: Colvane ==\nThe view is in use.\nTry again later.\n  [1] Retry\n  [2] Cancel (default)\n"
            "answer with: answer N|LABEL\n");
}

// Captions read as the window shows them: '&' marks a key and is not shown, "&&" shows one '&'; a text
// that is no caption (a string's) stays as it is.
TEST(InteractiveScreen, CaptionsReadAsTheWindowShowsThem) {
  rt::Window w("Receivables Options");
  const int sheet = w.add(rt::ControlKind::Sheet, "?Sheet").number();
  w.add(rt::ControlKind::Tab, "?Tab:Accounts", "&Accounts && Miscellaneous", sheet);
  w.add(rt::ControlKind::Check, "?TM", "Post T&&M Invoices in Summary");
  w.add(rt::ControlKind::Button, "?OK", "&OK");
  w.add(rt::ControlKind::Prompt, "?P", "&Name:");
  w.add(rt::ControlKind::String, "?S", "Smith & Sons");
  const std::string screen = rt::InteractiveOperator::render(w);
  for (const char* shown : {R"("Accounts & Miscellaneous")", R"("Post T&M Invoices in Summary")", R"("OK")", R"("Name:")",
                            R"("Smith & Sons")"})
    EXPECT_NE(screen.find(shown), std::string::npos) << shown << " in\n" << screen;
  EXPECT_EQ(screen.find("&&"), std::string::npos) << screen;
  EXPECT_EQ(rt::shownCaption("&Accounts && Miscellaneous"), "Accounts & Miscellaneous");
  EXPECT_EQ(rt::shownCaption("T&&M"), "T&M");
  EXPECT_EQ(rt::shownCaption("Trailing &"), "Trailing &");
}

// Stored text reaches the terminal escaped as the transcript writes it: a caption holding a title
// sequence and a clear-screen sequence neither retitles nor clears the terminal.
TEST(InteractiveScreen, ControlCharactersAreShownEscaped) {
  struct Case {
    std::string stored, shown;
  } cases[] = {
      {"\x1b]0;owned\x07\x1b[2J", "\\u001b]0;owned\\u0007\\u001b[2J"},
      {"a\tb\rc\x7f", "a\\tb\\rc\\u007f"},
      {"CSI \xc2\x9b 2J", "CSI \\u009b 2J"},            // a C1 control in UTF-8
      {"bad \x9b byte", "bad \xe2\x80\xba byte"},          // a byte that begins no character: its code page's
      {"M\xfcller", "M\xc3\xbcller"},                        // a name stored in the code page
      {"caf\xc3\xa9 \xe2\x82\xac \xc2\xbd", "caf\xc3\xa9 \xe2\x82\xac \xc2\xbd"},  // text stays text
      {"two\nlines", "two\nlines"},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::terminalText(c.stored), c.shown) << c.shown;
  rt::DialogRequest r;
  r.text = "Caption: \x1b]0;owned\x07";
  r.caption = "Attachment";
  r.buttons = {"&OK"};
  r.buttonCodes = {1};
  r.defaultButton = 1;
  EXPECT_EQ(rt::terminalText(rt::InteractiveOperator::render(r)).find('\x1b'), std::string::npos);
}

// A name stored in the Windows code page (an older data set) reaches the screen and the transcript as the
// text it meant, as every text going out does: a list's rows, an entry's value, a title, a message.
TEST(InteractiveScreen, TextStoredInTheCodePageGoesOutAsItsText) {
  rt::Str<20> name = "M\xfcller";
  rt::Window w{"Vendor M\xfcller"};
  rt::Control& list = w.add(rt::ControlKind::List, "?List");
  list.rows = {rt::ListRow{{rt::Cell{"M\xfcller & S\xf8n"}}}};
  w.add(rt::ControlKind::Entry, "?Name").use = rt::ref(name);
  std::vector<std::string> lines;
  rt::setTranscript([&](const nlohmann::json& l) { lines.push_back(l.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)); });
  rt::transcriptOpen(w);
  rt::transcript({{"dump", "window"}, {"window", w.snapshot()}});
  rt::DialogRequest said;
  said.text = "Vendor M\xfcller is on hold.";
  rt::transcriptDialog(said, {});
  rt::setTranscript({});
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines) {
    EXPECT_NE(line.find("M\xc3\xbcller"), std::string::npos) << line;
    EXPECT_EQ(line.find("\xef\xbf\xbd"), std::string::npos) << line;  // no replaced byte
  }
  EXPECT_NE(lines[1].find("M\xc3\xbcller & S\xc3\xb8n"), std::string::npos) << lines[1];
  const std::string screen = rt::terminalText(rt::InteractiveOperator::render(w));
  EXPECT_NE(screen.find("== Vendor M\xc3\xbcller =="), std::string::npos) << screen;
  EXPECT_NE(screen.find("| M\xc3\xbcller & S\xc3\xb8n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("= 'M\xc3\xbcller'"), std::string::npos) << screen;
}

TEST_F(Run, ExportsAreListedSortedAndFoundIgnoringCase) {
  EXPECT_NE(rt::findExport("testdemo@f"), nullptr);
  EXPECT_THROW(rt::registerExport("TestDemo@F", [] {}), std::logic_error);
  auto all = rt::allExports();
  ASSERT_GE(all.size(), 3u);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; }));
}

TEST(InteractiveCommands, ParseToSteps) {
  struct Case {
    const char* line;
    json step;
  };
  for (const auto& c : std::vector<Case>{
           {"press ?OK", {{"press", "?OK"}}},
           {"set ?Title North Yard", {{"set", "?Title"}, {"value", "North Yard"}}},
           {"check ?Rush on", {{"check", "?Rush"}, {"value", true}}},
           {"select ?List 3", {{"select", "?List"}, {"row", 3}}},
           {"select ?List Job Listing", {{"select", "?List"}, {"text", "Job Listing"}}},
           {"dclick ?List 2", {{"double_click", "?List"}, {"row", 2}}},
           {"key F7 ?Name", {{"key", "F7"}, {"control", "?Name"}}},
           {"key 734", {{"key", 734}}},
           {"drop ?Used ?Available 4", {{"drop", "?Used"}, {"from", "?Available"}, {"row", 4}}},
           {"timers idle", {{"timers", "idle"}}},
           {"timers 5", {{"timers", 5}}},
           {"answer 2", {{"answer", {{"button", 2}}}}},
           {"file cancel", {{"answer_file", nullptr}}},
           {"file /tmp/a b.clx", {{"answer_file", "/tmp/a b.clx"}}},
           {"menu 1", {{"menu", 1}}},
           {"date 2020-03-15", {{"date", "2020-03-15"}}},
           {"dump queue DataQueue", {{"dump", "queue"}, {"name", "DataQueue"}}},
           {"expect ?List rows 2", {{"expect", {{"control", "?List"}, {"rows", 2}}}}},
           {"expect ?List hidden yes", {{"expect", {{"control", "?List"}, {"hidden", true}}}}},
           {"close", {{"close", true}}}}) {
    std::string error;
    auto step = rt::InteractiveOperator::parseCommand(c.line, error);
    ASSERT_TRUE(step) << c.line << ": " << error;
    EXPECT_EQ(*step, c.step) << c.line;
    EXPECT_EQ(rt::StepOperator::validate(*step), "") << c.line;
  }
  std::string error;
  EXPECT_FALSE(rt::InteractiveOperator::parseCommand("select ?List", error));
  EXPECT_EQ(error, "usage: select ?L N|text");
}

}  // namespace
