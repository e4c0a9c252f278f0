// The options hub run by the host on the sample company under a script: the equipment options opened,
// a missing account chosen from the chart, a switch ticked, OK; the activity log and the record dumped.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "kesm2/setup/options/setup_reminders.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/files/gllimits.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/notes.h"
#include "platform/kesdata/files/gltrans.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/company.h"
#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace {

// Account 9999 is not in the chart, so leaving the field opens the account browse. The script
// takes its first row, and that is why 10000000 is expected in both the log and the record.
TEST(SetupOptionsHostRun, EquipmentOptionsFromTheHub) {
  SUPPORT_REQUIRE_HOST(host);
  support::TempDir temp("setup-host");
  const std::string data = temp.path() + "/co";
  ASSERT_EQ(support::runProgram({host, "company", "create", data, "--sample"}).exitCode, 0);
  const std::string script = temp.path() + "/s.json";
  // The sample's own log level is 0, so the script sets 2 for the run; the log rows checked below
  // depend on it.
  std::ofstream(script) << R"json({"user": "ADM", "globals": {"GLO:LOGUSERACTIVITY": 2}, "steps": [
    {"press": "?EQ"},
    {"expect_window": "Equipment Costing Setup Options  (Kestrel Ridge Builders)"},
    {"set": "?SYS:EquipmentExpense", "value": "9999"},
    {"select": "?Browse:1", "row": 1}, {"press": "?Select"},
    {"check": "?SYS:POSTEQPR", "value": true},
    {"press": "?OK"},
    {"dump": "file", "name": "UserLog.tps"},
    {"dump": "file", "name": "Systems.tps"},
    {"press": "?CLOSE"}]})json";
  const support::ProgramRun run = support::runProgram({host, "run", "SETUPOPTIONS@F", "--data", data, "--script", script});
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  const std::string& out = run.out;
  const auto hub = out.find("Setup Equipment Costing Options");
  // The old account was blank, and the message shows it at full width as spaces between the
  // parentheses.
  const auto account = out.find("Equipment Expense account changed from (            ) 10000000");
  const auto ticked = out.find("Turned on 'Post Equipment Log Entries During Payroll Posting'");
  // These are assertions because a text not found gives npos, the largest size_t, which would
  // satisfy the right-hand side of the order checks below.
  ASSERT_NE(hub, std::string::npos) << out;
  ASSERT_NE(account, std::string::npos) << out;
  ASSERT_NE(ticked, std::string::npos) << out;
  // The dump lists the log in the order it was written: the hub's row on opening the window, then
  // the account, then the switch, both saved by OK.
  EXPECT_LT(hub, account);
  EXPECT_LT(account, ticked);
  EXPECT_NE(out.find("Setup Accounting Options EQ"), std::string::npos);
  // The closing quote belongs to the text, so a longer account that merely starts with 10000000
  // does not match.
  EXPECT_NE(out.find("\"EquipmentExpense\":\"10000000\""), std::string::npos);
  EXPECT_NE(out.find("\"POSTEQPR\":\"1\""), std::string::npos);
}

// The receivables options from the hub on the sample: the tax places land in the workstation's
// KSSetup.ini, the new customers' terms in the record and their change in the activity log, and the
// forced customer defaults carry the terms shown (not yet saved) into every customer.
TEST(SetupOptionsHostRun, ReceivablesOptionsFromTheHub) {
  SUPPORT_REQUIRE_HOST(host);
  support::TempDir temp("ar-options-host");
  const std::string data = temp.path() + "/co";
  ASSERT_EQ(support::runProgram({host, "company", "create", data, "--sample"}).exitCode, 0);
  const std::string script = temp.path() + "/s.json";
  // Force Defaults is pressed before the options are saved, so the customers can take "Net 15", D
  // and 10 only from the fields on screen. The last OK then saves the record and logs the change.
  std::ofstream(script) << R"json({"user": "ADM", "globals": {"GLO:LOGUSERACTIVITY": 2}, "steps": [
    {"press": "?AR"},
    {"expect_window": "Accounts Receivable Setup Options  (Kestrel Ridge Builders)"},
    {"select": "?Sheet", "row": 2},
    {"set": "?LOC:TAXPERCENTDIGITS", "value": "3"},
    {"select": "?Sheet", "row": 3},
    {"set": "?SYS:ARDueTerms", "value": "Net 15"},
    {"set": "?SYS:ARDUETYPE", "value": "D"},
    {"set": "?SYS:ARDUEDAYS", "value": "10"},
    {"press": "?ForceDefaults"},
    {"expect_window": "Force Customer Defaults"},
    {"check": "?DueTerms", "value": true},
    {"set": "?Selection", "value": "0"},
    {"press": "?Proceed"},
    {"answer": {"text": "Are you sure you wish to proceed?", "button": "Yes"}},
    {"answer": {"text": "The selected customers have been updated.", "button": "OK"}},
    {"press": "?OK"},
    {"dump": "file", "name": "UserLog.tps"},
    {"dump": "file", "name": "ARCust.tps"},
    {"press": "?CLOSE"}]})json";
  // The host reads and writes KSSetup.ini in the INIPATH directory, which lets the test open the
  // file there afterwards.
  const support::ProgramRun run = support::runProgram({host, "run", "SETUPOPTIONS@F", "--data", data, "--script", script},
                                                      {.environment = {"INIPATH=" + temp.path()}});
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  const std::string& out = run.out;
  const auto hub = out.find("Setup Accounts Receivable Options");
  // "Net 30" is the value the sample company starts with, so this text depends on the sample's
  // data as well as on the script.
  const auto terms = out.find("Changed Due Terms from 'Net 30' to 'Net 15'");
  ASSERT_NE(hub, std::string::npos) << out;
  ASSERT_NE(terms, std::string::npos) << out;
  EXPECT_LT(hub, terms);
  EXPECT_NE(out.find("Setup Accounting Options AR"), std::string::npos);
  int customers = 0;
  // Each search starts one past the last hit, so the same key is not found twice and the loop ends
  // at npos.
  for (std::size_t at = out.find("\"CustomerID\""); at != std::string::npos; at = out.find("\"CustomerID\"", at + 1)) {
    // The row runs from the CustomerID key to the end of its line, so the checks below look at one
    // customer at a time. On a last line without a newline the length becomes huge and substr
    // stops at the end of the text.
    const std::string row = out.substr(at, out.find('\n', at) - at);
    ++customers;
    EXPECT_NE(row.find("\"DueTerms\":\"Net 15\""), std::string::npos) << row;
    EXPECT_NE(row.find("\"DueType\":\"D\""), std::string::npos) << row;
    EXPECT_NE(row.find("\"DueDays\":\"10\""), std::string::npos) << row;
  }
  // With no customer in the dump the loop would check nothing and still pass.
  EXPECT_GT(customers, 0) << out;
  std::ifstream ini(temp.path() + "/KSSetup.ini");
  const std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
  const auto section = text.find("[Marrowell Kestrin]");
  ASSERT_NE(section, std::string::npos) << text;
  // The search starts at the section heading, so the same key above that heading does not count.
  EXPECT_NE(text.find("AR Tax Percent Digits=3", section), std::string::npos) << text;
}

// The option window described only as data, run by the host under a script: its tabs, choice group, drop
// list and enabling rule answer the script, its INI-kept value lands in the workstation's KSSetup.ini and
// its change log in the company.
TEST(SetupOptionsHostRun, WindowDescribedOnlyAsData) {
  // The sample window is registered in the sample host and not in the ordinary one. The ordinary
  // host creates the company, the sample host runs the window on it, and the ordinary host then
  // reads back the log.
  SUPPORT_REQUIRE_HOST(host);
  // KESM2_BUILD must be set to the build directory; the sample host is looked up below it by a
  // fixed path.
  const std::string sampleHost = std::string(std::getenv("KESM2_BUILD")) + "/tests/setup/options/host/kesm2-sample-host";
  ASSERT_TRUE(std::filesystem::exists(sampleHost)) << sampleHost;
  support::TempDir temp("sample-options-host");
  const std::string data = temp.path() + "/co";
  ASSERT_EQ(support::runProgram({host, "company", "create", data, "--sample"}).exitCode, 0);
  const std::string script = temp.path() + "/s.json";
  // The mail server field is checked before and after the switch is ticked, which shows that the
  // enabling rule is applied while the window is open and not just when it opens.
  std::ofstream(script) << R"json({"user": "ADM", "globals": {"GLO:LOGUSERACTIVITY": 2}, "steps": [
    {"expect": {"control": "?MailServer", "disabled": true}},
    {"set": "?SYS:ADVISEPOSTING", "value": "1"},
    {"set": "?SYS:PRPostingDetail", "value": "High Level of Detail"},
    {"select": "?Sheet", "row": 2},
    {"check": "?UseServer", "value": true},
    {"expect": {"control": "?MailServer", "disabled": false}},
    {"set": "?MailServer", "value": "smtp.example.com"},
    {"press": "?OK"}]})json";
  const support::ProgramRun run =
      support::runProgram({sampleHost, "run", "SAMPLEOPTIONS@F", "--data", data, "--script", script},
                          {.environment = {"INIPATH=" + temp.path()}});
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  // The log as the hub's run dumps it.
  const std::string dump = temp.path() + "/dump.json";
  // A second run on the same data dumps the log, so the rows found there were stored in the
  // company by the first run and not merely held in its memory.
  std::ofstream(dump) << R"json({"user": "ADM", "steps": [{"dump": "file", "name": "UserLog.tps"}, {"press": "?CLOSE"}]})json";
  const support::ProgramRun log = support::runProgram({host, "run", "SETUPOPTIONS@F", "--data", data, "--script", dump});
  ASSERT_EQ(log.exitCode, 0) << log.transcript();
  // The script sets the choice by its stored value "1", while the log names it by its caption.
  EXPECT_NE(log.out.find("Changed Posting Notifications to 'Notify Other Stations When Posting'"), std::string::npos)
      << log.out;
  EXPECT_NE(log.out.find("Changed Payroll Posting Transaction Detail to 'High Level of Detail'"), std::string::npos);
  // The mail server had no value before, hence the empty quotes for the old one.
  EXPECT_NE(log.out.find("Mail Server changed from '' to 'smtp.example.com'"), std::string::npos);
  std::ifstream ini(temp.path() + "/KSSetup.ini");
  const std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("smtp.example.com"), std::string::npos) << text;
}

// The general-ledger options run by the host on a company whose accounts have its digits' length
// (4-2-3): segment 3 raised by one, Yes, "0" at the end, Proceed, confirmed, then the window's OK goes on.
// Every account is one digit longer, the record holds the new digits, the log has the hub row and the
// digit row, ACCNUMLEN follows. Answering No leaves every table as it was.
TEST(SetupOptionsHostRun, LedgerOptionsLengthenTheAccounts) {
  // The company is built in this process with chosen digits and accounts, closed, and then handed
  // to the host. Both answers share the script's beginning and end, so the differences in the
  // dumps come from the answer alone.
  SUPPORT_REQUIRE_HOST(host);
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    // The directory is made inside the loop, so the No pass starts from a new company and not from
    // the accounts the Yes pass has lengthened.
    support::TempDir temp("gl-host");
    const std::string data = temp.path() + "/co";
    kesdata::createCompany(data);
    support::addRecord(kesdata::SYSTEMS_DECL, [] {
      kesdata::SYS.CompanyName = "Acme";
      // 4 + 2 + 3 = 9 digits, the length of the accounts added below. Keep them in step when
      // changing either.
      kesdata::SYS.Segment1Digits = 4, kesdata::SYS.Segment2Digits = 2, kesdata::SYS.Segment3Digits = 3;
      kesdata::SYS.RetainedEarnings = "300000001";
    });
    support::addRecord(kesdata::USERFILE_DECL, [] {
      kesdata::USR.UserID = "ADM";
      // The user's single BYTE fields are found through the table's layout and set to 1; arrays,
      // whose dims is not 0, are passed over. A BYTE field added to the table later is covered
      // without a change here.
      for (const rt::FieldInfo& f : kesdata::USERFILE_DECL.layout.fields())
        if (f.type == rt::TypeCode::BYTE && f.dims == 0)
          rt::FieldRef(f, kesdata::USERFILE_DECL.buffer()).setNumber(rt::Decimal(1));
    });
    // The retained earnings account named in the company record is one of these two, so the record
    // and the chart agree before the change.
    for (const char* account : {"100000001", "300000001"})
      support::addRecord(kesdata::GLMASTER_DECL, [&] { kesdata::GLM.AccountNumber = account; });
    support::addRecord(kesdata::GLTRANS_DECL, [] {
      rt::AUTOINC(kesdata::GLTRANS_DECL);
      kesdata::GLT.AccountNumber = "100000001";
    });
    // The company is closed here because the host opens the same data from a process of its own.
    kesdata::closeCompany();
    const std::string script = temp.path() + "/s.json";
    // The leading std::string makes the + operators join strings, since two literals cannot be
    // added. On Yes the digits window runs and the options window then closes by itself; on No the
    // options window stays open and needs the Cancel.
    std::ofstream(script) << std::string(R"json({"user": "ADM", "globals": {"GLO:LOGUSERACTIVITY": 2}, "steps": [
      {"press": "?GL"},
      {"expect_window": "General Ledger Setup Options  (Acme)"},
      {"set": "?SYS:Segment3Digits", "value": "4"},
      {"press": "?OK"},)json") +
                                 (yes ? R"json(
      {"answer": {"text": "You have chosen to increase", "button": "&Yes"}},
      {"expect_window": "Change G/L Account Digits"},
      {"set": "?GLNUMERIC", "value": "0"},
      {"press": "?PROCEED"},
      {"answer": {"text": "will be added to the end", "button": "&Yes"}},
      {"answer": {"text": "Account Numbers have been successfully updated.", "button": 1}},)json"
                                      : R"json(
      {"answer": {"text": "You have chosen to increase", "button": "&No"}},
      {"press": "?Cancel"},)json") +
                                 R"json(
      {"dump": "file", "name": "GLMaster.tps"},
      {"dump": "file", "name": "GLTrans.tps"},
      {"dump": "file", "name": "Systems.tps"},
      {"dump": "file", "name": "UserLog.tps"},
      {"dump": "globals"},
      {"press": "?CLOSE"}]})json";
    // The user named here is the ADM record added above, as this company is not the sample and has
    // no other users from the test.
    const support::ProgramRun run =
        support::runProgram({host, "run", "SETUPOPTIONS@F", "--data", data, "--user", "ADM", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.transcript();
    const std::string& out = run.out;
    // With "0" added at the end, 100000001 becomes 1000000010, which has 4 + 2 + 4 = 10 digits.
    const std::string longer = yes ? "1000000010" : "100000001";
    // The closing quote matters: 100000001 is the beginning of 1000000010, and without the quote
    // the No case would also accept a lengthened account.
    EXPECT_NE(out.find("\"AccountNumber\":\"" + longer + "\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"RetainedEarnings\":\"" + std::string(yes ? "3000000010" : "300000001") + "\""),
              std::string::npos) << out;
    EXPECT_NE(out.find("\"Segment3Digits\":\"" + std::string(yes ? "4" : "3") + "\""), std::string::npos) << out;
    const auto hub = out.find("Setup General Ledger Options");
    const auto digits = out.find("Segment 3 Digits changed from 3 to 4");
    // The hub's row is expected for both answers, because opening the options logs it whether or
    // not a change is saved.
    ASSERT_NE(hub, std::string::npos) << out;
    if (yes) {
      ASSERT_NE(digits, std::string::npos) << out;
      EXPECT_LT(hub, digits);
      EXPECT_NE(out.find("Setup Accounting Options GL"), std::string::npos);
    } else {
      // After No and Cancel the typed 4 is dropped, so the change must not be in the log.
      EXPECT_EQ(digits, std::string::npos) << out;
    }
    EXPECT_NE(out.find("ACCNUMLEN"), std::string::npos) << out;
  }
}

// The payroll postings from the payroll setup hub on the sample: the format picker chooses "9039", a
// vacation label is typed, OK; the record holds both and the activity log the hub row, then the change.
TEST(SetupOptionsHostRun, PayrollPostingsFromThePayrollHub) {
  SUPPORT_REQUIRE_HOST(host);
  support::TempDir temp("pr-postings-host");
  const std::string data = temp.path() + "/co";
  ASSERT_EQ(support::runProgram({host, "company", "create", data, "--sample"}).exitCode, 0);
  const std::string script = temp.path() + "/s.json";
  // The format is selected by its text, so the test does not depend on the place of "9039" in the
  // picker's list. The button's caption then shows that the code came back before anything is
  // saved.
  std::ofstream(script) << R"json({"user": "ADM", "globals": {"GLO:LOGUSERACTIVITY": 2}, "steps": [
    {"press": "?POSTINGS"},
    {"expect_window": "Payroll Posting and Paycheck Settings"},
    {"press": "?CheckFormat"},
    {"expect_window": "Select a Check Format"},
    {"select": "?List", "text": "9039"},
    {"press": "?Select"},
    {"expect": {"control": "?CheckFormat", "text": "Select Check Format (9039)"}},
    {"set": "?SYS:VacationTitle", "value": "Paid Leave"},
    {"press": "?OK"},
    {"dump": "file", "name": "Systems.tps"},
    {"dump": "file", "name": "UserLog.tps"},
    {"press": "?CLOSE"}]})json";
  const support::ProgramRun run = support::runProgram({host, "run", "SETUPOPTIONSPR@F", "--data", data, "--script", script});
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  const std::string& out = run.out;
  // The record holds the bare code, without the kind prefix that the picker is given.
  EXPECT_NE(out.find("\"PRCheckFormat\":\"9039\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"VacationTitle\":\"Paid Leave\""), std::string::npos) << out;
  const auto hub = out.find("Setup Payroll Postings & Paychecks");
  // The sample has no payroll format yet, so the old value is empty and two spaces stand between
  // "from" and "to".
  const auto format = out.find("Changed Payroll Check Format from  to 9039");
  ASSERT_NE(hub, std::string::npos) << out;
  ASSERT_NE(format, std::string::npos) << out;
  EXPECT_LT(hub, format);
}

// The inventory options from the options hub on the sample with two items added: LIFO rewrites every item
// that is not LIFO, the record holds the method and the log its row.
TEST(SetupOptionsHostRun, InventoryReliefMethodFromTheHub) {
  SUPPORT_REQUIRE_HOST(host);
  support::TempDir temp("in-options-host");
  const std::string data = temp.path() + "/co";
  ASSERT_EQ(support::runProgram({host, "company", "create", data, "--sample"}).exitCode, 0);
  // The items are written straight into the company's database between two host runs. One is FIFO
  // and has to be changed, the other is LIFO already and has to stay so.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data + "/company.db").c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "INSERT INTO INMASTER (ItemID, ReliefMethod) VALUES ('BOLT', 'FIFO'), ('NUT', 'LIFO')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The connection is closed before the host starts, so the two do not hold the database at the
  // same time.
  sqlite3_close(db);
  const std::string script = temp.path() + "/s.json";
  std::ofstream(script) << R"json({"user": "ADM", "globals": {"GLO:LOGUSERACTIVITY": 2}, "steps": [
    {"press": "?IN"},
    {"expect_window": "Inventory Setup Options  (Kestrel Ridge Builders)"},
    {"set": "?SYS:INVENTORYTYPE", "value": "L"},
    {"press": "?OK"},
    {"dump": "file", "name": "INMaster.tps"},
    {"dump": "file", "name": "Systems.tps"},
    {"dump": "file", "name": "UserLog.tps"},
    {"press": "?CLOSE"}]})json";
  const support::ProgramRun run = support::runProgram({host, "run", "SETUPOPTIONS@F", "--data", data, "--script", script});
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  const std::string& out = run.out;
  // The item table is dumped after OK, so a FIFO left here is an item the rewrite missed.
  EXPECT_EQ(out.find("\"ReliefMethod\":\"FIFO\""), std::string::npos) << out;
  // Every item is LIFO now: the two added and the sample's own.
  auto occurrences = [&out](const std::string& text) {
    std::size_t n = 0;
    for (auto at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
  };
  // Two is a lower bound, since the sample may bring items of its own. It also keeps the next
  // check from passing as 0 == 0 on an empty dump.
  EXPECT_GE(occurrences("\"ItemID\":"), 2u) << out;
  // Each dumped item has one ItemID key, so equal counts mean that no item kept another method,
  // including one whose method was blank.
  EXPECT_EQ(occurrences("\"ReliefMethod\":\"LIFO\""), occurrences("\"ItemID\":")) << out;
  EXPECT_NE(out.find("\"INVENTORYTYPE\":\"L\""), std::string::npos) << out;
  const auto action = out.find("Setup Accounting Options IN");
  const auto method = out.find("Set Inventory Relief Method to 'Last In-First Out (LIFO)'");
  ASSERT_NE(action, std::string::npos) << out;
  EXPECT_NE(method, std::string::npos) << out;
}

// The payables and purchase-order options from the hub on the sample: a dot-matrix check format (one copy,
// uncollated), the lien waivers' row added with "Format 2" for the first kind, the change log under the
// hub's row; then two visits to the purchase-order options, the second logging the rate it changed.
TEST(SetupOptionsHostRun, PayablesAndPurchaseOrderOptionsFromTheHub) {
  SUPPORT_REQUIRE_HOST(host);
  support::TempDir temp("ap-options-host");
  const std::string data = temp.path() + "/co";
  ASSERT_EQ(support::runProgram({host, "company", "create", data, "--sample"}).exitCode, 0);
  const std::string script = temp.path() + "/s.json";
  // The first OK closes the lien waiver window and the second saves the payables options. The
  // purchase-order options are then saved twice, so that the second change has a known old value,
  // 7.25, whatever rate the sample starts with.
  std::ofstream(script) << R"json({"user": "ADM", "globals": {"GLO:LOGUSERACTIVITY": 2}, "steps": [
    {"press": "?AP"},
    {"expect_window": "Accounts Payable Setup Options  (Kestrel Ridge Builders)"},
    {"select": "?Sheet", "row": 2},
    {"press": "?CheckFormat"},
    {"select": "?List", "text": "9020"}, {"press": "?Select"},
    {"expect": {"control": "?CheckFormat", "text": "Select Check Format (9020)"}},
    {"press": "?LienReleaseForms"},
    {"expect_window": "Lien Waiver Form Selection"},
    {"set": "?APL:PAYSTATUSOPEN", "value": "2"},
    {"press": "?OK"},
    {"press": "?OK"},
    {"press": "?PO"},
    {"set": "?SYS:DEFAULTPOTAXRATE", "value": "7.25"},
    {"press": "?OK"},
    {"press": "?PO"},
    {"set": "?SYS:DEFAULTPOTAXRATE", "value": "8.5"},
    {"press": "?OK"},
    {"dump": "file", "name": "Systems.tps"},
    {"dump": "file", "name": "APLimits.tps"},
    {"dump": "file", "name": "UserLog.tps"},
    {"press": "?CLOSE"}]})json";
  const support::ProgramRun run = support::runProgram({host, "run", "SETUPOPTIONS@F", "--data", data, "--script", script});
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  const std::string& out = run.out;
  EXPECT_NE(out.find("\"APCheckFormat\":\"9020\""), std::string::npos) << out;
  // The script does not touch copies or collation; both values follow from choosing format 9020.
  EXPECT_NE(out.find("\"APCHECKCOPIES\":\"1\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"APCHECKCOLLATE\":\"0\""), std::string::npos) << out;
  int lienRows = 0;
  for (std::size_t at = out.find("\"Report\":\"Lien Waivers\""); at != std::string::npos;
       at = out.find("\"Report\":\"Lien Waivers\"", at + 1)) {
    ++lienRows;
    // The Report key need not come first in its row, so the start is found by going back to the
    // newline before it. If there is none, rfind gives npos, and npos + 1 wraps to 0, the start of
    // the output.
    const std::size_t start = out.rfind('\n', at) + 1;
    const std::string row = out.substr(start, out.find('\n', at) - start);
    EXPECT_NE(row.find("\"PAYSTATUSOPEN\":\"2\""), std::string::npos) << row;
  }
  // One row is expected: the form selection must add the row once and not leave a duplicate.
  EXPECT_EQ(lienRows, 1) << out;
  const auto hub = out.find("Setup Accounts Payable Options");
  const auto format = out.find("Changed Check Format from  to 9020");
  const auto copies = out.find("Changed number of check copies from 0 to 1");
  // This text shows that the first visit's 7.25 was saved and read again by the second visit.
  const auto rate = out.find("Changed Default PO Tax Rate from 7.25 to 8.5");
  ASSERT_NE(hub, std::string::npos) << out;
  ASSERT_NE(format, std::string::npos) << out;
  ASSERT_NE(copies, std::string::npos) << out;
  ASSERT_NE(rate, std::string::npos) << out;
  EXPECT_LT(hub, format);
  EXPECT_LT(format, copies);
  EXPECT_LT(copies, rate);
  EXPECT_NE(out.find("Setup Accounting Options AP"), std::string::npos);
  // The part of the row in front of the message is cut out, so the purchase-order action must be
  // on the same log row as the rate change and not just somewhere in the dump.
  const std::size_t rateRow = out.rfind('\n', rate) + 1;
  EXPECT_NE(out.substr(rateRow, rate - rateRow).find("Setup Accounting Options PO"), std::string::npos) << out;
}

// The job-cost options from the hub on the sample: one more job digit behind, kept with Continue; every
// job of six characters is one longer, the company record holds 7, the log names the hub and the change.
// Undo, then Cancel, changes nothing.
TEST(SetupOptionsHostRun, JobCostOptionsLengthenTheJobs) {
  // Both passes go through the whole rewrite up to the "permanently updated" question, so the Undo
  // pass tests that jobs already changed are put back, not that the change was declined
  // beforehand.
  SUPPORT_REQUIRE_HOST(host);
  for (bool kept : {true, false}) {
    SCOPED_TRACE(kept ? "Continue" : "Undo");
    support::TempDir temp("jc-host");
    const std::string data = temp.path() + "/co";
    ASSERT_EQ(support::runProgram({host, "company", "create", data, "--sample"}).exitCode, 0);
    const std::string script = temp.path() + "/s.json";
    // The digit "0" is placed behind, so J10001 becomes J100010, seven characters. After Undo two
    // windows are still open, and the two Cancels close the digits window first and then the
    // options.
    std::ofstream(script) << std::string(R"json({"user": "ADM", "globals": {"GLO:LOGUSERACTIVITY": 2}, "steps": [
      {"press": "?JC"},
      {"expect_window": "Job Costing Setup Options  (Kestrel Ridge Builders)"},
      {"set": "?SYS:JobNumberDigits", "value": "7"},
      {"press": "?OK"},
      {"answer": {"text": "increase the number of", "button": "&Yes"}},
      {"set": "?JobString", "value": "0"},
      {"press": "?JOBLOCATION:Behind"},
      {"press": "?PROCEED"},)json") +
                                 (kept ? R"json(
      {"answer": {"text": "permanently updated", "button": "&Continue"}},)json"
                                       : R"json(
      {"answer": {"text": "permanently updated", "button": "&Undo"}},
      {"press": "?CANCEL"},
      {"press": "?Cancel"},)json") +
                                 R"json(
      {"dump": "file", "name": "JCHeader.tps"},
      {"dump": "file", "name": "Systems.tps"},
      {"dump": "file", "name": "UserLog.tps"},
      {"dump": "globals"},
      {"press": "?CLOSE"}]})json";
    const support::ProgramRun run =
        support::runProgram({host, "run", "SETUPOPTIONS@F", "--data", data, "--user", "ADM", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.transcript();
    const std::string& out = run.out;
    EXPECT_NE(out.find(kept ? "\"JobID\":\"J100010\"" : "\"JobID\":\"J10001\""), std::string::npos) << out;
    // The other form must be missing altogether, so a job that was copied and not renamed, or only
    // half restored, fails here. The closing quote keeps J10001 from matching inside J100010.
    EXPECT_EQ(out.find(kept ? "\"JobID\":\"J10001\"" : "\"JobID\":\"J100010\""), std::string::npos) << out;
    // The job with an apostrophe has six characters like the others, and grows with them.
    EXPECT_NE(out.find(kept ? "\"JobID\":\"O'NEIL0\"" : "\"JobID\":\"O'NEIL\""), std::string::npos) << out;
    // The sample starts with 6 job digits, which is what Undo and Cancel must leave in the record.
    EXPECT_NE(out.find("\"JobNumberDigits\":\"" + std::string(kept ? "7" : "6") + "\""), std::string::npos) << out;
    const auto hub = out.find("Setup Job Costing Options");
    const auto digits = out.find("Changed Job Number Digits from 6 to 7");
    ASSERT_NE(hub, std::string::npos) << out;
    if (kept) {
      ASSERT_NE(digits, std::string::npos) << out;
      EXPECT_LT(hub, digits);
    } else {
      // After Undo the log holds the hub's row and no digit change.
      EXPECT_EQ(digits, std::string::npos) << out;
    }
    if (kept) {
      // The global has to follow the record in the same run, without the company being opened
      // again.
      EXPECT_NE(out.find("\"JOBIDLEN\":\"7\""), std::string::npos) << out;
    }
  }
}

}  // namespace

// The miscellaneous options, the reminders and the cash sales from the hub on the sample: the mail
// keys land in the workstation's KSSetup.ini in their order, readable by the owner only, the password never
// in the transcript; the country change is logged after the hub row and raises the menu signal; the
// reminders' first OK packs the defaults into their row; the receipt message is one note the record names.
TEST(SetupOptionsHostRun, MiscellaneousRemindersAndCashSalesFromTheHub) {
  // One run visits three windows from the hub. The transcript is checked first, then the INI file,
  // and last the company is opened in this process to read the reminders, the notes and the record
  // as they were stored.
  SUPPORT_REQUIRE_HOST(host);
  support::TempDir temp("misc-host");
  const std::string data = temp.path() + "/co";
  ASSERT_EQ(support::runProgram({host, "company", "create", data, "--sample"}).exitCode, 0);
  const std::string script = temp.path() + "/s.json";
  // The window is dumped while the typed password is still in its field, the moment at which a
  // dump could show it. The globals are dumped after OK, when the country change has been saved.
  std::ofstream(script) << R"json({"user": "ADM", "globals": {"GLO:LOGUSERACTIVITY": 2}, "steps": [
    {"press": "?MISC"},
    {"expect_window": "Setup Options"},
    {"set": "?SYS:COUNTRY", "value": "Canada"},
    {"set": "?LOC:ENCRYPTIONMETHOD", "value": "Use TLS"},
    {"set": "?LOC:EmailServer", "value": "smtp.example.com"},
    {"set": "?LOC:EMAILPORT", "value": "587"},
    {"set": "?LOC:EmailAuthUser", "value": "office@example.com"},
    {"set": "?LOC:EMAILAUTHPASSWORD", "value": "Zq7-wombat-secret"},
    {"dump": "window"},
    {"press": "?OK"},
    {"dump": "globals"},
    {"dump": "file", "name": "UserLog.tps"},
    {"press": "?REMINDERS"},
    {"expect_window": "Reminder Setup"},
    {"press": "?OK"},
    {"press": "?CS"},
    {"expect_window": "Cash Sales Setup Options  (Kestrel Ridge Builders)"},
    {"set": "?RECEIPTTEXT", "value": "Thank you for shopping with us"},
    {"press": "?OK"},
    {"press": "?CLOSE"}]})json";
  const support::ProgramRun run = support::runProgram({host, "run", "SETUPOPTIONS@F", "--data", data, "--user", "ADM",
                                                       "--script", script},
                                                      {.environment = {"INIPATH=" + temp.path()}});
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  const std::string& out = run.out;
  // The failure message leaves out the transcript, unlike the other checks, because in that case
  // it would print the password.
  EXPECT_EQ(out.find("Zq7-wombat-secret"), std::string::npos) << "the password reached the transcript";
  EXPECT_EQ(run.err.find("Zq7-wombat-secret"), std::string::npos);
  const auto hub = out.find("Setup Miscellaneous Options");
  const auto country = out.find("Changed Country to Canada");
  ASSERT_NE(hub, std::string::npos) << out;
  ASSERT_NE(country, std::string::npos) << out;
  EXPECT_LT(hub, country);
  EXPECT_NE(out.find("ReSeT ThE MeNu NoW!"), std::string::npos) << out;

  const std::string ini = temp.path() + "/KSSetup.ini";
  // The mask keeps the nine read, write and execute bits for owner, group and others, so the
  // comparison asks for exactly 0600.
  EXPECT_EQ(std::filesystem::status(ini).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Python's configparser reads the file independently of the program. Setting optionxform to str
  // keeps the case of the keys, which would otherwise be lowered, and turning interpolation off
  // leaves a percent sign in a value as it is. The items come out in file order.
  const support::ProgramRun keys = support::runProgram(
      {"/usr/bin/python3", "-c",
       "import configparser, sys\n"
       "c = configparser.ConfigParser(interpolation=None); c.optionxform = str; c.read(sys.argv[1])\n"
       "print(';'.join(k + '=' + v for k, v in c['Email'].items()))",
       ini});
  ASSERT_EQ(keys.exitCode, 0) << keys.err;
  // The single choice "Use TLS" is stored as two keys, SSL=0 and TLS=1. The order of the keys is
  // part of the comparison, and the final newline comes from Python's print.
  EXPECT_EQ(keys.out, "ServerType=User;Server=smtp.example.com;Port=587;AuthUser=office@example.com;"
                      "AuthPassword=Zq7-wombat-secret;SSL=0;TLS=1\n");

  // The host has ended by now, so the values read below come from the stored company.
  kesdata::openCompany(data);
  std::vector<std::string> reminders;
  rt::OPEN(kesdata::GLLIMITS_DECL);
  {
    // The inner block ends the scan before the table under it is closed.
    rt::Scan rows(kesdata::GLLIMITS_DECL);
    // The text is taken while the matching row is still the current one in the shared GLL buffer;
    // after the next call to next() the buffer holds another row.
    while (rows.next())
      if (kesdata::GLL.Report.clip() == "ReminderSettings") reminders.push_back(rt::clip(kesm2::reminderSettingsText()));
  }
  rt::CLOSE(kesdata::GLLIMITS_DECL);
  std::vector<long> receiptNotes;
  rt::OPEN(kesdata::NOTES_DECL);
  {
    rt::Scan rows(kesdata::NOTES_DECL);
    while (rows.next())
      if (kesdata::NOTE.Heading.clip() == "Receipt Text") {
        EXPECT_EQ(kesdata::NOTE.Note.clip(), "Thank you for shopping with us");
        // The note's number is kept so that it can be compared with the one the company record
        // names.
        receiptNotes.push_back(static_cast<long>(kesdata::NOTE.RecordID));
      }
  }
  rt::CLOSE(kesdata::NOTES_DECL);
  rt::OPEN(kesdata::SYSTEMS_DECL);
  // SET places the reading at the start of the table and NEXT brings the first record into SYS, so
  // the order of the two matters.
  rt::SET(kesdata::SYSTEMS_DECL);
  rt::NEXT(kesdata::SYSTEMS_DECL);
  // The number is copied out while the record is in the buffer, before the table and the company
  // are closed.
  const long named = kesdata::SYS.ReceiptNoteID;
  rt::CLOSE(kesdata::SYSTEMS_DECL);
  kesdata::closeCompany();
  // Comparing whole vectors checks the number of rows as well as the text: no reminder row, or a
  // second one, fails. The spaces inside the text count, since clip removes those at the end.
  EXPECT_EQ(reminders, std::vector<std::string>{"1 101  51  01  51 151  51  01  01   1 301 301 101   1   1"});
  // This holds when there is exactly one receipt note and its number is the one in the company
  // record.
  EXPECT_EQ(receiptNotes, std::vector<long>{named});
}
