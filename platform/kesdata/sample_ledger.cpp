// The sample ledger's sources and the records they name.
#include "platform/kesdata/sample_ledger.h"

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/kesdata/company.h"
#include "platform/kesdata/sample.h"
#include "platform/kesdata/sample_writing.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/runtime/store/statements.h"

namespace kesdata {
namespace {

constexpr int kPeriods = 12;

// What the lines named, gathered while they are written.
struct Gathered {
  std::map<std::pair<std::string, int>, long long> change;  // (account, period) -> debits less credits, in cents
  std::vector<std::pair<std::string, long long>> checks;     // disbursement checks and the line they paid
  std::vector<long long> payroll;                            // the payroll checks' lines
  // The invoice of a payables line and the bill of a receivables line: whom, when and how much.
  struct Invoice {
    rt::ULong party;  // the vendor or the customer
    long date;
    long long cents;
  };
  std::vector<Invoice> payablesInvoices, receivablesInvoices;
};
thread_local Gathered gathered;

std::string label(int period) {
  char text[8];
  std::snprintf(text, sizeof text, "P%02d", period);
  return text;
}

std::string jobOf(long long i) { return "J" + std::to_string(10000 + i); }

void addSourceRow(const rt::FileDecl& file) {
  rt::ADD(file);
  if (rt::ErrorCode()) throw CompanyError(rt::fileErrorMessage("Inserting", file));
}


}  // namespace

void sampleLedgerLine(long long line, long long vendors, long long customers) {
  if (line == 1) gathered = {};
  const int period = static_cast<int>(GLT.FiscalPeriod.value().toInt());
  GLT.FiscalPeriodLabel = label(period);
  GLT.GROUPID = static_cast<rt::Short>(1 + line % 3);
  // The first three lines are a receipt, a payroll check and a disbursement check on the cash account,
  // so that a company of any scale has each, and the fifth the executive's payroll check; after them the
  // cash account's lines take those turns.
  if (line <= 3 || line == 5) {
    GLT.AccountNumber = "10000000";
    GLT.JobID.clear();
    GLT.CostCode.clear();
  }
  const std::string number = std::to_string(1000 + line);
  const char kind = GLT.AccountNumber.view()[0];
  if (GLT.AccountNumber == "10000000") {
    GLT.VendorID = 0;
    GLT.CustomerID = 0;
    GLT.CheckNo = number;
    switch (line % 3) {
      case 1:  // a customer's check received; every other one is not a number
        GLT.JournalID = "C/R";
        GLT.CreditDebit = "D";
        GLT.CustomerID = static_cast<rt::ULong>(1 + line % customers);
        if (line % 2 == 1) GLT.CheckNo = "R-" + number;
        break;
      case 2:  // a payroll check
        GLT.JournalID = "P/R";
        GLT.CreditDebit = "C";
        GLT.EmployeeID = static_cast<rt::ULong>(1 + line % 5);
        GLT.PRTransIID = static_cast<rt::ULong>(line);
        gathered.payroll.push_back(line);
        break;
      default:  // a check drawn, its vendor and job known from its payments; every other one cleared
        GLT.JournalID = "CD";
        GLT.CreditDebit = "C";
        GLT.ClearedStatus = line % 2 == 1 ? "C" : "";
        gathered.checks.emplace_back(number, line);
        break;
    }
  } else if ((kind == '2' || kind == '5') && line % 2 == 0) {  // a payables line of an invoice
    GLT.JournalID = "A/P";
    if (GLT.VendorID == 0) GLT.VendorID = static_cast<rt::ULong>(1 + line % vendors);
    gathered.payablesInvoices.push_back({GLT.VendorID, GLT.TransDate, static_cast<long long>(GLT.Amount.value().unscaled())});
    GLT.APINVOICEID = static_cast<rt::ULong>(gathered.payablesInvoices.size());
  } else if (kind == '4' || GLT.AccountNumber == "12000000") {  // a receivables line of a bill
    GLT.JournalID = "A/R";
    if (GLT.CustomerID == 0) GLT.CustomerID = static_cast<rt::ULong>(1 + line % customers);
    gathered.receivablesInvoices.push_back({GLT.CustomerID, GLT.TransDate, static_cast<long long>(GLT.Amount.value().unscaled())});
    GLT.ARINVOICEID = static_cast<rt::ULong>(gathered.receivablesInvoices.size());
  }
  if (!GLT.JobID.blank()) GLT.SubsidiaryID = "J";
  const long long cents = static_cast<long long>(GLT.Amount.value().unscaled());
  gathered.change[{GLT.AccountNumber.clip(), period}] += GLT.CreditDebit == "D" ? cents : -cents;
}

void sampleBalancingLine() {
  const int period = static_cast<int>(GLT.FiscalPeriod.value().toInt());
  GLT.FiscalPeriodLabel = label(period);
  const long long cents = static_cast<long long>(GLT.Amount.value().unscaled());
  gathered.change[{GLT.AccountNumber.clip(), period}] += GLT.CreditDebit == "D" ? cents : -cents;
}

void writeSampleLedgerSources(long long jobs) {
  const SampleFiles files{&GLFISCAL_DECL, &GLBAL_DECL, &GLTGRPP_DECL, &APINV_DECL, &APINVPMT_DECL, &ARINV_DECL, &PRTRANS_DECL,
                          &GLREC_DECL, &GLRECTRN_DECL};
  for (int p = 1; p <= kPeriods; ++p) {
    rt::CLEAR(GLFISCAL_DECL);
    GLF.FiscalPeriod = static_cast<rt::UShort>(p);
    GLF.FPLabel = label(p);
    GLF.Description = "Period " + std::to_string(p);
    GLF.EndDate = static_cast<rt::Long>(kSampleFirstDay + 31 * p - 1);
    addSourceRow(GLFISCAL_DECL);
  }
  // Balances by account and period: the period's debits less credits, the balance after it.
  long long id = 0;
  std::string account;
  long long balance = 0;
  for (const auto& [key, change] : gathered.change) {
    if (key.first != account) {
      account = key.first;
      balance = 0;
    }
    balance += change;
    rt::CLEAR(GLBAL_DECL);
    GLBAL.RecordID = static_cast<rt::ULong>(++id);
    GLBAL.AccountNumber = key.first;
    GLBAL.FiscalPeriod = static_cast<rt::Short>(key.second);
    GLBAL.PeriodChange = rt::Decimal::fromUnscaled(change, 2);
    GLBAL.PeriodBalance = rt::Decimal::fromUnscaled(balance, 2);
    addSourceRow(GLBAL_DECL);
  }
  // Groups 1 and 2 are selected for reports, group 3 is not.
  for (int g = 1; g <= 3; ++g) {
    rt::CLEAR(GLTGRPP_DECL);
    GLTP.RecordID = static_cast<rt::ULong>(g);
    GLTP.GroupID = static_cast<rt::Short>(g);
    GLTP.Selected = g < 3 ? 1 : 0;
    addSourceRow(GLTGRPP_DECL);
  }
  // The invoices and bills of the lines: their vendor or customer, date and amount, approved in full;
  // every fifth of each has no number.
  long long i = 0;
  for (const Gathered::Invoice& invoice : gathered.payablesInvoices) {
    rt::CLEAR(APINV_DECL);
    API.InvoiceID = static_cast<rt::ULong>(++i);
    API.VendorID = invoice.party;
    if (i % 5 != 0) API.InvoiceNo = "INV-" + std::to_string(i);
    API.InvoiceDate = static_cast<rt::Date>(invoice.date);
    API.DueDate = static_cast<rt::Date>(invoice.date + 30);
    API.ApprovedAmount = rt::Decimal::fromUnscaled(invoice.cents, 2);
    API.Posted = 1;
    addSourceRow(APINV_DECL);
  }
  i = 0;
  for (const Gathered::Invoice& bill : gathered.receivablesInvoices) {
    rt::CLEAR(ARINV_DECL);
    ARI.InvoiceID = static_cast<rt::ULong>(++i);
    ARI.CustomerID = bill.party;
    if (i % 5 != 0) ARI.InvoiceNo = "B-" + std::to_string(i);
    ARI.InvoiceDate = static_cast<rt::Date>(bill.date);
    ARI.DueDate = static_cast<rt::Date>(bill.date + 30);
    ARI.Amount = rt::Decimal::fromUnscaled(bill.cents, 2);
    ARI.PayStatusFlag = "O";
    ARI.Posted = 1;
    addSourceRow(ARINV_DECL);
  }
  // Each check pays two invoices; every fourth check pays two jobs.
  long long payment = 0;
  for (const auto& [check, line] : gathered.checks) {
    for (long long k = 0; k < 2; ++k) {
      rt::CLEAR(APINVPMT_DECL);
      APIP.RecordID = static_cast<rt::ULong>(++payment);
      APIP.CheckNo = check;
      const auto invoices = static_cast<long long>(gathered.payablesInvoices.size());
      APIP.InvoiceID = invoices > 0 ? static_cast<rt::ULong>(1 + (line + k) % invoices) : 0;
      APIP.JobID = jobOf(1 + (line / 3 + (line % 4 == 0 ? k : 0)) % jobs);
      APIP.CheckingAccount = "10000000";
      addSourceRow(APINVPMT_DECL);
    }
  }
  for (const long long line : gathered.payroll) {
    rt::CLEAR(PRTRANS_DECL);
    PRTR.TransID = static_cast<rt::Long>(line);
    PRTR.EmployeeID = static_cast<rt::UShort>(1 + line % 5);
    PRTR.CheckNo = std::to_string(1000 + line);  // the check number of its cash line
    addSourceRow(PRTRANS_DECL);
  }
  // One reconciliation, completed at the end of the third period, of the first cleared checks.
  rt::CLEAR(GLREC_DECL);
  GLR.RecordID = 1;
  GLR.BankAccount = "10000000";
  GLR.CompletionDate = static_cast<rt::Long>(kSampleFirstDay + 31 * 3 - 1);
  addSourceRow(GLREC_DECL);
  long long entry = 0;
  for (const auto& [check, line] : gathered.checks) {
    if (line % 2 != 1 || entry >= 50) continue;
    rt::CLEAR(GLRECTRN_DECL);
    GLRT.RecordID = static_cast<rt::ULong>(++entry);
    GLRT.GLTransID = static_cast<rt::ULong>(line);
    GLRT.ReconciliationID = 1;
    addSourceRow(GLRECTRN_DECL);
  }
  gathered = {};
}

}  // namespace kesdata
