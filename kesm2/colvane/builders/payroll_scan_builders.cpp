// The payroll builders that scan a file in key order and read each record's details: the employees with
// their year totals (Federal, State and Local Earnings), standard deductions and check lines (Timesheet
// Detail), the timesheets with their lines (Timesheet Proof Listing) and the union pay tables with theirs.
#include "kesm2/colvane/builders/payroll_builders.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "kesm2/colvane/builders/payroll_rows.h"
#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/prdetail.h"
#include "platform/kesdata/files/premp.h"
#include "platform/kesdata/files/prempd.h"
#include "platform/kesdata/files/prempl.h"
#include "platform/kesdata/files/premps.h"
#include "platform/kesdata/files/prfringe.h"
#include "platform/kesdata/files/prlocal.h"
#include "platform/kesdata/files/prprior.h"
#include "platform/kesdata/files/prpriord.h"
#include "platform/kesdata/files/prpriorl.h"
#include "platform/kesdata/files/prpriors.h"
#include "platform/kesdata/files/prtimdet.h"
#include "platform/kesdata/files/prtimhd.h"
#include "platform/kesdata/files/prtrans.h"
#include "platform/kesdata/files/prunhd.h"
#include "platform/kesdata/files/prundet.h"
#include "platform/kesdata/files/pruntabl.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {
namespace {

using namespace kesdata;

rt::UShort earningsYear() { return static_cast<rt::UShort>(rt::Decimal(CRH.EarningsYear).toInt()); }

// Reads a record by its key from the buffer's key values; a missing one leaves the record cleared.
void fetchOrClear(const rt::FileDecl& file, const rt::Key& key) {
  rt::GET(key);
  if (rt::ErrorCode() != 0) rt::CLEAR(file);
}

// A main file read in the order of a key from the buffer's first key values on (set by `start`), each
// record with the rows `details` makes of it. `admit` (optional) judges the record before its details
// are read.
class ScanDetailSource : public DetailRowSource {
 public:
  struct Reading {
    const rt::FileDecl* file = nullptr;
    rt::Key key{};
    int startComponents = 0;                 // the key values `start` sets
    std::function<void()> start;             // sets them in the cleared buffer
    std::function<bool()> admit;             // false: the record yields no row
    std::function<void()> startDetails;      // per admitted record
    std::function<bool()> nextDetail;        // the record's next row; false when it has none left
    std::vector<const rt::FileDecl*> lookups;  // the files its details and lookups read
  };
  explicit ScanDetailSource(Reading reading) : reading_(std::move(reading)) {}
  long long count() override {
    files_.open(*reading_.file);
    return rt::RECORDS(*reading_.file);
  }
  void open() override {
    files_.open(*reading_.file);
    for (const rt::FileDecl* f : reading_.lookups) files_.open(*f);
    rt::CLEAR(*reading_.file);
    if (reading_.start) reading_.start();
    scan_ = reading_.startComponents == 0 ? std::make_unique<rt::Scan>(reading_.key)
                                          : std::make_unique<rt::Scan>(reading_.key, rt::Scan::From{reading_.startComponents});
  }
  bool nextMain() override {
    admitted_ = false;
    if (!scan_ || !scan_->next()) {
      if (scan_ && scan_->failed()) error_ = scan_->message("Reading");
      scan_.reset();
      return false;
    }
    admitted_ = !reading_.admit || reading_.admit();
    if (admitted_ && reading_.startDetails) reading_.startDetails();
    return true;
  }
  bool nextDetail() override {
    if (!admitted_) return false;
    if (reading_.nextDetail()) return true;
    admitted_ = false;
    return false;
  }
  void close() override {
    scan_.reset();
    files_.closeAll();
  }
  std::string error() const override { return error_; }

 private:
  Reading reading_;
  rt::OpenFiles files_;
  std::unique_ptr<rt::Scan> scan_;
  bool admitted_ = false;
  std::string error_;
};

// The detail records of a file whose first `components` key values the record's (set by `start`), one
// row each; `each` completes the row (its lookups).
struct DetailScan {
  std::unique_ptr<rt::Scan> scan;
  void start(const rt::FileDecl& file, const rt::Key& key, int components, const std::function<void()>& keyValues) {
    rt::CLEAR(file);
    keyValues();
    scan = std::make_unique<rt::Scan>(key, components);
  }
  bool next() {
    if (scan && scan->next()) return true;
    scan.reset();
    return false;
  }
};

// The employees from number 1 on (the employee scans never reach an employee 0).
ScanDetailSource::Reading employeeReading(BuildRequest& req) {
  ScanDetailSource::Reading r;
  r.file = &PREMP_DECL;
  r.key = PRE_Key::KeyEmployeeID;
  r.startComponents = 1;
  r.start = [] { PRE.EmployeeID = 1; };
  r.admit = [&req] { return req.admitEmployee(); };
  return r;
}

// ---- Federal, State and Local Earnings ----

std::unique_ptr<RowSource> federalEarningsSource(BuildRequest& req) {
  auto r = employeeReading(req);
  auto row = std::make_shared<bool>(false);
  r.startDetails = [row] {
    setSocialSecurity();
    rt::CLEAR(PRPRIOR_DECL);
    PRP.EmployeeID = PRE.EmployeeID;
    PRP.Year = earningsYear();
    fetchOrClear(PRPRIOR_DECL, PRP_Key::KeyEmployeeYear);
    *row = true;
  };
  r.nextDetail = [row] { return std::exchange(*row, false); };
  r.lookups = {&PRPRIOR_DECL};
  return std::make_unique<ScanDetailSource>(std::move(r));
}

std::unique_ptr<RowSource> stateEarningsSource(BuildRequest& req) {
  auto r = employeeReading(req);
  auto states = std::make_shared<DetailScan>();
  r.startDetails = [states] {
    setSocialSecurity();
    states->start(PREMPS_DECL, PRES_Key::KeyEmployeeID, 1, [] { PRES.EmployeeID = PRE.EmployeeID; });
  };
  r.nextDetail = [states] {
    if (!states->next()) return false;
    rt::CLEAR(PRPRIORS_DECL);
    PRPS.EmployeeID = PRE.EmployeeID;
    PRPS.StateID = PRES.StateID;
    PRPS.Year = earningsYear();
    fetchOrClear(PRPRIORS_DECL, PRPS_Key::KeyEmployeeStateYear);
    setRecordKey(std::to_string(PRE.EmployeeID) + " " + PRES.StateID.clip());
    return true;
  };
  r.lookups = {&PREMPS_DECL, &PRPRIORS_DECL};
  return std::make_unique<ScanDetailSource>(std::move(r));
}

std::unique_ptr<RowSource> localEarningsSource(BuildRequest& req) {
  auto r = employeeReading(req);
  auto localities = std::make_shared<DetailScan>();
  r.startDetails = [localities] {
    localities->start(PREMPL_DECL, PREL_Key::KeyEmployeeID, 1, [] { PREL.EmployeeID = PRE.EmployeeID; });
  };
  r.nextDetail = [localities] {
    if (!localities->next()) return false;
    rt::CLEAR(PRPRIORL_DECL);
    PRPL.EmployeeID = PRE.EmployeeID;
    PRPL.LocalID = PREL.LocalityID;
    PRPL.Year = earningsYear();
    fetchOrClear(PRPRIORL_DECL, PRPL_Key::KeyEmployeeLocalityYear);
    setRecordKey(std::to_string(PRE.EmployeeID) + " " + PREL.LocalityID.clip());
    return true;
  };
  r.lookups = {&PREMPL_DECL, &PRPRIORL_DECL};
  return std::make_unique<ScanDetailSource>(std::move(r));
}

// ---- Standard Deductions ----

std::unique_ptr<RowSource> standardDeductionsSource(BuildRequest& req) {
  auto r = employeeReading(req);
  auto deductions = std::make_shared<DetailScan>();
  r.startDetails = [deductions] {
    setSocialSecurity();
    deductions->start(PREMPD_DECL, PRED_Key::KeyEmployeeID, 1, [] { PRED.EmployeeID = PRE.EmployeeID; });
  };
  r.nextDetail = [deductions] {
    if (!deductions->next()) return false;
    const rt::UShort year = earningsYear();
    rt::CLEAR(PRPRIORD_DECL);
    PRPD.EmployeeID = PRED.EmployeeID;
    PRPD.DedNumber = static_cast<long long>(PRED.DedNumber);
    PRPD.Year = year;
    fetchOrClear(PRPRIORD_DECL, PRPD_Key::KeyEmployeeDedYear);
    setRecordKey(std::to_string(PRE.EmployeeID) + " " + std::to_string(PRED.DedNumber) + " " + std::to_string(year));
    return true;
  };
  r.lookups = {&PREMPD_DECL, &PRPRIORD_DECL};
  return std::make_unique<ScanDetailSource>(std::move(r));
}

// ---- Timesheet Detail ----

// The line's first locality, for "Locality ID Number"; cleared when the line has none on file.
void readLineLocality() {
  rt::CLEAR(PRLOCAL_DECL);
  if (PRDET.Locality.blank()) return;
  PRLO.LocalID = PRDET.Locality;
  fetchOrClear(PRLOCAL_DECL, PRLO_Key::KeyLocalID);
}

std::unique_ptr<RowSource> timesheetDetailSource(BuildRequest& req) {
  auto r = employeeReading(req);
  struct Checks {
    DetailScan checks, lines;
    bool inCheck = false;
  };
  auto state = std::make_shared<Checks>();
  r.startDetails = [state] {
    state->inCheck = false;
    state->checks.start(PRTRANS_DECL, PRTR_Key::KeyEmployeeID, 1, [] { PRTR.EmployeeID = PRE.EmployeeID; });
  };
  r.nextDetail = [state] {
    for (;;) {
      if (state->inCheck && state->lines.next()) {
        readLineLocality();
        return true;
      }
      if (!state->checks.next()) return false;
      state->inCheck = true;
      state->lines.start(PRDETAIL_DECL, PRDET_Key::KeyTransID, 1, [] { PRDET.TransID = PRTR.TransID; });
    }
  };
  r.lookups = {&PRTRANS_DECL, &PRDETAIL_DECL, &PRLOCAL_DECL};
  return std::make_unique<ScanDetailSource>(std::move(r));
}

// ---- Timesheet Proof Listing ----

// The timesheets from batch "1", employee 1 on (a batch that sorts before "1" is not listed), each with
// its employee (blank when the header names none or one not on file) and its lines.
std::unique_ptr<RowSource> timesheetProofSource(BuildRequest& req) {
  ScanDetailSource::Reading r;
  r.file = &PRTIMHD_DECL;
  r.key = PRTH_Key::KeyBatchEmployee;
  r.startComponents = 2;
  r.start = [] {
    PRTH.BatchID = "1";
    PRTH.EmployeeID = 1;
  };
  r.admit = [&req] {
    rt::CLEAR(PREMP_DECL);
    if (PRTH.EmployeeID != 0) {
      PRE.EmployeeID = PRTH.EmployeeID;
      fetchOrClear(PREMP_DECL, PRE_Key::KeyEmployeeID);
    }
    return req.admitEmployee();
  };
  auto lines = std::make_shared<DetailScan>();
  r.startDetails = [lines] {
    lines->start(PRTIMDET_DECL, PRTD_Key::KeyTimesheetID, 1, [] { PRTD.TimesheetID = static_cast<rt::Long>(PRTH.TimesheetID); });
  };
  r.nextDetail = [lines] { return lines->next(); };
  r.lookups = {&PRTIMDET_DECL, &PREMP_DECL};
  return std::make_unique<ScanDetailSource>(std::move(r));
}

// ---- Union Tables ----

// Each pay table's lines, with the table's union and the line's fringe (their descriptions blank when
// not on file).
std::unique_ptr<RowSource> unionTablesSource(BuildRequest&) {
  ScanDetailSource::Reading r;
  r.file = &PRUNTABL_DECL;
  r.key = PRUT_Key::KeyTableID;
  r.startComponents = 0;
  auto lines = std::make_shared<DetailScan>();
  r.startDetails = [lines] {
    lines->start(PRUNDET_DECL, PRUD_Key::KeyTableID, 1, [] { PRUD.TableID = PRUT.TableID; });
  };
  r.nextDetail = [lines] {
    if (!lines->next()) return false;
    rt::CLEAR(PRUNHD_DECL);
    PRUH.UnionID = static_cast<rt::UShort>(rt::Decimal::parse(PRUT.UnionID.clip()).value_or(rt::Decimal(0)).toInt());
    fetchOrClear(PRUNHD_DECL, PRUH_Key::KeyUnionID);
    rt::CLEAR(PRFRINGE_DECL);
    PRF.FringeID = PRUD.FringeID;
    fetchOrClear(PRFRINGE_DECL, PRF_Key::KeyFringeID);
    return true;
  };
  r.lookups = {&PRUNDET_DECL, &PRUNHD_DECL, &PRFRINGE_DECL};
  return std::make_unique<ScanDetailSource>(std::move(r));
}

// ---- State Setup ----

// The view's filters may name an employee's names, which no state row fetches: they read a cleared
// employee record, never one an earlier build left in the buffer.
void clearStateSetupEmployee(BuildRequest&) { rt::CLEAR(PREMP_DECL); }

}  // namespace

const BuilderHooks kStateSetupHooks{.afterPrepare = clearStateSetupEmployee};
const BuilderHooks kFederalEarningsHooks{.makeSource = federalEarningsSource};
const BuilderHooks kStateEarningsHooks{.makeSource = stateEarningsSource};
const BuilderHooks kLocalEarningsHooks{.makeSource = localEarningsSource};
const BuilderHooks kStandardDeductionsHooks{.makeSource = standardDeductionsSource};
const BuilderHooks kTimesheetDetailHooks{.makeSource = timesheetDetailSource};
const BuilderHooks kTimesheetProofListingHooks{.makeSource = timesheetProofSource};
const BuilderHooks kUnionTablesHooks{.makeSource = unionTablesSource};

}  // namespace kesm2
