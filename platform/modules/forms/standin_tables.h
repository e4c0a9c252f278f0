// The exported names of the report-form stand-ins, by family, as one table.
#pragma once
#include <span>

#include "platform/modules/forms/report_form_standins.h"

namespace mods {

std::span<const ReportFormStandIn> standInTable();

}  // namespace mods
