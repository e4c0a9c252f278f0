// The payables and purchasing builders' per-row values and the purchase-order detail source.
#include "kesm2/colvane/builders/payables_builders.h"

#include "kesm2/colvane/builders/header_lines_source.h"
#include "kesm2/colvane/builders/job_names.h"
#include "kesm2/colvane/builders/record_source.h"
#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/aphist.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/kesdata/files/inmaster.h"
#include "platform/kesdata/files/podetail.h"
#include "platform/kesdata/files/pomaster.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/store/scan.h"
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

// POQuantity := the ordered quantities of the purchase order's lines, 2 places kept after each.
void sumOrderedQuantity() {
  rt::Decimal sum;
  rt::CLEAR(PODETAIL_DECL);
  POD.POID = POM.POID;
  rt::Scan lines(POD_Key::KeyPOID, 1);
  while (lines.next()) sum = (sum + POD.QtyOrdered.value()).rounded(2);
  setAmount(rowVariables().POQuantity, sum);
}

std::unique_ptr<RowSource> makePurchaseOrderSource(BuildRequest& req) {
  auto source = std::make_unique<RecordSource>(req.builder().primaryFile, req.builder().joins);
  source->alsoOpen({&PODETAIL_DECL});
  return source;
}

std::unique_ptr<RowSource> makePurchaseOrderLinesSource(BuildRequest& req) {
  auto source = std::make_unique<HeaderLinesSource>(req.builder());
  source->keyedSource()->alsoOpen({&INMASTER_DECL});
  source->whenHeaderRead(sumOrderedQuantity);
  return source;
}

bool preparePurchaseOrderRow(BuildRequest&) {
  sumOrderedQuantity();
  return true;
}

// The line's item, for its costs; cleared for a line without one or whose item is not on file.
bool preparePurchaseOrderLine(BuildRequest&) {
  rt::CLEAR(INMASTER_DECL);
  if (POD.ItemID.blank()) return true;
  INM.ItemID = POD.ItemID;
  rt::GET(INM_Key::KeyItemID);
  if (rt::ErrorCode() != 0) rt::CLEAR(INMASTER_DECL);
  return true;
}

}  // namespace

const BuilderHooks kPurchaseOrderListingHooks{.makeSource = makePurchaseOrderSource, .prepareRecord = preparePurchaseOrderRow};
const BuilderHooks kPurchaseOrderDetailHooks{.makeSource = makePurchaseOrderLinesSource, .prepareRecord = preparePurchaseOrderLine};

const BuilderHooks kVendorListsHooks{.makeSource = makeVendorSource,
                                     .afterPrepare = noteVendorReads,
                                     .prepareRecord = prepareVendorRow};

}  // namespace kesm2
