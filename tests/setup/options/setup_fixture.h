// A company for the setup windows' tests: the setup exports registered, the activity log read back, the
// chart-of-accounts browse replaced by one that answers as the test says.
#pragma once
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/options/setup_hub.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/files/userlog.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "tests/support/company.h"
#include "tests/support/replaced_export.h"
#include "tests/support/fixture_writes.h"

namespace setup_test {

struct LogRow {
  std::string user, action, detail;
};

// Every USERLOG row in file order.
inline std::vector<LogRow> logRows() {
  std::vector<LogRow> rows;
  const rt::FileDecl& f = kesdata::USERLOG_DECL;
  const bool opened = !rt::isOpen(f);
  if (opened) rt::OPEN(f);
  rt::SET(f);
  for (rt::NEXT(f); rt::ErrorCode() == 0; rt::NEXT(f))
    rows.push_back({kesdata::ULG.User.clip(), kesdata::ULG.Action.clip(), kesdata::ULG.Detail.clip()});
  if (opened) rt::CLOSE(f);
  return rows;
}

// Adds a SYSTEMS record with this company name.
inline void addSystems(std::string_view company) {
  const bool opened = !rt::isOpen(kesdata::SYSTEMS_DECL);
  if (opened) rt::OPEN(kesdata::SYSTEMS_DECL);
  rt::CLEAR(kesdata::SYSTEMS_DECL);
  kesdata::SYS.CompanyName = company;
  rt::AUTOINC(kesdata::SYSTEMS_DECL);
  support::ADD(kesdata::SYSTEMS_DECL);
  if (opened) rt::CLOSE(kesdata::SYSTEMS_DECL);
}

// The SYSTEMS records in file order.
inline std::vector<kesdata::SYSTEMS_Record> systemsRecords() {
  std::vector<kesdata::SYSTEMS_Record> rows;
  const rt::FileDecl& f = kesdata::SYSTEMS_DECL;
  const bool opened = !rt::isOpen(f);
  if (opened) rt::OPEN(f);
  rt::SET(f);
  for (rt::NEXT(f); rt::ErrorCode() == 0; rt::NEXT(f)) rows.push_back(kesdata::SYS);
  if (opened) rt::CLOSE(f);
  return rows;
}

// Changes the first company record as stored.
inline void changeSystems(const std::function<void(kesdata::SYSTEMS_Record&)>& edit) {
  const bool opened = !rt::isOpen(kesdata::SYSTEMS_DECL);
  if (opened) rt::OPEN(kesdata::SYSTEMS_DECL);
  rt::SET(kesdata::SYSTEMS_DECL);
  rt::NEXT(kesdata::SYSTEMS_DECL);
  edit(kesdata::SYS);
  support::PUT(kesdata::SYSTEMS_DECL);
  if (opened) rt::CLOSE(kesdata::SYSTEMS_DECL);
}

inline void addAccount(std::string_view number) {
  const bool opened = !rt::isOpen(kesdata::GLMASTER_DECL);
  if (opened) rt::OPEN(kesdata::GLMASTER_DECL);
  rt::CLEAR(kesdata::GLMASTER_DECL);
  kesdata::GLM.AccountNumber = number;
  support::ADD(kesdata::GLMASTER_DECL);
  if (opened) rt::CLOSE(kesdata::GLMASTER_DECL);
}

// Rewrites of the file's records that meet `when` (an SQL condition on NEW) fail while this lives: the file
// is held open on this thread's connection, where the failing trigger lives.
class InjectedUpdateFailure {
 public:
  InjectedUpdateFailure(const rt::FileDecl& file, const std::string& when) : file_(file) {
    rt::OPEN(file_);
    const std::string sql = "CREATE TEMP TRIGGER injected_update_failure BEFORE UPDATE ON main." +
                            std::string(file_.label) + " WHEN " + when +
                            " BEGIN SELECT RAISE(ABORT, 'injected write failure'); END";
    created = sqlite3_exec(rt::threadConnection(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~InjectedUpdateFailure() {
    sqlite3_exec(rt::threadConnection(), "DROP TRIGGER temp.injected_update_failure", nullptr, nullptr, nullptr);
    rt::CLOSE(file_);
  }
  InjectedUpdateFailure(const InjectedUpdateFailure&) = delete;
  InjectedUpdateFailure& operator=(const InjectedUpdateFailure&) = delete;
  bool created = false;

 private:
  const rt::FileDecl& file_;
};

// BROWSEGLMASTER@F replaced for a test: records what it was called with and answers as `choose` says
// (an account, or "" for a cancelled choice); the real one is put back at the end.
class ChartOfAccounts {
 public:
  explicit ChartOfAccounts(std::function<std::string()> choose) {
    if (const rt::ExportInfo* e = rt::findExport(kName)) saved_ = *e;
    rt::unregisterExport(kName);
    rt::registerExport(kName, [this, choose] {
      calls.push_back({abc::GLOBALREQUEST, kesdata::GLM.AccountNumber.clip()});
      abc::GLOBALREQUEST = 0;
      const std::string chosen = choose();
      if (chosen.empty()) {
        abc::GLOBALRESPONSE = abc::RequestCancelled;
      } else {
        kesdata::GLM.AccountNumber = chosen;
        abc::GLOBALRESPONSE = abc::RequestCompleted;
      }
    });
  }
  ~ChartOfAccounts() {
    rt::unregisterExport(kName);
    if (saved_.procedure) rt::registerExport(saved_.name, saved_.procedure, saved_.summary);
  }
  struct Call {
    int request;
    std::string typed;
  };
  std::vector<Call> calls;

 private:
  static constexpr const char* kName = "BROWSEGLMASTER@F";
  rt::ExportInfo saved_;
};

using support::ReplacedExport;

class SetupTest : public support::CompanyTest {
 protected:
  explicit SetupTest(std::string_view purpose, kesdata::CompanyOptions companyOptions = {})
      : support::CompanyTest(purpose, companyOptions) {}
  void SetUp() override {
    support::CompanyTest::SetUp();
    kesm2::registerSetupExports();
    addSetupUser();
  }
  // The user the windows run for: ADM, with the setup and the payroll setup rights, which a setup window
  // opened by its export asks for (a side window that a window opens by its export, too, when the test
  // opens the window itself rather than by its export). The sample company has its own ADM, with every right.
  virtual void addSetupUser() {
    if (options.sample) kesdata::USERID = "ADM";
    else addUser("ADM", "Ada", "Admin", [] { giveSetupRights(); });
  }
  static void giveSetupRights() {
    for (std::string_view right : {kesm2::kSetupRightField, kesm2::kPayrollSetupRightField})
      rt::FieldRef(*kesdata::USERFILE_DECL.layout.find(right), kesdata::USERFILE_DECL.buffer()).setNumber(1);
  }
};

}  // namespace setup_test
