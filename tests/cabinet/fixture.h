// A small company for the file cabinet's tests: the user "ADM" (Ann Lee) with every right, the INI folder
// and the application-data folder inside the test's folder, documents opened by a program that does
// nothing, the scripted operator in force and a fixed clock.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kesm2/cabinet/settings.h"
#include "kesm2/cabinet/viewed_documents.h"
#include "kesm2/frame/run_program.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/store/statements.h"
#include "tests/cabinet/watcher.h"
#include "tests/support/company.h"
#include "tests/support/files.h"
#include "tests/support/fixture_writes.h"

namespace cabinettest {

inline constexpr rt::Date kToday = 80066;  // 15 March 2020
inline constexpr rt::Time kNow = 4500001;  // 12:30

// Adds one record to a file: `fill` sets the fields of the cleared buffer.
inline void add(const rt::FileDecl& file, const std::function<void()>& fill) { support::addRecord(file, fill); }

// Every record of a file in file order, as `show` renders the buffer.
inline std::vector<std::string> rows(const rt::FileDecl& file, const std::function<std::string()>& show) {
  return support::fileRows(file, show);
}

class Cabinet : public support::CompanyTest {
 protected:
  Cabinet() : CompanyTest("cabinet") {}

  void SetUp() override {
    CompanyTest::SetUp();
    kesdata::INIPATH = dir;
    kesdata::APPDATAFOLDER = dir + "/appdata";
    kesdata::JOBFIELD = "";
    std::filesystem::create_directories(dir + "/appdata");
    rt::setTestClock(kToday, kNow);
    kesm2::setDocumentOpener("true");
    kesm2::cabinet::clearViewedDocuments();
    kesm2::cabinet::setCabinetSettings({});
    addUser("ADM", "Ann", "Lee", [] { kesdata::USR.UserName = "Ann Lee, Bookkeeper"; });
    putOperatorInForce();
  }

  void TearDown() override {
    kesm2::cabinet::clearViewedDocuments();
    kesm2::setDocumentOpener("");
    rt::clearTestClock();
    CompanyTest::TearDown();
  }

  // The small company of the window's tests: vendor 125 "Ace Supply" with its posted invoice INV-77 (a
  // document), a document of its own ("W-9", w9.pdf) and a note by a user missing from USERFILE; employee
  // 7 "Bo Lee" with a document of his timesheet of 13 March 2020; ledger account 1000 "Cash" with a
  // document. Documents and the note are dated today.
  static void smallCompany() {
    add(kesdata::APVENDOR_DECL, [] {
      kesdata::APV.VendorID = 125;
      kesdata::APV.VendorName = "Ace Supply";
      kesdata::APV.Active = 1;
    });
    add(kesdata::APINV_DECL, [] {
      kesdata::API.InvoiceID = 9;
      kesdata::API.VendorID = 125;
      kesdata::API.InvoiceNo = "INV-77";
    });
    add(kesdata::PREMP_DECL, [] {
      kesdata::PRE.EmployeeID = 7;
      kesdata::PRE.FirstName = "Bo";
      kesdata::PRE.LastName = "Lee";
      kesdata::PRE.Status = 1;
    });
    add(kesdata::PRTIMHD_DECL, [] {
      kesdata::PRTH.TimesheetID = 31;
      kesdata::PRTH.EmployeeID = 7;
      kesdata::PRTH.WeekEnding = 80064;  // 13 March 2020
    });
    add(kesdata::GLMASTER_DECL, [] {
      kesdata::GLM.AccountNumber = "1000";
      kesdata::GLM.Description = "Cash";
    });
    image(1, "APInv", 9, "", "INV77.PDF", "C:\\docs\\inv77.pdf", "PDF");
    image(2, "APVendor", 125, "", "W-9", "w9.pdf", "PDF");
    image(3, "PRTimHd", 31, "", "", "ts.txt", "TXT");
    image(8, "GLMaster", 0, "1000", "", "bank.pdf", "PDF");
    add(kesdata::NOTES_DECL, [] {
      kesdata::NOTE.RecordID = 1;
      kesdata::NOTE.VendorID = 125;
      kesdata::NOTE.UserID = "ZZZ";
      kesdata::NOTE.Heading = "Call";
      kesdata::NOTE.Date = kToday;
      kesdata::NOTE.Note = "Called about the W-9.";
    });
  }

  // Makes a watcher the operator in force (`op` is then the watcher too).
  std::shared_ptr<Watcher> watchWindows() {
    auto watcher = std::make_shared<Watcher>();
    scope.reset();
    op = watcher;
    scope = std::make_unique<rt::OperatorScope>(op);
    return watcher;
  }

  // Marks an employee on file an executive (any flag but 0) or not (0).
  static void setExecutive(rt::UShort employeeId, rt::Byte flag) {
    rt::OPEN(kesdata::PREMP_DECL);
    rt::CLEAR(kesdata::PREMP_DECL);
    kesdata::PRE.EmployeeID = employeeId;
    rt::GET(kesdata::PRE_Key::KeyEmployeeID);
    kesdata::PRE.Executive = flag;
    support::PUT(kesdata::PREMP_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
    rt::CLOSE(kesdata::PREMP_DECL);
  }

  // Gives ADM every right, or sets one right field ("Right288") of ADM's row.
  static void allRights() { setRights("", "1"); }
  static void right(const char* name, const char* value) { setRights(name, value); }
  // An IMAGES row of an owner (or of a transaction), dated today.
  static void image(rt::ULong id, const char* type, rt::ULong number, const std::string& text,
                    const std::string& caption = "", const std::string& fileName = "", const char* docType = "") {
    add(kesdata::IMAGES_DECL, [&] {
      kesdata::IMG.RecordID = static_cast<rt::Long>(id);
      kesdata::IMG.Type = type;
      kesdata::IMG.NumericID = number;
      kesdata::IMG.StringID = text;
      kesdata::IMG.Caption = caption;
      kesdata::IMG.FileName = fileName;
      kesdata::IMG.DocType = docType;
      kesdata::IMG.FileDate = kToday;
    });
  }

  // A file in the test's folder with these bytes; answers its path.
  std::string file(const std::string& name, std::string_view bytes) {
    const std::filesystem::path p = std::filesystem::path(dir) / name;
    std::filesystem::create_directories(p.parent_path());
    support::writeFile(p, bytes);
    return p.string();
  }

 private:
  static void setRights(const char* name, const char* value);
};

inline void Cabinet::setRights(const char* name, const char* value) {
  rt::OPEN(kesdata::USERFILE_DECL);
  rt::CLEAR(kesdata::USERFILE_DECL);
  kesdata::USR.UserID = "ADM";
  rt::GET(kesdata::USR_Key::KeyUserID);
  ASSERT_EQ(rt::ErrorCode(), 0);
  for (int i = 0; i < static_cast<int>(kesdata::USERFILE_DECL.layout.fields().size()); ++i) {
    const std::string_view field = kesdata::USERFILE_DECL.field(i).name;
    if (*name ? field == name : field.substr(0, 5) == "Right") kesdata::USERFILE_DECL.fieldRef(i).setText(value);
  }
  support::PUT(kesdata::USERFILE_DECL);
  rt::CLOSE(kesdata::USERFILE_DECL);
}

}  // namespace cabinettest
