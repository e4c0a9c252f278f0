// Builds the current view's rows through the report writer's own ViewReport, as a user's "View" does,
// and closes the result window at once: what a view benchmark times on the report writer's side.
#pragma once
#include <memory>
#include <string_view>

#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/engine/view_report.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/window/scripted.h"

namespace bench {

inline void viewThroughViewReport(std::string_view reportType) {
  auto op = std::make_shared<rt::ScriptedOperator>();
  op->idle().press("?Cancel");
  rt::OperatorScope scope(op);
  kesdata::REPORTFILTER = reportType;
  kesm2::rw().ViewMode = "V";
  kesm2::BuildAvailableQueue();
  kesm2::rw().DataQueue.free();
  kesm2::ViewReport();
}

}  // namespace bench
