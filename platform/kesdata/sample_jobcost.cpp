// The sample's job-cost rows. Every amount is a fixed function of the job's place, so that tests can
// recompute any total from the rows.
//
// What the rows show:
// - the jobs cycle through the five categories and an unknown code ("X"), and the four billing types
//   and an unknown one;
// - every job but the last has one cost line of each cost type L, M, S, E, G, B; the first job also a
//   line of type "X", which belongs to no cost-type total; the last job has none (a scaled sample adds
//   more lines to every job);
// - the first job's first project-manager row names an employee that does not exist, its second one
//   names Brooks; every job has a superintendent;
// - each job has a change order: pending, approved, or "pending" in other capitals, in turn; the
//   first job's has three lines; a change order of a job that does not exist has one line;
// - each job has two billing phases;
// - the job O'NEIL (customer 1), its number six characters like the others', has two cost lines;
// - the ledger's first 300 lines of a job become job lines, of the cost type their account stands for,
//   each charged to a cost line its job has: the line of its code and type when there is one, else the
//   job's first line of the type; a line of a job without a line of its type (the last job has none) goes
//   to the first job that has one. Those of a payables invoice get an invoice line with its description,
//   their invoices a purchase order and every other one a paying check; the first ten labour lines
//   without an invoice become payroll lines of the sample's payroll checks;
// - a cost line's entry mask is its code, type and group ("01000LA"), as the job-number lengthening
//   builds it;
// - the ledger's first income lines of a bill become the income lines ("0000000000") of the jobs in turn,
//   their bills the jobs' invoices with the line's date and amount;
// - every job but the last has two invoices and two receipts dated after the ledger's year; the first
//   job's latest date is shared by a second invoice and a second receipt (the first in key order is the
//   last one), and the second job has an invoice without a date, written first;
// - every job but the last has subcontract invoices on its subcontract line (by the line's entry mask),
//   one with open retention and one whose retention is billed, and an invoice of another type whose
//   retention counts for no subcontract; the first job also one on its labour line.
#include "platform/kesdata/sample_jobcost.h"
#include "platform/kesdata/sample_writing.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/kesdata/company.h"
#include "platform/kesdata/sample.h"
#include "platform/kesdata/files/apdetail.h"
#include "platform/kesdata/files/apinv.h"
#include "platform/kesdata/files/arinv.h"
#include "platform/kesdata/files/arrcpt.h"
#include "platform/kesdata/files/jccod.h"
#include "platform/kesdata/files/jccoh.h"
#include "platform/kesdata/files/jccost.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/jcmanager.h"
#include "platform/kesdata/files/gltrans.h"
#include "platform/kesdata/files/jcphase.h"
#include "platform/kesdata/files/prtrans.h"
#include "platform/kesdata/job_cost_key.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesdata {
namespace {

constexpr auto money = sampleMoney;
constexpr auto add = sampleAdd;
using Opened = SampleFiles;

struct Job {
  std::string id;
  long long n;  // 1-based place in job order
  rt::ULong customer = 0;
};

// The job header's codes and amounts by its place.
void describeJob(long long n) {
  JCH.Category = std::string(1, "CRINGX"[(n - 1) % 6]);
  JCH.BillingType = std::string(1, "BAUTX"[(n - 1) % 5]);
  JCH.Retained = money(100000 * n);
  JCH.RetainageBilled = money(n == 2 ? 250000 : 25000 * n);  // the second job has billed more than it retained
  JCH.Billed = money(1000000 * n);
  JCH.Received = money(800000 * n);
  JCH.LatestCostEstimate = money(n == 2 ? 500000 : 0);
  JCH.Salesman = "Dana Fox";
}

void writeCostLines(const Job& job, bool withUnknownType) {
  const char* const codes[] = {"01000", "02000", "03000", "04000", "05000", "06000"};
  const std::string types = withUnknownType ? "LMSEGBX" : "LMSEGB";
  for (std::size_t t = 0; t < types.size(); ++t) {
    const long long k = static_cast<long long>(t) + 1;
    rt::CLEAR(JCCOST_DECL);
    JCC.RecordID = combinedJobCostKey(job.id, codes[t % 6], std::string(1, types[t]), "A");
    JCC.JobID = job.id;
    JCC.CostCode = codes[t % 6];
    JCC.CostType = std::string(1, types[t]);
    JCC.Description = std::string("Sample line ") + types[t];
    JCC.GroupCode = "A";
    JCC.EntryMask = jobCostEntryMask(JCC.CostCode.view(), JCC.CostType.view(), JCC.GroupCode.view());
    JCC.UnitName = "Each";
    JCC.OriginalBudget = money(100000 * k + 1000 * job.n);
    JCC.CurrentBudget = money(110000 * k + 1000 * job.n);
    JCC.CostToDate = money(40000 * k + 500 * job.n);
    JCC.CommittedCosts = money(5000 * k);
    JCC.CostToCompleteReported = money(90000 * k);
    JCC.AddlCostToCompleteReported = money(20000 * k);
    JCC.ExtraCostReported = money(1000 * k + job.n);
    JCC.CurrentUnitBudget = rt::Decimal(10 * k);
    JCC.UnitsToDate = rt::Decimal(4 * k);
    JCC.VendorNo = types[t] == 'S' ? 1u : 0u;
    add(JCCOST_DECL);
  }
}

void writeManagers(const Job& job, rt::ULong& record) {
  struct Row {
    int employee;
    const char* role;
  };
  std::vector<Row> rows;
  if (job.n == 1) rows.push_back({99, "Project Manager"});  // no such employee
  rows.push_back({static_cast<int>(job.n % 5) + 1, "Project Manager"});
  rows.push_back({3, "Superintendent"});
  for (const Row& r : rows) {
    rt::CLEAR(JCMANAGER_DECL);
    JCM.RecordID = ++record;
    JCM.JobID = job.id;
    JCM.EmployeeID = static_cast<rt::UShort>(r.employee);
    JCM.Role = r.role;
    add(JCMANAGER_DECL);
  }
}

void writeChangeOrder(const std::string& jobId, long long n, rt::ULong coid, rt::ULong& line) {
  const char* const statuses[] = {"Pending", "Approved", "pending"};
  rt::CLEAR(JCCOH_DECL);
  JCCOH.COID = coid;
  JCCOH.JobID = jobId;
  JCCOH.ChangeOrderID = "CO-" + std::to_string(coid);
  JCCOH.Status = statuses[(n - 1) % 3];
  JCCOH.Description = "Owner change " + std::to_string(coid);
  JCCOH.Memo = std::string(250, 'm');  // longer than a column shows
  JCCOH.OriginationDate = static_cast<rt::Long>(kSampleFirstDay + n);
  JCCOH.RequestedAmt = money(250000 + 1000 * n);
  JCCOH.ApprovedAmt = money(n % 3 == 2 ? 240000 : 0);
  JCCOH.RequestedTime = rt::Decimal(5);
  add(JCCOH_DECL);
  const int lines = n == 1 ? 3 : 1;
  for (int k = 1; k <= lines; ++k) {
    rt::CLEAR(JCCOD_DECL);
    JCCOD.RecordID = ++line;
    JCCOD.COID = coid;
    JCCOD.JobID = jobId;
    JCCOD.CostCode = "0" + std::to_string(k) + "000";
    JCCOD.UnitName = "Each";
    JCCOD.BudgetRevisionAmt = money(50000 * k);
    JCCOD.QuantityRevisionAmt = money(100 * k);
    JCCOD.Specs = "Revision " + std::to_string(k);
    add(JCCOD_DECL);
  }
}

void writePhases(const Job& job, rt::ULong& record) {
  for (int k = 1; k <= 2; ++k) {
    rt::CLEAR(JCPHASE_DECL);
    JCP.RecordID = ++record;
    JCP.JobID = job.id;
    JCP.PhaseNumber = "P" + std::to_string(k);
    JCP.Description = k == 1 ? "Foundation" : "Framing";
    JCP.UnitName = "LS";
    JCP.ContractAmount = money(300000 * k + job.n);
    JCP.UnitPrice = rt::Decimal::fromUnscaled(12345, 4);
    JCP.CurrentBilled = money(10000 * k);
    add(JCPHASE_DECL);
  }
}

// The sample's payroll checks, which payroll lines of jobs name.
struct PayrollCheck {
  rt::Long id;
  rt::UShort employee;
  std::string number;
};

std::vector<PayrollCheck> payrollChecks() {
  std::vector<PayrollCheck> checks;
  rt::Scan all(PRTR_Key::KeyTransID);
  while (all.next()) checks.push_back({PRTR.TransID, PRTR.EmployeeID, PRTR.CheckNo.clip()});
  if (all.failed()) throw CompanyError(all.message("Reading"));
  return checks;
}

// A payables line of a job: a line of its invoice with a description, and the invoice's purchase order
// and, for every other invoice, its paying check.
void describePayablesLine() {
  rt::CLEAR(APDETAIL_DECL);
  rt::AUTOINC(APDETAIL_DECL);
  sampleCheck("Numbering", APDETAIL_DECL);
  APD.InvoiceID = GLT.APINVOICEID;
  APD.Description = "Supplies for " + GLT.JobID.clip() + " line " + std::to_string(GLT.RecordID);
  add(APDETAIL_DECL);
  GLT.APDetailID = APD.RecordID;
  rt::CLEAR(APINV_DECL);
  API.InvoiceID = GLT.APINVOICEID;
  rt::GET(API_Key::KeyInvoiceID);
  if (rt::ErrorCode() != 0) return;
  API.PurchaseOrderID = "PO-" + std::to_string(API.InvoiceID);
  API.CheckNo = API.InvoiceID % 2 == 1 ? std::to_string(5000 + API.InvoiceID) : "";
  rt::PUT(APINV_DECL);
  sampleCheck("Saving", APINV_DECL);
}

// The cost accounts 5000, 5100, 5200 and 5300 are labour, material, subcontract and equipment costs.
// Only the first lines are marked: enough for the views, and a large sample is not slowed by rewriting
// a third of its ledger.
constexpr int kJobLedgerLines = 300;
constexpr int kPayrollJobLines = 10;

// The cost lines the jobs have, by job and cost type, each with its code and group, in key order.
class CostLines {
 public:
  CostLines() {
    rt::Scan all(JCC_Key::KeyRecordID);
    while (all.next()) lines_[{JCC.JobID.clip(), JCC.CostType.clip()}].push_back({JCC.CostCode.clip(), JCC.GroupCode.clip()});
    if (all.failed()) throw CompanyError(all.message("Reading"));
  }

  // Charges the ledger line in GLT to a cost line of its job and type: of its own code when the job has
  // one, else the job's first of the type; when the job has none of the type, to the first job that has.
  // False when no job has a line of the type.
  bool charge() const {
    auto found = lines_.find({GLT.JobID.clip(), GLT.CostType.clip()});
    if (found == lines_.end()) {
      found = std::find_if(lines_.begin(), lines_.end(), [](const auto& l) { return l.first.second == GLT.CostType.clip(); });
      if (found == lines_.end()) return false;
      GLT.JobID = found->first.first;
    }
    const std::vector<Line>& lines = found->second;
    const auto same = std::find_if(lines.begin(), lines.end(), [](const Line& l) { return l.code == GLT.CostCode.clip(); });
    const Line& line = same != lines.end() ? *same : lines.front();
    GLT.CostCode = line.code;
    GLT.GroupCode = line.group;
    return true;
  }

 private:
  struct Line {
    std::string code, group;
  };
  std::map<std::pair<std::string, std::string>, std::vector<Line>> lines_;
};

void markJobLines() {
  Opened files{&GLTRANS_DECL, &APINV_DECL, &APDETAIL_DECL, &PRTRANS_DECL, &JCCOST_DECL};
  const std::vector<PayrollCheck> checks = payrollChecks();
  const CostLines costLines;
  std::size_t payroll = 0;
  rt::Scan lines(GLTRANS_DECL);
  int marked = 0;
  while (marked < kJobLedgerLines && lines.next()) {
    if (GLT.JobID.blank()) continue;
    ++marked;
    const char digit = GLT.AccountNumber.view()[1];
    const char type = digit >= '0' && digit <= '3' ? "LMSE"[digit - '0'] : 'G';
    GLT.SubsidiaryID = "J";
    GLT.CostType = std::string(1, type);
    if (!costLines.charge()) GLT.GroupCode = "A";
    GLT.EntryMask = jobCostEntryMask(GLT.CostCode.view(), GLT.CostType.view(), GLT.GroupCode.view());
    GLT.SubsidiaryCode = combinedJobCostKey(GLT.JobID.view(), GLT.CostCode.view(), GLT.CostType.view(), GLT.GroupCode.view());
    if (GLT.APINVOICEID != 0) {
      describePayablesLine();
    } else if (type == 'L' && !checks.empty() && payroll < kPayrollJobLines) {
      const PayrollCheck& paid = checks[payroll++ % checks.size()];
      GLT.JournalID = "P/R";
      GLT.PRTransIID = static_cast<rt::ULong>(paid.id);
      GLT.EmployeeID = paid.employee;
      GLT.VendorID = 0;
      GLT.CheckNo = paid.number;
    }
    rt::PUT(GLTRANS_DECL);
    sampleCheck("Saving", GLTRANS_DECL);
  }
  if (lines.failed()) throw CompanyError(lines.message("Reading"));
}

// The first income lines of a bill become the jobs' income lines, in turn; their bills the jobs'
// invoices, of the line's date and amount, every other one paid.
void billJobs(const std::vector<Job>& jobs) {
  Opened files{&GLTRANS_DECL, &ARINV_DECL};
  rt::Scan lines(GLTRANS_DECL);
  std::size_t billed = 0;
  while (billed < 2 * jobs.size() && lines.next()) {
    if (GLT.AccountNumber != "40000000" || GLT.ARINVOICEID == 0) continue;
    const Job& job = jobs[billed++ % jobs.size()];
    GLT.JobID = job.id;
    GLT.CostCode = "0000000000";
    GLT.SubsidiaryID = "J";
    GLT.CustomerID = job.customer;  // the job's customer is billed
    rt::PUT(GLTRANS_DECL);
    sampleCheck("Saving", GLTRANS_DECL);
    rt::CLEAR(ARINV_DECL);
    ARI.InvoiceID = GLT.ARINVOICEID;
    rt::GET(ARI_Key::KeyInvoiceID);
    if (rt::ErrorCode() != 0) continue;
    ARI.JobID = job.id;
    ARI.CustomerID = job.customer;
    ARI.InvoiceDate = GLT.TransDate;
    ARI.Amount = GLT.Amount.value();
    ARI.PayStatusFlag = billed % 2 == 1 ? "P" : "O";
    rt::PUT(ARINV_DECL);
    sampleCheck("Saving", ARINV_DECL);
  }
  if (lines.failed()) throw CompanyError(lines.message("Reading"));
}

// After the ledger's year, so that these are the jobs' last invoices and receipts.
constexpr long kBillingDay = kSampleFirstDay + 400;

void writeInvoice(const Job& job, const std::string& number, long day, long long cents) {
  rt::CLEAR(ARINV_DECL);
  rt::AUTOINC(ARINV_DECL);
  sampleCheck("Numbering", ARINV_DECL);
  ARI.CustomerID = job.customer;
  ARI.JobID = job.id;
  ARI.InvoiceNo = number;
  ARI.InvoiceDate = static_cast<rt::Date>(day);
  ARI.Amount = money(cents);
  ARI.PayStatusFlag = "O";
  add(ARINV_DECL);
}

void writeReceipt(const Job& job, long day, long long cents) {
  rt::CLEAR(ARRCPT_DECL);
  rt::AUTOINC(ARRCPT_DECL);
  sampleCheck("Numbering", ARRCPT_DECL);
  ARR.CustomerID = job.customer;
  ARR.JobID = job.id;
  ARR.ReceiptDate = static_cast<rt::Date>(day);
  ARR.Amount = money(cents);
  add(ARRCPT_DECL);
}

void writeInvoicesAndReceipts(const Job& job) {
  const std::string prefix = "JB-" + std::to_string(job.n) + "-";
  if (job.n == 2) writeInvoice(job, prefix + "0", 0, 999900);  // no date: never the last
  writeInvoice(job, prefix + "1", kBillingDay + job.n, 150000 * job.n + 1111);
  writeInvoice(job, prefix + "2", kBillingDay + 30 + job.n, 175000 * job.n + 2222);
  if (job.n == 1) writeInvoice(job, prefix + "3", kBillingDay + 31, 888800);  // the same date as the second
  writeReceipt(job, kBillingDay + 10 + job.n, 100000 * job.n + 333);
  writeReceipt(job, kBillingDay + 40 + job.n, 120000 * job.n + 444);
  if (job.n == 1) writeReceipt(job, kBillingDay + 41, 777700);
}

void writeSubcontractInvoice(const Job& job, const char* type, const char* code, long long retention, long long billed) {
  rt::CLEAR(APINV_DECL);
  rt::AUTOINC(APINV_DECL);
  sampleCheck("Numbering", APINV_DECL);
  API.VendorID = 1;
  API.InvoiceNo = "SUB-" + std::to_string(API.InvoiceID);
  API.JobID = job.id;
  API.CostCode = code;
  API.Type = type;
  API.Retention = money(retention);
  API.RetentionBillingsApplied = money(billed);
  // Approved in full: ten times the retention it holds back.
  API.ApprovedAmount = money(10 * retention);
  API.InvoiceDate = static_cast<rt::Date>(kSampleFirstDay + 60 + job.n);
  API.DueDate = static_cast<rt::Date>(kSampleFirstDay + 90 + job.n);
  add(APINV_DECL);
}

// An invoice names its cost line by the line's entry mask, as the cost line is entered.
void writeSubcontractInvoices(const Job& job) {
  const std::string subcontract = jobCostEntryMask("03000", "S", "A"), labour = jobCostEntryMask("01000", "L", "A");
  writeSubcontractInvoice(job, "S", subcontract.c_str(), 50000 + 1000 * job.n, 20000);
  writeSubcontractInvoice(job, "S", subcontract.c_str(), 30000, 30000);
  writeSubcontractInvoice(job, "M", subcontract.c_str(), 99900, 0);
  if (job.n == 1) writeSubcontractInvoice(job, "S", labour.c_str(), 12300, 4500);
}

}  // namespace

void writeJobCostSample() {
  Opened files{&JCHEADER_DECL, &JCCOST_DECL, &JCMANAGER_DECL, &JCCOH_DECL, &JCCOD_DECL, &JCPHASE_DECL};
  std::vector<Job> jobs;
  {
    rt::Scan all(JCH_Key::KeyJobID);
    while (all.next()) {
      const long long n = static_cast<long long>(jobs.size()) + 1;
      jobs.push_back({JCH.JobID.clip(), n, JCH.CustomerID});
      describeJob(n);
      rt::PUT(JCHEADER_DECL);
      sampleCheck("Saving", JCHEADER_DECL);
    }
    if (all.failed()) throw CompanyError(all.message("Reading"));
  }
  // A job number holding an apostrophe, which every generated filter must quote.
  rt::CLEAR(JCHEADER_DECL);
  JCH.JobID = "O'NEIL";
  JCH.JobName = "O'Neil Residence";
  JCH.CustomerID = 1;
  JCH.Active = 1;
  describeJob(static_cast<long long>(jobs.size()) + 1);
  add(JCHEADER_DECL);
  rt::ULong managerRow = 0, coLine = 0, phaseRow = 0, coid = 0;
  for (const Job& job : jobs) {
    if (&job != &jobs.back()) writeCostLines(job, job.n == 1);
    writeManagers(job, managerRow);
    writeChangeOrder(job.id, job.n, ++coid, coLine);
    writePhases(job, phaseRow);
  }
  writeChangeOrder("J99999", 2, ++coid, coLine);  // its job does not exist
  markJobLines();
  if (!jobs.empty()) billJobs(jobs);
  {
    Opened billing{&ARINV_DECL, &ARRCPT_DECL, &APINV_DECL};
    for (const Job& job : jobs) {
      if (&job == &jobs.back()) break;
      writeInvoicesAndReceipts(job);
      writeSubcontractInvoices(job);
    }
  }
  const Job oneil{"O'NEIL", static_cast<long long>(jobs.size()) + 1};
  for (int k = 1; k <= 2; ++k) {
    rt::CLEAR(JCCOST_DECL);
    JCC.JobID = oneil.id;
    JCC.CostCode = "0" + std::to_string(k) + "000";
    JCC.CostType = "L";
    JCC.RecordID = combinedJobCostKey(JCC.JobID.view(), JCC.CostCode.view(), JCC.CostType.view(), JCC.GroupCode.view());
    JCC.EntryMask = jobCostEntryMask(JCC.CostCode.view(), JCC.CostType.view(), JCC.GroupCode.view());
    JCC.CurrentBudget = money(100000);
    JCC.CostToDate = money(12345);
    add(JCCOST_DECL);
  }
}

}  // namespace kesdata
