// A new view added in the view library and accepted in its definition window, whose run then ends with
// the result window open (the script runs out, a step fails, "quit" at the terminal), leaves nothing in
// the data files, as its close box would; a stored view whose run ends so stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/host_fixture.h"

namespace hosttest {
namespace {

// The view library's Add on Job Listing, one column, OK in the definition window, the rows built.
constexpr const char* kAddedSteps = R"(
    {"press": "?EXPAND"}, {"select": "?RELTREE", "text": "Job Listing"}, {"press": "?INSERT"},
    {"expect_window": "Modify View Structure"}, {"set": "?LOCALREPORTTITLE", "value": "Never Saved"},
    {"select": "?LIST1", "text": "Job Number"}, {"press": "?ADD"}, {"press": "?OK"},
    {"expect_window": "Colvane - Job Listing"}, {"timers": "idle"})";

// The same with a logo chosen for the new view in its definition window ("LOGO": the sample's logo file).
constexpr const char* kAddedWithLogoSteps = R"(
    {"press": "?EXPAND"}, {"select": "?RELTREE", "text": "Job Listing"}, {"press": "?INSERT"},
    {"expect_window": "Modify View Structure"}, {"set": "?LOCALREPORTTITLE", "value": "Never Saved"},
    {"select": "?LIST1", "text": "Job Number"}, {"press": "?ADD"},
    {"select": "?SHEET1", "text": "Print Setup"}, {"press": "?LOGO"}, {"expect_window": "Colvane Report Logo"},
    {"set": "?PHOTOFILE", "value": "LOGO"}, {"press": "?OK"},
    {"expect_window": "Modify View Structure"}, {"press": "?OK"},
    {"expect_window": "Colvane - Job Listing"}, {"timers": "idle"})";

// The same, typed at the terminal.
constexpr const char* kAddedCommands =
    "press ?EXPAND\nselect ?RELTREE Job Listing\npress ?INSERT\nset ?LOCALREPORTTITLE Never Saved\n"
    "select ?LIST1 Job Number\npress ?ADD\npress ?OK\ntimers idle\n";

TEST_F(HostTest, ARunEndedWithTheResultWindowOpenLeavesNoUnsavedView) {
  auto storedViews = [] {
    const std::string database = company() + "/company.db";
    auto rows = companyRows(database, "SELECT ReportID, ReportTitle, UserID, ModifyDate FROM CRHEADER ORDER BY ReportID");
    for (auto& logo : companyRows(database, "SELECT NumericID, FileName FROM IMAGES WHERE Type = 'Colvane' ORDER BY NumericID"))
      rows.push_back(std::move(logo));
    return rows;
  };
  auto withLogo = [](std::string script) {
    const std::string logo = company() + "/Kestrel Ridge Logo.bmp";
    return script.replace(script.find("\"LOGO\""), 6, "\"" + logo + "\"");
  };
  struct Case {
    const char* how;
    std::vector<std::string> args;
    std::string script;  // empty: the terminal is the operator
    std::string input;
    bool viewAdded;  // the run reached the result window of a new view
  };
  const std::vector<Case> cases = {
      {"the script runs out", {"run", "BROWSECOLVANE@F", "--data", "CO"}, std::string(R"({"user": "ADM", "steps": [)") + kAddedSteps + "]}",
       "", true},
      {"the script runs out after a logo was chosen", {"run", "BROWSECOLVANE@F", "--data", "CO"},
       withLogo(std::string(R"({"user": "ADM", "steps": [)") + kAddedWithLogoSteps + "]}"), "", true},
      {"a step fails", {"run", "BROWSECOLVANE@F", "--data", "CO"},
       std::string(R"({"user": "ADM", "steps": [)") + kAddedSteps + R"(, {"press": "?NOSUCHBUTTON"}]})", "", true},
      {"quit at the terminal", {"run", "BROWSECOLVANE@F", "--data", "CO", "--user", "ADM"}, "",
       std::string(kAddedCommands) + "quit\n", true},
      {"the input ends at the terminal", {"run", "BROWSECOLVANE@F", "--data", "CO", "--user", "ADM"}, "", kAddedCommands, true},
      // A stored view, not a new one: it stays whatever ends its run.
      {"a stored view's script runs out", {"run", "VIEWREPORT@F", "--data", "CO"},
       R"({"user": "ADM", "globals": {"GLOBALREPORTLIMIT": 1}, "steps": [{"timers": "idle"}]})", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const auto before = storedViews();
    ASSERT_FALSE(before.empty());
    const auto r = host(c.args, c.script, {.input = c.input});
    EXPECT_EQ(r.exitCode, 1) << r.transcript();
    if (c.viewAdded) {
      // It did get as far as the new view's rows.
      EXPECT_NE(r.out.find("Colvane - Job Listing"), std::string::npos) << r.transcript();
    }
    EXPECT_EQ(storedViews(), before) << r.transcript();
  }
}

}  // namespace
}  // namespace hosttest
