// The payroll builders over checks: Earnings Detail (a check with its deduction sums), Deduction Detail
// (a check's deduction lines) and Union Transactions (a check's union transactions).
#include "kesm2/colvane/builders/payroll_builders.h"

#include <memory>
#include <unordered_map>
#include <utility>

#include "kesm2/colvane/builders/payroll_rows.h"
#include "kesm2/colvane/builders/record_source.h"
#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/premp.h"
#include "platform/kesdata/files/prded.h"
#include "platform/kesdata/files/prprior.h"
#include "platform/kesdata/files/prtaxtbl.h"
#include "platform/kesdata/files/prtded.h"
#include "platform/kesdata/files/prtrans.h"
#include "platform/kesdata/files/pruntran.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {
namespace {

using namespace kesdata;

// ---- Earnings Detail ----

struct EarningsDetailBuild {
  bool sums401K = false;
  std::unordered_map<rt::UShort, unsigned> place;  // a deduction number's place in the list (its first)
  std::unordered_map<rt::UShort, bool> is401K;      // a deduction number's code is "D" (false: none on file)
};

// The checks with their employees; the deduction dictionary and lines are read per check.
std::unique_ptr<RowSource> earningsDetailSource(BuildRequest& req) {
  auto source = std::make_unique<RecordSource>(req.builder().primaryFile, req.builder().joins);
  source->alsoOpen({&PRTDED_DECL, &PRDED_DECL});
  return source;
}

// The deduction list, before the filter is translated (its binding step names the deductions).
void listEarningsDeductions(BuildRequest& req) {
  std::vector<DeductionQueueEntry>& queue = req.deductionQueue();
  queue.clear();
  PayrollDeductions read = readPayrollDeductions();
  if (!read.error.empty()) rt::message(read.error);
  unsigned place = 0;
  EarningsDetailBuild& build = req.state<EarningsDetailBuild>();
  build.place.clear();
  for (const PayrollDeduction& d : read.rows) {
    DeductionQueueEntry e;
    e.DQLabel = d.description.view();
    e.DQNumber = ++place;
    e.DQDeductionID = d.number;
    queue.push_back(e);
    build.place.emplace(d.number, place);
  }
}

void afterEarningsDetailPrepare(BuildRequest& req) {
  EarningsDetailBuild& build = req.state<EarningsDetailBuild>();
  build.sums401K = req.hasColumn("401K Amount") || req.hasColumn("401K Match") || req.refersTo("AMOUNT401K") ||
                   req.refersTo("MATCH401K");
  build.is401K.clear();
}

// Whether a deduction number's code is "D", fetched once per number and build.
bool is401KDeduction(EarningsDetailBuild& build, rt::UShort number) {
  if (const auto known = build.is401K.find(number); known != build.is401K.end()) return known->second;
  rt::CLEAR(PRDED_DECL);
  PRD.DedNumber = number;
  rt::GET(PRD_Key::KeyDedNumber);
  const bool code = rt::ErrorCode() == 0 && PRD.DeductionCode == "D";
  build.is401K.emplace(number, code);
  return code;
}

// The check's deduction sums: per listed deduction (the first twenty), and of its 401K lines.
void sumCheckDeductions(BuildRequest& req) {
  EarningsDetailBuild& build = req.state<EarningsDetailBuild>();
  RowVariables& v = rowVariables();
  v.Amount401K = 0;
  v.Match401K = 0;
  const bool listed = !req.deductionQueue().empty();
  if (!build.sums401K && !listed) return;
  rt::Decimal sums[kDeductionSums];
  rt::Decimal amount401K, match401K;
  rt::CLEAR(PRTDED_DECL);
  PRTRD.TransID = PRTR.TransID;
  rt::Scan lines(PRTRD_Key::KeyTransID, 1);
  while (lines.next()) {
    if (build.sums401K && is401KDeduction(build, PRTRD.DedNumber)) {
      amount401K += PRTRD.Amount;
      match401K += PRTRD.MatchAmount;
    }
    if (const auto at = build.place.find(PRTRD.DedNumber); at != build.place.end() && at->second <= kDeductionSums)
      sums[at->second - 1] += PRTRD.Amount;
  }
  for (unsigned n = 0; n < kDeductionSums; ++n) v.DedAmt[n] = sums[n];
  v.Amount401K = amount401K;
  v.Match401K = match401K;
}

bool prepareEarningsCheck(BuildRequest& req) {
  if (!req.admitEmployee()) return false;
  setSocialSecurity();
  sumCheckDeductions(req);
  return true;
}

// ---- Deduction Detail ----

struct DeductionName {
  rt::Str<25> description;
  rt::Str<6> abbreviation;
};

struct DeductionDetailBuild {
  std::unordered_map<rt::UShort, DeductionName> names;  // fetched once per deduction number
  bool yearHours = false;
  rt::Byte federalMarried = 0;
};

// Each deduction line of the checks, with its check and the check's employee; the checks in the order
// the filter chooses (by employee when it names the employee), each check's lines in their order.
class DeductionLineSource : public DetailRowSource {
 public:
  explicit DeductionLineSource(const BuilderDecl& builder) : checks_("PRTRANS", builder.joins) {
    checks_.alsoOpen({&PRTDED_DECL, &PRDED_DECL, &PRPRIOR_DECL, &PRTAXTBL_DECL});
  }
  long long count() override {
    files_.open(PRTDED_DECL);
    return rt::RECORDS(PRTDED_DECL);
  }
  void open() override { checks_.open(); }
  bool nextMain() override {
    for (;;) {
      if (lines_ && lines_->next()) {
        pending_ = true;
        return true;
      }
      if (lines_ && lines_->failed()) {
        error_ = lines_->message("Reading");
        return false;
      }
      if (!checks_.next()) return false;
      rt::CLEAR(PRTDED_DECL);
      PRTRD.TransID = PRTR.TransID;
      lines_ = std::make_unique<rt::Scan>(PRTRD_Key::KeyTransID, 1);
    }
  }
  bool nextDetail() override { return std::exchange(pending_, false); }
  void close() override {
    lines_.reset();
    checks_.close();
    files_.closeAll();
    // The descriptions filled in for the filter are not the file's.
    rt::CLEAR(PRDED_DECL);
  }
  void dropFilter() override { checks_.dropFilter(); }
  std::string error() const override { return error_.empty() ? checks_.error() : error_; }
  RecordSource* keyedSource() override { return &checks_; }

 private:
  RecordSource checks_;
  rt::OpenFiles files_;
  std::unique_ptr<rt::Scan> lines_;
  bool pending_ = false;
  std::string error_;
};

std::unique_ptr<RowSource> deductionDetailSource(BuildRequest& req) { return std::make_unique<DeductionLineSource>(req.builder()); }

void afterDeductionDetailPrepare(BuildRequest& req) {
  DeductionDetailBuild& build = req.state<DeductionDetailBuild>();
  build.names.clear();
  build.yearHours = req.hasColumn("YTD Hours") || req.refersTo("MOD:YTDHOURS");
  build.federalMarried = federalMarriedTable();
}

// The line's deduction, fetched once per number, in the PRDED buffer as the columns show it.
void setDeductionName(DeductionDetailBuild& build) {
  auto known = build.names.find(PRTRD.DedNumber);
  if (known == build.names.end()) {
    DeductionName name;
    rt::CLEAR(PRDED_DECL);
    PRD.DedNumber = PRTRD.DedNumber;
    rt::GET(PRD_Key::KeyDedNumber);
    if (rt::ErrorCode() == 0) {
      name = {PRD.Description, PRD.Abbreviation};
    } else {
      name.description = "Not Found";
    }
    known = build.names.emplace(PRTRD.DedNumber, name).first;
  }
  rt::CLEAR(PRDED_DECL);
  PRD.DedNumber = PRTRD.DedNumber;
  PRD.Description = known->second.description;
  PRD.Abbreviation = known->second.abbreviation;
}

// The employee's regular, overtime and premium hours of the clock's year, or of the year before.
rt::Decimal yearHours() {
  const long thisYear = rt::year(rt::today());
  for (long year : {thisYear, thisYear - 1}) {
    rt::CLEAR(PRPRIOR_DECL);
    PRP.EmployeeID = PRE.EmployeeID;
    PRP.Year = static_cast<rt::UShort>(year);
    rt::GET(PRP_Key::KeyEmployeeYear);
    if (rt::ErrorCode() == 0) return rt::Decimal(PRP.YTDRegHoursUser) + PRP.YTDOvertimeHoursUser + PRP.YTDPremiumHoursUser;
  }
  rt::CLEAR(PRPRIOR_DECL);
  return 0;
}

bool prepareDeductionLine(BuildRequest& req) {
  DeductionDetailBuild& build = req.state<DeductionDetailBuild>();
  setDeductionName(build);
  setSocialSecurity();
  if (!req.admitEmployee()) return false;
  setMaritalWords(build.federalMarried);
  rowVariables().YTDHours = build.yearHours ? yearHours() : rt::Decimal(0);
  return true;
}

// ---- Union Transactions ----

// The checks (in the order the filter chooses) and each check's union transactions.
class UnionCheckSource : public DetailRowSource {
 public:
  UnionCheckSource(BuildRequest& req) : req_(req), checks_(req.builder().primaryFile, req.builder().joins) {
    checks_.alsoOpen({&PRUNTRAN_DECL});
  }
  long long count() override { return checks_.count(); }
  void open() override { checks_.open(); }
  bool nextMain() override {
    unions_.reset();
    if (!checks_.next()) return false;
    if (!req_.admitEmployee()) return true;
    setSocialSecurity();
    rt::CLEAR(PRUNTRAN_DECL);
    PRUNTR.TransID = static_cast<rt::ULong>(PRTR.TransID);
    unions_ = std::make_unique<rt::Scan>(PRUNTR_Key::KeyTransID, 1);
    return true;
  }
  bool nextDetail() override {
    if (!unions_) return false;
    if (!unions_->next()) {
      unions_.reset();
      return false;
    }
    setRecordKey(std::to_string(PRTR.TransID) + " " + std::to_string(PRUNTR.UnionID) + " " + PRUNTR.FringeID.clip());
    return true;
  }
  void close() override {
    unions_.reset();
    checks_.close();
  }
  void dropFilter() override { checks_.dropFilter(); }
  std::string error() const override { return checks_.error(); }
  RecordSource* keyedSource() override { return &checks_; }

 private:
  BuildRequest& req_;
  RecordSource checks_;
  std::unique_ptr<rt::Scan> unions_;
};

std::unique_ptr<RowSource> unionTransactionsSource(BuildRequest& req) { return std::make_unique<UnionCheckSource>(req); }

}  // namespace

const BuilderHooks kEarningsDetailHooks{.makeSource = earningsDetailSource,
                                        .beforePrepare = listEarningsDeductions,
                                        .afterPrepare = afterEarningsDetailPrepare,
                                        .prepareRecord = prepareEarningsCheck};
const BuilderHooks kDeductionDetailHooks{.makeSource = deductionDetailSource,
                                         .afterPrepare = afterDeductionDetailPrepare,
                                         .prepareRecord = prepareDeductionLine};
const BuilderHooks kUnionTransactionsHooks{.makeSource = unionTransactionsSource};

}  // namespace kesm2
