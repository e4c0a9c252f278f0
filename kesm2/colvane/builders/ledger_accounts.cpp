// The account views: chart of accounts, trial balance, cash disbursements.
#include <map>
#include <string>
#include <vector>

#include "kesm2/colvane/builders/ledger_builders.h"
#include "kesm2/colvane/builders/ledger_description.h"
#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/glbal.h"
#include "platform/kesdata/files/glfiscal.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/gltrans.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {
namespace {

using namespace kesdata;


// What one trial balance build keeps beside the frame.
struct TrialBalanceBuild {
  bool readLines = false;  // a Debits or Credits column or heading: the lines are summed
  // 65535 stands for "no period read yet". readAccount resets both periods for each account, and
  // settleTrialBalanceRow reads them after the filter.
  rt::UShort firstPeriod = 65535;
  rt::UShort highestPeriod = 0;
  std::map<int, std::string> labels;  // the fiscal periods' labels
};

// Looks the period up without adding it to the map; one that has no label gives blank text.
std::string periodLabel(const TrialBalanceBuild& balance, int period) {
  const auto it = balance.labels.find(period);
  return it == balance.labels.end() ? std::string() : it->second;
}

// The accounts, each with its balances over the view's periods in the per-row variables.
class TrialBalanceSource : public RowSource {
 public:
  explicit TrialBalanceSource(TrialBalanceBuild& balance) : balance_(balance) {}
  // Opens the file itself, so the count does not depend on open() having run.
  long long count() override {
    files_.open(GLMASTER_DECL);
    return rt::RECORDS(GLMASTER_DECL);
  }
  void open() override {
    error_.clear();
    for (const rt::FileDecl* f : {&GLMASTER_DECL, &GLBAL_DECL, &GLFISCAL_DECL, &GLTRANS_DECL}) files_.open(*f);
    // The view's period range, both ends included; the cast drops any fraction.
    from_ = static_cast<long long>(CRH.FromNumeric);
    to_ = static_cast<long long>(CRH.ToNumeric);
    balance_.labels.clear();
    // The labels are loaded once here, so that labelling a balance row needs no further file read.
    rt::Scan periods(GLF_Key::KeyFiscalPeriodUp);
    while (periods.next()) balance_.labels[GLF.FiscalPeriod] = GLF.FPLabel.clip();
    if (periods.failed()) error_ = periods.message("Reading");
    accounts_ = std::make_unique<rt::Scan>(GLM_Key::KeyAccount);
  }
  bool next() override {
    // A failure to read the periods in open() stops the build before the first account. The end of
    // the accounts and a failed read both return false; only the failure leaves a text in error_.
    if (!error_.empty() || !accounts_ || !accounts_->next()) {
      if (accounts_ && accounts_->failed()) error_ = accounts_->message("Reading");
      return false;
    }
    return readAccount();
  }
  void close() override {
    accounts_.reset();
    files_.closeAll();
  }
  std::string error() const override { return error_; }

 private:
  // Fills the per-row variables for the account in the GLMASTER buffer. An account without balance
  // rows in the range is still a row, with its beginning balance as previous and ending balance
  // and no debits or credits. False means a read failed, with error_ set.
  bool readAccount() {
    RowVariables& v = rowVariables();
    v.DebitAmount = 0;
    v.CreditAmount = 0;
    v.PreviousBalance = GLM.BeginningBalance.value();
    v.EndingBalance = v.PreviousBalance.value();
    v.LastFP = 0;
    v.FPLabel.clear();
    balance_.firstPeriod = 65535;
    balance_.highestPeriod = 0;
    rt::CLEAR(GLBAL_DECL);
    GLBAL.AccountNumber = GLM.AccountNumber;
    rt::Scan rows(GLBAL_Key::KeyAccountFP, 1);
    while (rows.next()) {
      const int period = GLBAL.FiscalPeriod;
      // Earlier periods are passed over, and the first later one ends the scan; this relies on the
      // key giving an account's periods in ascending order.
      if (period < from_) continue;
      if (period > to_) break;
      // The first period in range sets the opening figure: a balance of 120.00 after a change of
      // 20.00 gives 100.00. The test works only while firstPeriod is still unset, so it must stay
      // ahead of the assignment at the end of the loop.
      if (balance_.firstPeriod == 65535) v.PreviousBalance = GLBAL.PeriodBalance.value() - GLBAL.PeriodChange.value();
      v.LastFP = static_cast<rt::UShort>(period);
      // Period and label are overwritten by each row, so the filter first sees those of the last
      // one; settleTrialBalanceRow replaces them afterwards.
      v.FPLabel = periodLabel(balance_, period);
      v.EndingBalance = v.EndingBalance.value() + GLBAL.PeriodChange.value();
      if (balance_.readLines && !sumLines(period)) return false;
      if (period > balance_.highestPeriod) balance_.highestPeriod = static_cast<rt::UShort>(period);
      if (balance_.firstPeriod == 65535) balance_.firstPeriod = static_cast<rt::UShort>(period);
    }
    if (rows.failed()) {
      error_ = rows.message("Reading");
      return false;
    }
    return true;
  }
  // Adds one period's lines to the totals already in the row, so the amounts build up over the
  // range; readAccount zeroes them per account. A line not marked "D" counts as a credit.
  bool sumLines(int period) {
    RowVariables& v = rowVariables();
    rt::CLEAR(GLTRANS_DECL);
    GLT.AccountNumber = GLM.AccountNumber;
    GLT.FiscalPeriod = period;
    rt::Scan lines(GLT_Key::KeyAccountFP, 2);
    while (lines.next()) {
      if (GLT.CreditDebit == "D") v.DebitAmount = v.DebitAmount.value() + GLT.Amount.value();
      else v.CreditAmount = v.CreditAmount.value() + GLT.Amount.value();
    }
    if (lines.failed()) error_ = lines.message("Reading");
    return !lines.failed();
  }

  // Refers to the build's own state, through which settleTrialBalanceRow sees the periods found
  // here; the state must outlive the source.
  TrialBalanceBuild& balance_;
  rt::OpenFiles files_;
  std::unique_ptr<rt::Scan> accounts_;
  long long from_ = 0, to_ = 0;
  std::string error_;
};

// The lines with a check number of each cash account, with their joined records.
class CashDisbursementsSource : public RowSource {
 public:
  explicit CashDisbursementsSource(const BuilderDecl& builder) : lines_("GLTRANS", builder.joins) {}
  // Counts the whole ledger file, not just the lines of cash accounts that carry a check number.
  long long count() override {
    files_.open(GLTRANS_DECL);
    return rt::RECORDS(GLTRANS_DECL);
  }
  // Gathers the cash accounts first; next() then reads the ledger one account at a time. Resetting
  // the position and the flag lets the source be opened again.
  void open() override {
    error_.clear();
    accounts_.clear();
    next_ = 0;
    reading_ = false;
    files_.open(GLMASTER_DECL);
    rt::Scan scan(GLM_Key::KeyAccount);
    while (scan.next())
      if (GLM.CashAccount != 0) accounts_.push_back(GLM.AccountNumber.clip());
    if (scan.failed()) error_ = scan.message("Reading");
  }
  bool next() override {
    // Each pass either opens the next account's lines, returns a line, or closes a finished
    // account. Accounts without lines are therefore passed over within one call, and an error ends
    // the loop.
    while (error_.empty()) {
      if (!reading_) {
        if (next_ >= accounts_.size()) return false;
        lines_.addSortOrder("GLT:KeyAccountNumber");
        lines_.setKeyValue(accounts_[next_++]);
        lines_.open();
        reading_ = true;
      }
      if (lines_.next()) {
        // A line without a check number is skipped without leaving the account.
        if (GLT.CheckNo.blank()) continue;
        return true;
      }
      // Taken before the line source is closed. A blank text means the account simply ran out, and
      // the next pass opens the following one.
      error_ = lines_.error();
      lines_.close();
      reading_ = false;
    }
    return false;
  }
  void close() override {
    lines_.close();
    reading_ = false;
    files_.closeAll();
  }
  std::string error() const override { return error_; }

 private:
  RecordSource lines_;
  rt::OpenFiles files_;
  std::vector<std::string> accounts_;
  std::size_t next_ = 0;
  bool reading_ = false;
  std::string error_;
};

std::unique_ptr<RowSource> trialBalanceSource(BuildRequest& req) {
  return std::make_unique<TrialBalanceSource>(req.state<TrialBalanceBuild>());
}

// A Debits or Credits heading switches extra data on, and readLines then follows that switch. The
// order matters, as readLines would otherwise miss the request just made.
void afterTrialBalancePrepare(BuildRequest& req) {
  if (req.hasColumnHeaded("Debits") || req.hasColumnHeaded("Credits")) req.setNeedsExtraData(true);
  req.state<TrialBalanceBuild>().readLines = req.needsExtraData();
}

// The account passed the filter with the period and label of its last balance row; it is tested again
// with those settled.
bool settleTrialBalanceRow(BuildRequest& req) {
  const TrialBalanceBuild& balance = req.state<TrialBalanceBuild>();
  RowVariables& v = rowVariables();
  v.LastFP = balance.highestPeriod;
  // Balances in periods 3 and 5 give period 5 with "-N/A-", since no single label covers both;
  // period 4 alone gives its own label. Without any balance row the period is 0, and the 65535
  // mark keeps the comparison false.
  v.FPLabel = balance.firstPeriod < balance.highestPeriod ? std::string("-N/A-") : periodLabel(balance, balance.highestPeriod);
  return true;
}

std::unique_ptr<RowSource> cashDisbursementsSource(BuildRequest& req) {
  return std::make_unique<CashDisbursementsSource>(req.builder());
}

// The payroll right is tested first, so a withheld line costs no further work. The source
// description is built only when the view needs extra data.
bool prepareCashDisbursementLine(BuildRequest& req) {
  if (!req.admitPayrollLine()) return false;
  splitDebitCredit();
  if (req.needsExtraData()) BuildGLSourceDescription();
  return true;
}

}  // namespace

const BuilderHooks kTrialBalanceHooks{.makeSource = trialBalanceSource,
                                      .afterPrepare = afterTrialBalancePrepare,
                                      .settleRecord = settleTrialBalanceRow};
const BuilderHooks kCashDisbursementsHooks{.makeSource = cashDisbursementsSource,
                                           .afterPrepare = afterLedgerLinePrepare,
                                           .prepareRecord = prepareCashDisbursementLine};

}  // namespace kesm2
