// loadCatalogueInputs and the exported, parameterless BuildAvailableQueue.
#include "kesm2/colvane/catalogue/catalogue_loader.h"
#include "kesm2/colvane/state/report_writer_exports.h"

#include "platform/runtime/exports/registry.h"

#include <iostream>

#include "platform/runtime/queue/queue_registry.h"

namespace kesm2 {
namespace {

// Gathers a company's captions, titles, deductions and globals into one CatalogueInputs, then
// hands it to the queue builder. The parameterless BuildAvailableQueue takes its data set and
// message function from the shared environment, reads REPORTFILTER, and uses that same name for
// loading and building. Failures are shown as messages and do not stop the load, so the queue is
// built from whatever could be read.
constexpr std::string_view kCostTypeGlobals[] = {"UDCOSTTYPEL", "UDCOSTTYPEM", "UDCOSTTYPES",
                                                 "UDCOSTTYPEE", "UDCOSTTYPEG", "UDCOSTTYPE"};

// True when anything but zeros and points is left after trimming blanks: "", "0" and "0.00" are
// false, while "1", "0.50" and even "N" are true.
bool flagSet(const std::string& text) {
  std::string_view v = rt::clipView(text);
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  if (v.empty()) return false;
  for (char c : v) {
    if (c != '0' && c != '.') return true;
  }
  return false;
}

}  // namespace

CatalogueInputs loadCatalogueInputs(CatalogueDataSet& data, std::string_view reportType,
                                    const CatalogueMessageFn& showMessage) {
  auto report = [&](const rt::Status& status, std::string_view suffix) {
    if (!status.ok() && showMessage) showMessage(catalogueMessage(status.message, suffix));
  };
  CatalogueInputs in;
  report(data.openUserDef(), " Opening UserDef");
  report(data.useFile("USERDEF"), " Using UserDef");
  report(data.useFile("SYSTEMS"), " Using Systems");
  report(data.useFile("PRDED"), " Using PRDed");

  CatalogueDataSet::AccrualTitles titles = data.accrualTitles();
  in.vacationTitle = titles.vacation;
  in.sickTitle = titles.sick;
  in.pensionTitle = titles.pension;

  for (const CatalogueRow& row : catalogueRowsFor(reportType)) {
    // A kind named by several rows is read once if found. A missing kind is not stored, which is
    // what makes the builder use default captions.
    if (row.source == CatalogueSource::CaptionBlock && !in.captionBlocks.contains(row.text)) {
      if (auto found = data.captions(row.text)) {
        auto& block = in.captionBlocks[std::string(row.text)];
        for (std::size_t n = 0; n < 15; ++n) block[n] = (*found)[n];
      }
    } else if (row.source == CatalogueSource::Deductions && in.deductions.empty()) {
      in.deductions = data.deductions();
      // Shown as it stands, without report(), because this message already carries its suffix.
      if (const rt::Status read = data.deductionsRead(); !read.ok() && showMessage) showMessage(read.message);
    }
  }

  in.generic = flagSet(data.global("GENERIC"));
  in.projectManagerTitle = data.global("GLO:PROJECTMANAGERTITLE");
  in.superintendentTitle = data.global("GLO:SUPERINTENDENTTITLE");
  // Pairs by position: caption i comes from name i, so both orders must match CatalogueCostType.
  for (std::size_t i = 0; i < 6; ++i) in.costTypeCaptions[i] = data.global(kCostTypeGlobals[i]);

  // Closes only after the last read above.
  report(data.closeUserDef(), " Closing UserDef");
  return in;
}

CatalogueEnvironment& catalogueEnvironment() {
  // Built on the first call and returned by reference, so a replaced function is seen by later
  // calls.
  static CatalogueEnvironment environment = companyCatalogueEnvironment();
  return environment;
}

void BuildAvailableQueue() {
  CatalogueEnvironment& env = catalogueEnvironment();
  CatalogueMessageFn show = env.showMessage ? env.showMessage
                                            : [](const std::string& text) { std::cerr << text << "\n"; };
  rt::registerQueue("AvailableQueue", &AvailableQueue);
  std::unique_ptr<CatalogueDataSet> data = env.openDataSet ? env.openDataSet() : nullptr;
  if (!data) {
    // Still runs the builder, so records from an earlier report do not remain in the queue.
    BuildAvailableQueue(std::string_view{}, CatalogueInputs{});
    return;
  }
  const std::string reportFilter = data->global("REPORTFILTER");
  CatalogueInputs inputs = loadCatalogueInputs(*data, reportFilter, show);
  BuildAvailableQueue(reportFilter, inputs);
}

namespace {
const ReportWriterExport kCatalogueLoaderExport{"BUILDAVAILABLEQUEUE@F", [] { BuildAvailableQueue(); },
                                  "the report writer's field catalogue of REPORTFILTER into AvailableQueue"};
}  // namespace

}  // namespace kesm2
