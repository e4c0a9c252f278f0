// A payroll record opened from a stored view of the sample company ("View Highlighted Record", run by
// the host as a user runs it): its window shows no payroll amount to a user without the payroll-amounts
// right, and OK writes none back; no voucher password is shown to anyone. A record of the payroll setup
// opens to view from the view that lists it for a user without the payroll setup right, and still not to
// be changed or added. (That every report type's row opens its record is checked with the sample's
// views, in sample_views_test.cpp.)
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kesm2/colvane/catalogue/report_type.h"
#include "platform/kesdata/files/catalog.h"
#include "tests/host/host_fixture.h"

namespace hosttest {
namespace {

using json = nlohmann::json;

// A sample company of its own: the test presses OK in a form. Its VEW may open every view but sees no
// payroll amount and no executive.
class HostDrillDown : public HostTest {
 protected:
  static void SetUpTestSuite() {
    HostTest::SetUpTestSuite();
    if (!support::hostProgram().empty()) grantEveryRightBut(company() + "/company.db", "VEW", {"Right287", "Right288"});
  }
};

TEST_F(HostDrillDown, PayrollRecordsOpenedFromAViewKeepTheUsersRights) {
  // Who sees each field of the record the view's second row opens (the first that has a record for every
  // user): ADM has every right, PAY the payroll-amounts right but not the executive one, VEW neither.
  struct Case {
    const char* view;
    const char* field;
    const char* seenBy;
  };
  const Case cases[] = {
      {"Employee Roster", "?PRE:FullName", "ADM PAY VEW"},
      {"Employee Roster", "?PRE:ChargeRate", "ADM PAY VEW"},
      {"Employee Roster", "?PRE:RegularRate", "ADM PAY"},
      {"Employee Roster", "?PRE:OvertimeRate", "ADM PAY"},
      {"Employee Roster", "?PRE:YearlySalary", "ADM PAY"},
      {"Employee Roster", "?PRE:VacLimit", "ADM PAY"},
      {"Employee Roster", "?PRE:VoucherPassword", ""},
      {"Payroll Checks", "?PRTR:CheckNo", "ADM PAY VEW"},
      {"Payroll Checks", "?PRTR:RegHours", "ADM PAY VEW"},
      {"Payroll Checks", "?PRTR:GrossPay", "ADM PAY"},
      {"Payroll Checks", "?PRTR:NetPay", "ADM PAY"},
      {"Payroll Checks", "?PRTR:Federal", "ADM PAY"},
      {"Deduction Lines", "?PRTR:TransID", "ADM PAY VEW"},
      {"Deduction Lines", "?PRTR:GrossPay", "ADM PAY"},
      {"Standard Deductions 2020", "?PRPD:DedNumber", "ADM PAY VEW"},
      {"Standard Deductions 2020", "?PRPD:YearUser", "ADM PAY"},
      {"Standard Deductions 2020", "?PRPD:MatchQuarter1User", "ADM PAY"},
  };
  std::map<std::string, std::string> byTitle;
  for (const auto& row : companyRows(company() + "/company.db", "SELECT ReportTitle, ReportID FROM CRHEADER"))
    byTitle[clipped(row[0])] = row[1];
  std::map<std::pair<std::string, std::string>, DrillRun> runs;  // by user and view
  for (const Case& c : cases)
    for (const std::string user : {"ADM", "PAY", "VEW"}) {
      SCOPED_TRACE(user + " " + c.view + " " + c.field);
      auto it = runs.find({user, c.view});
      if (it == runs.end()) {
        ASSERT_TRUE(byTitle.contains(c.view));
        it = runs.emplace(std::pair{user, c.view}, drillInto(user, byTitle[c.view], 2, {"?Cancel", "?Cancel"})).first;
        ASSERT_EQ(it->second.opened.size(), 1u) << it->second.transcript;
      }
      const json* value = controlValue(it->second.form, c.field);
      const bool seen = std::string(c.seenBy).find(user) != std::string::npos;
      EXPECT_EQ(value != nullptr, seen) << it->second.form.dump();
    }
  // A payroll amount shown is the record's own.
  const DrillRun& roster = runs.at({"PAY", "Employee Roster"});
  const json* rate = controlValue(roster.form, "?PRE:RegularRate");
  ASSERT_NE(rate, nullptr);
  ASSERT_GE(roster.rows.size(), 2u);
  const auto stored = companyRows(company() + "/company.db", "SELECT RegularRate FROM PREMP WHERE EmployeeID = " +
                                                                 clipped(roster.rows[1].value("DQRecordID", "")));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_GT(shownNumber(rate->get<std::string>()), 0);
  EXPECT_NEAR(shownNumber(rate->get<std::string>()), std::stod(stored[0][0]), 0.005);

  // OK in the form of a user without the payroll-amounts right writes the employee back as it was.
  const std::string database = company() + "/company.db";
  const std::string before = tableImage(database, "PREMP");
  ASSERT_FALSE(before.empty());
  const DrillRun ok = drillInto("VEW", byTitle["Employee Roster"], 2, {"?OK", "?Cancel"});
  ASSERT_EQ(ok.opened, std::vector<std::string>{"Changing a PREmp Record"});
  EXPECT_TRUE(ok.messages.empty());
  EXPECT_EQ(tableImage(database, "PREMP"), before);
}

// OK in a record's form that nothing changed writes nothing: the record's revision stays, so that another
// station's change of it is not refused as a change over this one.
TEST_F(HostDrillDown, OkWritesOnlyARecordTheFormChanged) {
  const auto views = companyRows(company() + "/company.db", "SELECT ReportID FROM CRHEADER WHERE ReportTitle = 'Employee Roster'");
  ASSERT_EQ(views.size(), 1u);
  for (const char* user : {"ADM", "VEW"}) {
    SCOPED_TRACE(user);
    const std::string revisions = "SELECT EmployeeID, \"_rev\" FROM PREMP ORDER BY EmployeeID";
    const auto before = companyRows(company() + "/company.db", revisions);
    const DrillRun ok = drillInto(user, views[0][0], 2, {"?OK", "?Cancel"});
    ASSERT_EQ(ok.opened, std::vector<std::string>{"Changing a PREmp Record"}) << ok.transcript;
    EXPECT_TRUE(ok.messages.empty());
    EXPECT_EQ(companyRows(company() + "/company.db", revisions), before);
  }
}

// The sample's PAY without the payroll setup right (byte 475), and without the executive employees' right
// (byte 288) as the sample gives him none: he may run the payroll views, and the payroll setup windows
// refuse him.
class HostPayrollSetupDrillDown : public HostTest {
 protected:
  static void SetUpTestSuite() {
    HostTest::SetUpTestSuite();
    if (!support::hostProgram().empty()) grantEveryRightBut(company() + "/company.db", "PAY", {"Right475", "Right288"});
  }
};

// Every table of the company's files (not the store's own), by SQL, as one text.
std::string everyTable(const std::string& database) {
  std::string image;
  for (const auto& table : companyRows(database, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE '\\_%' "
                                                 "ESCAPE '\\' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"))
    image += "[" + table[0] + "]\n" + tableImage(database, table[0]);
  return image;
}

// Every report type whose drill-down opens a record of the payroll setup (the tables the payroll setup
// hub's windows edit: deductions, other pay types, federal, state and local taxes with their withholding
// tables, the fringe dictionary, unions with their pay tables and lines), found from the catalogue, is
// run by PAY from the sample's view of that type: the highlighted row's record opens to view, every field
// read-only, and OK writes nothing. Asked by its export to change or add that record, or to view it from
// no view, the same form refuses PAY in the setup windows' words, opening nothing.
TEST_F(HostPayrollSetupDrillDown, PayrollSetupRecordOpensToViewFromItsViewOnly) {
  const std::set<std::string> payrollSetupTables = {"PRDED",    "PROTHER", "PRSTATE",  "PRLOCAL", "PRTAXTBL",
                                                    "PRFRINGE", "PRUNHD",  "PRUNTABL", "PRUNDET"};
  const std::string refusal = "This user does not have a sufficient access level to work with these setup options.";
  const std::string database = company() + "/company.db";
  const std::string before = everyTable(database);
  int found = 0;
  for (const kesm2::ReportTypeDescriptor& type : kesm2::reportTypeDescriptors()) {
    const kesm2::DrillDownEntry* entry = type.drillDown;
    if (entry == nullptr || !payrollSetupTables.contains(entry->record.file)) continue;
    ++found;
    const std::string name(type.name);
    SCOPED_TRACE(name);
    const auto views = companyRows(database, "SELECT ReportID FROM CRHEADER WHERE rtrim(ReportType) = '" + name + "'");
    ASSERT_FALSE(views.empty()) << "the sample has no view of this type";
    const rt::FileDecl* file = kesdata::findFile(entry->record.file);
    ASSERT_NE(file, nullptr);
    std::string display(file->fileName);
    display.erase(display.rfind('.'));

    const std::string records = tableImage(database, std::string(file->label));
    const DrillRun viewed = drillInto("PAY", views[0][0], 1, {"?OK", "?Cancel"});
    EXPECT_TRUE(viewed.messages.empty()) << viewed.messages.front();
    ASSERT_EQ(viewed.opened, std::vector<std::string>{"Viewing a " + display + " Record"}) << viewed.transcript;
    const std::string fields = "?" + std::string(file->prefix) + ":";
    int shown = 0;
    for (const json& c : viewed.form.value("controls", json::array())) {
      const std::string control = c.value("control", "");
      if (!control.starts_with(fields) || control.ends_with(":Prompt")) continue;
      ++shown;
      EXPECT_TRUE(c.value("readonly", false)) << control;
    }
    EXPECT_GT(shown, 0) << viewed.form.dump();
    EXPECT_EQ(tableImage(database, std::string(file->label)), records) << "the view's record was written";

    const std::string form = std::string(entry->procedure) + "@F";
    for (const int request : {2, 1, 6}) {
      SCOPED_TRACE(form + " asked " + std::to_string(request));
      const json script{{"user", "PAY"},
                        {"globals", {{"GLOBALREQUEST", request}}},
                        {"steps", json::array({{{"answer", {{"text", refusal}, {"button", "default"}}}}})}};
      const support::ProgramRun r = host({"run", form, "--data", "CO"}, script.dump());
      EXPECT_EQ(r.exitCode, 0) << r.transcript();
      std::vector<std::string> said, opened;
      for (const json& line : jsonLines(r.out)) {
        if (line.contains("dialog")) said.push_back(line.value("text", ""));
        if (line.contains("window") && line["window"] == "open") opened.push_back(line.value("title", ""));
      }
      EXPECT_EQ(said, std::vector<std::string>{refusal}) << r.transcript();
      EXPECT_EQ(opened, std::vector<std::string>{}) << r.transcript();
    }
  }
  EXPECT_GE(found, 5) << "the report types whose rows open a record of the payroll setup";
  EXPECT_EQ(everyTable(database), before) << "a record was written";
}

}  // namespace
}  // namespace hosttest
