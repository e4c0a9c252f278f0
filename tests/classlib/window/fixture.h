// A small temporary company data set for the window class library's tests: jobs, views with their
// columns, a settings file, and the thread's scripted operator.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/window/globals.h"
#include "platform/classlib/window/iniclass.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/scripted.h"

namespace fixture {

// Job i (1-based): ID "J" + three digits, name from a fixed list so that name order differs from ID order.
inline std::string jobId(int i) {
  std::string n = std::to_string(i);
  // Pads to three digits, so 7 gives "J007" and 42 gives "J042". Keep i at 999 or below: with four
  // digits the unsigned subtraction wraps and the string constructor throws.
  return "J" + std::string(3 - n.size(), '0') + n;
}
inline std::string jobName(int i) {
  static const char* names[] = {"Oak Street", "bayview Mall", "Cedar Court", "Dover Plaza", "alder Lane"};
  // The five names repeat and the number keeps them apart: job 1 is "Oak Street 1", job 6 "Oak
  // Street 6". i starts at 1, since 0 would index before the list.
  return std::string(names[(i - 1) % 5]) + " " + std::to_string(i);
}

class CompanyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/kesm2-classlib-window-XXXXXX";
    dir = mkdtemp(pattern);
    kesdata::createCompany(dir + "/co");
    // These globals outlast a single test, so a request or response left by an earlier one is
    // cleared here.
    kesdata::GLOBALREQUEST = 0;
    kesdata::GLOBALRESPONSE = 0;
    kesdata::PRESERVEWINDOWLOCATIONS = 0;
    ini.Init(dir + "/settings.ini");
    abc::SetGlobalINIClass(&ini);
    abc::SetGlobalErrorClass(nullptr);
    abc::ErrorsInForce().SetProcedureName();
    op = std::make_shared<rt::ScriptedOperator>();
    scope = std::make_unique<rt::OperatorScope>(op);
  }
  void TearDown() override {
    scope.reset();
    // The global points at this fixture's own ini member, so it is unhooked before the fixture is
    // destroyed.
    abc::SetGlobalINIClass(nullptr);
    abc::SetGlobalErrorClass(nullptr);
    // The company is closed before the directory that holds it is removed.
    kesdata::closeCompany();
    std::filesystem::remove_all(dir);
  }

  void addJobs(int count, int active = 1) {
    abc::FileManager& fm = abc::access("JCHEADER");
    // A failed ASSERT returns from this helper only; the calling test carries on unless it checks
    // for the failure.
    ASSERT_EQ(fm.Open(), abc::LevelBenign);
    for (int i = 1; i <= count; ++i) {
      rt::CLEAR(kesdata::JCHEADER_DECL);
      kesdata::JCH.JobID = jobId(i);
      kesdata::JCH.JobName = jobName(i);
      // Every third job gets 0 whatever the caller passes: with a count of 7, jobs 3 and 6 get 0
      // and the rest get `active`.
      kesdata::JCH.Active = static_cast<rt::Byte>(i % 3 == 0 ? 0 : active);
      ASSERT_EQ(fm.Insert(), abc::LevelBenign) << i;
    }
    fm.Close();
  }

  // A view with `columns` CRDETAIL rows; answers its ReportID.
  unsigned addView(const std::string& title, int columns) {
    abc::FileManager& h = abc::access("CRHEADER");
    abc::FileManager& d = abc::access("CRDETAIL");
    h.Open();
    d.Open();
    rt::CLEAR(kesdata::CRHEADER_DECL);
    kesdata::CRH.ReportType = "Job Listing";
    kesdata::CRH.ReportTitle = title;
    EXPECT_EQ(h.Insert(), abc::LevelBenign);
    // Nothing here sets ReportID, so this is the value the insert left in the buffer; the column
    // rows below are tied to the view by it.
    unsigned id = kesdata::CRH.ReportID;
    for (int i = 0; i < columns; ++i) {
      rt::CLEAR(kesdata::CRDETAIL_DECL);
      kesdata::CRD.ReportID = id;
      kesdata::CRD.ColumnName = "Column " + std::to_string(i);
      EXPECT_EQ(d.Insert(), abc::LevelBenign);
    }
    d.Close();
    h.Close();
    return id;
  }

  long long count(const kesdata::FileDecl& file) {
    rt::OPEN(file);
    long long n = rt::RECORDS(file);
    rt::CLOSE(file);
    return n;
  }

  std::string dir;
  abc::INIClass ini;
  std::shared_ptr<rt::ScriptedOperator> op;
  std::unique_ptr<rt::OperatorScope> scope;
};

}  // namespace fixture
