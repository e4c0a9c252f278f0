// The payables and purchasing builders' per-row values and the detail views' sources.
#include "kesm2/colvane/builders/payables_builders.h"

#include <optional>

#include "kesm2/colvane/builders/header_lines_source.h"
#include "kesm2/colvane/builders/job_names.h"
#include "kesm2/colvane/builders/recent_records.h"
#include "kesm2/colvane/builders/record_source.h"
#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/apdetail.h"
#include "platform/kesdata/files/aphist.h"
#include "platform/kesdata/files/apinv.h"
#include "platform/kesdata/files/apinvpmt.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/kesdata/files/jccost.h"
#include "platform/kesdata/files/initem.h"
#include "platform/kesdata/files/inmaster.h"
#include "platform/kesdata/files/invendor.h"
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

// A line's item, for its costs; the buffer cleared for a line without one or whose item is not on file.
// The lines of a build name few items: each is read once and put back for the lines after (a read that
// failed is not kept, so a later line reads it again).
void readItemCosts(const rt::Str<15>& item, RecentRecords& items) {
  if (!items.started()) items.start(INMASTER_DECL);
  const std::string_view key = item.view();
  if (items.restore(key)) return;
  rt::CLEAR(INMASTER_DECL);
  if (!item.blank()) {
    INM.ItemID = item;
    rt::GET(INM_Key::KeyItemID);
    const int error = rt::ErrorCode();
    if (error != 0) rt::CLEAR(INMASTER_DECL);
    if (error != 0 && error != rt::kRecordNotFound) return;
  }
  items.keep(std::string(key));
}

// What one build of the purchase order detail view reads besides its records.
struct PurchaseOrderLinesBuild {
  RecentRecords items;
};

bool preparePurchaseOrderLine(BuildRequest& req) {
  readItemCosts(POD.ItemID, req.state<PurchaseOrderLinesBuild>().items);
  return true;
}

// What one build of a payables invoice view reads besides its records.
struct PayablesInvoiceBuild {
  bool costLine = false;   // the invoice's job-cost line
  bool itemCosts = false;  // a distribution line's item
  bool coPayee = false;    // a payment's co-payee name
  RecentRecords items;     // the items read so far
};

// The job-cost line of the invoice's job and cost code: the first in key order when several share them
// (cost types), so that the invoice is read once; blank when there is none. A build that names no field
// of it has it blank on every row: cleared once, when the build is prepared.
void readInvoiceCostLine(const PayablesInvoiceBuild& build) {
  if (!build.costLine) return;
  rt::CLEAR(JCCOST_DECL);
  JCC.JobID = API.JobID;
  JCC.EntryMask = API.CostCode;
  rt::Scan lines(JCC_Key::KeyJobCodeType, 2);
  if (!lines.next()) rt::CLEAR(JCCOST_DECL);
}

// The payment's co-payee, read through the vendor buffer, which goes back to the invoice's vendor.
void readCoPayeeName() {
  rt::Str<50>& name = rowVariables().TempVendorName;
  name.clear();
  if (APIP.CoPayee == 0) return;
  const APVENDOR_Record invoiceVendor = APV;
  rt::CLEAR(APVENDOR_DECL);
  APV.VendorID = APIP.CoPayee;
  rt::GET(APV_Key::KeyVendorID);
  if (rt::ErrorCode() == 0) name = APV.VendorName;
  APV = invoiceVendor;
}

void notePayablesInvoiceReads(BuildRequest& req) {
  PayablesInvoiceBuild& build = req.state<PayablesInvoiceBuild>();
  build.costLine = req.refersToFile("JCC");
  if (!build.costLine) rt::CLEAR(JCCOST_DECL);
  build.itemCosts = req.refersToFile("INM");
  build.coPayee = req.refersTo("TEMPVENDORNAME");
}

std::unique_ptr<RowSource> makePostedInvoiceSource(BuildRequest& req) {
  auto source = std::make_unique<RecordSource>(req.builder().primaryFile, req.builder().joins);
  source->alsoOpen({&JCCOST_DECL});
  return source;
}

// The invoices with their lines or payments; the job-cost line is read once per invoice, before them.
std::unique_ptr<RowSource> makeInvoiceDetailSource(BuildRequest& req) {
  auto source = std::make_unique<HeaderLinesSource>(req.builder());
  source->keyedSource()->alsoOpen({&JCCOST_DECL, &INMASTER_DECL});
  source->whenHeaderRead([&req] { readInvoiceCostLine(req.state<PayablesInvoiceBuild>()); });
  return source;
}

bool preparePostedInvoice(BuildRequest& req) {
  readInvoiceCostLine(req.state<PayablesInvoiceBuild>());
  return true;
}

bool preparePostedInvoiceLine(BuildRequest& req) {
  PayablesInvoiceBuild& build = req.state<PayablesInvoiceBuild>();
  if (build.itemCosts) readItemCosts(APD.ItemID, build.items);
  return true;
}

bool prepareInvoicePayment(BuildRequest& req) {
  if (req.state<PayablesInvoiceBuild>().coPayee) readCoPayeeName();
  return true;
}

// What one build of the item view reads besides its items.
struct ItemListingBuild {
  bool preferredVendor = false;
};

void sumItemStock() {
  rt::Decimal sum;
  rt::CLEAR(INITEM_DECL);
  INI.ItemID = INM.ItemID;
  rt::Scan rows(INI_Key::KeyItemID, 1);
  while (rows.next()) sum = (sum + INI.Quantity.value()).rounded(2);
  setAmount(rowVariables().InStockQuantity, sum);
}

void readPreferredVendor() {
  std::optional<INVENDOR_Record> preferred;
  rt::CLEAR(INVENDOR_DECL);
  INV.ItemID = INM.ItemID;
  {
    rt::Scan rows(INV_Key::KeyItemID, 1);
    while (rows.next())
      if (!preferred || INV.Priority < preferred->Priority) preferred = INV;
  }
  rt::CLEAR(INVENDOR_DECL);
  rt::CLEAR(APVENDOR_DECL);
  if (!preferred) return;
  INV = *preferred;
  APV.VendorID = INV.VendorID;
  rt::GET(APV_Key::KeyVendorID);
  if (rt::ErrorCode() != 0) rt::CLEAR(APVENDOR_DECL);
}

std::unique_ptr<RowSource> makeItemSource(BuildRequest& req) {
  auto source = std::make_unique<RecordSource>(req.builder().primaryFile, req.builder().joins);
  source->alsoOpen({&INITEM_DECL, &INVENDOR_DECL, &APVENDOR_DECL});
  return source;
}

void noteItemReads(BuildRequest& req) {
  req.state<ItemListingBuild>().preferredVendor = req.refersToFile("INV") || req.refersToFile("APV");
}

bool prepareItemRow(BuildRequest& req) {
  sumItemStock();
  if (req.state<ItemListingBuild>().preferredVendor) readPreferredVendor();
  return true;
}

}  // namespace

const BuilderHooks kItemListingHooks{.makeSource = makeItemSource, .afterPrepare = noteItemReads, .prepareRecord = prepareItemRow};

const BuilderHooks kPurchaseOrderListingHooks{.makeSource = makePurchaseOrderSource, .prepareRecord = preparePurchaseOrderRow};
const BuilderHooks kPurchaseOrderDetailHooks{.makeSource = makePurchaseOrderLinesSource, .prepareRecord = preparePurchaseOrderLine};

const BuilderHooks kPostedInvoiceAnalysisHooks{.makeSource = makePostedInvoiceSource,
                                               .afterPrepare = notePayablesInvoiceReads,
                                               .prepareRecord = preparePostedInvoice};
const BuilderHooks kPostedInvoiceDetailHooks{.makeSource = makeInvoiceDetailSource,
                                             .afterPrepare = notePayablesInvoiceReads,
                                             .prepareRecord = preparePostedInvoiceLine};
const BuilderHooks kInvoicePaymentDetailHooks{.makeSource = makeInvoiceDetailSource,
                                              .afterPrepare = notePayablesInvoiceReads,
                                              .prepareRecord = prepareInvoicePayment};

const BuilderHooks kVendorListsHooks{.makeSource = makeVendorSource,
                                     .afterPrepare = noteVendorReads,
                                     .prepareRecord = prepareVendorRow};

}  // namespace kesm2
