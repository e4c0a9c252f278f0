// A temporary copy of the sample company for the view library's tests, with the thread's scripted operator
// and settings object.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kesm2/colvane/library/catalogue_loader.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "kesm2/colvane/library/view_report_standin.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/classlib/window/iniclass.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/scripted.h"

namespace browsetest {

// The catalogue's view of the company for a test program, which does not link the data library's own
// binding: no captions, no deductions, the globals as they are.
class GlobalsOnlyCatalogue : public kesm2::CatalogueDataSet {
 public:
  std::string openUserDef() override { return ""; }
  std::string useFile(std::string_view) override { return ""; }
  std::string closeUserDef() override { return ""; }
  std::optional<std::array<std::string, 15>> captions(std::string_view) override { return std::nullopt; }
  AccrualTitles accrualTitles() override { return {}; }
  std::vector<kesm2::CatalogueDeduction> deductions() override { return {}; }
  std::string global(std::string_view name) override {
    rt::FieldRef g = kesdata::findGlobal(name);
    return g.valid() ? g.text() : std::string();
  }
};

class SampleCompany : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kesm2-colvane-browse-XXXXXX";
    dir = mkdtemp(pattern);
    kesdata::createCompany(dir + "/co", {.sample = true});
    kesdata::USERID = "ADM";
    kesdata::GENERIC = 0;
    kesdata::REPORTFILTER = "";
    kesdata::PRESERVEWINDOWLOCATIONS = 0;
    ini.Init(dir + "/settings.ini");
    abc::SetGlobalINIClass(&ini);
    abc::SetGlobalErrorClass(nullptr);
    kesm2::rw().initialise();
    if (!kesm2::catalogueEnvironment().openDataSet)
      kesm2::catalogueEnvironment().openDataSet = [] { return std::make_unique<GlobalsOnlyCatalogue>(); };
    kesm2::clearViewReportLog();
    kesm2::setViewReportDefinition({});
    rt::clearFeedback();
    op = std::make_shared<rt::ScriptedOperator>();
    scope = std::make_unique<rt::OperatorScope>(op);
  }
  void TearDown() override {
    scope.reset();
    // A test that failed inside a window leaves its files counted open on this thread: close them all.
    for (abc::FileManager* fm : abc::threadFileManagers())
      while (fm->Opened()) fm->Close();
    kesm2::setViewReportDefinition({});
    abc::SetGlobalINIClass(nullptr);
    kesdata::closeCompany();
    std::filesystem::remove_all(dir);
  }

  long long count(const kesdata::FileDecl& file) {
    bool opened = !rt::isOpen(file);
    if (opened) rt::OPEN(file);
    long long n = rt::RECORDS(file);
    if (opened) rt::CLOSE(file);
    return n;
  }

  // The ReportID of the first view with this title (0 when none).
  rt::ULong viewId(const std::string& title) {
    rt::OPEN(kesdata::CRHEADER_DECL);
    rt::ULong id = 0;
    rt::SET(kesdata::CRHEADER_DECL);
    for (;;) {
      rt::NEXT(kesdata::CRHEADER_DECL);
      if (rt::ErrorCode()) break;
      if (kesdata::CRH.ReportTitle == title) {
        id = kesdata::CRH.ReportID;
        break;
      }
    }
    rt::CLOSE(kesdata::CRHEADER_DECL);
    return id;
  }

  // Rows of a child file that belong to a view.
  long long children(const kesdata::FileDecl& file, rt::ULong reportID) {
    rt::OPEN(file);
    long long n = 0;
    rt::SET(file);
    rt::FieldRef id(*file.layout.find("ReportID"), file.buffer());
    for (;;) {
      rt::NEXT(file);
      if (rt::ErrorCode()) break;
      if (id.number() == rt::Decimal(static_cast<long long>(reportID))) ++n;
    }
    rt::CLOSE(file);
    return n;
  }

  std::string dir;
  abc::INIClass ini;
  std::shared_ptr<rt::ScriptedOperator> op;
  std::unique_ptr<rt::OperatorScope> scope;
};

}  // namespace browsetest
