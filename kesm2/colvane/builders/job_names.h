// The texts the job views show for a job header's codes and managers, written into the per-row variables
// (MOD:Category, MOD:BillingType, MOD:ProjectManager, MOD:Superintendent, MOD:OpenRetainage) for the
// columns and for the filter, from the job header in this thread's buffer.
//
// Rules kept here:
// - Category and billing-type codes are matched exactly (upper case only); any other code, blank
//   included, gives a blank name.
// - The managers are read only when the build needs them (noteManagerColumns, once per build, after the
//   filter and formulas are translated): a column titled with the company's project-manager or
//   superintendent title, or a filter or formula that names the title; otherwise both names stay blank.
// - Per role, the first JCMANAGER row of the job in key order whose employee exists gives the name, cut
//   at 30 characters; a row whose employee is missing is passed over.
// - Open retainage is the job's retained amount less the retainage billed, in decimal arithmetic.
#pragma once
#include <string_view>

#include "kesm2/colvane/builders/build_request.h"
#include "platform/runtime/core/decimal.h"

namespace kesm2 {

// A computed amount into a per-row variable; one too large for the variable shows 0 rather than ending
// the build.
template <int Digits, int Places>
void setAmount(rt::Dec<Digits, Places>& into, const rt::Decimal& value) {
  try {
    into = value;
  } catch (const rt::DecimalOverflow&) {
    into = 0;
  }
}

std::string_view jobCategoryName(std::string_view code);
std::string_view billingTypeName(std::string_view code);

// Which manager names a build needs: those of its columns' field labels, and those its filter or
// formulas name. Asked once the filter and formulas are translated.
struct ManagerColumns {
  bool projectManager = false;
  bool superintendent = false;
};
ManagerColumns noteManagerColumns(const BuildRequest& req);

// MOD:ProjectManager and MOD:Superintendent of the job in this thread's JCHEADER buffer: both blank, then
// the wanted ones read from JCMANAGER and PREMP (changing their buffers).
void fillJobManagers(const ManagerColumns& managers);

// Per job: MOD:Category, MOD:BillingType, MOD:ProjectManager, MOD:Superintendent and MOD:OpenRetainage
// from the current JCHEADER record. Reads JCMANAGER and PREMP (changing their buffers).
void fillJobNames(const ManagerColumns& managers);

}  // namespace kesm2
