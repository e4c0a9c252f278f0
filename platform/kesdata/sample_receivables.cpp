// The sample's receivables, sales-order, contact, note and post-log rows. Every value is a fixed function
// of the row's place, so that tests can recompute what a view shows from the rows.
//
// What the rows show:
// - the customers carry addresses, credit and tax fields, a default ship-to address and user-defined
//   fields under the captions of the "ARCust" USERDEF row; the second customer is on credit hold;
// - the first three customers have two ship-to addresses each, and one ship-to belongs to a customer
//   that does not exist;
// - five invoices dated before the ledger's year (so never a job's latest): one of the first job with
//   three lines (quantities 2 and 1.5 at costs 10.00 and 3.00, and one of no cost), one of the second job
//   without lines, one without a job with one line, one paid, and one of the third job with taxes in
//   every column and a credit line (quantity -1); each with its five taxes, freight and ship-to address;
// - four receipts of the same time: one per job of the first two, one of a customer without a job, and
//   one from no customer (a misc receipt with its source);
// - three sales orders (the last without lines) and two quotes with their lines;
// - three contacts, the third without activities, four activities (one of a contact that does not exist);
// - one note of each owner kind (vendor, customer, employee, job, equipment, a file's entity);
// - four post-log entries of two journals.
#include "platform/kesdata/sample_receivables.h"

#include "platform/kesdata/sample.h"
#include "platform/kesdata/sample_writing.h"

#include <string>
#include <vector>

#include "platform/kesdata/company.h"
#include "platform/kesdata/files/arcust.h"
#include "platform/kesdata/files/ardetail.h"
#include "platform/kesdata/files/arinv.h"
#include "platform/kesdata/files/arrcpt.h"
#include "platform/kesdata/files/arshipto.h"
#include "platform/kesdata/files/cmact.h"
#include "platform/kesdata/files/cmmaster.h"
#include "platform/kesdata/files/notes.h"
#include "platform/kesdata/files/ordetail.h"
#include "platform/kesdata/files/orheader.h"
#include "platform/kesdata/files/orqdet.h"
#include "platform/kesdata/files/orqhead.h"
#include "platform/kesdata/files/postlog.h"
#include "platform/kesdata/files/userdef.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesdata {
namespace {

// Fills the open company's receivables-side files with fixed rows. Control enters at
// writeReceivablesSample, which opens the files and runs one writer for each subject. The writers
// share the files' global record buffers: a row is made by clearing the buffer, setting its fields
// and passing it to sampleAdd, which throws on a store error. Customers are the exception, since
// their existing rows are read, changed and put back. Dates are counted from this day, and many
// amounts and labels are computed from a row's number, so moving or reordering a row changes its
// values.
constexpr long kReceivablesDay = kSampleFirstDay - 200;  // before the ledger's year

void writeCustomerDetails() {
  // Captions are matched to fields by position, so the first three name the UD1 to UD3 values set
  // below: region, manager and terms.
  writeSampleCaptions("ARCust", {"Region", "Account Manager", "Credit Terms", "Tax ID", "Bonding Company", "Referral Source",
                                 "Billing Contact", "Retention Terms", "Insurance Expires", "Industry", "Delivery Window",
                                 "Deposit Required", "Lien Notice Sent", "Pay Application Form", "Owner Representative"});
  // The ids are collected before any row is changed, because the scan and the update loop below
  // use the same ARC buffer.
  std::vector<rt::ULong> customers;
  {
    rt::CLEAR(ARCUST_DECL);
    rt::Scan all(ARC_Key::KeyCustomerID);
    while (all.next()) customers.push_back(ARC.CustomerID);
  }
  const char* const regions[] = {"North", "South", "East"};
  // An id picks its region by remainder: 1 gives South, 2 gives East and 3 gives North.
  for (rt::ULong id : customers) {
    rt::CLEAR(ARCUST_DECL);
    ARC.CustomerID = id;
    // The key field must be set before the GET, which finds the row by it. The assignments below
    // then change the row just read, and PUT writes it back.
    rt::GET(ARC_Key::KeyCustomerID);
    sampleCheck("Reading", ARCUST_DECL);
    const std::string n = std::to_string(id);
    ARC.ExternalID = "EXT-" + n;
    ARC.Address = n + "00 Market Street";
    // Customer 2 gets zip 91002 and, on the next line, phone 555-0112.
    ARC.Zip = "9" + std::to_string(1000 + id);
    ARC.Phone = "555-01" + std::to_string(10 + id);
    ARC.Email = "billing" + n + "@example.com";
    ARC.Contact = "Contact " + n;
    // The id is widened before the multiplication so that the product is computed in long long.
    // Customer 2 gets a limit of 20,000.00 and a balance of 246.90.
    ARC.CreditLimit = sampleMoney(1000000 * static_cast<long long>(id));
    ARC.CurrentBalance = sampleMoney(12345 * static_cast<long long>(id));
    ARC.CreditHold = id == 2 ? 1 : 0;
    ARC.PriceLevel = static_cast<rt::Byte>(id % 3);
    // Odd ids get both a tax code and a rate, even ids neither; the two conditions must stay the
    // same for the fields to agree.
    ARC.TaxCode = id % 2 == 1 ? "CA-STD" : "";
    ARC.TaxRate = id % 2 == 1 ? 7.25 : 0;
    ARC.ShipToName = "Yard " + n;
    ARC.ShipToCity = "Riverton";
    ARC.UD1 = regions[id % 3];
    ARC.UD2 = "Manager " + n;
    ARC.UD3 = id % 2 == 1 ? "Net 30" : "Net 10";
    rt::PUT(ARCUST_DECL);
    sampleCheck("Saving", ARCUST_DECL);
  }
}

void writeShipTos() {
  rt::ULong record = 0;
  // The lambda captures the counter by reference, so record ids run on across customers: 1 and 2
  // for customer 3, 3 and 4 for customer 1, 5 and 6 for customer 2, and 7 for the orphan.
  auto shipTo = [&](rt::ULong customer, const std::string& name, const char* city) {
    rt::CLEAR(ARSHIPTO_DECL);
    ARS.RecordID = ++record;
    ARS.CustomerID = customer;
    ARS.Name = name;
    ARS.Address1 = std::to_string(10 * record) + " Dock Road";
    ARS.City = city;
    ARS.State = "CA";
    ARS.Zip = "9" + std::to_string(5000 + record);
    // Sites are written in pairs, so each Site A has an odd record id and a tax code, while each
    // Site B has none. The orphan, record 7, has one too.
    ARS.TaxCode = record % 2 == 1 ? "CA-STD" : "";
    sampleAdd(ARSHIPTO_DECL);
  };
  // Written out of customer order, so that the customer key's order shows.
  for (rt::ULong customer : {3u, 1u, 2u}) {
    shipTo(customer, "Site A of " + std::to_string(customer), "Lakeside");
    shipTo(customer, "Site B of " + std::to_string(customer), "Salem");
  }
  shipTo(999, "Orphan Site", "Fairview");
}

// Amounts are scaled integers, so line totals are exact. A quantity of 15000 at a price of 800
// means 1.5 units at 8.00 each; a negative quantity is a credit.
struct InvoiceLine {
  const char* item;
  long long quantity;  // ten-thousandths
  long long price;     // cents
  long long cost;      // cents, per unit
};

// Takes the id that writeReceivablesInvoice returned, so the invoice has to be written first.
// Sequence numbers start again at 1 for each invoice, and an empty list writes nothing.
void writeInvoiceLines(rt::ULong invoice, std::initializer_list<InvoiceLine> lines) {
  rt::ULong sequence = 0;
  for (const InvoiceLine& l : lines) {
    rt::CLEAR(ARDETAIL_DECL);
    // The number is drawn after CLEAR, which would otherwise wipe it from the buffer.
    rt::AUTOINC(ARDETAIL_DECL);
    sampleCheck("Numbering", ARDETAIL_DECL);
    ARD.InvoiceID = invoice;
    ARD.SequenceNo = ++sequence;
    ARD.ItemID = l.item;
    ARD.Description = std::string(l.item) + " supplied";
    ARD.Quantity = rt::Decimal::fromUnscaled(l.quantity, 4);
    ARD.UnitName = "EA";
    ARD.UnitPrice = sampleMoney(l.price);
    // Multiplying before dividing keeps fractional quantities: 800 * 15000 / 10000 is 1200 cents,
    // or 12.00, where dividing the quantity first would cut 1.5 down to 1. The division drops any
    // fraction of a cent.
    ARD.Amount = sampleMoney(l.price * l.quantity / 10000);
    // The cost is stored per unit, unlike Amount, which covers the whole quantity: the line of
    // four beams stores 320.00 here and 2,000.00 above.
    ARD.CostOfGoodsSold = sampleMoney(l.cost);
    ARD.Taxable = l.quantity > 0 ? 1 : 0;
    ARD.GLAccount = "12000000";
    ARD.IncomeAccount = "40000000";
    ARD.LocationID = "MAIN";
    ARD.BinID = "A" + std::to_string(sequence);
    ARD.CostCode = "03000";
    // The flag and the text depend on the same condition, so only an invoice's first line has text
    // and is flagged for it.
    ARD.TextFlag = sequence == 1 ? 1 : 0;
    ARD.Text = sequence == 1 ? std::string(120, 'T') : std::string();
    sampleAdd(ARDETAIL_DECL);
  }
}

// The amount is stored as given and is not summed from the invoice's lines, so changing a line
// leaves it alone. An empty job means an invoice without one.
struct Invoice {
  rt::ULong customer;
  const char* job;
  const char* number;
  long long amount;  // cents
  bool paid;
};

// Adds one invoice and returns the id drawn by AUTOINC, which is still in the buffer after the
// add, so that the caller can attach lines to it.
rt::ULong writeReceivablesInvoice(const Invoice& inv, long day) {
  rt::CLEAR(ARINV_DECL);
  rt::AUTOINC(ARINV_DECL);
  sampleCheck("Numbering", ARINV_DECL);
  // The invoice's place, counted from 1: the first day gives 1 and the fifth gives 5. The labels
  // below put "P0" before it, which keeps two digits only while it stays below 10.
  const long long k = day - kReceivablesDay + 1;
  ARI.CustomerID = inv.customer;
  ARI.JobID = inv.job;
  ARI.InvoiceNo = inv.number;
  ARI.InvoiceDate = static_cast<rt::Date>(day);
  ARI.DueDate = static_cast<rt::Date>(day + 30);
  ARI.PurchaseOrderID = std::string("PO-") + inv.number;
  ARI.WorkOrder = std::string("WO-") + inv.number;
  ARI.SalesRep = "Dana Fox";
  ARI.Type = static_cast<rt::Byte>(k % 3);
  ARI.Posted = 1;
  ARI.FPPosted = static_cast<rt::UShort>(k);
  ARI.FPPostedLabel = "P0" + std::to_string(k);
  ARI.Amount = sampleMoney(inv.amount);
  // Retention is a tenth and profit a quarter of the amount: 3,500.00 and 8,750.00 on the first
  // invoice's 35,000.00.
  ARI.Retention = sampleMoney(inv.amount / 10);
  ARI.Discount = sampleMoney(k * 100);
  ARI.Profit = sampleMoney(inv.amount / 4);
  // Only the fifth invoice has a nonzero value in all five taxes: 50.05, 10.10, 3.03, 4.04 and
  // 0.05, together 67.27. The other four have zero in the last two.
  ARI.Tax1 = sampleMoney(1001 * k);
  ARI.Tax2 = sampleMoney(202 * k);
  ARI.Tax3 = sampleMoney(303);
  ARI.Tax4 = sampleMoney(k == 5 ? 404 : 0);
  ARI.Tax5 = sampleMoney(k == 5 ? 5 : 0);
  ARI.Freight = sampleMoney(2500);
  ARI.MiscCharge = sampleMoney(k * 50);
  // The number follows 110 filler characters, so descriptions differ only at their end.
  ARI.Description = std::string(110, 'D') + std::to_string(k);
  ARI.Terms = "Net 30";
  ARI.TaxCode = "CA-STD";
  ARI.PayStatusFlag = inv.paid ? "P" : "O";
  // An unpaid invoice keeps these fields as CLEAR left them. The paid one is fourth, so it gets
  // period 5, label P05 and check CHK4.
  if (inv.paid) {
    ARI.PaidDate = static_cast<rt::Date>(day + 20);
    ARI.FPPaid = std::to_string(k + 1);
    ARI.FPPaidLabel = "P0" + std::to_string(k + 1);
    ARI.CheckNo = "CHK" + std::to_string(k);
    ARI.AmountReconciled = sampleMoney(inv.amount);
  }
  ARI.ShipToName = std::string("Ship ") + inv.number;
  ARI.ShipToCity = "Georgetown";
  ARI.ShipToState = "TX";
  sampleAdd(ARINV_DECL);
  return ARI.InvoiceID;
}

// The day offsets 0 to 4 give each invoice its place, and so its taxes, type and period. An id is
// kept only where lines follow.
void writeReceivablesInvoices() {
  const rt::ULong first = writeReceivablesInvoice({1, "J10001", "AR-1001", 3500000, false}, kReceivablesDay);
  writeInvoiceLines(first, {{"PIPE-10", 20000, 1500, 1000}, {"VALVE-2", 15000, 800, 300}, {"FREIGHT", 10000, 2500, 0}});
  writeReceivablesInvoice({2, "J10002", "AR-1002", 1200000, false}, kReceivablesDay + 1);
  const rt::ULong noJob = writeReceivablesInvoice({3, "", "AR-1003", 450000, false}, kReceivablesDay + 2);
  writeInvoiceLines(noJob, {{"SERVICE", 10000, 450000, 0}});
  writeReceivablesInvoice({1, "J10001", "AR-1004", 800000, true}, kReceivablesDay + 3);
  const rt::ULong taxed = writeReceivablesInvoice({3, "J10003", "AR-1005", 2000000, false}, kReceivablesDay + 4);
  // The lines come to 2,000.00 for 4 beams, 5.00 for 100 bolts and -500.00 for the returned beam.
  writeInvoiceLines(taxed, {{"BEAM-8", 40000, 50000, 32000}, {"BOLT", 1000000, 5, 2}, {"RETURN", -10000, 50000, 32000}});
}

void writeReceivablesReceipts() {
  struct Receipt {
    rt::ULong customer;
    const char* job;
    const char* check;
    long long amount;
    const char* source;  // the payer of a receipt from no customer
  };
  const Receipt receipts[] = {{1, "J10001", "1101", 800000, ""},
                              {2, "J10002", "2202", 600000, ""},
                              {3, "", "3303", 250000, ""},
                              {0, "", "4404", 12500, "Scrap metal sale"}};
  long long k = 0;
  for (const Receipt& r : receipts) {
    ++k;
    rt::CLEAR(ARRCPT_DECL);
    rt::AUTOINC(ARRCPT_DECL);
    sampleCheck("Numbering", ARRCPT_DECL);
    ARR.CustomerID = r.customer;
    ARR.JobID = r.job;
    ARR.CheckNumber = r.check;
    ARR.ReceiptDate = static_cast<rt::Date>(kReceivablesDay + 10 + k);
    ARR.Amount = sampleMoney(r.amount);
    ARR.RetentionPaid = sampleMoney(k == 1 ? 50000 : 0);
    ARR.DiscountTaken = sampleMoney(k * 25);
    ARR.DepositRef = "DEP-" + std::to_string(k);
    // The fourth receipt, the one from no customer, is the only one left unposted.
    ARR.Posted = k != 4 ? 1 : 0;
    ARR.FPPosted = static_cast<rt::UShort>(k);
    ARR.FPPostedLabel = "P0" + std::to_string(k);
    ARR.MiscSource = r.source;
    // Customer 0 marks a misc receipt and also selects the other account on the next line.
    ARR.MiscReceipt = r.customer == 0 ? 1 : 0;
    ARR.GLAccount = r.customer == 0 ? "40000000" : "12000000";
    sampleAdd(ARRCPT_DECL);
  }
}

void writeOrdersAndQuotes() {
  rt::ULong line = 0;
  for (rt::ULong order = 1; order <= 3; ++order) {
    rt::CLEAR(ORHEADER_DECL);
    ORH.OrderID = order;
    ORH.CustomerID = 4 - order;  // customers 3, 2, 1
    ORH.CustName = "Customer " + std::to_string(ORH.CustomerID);
    // Order numbers fall as ids rise, SO-499, SO-498, SO-497, so sorting by number reverses the
    // order of ids.
    ORH.OrderNumber = "SO-" + std::to_string(500 - order);
    ORH.OrderDate = static_cast<rt::Date>(kReceivablesDay + static_cast<long>(order));
    ORH.OrderRequiredDate = static_cast<rt::Date>(kReceivablesDay + 14 + static_cast<long>(order));
    ORH.Status = static_cast<rt::Byte>(order - 1);
    ORH.Description = std::string(105, 'O');
    ORH.ShipVia = "Truck";
    ORH.FOB = "D";
    ORH.Terms = "Net 30";
    ORH.SalesRep = "Dana Fox";
    ORH.PurchaseOrder = "CPO-" + std::to_string(order);
    ORH.Tax = sampleMoney(700 * static_cast<long long>(order));
    ORH.Shipping = sampleMoney(1500);
    ORH.Other = sampleMoney(0);
    ORH.Amount = sampleMoney(100000 * static_cast<long long>(order));
    ORH.PickTicketPrinted = order == 1 ? 1 : 0;
    ORH.Notes = "Deliver to the north gate";
    sampleAdd(ORHEADER_DECL);
    // The test on the order is part of the loop condition, so the third order gets no lines.
    for (int k = 1; order < 3 && k <= 2; ++k) {
      rt::CLEAR(ORDETAIL_DECL);
      ORD.RecordID = ++line;
      ORD.OrderID = order;
      ORD.ItemID = k == 1 ? "PIPE-10" : "VALVE-2";
      // Built from the ItemID in the buffer, which must therefore be set first.
      ORD.Description = ORD.ItemID.clip() + " on order";
      ORD.Quantity = 2.5 * k;
      ORD.QuantityShipped = k;
      // Backordered is ordered less shipped: 2.5 - 1 = 1.5 on the first line and 5 - 2 = 3 on the
      // second.
      ORD.QuantityBackordered = 2.5 * k - k;
      // Parsed from text so that all 15 decimals are kept without passing through a floating-point
      // value.
      ORD.UnitPrice = rt::Decimal::parse("12.123456789012345").value();
      ORD.UnitName = "EA";
      // This is the price times the quantity, rounded to cents: 30.31 for 2.5 units and 60.62 for
      // 5.
      ORD.Amount = sampleMoney(3031 * k);
      ORD.LocationID = "MAIN";
      ORD.BinID = "B" + std::to_string(k);
      ORD.TextFlag = static_cast<rt::Byte>(k - 1);
      ORD.Text = k == 2 ? std::string(130, 'x') : std::string();
      sampleAdd(ORDETAIL_DECL);
    }
  }
  // Quote lines go to a file of their own, so their numbering starts again at 1.
  line = 0;
  for (rt::ULong quote = 1; quote <= 2; ++quote) {
    rt::CLEAR(ORQHEAD_DECL);
    ORQH.QuoteID = quote;
    ORQH.CustomerID = quote;
    ORQH.CustName = "Customer " + std::to_string(quote);
    ORQH.QuoteNumber = "Q-" + std::to_string(700 + quote);
    ORQH.QuoteDate = static_cast<rt::Date>(kReceivablesDay + static_cast<long>(quote));
    ORQH.QuoteExpirationDate = static_cast<rt::Date>(kReceivablesDay + 60);
    ORQH.Status = static_cast<rt::Byte>(quote);
    ORQH.Description = "Quote for phase " + std::to_string(quote);
    ORQH.Terms = "Net 30";
    ORQH.Amount = sampleMoney(55000 * static_cast<long long>(quote));
    ORQH.Notes = std::string(140, 'N');
    sampleAdd(ORQHEAD_DECL);
    for (int k = 1; k <= 2; ++k) {
      rt::CLEAR(ORQDET_DECL);
      ORQD.RecordID = ++line;
      ORQD.QuoteID = quote;
      ORQD.ItemID = k == 1 ? "BEAM-8" : "BOLT";
      ORQD.Description = ORQD.ItemID.clip() + " quoted";
      ORQD.QuoteQuantity = 4 * k;
      ORQD.QuoteUnitPrice = sampleMoney(1250 * k);
      ORQD.UnitName = "EA";
      // Quantity 4k times price 12.50k gives 50.00k²: 50.00 for the first line and 8 * 25.00 =
      // 200.00 for the second.
      ORQD.QuoteAmount = sampleMoney(5000 * k * k);
      ORQD.LocationID = "MAIN";
      ORQD.TextFlag = static_cast<rt::Byte>(k == 1);
      sampleAdd(ORQDET_DECL);
    }
  }
}

void writeContacts() {
  struct Contact {
    const char* company;
    const char* type;
    const char* first;
    const char* last;
  };
  const Contact contacts[] = {{"Harbor Electric", "Vendor", "Sam", "Reyes"},
                              {"Cedar Holdings", "Customer", "Lee", "Park"},
                              {"Acme Surveyors", "Prospect", "Kim", "Olsen"}};
  rt::ULong id = 0;
  for (const Contact& c : contacts) {
    rt::CLEAR(CMMASTER_DECL);
    CMM.RecordID = ++id;
    CMM.Type = c.type;
    CMM.EntityID = 10 * id;
    CMM.Name = c.company;
    CMM.Address1 = std::to_string(id) + " Main Street";
    CMM.City = "Springfield";
    CMM.State = "CA";
    CMM.Zip = "9000" + std::to_string(id);
    CMM.Phone = "555-02" + std::to_string(10 + id);
    CMM.Email = std::string(c.first) + "@example.com";
    // Each contact's first date lies 30 days before the previous one's, so the order by date is
    // the reverse of the order by id.
    CMM.FirstContact = static_cast<rt::Date>(kReceivablesDay - 30 * static_cast<long>(id));
    CMM.NextContact = static_cast<rt::Date>(kReceivablesDay + 30);
    CMM.Contact = std::string(c.first) + " " + c.last;
    CMM.ContactFirstName = c.first;
    CMM.ContactLastName = c.last;
    CMM.Salutation = "Dear " + std::string(c.first);
    CMM.UD1 = id == 1 ? "Key account" : "";
    sampleAdd(CMMASTER_DECL);
  }
  // The contact number refers to the RecordID given above by position: 1 is Harbor Electric, with
  // two activities, and 2 is Cedar Holdings, with one.
  struct Activity {
    rt::ULong contact;
    const char* heading;
    const char* type;
  };
  // Written out of contact order; the last one's contact does not exist.
  const Activity activities[] = {{2, "Site visit", "Meeting"}, {1, "Price call", "Call"}, {1, "Follow-up", "E-mail"}, {42, "Old lead", "Call"}};
  rt::ULong record = 0;
  for (const Activity& a : activities) {
    rt::CLEAR(CMACT_DECL);
    CMA.RecordID = ++record;
    CMA.CMMID = a.contact;
    CMA.Date = static_cast<rt::Date>(kReceivablesDay + static_cast<long>(record));
    CMA.Time = static_cast<rt::Time>(3600001 + 6000 * record);
    CMA.UserID = record % 2 == 1 ? "ADM" : "PAY";
    CMA.Heading = a.heading;
    CMA.Type = a.type;
    CMA.Body = std::string(a.heading) + ": " + std::string(120, 'b');
    sampleAdd(CMACT_DECL);
  }
}

void writeNotes() {
  rt::ULong record = 0;
  // Each owner is a small lambda of its own type, hence the auto parameter. It sets only the
  // fields that name the note's owner; the other owner fields stay cleared.
  auto note = [&](const char* heading, auto owner) {
    rt::CLEAR(NOTES_DECL);
    NOTE.RecordID = ++record;
    // Must run after CLEAR, which would wipe the owner, and before the row is added.
    owner();
    NOTE.Date = static_cast<rt::Date>(kReceivablesDay + static_cast<long>(record));
    NOTE.UserID = "ADM";
    NOTE.Heading = heading;
    NOTE.Description = std::string(heading) + " note";
    NOTE.Note = std::string(heading) + ": " + std::string(400, 'n');
    sampleAdd(NOTES_DECL);
  };
  note("Vendor", [] { NOTE.VendorID = 3; });
  note("Customer", [] { NOTE.CustomerID = 2; });
  note("Employee", [] { NOTE.EmployeeID = 2; });
  note("Job", [] { NOTE.JobID = "J10002"; });
  note("Equipment", [] { NOTE.EquipmentID = "D-10"; });
  // This owner takes two fields, the file's name and the entity's id within it.
  note("File", [] {
    NOTE.FileName = "GLMaster";
    NOTE.EntityID = "10000000";
  });
  // The last note has two owners at once, a vendor and a job.
  note("Vendor job", [] {
    NOTE.VendorID = 1;
    NOTE.JobID = "J10001";
  });
}

void writePostLog() {
  for (rt::ULong k = 1; k <= 4; ++k) {
    rt::CLEAR(POSTLOG_DECL);
    PLG.RecordID = k;
    PLG.Error = "Posted journal " + std::to_string(k % 2 == 1 ? 301 : 302) + ": " + std::string(200, 'e');
    PLG.UserID = k <= 2 ? "ADM" : "PAY";
    // Journals alternate while the user changes after the second entry, so each journal has one
    // entry from each user.
    PLG.JournalID = k % 2 == 1 ? 301 : 302;
    PLG.UsersOnLine = static_cast<rt::Byte>(k);
    // Dates run backwards, from day 4 after the base day for record 1 to day 1 for record 4.
    PLG.Date = static_cast<rt::Date>(kReceivablesDay + 5 - static_cast<long>(k));
    PLG.ConfirmationNo = "C" + std::to_string(90000 + k);
    sampleAdd(POSTLOG_DECL);
  }
}

}  // namespace

void writeReceivablesSample() {
  // The writers below open no other files, so a file used by a new writer must be added here. The
  // object must outlive the last call; its destructor closes what it opened, also when a writer
  // throws.
  SampleFiles files{&USERDEF_DECL, &ARCUST_DECL, &ARSHIPTO_DECL, &ARINV_DECL, &ARDETAIL_DECL, &ARRCPT_DECL, &ORHEADER_DECL,
                         &ORDETAIL_DECL, &ORQHEAD_DECL, &ORQDET_DECL, &CMMASTER_DECL, &CMACT_DECL, &NOTES_DECL, &POSTLOG_DECL};
  writeCustomerDetails();
  writeShipTos();
  writeReceivablesInvoices();
  writeReceivablesReceipts();
  writeOrdersAndQuotes();
  writeContacts();
  writeNotes();
  writePostLog();
}

}  // namespace kesdata
