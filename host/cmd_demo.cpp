// `kesm2 demo [DIR]`: the README's main job on a sample company: makes the sample company (when DIR holds
// none yet), then shows what it holds: the records of each data file, the report-writer views with their
// columns, and the field catalogue each view's report type offers.
#include <filesystem>
#include <iostream>

#include "host/command.h"
#include "host/sample_logo.h"
#include "kesm2/colvane/state/available_queue.h"
#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/catalogue/catalogue_loader.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace host {
namespace {

void showFiles() {
  std::cout << "\nData files:\n";
  for (const rt::FileDecl* f : kesdata::allFiles()) {
    rt::OPEN(*f);
    long long n = rt::RECORDS(*f);
    if (n > 0) std::cout << "  " << f->fileName << ": " << n << (n == 1 ? " record\n" : " records\n");
  }
}

void showViews() {
  using kesdata::CRH;
  using kesdata::CRD;
  std::cout << "\nReport-writer views:\n";
  std::vector<rt::ULong> ids;
  rt::Scan views(kesdata::CRHEADER_DECL);
  while (views.next()) ids.push_back(CRH.ReportID);
  if (views.failed()) std::cerr << views.message("Reading") << "\n";
  for (rt::ULong viewId : ids) {
    CRH.ReportID = viewId;
    rt::GET(kesdata::CRH_Key::KeyReportID);
    std::cout << "  #" << CRH.ReportID << " " << CRH.ReportType.clip() << ": \"" << CRH.ReportTitle.clip()
              << "\" by " << CRH.UserID.clip() << "\n";
    rt::ULong id = CRH.ReportID;
    CRD.ReportID = id;
    rt::Scan columns(kesdata::CRD_Key::KeyReportID, 1);
    while (columns.next())
      std::cout << "      column " << static_cast<int>(CRD.Order) << " \"" << CRD.ColumnName.clip() << "\" = "
                << CRD.FieldName.clip() << " " << CRD.Picture.clip() << (CRD.SortID.blank() ? "" : " sort " + CRD.SortID.clip())
                << "\n";
    if (columns.failed()) std::cerr << columns.message("Reading") << "\n";
    auto data = kesm2::catalogueEnvironment().openDataSet();
    auto inputs = kesm2::loadCatalogueInputs(*data, CRH.ReportType.clip(), [](const std::string& m) { std::cerr << m << "\n"; });
    kesm2::BuildAvailableQueue(CRH.ReportType.clip(), inputs);
    std::cout << "      the catalogue of " << CRH.ReportType.clip() << " offers " << kesm2::AvailableQueue.records()
              << " fields\n";
  }
}

// The sample's ledger transactions: enough to show the views over a ledger of some size.
constexpr long long kDemoScale = 2000;

int runDemo(const std::vector<std::string>& args) {
  if (args.size() > 1) throw UsageError{"too many arguments"};
  std::filesystem::path dir = args.empty() ? std::filesystem::path("kesm2-sample") : std::filesystem::path(args[0]);
  try {
    if (!std::filesystem::exists(dir / kesdata::kCompanyDatabase)) {
      kesdata::CompanyOptions options;
      options.sample = true;
      options.scale = kDemoScale;
      std::cout << "Making the sample company in " << dir.string() << " (as kesm2 company create "
                << dir.string() << " --sample --scale " << kDemoScale << ")\n"
                << std::flush;
      kesdata::createCompany(dir.string(), options);
      if (const rt::Status logo = addSampleLogo(dir.string()); !logo.ok()) {
        std::cerr << "kesm2: the sample company was made, but not its report logo: " << logo.message << "\n";
        kesdata::closeCompany();
        return 1;
      }
      std::cout << "Created the sample company in " << dir.string() << "\n";
    } else {
      kesdata::openCompany(dir.string());
      std::cout << "Opened the company in " << dir.string() << "\n";
    }
    // The catalogues name fields after the company's job roles and cost types, as a run's would: the
    // globals that mirror the company record are set as a run sets them.
    kesdata::mirrorStoredCompanyRecord();
    showFiles();
    showViews();
    kesdata::closeCompany();
  } catch (const kesdata::CompanyError& e) {
    std::cerr << "kesm2: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

const CommandRegistrar registrar{{"demo", "[DIR]", "make the sample company in DIR (when none is there) and show what it holds", runDemo}};

}  // namespace
}  // namespace host
