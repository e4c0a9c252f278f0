// The report writer's exports are registered in one family, "Colvane", so that a listing ("kesm2 exports
// Colvane") and the tests of the report writer's doors find every one of them, one added later included.
#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/exports/registry.h"

namespace kesm2 {

inline constexpr std::string_view kReportWriterFamily = "Colvane";

struct ReportWriterExport {
  ReportWriterExport(std::string name, rt::ExportProcedure procedure, std::string summary) {
    rt::registerExport(rt::ExportInfo{std::move(name), std::move(procedure), std::move(summary), {},
                                      std::string(kReportWriterFamily)});
  }
  // An export whose procedure takes one value from its caller.
  template <class Argument>
  ReportWriterExport(std::string name, void (*procedure)(const Argument&), std::string summary) {
    rt::ExportInfo info = rt::exportTaking<Argument>(std::move(name), procedure, std::move(summary));
    info.family = kReportWriterFamily;
    rt::registerExport(std::move(info));
  }
};

}  // namespace kesm2
