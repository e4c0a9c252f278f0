// `kesm2 catalogue "REPORT TYPE" [--data DIR] [--generic]`: prints the report writer's field catalogue of
// one report type, one row per line: AVSort, AVFieldName, AVPicture, AVUserDef, clipped, TAB-separated.
// `kesm2 catalogue --types` lists the report types by name.
#include <iostream>
#include <stdexcept>

#include "host/command.h"
#include "kesm2/colvane/catalogue/catalogue_loader.h"
#include "kesm2/colvane/catalogue/report_type.h"
#include "platform/runtime/core/nearest.h"

namespace host {
namespace {

int runCatalogue(const std::vector<std::string>& args) {
  std::string reportType, dataDir;
  bool haveType = false, generic = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data") {
      if (i + 1 >= args.size()) throw UsageError{"--data needs a folder"};
      dataDir = args[++i];
    } else if (args[i] == "--generic") {
      generic = true;
    } else if (args[i] == "--types") {
      if (args.size() != 1) throw UsageError{"--types takes nothing else"};
      for (const auto& t : kesm2::reportTypeDescriptors()) std::cout << t.name << "\n";
      return 0;
    } else if (args[i].rfind("--", 0) == 0) {
      throw UsageError{"unknown option " + args[i]};
    } else if (!haveType) {
      reportType = args[i];
      haveType = true;
    } else {
      throw UsageError{"one report type only (quote a name with blanks)"};
    }
  }
  if (!haveType) throw UsageError{"a report type is needed (kesm2 catalogue --types lists them)"};
  // A name the report writer does not know would give an empty catalogue, which reads like a report type
  // without fields: it is refused, naming the types the user probably meant.
  if (!kesm2::reportTypeByName(reportType)) {
    std::vector<std::string> names;
    for (const auto& t : kesm2::reportTypeDescriptors()) names.emplace_back(t.name);
    const auto near = rt::nearestNames(reportType, names);
    throw UsageError{"no report type \"" + reportType + "\"" +
                     (near.empty() ? "" : " (did you mean \"" + rt::joinNames(near, "\", \"") + "\"?)") +
                     "; kesm2 catalogue --types lists them"};
  }

  kesm2::CatalogueInputs inputs;
  if (!dataDir.empty()) {
    auto& env = kesm2::catalogueEnvironment();
    if (!env.openCompany) throw UsageError{"--data: this build cannot open company data sets"};
    std::unique_ptr<kesm2::CatalogueDataSet> data;
    try {
      data = env.openCompany(dataDir);
    } catch (const std::exception& e) {
      std::cerr << "kesm2: " << e.what() << "\n";
      return 1;
    }
    inputs = kesm2::loadCatalogueInputs(*data, reportType,
                                        [](const std::string& text) { std::cerr << text << "\n"; });
  }
  if (generic) inputs.generic = true;

  kesm2::AvailableQueueType queue;
  kesm2::BuildAvailableQueue(reportType, inputs, queue);
  for (const kesm2::AvailableQueueRecord& row : queue.rows()) {
    std::cout << row.AVSort << '\t' << row.AVFieldName.clipped() << '\t' << row.AVPicture.clipped() << '\t'
              << row.AVUserDef.clipped() << '\n';
  }
  return 0;
}

const CommandRegistrar registrar{{"catalogue", "\"REPORT TYPE\" [--data DIR] [--generic] | --types",
                                  "print the report writer's field catalogue of a report type (--types: the report types)", runCatalogue}};

}  // namespace
}  // namespace host
