// A temporary copy of the sample company for the view library's tests, with the thread's scripted operator
// and settings object.
#pragma once
#include <memory>
#include <string>

#include "kesm2/colvane/catalogue/catalogue_loader.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "tests/colvane/view_report_double/view_report_double.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/company.h"

namespace browsetest {

// The stored views of the sample company: three that show the view library's features and one for each
// other report type whose rows are built.
inline constexpr long long kSampleViews = 55;

// The catalogue's view of the company for a test program, which does not link the data library's own
// binding: no captions, no deductions, the globals as they are.
class GlobalsOnlyCatalogue : public kesm2::CatalogueDataSet {
 public:
  rt::Status openUserDef() override { return rt::Status::success(); }
  rt::Status useFile(std::string_view) override { return rt::Status::success(); }
  rt::Status closeUserDef() override { return rt::Status::success(); }
  std::optional<std::array<std::string, 15>> captions(std::string_view) override { return std::nullopt; }
  AccrualTitles accrualTitles() override { return {}; }
  std::vector<kesm2::CatalogueDeduction> deductions() override { return {}; }
  std::string global(std::string_view name) override {
    rt::FieldRef g = kesdata::findGlobal(name);
    return g.valid() ? g.text() : std::string();
  }
};

class SampleCompany : public support::CompanyTest {
 protected:
  SampleCompany() : support::CompanyTest("colvane-browse", {.sample = true}) {}
  void SetUp() override {
    support::CompanyTest::SetUp();
    kesdata::USERID = "ADM";
    useSettings();
    kesm2::rw().initialise();
    if (!kesm2::catalogueEnvironment().openDataSet)
      kesm2::catalogueEnvironment().openDataSet = [] { return std::make_unique<GlobalsOnlyCatalogue>(); };
    kesm2::clearViewReportLog();
    kesm2::setViewReportDefinition({});
    putOperatorInForce();
  }
  void TearDown() override {
    kesm2::setViewReportDefinition({});
    support::CompanyTest::TearDown();
  }

  kesm2::ViewReportDoubleInstalled viewReportDouble;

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
  long long children(const rt::FileDecl& file, rt::ULong reportID) {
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
};

}  // namespace browsetest
