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
// - the job O'NEIL-01 (customer 1) has two cost lines;
// - the ledger's first 300 lines of a job become job lines, of the cost type their account stands for,
//   charged to the cost line of their job, code and type (which exists for some of them).
#include "platform/kesdata/sample_jobcost.h"

#include <string>
#include <vector>

#include "platform/kesdata/company.h"
#include "platform/kesdata/files/jccod.h"
#include "platform/kesdata/files/jccoh.h"
#include "platform/kesdata/files/jccost.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/jcmanager.h"
#include "platform/kesdata/files/gltrans.h"
#include "platform/kesdata/files/jcphase.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesdata {
namespace {

constexpr long kFirstDay = 80084;  // 2 April 2020

rt::Decimal money(long long cents) { return rt::Decimal::fromUnscaled(cents, 2); }

void check(std::string_view operation, const rt::FileDecl& file) {
  if (rt::ErrorCode()) throw CompanyError(rt::fileErrorMessage(operation, file));
}

void add(const rt::FileDecl& file) {
  rt::ADD(file);
  check("Inserting", file);
}

struct Opened {
  explicit Opened(std::initializer_list<const rt::FileDecl*> files) : files_(files) {
    for (const rt::FileDecl* f : files_) {
      rt::OPEN(*f);
      if (rt::ErrorCode() && rt::ErrorCode() != rt::kFileAlreadyOpen) check("Opening", *f);
    }
  }
  ~Opened() {
    for (const rt::FileDecl* f : files_) rt::CLOSE(*f);
  }
  std::vector<const rt::FileDecl*> files_;
};

struct Job {
  std::string id;
  long long n;  // 1-based place in job order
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
    JCC.RecordID = job.id + codes[t % 6] + types[t] + "S";
    JCC.JobID = job.id;
    JCC.EntryMask = codes[t % 6];
    JCC.CostType = std::string(1, types[t]);
    JCC.Description = std::string("Sample line ") + types[t];
    JCC.GroupCode = "A";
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
  JCCOH.OriginationDate = static_cast<rt::Long>(kFirstDay + n);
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

// The cost accounts 5000, 5100, 5200 and 5300 are labour, material, subcontract and equipment costs.
// Only the first lines are marked: enough for the views, and a large sample is not slowed by rewriting
// a third of its ledger.
constexpr int kJobLedgerLines = 300;

void markJobLines() {
  Opened files{&GLTRANS_DECL};
  rt::Scan lines(GLTRANS_DECL);
  int marked = 0;
  while (marked < kJobLedgerLines && lines.next()) {
    if (GLT.JobID.blank()) continue;
    ++marked;
    const char digit = GLT.AccountNumber.view()[1];
    const char type = digit >= '0' && digit <= '3' ? "LMSE"[digit - '0'] : 'G';
    GLT.SubsidiaryID = "J";
    GLT.CostType = std::string(1, type);
    GLT.SubsidiaryCode = GLT.JobID.clip() + GLT.CostCode.clip() + type + "S";
    rt::PUT(GLTRANS_DECL);
    check("Saving", GLTRANS_DECL);
  }
  if (lines.failed()) throw CompanyError(lines.message("Reading"));
}

}  // namespace

void writeJobCostSample() {
  Opened files{&JCHEADER_DECL, &JCCOST_DECL, &JCMANAGER_DECL, &JCCOH_DECL, &JCCOD_DECL, &JCPHASE_DECL};
  std::vector<Job> jobs;
  {
    rt::Scan all(JCH_Key::KeyJobID);
    while (all.next()) {
      const long long n = static_cast<long long>(jobs.size()) + 1;
      jobs.push_back({JCH.JobID.clip(), n});
      describeJob(n);
      rt::PUT(JCHEADER_DECL);
      check("Saving", JCHEADER_DECL);
    }
    if (all.failed()) throw CompanyError(all.message("Reading"));
  }
  // A job number holding an apostrophe, which every generated filter must quote.
  rt::CLEAR(JCHEADER_DECL);
  JCH.JobID = "O'NEIL-01";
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
  const Job oneil{"O'NEIL-01", static_cast<long long>(jobs.size()) + 1};
  for (int k = 1; k <= 2; ++k) {
    rt::CLEAR(JCCOST_DECL);
    JCC.RecordID = oneil.id + "0" + std::to_string(k) + "000LS";
    JCC.JobID = oneil.id;
    JCC.EntryMask = "0" + std::to_string(k) + "000";
    JCC.CostType = "L";
    JCC.CurrentBudget = money(100000);
    JCC.CostToDate = money(12345);
    add(JCCOST_DECL);
  }
}

}  // namespace kesdata
