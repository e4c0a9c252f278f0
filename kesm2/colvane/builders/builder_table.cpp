// The builders that have their logic, by report type.
#include "kesm2/colvane/builders/builder_table.h"

#include <vector>

#include "kesm2/colvane/builders/equipment_builders.h"
#include "kesm2/colvane/builders/job_detail_builders.h"
#include "kesm2/colvane/builders/job_listing_builders.h"
#include "kesm2/colvane/builders/job_summary_builders.h"
#include "kesm2/colvane/builders/ledger_builders.h"
#include "platform/runtime/core/str.h"

namespace kesm2 {
namespace {

// A builder that reads its primary file directly, in the order of its declared key.
std::unique_ptr<RowSource> directKeyScan(const ReportTypeDescriptor& type) {
  return std::make_unique<KeyScanSource>(type.builder.primaryFile, type.builder.key);
}

const std::vector<BuilderLogic>& table() {
  static const std::vector<BuilderLogic> kBuilders = {
      // The categories are read directly; every column is a field of the category record.
      {"Cost Category Listing", directKeyScan, {}},
      {"Usage Log History", usageLogSource, {}},
      {"Equipment Listing", equipmentListingSource, [](ViewContext&) { return prepareEquipmentListingRow(); }},
      {"Equipment Analysis Reports", equipmentAnalysisSource, [](ViewContext&) { return prepareEquipmentAnalysisRow(); }},
      {"Equipment Detail Reports", equipmentDetailSource, {}},
      {"Job Listing", jobManagersSource, prepareJobRow},
      {"Cost Code Listing", declaredSource, {}},
      {"Change Order Listing", declaredSource, prepareChangeOrderRow},
      {"Change Order Detail", declaredSource, prepareChangeOrderRow},
      {"Job Billing Phases", jobManagersSource, prepareJobRow},
      {"Job Summary Report", jobSummarySource, prepareJobSummaryRow, {}, noteJobSummaryReads},
      {"Job Cost Analysis Report", costLineSource, prepareCostLineRow, {}, noteCostLineReads},
      {"Job Cost Detail Listing", jobCostDetailSource, prepareJobCostDetailLine, jobCostDetailLimitsFilter, restrictToJobLines},
      {"Transaction Report", ledgerLineSource, prepareLedgerLine, buildLedgerLimitsFilter, afterLedgerLinePrepare},
      {"Detail by Account", ledgerLineSource, prepareLedgerLine, buildLedgerLimitsFilter, afterLedgerLinePrepare},
      {"Check Registers", checkRegisterSource, prepareCheckRegisterLine, buildLedgerLimitsFilter, afterLedgerLinePrepare},
      {"Chart of Accounts Listing", chartOfAccountsSource, {}},
      {"Trial Balance", trialBalanceSource, prepareTrialBalanceRow, {}, afterTrialBalancePrepare},
      {"Cash Disbursements", cashDisbursementsSource, prepareCashDisbursementLine, {}, afterLedgerLinePrepare},
  };
  return kBuilders;
}

}  // namespace

const BuilderLogic* builderLogic(std::string_view reportType) {
  reportType = rt::clipView(reportType);
  for (const BuilderLogic& b : table())
    if (b.reportType == reportType) return &b;
  return nullptr;
}

}  // namespace kesm2
