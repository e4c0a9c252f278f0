// A small company for the project documents' tests: two jobs, a cost line, a vendor, a customer and the
// user "ADM" (Ann Lee), with the thread's scripted operator and a fixed clock.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kesm2/projectdocs/pick_lists.h"
#include "kesm2/projectdocs/print_rfi.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesgl.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/scripted.h"
#include "tests/support/company.h"

namespace projectdocstest {

inline constexpr rt::Date kToday = 80066;  // 15 March 2020
inline constexpr rt::Time kNow = 4500001;  // 12:30

class ProjectDocuments : public support::CompanyTest {
 protected:
  ProjectDocuments() : CompanyTest("projectdocs") {}

  void SetUp() override {
    CompanyTest::SetUp();
    kesdata::COMPANYNAME = "Kestrin Builders";
    rt::setTestClock(kToday, kNow);
    for (kesm2::NameList* l : {&kesm2::InspectorQueue(), &kesm2::UserNameQueue(), &kesm2::ContactQueue()}) l->clear();
    mods::clearEntityLookups();
    addUser("ADM", "Ann", "Lee");
    add(kesdata::JCHEADER_DECL, [] {
      kesdata::JCH.JobID = "100";
      kesdata::JCH.JobName = "Main Street";
    });
    add(kesdata::JCHEADER_DECL, [] {
      kesdata::JCH.JobID = "200";
      kesdata::JCH.JobName = "Harbour Wall";
    });
    add(kesdata::JCCOST_DECL, [] {
      kesdata::JCC.RecordID = "100       01-100";
      kesdata::JCC.JobID = "100";
      kesdata::JCC.EntryMask = "01-100";
      kesdata::JCC.CostType = "L";
    });
    add(kesdata::APVENDOR_DECL, [] {
      kesdata::APV.VendorID = 12;
      kesdata::APV.VendorName = "Acme Supply";
    });
    add(kesdata::ARCUST_DECL, [] {
      kesdata::ARC.CustomerID = 345;
      kesdata::ARC.CustomerName = "Harbour Trust";
    });
    putOperatorInForce();
  }

  void TearDown() override {
    rt::clearTestClock();
    CompanyTest::TearDown();
  }

 public:
  // Adds one record to a file: `fill` sets the fields of the cleared buffer.
  static void add(const rt::FileDecl& file, const std::function<void()>& fill) { support::addRecord(file, fill); }

  // Every record of a file in file order, as `show` renders the buffer.
  static std::vector<std::string> rows(const rt::FileDecl& file, const std::function<std::string()>& show) {
    return support::fileRows(file, show);
  }

 protected:
  // Runs a procedure with a request; answers GLOBALRESPONSE. Every scripted step must be used.
  int run(void (*procedure)(), int request = 0) {
    kesdata::GLOBALREQUEST = static_cast<rt::Byte>(request);
    procedure();
    op->finish();
    return kesdata::GLOBALRESPONSE;
  }

  // The texts of the messages shown so far.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& d : op->dialogs())
      if (d.request.kind == rt::DialogKind::Message) out.push_back(d.request.text);
    return out;
  }

  // Every RFI print the test runs, as it ended.
  kesm2::RFIPrintRecorder rfiPrints;
};

}  // namespace projectdocstest
