// The direct-deposit settings: the names employees are listed under, the list (sorted, striped, only
// employees paid by direct deposit, an executive only for the executive right), adding an employee, the
// checking accounts and their bank form, the cash account with its description, and an employee's direct
// deposit cancelled writing nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <thread>

#include "kesm2/setup/options/direct_deposit_settings.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/files/glbank.h"
#include "platform/kesdata/files/premp.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/window/window.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace setup_test;

// A list's expected rows for an "expect" step.
nlohmann::json listRows(const std::vector<std::vector<std::string>>& rows) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& row : rows) out.push_back(row);
  return out;
}

TEST(DirectDepositName, ListedNames) {
  struct Case {
    const char *first, *middle, *last, *full, *listed;
  };
  const Case cases[] = {
      {"John", "Quincy", "Smith", "John Q. Smith", "Smith, John Quincy."},
      {"John", "", "Smith", "Dr. John Smith", "Smith, Dr. John "},
      {"John", "", "Smith", "John Smith", "Smith, John "},
      {"Ann", "Marie", "Lee", "Ann M. Lee", "Lee, Ann Marie."},
      {"Ann", "Marie", "Lee", "Ann Lee", "Lee, Ann "},
      {"Ann", "", "Lee", "Ann", "Lee, "},                     // no last name after the first character
      {"Lee", "", "Lee", "Lee Lee", "Lee, Lee "},             // searched from the second character on
  };
  for (const Case& c : cases)
    EXPECT_EQ(kesm2::directDepositName(c.first, c.middle, c.last, c.full), c.listed) << c.full;
}

class DirectDepositTest : public SetupTest {
 protected:
  DirectDepositTest() : SetupTest("direct-deposit") {}
  void SetUp() override {
    SetupTest::SetUp();
    addSystems("Acme");
  }
  // The user the window runs for holds the employees' right (byte 261) too: an employee's direct deposit
  // opens only for a user who may see employees.
  void addSetupUser() override {
    addUser("ADM", "Ada", "Admin", [] {
      giveSetupRights();
      kesdata::USR.Right261 = 1;
    });
  }
  static void addEmployee(rt::UShort id, const char* first, const char* middle, const char* last, const char* full,
                          bool directDeposit, bool executive = false) {
    rt::OPEN(kesdata::PREMP_DECL);
    rt::CLEAR(kesdata::PREMP_DECL);
    kesdata::PRE.EmployeeID = id;
    kesdata::PRE.FirstName = first;
    kesdata::PRE.Middle = middle;
    kesdata::PRE.LastName = last;
    kesdata::PRE.FullName = full;
    kesdata::PRE.DirectDeposit = directDeposit ? 1 : 0;
    kesdata::PRE.Executive = executive ? 1 : 0;
    support::ADD(kesdata::PREMP_DECL);
    rt::CLOSE(kesdata::PREMP_DECL);
  }
  // Another station (a thread of its own) renames the employee.
  static void renameElsewhere(rt::UShort id, const char* fullName) {
    std::thread([id, fullName] {
      rt::OPEN(kesdata::PREMP_DECL);
      kesdata::PRE.EmployeeID = id;
      rt::GET(kesdata::PRE_Key::KeyEmployeeID);
      kesdata::PRE.FullName = fullName;
      support::PUT(kesdata::PREMP_DECL);
      EXPECT_EQ(rt::ErrorCode(), 0);
      rt::CLOSE(kesdata::PREMP_DECL);
    }).join();
  }
  // Each employee's number and the revision every write of his record moves, as stored.
  std::vector<std::pair<int, long long>> employeeRevisions() const {
    std::vector<std::pair<int, long long>> out;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2((data + "/" + kesdata::kCompanyDatabase).c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT EmployeeID, \"_rev\" FROM PREMP ORDER BY EmployeeID", -1, &stmt, nullptr), SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) out.emplace_back(sqlite3_column_int(stmt, 0), sqlite3_column_int64(stmt, 1));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
  }
  static void addChartAccount(const char* number, const char* description, bool checking) {
    rt::OPEN(kesdata::GLMASTER_DECL);
    rt::CLEAR(kesdata::GLMASTER_DECL);
    kesdata::GLM.AccountNumber = number;
    kesdata::GLM.Description = description;
    kesdata::GLM.CheckingAccount = checking ? 1 : 0;
    support::ADD(kesdata::GLMASTER_DECL);
    rt::CLOSE(kesdata::GLMASTER_DECL);
  }
};

TEST_F(DirectDepositTest, EmptyListSelectsNothing) {
  addEmployee(1, "Al", "", "Able", "Al Able", false);
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Direct Deposit Setup").expect("?EmployeeList", {{"rows", nlohmann::json::array()}, {"selected", 0}})
        .close();
  }, [] { kesm2::UpdateDirectDepositSettings(); });
}

// Sorted by last, first and middle name, striped; "Add" lists an employee whose direct deposit was turned
// on and selects him, and leaves the list as it was for one left off.
TEST_F(DirectDepositTest, EmployeesListedAndAdded) {
  addEmployee(7, "John", "Quincy", "Smith", "John Q. Smith", true);
  addEmployee(3, "Bea", "", "Adams", "Bea Adams", true);
  addEmployee(5, "Cy", "", "Young", "Cy Young", false);
  addEmployee(9, "Al", "", "Zed", "Al Zed", false);
  rt::UShort chosen = 5;
  ReplacedExport employees("BROWSEPREMP@F", [&] {
    EXPECT_EQ(abc::GLOBALREQUEST, abc::SelectRecord);
    abc::GLOBALREQUEST = 0;
    kesdata::PRE.EmployeeID = chosen;
    abc::GLOBALRESPONSE = abc::RequestCompleted;
  });
  run([&](rt::ScriptedOperator& s) {
    s.expect("?EmployeeList", {{"rows", listRows({{"3", "Adams, Bea"}, {"7", "Smith, John Quincy."}})}, {"selected", 1}})
        .press("?INSERTEMPLOYEE").expectWindow("Direct Deposit").press("?OK")  // left off
        .expect("?EmployeeList", {{"rows", listRows({{"3", "Adams, Bea"}, {"7", "Smith, John Quincy."}})}});
    s.press("?INSERTEMPLOYEE").expectWindow("Direct Deposit").check("?PRE:DirectDeposit", true).press("?OK")
        .expect("?EmployeeList", {{"rows", listRows({{"3", "Adams, Bea"}, {"7", "Smith, John Quincy."}, {"5", "Young, Cy"}})},
                                  {"selected", 3}})
        .close();
  }, [] { kesm2::UpdateDirectDepositSettings(); });
  rt::OPEN(kesdata::PREMP_DECL);
  kesdata::PRE.EmployeeID = 5;
  rt::GET(kesdata::PRE_Key::KeyEmployeeID);
  EXPECT_EQ(kesdata::PRE.DirectDeposit, 1) << "the employee is rewritten at once, whatever the window does later";
  rt::CLOSE(kesdata::PREMP_DECL);
}

// An executive is listed, and his direct deposit opened, only for a user with the executive right. For a
// user without it every way to him is refused with the one refusal of the payroll rights and writes
// nothing: Add, when the employee browse answers with him, and Change or a double click on a listed
// employee who has been made an executive since the list was built.
TEST_F(DirectDepositTest, ExecutivesOnlyForTheExecutiveRight) {
  addEmployee(3, "Bea", "", "Adams", "Bea Adams", true);
  addEmployee(7, "John", "Quincy", "Smith", "John Q. Smith", true, true);
  addEmployee(9, "Al", "", "Zed", "Al Zed", true);
  // Both hold the payroll setup right, which the employee's direct-deposit window keeps.
  addUser("PAY", "Pat", "Payroll", [] {
    kesdata::USR.Right261 = 1;
    kesdata::USR.Right287 = 1;
    kesdata::USR.Right475 = 1;
  });
  addUser("EXE", "Eve", "Executive", [] {
    kesdata::USR.Right261 = 1;
    kesdata::USR.Right287 = 1;
    kesdata::USR.Right288 = 1;
    kesdata::USR.Right475 = 1;
  });
  const std::string refusal = "User PAY is not allowed to view this Executive Employee.";

  kesdata::USERID = "EXE";
  run([](rt::ScriptedOperator& s) {
    s.expect("?EmployeeList", {{"rows", listRows({{"3", "Adams, Bea"}, {"7", "Smith, John Quincy."}, {"9", "Zed, Al"}})}})
        .select("?EmployeeList", 2).press("?CHANGEEMPLOYEE").expectWindow("Direct Deposit").press("?Cancel").close();
  }, [] { kesm2::UpdateDirectDepositSettings(); });

  kesdata::USERID = "PAY";
  const auto before = employeeRevisions();
  int browsed = 0;
  ReplacedExport employees("BROWSEPREMP@F", [&] {
    if (++browsed == 1) {  // the browse answers with the executive
      kesdata::PRE.EmployeeID = 7;
      abc::GLOBALRESPONSE = abc::RequestCompleted;
      return;
    }
    // Meanwhile Zed is made an executive (the employee's own form, in another window of the suite).
    kesdata::PRE.EmployeeID = 9;
    rt::GET(kesdata::PRE_Key::KeyEmployeeID);
    kesdata::PRE.Executive = 1;
    support::PUT(kesdata::PREMP_DECL);
    EXPECT_EQ(rt::ErrorCode(), 0);
    abc::GLOBALRESPONSE = abc::RequestCancelled;
  });
  const auto op = run([&](rt::ScriptedOperator& s) {
    s.expect("?EmployeeList", {{"rows", listRows({{"3", "Adams, Bea"}, {"9", "Zed, Al"}})}})
        .press("?INSERTEMPLOYEE").answer(refusal, "default")
        .press("?INSERTEMPLOYEE")
        .selectText("?EmployeeList", "9").press("?CHANGEEMPLOYEE").answer(refusal, "default")
        .doubleClick("?EmployeeList", 2).answer(refusal, "default")
        .close();
  }, [] { kesm2::UpdateDirectDepositSettings(); });
  for (const rt::DialogRecord& d : op->dialogs()) EXPECT_EQ(d.request.caption, "Insufficient Access Level");
  auto after = employeeRevisions();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i)
    if (after[i].first != 9) EXPECT_EQ(after[i], before[i]) << "employee " << after[i].first << " was written";
}

// Only checking accounts are listed; their bank form opens to insert (the account handed over, cut to 10)
// without a bank row and to change it when there is one.
TEST_F(DirectDepositTest, BankDetailsOfCheckingAccounts) {
  addChartAccount("1000-00-001", "Operating Checking", true);
  addChartAccount("1100", "Savings", false);
  addChartAccount("1200", "Payroll Checking", true);
  rt::OPEN(kesdata::GLBANK_DECL);
  rt::CLEAR(kesdata::GLBANK_DECL);
  rt::AUTOINC(kesdata::GLBANK_DECL);
  kesdata::GLBK.AccountNumber = "1200";
  support::ADD(kesdata::GLBANK_DECL);
  const rt::ULong bankRow = kesdata::GLBK.RecordID;
  rt::CLOSE(kesdata::GLBANK_DECL);
  struct Call {
    int request;
    std::string job, account;
    rt::ULong row;
  };
  std::vector<Call> calls;
  ReplacedExport bank("UPDATEBANKINFO@F", [&] {
    calls.push_back({abc::GLOBALREQUEST, kesdata::JOBFIELD.clip(), kesdata::ACCOUNTFIELD.clip(), kesdata::GLBK.RecordID});
    abc::GLOBALREQUEST = 0;
  });
  run([](rt::ScriptedOperator& s) {
    s.expect("?AccountList", {{"rows", listRows({{"1000-00-001", "Operating Checking"}, {"1200", "Payroll Checking"}})}})
        .select("?AccountList", 1).press("?CHANGEACCOUNT").select("?AccountList", 2).press("?CHANGEACCOUNT").close();
  }, [] { kesm2::UpdateDirectDepositSettings(); });
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].request, abc::InsertRecord);
  EXPECT_EQ(calls[0].job, "G");
  EXPECT_EQ(calls[0].account, "1000-00-00");
  EXPECT_EQ(calls[0].row, 0u);
  EXPECT_EQ(calls[1].request, abc::ChangeRecord);
  EXPECT_EQ(calls[1].row, bankRow);
}

// The cash account shows its description; OK writes it, the close box does not.
TEST_F(DirectDepositTest, CashAccount) {
  addChartAccount("1000", "Operating Checking", true);
  run([](rt::ScriptedOperator& s) {
    s.set("?SYS:PRDDCash", "1000").expect("?ACCOUNTDESCRIPTION", {{"text", "Operating Checking"}}).close();
  }, [] { kesm2::UpdateDirectDepositSettings(); });
  EXPECT_EQ(systemsRecords().at(0).PRDDCash.clip(), "");
  run([](rt::ScriptedOperator& s) { s.set("?SYS:PRDDCash", "1000").press("?OK"); },
      [] { kesm2::UpdateDirectDepositSettings(); });
  EXPECT_EQ(systemsRecords().at(0).PRDDCash.clip(), "1000");
  run([](rt::ScriptedOperator& s) { s.expect("?ACCOUNTDESCRIPTION", {{"text", "Operating Checking"}}).close(); },
      [] { kesm2::UpdateDirectDepositSettings(); });
}

// An employee's direct deposit cancelled (its Cancel or its close box, after the box was changed) writes
// nothing: his row stays as stored, byte for byte and unrevised, and a change another station saved while
// the window was open stays.
TEST_F(DirectDepositTest, CancelledDirectDepositWritesNothing) {
  addEmployee(3, "Bea", "", "Adams", "Bea Adams", true);
  auto stored = [] {
    rt::OPEN(kesdata::PREMP_DECL);
    rt::CLEAR(kesdata::PREMP_DECL);
    kesdata::PRE.EmployeeID = 3;
    rt::GET(kesdata::PRE_Key::KeyEmployeeID);
    EXPECT_EQ(rt::ErrorCode(), 0);
    const auto row = kesdata::PRE;
    rt::CLOSE(kesdata::PREMP_DECL);
    return row;
  };
  const rt::ExportInfo* window = rt::findExport("UPDATEDIRECTDEPOSIT@F");
  ASSERT_NE(window, nullptr) << "the employee's direct-deposit window is not registered";
  const std::function<void()> directDeposit = window->procedure;
  struct Case {
    const char* name;
    bool closeBox;
    bool otherStation;  // another station renames him while the window is open
  };
  const Case cases[] = {{"Cancel", false, false}, {"close box", true, false}, {"Cancel after another station", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReplacedExport opened("UPDATEDIRECTDEPOSIT@F", [&] {
      if (c.otherStation) renameElsewhere(3, "Beatrice Adams");
      directDeposit();
    });
    const auto revisions = employeeRevisions();
    const auto before = stored();
    run([&](rt::ScriptedOperator& s) {
      s.select("?EmployeeList", 1).press("?CHANGEEMPLOYEE").expectWindow("Direct Deposit").check("?PRE:DirectDeposit", false);
      if (c.closeBox) s.close();
      else s.press("?Cancel");
      s.close();
    }, [] { kesm2::UpdateDirectDepositSettings(); });
    const auto after = stored();
    if (c.otherStation) {
      EXPECT_EQ(after.FullName.clip(), "Beatrice Adams") << "another station's change was overwritten";
    } else {
      EXPECT_EQ(employeeRevisions(), revisions) << "the employee's row was written";
      EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0) << "the employee's row changed";
    }
    EXPECT_EQ(after.DirectDeposit, 1);
  }
}

// Another station renames the employee while his direct deposit is open: the OK writes nothing and says so
// in the standard words, the direct-deposit window shows him again as he is on file with the user's change
// kept, and its OK saves both.
TEST_F(DirectDepositTest, AnEmployeeChangedMeanwhileIsShownAgainAndTheNextOkSavesBoth) {
  addEmployee(3, "Bea", "", "Adams", "Bea Adams", true);
  const rt::ExportInfo* window = rt::findExport("UPDATEDIRECTDEPOSIT@F");
  ASSERT_NE(window, nullptr);
  const std::function<void()> directDeposit = window->procedure;
  bool renamed = false;
  ReplacedExport opened("UPDATEDIRECTDEPOSIT@F", [&] {
    if (!renamed) renameElsewhere(3, "Beatrice Adams");
    renamed = true;
    directDeposit();
  });
  run([&](rt::ScriptedOperator& s) {
    s.select("?EmployeeList", 1).press("?CHANGEEMPLOYEE").expectWindow("Direct Deposit").check("?PRE:DirectDeposit", false)
        .press("?OK")
        .answer("This record was changed by another station. Those changes will now be displayed.", 1)
        .expectWindow("Direct Deposit")
        .expect("?PRE:FullName", {{"value", "Beatrice Adams"}})
        .expect("?PRE:DirectDeposit", {{"value", "0"}})
        .press("?OK")
        .close();
  }, [] { kesm2::UpdateDirectDepositSettings(); });
  rt::OPEN(kesdata::PREMP_DECL);
  kesdata::PRE.EmployeeID = 3;
  rt::GET(kesdata::PRE_Key::KeyEmployeeID);
  EXPECT_EQ(kesdata::PRE.FullName.clip(), "Beatrice Adams");
  EXPECT_EQ(kesdata::PRE.DirectDeposit, 0);
  rt::CLOSE(kesdata::PREMP_DECL);
}

}  // namespace
