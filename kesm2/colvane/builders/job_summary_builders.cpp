// Job Summary and Job Cost Analysis: the field-reports question and the per-row figures.
#include "kesm2/colvane/builders/job_summary_builders.h"

#include "kesm2/colvane/builders/record_source.h"

#include <initializer_list>
#include <string_view>

#include "kesm2/colvane/builders/job_names.h"
#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/apinv.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/kesdata/files/arinv.h"
#include "platform/kesdata/files/arrcpt.h"
#include "platform/kesdata/files/jccoh.h"
#include "platform/kesdata/files/jccost.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/jcmanager.h"
#include "platform/kesdata/files/premp.h"
#include "platform/kesdata/files/systems.h"
#include "platform/modules/libs/kesjc_jccalc.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {
namespace {

using namespace kesdata;
using rt::Decimal;

// What a build keeps between its rows: the answer to the field-reports question, and what it reads
// beyond each row's own records, decided once per build from its columns and from the names its
// translated filter and formulas bind.
struct SummaryBuild {
  int fieldReportsCurrent = 0;
  bool lastInvoice = false, lastReceipt = false, subRetainage = false;
  ManagerColumns managers;
};

// The question is asked once, when a column needs the field reports.
void askFieldReports(BuildRequest& req, std::initializer_list<std::string_view> labels) {
  SummaryBuild& build = req.state<SummaryBuild>();
  build.fieldReportsCurrent = 0;
  for (std::string_view label : labels) {
    if (!req.hasColumn(label)) continue;
    build.fieldReportsCurrent = rt::message("Are field reports current?", "Field Reports", rt::icon::Question, "&Yes|&No", 2) == 1 ? 1 : 0;
    return;
  }
}

// The job's sums over its cost lines, exact until they are stored.
struct JobSums {
  Decimal originalBudget, currentBudget, costToDate, projected, additional, committed, manHours, extra;
  Decimal typeCost[6], typeBudget[6];
};

int costTypeIndex(std::string_view type) {
  static constexpr std::string_view kTypes = "LMSEGB";
  const std::size_t at = type.size() == 1 ? kTypes.find(type.front()) : std::string_view::npos;
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

void addLine(int fieldReportsCurrent, JobSums& s) {
  s.originalBudget += JCC.OriginalBudget.value();
  s.currentBudget += JCC.CurrentBudget.value();
  s.additional += JCC.AddlCostToCompleteReported.value();
  s.committed += JCC.CommittedCosts.value();
  s.extra += JCC.ExtraCostReported.value();
  if (JCC.CostType == "L") s.manHours += JCC.UnitsToDate.value();
  mods::JobCalcResults results{};
  if (mods::JCCALC(fieldReportsCurrent, JCC.RecordID.view(), results, "D", 1)) {
    s.projected += Decimal::fromDouble(results[1], 2);
    s.costToDate += Decimal::fromDouble(results[2], 2);
  }
  if (const int t = costTypeIndex(JCC.CostType.view()); t >= 0) {
    s.typeCost[t] += JCC.CostToDate.value();
    s.typeBudget[t] += JCC.CurrentBudget.value();
  }
}

JobSums sumJobLines(int fieldReportsCurrent) {
  JobSums sums;
  rt::CLEAR(JCCOST_DECL);
  JCC.JobID = JCH.JobID;
  rt::Scan lines(JCC_Key::KeyJobID, 1);
  // The key ignores case; the job's own lines are those of exactly its number. A read error ends the
  // lines with the sums gathered so far.
  while (lines.next())
    if (JCC.JobID == JCH.JobID) addLine(fieldReportsCurrent, sums);
  return sums;
}

Decimal pendingChangeOrders() {
  Decimal total;
  rt::CLEAR(JCCOH_DECL);
  JCCOH.JobID = JCH.JobID;
  rt::Scan orders(JCCOH_Key::KeyJobID, 1);
  while (orders.next())
    if (JCCOH.JobID == JCH.JobID && JCCOH.Status.clipped() == "Pending") total += JCCOH.RequestedAmt.value();
  return total;
}

// The job's invoice (or receipt) of the latest date: a later date replaces the one kept, an equal date
// does not, so the first of the date in key order stays; one without a date is never kept. The kept
// record is read again into the buffer, which is cleared when none was kept. A read error ends the
// search with what was kept so far.
template <class Record, class DateField, class IdField>
void readLatestOfJob(const rt::FileDecl& file, Record& record, const rt::Key& byJob, const rt::Key& byId, DateField Record::*date,
                     IdField Record::*id) {
  rt::CLEAR(file);
  record.JobID = JCH.JobID;
  rt::Date keptDate = 0;
  auto keptId = record.*id;
  bool kept = false;
  rt::Scan rows(byJob, 1);
  while (rows.next()) {
    if (record.JobID != JCH.JobID || record.*date <= keptDate) continue;
    keptDate = record.*date;
    keptId = record.*id;
    kept = true;
  }
  rt::CLEAR(file);
  if (!kept) return;
  record.*id = keptId;
  rt::GET(byId);
  if (rt::ErrorCode() != 0) rt::CLEAR(file);
}

void readLastInvoiceAndReceipt(const SummaryBuild& further) {
  if (further.lastInvoice) readLatestOfJob(ARINV_DECL, ARI, ARI_Key::KeyJobID, ARI_Key::KeyInvoiceID, &ARINV_Record::InvoiceDate, &ARINV_Record::InvoiceID);
  else rt::CLEAR(ARINV_DECL);
  if (further.lastReceipt) readLatestOfJob(ARRCPT_DECL, ARR, ARR_Key::KeyJobID, ARR_Key::KeyReceiptNumber, &ARRCPT_Record::ReceiptDate, &ARRCPT_Record::ReceiptNumber);
  else rt::CLEAR(ARRCPT_DECL);
}

// The retention of the line's subcontract invoices (those of its job and cost code whose type is "S"),
// and the part of it not yet billed.
void sumSubRetainage(RowVariables& v) {
  Decimal retained, open;
  rt::CLEAR(APINV_DECL);
  API.JobID = JCC.JobID;
  API.CostCode = JCC.EntryMask;
  rt::Scan invoices(API_Key::KeyJobCostCode, 2);
  while (invoices.next()) {
    if (API.Type != "S") continue;
    retained += API.Retention.value();
    open += API.Retention.value() - API.RetentionBillingsApplied.value();
  }
  setAmount(v.SubRetainage, retained);
  setAmount(v.OpenSubRetainage, open);
}

void readSubcontractor() {
  rt::CLEAR(APVENDOR_DECL);
  if (JCC.VendorNo == 0) return;
  APV.VendorID = JCC.VendorNo;
  rt::GET(APV_Key::KeyVendorID);
  if (rt::ErrorCode() != 0) rt::CLEAR(APVENDOR_DECL);
}

double fieldReportValue() {
  switch (SYS.EstimatedCompletionMethod.value().toInt()) {
    case 1: return JCC.PercentComplete;
    case 2: return JCC.CostToCompleteReported.value().toDouble();
    case 3: return JCC.AddlCostToCompleteReported.value().toDouble();
    case 4: return JCC.ExtraCostReported.value().toDouble();
    default: return 0;
  }
}

std::unique_ptr<RowSource> jobSummarySource(BuildRequest& req) {
  askFieldReports(req, {"Projected Costs", "Percent Complete"});
  auto source = std::make_unique<RecordSource>(req.builder().primaryFile, req.builder().joins);
  source->alsoOpen({&JCCOST_DECL, &JCCOH_DECL, &JCMANAGER_DECL, &PREMP_DECL, &ARINV_DECL, &ARRCPT_DECL});
  return source;
}

std::unique_ptr<RowSource> costLineSource(BuildRequest& req) {
  askFieldReports(req, {"Projected Costs", "Additional Cost to Complete", "Field Report Value", "Percent Complete", "Extra Anticipated Costs"});
  auto source = std::make_unique<RecordSource>(req.builder().primaryFile, req.builder().joins);
  source->alsoOpen({&APVENDOR_DECL, &JCMANAGER_DECL, &PREMP_DECL, &APINV_DECL});
  return source;
}

void noteJobSummaryReads(BuildRequest& req) {
  SummaryBuild& further = req.state<SummaryBuild>();
  further.managers = noteManagerColumns(req);
  further.lastInvoice = req.hasColumnStartingWith("Last Invoice") || req.refersTo("ARI:");
  further.lastReceipt = req.hasColumnStartingWith("Last Receipt") || req.refersTo("ARR:");
}

void noteCostLineReads(BuildRequest& req) {
  req.state<SummaryBuild>().managers = noteManagerColumns(req);
  req.state<SummaryBuild>().subRetainage = req.hasColumnStartingWith("Sub Retainage to Date") ||
                                           req.hasColumnStartingWith("Open Sub Retainage") ||
                                           req.refersTo("MOD:SUBRETAINAGE") || req.refersTo("MOD:OPENSUBRETAINAGE");
}

bool prepareJobSummaryRow(BuildRequest& req) {
  const SummaryBuild& build = req.state<SummaryBuild>();
  RowVariables& v = rowVariables();
  const JobSums s = sumJobLines(build.fieldReportsCurrent);
  setAmount(v.SUMOrigBdgt, s.originalBudget);
  setAmount(v.SUMCurBdgt, s.currentBudget);
  setAmount(v.SUMCostToDate, s.costToDate);
  setAmount(v.AddlCost, s.additional);
  setAmount(v.Committed, s.committed);
  setAmount(v.ManHours, s.manHours);
  rt::Dec<17, 2>* const cost[] = {&v.TLab, &v.TMat, &v.TSub, &v.TEqu, &v.TGen, &v.TBur};
  rt::Dec<17, 2>* const budget[] = {&v.BLab, &v.BMat, &v.BSub, &v.BEqu, &v.BGen, &v.BBur};
  for (int t = 0; t < 6; ++t) {
    setAmount(*cost[t], s.typeCost[t]);
    setAmount(*budget[t], s.typeBudget[t]);
  }
  // The job's own figure, in the buffer where its name is bound; never written to the file.
  setAmount(JCC.ExtraCostReported, s.extra);
  const Decimal estimate = JCH.LatestCostEstimate;
  const Decimal projected = estimate.isZero() ? s.projected : estimate;
  setAmount(v.Projected, projected);
  setAmount(v.CalcPercentComplete, projected.isZero() ? Decimal(0) : (s.costToDate / projected).rounded(4) * Decimal(100));
  setAmount(v.DeterminedValue, estimate.isZero() ? s.currentBudget : estimate);
  setAmount(v.PendingChangeOrders, pendingChangeOrders());
  readLastInvoiceAndReceipt(build);
  fillJobNames(build.managers);
  return true;
}

bool prepareCostLineRow(BuildRequest& req) {
  if (JCH.JobID.blank()) return false;
  const SummaryBuild& build = req.state<SummaryBuild>();
  RowVariables& v = rowVariables();
  mods::JobCalcResults results{};
  const bool calculated = mods::JCCALC(build.fieldReportsCurrent, JCC.RecordID.view(), results, "D", 1);
  JCC.PercentComplete = calculated ? results[0] : 0;
  v.LineProjected = calculated ? results[1] : 0;
  v.FieldReportValue = fieldReportValue();
  if (build.subRetainage) sumSubRetainage(v);
  readSubcontractor();
  fillJobNames(build.managers);
  return true;
}

}  // namespace

const BuilderHooks kJobSummaryHooks{.makeSource = jobSummarySource,
                                    .afterPrepare = noteJobSummaryReads,
                                    .prepareRecord = prepareJobSummaryRow};
const BuilderHooks kCostLineHooks{.makeSource = costLineSource,
                                  .afterPrepare = noteCostLineReads,
                                  .prepareRecord = prepareCostLineRow};

}  // namespace kesm2
