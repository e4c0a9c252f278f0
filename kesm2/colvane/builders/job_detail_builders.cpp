// Job Cost Detail Listing: the limits filter, the job-line restriction and the per-line lookups.
#include "kesm2/colvane/builders/job_detail_builders.h"

#include "kesm2/colvane/builders/record_source.h"

#include <iterator>
#include <string>
#include <vector>

#include "kesm2/colvane/builders/job_limits_filter.h"
#include "kesm2/colvane/builders/job_names.h"
#include "kesm2/colvane/builders/ledger_builders.h"
#include "kesm2/colvane/builders/ledger_description.h"
#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/apdetail.h"
#include "platform/kesdata/files/apinv.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/gltrans.h"
#include "platform/kesdata/files/jccost.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/premp.h"
#include "platform/kesdata/files/prtrans.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {
namespace {

using namespace kesdata;

// Every field a clause of the limits row may read.
constexpr std::string_view kLimitsNames[] = {
    "GLT:JobID",          "GLT:FiscalPeriod",   "GLT:TransDate",       "GLT:JournalNo",
    "GLT:AccountNumber",  "GLT:CostCode",       "GLT:CostType",        "GLT:JournalID",
    "JCH:CustomerID",     "JCH:Category",       "JCH:BillingType",     "JCH:ProjectManager",
    "JCH:Superintendent", "JCH:Active",         "JCH:Closed",          "JCH:CreationDate",
    "JCH:BeginConstDate", "JCH:EstimatedCompletionDate", "JCH:SubstantialCompletionDate", "JCH:CompletionDate",
    "JCH:ContractDate",   "JCH:LastAppDate",    "JCH:LoanDate",        "JCH:LoanDueDate",
    "JCH:LastBillingDate", "JCH:DateClosed"};

// What a build reads beside each line's joined records, decided once per build.
struct DetailReads {
  bool extendedDescription = false;  // the payables line's description
};

// The detailed description is made for a column of it, whatever its heading, and for a filter or
// formula that names it, which then reads the text the column would show.
bool needsDescription(const BuildRequest& req) {
  return req.needsExtraData() || req.hasColumn("Detailed Description") || req.refersTo("GLDESCDETAIL");
}

// The joined records the lines read: those the columns, filter and formulas name and the sources of the
// detailed description (as the ledger's line views read them), the job for its names, and the payables
// invoice and payroll check whose check number the view shows.
void chooseJoins(const BuildRequest& req) {
  RecordSource* lines = req.source ? req.source->keyedSource() : nullptr;
  if (lines == nullptr) return;
  std::vector<std::string> prefixes = lineJoinsRead(req);
  prefixes.emplace_back("JCH");
  if (req.hasColumn("Paid Check Number")) prefixes.insert(prefixes.end(), {"API", "PRTR"});
  lines->readJoinsOf(prefixes);
}

// The columns the line's sources give: the check that paid its payables invoice, else its payroll
// check; the description of its payables invoice line.
void readLineSources(const DetailReads& reads, RowVariables& v) {
  v.PaidCheckNumber.clear();
  if (GLT.APINVOICEID != 0) v.PaidCheckNumber = API.CheckNo.clipped();
  else if (GLT.PRTransIID != 0) v.PaidCheckNumber = PRTR.CheckNo.clipped();
  v.ExtendedDescription.clear();
  if (!reads.extendedDescription || GLT.APDetailID == 0) return;
  rt::CLEAR(APDETAIL_DECL);
  APD.RecordID = GLT.APDetailID;
  rt::GET(APD_Key::KeyRecordID);
  if (rt::ErrorCode() == 0) v.ExtendedDescription = APD.Description.clipped();
}

// The cost line's subcontractor, read through the vendor buffer, which goes back to the line's vendor.
void readSubcontractor(RowVariables& v) {
  const APVENDOR_Record lineVendor = APV;
  rt::CLEAR(APVENDOR_DECL);
  APV.VendorID = JCC.VendorNo;
  rt::GET(APV_Key::KeyVendorID);
  if (rt::ErrorCode() == 0) {
    v.SubcontractorName = APV.VendorName.clipped();
    v.SubcontractorPhone = APV.Phone.clipped();
    v.SubcontractorEmail = APV.Email.clipped();
  }
  APV = lineVendor;
}

void readCostLine() {
  RowVariables& v = rowVariables();
  v.Str14.clear();
  v.Str30.clear();
  v.Str10.clear();
  v.SubcontractorName.clear();
  v.SubcontractorPhone.clear();
  v.SubcontractorEmail.clear();
  rt::CLEAR(JCCOST_DECL);
  if (GLT.CostCode.blank()) return;
  if (GLT.CostCode == "0000000000") {
    v.Str14 = GLT.CostCode.clipped();
    v.Str30 = "Income";
    return;
  }
  JCC.RecordID = GLT.SubsidiaryCode.clipped();
  rt::GET(JCC_Key::KeyRecordID);
  if (rt::ErrorCode() != 0) {
    rt::CLEAR(JCCOST_DECL);
    return;
  }
  v.Str14 = JCC.EntryMask.clipped();
  v.Str30 = JCC.Description.clipped();
  v.Str10 = GLT.ChangeOrderID.clipped();
  if (JCC.VendorNo != 0) readSubcontractor(v);
}

std::unique_ptr<RowSource> jobCostDetailSource(BuildRequest& req) {
  auto source = std::make_unique<RecordSource>(req.builder().primaryFile, req.builder().joins);
  source->alsoOpen({&JCCOST_DECL, &APDETAIL_DECL});
  return source;
}

void jobCostDetailLimitsFilter(BuildRequest& req) {
  if (CRH.FilterType != 2) return;
  req.useLimitsFilter(jobCostLimitsFilter(CRH.LimitID), {std::begin(kLimitsNames), std::end(kLimitsNames)});
}

// Only job lines, unless the filter itself tests the line's job, cost code or cost type.
void restrictToJobLines(BuildRequest& req) {
  req.setNeedsExtraData(needsDescription(req));
  req.state<DetailReads>().extendedDescription = req.hasColumn("Extended Description");
  chooseJoins(req);
  for (const char* name : {"GLT:JOBID", "GLT:COSTCODE", "GLT:COSTTYPE"})
    if (req.filterRefersTo(name)) return;
  req.requireClause("GLT:SubsidiaryID='J'", {"GLT:SubsidiaryID"});
}

bool prepareJobCostDetailLine(BuildRequest& req) {
  if (!req.admitPayrollLine()) return false;
  readCostLine();
  RowVariables& v = rowVariables();
  v.CDsign = GLT.CreditDebit == "D" ? 1 : -1;
  if (req.needsExtraData()) BuildGLSourceDescription();
  readLineSources(req.state<DetailReads>(), v);
  v.Category = jobCategoryName(JCH.Category.view());
  v.BillingType = billingTypeName(JCH.BillingType.view());
  return true;
}

}  // namespace

const BuilderHooks kJobCostDetailHooks{.makeSource = jobCostDetailSource,
                                       .beforePrepare = jobCostDetailLimitsFilter,
                                       .afterPrepare = restrictToJobLines,
                                       .prepareRecord = prepareJobCostDetailLine};

}  // namespace kesm2
