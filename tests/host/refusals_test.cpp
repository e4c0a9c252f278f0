// What the host says when a new user gets a command line or a script wrong: each refusal names what was
// wrong and what would be right, with the exit code a caller can test (2 for what was asked wrongly, 1 for
// a step the program could not take).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "kesm2/colvane/catalogue/report_type.h"
#include "tests/host/host_fixture.h"

namespace hosttest {
namespace {

struct Refusal {
  const char* name;
  std::vector<std::string> args;  // "CO": the sample company
  std::string script;             // written to a file and given with --script when not empty
  int exitCode;
  std::vector<std::string> said;  // each must appear on standard error
};

// A script for the view library, run by a user of the sample company.
std::string viewLibrary(const std::string& step) {
  return R"({"user": "ADM", "steps": [{"expect_window": "Colvane"}, )" + step + "]}";
}

// A script for the definition window of the view "Active Jobs", opened from the view library.
std::string definitionWindow(const std::string& steps) {
  return viewLibrary(R"({"expand": "?RELTREE", "row": 7}, {"select": "?RELTREE", "text": "Job Listing"},
    {"press": "?CHANGE"}, {"expect_window": "Modify View Structure"}, )" + steps);
}

const Refusal kRefusals[] = {
    {"MisspelledReportType", {"catalogue", "Job Lisitng"}, "", 2,
     {"no report type \"Job Lisitng\"", "did you mean \"Job Listing\""}},
    {"ReportTypeInTheWrongCase", {"catalogue", "job listing"}, "", 2, {"\"Job Listing\""}},
    {"CommandGroupAlone", {"company"}, "", 2, {"'company' needs one of its commands", "kesm2 company create DIR"}},
    {"CommandGroupWithAnUnknownCommand", {"company", "make", "x"}, "", 2, {"kesm2 company create DIR"}},
    {"MisspelledCommand", {"catalog", "Job Listing"}, "", 2, {"unknown command 'catalog'", "did you mean catalogue"}},
    {"ScaleWithoutTheSample", {"company", "create", "unused", "--scale", "50"}, "", 2, {"give --sample with it"}},
    {"RunWithoutAUser", {"run", "BROWSECOLVANE@F", "--data", "CO"}, R"({"steps": []})", 2,
     {"no user given", "its users: ADM, PAY, VEW"}},
    {"RunWithAnUnknownUser", {"run", "BROWSECOLVANE@F", "--data", "CO", "--user", "ADN"}, R"({"steps": []})", 2,
     {"no user \"ADN\" in this company", "did you mean ADM", "its users: ADM, PAY, VEW"}},
    {"UnknownStep", {"run", "BROWSECOLVANE@F", "--data", "CO"}, viewLibrary(R"({"pres": "?CLOSE"})"), 2,
     {"step 2 {\"pres\":\"?CLOSE\"}: not a known step (did you mean press?)", "one of: expect_window, expect, dump, press,",
      "answer_file"}},
    {"UnknownKeyName", {"run", "BROWSECOLVANE@F", "--data", "CO"}, viewLibrary(R"({"key": "RightClick", "control": "?LIST"})"),
     2, {"\"RightClick\" is not a key name or code", "MouseRight", "Ctrl+"}},
    {"ControlTheWindowHasNot", {"run", "BROWSECOLVANE@F", "--data", "CO"}, viewLibrary(R"({"press": "?DUPLICTE"})"), 1,
     {"cannot press ?DUPLICTE", "(did you mean ?DUPLICATE?)"}},
    {"ExpectOfAControlTheWindowHasNot", {"run", "BROWSECOLVANE@F", "--data", "CO"},
     viewLibrary(R"({"expect": {"control": "?LISTT", "rows": 1}})"), 1, {"did you mean ?LIST"}},
    {"ExpectationItCannotCheck", {"run", "BROWSECOLVANE@F", "--data", "CO"},
     viewLibrary(R"({"expect": {"control": "?LIST", "row": 1}})"), 2, {"\"expect\" cannot check \"row\"", "rows"}},
    {"ExpectedCountAsText", {"run", "BROWSECOLVANE@F", "--data", "CO"},
     viewLibrary(R"({"expect": {"control": "?LIST", "rows": "1"}})"), 2, {"\"rows\" of \"expect\" must be a number"}},
    {"UnknownExport", {"run", "BROWSECOLVANEX", "--data", "CO", "--user", "ADM"}, R"({"steps": []})", 2,
     {"no exported procedure named BROWSECOLVANEX"}},
    {"MisspelledExport", {"run", "VIEWREPORTS@F", "--data", "CO", "--user", "ADM"}, R"({"steps": []})", 2,
     {"no exported procedure named VIEWREPORTS@F (did you mean VIEWREPORT@F?)"}},
    {"GlobalWithoutItsPrefix", {"run", "SETUPOPTIONSEQ@F", "--data", "CO"},
     R"({"user": "ADM", "globals": {"LOGUSERACTIVITY": 2}, "steps": []})", 2,
     {"the script sets the global LOGUSERACTIVITY, which this program does not have",
      "(did you mean GLO:LOGUSERACTIVITY?)"}},
    {"FolderThatIsNotACompany", {"run", "BROWSECOLVANE@F", "--data", "no-company-here", "--user", "ADM"},
     R"({"steps": []})", 1, {"no-company-here/company.db does not exist", "make one with `kesm2 company create no-company-here`"}},
    {"ViewLimitNamingNoView", {"run", "VIEWREPORT@F", "--data", "CO"},
     R"({"user": "ADM", "globals": {"GLOBALREPORTLIMIT": 99}, "steps": []})", 1,
     {"GLOBALREPORTLIMIT names no stored view", "The stored views: 1 Active Jobs (Job Listing), 2 Monthly Trial Balance",
      "3 Ledger by Job (Transaction Report)"}},
    // 4294967337 is 2^32 + 41: a global that wrapped would open view 41.
    {"GlobalValueBeyondItsType", {"run", "VIEWREPORT@F", "--data", "CO"},
     R"({"user": "ADM", "globals": {"GLOBALREPORTLIMIT": 4294967337}, "steps": []})", 2,
     {"the global GLOBALREPORTLIMIT to 4294967337", "a whole number from 0 to 4294967295"}},
    {"TextLongerThanItsGlobal", {"run", "BROWSECOLVANE@F", "--data", "CO"},
     R"({"user": "ADM", "globals": {"CURRENTFPLABEL": "FY2020-P1"}, "steps": []})", 2,
     {"the global CURRENTFPLABEL", "text of at most 5 characters"}},
    // A number no value can hold is refused in the program's words, as every refused script is.
    {"NumberPastEveryValue", {"run", "SETUPOPTIONS@F", "--data", "CO"},
     R"({"user": "ADM", "globals": {"GLOBALREQUEST": 1e999}, "steps": []})", 2,
     {"kesm2 run: the script holds the number 1e999, which is past every number a script can give"}},
    // The run's user is checked against the company's users; a global cannot stand in for it.
    {"UserSetAsAGlobal", {"run", "BROWSECOLVANE@F", "--data", "CO"},
     R"({"user": "VEW", "globals": {"USERID": "ADM"}, "steps": []})", 2, {"the global USERID", "\"user\""}},
    {"TabPressedAsAButton", {"run", "BROWSECOLVANE@F", "--data", "CO"}, definitionWindow(R"({"press": "?TAB4"})"), 1,
     {"cannot press ?TAB4: it is a tab, not a button", R"({"select": "?SHEET1", "row": 4})",
      R"({"select": "?SHEET1", "text": "Print Setup"})", "select ?SHEET1 4"}},
    {"ControlOnATabNotShown", {"run", "BROWSECOLVANE@F", "--data", "CO"},
     definitionWindow(R"({"set": "?CRH:ORIENTATION", "value": "L"})"), 1,
     {"it is on tab 'Print Setup', which is not the one shown", R"({"select": "?SHEET1", "row": 4})"}},
    {"RadioGroupWithoutThatValueOrText", {"run", "BROWSECOLVANE@F", "--data", "CO"},
     definitionWindow(R"({"select": "?SHEET1", "text": "Print Setup"}, {"set": "?CRH:ORIENTATION", "value": "Sideways"})"), 1,
     {"cannot set ?CRH:ORIENTATION to 'Sideways': no radio button has that value or text",
      "?CRH:ORIENTATION:RADIO1 'Portrait' = 'P', ?CRH:ORIENTATION:RADIO2 'Landscape' = 'L'"}},
};

class Refusals : public HostTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, SayWhatWasWrongAndExitNonZero) {
  const Refusal& c = GetParam();
  const support::ProgramRun r = host(c.args, c.script);
  EXPECT_EQ(r.exitCode, c.exitCode) << r.transcript();
  for (const std::string& text : c.said) EXPECT_NE(r.err.find(text), std::string::npos) << text << "\n" << r.transcript();
}

INSTANTIATE_TEST_SUITE_P(Host, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& test) { return std::string(test.param.name); });

// A refused run changes nothing: no view was written by the user who was not let in.
TEST_F(HostTest, RefusedUserChangesNothing) {
  const std::string duplicate = R"({"user": "XYZ", "steps": [{"expect_window": "Colvane"}, {"press": "?EXPAND"},
    {"select": "?RELTREE", "text": "Job Listing"}, {"press": "?DUPLICATE"}, {"press": "?CLOSE"}]})";
  const auto before = host({"run", "BROWSECOLVANE@F", "--data", "CO", "--user", "ADM"},
                           R"({"steps": [{"dump": "file", "name": "CRHeader.tps"}, {"press": "?CLOSE"}]})");
  ASSERT_EQ(before.exitCode, 0) << before.transcript();
  const auto refused = host({"run", "BROWSECOLVANE@F", "--data", "CO"}, duplicate);
  EXPECT_EQ(refused.exitCode, 2) << refused.transcript();
  const auto after = host({"run", "BROWSECOLVANE@F", "--data", "CO", "--user", "ADM"},
                          R"({"steps": [{"dump": "file", "name": "CRHeader.tps"}, {"press": "?CLOSE"}]})");
  ASSERT_EQ(after.exitCode, 0) << after.transcript();
  EXPECT_EQ(jsonLines(before.out).at(2)["content"], jsonLines(after.out).at(2)["content"]);
}

// A view that GLOBALREPORTLIMIT does not name is answered with the views the user may open, by number,
// title and type, and none of a report type the user has no right to: for each user of the company, the
// list is the company's views whose type no right guards or whose right byte the user's row grants.
TEST_F(HostTest, ViewNotFoundListsOnlyTheViewsTheUserMayOpen) {
  const std::string db = company() + "/company.db";
  const auto views = companyRows(db, "SELECT ReportID, rtrim(ReportTitle), rtrim(ReportType) FROM CRHEADER ORDER BY ReportID");
  ASSERT_FALSE(views.empty()) << "the sample has no views";
  const auto users = companyRows(db, "SELECT rtrim(UserID) FROM USERFILE ORDER BY UserID");
  ASSERT_GE(users.size(), 2u) << "the sample has fewer than two users";
  const long long noView = std::stoll(views.back()[0]) + 1000;
  int withheld = 0;
  for (const auto& user : users) {
    SCOPED_TRACE(user[0]);
    const std::string script = R"({"user": ")" + user[0] + R"(", "globals": {"GLOBALREPORTLIMIT": )" +
                               std::to_string(noView) +
                               R"(}, "steps": [{"answer": {"text": "No view is chosen", "button": "default"}}]})";
    const support::ProgramRun r = host({"run", "VIEWREPORT@F", "--data", "CO"}, script);
    ASSERT_EQ(r.exitCode, 0) << r.transcript();
    std::string said;
    for (const nlohmann::json& line : jsonLines(r.out))
      if (line.contains("dialog")) said = line.value("text", "");
    ASSERT_NE(said.find("GLOBALREPORTLIMIT names no stored view"), std::string::npos) << r.transcript();
    std::map<std::string, bool> mayOpen;  // by report type
    for (const auto& view : views) {
      const std::string& type = view[2];
      if (!mayOpen.contains(type)) {
        const kesm2::ReportTypeDescriptor* d = kesm2::reportTypeByName(type);
        const int right = d ? d->library.rightByte : -1;
        char column[16];
        std::snprintf(column, sizeof column, "Right%03d", right);
        mayOpen[type] = right < 0 || companyRows(db, "SELECT \"" + std::string(column) + "\" FROM USERFILE WHERE rtrim(UserID) = '" +
                                                         user[0] + "'")[0][0] != "0";
      }
      const std::string entry = view[0] + " " + view[1] + " (" + type + ")";
      bool listed = false;
      for (const char* before : {": ", ", "})
        for (const char* after : {",", "."}) listed = listed || said.find(before + entry + after) != std::string::npos;
      EXPECT_EQ(listed, mayOpen[type]) << entry << "\n" << said;
      if (!mayOpen[type]) ++withheld;
    }
  }
  EXPECT_GT(withheld, 0) << "no user of the sample is withheld any view: nothing was shown";
}

}  // namespace
}  // namespace hosttest
