// The receivables builders' per-row values and the detail views' sources.
#include "kesm2/colvane/builders/receivables_builders.h"

#include "kesm2/colvane/builders/header_lines_source.h"
#include "kesm2/colvane/builders/job_names.h"
#include "kesm2/colvane/builders/record_source.h"
#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/ardetail.h"
#include "platform/kesdata/files/arinv.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/jcmanager.h"
#include "platform/kesdata/files/premp.h"
#include "platform/runtime/store/scan.h"

namespace kesm2 {
namespace {

using namespace kesdata;

// What one build of an invoice or receipt view reads besides its records.
struct ReceivablesBuild {
  // Set once by noteReceivablesReads and handed to fillJobManagers for each row.
  ManagerColumns managers;
  // Stays false except in view 57, so the other views never scan the invoice's lines.
  bool costOfGoodsSold = false;
};

void setInvoiceTax() {
  setAmount(rowVariables().SalesTax,
            ARI.Tax1.value() + ARI.Tax2.value() + ARI.Tax3.value() + ARI.Tax4.value() + ARI.Tax5.value());
}

// The invoice's lines, quantity times unit cost, the sum kept to 2 places after each line.
void sumCostOfGoodsSold() {
  // Rounding after each line can differ from rounding once at the end. Two lines of quantity 3 at
  // 0.335 give 1.005, kept as 1.01, then 2.015, kept as 2.02, while their plain total is 2.01.
  rt::Decimal sum;
  // The buffer is cleared before the invoice number is set, so nothing left from an earlier line
  // stays in the key. The scan then holds that one key field fixed and ends after the invoice's
  // last line.
  rt::CLEAR(ARDETAIL_DECL);
  ARD.InvoiceID = ARI.InvoiceID;
  rt::Scan lines(ARD_Key::KeyInvoiceID, 1);
  while (lines.next()) sum = (sum + ARD.Quantity.value() * ARD.CostOfGoodsSold.value()).rounded(2);
  setAmount(rowVariables().CostofGoodsSold, sum);
}

std::unique_ptr<RecordSource> receivablesSource(BuildRequest& req) {
  auto source = std::make_unique<RecordSource>(req.builder().primaryFile, req.builder().joins);
  // These files are read beside the view's own joins, so they must be open before the first row is
  // prepared. sumCostOfGoodsSold scans ARDETAIL.
  source->alsoOpen({&JCMANAGER_DECL, &PREMP_DECL, &ARDETAIL_DECL});
  return source;
}

std::unique_ptr<RowSource> makeReceivablesSource(BuildRequest& req) { return receivablesSource(req); }

std::unique_ptr<RowSource> makeInvoiceLinesSource(BuildRequest& req) {
  auto source = std::make_unique<HeaderLinesSource>(req.builder());
  source->keyedSource()->alsoOpen({&JCMANAGER_DECL, &PREMP_DECL});
  return source;
}

std::unique_ptr<RowSource> makeHeaderLinesSource(BuildRequest& req) { return std::make_unique<HeaderLinesSource>(req.builder()); }

// Leaves its findings in the request's state, where the per-row functions pick them up without
// searching the columns and formulas again for each row.
void noteReceivablesReads(BuildRequest& req) {
  ReceivablesBuild& build = req.state<ReceivablesBuild>();
  build.managers = noteManagerColumns(req);
  build.costOfGoodsSold = req.viewCode() == 57 && req.refersTo("MOD:COSTOFGOODSSOLD");
}

bool prepareInvoiceRow(BuildRequest& req) {
  const ReceivablesBuild& build = req.state<ReceivablesBuild>();
  setInvoiceTax();
  fillJobManagers(build.managers);
  // The sum costs a scan of the lines for each invoice, hence the flag. Otherwise the variable is
  // set to 0, so that no value from elsewhere shows in the row.
  if (build.costOfGoodsSold) sumCostOfGoodsSold();
  else rowVariables().CostofGoodsSold = 0;
  return true;
}

bool prepareJobStatusRow(BuildRequest& req) {
  // Tested first, so an invoice without a job costs no manager lookup and no scan of its lines.
  if (ARI.JobID.blank()) return false;
  return prepareInvoiceRow(req);
}

// Sets neither the tax nor the cost of goods sold, which belong to invoice rows.
bool prepareReceiptRow(BuildRequest& req) {
  fillJobManagers(req.state<ReceivablesBuild>().managers);
  return true;
}

}  // namespace

const BuilderHooks kArInvoiceListingHooks{.makeSource = makeReceivablesSource,
                                          .afterPrepare = noteReceivablesReads,
                                          .prepareRecord = prepareInvoiceRow};
const BuilderHooks kArInvoiceDetailHooks{.makeSource = makeInvoiceLinesSource,
                                         .afterPrepare = noteReceivablesReads,
                                         .prepareRecord = prepareInvoiceRow};
// Differs from the invoice listing only in the per-row function, which turns away invoices without
// a job.
const BuilderHooks kJobStatusHooks{.makeSource = makeReceivablesSource,
                                   .afterPrepare = noteReceivablesReads,
                                   .prepareRecord = prepareJobStatusRow};
const BuilderHooks kReceiptListingHooks{.makeSource = makeReceivablesSource,
                                        .afterPrepare = noteReceivablesReads,
                                        .prepareRecord = prepareReceiptRow};
const BuilderHooks kHeaderLinesHooks{.makeSource = makeHeaderLinesSource};

}  // namespace kesm2
