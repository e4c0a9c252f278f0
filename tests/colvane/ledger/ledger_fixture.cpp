// The ledger fixture company.
#include "tests/colvane/ledger/ledger_fixture.h"

#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/engine/view_report.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/operator.h"
#include "tests/support/fixture_writes.h"

namespace kesm2::ledger_test {

using namespace kesdata;

// Stores one record: the buffer is cleared before fill runs, so a field that fill leaves out is
// blank or zero and not left over from the previous record. A file the caller already had open
// stays open; only one opened here is closed here. A failed ADD is reported with the file's label,
// and ASSERT_EQ then leaves add alone, not the calling SetUp.
void ViewRunner::add(const rt::FileDecl& file, const std::function<void()>& fill) {
  const bool wasOpen = rt::isOpen(file);
  if (!wasOpen) rt::OPEN(file);
  rt::CLEAR(file);
  fill();
  support::ADD(file);
  ASSERT_EQ(rt::ErrorCode(), 0) << file.label << ": " << rt::Error();
  if (!wasOpen) rt::CLOSE(file);
}

namespace {

// Adds one ledger line to GLTRANS, which the caller must have open: unlike add, this neither opens
// nor closes it.
void line(unsigned id, const char* account, int period, const char* journal, int journalNo, const char* side, long long cents,
          const std::function<void()>& more = {}) {
  rt::CLEAR(GLTRANS_DECL);
  GLT.RecordID = id;
  GLT.AccountNumber = account;
  GLT.FiscalPeriod = period;
  GLT.FiscalPeriodLabel = "P0" + std::to_string(period);
  GLT.JournalID = journal;
  GLT.JournalNo = journalNo;
  // Line number and date both follow from the id, so no two lines here share a date: id 12 gives
  // LineNo 12 and TransDate 80078.
  GLT.LineNo = static_cast<int>(id % 100);
  GLT.TransDate = 80066 + static_cast<int>(id);
  GLT.Description = std::string("Line ") + std::to_string(id);
  GLT.CreditDebit = side;
  // The amount goes in unsigned, in cents (10000 is 100.00); whether it is a debit or a credit
  // stands only in CreditDebit.
  GLT.Amount = rt::Decimal::fromUnscaled(cents, 2);
  GLT.UserID = "ADM";
  // Runs after the common fields are set, so a caller can replace them, as the payroll lines do
  // with Description.
  if (more) more();
  support::ADD(GLTRANS_DECL);
}

}  // namespace

void ViewRunner::SetUp() {
  support::CompanyTest::SetUp();
  kesdata::USERID = "ADM";
  rw().initialise();
}

// Builds the company that derived fixtures extend. Record numbers must stay clear of theirs: the
// ledger lines here take 1 to 12, while EquipmentDescription adds its own from 101.
void LedgerCompany::SetUp() {
  ViewRunner::SetUp();
  struct User {
    const char* id;
    int payrollAmounts, executives;
  };
  // Both may open every view (the result window checks the right of a view's type); they differ in the
  // payroll amounts and the executives.
  for (const User& u : {User{"ADM", 1, 1}, User{"VEW", 0, 0}})
    add(USERFILE_DECL, [&] {
      USR.UserID = u.id;
      // Must come before the two assignments below, which take single rights back; in the other
      // order VEW would end up with both.
      support::grantEveryRight();
      USR.Right287 = static_cast<rt::Byte>(u.payrollAmounts);
      USR.Right288 = static_cast<rt::Byte>(u.executives);
    });
  struct Account {
    const char* number;
    const char* description;
    int cash, active;
    long long beginning;
  };
  // Beginning balances are in cents: 5000 is 50.00. Account 5000 is the inactive one and starts at
  // zero.
  for (const Account& a : {Account{"1000", "Cash", 1, 1, 5000}, Account{"2000", "Accounts Payable", 0, 1, -2000},
                           Account{"5000", "Labor Cost", 0, 0, 0}})
    add(GLMASTER_DECL, [&] {
      GLM.AccountNumber = a.number;
      GLM.Description = a.description;
      GLM.CashAccount = static_cast<rt::Byte>(a.cash);
      GLM.Active = static_cast<rt::Byte>(a.active);
      GLM.DebitCredit = "D";
      GLM.AccountType = "A";
      GLM.BeginningBalance = rt::Decimal::fromUnscaled(a.beginning, 2);
    });
  // The label is "P0" plus one digit, the same form line() gives FiscalPeriodLabel, so it holds
  // for periods up to 9 only.
  for (int p = 1; p <= 6; ++p)
    add(GLFISCAL_DECL, [&] {
      GLF.FiscalPeriod = static_cast<rt::UShort>(p);
      GLF.FPLabel = "P0" + std::to_string(p);
    });
  // Balance rows: the cash account in periods 3, 4 and 5; the payables account in period 4 only.
  struct Balance {
    const char* account;
    int period;
    long long change, balance;
  };
  unsigned balanceId = 0;
  for (const Balance& b : {Balance{"1000", 3, 1000, 6000}, Balance{"1000", 4, 2000, 8000}, Balance{"1000", 5, 3000, 11000},
                           Balance{"1000", 6, 9900, 20900}, Balance{"2000", 4, -500, -2500}})
    add(GLBAL_DECL, [&] {
      GLBAL.RecordID = ++balanceId;
      GLBAL.AccountNumber = b.account;
      GLBAL.FiscalPeriod = static_cast<rt::Short>(b.period);
      GLBAL.PeriodChange = rt::Decimal::fromUnscaled(b.change, 2);
      GLBAL.PeriodBalance = rt::Decimal::fromUnscaled(b.balance, 2);
    });
  struct Named {
    unsigned id;
    const char* name;
  };
  for (const Named& c : {Named{1, "Adams"}, Named{2, "Baker"}})
    add(ARCUST_DECL, [&] {
      ARC.CustomerID = c.id;
      ARC.CustomerName = c.name;
    });
  for (const Named& v : {Named{3, "Carter Supply"}, Named{4, "Dunn Lumber"}})
    add(APVENDOR_DECL, [&] {
      APV.VendorID = v.id;
      APV.VendorName = v.name;
    });
  add(JCHEADER_DECL, [] {
    JCH.JobID = "J1";
    JCH.JobName = "Main Street";
  });
  add(JCHEADER_DECL, [] {
    JCH.JobID = "J2";
    JCH.JobName = "Bridge";
  });
  struct Employee {
    rt::UShort id;
    const char* first;
    const char* last;
    int executive;
  };
  for (const Employee& e : {Employee{1, "Jordan", "Avery", 1}, Employee{2, "Casey", "Brooks", 0}})
    add(PREMP_DECL, [&] {
      PRE.EmployeeID = e.id;
      PRE.FirstName = e.first;
      PRE.LastName = e.last;
      PRE.Executive = static_cast<rt::Byte>(e.executive);
    });
  // Invoices paid by checks 2001 (two jobs) and 2002 (one job).
  struct Invoice {
    unsigned id, vendor;
    const char* number;
  };
  // Invoice 12 has a blank number, so check 2002 leads to an invoice without one.
  for (const Invoice& i : {Invoice{10, 3, "INV-10"}, Invoice{11, 3, "INV-11"}, Invoice{12, 4, ""}})
    add(APINV_DECL, [&] {
      API.InvoiceID = i.id;
      API.VendorID = i.vendor;
      API.InvoiceNo = i.number;
    });
  struct Payment {
    unsigned id;
    const char* check;
    unsigned invoice;
    const char* job;
  };
  for (const Payment& p : {Payment{1, "2001", 10, "J1"}, Payment{2, "2001", 11, "J2"}, Payment{3, "2002", 12, "J1"},
                           Payment{4, "2002", 12, "J1"}})
    add(APINVPMT_DECL, [&] {
      APIP.RecordID = p.id;
      APIP.CheckNo = p.check;
      APIP.InvoiceID = p.invoice;
      APIP.JobID = p.job;
    });
  add(GLTGRPP_DECL, [] {
    GLTP.RecordID = 1;
    GLTP.GroupID = 1;
    GLTP.Selected = 1;
  });
  add(GLTGRPP_DECL, [] {
    GLTP.RecordID = 2;
    GLTP.GroupID = 2;
    GLTP.Selected = 0;
  });
  add(GLREC_DECL, [] {
    GLR.RecordID = 1;
    GLR.CompletionDate = 80100;
  });
  add(GLRECTRN_DECL, [] {
    GLRT.RecordID = 1;
    GLRT.GLTransID = 1;
    GLRT.ReconciliationID = 1;
  });

  // Held open across all twelve calls because line() relies on it.
  rt::OPEN(GLTRANS_DECL);
  // 1, 2: a debit and a credit of 100.00 in group 1; 3: a line of group 2.
  line(1, "1000", 3, "GJ", 1, "D", 10000, [] { GLT.GROUPID = 1; GLT.CheckNo = "1001"; GLT.ClearedStatus = "C"; });
  line(2, "5000", 3, "GJ", 1, "C", 10000, [] { GLT.GROUPID = 1; });
  line(3, "5000", 4, "GJ", 2, "D", 2500, [] { GLT.GROUPID = 2; });
  // 4, 5: payroll checks of the executive and of another employee.
  line(4, "1000", 4, "P/R", 3, "C", 300000, [] { GLT.EmployeeID = 1; GLT.CheckNo = "1234"; GLT.Description = "Payroll"; });
  line(5, "1000", 4, "P/R", 3, "C", 150000, [] { GLT.EmployeeID = 2; GLT.CheckNo = "1235"; GLT.Description = "Payroll"; });
  // 6-8: a cash receipt from Adams, Adams and Baker.
  line(6, "1000", 5, "C/R", 50, "D", 70000, [] { GLT.CustomerID = 1; GLT.CheckNo = "A-1"; });
  // Journal 50 balances: the 700.00 debit equals the credits of 200.00 and 500.00.
  line(7, "1200", 5, "C/R", 50, "C", 20000, [] { GLT.CustomerID = 1; });
  line(8, "1200", 5, "C/R", 50, "C", 50000, [] { GLT.CustomerID = 2; });
  // 9, 10: checks without vendor or job, paid by their payments; 11: a payables line with its vendor.
  line(9, "1000", 5, "CD", 60, "C", 40000, [] { GLT.CheckNo = "2001"; });
  line(10, "1000", 5, "CD", 61, "C", 12000, [] { GLT.CheckNo = "2002"; });
  line(11, "2000", 5, "A/P", 62, "C", 9900, [] { GLT.VendorID = 4; GLT.APINVOICEID = 12; GLT.Description = "Lumber"; });
  // The job ID contains an apostrophe and has no JCHEADER row.
  line(12, "2000", 6, "A/R", 63, "D", 1100, [] { GLT.JobID = "O'NEIL"; });
  rt::CLOSE(GLTRANS_DECL);
}

// Stores the view as a report, drives the result window with a scripted operator, then reads the
// rows from the window's queue. Each call adds another report, while ids and dialogs are replaced
// and describe the latest call only.
std::vector<std::vector<std::string>> ViewRunner::show(const View& view) {
  rt::OPEN(CRHEADER_DECL);
  rt::OPEN(CRDETAIL_DECL);
  rt::CLEAR(CRHEADER_DECL);
  rt::AUTOINC(CRHEADER_DECL);
  CRH.ReportType = view.type;
  CRH.ReportTitle = "Ledger";
  CRH.UserID = "ADM";
  CRH.Filter = view.filter;
  CRH.FilterType = static_cast<rt::Byte>(view.filterType);
  CRH.LimitID = view.limitId;
  CRH.FromNumeric = view.fromPeriod;
  CRH.ToNumeric = view.toPeriod;
  support::ADD(CRHEADER_DECL);
  int order = 0;
  for (const Column& c : view.columns) {
    rt::CLEAR(CRDETAIL_DECL);
    rt::AUTOINC(CRDETAIL_DECL);
    // The header's buffer still holds the record just added, so every column is tied to it; the
    // header therefore has to be written first.
    CRD.ReportID = CRH.ReportID;
    CRD.ColumnName = c.heading ? c.heading : c.field;
    CRD.FieldName = c.field;
    CRD.Order = static_cast<rt::Byte>(++order);
    CRD.Picture = c.picture;
    CRD.UserPicture = c.picture;
    CRD.Width = 60;
    CRD.Total = c.total ? 1 : 0;
    if (c.formula) CRD.Formula = c.formula;
    // Only the first column can carry the sort; with sorted false no column does.
    if (order == 1 && view.sorted) CRD.SortID = "+1";
    support::ADD(CRDETAIL_DECL);
  }
  rt::CLOSE(CRDETAIL_DECL);
  rt::CLOSE(CRHEADER_DECL);
  // The view's user applies only while the window runs: the report itself belongs to ADM, and ADM
  // is put back afterwards for later calls.
  kesdata::USERID = view.user;
  // The operator's steps are laid down before the window opens: answers first, in their given
  // order, then the optional print, and Cancel last to end the window.
  auto script = run(
      [&](rt::ScriptedOperator& s) {
        s.idle();
        for (const std::string& a : view.answers) s.answer("", a);
        if (!view.answers.empty()) s.idle();
        if (view.print) s.press("?PRINT");
        s.press("?Cancel");
      },
                    [&] {
                      kesdata::REPORTFILTER = view.type;
                      rw().ViewMode = "V";
                      BuildAvailableQueue();
                      // Drops the rows of an earlier show, which would otherwise still be in the
                      // queue when this view starts.
                      rw().DataQueue.free();
                      ViewReport();
                    });
  kesdata::USERID = "ADM";
  dialogs.clear();
  for (const auto& d : script->dialogs()) dialogs.push_back(d.request.text);
  std::vector<std::vector<std::string>> rows;
  ids.clear();
  for (const DataQueueRecord& r : rw().DataQueue.rows()) {
    std::vector<std::string> row;
    // Cells follow the order of the used columns, and DataQPointer says which field of the row
    // holds the value: 3 reads "DQ3".
    for (const UsedQueueRecord& c : rw().UsedQueue.rows()) {
      const rt::FieldRef value = rt::fieldOf(const_cast<DataQueueRecord&>(r), "DQ" + std::to_string(c.DataQPointer));
      row.push_back(rt::clip(value.text()));
    }
    rows.push_back(std::move(row));
    // Pushed even when empty, so that ids[i] belongs to rows[i]; rowsById depends on this and
    // skips the empty ones.
    ids.push_back(r.DQRecordID.clip());
  }
  return rows;
}

}  // namespace kesm2::ledger_test
