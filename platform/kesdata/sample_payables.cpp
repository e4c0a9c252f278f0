// The sample's payables, purchasing and inventory rows. Every value is a fixed function of the row's
// place, so that tests can recompute what a view shows from the rows.
//
// What the rows show:
// - four stock items with their costs and a user-defined field under the captions of the "INMaster"
//   USERDEF row: the first taxable and serialized, with two location rows of 1.005 each (one holding its
//   ID in other letters) and two vendors of ranks 2 and 1; the second with two vendors of rank 1 (the
//   higher vendor number written first); the third, "O'Neil-a", whose location row holds its ID in
//   capitals, without vendors; the fourth with neither locations nor vendors;
// - three purchase orders: the first with lines ordering 1.5, 2.25 and 3 (a stocked item, none, one not on
//   file), the second without lines, the third of a single line;
// - two invoices of their own besides those of the ledger and the jobs: the first of the first job's cost
//   code that two of its cost lines share, with three distribution lines (a stocked item, one not on
//   file, none) and two payments (without a co-payee, and with the third vendor as co-payee); the second
//   without a job, held, with neither lines nor payments.
#include "platform/kesdata/sample_payables.h"

#include <string>

#include "platform/kesdata/company.h"
#include "platform/kesdata/files/apdetail.h"
#include "platform/kesdata/files/apinv.h"
#include "platform/kesdata/files/apinvpmt.h"
#include "platform/kesdata/files/initem.h"
#include "platform/kesdata/files/inmaster.h"
#include "platform/kesdata/files/invendor.h"
#include "platform/kesdata/files/podetail.h"
#include "platform/kesdata/files/pomaster.h"
#include "platform/kesdata/files/userdef.h"
#include "platform/kesdata/sample.h"
#include "platform/kesdata/sample_writing.h"
#include "platform/runtime/store/statements.h"

namespace kesdata {
namespace {

constexpr long kPayablesDay = kSampleFirstDay + 40;
constexpr const char* kFirstJob = "J10001";  // the first job of the sample

void writeItems() {
  writeSampleCaptions("INMaster", {"Bin Color", "Manufacturer", "Model Number", "Size", "Finish", "Warranty Months",
                                   "Reorder Point", "Lead Time Days", "Storage Area", "Hazard Class", "Supplier Part",
                                   "Shipping Weight", "Color Code", "Pack Size", "CSI Division"});
  struct Item {
    const char* id;
    const char* description;
    double standardCost, averageCost;
    rt::Byte flags;  // taxable and serialized
    const char* binColor;
  };
  for (const Item& item : {Item{"PIPE-10", "Copper pipe", 10.0, 9.5, 1, "Red"}, Item{"VALVE-2", "Ball valve", 40.0, 38.0, 0, "Blue"},
                           Item{"O'Neil-a", "O'Neil fitting", 2.0, 2.0, 0, ""}, Item{"WASHER", "Washer", 0.1, 0.1, 0, ""}}) {
    rt::CLEAR(INMASTER_DECL);
    INM.ItemID = item.id;
    INM.Description = item.description;
    INM.StandardCost = item.standardCost;
    INM.AverageCost = item.averageCost;
    INM.Taxable = item.flags;
    INM.Serialized = item.flags;
    INM.Active = 1;
    INM.UD1 = item.binColor;
    sampleAdd(INMASTER_DECL);
  }
  struct Stock {
    const char* item;
    const char* location;
    const char* bin;
    long long tenThousandths;
  };
  // The item's ID as the location row holds it may differ in case from the item's own.
  for (const Stock& s : {Stock{"PIPE-10", "MAIN", "A1", 10050}, Stock{"pipe-10", "YARD", "B2", 10050},
                         Stock{"VALVE-2", "MAIN", "A2", 40000}, Stock{"O'NEIL-A", "MAIN", "A3", 15000}}) {
    rt::CLEAR(INITEM_DECL);
    INI.ItemID = s.item;
    INI.LocationID = s.location;
    INI.BinID = s.bin;
    INI.Quantity = rt::Decimal::fromUnscaled(s.tenThousandths, 4);
    sampleAdd(INITEM_DECL);
  }
  struct Supplier {
    const char* item;
    rt::ULong vendor;
    rt::Byte rank;
    const char* catalog;
    long long priceCents;
  };
  // Ranks 2 and 1; two of rank 1, the later vendor written first.
  for (const Supplier& s : {Supplier{"PIPE-10", 2, 2, "CU-9", 800}, Supplier{"PIPE-10", 1, 1, "CU-10", 725},
                            Supplier{"VALVE-2", 4, 1, "BV-4", 3000}, Supplier{"VALVE-2", 3, 1, "BV-2", 3100}}) {
    rt::CLEAR(INVENDOR_DECL);
    INV.ItemID = s.item;
    INV.VendorID = s.vendor;
    INV.Priority = s.rank;
    INV.CatalogNumber = s.catalog;
    INV.Unit = "Each";
    INV.Price = sampleMoney(s.priceCents);
    sampleAdd(INVENDOR_DECL);
  }
}

void writePurchaseOrders() {
  for (rt::ULong o = 1; o <= 3; ++o) {
    rt::CLEAR(POMASTER_DECL);
    POM.POID = o;
    POM.PONumber = "PO-" + std::to_string(1000 + o);
    POM.VendorID = o == 2 ? 2 : 1;
    POM.PreparedBy = "ADM";
    POM.IssueDate = static_cast<rt::Date>(kSampleFirstDay + static_cast<long>(o));
    POM.POAmount = sampleMoney(10000 * static_cast<long long>(o));
    sampleAdd(POMASTER_DECL);
  }
  struct OrderLine {
    rt::ULong order;
    const char* item;
    long long hundredths;  // quantity ordered
  };
  rt::ULong record = 0, sequence = 0, last = 0;
  for (const OrderLine& l : {OrderLine{1, "PIPE-10", 150}, OrderLine{1, "", 225}, OrderLine{1, "NOSUCH", 300},
                             OrderLine{3, "VALVE-2", 400}}) {
    sequence = l.order == last ? sequence + 1 : 1;
    last = l.order;
    ++record;
    rt::CLEAR(PODETAIL_DECL);
    POD.RecordID = record;
    POD.POID = l.order;
    POD.SequenceNo = sequence;
    POD.ItemID = l.item;
    POD.DetailType = l.item[0] != '\0' ? "Inventory" : "Expense";
    POD.Description = "Line " + std::to_string(record);
    POD.QtyOrdered = rt::Decimal::fromUnscaled(l.hundredths, 2);
    POD.TotalAmount = sampleMoney(l.hundredths * 10);
    sampleAdd(PODETAIL_DECL);
  }
}

rt::ULong writeInvoice(rt::ULong vendor, const char* number, const char* job, const char* costCode, bool held) {
  rt::CLEAR(APINV_DECL);
  rt::AUTOINC(APINV_DECL);
  sampleCheck("Numbering", APINV_DECL);
  API.VendorID = vendor;
  API.InvoiceNo = number;
  API.JobID = job;
  API.CostCode = costCode;
  API.Type = "M";
  API.InvoiceDate = static_cast<rt::Date>(kPayablesDay);
  API.DueDate = static_cast<rt::Date>(kPayablesDay + 30);
  API.ApprovedAmount = sampleMoney(125000);
  API.Tax = sampleMoney(1250);
  API.PayStatusFlag = held ? "H" : "P";
  API.HoldPayment = held ? 1 : 0;
  API.HoldReason = held ? "Disputed" : "";
  API.Posted = 1;
  API.FPPosted = 3;
  API.FPPostedLabel = "MAR";
  API.Description = std::string("Materials of ") + number;
  sampleAdd(APINV_DECL);
  return API.InvoiceID;
}

void writeInvoiceLine(rt::ULong invoice, const char* item, long long quantityHundredths, long long unitCents) {
  rt::CLEAR(APDETAIL_DECL);
  rt::AUTOINC(APDETAIL_DECL);
  sampleCheck("Numbering", APDETAIL_DECL);
  APD.InvoiceID = invoice;
  APD.ItemID = item;
  APD.DetailType = item[0] != '\0' ? "Inventory" : "Expense";
  APD.ControlAccount = "51000000";
  APD.JobID = kFirstJob;
  APD.CostCode = "02000";
  APD.CostCategory = "M";
  APD.Taxable = item[0] != '\0' ? 1 : 0;
  APD.Quantity = rt::Decimal::fromUnscaled(quantityHundredths, 2);
  APD.UnitCost = sampleMoney(unitCents);
  APD.Amount = sampleMoney(quantityHundredths * unitCents / 100);
  APD.TotalAmount = APD.Amount;
  APD.Description = std::string("Line of ") + (item[0] != '\0' ? item : "no item");
  sampleAdd(APDETAIL_DECL);
}

void writePayment(rt::ULong invoice, const char* checkNo, long long cents, rt::ULong coPayee) {
  rt::CLEAR(APINVPMT_DECL);
  rt::AUTOINC(APINVPMT_DECL);
  sampleCheck("Numbering", APINVPMT_DECL);
  APIP.InvoiceID = invoice;
  APIP.CheckNo = checkNo;
  APIP.CheckingAccount = "10000000";
  APIP.PaidDate = static_cast<rt::Date>(kPayablesDay + 20);
  APIP.FPPaid = 4;
  APIP.FPPaidLabel = "APR";
  APIP.AmountPaid = sampleMoney(cents);
  APIP.CoPayee = coPayee;
  sampleAdd(APINVPMT_DECL);
}

void writeInvoices() {
  // On the first job's labour line, named by its entry mask.
  const rt::ULong first = writeInvoice(2, "AP-100", kFirstJob, "01000LA", false);
  writeInvoiceLine(first, "PIPE-10", 300, 1000);
  writeInvoiceLine(first, "NOSUCH", 150, 2000);
  writeInvoiceLine(first, "", 100, 4500);
  writePayment(first, "7001", 50000, 0);
  writePayment(first, "7002", 75000, 3);
  writeInvoice(3, "AP-101", "", "", true);
}

}  // namespace

void writePayablesSample() {
  SampleFiles files{&USERDEF_DECL, &INMASTER_DECL, &INITEM_DECL, &INVENDOR_DECL, &POMASTER_DECL, &PODETAIL_DECL, &APINV_DECL, &APDETAIL_DECL, &APINVPMT_DECL};
  writeItems();
  writePurchaseOrders();
  writeInvoices();
}

}  // namespace kesdata
