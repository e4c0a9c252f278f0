// The payables builders' per-row values.
#include "kesm2/colvane/builders/payables_builders.h"

#include "kesm2/colvane/builders/job_names.h"
#include "kesm2/colvane/builders/record_source.h"
#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/aphist.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {
namespace {

using namespace kesdata;

// What one build of the vendor view reads besides its records.
struct VendorListsBuild {
  bool paidLastYear = false;
  bool paidThisYear = false;
};

// What the vendor in the buffer was paid in `year`: 0 without a history row of that year.
rt::Decimal paidInYear(long year) {
  rt::CLEAR(APHIST_DECL);
  APH.VendorID = static_cast<rt::Long>(APV.VendorID);
  APH.Year = static_cast<rt::Short>(year);
  rt::GET(APH_Key::KeyVendorYear);
  return rt::ErrorCode() == 0 ? APH.Paid.value() : rt::Decimal();
}

std::unique_ptr<RowSource> makeVendorSource(BuildRequest& req) {
  auto source = std::make_unique<RecordSource>(req.builder().primaryFile, req.builder().joins);
  source->alsoOpen({&APHIST_DECL});
  return source;
}

void noteVendorReads(BuildRequest& req) {
  VendorListsBuild& build = req.state<VendorListsBuild>();
  build.paidLastYear = req.refersTo("MOD:APVPAIDLASTYEAR");
  build.paidThisYear = req.refersTo("MOD:APVPAIDTHISYEAR");
}

bool prepareVendorRow(BuildRequest& req) {
  const VendorListsBuild& build = req.state<VendorListsBuild>();
  const long year = rt::year(rt::today());
  setAmount(rowVariables().APVPaidLastYear, build.paidLastYear ? paidInYear(year - 1) : rt::Decimal());
  setAmount(rowVariables().APVPaidThisYear, build.paidThisYear ? paidInYear(year) : rt::Decimal());
  return true;
}

}  // namespace

const BuilderHooks kVendorListsHooks{.makeSource = makeVendorSource,
                                     .afterPrepare = noteVendorReads,
                                     .prepareRecord = prepareVendorRow};

}  // namespace kesm2
