// The payroll builders over checks: Earnings Detail (a check with its deduction sums), Deduction Detail
// (a check's deduction lines) and Union Transactions (a check's union transactions).
#include "kesm2/colvane/builders/payroll_builders.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kesm2/colvane/builders/check_deduction_sums.h"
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
  // A build that reads every check reads the sums it needs ahead, at its first check; one that reads a
  // part of them reads each check's lines.
  bool sumsAhead = false;
  bool sumsRead = false;
  CheckDeductionSums::Wanted wanted;
  CheckDeductionSums sums;
};

// The checks with their employees; the deduction dictionary and lines are read per check (or ahead).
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
  if (!read.status.ok()) rt::message(read.status.message);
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
  // The sums a row shows or its filter and formulas read: a deduction column (by its description), or
  // the sum's bound name.
  build.wanted = {.places = {}, .sums401K = build.sums401K};
  for (const DeductionQueueEntry& d : req.deductionQueue())
    if (d.DQNumber >= 1 && d.DQNumber <= kDeductionSums && std::find(build.wanted.places.begin(), build.wanted.places.end(), d.DQNumber) == build.wanted.places.end() &&
        (req.hasColumn(d.DQLabel.clipped()) || req.refersTo("DEDAMT" + std::to_string(d.DQNumber))))
      build.wanted.places.push_back(d.DQNumber);
  const RecordSource* checks = req.source != nullptr ? req.source->keyedSource() : nullptr;
  build.sumsAhead = checks != nullptr && !checks->narrowed();
  build.sumsRead = build.wanted.places.empty() && !build.sums401K;  // nothing to read: every sum 0
  build.sums.clear();
  // The sums no column, filter or formula reads are 0 on every row.
  if (build.sumsAhead)
    for (auto& sum : rowVariables().DedAmt) sum = rt::Decimal();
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

// A sum of two places set from its cents. When it holds them already (a check with no 401K lines after
// another, a sum of 0 after a sum of 0) the assignment, which rounds and counts digits, is left out: what
// it would set is what the sum holds.
template <int Digits>
void setCents(rt::Dec<Digits, 2>& sum, long long cents) {
  if (sum.value().scale() == 2 && sum.value().unscaled() == cents) return;
  sum = rt::Decimal::fromUnscaled(cents, 2);
}

// The check's deduction sums: per listed deduction (the first twenty), and of its 401K lines.
void sumCheckDeductions(BuildRequest& req) {
  EarningsDetailBuild& build = req.state<EarningsDetailBuild>();
  RowVariables& v = rowVariables();
  setCents(v.Amount401K, 0);
  setCents(v.Match401K, 0);
  const bool listed = !req.deductionQueue().empty();
  if (!build.sums401K && !listed) return;
  if (build.sumsAhead && !build.sumsRead) {
    build.sumsRead = true;
    build.sumsAhead = build.sums.read(build.wanted, build.place, [&build](rt::UShort number) { return is401KDeduction(build, number); });
  }
  if (build.sumsAhead) {
    const std::span<const long long> cents = build.sums.of(PRTR.TransID);
    for (std::size_t k = 0; k < build.wanted.places.size(); ++k) setCents(v.DedAmt[build.wanted.places[k] - 1], cents.empty() ? 0 : cents[k]);
    if (build.sums401K && !cents.empty()) {
      setCents(v.Amount401K, cents[build.wanted.places.size()]);
      setCents(v.Match401K, cents[build.wanted.places.size() + 1]);
    }
    return;
  }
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

// A deduction's PRDED record as the columns and the filter see it: cleared but for its number,
// description and abbreviation (or "Not Found" when it is not on file).
using DeductionImage = std::vector<unsigned char>;

struct DeductionDetailBuild {
  std::unordered_map<rt::UShort, DeductionImage> names;  // fetched once per deduction number
  bool yearHours = false;
  rt::Byte federalMarried = 0;
  // Without the hours: the zero made once for the build, copied in rather than rounded to the field on
  // every row.
  decltype(RowVariables::YTDHours) noHours = rt::Decimal(0);
};

// The lines in their own key's order, each joined to its check and the check's employee: the order of
// the checks in TransID order with each check's lines in theirs.
constexpr JoinDecl kDeductionLineJoins[] = {{"PRTR:KeyTransID", 0, {}}, {"PRE:KeyEmployeeID", 1, {}}};

// Each deduction line of the checks, with its check and the check's employee; the checks in the order
// the filter chooses (by employee when it names the employee), each check's lines in their order. A line
// whose check is not on file is no row.
//
// When the checks are read whole in TransID order, the lines are read in their own key's order instead,
// each joined to its check (the checks walked alongside, as the lines come in their order): the same rows
// in the same order, and a clause of the filter over the line's own fields skips a line before its check
// and employee are read.
class DeductionLineSource : public DetailRowSource {
 public:
  explicit DeductionLineSource(const BuilderDecl& builder) : checks_("PRTRANS", builder.joins), lines_("PRTDED", kDeductionLineJoins) {
    checks_.alsoOpen({&PRTDED_DECL, &PRDED_DECL, &PRPRIOR_DECL, &PRTAXTBL_DECL});
    lines_.alsoOpen({&PRDED_DECL, &PRPRIOR_DECL, &PRTAXTBL_DECL});
    lines_.addSortOrder("PRTRD:KeyTransID");
    lines_.walkJoinOf("PRTR");
  }
  long long count() override {
    files_.open(PRTDED_DECL);
    return rt::RECORDS(PRTDED_DECL);
  }
  // A clause over the line's own fields, tested before its check is read when the lines lead (its
  // comparisons with constants by the store, as it reads the lines).
  void filterLines(BuildRequest::FileClause clause) { lineClause_ = std::move(clause); }
  void open() override {
    linesLead_ = checks_.sortOrder() == PRTR_Key::KeyTransID && !checks_.narrowed();
    if (!linesLead_) return checks_.open();
    if (lineClause_.test) lines_.setFilter(std::move(lineClause_.test), true, std::move(lineClause_.condition));
    lines_.open();
  }
  bool nextMain() override {
    if (linesLead_) return pending_ = lines_.next();
    for (;;) {
      if (checkLines_ && checkLines_->next()) {
        pending_ = true;
        return true;
      }
      if (checkLines_ && checkLines_->failed()) {
        error_ = checkLines_->message("Reading");
        return false;
      }
      if (!checks_.next()) return false;
      rt::CLEAR(PRTDED_DECL);
      PRTRD.TransID = PRTR.TransID;
      checkLines_ = std::make_unique<rt::Scan>(PRTRD_Key::KeyTransID, 1);
    }
  }
  bool nextDetail() override { return std::exchange(pending_, false); }
  void close() override {
    checkLines_.reset();
    checks_.close();
    lines_.close();
    files_.closeAll();
    // The descriptions filled in for the filter are not the file's.
    rt::CLEAR(PRDED_DECL);
  }
  void dropFilter() override {
    checks_.dropFilter();
    lines_.dropFilter();
  }
  std::string error() const override {
    if (linesLead_) return lines_.error();
    return error_.empty() ? checks_.error() : error_;
  }
  RecordSource* keyedSource() override { return &checks_; }
  const rt::Expression* settledClause() const override { return linesLead_ ? lines_.settledClause() : nullptr; }
  void addLinkFields(std::vector<rt::FieldRef>& fields) override {
    checks_.addLinkFields(fields);
    lines_.addLinkFields(fields);
  }

 private:
  RecordSource checks_;
  RecordSource lines_;
  BuildRequest::FileClause lineClause_;
  bool linesLead_ = false;
  rt::OpenFiles files_;
  std::unique_ptr<rt::Scan> checkLines_;  // the current check's lines, when the checks lead
  bool pending_ = false;
  std::string error_;
};

std::unique_ptr<RowSource> deductionDetailSource(BuildRequest& req) { return std::make_unique<DeductionLineSource>(req.builder()); }

// The deduction's number in the PRDED buffer is the line's (setDeductionName), found or not.
constexpr NameOfField kDeductionNumberOfLine[] = {{"PRD:DedNumber", "PRTRD:DedNumber"}};

void afterDeductionDetailPrepare(BuildRequest& req) {
  DeductionDetailBuild& build = req.state<DeductionDetailBuild>();
  // The hooks change no field of the line before the filter. Not for a user from whom executives are
  // withheld: every line of an executive is read, so that the build notes the rows it withheld.
  if (req.source != nullptr && !req.withholdsExecutives())
    static_cast<DeductionLineSource*>(req.source)->filterLines(req.filterClauseOverFile("PRTRD", kDeductionNumberOfLine));
  build.names.clear();
  build.yearHours = req.hasColumn("YTD Hours") || req.refersTo("MOD:YTDHOURS");
  build.federalMarried = federalMarriedTable();
}

// The line's deduction, fetched once per number, in the PRDED buffer as the columns show it.
void setDeductionName(DeductionDetailBuild& build) {
  auto* record = static_cast<unsigned char*>(PRDED_DECL.buffer());
  const std::size_t size = PRDED_DECL.layout.size();
  auto known = build.names.find(PRTRD.DedNumber);
  if (known == build.names.end()) {
    rt::CLEAR(PRDED_DECL);
    PRD.DedNumber = PRTRD.DedNumber;
    rt::GET(PRD_Key::KeyDedNumber);
    const bool found = rt::ErrorCode() == 0;
    const rt::Str<25> description = found ? PRD.Description.view() : std::string_view("Not Found");
    const rt::Str<6> abbreviation = found ? PRD.Abbreviation.view() : std::string_view();
    rt::CLEAR(PRDED_DECL);
    PRD.DedNumber = PRTRD.DedNumber;
    PRD.Description = description;
    PRD.Abbreviation = abbreviation;
    known = build.names.emplace(PRTRD.DedNumber, DeductionImage(record, record + size)).first;
    return;
  }
  std::memcpy(record, known->second.data(), size);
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
  RowVariables& v = rowVariables();
  if (build.yearHours) v.YTDHours = yearHours();
  else v.YTDHours = build.noHours;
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
