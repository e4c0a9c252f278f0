// The module libraries' generic selection browses and limits windows, called as exports over the sample
// company, as the host's run command and the library's callers call them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/modules/browse/generic.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/exports/run.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/hooks.h"
#include "platform/runtime/window/scripted.h"
#include "platform/runtime/window/window.h"
#include "tests/support/company.h"

namespace {

class ModuleBrowseTest : public support::CompanyTest {
 protected:
  ModuleBrowseTest() : support::CompanyTest("modules-browse", {.sample = true}) {}
  void SetUp() override {
    mods::RegisterModuleExports();
    support::CompanyTest::SetUp();
  }
  void TearDown() override {
    support::CompanyTest::TearDown();
    rt::setDataSetHooks({});
    rt::setGlobalLookup({});
  }
  // Runs an export the way the host does: a fresh operator from the script, answers and end line.
  std::string runProcedure(const std::string& name, int request, const nlohmann::json& steps) {
    auto ran = std::make_shared<rt::ScriptedOperator>();
    for (const auto& s : steps) ran->step(s);
    rt::OperatorScope inForce(ran);
    kesdata::GLOBALREQUEST = static_cast<rt::Byte>(request);
    const rt::ExportInfo* e = rt::findExport(name);
    if (!e) return "no export " + name;
    e->procedure();
    ran->finish();
    return "ok";
  }
  // The primary-key value of the first record of a file, in key order ("" when the file is empty).
  std::string firstKeyValue(const rt::FileDecl& file, std::string& field) {
    const rt::Key primary = file.primaryKey();
    const int first = primary.decl().components.front().field;
    field = file.field(first).name;
    abc::FileManager& fm = abc::access(file);
    fm.Open();
    rt::SET(primary);
    rt::NEXT(file);
    std::string value = rt::ErrorCode() ? "" : file.fieldRef(first).text();
    fm.Close();
    return value;
  }
};

struct BrowseCase {
  const char* exportName;
  const rt::FileDecl& file;
};

TEST_F(ModuleBrowseTest, EverySelectionBrowseAnswersWithTheChosenRecord) {
  const BrowseCase cases[] = {
      {"BROWSEJCHEADER@F", kesdata::JCHEADER_DECL}, {"BROWSEJCCODE@F", kesdata::JCCODE_DECL},
      {"BROWSEEQHEADER@F", kesdata::EQHEADER_DECL}, {"BROWSEEQCODE@F", kesdata::EQCODE_DECL},
      {"BROWSEGLMASTER@F", kesdata::GLMASTER_DECL}, {"BROWSEGLFISCAL@F", kesdata::GLFISCAL_DECL},
      {"BROWSEINMASTER@F", kesdata::INMASTER_DECL}, {"BROWSEAPVENDOR@F", kesdata::APVENDOR_DECL},
      {"BROWSEPREMP@F", kesdata::PREMP_DECL},       {"BROWSEARCUST@F", kesdata::ARCUST_DECL},
      {"BROWSEJCCOST@F", kesdata::JCCOST_DECL},
  };
  kesdata::USERID = "ADM";  // every right: the employee browse lists the executive too
  int chosen = 0;
  for (const BrowseCase& c : cases) {
    SCOPED_TRACE(c.exportName);
    std::string bare(c.exportName);
    bare.erase(bare.find('@'));
    ASSERT_NE(rt::findExport(bare), nullptr);  // also callable by the bare name
    std::string field;
    std::string first = firstKeyValue(c.file, field);
    // Closed without a choice: cancelled.
    EXPECT_EQ(runProcedure(c.exportName, 4, nlohmann::json::array({{{"press", "?Close"}}})), "ok");
    EXPECT_EQ(kesdata::GLOBALRESPONSE, 2);
    if (first.empty()) continue;  // nothing to choose in this file
    rt::CLEAR(c.file);
    EXPECT_EQ(runProcedure(c.exportName, 4, nlohmann::json::array({{{"select", "?Browse:1"}, {"row", 1}}, {{"press", "?Select"}}})), "ok");
    EXPECT_EQ(kesdata::GLOBALRESPONSE, 1);
    EXPECT_EQ(rt::FieldRef(*c.file.layout.find(field), c.file.buffer()).text(), first);
    ++chosen;
  }
  EXPECT_GE(chosen, 6);  // the sample company has jobs, cost codes, accounts, vendors, customers, employees
}

TEST_F(ModuleBrowseTest, PlainBrowseHidesSelectAndAnswersCompleted) {
  auto ran = std::make_shared<rt::ScriptedOperator>();
  ran->expect("?Select", {{"hidden", true}}).press("?Close");
  rt::OperatorScope inForce(ran);
  kesdata::GLOBALREQUEST = 0;
  rt::findExport("BROWSEGLMASTER@F")->procedure();
  ran->finish();
  EXPECT_EQ(kesdata::GLOBALRESPONSE, 1);
}

TEST_F(ModuleBrowseTest, HostRunSelectsAJobFromAScript) {
  // What "kesm2 run BROWSEJCHEADER --data DIR --script S.json" does, with the data library's hooks.
  kesdata::closeCompany();
  rt::setDataSetHooks({[](const std::string& d) { kesdata::openCompany(d); }, [] { kesdata::closeCompany(); }, {}});
  rt::setGlobalLookup([](std::string_view name) { return kesdata::findGlobal(name); });
  kesdata::openCompany(data);
  std::string field;
  std::string second;
  {
    abc::FileManager& fm = abc::access("JCHEADER");
    fm.Open();
    rt::SET(kesdata::JCH_Key::KeyJobID);
    rt::NEXT(kesdata::JCHEADER_DECL);
    rt::NEXT(kesdata::JCHEADER_DECL);
    second = kesdata::JCH.JobID.clip();
    fm.Close();
  }
  kesdata::closeCompany();
  ASSERT_FALSE(second.empty());
  std::ostringstream out, err;
  rt::RunOptions o;
  o.exportName = "BROWSEJCHEADER";
  o.dataDir = data;
  o.scriptText = R"({"globals": {"GLOBALREQUEST": 4},
                     "steps": [{"expect_window": "Browse the JCHeader File"},
                               {"select": "?Browse:1", "row": 2}, {"press": "?Select"}]})";
  o.out = &out;
  o.err = &err;
  EXPECT_EQ(rt::runExport(o), 0) << err.str() << out.str();
  EXPECT_NE(out.str().find(R"("end":"success")"), std::string::npos) << out.str();
  EXPECT_EQ(kesdata::GLOBALRESPONSE, 1);
  EXPECT_EQ(kesdata::JCH.JobID.clip(), second);
  kesdata::openCompany(data);  // for TearDown
}

struct LimitsCase {
  const char* exportName;
  const rt::FileDecl& file;
  const char* prefix;
  rt::Key byLimit;
};

TEST_F(ModuleBrowseTest, LimitsWindowsInsertChangeOrCancelTheRowInTheBuffer) {
  const LimitsCase cases[] = {{"UPDATEGLTRANSLIMITS@F", kesdata::GLLIMITS_DECL, "GLL", kesdata::GLL_Key::KeyLimitID},
                              {"UPDATEGLDETAILLIMITS@F", kesdata::GLLIMITS_DECL, "GLL", kesdata::GLL_Key::KeyLimitID},
                              {"UPDATEJCDETAILLIMITS@F", kesdata::JCLIMITS_DECL, "JCL", kesdata::JCL_Key::KeyLimitID}};
  for (const LimitsCase& c : cases) {
    SCOPED_TRACE(c.exportName);
    std::string pre = c.prefix;
    rt::FieldRef id(*c.file.layout.find("LimitID"), c.file.buffer());
    rt::FieldRef title(*c.file.layout.find("ReportTitle"), c.file.buffer());
    abc::FileManager& fm = abc::access(c.file);
    fm.Open();
    long long before = rt::RECORDS(c.file);

    // Insert: a new row with its own LimitID, left in the buffer.
    rt::CLEAR(c.file);
    EXPECT_EQ(runProcedure(c.exportName, 1,
                           nlohmann::json::array({{{"set", "?" + pre + ":ReportTitle"}, {"value", "Colvane Test"}}, {{"press", "?OK"}}})),
              "ok");
    EXPECT_EQ(kesdata::GLOBALRESPONSE, 1);
    long long newId = id.number().toInt();
    EXPECT_GT(newId, 0);
    EXPECT_EQ(rt::clip(title.text()), "Colvane Test");
    EXPECT_EQ(rt::RECORDS(c.file), before + 1);

    // Change the row read by its LimitID.
    rt::CLEAR(c.file);
    id.setNumber(rt::Decimal(newId));
    ASSERT_EQ(fm.TryFetch(c.byLimit), abc::LevelBenign);
    EXPECT_EQ(runProcedure(c.exportName, 2,
                           nlohmann::json::array({{{"set", "?" + pre + ":ReportTitle"}, {"value", "Renamed"}}, {{"press", "?OK"}}})),
              "ok");
    EXPECT_EQ(kesdata::GLOBALRESPONSE, 1);
    EXPECT_EQ(id.number().toInt(), newId);

    // Cancelled: the buffer and the row stay as they were.
    EXPECT_EQ(runProcedure(c.exportName, 2,
                           nlohmann::json::array({{{"set", "?" + pre + ":ReportTitle"}, {"value", "Scratch"}}, {{"press", "?Cancel"}}})),
              "ok");
    EXPECT_EQ(kesdata::GLOBALRESPONSE, 2);
    EXPECT_EQ(rt::clip(title.text()), "Renamed");
    rt::CLEAR(c.file);
    id.setNumber(rt::Decimal(newId));
    ASSERT_EQ(fm.TryFetch(c.byLimit), abc::LevelBenign);
    EXPECT_EQ(rt::clip(title.text()), "Renamed");
    EXPECT_EQ(rt::RECORDS(c.file), before + 1);
    fm.Close();
  }
}

// The bank-details form adds the row of the account its caller hands over in ACCOUNTFIELD.
TEST_F(ModuleBrowseTest, BankDetailsAddedForTheHandedOverAccount) {
  kesdata::USERID = "ADM";  // a bank row is its account's: the ledger accounts' right
  abc::FileManager& fm = abc::access(kesdata::GLBANK_DECL);
  fm.Open();
  const long long before = rt::RECORDS(kesdata::GLBANK_DECL);
  // A bank row names its account: the sample's cash account, on file.
  kesdata::ACCOUNTFIELD = "10000000";
  EXPECT_EQ(runProcedure("UPDATEBANKINFO@F", 1, nlohmann::json::array({{{"press", "?OK"}}})), "ok");
  EXPECT_EQ(kesdata::GLOBALRESPONSE, 1);
  EXPECT_EQ(rt::RECORDS(kesdata::GLBANK_DECL), before + 1);
  EXPECT_EQ(kesdata::GLBK.AccountNumber.clip(), "10000000");
  fm.Close();
}

// A payroll record of an executive employee (the sample's employee 1), or one of an executive's check, is
// not opened for a user without the executive right (PAY): the form says so, answers cancelled and leaves
// the buffers as they were. A user with the right (ADM), and one with the employees' right for another
// employee, gets the form; a user without the employees' right (VEW) is refused any employee's record.
TEST_F(ModuleBrowseTest, ExecutivesPayrollRecordsOpenOnlyWithTheExecutiveRight) {
  abc::FileManager& checks = abc::access(kesdata::PRTRANS_DECL);
  checks.Open();
  rt::CLEAR(kesdata::PRTRANS_DECL);
  kesdata::PRTR.EmployeeID = 1;
  rt::SET(kesdata::PRTR_Key::KeyEmployeeID, kesdata::PRTR_Key::KeyEmployeeID);
  rt::NEXT(kesdata::PRTRANS_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  ASSERT_EQ(kesdata::PRTR.EmployeeID, 1);
  const long long executivesCheck = kesdata::PRTR.TransID;
  checks.Close();
  support::addRecord(kesdata::PRUNTRAN_DECL, [&] {
    kesdata::PRUNTR.TransID = static_cast<rt::ULong>(executivesCheck);
    kesdata::PRUNTR.UnionID = 9;
    kesdata::PRUNTR.FringeID = "EXEC";
  });

  struct Case {
    const char* user;
    const char* exportName;
    const rt::FileDecl& file;
    std::function<void()> record;  // fills the file's buffer with the record the caller hands over
    bool opens;
    const char* refusal = " is not allowed to view this Executive Employee.";
  };
  const auto employee = [](int id) { return [id] { kesdata::PRE.EmployeeID = static_cast<rt::UShort>(id); }; };
  const auto check = [executivesCheck] { kesdata::PRTR.TransID = static_cast<rt::Long>(executivesCheck); };
  const auto fringe = [executivesCheck] {
    kesdata::PRUNTR.TransID = static_cast<rt::ULong>(executivesCheck);
    kesdata::PRUNTR.UnionID = 9;
    kesdata::PRUNTR.FringeID = "EXEC";
  };
  const Case cases[] = {
      {"PAY", "OVVIEWEMP@F", kesdata::PREMP_DECL, employee(1), false},
      {"VEW", "UPDATEPREMP@F", kesdata::PREMP_DECL, employee(1), false, " is not allowed to view Employee Records."},
      {"VEW", "UPDATEPREMP@F", kesdata::PREMP_DECL, employee(2), false, " is not allowed to view Employee Records."},
      {"ADM", "OVVIEWEMP@F", kesdata::PREMP_DECL, employee(1), true},
      {"PAY", "OVVIEWEMP@F", kesdata::PREMP_DECL, employee(2), true},
      {"PAY", "OVVIEWPRTRANS@F", kesdata::PRTRANS_DECL, check, false},
      {"ADM", "OVVIEWPRTRANS@F", kesdata::PRTRANS_DECL, check, true},
      {"PAY", "UPDATEPRUNTRAN@F", kesdata::PRUNTRAN_DECL, fringe, false},
      {"ADM", "UPDATEPRUNTRAN@F", kesdata::PRUNTRAN_DECL, fringe, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " " + c.exportName);
    kesdata::USERID = c.user;
    abc::FileManager& fm = abc::access(c.file);
    fm.Open();
    rt::CLEAR(c.file);
    c.record();
    ASSERT_EQ(fm.TryFetch(c.file.primaryKey()), abc::LevelBenign);
    // What the caller left in the employee's buffer stays there.
    kesdata::PRE.FullName = "Left by the caller";
    // A check and its union fringes are posted: shown, not changed.
    const bool posted = &c.file == &kesdata::PRTRANS_DECL || &c.file == &kesdata::PRUNTRAN_DECL;
    const std::string title = (posted ? "Viewing a " : "Changing a ") + mods::DisplayName(c.file) + " Record";
    auto steps = c.opens ? nlohmann::json::array({{{"expect_window", title}}, {{"press", "?Cancel"}}})
                         : nlohmann::json::array({{{"answer", {{"text", std::string("User ") + c.user + c.refusal},
                                                               {"button", "default"}}}}});
    EXPECT_EQ(runProcedure(c.exportName, 2, steps), "ok");
    EXPECT_EQ(kesdata::GLOBALRESPONSE, 2);
    if (&c.file != &kesdata::PREMP_DECL) EXPECT_EQ(kesdata::PRE.FullName.clip(), "Left by the caller");
    fm.Close();
  }
}

// What a form showed: the fields of its entries, by the window's title.
class FormWatcher : public rt::ScriptedOperator {
 public:
  std::map<std::string, std::set<std::string>> shown;
  void act(rt::Window& w) override {
    if (!shown.contains(w.title)) {
      std::set<std::string>& fields = shown[w.title];
      for (const auto& c : w.controls())
        if (c->kind() == rt::ControlKind::Entry) fields.insert(c->equate().substr(c->equate().find(':') + 1));
    }
    rt::ScriptedOperator::act(w);
  }
};

// Whether a number field of a payroll file is no payroll amount, as the views show it to every user:
// hours, exemption counts, pay periods and accrual intervals, charge rates (what a job is billed), the
// additional withholdings the employee asked for, a deduction's number, and every field of the company's
// payroll set-up tables, which hold no employee's pay.
bool noPayrollAmount(std::string_view file, std::string_view field) {
  static const std::set<std::string_view> setupTables = {"PRSTATE", "PRDED", "PRFRINGE", "PRUNHD", "PRUNTABL", "PRTIMHD"};
  static const std::set<std::pair<std::string_view, std::string_view>> named = {
      {"PREMP", "FedExempt"},      {"PREMP", "StateExempt"},       {"PREMP", "PayPeriods"},   {"PREMP", "ChargeRate"},
      {"PREMP", "ChargeRate2"},    {"PREMP", "ChargeRate3"},       {"PREMP", "AdditionalFederal"},
      {"PREMP", "VacIntervals"},   {"PREMP", "SickIntervals"},     {"PREMP", "PenIntervals"}, {"PRPRIORD", "DedNumber"}};
  return setupTables.contains(file) || field.find("Hours") != std::string_view::npos || named.contains({file, field});
}

// Every export that opens or lists an employee's or a payroll record, as the sample's three users: ADM
// (every right), PAY (the payroll-amounts right, byte 287, not the executive one, byte 288) and VEW
// (neither). A form shows a user without the amounts right no payroll amount (every number it shows is
// one the views show to every user) and shows the others every field; no form shows a voucher password;
// an executive's record is opened only with the executive right; the employee browse lists an executive
// only with that right.
TEST_F(ModuleBrowseTest, EveryPayrollExportKeepsEachUsersRights) {
  struct User {
    const char* id;
    bool amounts, executives;
  };
  const User users[] = {{"ADM", true, true}, {"PAY", true, false}, {"VEW", false, false}};
  // The files whose records are an employee's (the employees' right guards them; VEW has it not), and the
  // payroll setup tables (the payroll setup right guards them; VEW has it not either).
  const std::set<std::string> employeesRecords = {"PREMP", "PRTRANS", "PRPRIOR", "PRPRIORS", "PRPRIORL",
                                                  "PRPRIORD", "PRUNTRAN", "PRTIMHD"};
  const std::set<std::string> payrollSetupTables = {"PRSTATE", "PRDED", "PRFRINGE", "PRUNHD", "PRUNTABL"};
  const char* forms[] = {"OVVIEWEMP@F",     "UPDATEPREMP@F",     "OVVIEWPRTRANS@F",   "UPDATEPRPRIOR@F",
                         "UPDATEPRPRIORS@F", "UPDATEPRPRIORL@F", "UPDATEPRPRIORD@F",  "UPDATEPRUNTRAN@F",
                         "UPDATEPRTIMHD@F",  "UPDATEPRSTATE@F",  "UPDATEPRDED@F",     "UPDATEPRFRINGE@F",
                         "UPDATEPRUNHD@F",   "UPDATEPRUNTABL@F"};
  const std::map<std::string, std::string> fileOf = {
      {"OVVIEWEMP@F", "PREMP"},       {"UPDATEPREMP@F", "PREMP"},       {"OVVIEWPRTRANS@F", "PRTRANS"},
      {"UPDATEPRPRIOR@F", "PRPRIOR"}, {"UPDATEPRPRIORS@F", "PRPRIORS"}, {"UPDATEPRPRIORL@F", "PRPRIORL"},
      {"UPDATEPRPRIORD@F", "PRPRIORD"}, {"UPDATEPRUNTRAN@F", "PRUNTRAN"}, {"UPDATEPRTIMHD@F", "PRTIMHD"},
      {"UPDATEPRSTATE@F", "PRSTATE"}, {"UPDATEPRDED@F", "PRDED"},       {"UPDATEPRFRINGE@F", "PRFRINGE"},
      {"UPDATEPRUNHD@F", "PRUNHD"},   {"UPDATEPRUNTABL@F", "PRUNTABL"}};
  int executivesRecords = 0;
  for (const char* form : forms) {
    const rt::FileDecl& file = *kesdata::findFile(fileOf.at(form));
    // The file's first record of an employee who is no executive, and its first of an executive.
    std::optional<rt::Position> ordinary, executives;
    {
      kesdata::USERID = "ADM";
      abc::FileManager& fm = abc::access(file);
      fm.Open();
      rt::SET(file.primaryKey());
      for (rt::NEXT(file); rt::ErrorCode() == 0 && !(ordinary && executives); rt::NEXT(file)) {
        auto& slot = kesdata::belongsToExecutive(file) ? executives : ordinary;
        if (!slot) slot = rt::POSITION(file);
      }
      rt::clearError();
      fm.Close();
    }
    ASSERT_TRUE(ordinary.has_value()) << form << ": the sample has no record of " << file.label;
    for (const User& u : users) {
      SCOPED_TRACE(std::string(u.id) + " " + form);
      kesdata::USERID = u.id;
      for (const bool executive : {false, true}) {
        const auto& position = executive ? executives : ordinary;
        if (!position) continue;
        abc::FileManager& fm = abc::access(file);
        fm.Open();
        rt::RESET(file.primaryKey(), *position);
        rt::NEXT(file);
        ASSERT_EQ(rt::ErrorCode(), 0);
        auto watcher = std::make_shared<FormWatcher>();
        const bool employeesRight = std::string(u.id) != "VEW" || !employeesRecords.contains(std::string(file.label));
        const bool setupRight = std::string(u.id) != "VEW" || !payrollSetupTables.contains(std::string(file.label));
        const bool opens = employeesRight && setupRight && (!executive || u.executives);
        if (opens) {
          watcher->press("?Cancel");
        } else if (!setupRight) {
          watcher->answer("This user does not have a sufficient access level to work with these setup options.", "default");
        } else if (!employeesRight) {
          watcher->answer("User " + std::string(u.id) + " is not allowed to view Employee Records.", "default");
        } else {
          watcher->answer("User " + std::string(u.id) + " is not allowed to view this Executive Employee.", "default");
          ++executivesRecords;
        }
        {
          rt::OperatorScope inForce(watcher);
          kesdata::GLOBALREQUEST = 6;
          rt::findExport(form)->procedure();
          watcher->finish();
        }
        fm.Close();
        EXPECT_EQ(watcher->shown.size(), opens ? 1u : 0u);
        if (!opens) {
          EXPECT_EQ(kesdata::GLOBALRESPONSE, 2);
          continue;
        }
        const std::set<std::string>& shown = watcher->shown.begin()->second;
        for (const rt::FieldInfo& f : file.layout.fields()) {
          if (f.dims != 0) continue;
          const std::string name(f.name);
          const bool number = f.type == rt::TypeCode::DECIMAL || f.type == rt::TypeCode::REAL || f.type == rt::TypeCode::SREAL;
          const bool expected = name != "VoucherPassword" && (u.amounts || !number || noPayrollAmount(file.label, name));
          EXPECT_EQ(shown.contains(name), expected) << file.label << ":" << name;
        }
      }
    }
  }
  EXPECT_GT(executivesRecords, 5) << "the sample's executive has records in most payroll files";

  // The employee browse (the view limits' employee lookup, the direct-deposit settings): the executive
  // (employee 1) is listed, and can be chosen, only with the executive right.
  abc::FileManager& employees = abc::access(kesdata::PREMP_DECL);
  employees.Open();
  const long long all = rt::RECORDS(kesdata::PREMP_DECL);
  employees.Close();
  for (const User& u : users) {
    SCOPED_TRACE(u.id);
    kesdata::USERID = u.id;
    const long long listed = u.executives ? all : all - 1;
    rt::CLEAR(kesdata::PREMP_DECL);
    EXPECT_EQ(runProcedure("BROWSEPREMP@F", 4, nlohmann::json::array({{{"expect", {{"control", "?Browse:1"}, {"rows", listed}}}},
                                                                       {{"select", "?Browse:1"}, {"row", 1}},
                                                                       {{"press", "?Select"}}})),
              "ok");
    EXPECT_EQ(kesdata::GLOBALRESPONSE, 1);
    EXPECT_EQ(kesdata::PRE.EmployeeID, u.executives ? 1 : 2);
  }
}

}  // namespace
