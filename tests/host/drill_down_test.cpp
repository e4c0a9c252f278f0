// "View Highlighted Record" run by the host as a user runs it: a stored view of the sample company built,
// its first row highlighted and the button pressed ("kesm2 run VIEWREPORT@F --data DIR --script S.json").
// - Every report type whose rows open a record opens the first row's record in its module's window (no
//   "The procedure ... is not available."); the others open nothing.
// - A payroll record's window shows no payroll amount to a user without the payroll-amounts right, and
//   OK writes none back; no voucher password is shown to anyone.
#include <gtest/gtest.h>

#include <algorithm>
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

std::string clipped(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// What a run of a view showed: the rows it built, the windows it opened after the result window, the
// front window as the script dumped it, and the messages.
struct DrillRun {
  json rows = json::array();
  std::vector<std::string> opened;
  json form;
  std::vector<std::string> messages;
  std::string transcript;
};

// The value a form shows in a control; nullptr when the form has no such control.
const json* controlValue(const json& form, const std::string& equate) {
  if (!form.contains("controls")) return nullptr;
  for (const json& c : form["controls"])
    if (c.value("control", "") == equate) return c.contains("value") ? &c["value"] : nullptr;
  return nullptr;
}

// A number as a form shows it ("1,045", "12.00") or as a key text holds it.
double number(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return text.empty() ? 0 : std::stod(text);
}

// A sample company of their own: the tests press OK in forms.
class HostDrillDown : public HostTest {
 protected:
  // Runs the view as `user`: builds it, highlights a row, presses "View Highlighted Record", dumps the
  // window in front and presses the buttons given (the form's, then the result window's).
  static DrillRun drillInto(const std::string& user, const std::string& viewId, int row,
                            const std::vector<std::string>& presses) {
    json steps = json::array({{{"timers", "idle"}}, {{"dump", "queue"}, {"name", "DataQueue"}},
                              {{"select", "?LIST1"}, {"row", row}}, {{"press", "?VIEW"}}, {{"dump", "window"}}});
    for (const std::string& p : presses) steps.push_back({{"press", p}});
    const json script{{"user", user}, {"globals", {{"GLOBALREPORTLIMIT", std::stol(viewId)}}}, {"steps", steps}};
    const auto r = host({"run", "VIEWREPORT@F", "--data", "CO"}, script.dump());
    DrillRun run;
    run.transcript = r.transcript();
    EXPECT_EQ(r.exitCode, 0) << run.transcript;
    bool resultWindow = false;
    for (const json& line : jsonLines(r.out)) {
      if (line.contains("window") && line["window"] == "open") {
        if (resultWindow) run.opened.push_back(line.value("title", ""));
        resultWindow = true;
      }
      if (line.contains("dialog")) run.messages.push_back(line.value("text", ""));
      if (line.value("verb", "") != "dump") continue;
      if (line.contains("content")) run.rows = line["content"].value("rows", json::array());
      if (line.contains("window")) run.form = line["window"];
    }
    return run;
  }
  // The stored views by a column of theirs (ReportType, ReportTitle): the first view of each.
  static std::map<std::string, std::string> viewsBy(const std::string& column) {
    std::map<std::string, std::string> views;
    for (const auto& row : companyRows(company() + "/company.db", "SELECT " + column + ", ReportID FROM CRHEADER ORDER BY ReportID"))
      views.emplace(clipped(row[0]), row[1]);
    return views;
  }
};

TEST_F(HostDrillDown, EveryReportTypesRowOpensItsRecord) {
  const auto views = viewsBy("ReportType");
  // The first row of each view, but where its record is not on file (the sample keeps no prior deduction
  // row of the first employee's first deduction): the row says nothing opens, as it should.
  const std::map<std::string, int> rowOf = {{"Standard Deductions", 2}};
  std::set<std::string> opened;
  for (const kesm2::ReportTypeDescriptor& type : kesm2::reportTypeDescriptors()) {
    const std::string name(type.name);
    if (type.rows == kesm2::RowSourceKind::NotBuilt || type.rows == kesm2::RowSourceKind::Nothing) continue;
    const auto view = views.find(name);
    ASSERT_NE(view, views.end()) << name << " has no sample view";
    SCOPED_TRACE(name + " view " + view->second);
    const kesm2::DrillDownEntry* entry = type.drillDown;
    const int row = rowOf.contains(name) ? rowOf.at(name) : 1;
    const DrillRun run = drillInto("ADM", view->second, row, entry ? std::vector<std::string>{"?Cancel", "?Cancel"}
                                                                   : std::vector<std::string>{"?Cancel"});
    EXPECT_TRUE(run.messages.empty()) << run.messages.front();
    if (entry == nullptr) {
      EXPECT_TRUE(run.opened.empty()) << run.opened.front();
      continue;
    }
    const rt::FileDecl* file = kesdata::findFile(entry->record.file);
    ASSERT_NE(file, nullptr);
    std::string display(file->fileName);
    display.erase(display.rfind('.'));
    const std::string title = (entry->request == 2 ? "Changing a " : "Viewing a ") + display + " Record";
    ASSERT_EQ(run.opened, std::vector<std::string>{title}) << run.transcript;
    // The record is the row's: the key's first field holds the row's key text (its first piece).
    ASSERT_GE(run.rows.size(), static_cast<std::size_t>(row));
    std::string key = clipped(run.rows[static_cast<std::size_t>(row - 1)].value("DQRecordID", ""));
    const kesm2::KeyPart& part = entry->record.parts[0];
    if (part.value == kesm2::KeyValue::NumberBeforeBlank) key.erase(std::min(key.find(' '), key.size()));
    const json* shown = controlValue(run.form, "?" + std::string(file->prefix) + ":" + part.field);
    ASSERT_NE(shown, nullptr) << run.form.dump();
    if (part.value == kesm2::KeyValue::Text) EXPECT_EQ(clipped(shown->get<std::string>()), key);
    else EXPECT_EQ(number(shown->get<std::string>()), number(key)) << key;
    opened.insert(name);
  }
  std::size_t withDrillDown = 0;
  for (const kesm2::ReportTypeDescriptor& type : kesm2::reportTypeDescriptors())
    if (type.drillDown != nullptr && type.rows != kesm2::RowSourceKind::Nothing) ++withDrillDown;
  EXPECT_EQ(opened.size(), withDrillDown);
  EXPECT_GE(opened.size(), 52u);
}

TEST_F(HostDrillDown, PayrollRecordsOpenedFromAViewKeepTheUsersRights) {
  // Who sees each field of the record the view's second row opens (the first that has a record for every
  // user): ADM has every right, PAY the payroll-amounts right but not the executive one, VEW none.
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
  auto byTitle = viewsBy("ReportTitle");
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
  EXPECT_GT(number(rate->get<std::string>()), 0);
  EXPECT_NEAR(number(rate->get<std::string>()), std::stod(stored[0][0]), 0.005);

  // OK in the form of a user without the payroll-amounts right writes the employee back as it was.
  const std::string database = company() + "/company.db";
  const std::string before = tableImage(database, "PREMP");
  ASSERT_FALSE(before.empty());
  const DrillRun ok = drillInto("VEW", byTitle["Employee Roster"], 2, {"?OK", "?Cancel"});
  ASSERT_EQ(ok.opened, std::vector<std::string>{"Changing a PREmp Record"});
  EXPECT_TRUE(ok.messages.empty());
  EXPECT_EQ(tableImage(database, "PREMP"), before);
}

}  // namespace
}  // namespace hosttest
