// Builder declarations of the payables, purchasing and inventory report types (Vendor Lists, Posted Invoice
// Analysis, Posted Invoice Detail, Invoice Payment Detail, Purchase Order Listing and Detail, Item Listing):
// where each builder's rows come from, the key fields a filter may choose and which catalogue label is
// filled from which field or per-row variable.
#pragma once
#include <array>
#include <cstdint>

#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/catalogue/table_join.h"
#include "kesm2/colvane/catalogue/user_defined_fields.h"

namespace kesm2::builder_decls {

// clang-format off
// Vendor Lists: the vendor record, the amounts paid to it last and this calendar year, the words of its
// default invoice and pay types (another code shows its digits).
inline constexpr ColumnMapEntry kVendorOwnColumns[] = {
    numberColumn("Vendor ID", "APV:VendorID"),
    textColumn("Name", "APV:VendorName"),
    textColumn("External ID", "APV:ExternalID"),
    textColumn("Address 1", "APV:Address"),
    textColumn("Address 2", "APV:Address2"),
    textColumn("City", "APV:City"),
    textColumn("State", "APV:State"),
    textColumn("Zip", "APV:Zip"),
    textColumn("Phone", "APV:Phone"),
    textColumn("Fax", "APV:Fax"),
    textColumn("Email", "APV:Email"),
    textColumn("Web Address", "APV:WebSite"),
    textColumn("Contact Name", "APV:Contact"),
    numberColumn("DBA", "APV:DBA"),
    textColumn("DBA Name", "APV:DBAName"),
    textColumn("Type (Vendor/Sub)", "APV:Type"),
    textColumn("Classification", "APV:Category"),
    textColumn("Active", "APV:Active"),
    numberColumn("Print 1099", "APV:Print1099"),
    {literalLabel("Paid Last Year"), ColumnSourceKind::RowVariable, "MOD:APVPaidLastYear", ColumnValueKind::Number},
    {literalLabel("Paid This Year"), ColumnSourceKind::RowVariable, "MOD:APVPaidThisYear", ColumnValueKind::Number},
    textColumn("Federal ID", "APV:FederalID"),
    numberColumn("Default Retention", "APV:RetentionRate"),
    textColumn("Default Account", "APV:DefaultAccount"),
    textColumn("Customer Account", "APV:CustomerAccount"),
    numberColumn("WC On File", "APV:WCompFile"),
    numberColumn("WC Expires", "APV:WCompExpire"),
    textColumn("WC Carrier", "APV:WCompCarrier"),
    textColumn("WC Policy #", "APV:WCompPolicy"),
    numberColumn("WC Surcharge", "APV:WCompSurcharge"),
    numberColumn("Liab On File", "APV:LiabFile"),
    numberColumn("Liab Expires", "APV:LiabExpire"),
    textColumn("Liab Carrier", "APV:LiabCarrier"),
    textColumn("Liab Policy #", "APV:LiabPolicy"),
    numberColumn("Liab Surcharge", "APV:LiabSurcharge"),
    numberColumn("Excess Liab On File", "APV:ExLiabFile"),
    numberColumn("Excess Liab Expires", "APV:ExLiabExpire"),
    textColumn("Excess Liab Carrier", "APV:ExLiabCarrier"),
    textColumn("Excess Liab Policy #", "APV:ExLiabPolicy"),
    numberColumn("Excess Liab Surcharge", "APV:ExLiabSurcharge"),
    numberColumn("Auto Ins On File", "APV:AutoFile"),
    numberColumn("Auto Ins Expires", "APV:AutoExpire"),
    textColumn("Auto Ins Carrier", "APV:AutoCarrier"),
    textColumn("Auto Ins Policy #", "APV:AutoPolicy"),
    numberColumn("Auto Ins Surcharge", "APV:AutoSurcharge"),
    numberColumn("Invoice Warn", "APV:WarnInvoice"),
    numberColumn("30 Day Warn", "APV:WarnAdvance"),
    numberColumn("CoPayee Req.", "APV:CoPayeeRequired"),
    numberColumn("CoPayee ID", "APV:CoPayeeVendorID"),
    numberColumn("Print Lien Waiver", "APV:PrintLienWaiver"),
    numberColumn("Hold Payments", "APV:HoldPayment"),
    textColumn("Payment Terms", "APV:DueTerms"),
    // CHOOSE gives its last value for a code past the words: the code itself.
    {literalLabel("Default Invoice Type"), ColumnSourceKind::Computed,
     "CHOOSE(APV:DefaultInvoiceType+1,'No Preference','Trade Invoice','Subcontract Invoice',APV:DefaultInvoiceType)"},
    {literalLabel("Default Pay Type"), ColumnSourceKind::Computed,
     "CHOOSE(APV:DefaultPayType+1,'No Preference','Open','Handwritten Check','Credit Card',APV:DefaultPayType)"},
};
// clang-format on
inline constexpr auto kVendorListsColumns = joinTables(kVendorOwnColumns, UserDefinedFields<"APV">::columns);

// Both choices are fields of the vendor record itself, so the third member stays empty. Filters on
// other vendor columns, such as State or Active, select no key here.
inline constexpr KeyChoice kVendorKeys[] = {
    {"APV:VENDORID", "APV:KeyVendorID", {}},
    {"APV:VENDORNAME", "APV:KeyVendorName", {}},
};
// What the vendor list's logic reads: the vendor's history of payments.
inline constexpr std::string_view kVendorReads[] = {
    "APV:VendorID", "APH:VendorID", "APH:Year", "APH:Paid"};
// The two paid amounts are row variables worked out from the payment history, so the APH fields
// must be listed in reads although no column names them. The default types are computed by CHOOSE,
// which counts from 1, hence the +1: pay type 0 gives 'No Preference', 2 picks the third value,
// 'Handwritten Check', and 5 picks a sixth value that does not exist, so the last one is used and
// the row shows 5.
inline constexpr BuilderDecl kVendorLists{
    .primaryFile = "APVENDOR",
    .recordSource = "APVENDORView",
    .key = "APV:KeyVendorID",
    .recordId = "APV:VendorID",
    .keyChoices = kVendorKeys,
    .columns = kVendorListsColumns,
    .fallbackName = "APV:VendorID",
    .reads = kVendorReads,
};

// The three payables invoice views share one table of the invoice's columns; each entry names the views
// it belongs to.
enum PayablesInvoiceViews : std::uint8_t {
  // The values are single bits so that one table entry can belong to several views. The next view
  // would take 8, not the next consecutive number, since 3 already means analysis and lines
  // together.
  kInvoiceAnalysis = 1,  // one row per invoice
  // An invoice with three distribution lines gives three rows, and the invoice's own amounts
  // repeat on each. Adding up "Approved Amount" over these rows would count it three times,
  // whereas "Detail Amount" belongs to the line.
  kInvoiceLines = 2,     // one row per distribution line
  // Invoice amounts repeat here too, once per payment. The "Payment" labels mark the values of the
  // single payment, while the plain "Payments" is a field of the invoice.
  kInvoicePayments = 4,  // one row per payment
};
// Pairs a column with the set of views that show it. It exists only to build the tables at compile
// time: payablesInvoiceColumnsOf reads views to choose and copies entry alone, so the builders
// never see the mask.
struct PayablesInvoiceColumn {
  // A mask of PayablesInvoiceViews bits. The default of 0 matches no view, so an entry without a
  // mask would be left out of all three tables. A combined mask is an int that must fit in eight
  // bits, which the compiler checks because the braces forbid a narrowing constant.
  std::uint8_t views = 0;
  // Copied unchanged into the table of each view whose bit is set, so the label, source and kind
  // are the same wherever the column appears.
  ColumnMapEntry entry{};
};

// clang-format off
inline constexpr std::uint8_t kAllInvoiceViews = kInvoiceAnalysis | kInvoiceLines | kInvoicePayments;
// The order here is the column order in each view, since the entries are picked out without
// sorting. Forty of the entries belong to all three views. "Vendor Email" has mask 1 | 2 = 3 and
// is missing from the payments view, and "Cost Code Description" is in the analysis view only. The
// co-payee's name comes from the row variable TempVendorName because APV:VendorName already
// supplies the invoice's own vendor in the same row.
inline constexpr PayablesInvoiceColumn kPayablesInvoiceColumns[] = {
    {kAllInvoiceViews, numberColumn("Vendor ID", "API:VendorID")},
    {kAllInvoiceViews, textColumn("Vendor Name", "APV:VendorName")},
    {kAllInvoiceViews, textColumn("External ID", "APV:ExternalID")},
    {kAllInvoiceViews, textColumn("Vendor Type", "APV:Type")},
    {kAllInvoiceViews, textColumn("Classification", "APV:Category")},
    {kAllInvoiceViews, textColumn("Active", "APV:Active")},
    {kAllInvoiceViews, textColumn("Terms", "APV:DueTerms")},
    {kAllInvoiceViews, numberColumn("Print 1099", "APV:Print1099")},
    {kInvoiceAnalysis | kInvoiceLines, textColumn("Vendor Email", "APV:Email")},
    {kAllInvoiceViews, textColumn("Federal ID", "APV:FederalID")},
    {kAllInvoiceViews, textColumn("Invoice No.", "API:InvoiceNo")},
    {kAllInvoiceViews, textColumn("Purchase Order", "API:PurchaseOrderID")},
    {kAllInvoiceViews, numberColumn("Invoice Date", "API:InvoiceDate")},
    {kAllInvoiceViews, numberColumn("Due Date", "API:DueDate")},
    {kAllInvoiceViews, numberColumn("Approved Amount", "API:ApprovedAmount")},
    {kAllInvoiceViews, numberColumn("Retention", "API:Retention")},
    {kAllInvoiceViews, numberColumn("Backcharges", "API:BackCharged")},
    {kAllInvoiceViews, numberColumn("Discount", "API:Discount")},
    {kAllInvoiceViews, textColumn("Type", "API:Type")},
    {kAllInvoiceViews, textColumn("Pay Status", "API:PayStatusFlag")},
    {kAllInvoiceViews, numberColumn("Paid Date", "API:PaidDate")},
    {kAllInvoiceViews, textColumn("Check No.", "API:CheckNo")},
    {kAllInvoiceViews, textColumn("Checking Account", "API:CheckingAccount")},
    {kAllInvoiceViews, textColumn("Job ID", "API:JobID")},
    {kAllInvoiceViews, textColumn("Job Name", "JCH:JobName")},
    {kAllInvoiceViews, textColumn("Cost Code", "API:CostCode")},
    {kInvoiceAnalysis, textColumn("Cost Code Description", "JCC:Description")},
    {kAllInvoiceViews, numberColumn("Payments", "API:Payments")},
    {kAllInvoiceViews, numberColumn("Retention Payments", "API:RetentionBillingsApplied")},
    {kAllInvoiceViews, numberColumn("Discount Taken", "API:DiscountTaken")},
    {kAllInvoiceViews, numberColumn("Held", "API:HoldPayment")},
    {kAllInvoiceViews, textColumn("Hold Reason", "API:HoldReason")},
    {kAllInvoiceViews, numberColumn("Posted", "API:Posted")},
    {kAllInvoiceViews, numberColumn("Posted FP", "API:FPPosted")},
    {kAllInvoiceViews, textColumn("Posted FP Label", "API:FPPostedLabel")},
    {kAllInvoiceViews, numberColumn("Posted Journal #", "API:PostedJournalNo")},
    {kAllInvoiceViews, numberColumn("Rec #", "API:InvoiceID")},
    {kAllInvoiceViews, numberColumn("Tax", "API:Tax")},
    {kAllInvoiceViews, numberColumn("Quantity", "API:Quantity")},
    {kAllInvoiceViews, numberColumn("WC Surcharge", "API:WCSurchargeAmount")},
    {kAllInvoiceViews, numberColumn("Discount Expires", "API:DiscountExpires")},
    {kAllInvoiceViews, textColumn("Description", "API:Description")},
    // The distribution line and its item (Posted Invoice Detail).
    {kInvoiceLines, textColumn("Detail Type", "APD:DetailType")},
    {kInvoiceLines, textColumn("GL Account", "APD:ControlAccount")},
    {kInvoiceLines, textColumn("Detail Job ID", "APD:JobID")},
    {kInvoiceLines, textColumn("Detail Cost Code", "APD:CostCode")},
    {kInvoiceLines, textColumn("Equipment ID", "APD:EquipmentID")},
    {kInvoiceLines, textColumn("Cost Category", "APD:CostCategory")},
    {kInvoiceLines, textColumn("Item ID", "APD:ItemID")},
    {kInvoiceLines, textColumn("Location", "APD:LocationID")},
    {kInvoiceLines, textColumn("Area", "APD:BinID")},
    {kInvoiceLines, numberColumn("Item Standard Cost", "INM:StandardCost")},
    {kInvoiceLines, numberColumn("Item Average Cost", "INM:AverageCost")},
    {kInvoiceLines, numberColumn("Detail Quantity", "APD:Quantity")},
    {kInvoiceLines, numberColumn("Unit Cost", "APD:UnitCost")},
    {kInvoiceLines, textColumn("Unit Name", "APD:UnitName")},
    {kInvoiceLines, numberColumn("Detail Amount", "APD:Amount")},
    {kInvoiceLines, textColumn("Taxable", "APD:Taxable")},
    {kInvoiceLines, numberColumn("Detail Tax Amount", "APD:TaxAmount")},
    {kInvoiceLines, numberColumn("Detail Total Amount", "APD:TotalAmount")},
    {kInvoiceLines, textColumn("Detail Description", "APD:Description")},
    // The payment and its co-payee (Invoice Payment Detail).
    {kInvoicePayments, numberColumn("Payment Date", "APIP:PaidDate")},
    {kInvoicePayments, numberColumn("Payment FP", "APIP:FPPaid")},
    {kInvoicePayments, textColumn("Payment FP Label", "APIP:FPPaidLabel")},
    {kInvoicePayments, textColumn("Payment Check No.", "APIP:CheckNo")},
    {kInvoicePayments, textColumn("Payment Checking Account", "APIP:CheckingAccount")},
    {kInvoicePayments, numberColumn("Payment Amount", "APIP:AmountPaid")},
    {kInvoicePayments, numberColumn("Payment Discount", "APIP:DiscountTaken")},
    {kInvoicePayments, numberColumn("Payment Retention", "APIP:RetentionPaid")},
    {kInvoicePayments, numberColumn("Payment Co-Payee", "APIP:CoPayee")},
    {kInvoicePayments, {literalLabel("Payment Co-Payee Name"), ColumnSourceKind::RowVariable, "TempVendorName"}},
};
// clang-format on

// The entries of one view, in table order.
template <std::uint8_t View>
constexpr auto payablesInvoiceColumnsOf() {
  // The size of a std::array must be a constant, so the matching entries are counted first, in a
  // lambda called on the spot during compilation. A second pass then copies them.
  constexpr std::size_t count = [] {
    // Starts at zero, so a mask that matches nothing gives an empty array and not an error.
    std::size_t n = 0;
    // The comparison yields true or false, which adds 1 or 0. For View 4, a mask of 7 gives 7 & 4
    // = 4 and is counted, while a mask of 3 gives 3 & 4 = 0 and is not. A View with two bits, such
    // as 6, would take the entries of either view, each once.
    for (const PayablesInvoiceColumn& c : kPayablesInvoiceColumns) n += (c.views & View) != 0;
    // For the table above, this comes to 42 for the analysis view, 60 for the lines view and 50
    // for the payments view.
    return n;
  }();
  // Every slot is value-initialized and then overwritten by the copy below, so ColumnMapEntry has
  // to stay default-constructible and assignable in a constant expression.
  std::array<ColumnMapEntry, count> out{};
  // The next free slot in out. It advances only on a match, so the chosen entries stand together
  // without gaps.
  std::size_t i = 0;
  // The test must stay the same as in the count. If this pass matched more entries, it would write
  // past the end of out, which stops compilation as the results are constexpr; if it matched
  // fewer, empty entries would remain at the end.
  for (const PayablesInvoiceColumn& c : kPayablesInvoiceColumns)
    if ((c.views & View) != 0) out[i++] = c.entry;
  // Returned by value, so the constexpr variables below hold the finished tables and nothing is
  // filtered at run time.
  return out;
}
// The 40 shared columns plus the vendor's email and the cost code's description.
inline constexpr auto kPostedInvoiceAnalysisColumns = payablesInvoiceColumnsOf<kInvoiceAnalysis>();
// The 40 shared columns, the vendor's email and the 19 columns of the distribution line and its
// item.
inline constexpr auto kPostedInvoiceDetailColumns = payablesInvoiceColumnsOf<kInvoiceLines>();
// The 40 shared columns and the 10 of the payment and its co-payee.
inline constexpr auto kInvoicePaymentDetailColumns = payablesInvoiceColumnsOf<kInvoicePayments>();

// The invoices with their vendor and job; the job-cost line of the invoice's job and cost code is read
// by the builder (the first in key order of several).
inline constexpr JoinDecl kPayablesInvoiceJoins[] = {{"APV:KeyVendorID", 0}, {"JCH:KeyJobID", 0}};
// All three choices are fields of the invoice header, so they serve the detail views as well: a
// filter narrows the invoices first, and their lines or payments follow from the invoices found.
inline constexpr KeyChoice kPayablesInvoiceKeys[] = {
    {"API:VENDORID", "API:KeyVendorID", {}},
    {"API:JOBID", "API:KeyJobID", {}},
    {"API:FPPOSTED", "API:KeyFPPosted", {}},
};
// The detail view binds the key fields a filter may spell as field names, and each detail view the link of
// its lines or payments.
inline constexpr std::string_view kPostedInvoiceLineLinks[] = {"APD:InvoiceID", "API:VendorID", "API:JobID", "API:FPPosted"};
// Only the payment's link to its invoice is bound here. Unlike the posted-line list above, it does
// not include the vendor, job and period fields of the key choices.
inline constexpr std::string_view kInvoicePaymentLinks[] = {"APIP:InvoiceID"};

// What the payables invoice views' logic reads: the invoice's job-cost line, a line's item and a payment's
// co-payee.
inline constexpr std::string_view kPayablesInvoiceReads[] = {
    "API:InvoiceID", "API:JobID", "API:CostCode", "JCC:JobID", "JCC:EntryMask", "APD:ItemID", "INM:ItemID",
    "APIP:CoPayee", "APV:VendorID", "APV:VendorName"};
// Reading is by vendor and recordId is the invoice itself, as each row is one invoice. The vendor
// and the job come from the joins; the cost code's description does not, so the JCC fields used to
// find it are listed in reads.
inline constexpr BuilderDecl kPostedInvoiceAnalysis{
    .primaryFile = "APINV",
    .recordSource = "APINVView",
    .key = "API:KeyVendorID",
    .recordId = "API:InvoiceID",
    .joins = kPayablesInvoiceJoins,
    .keyChoices = kPayablesInvoiceKeys,
    .columns = kPostedInvoiceAnalysisColumns,
    .fallbackName = "API:VendorID",
    .reads = kPayablesInvoiceReads,
};
// The same invoices as in the analysis, expanded through lines: for invoice 120, APD:KeyInvoiceID
// is read at 120 and each APDETAIL line found makes a row. That is why recordId is the line's
// APD:InvoiceID, and why several rows can carry the same value. The item costs come from the
// line's item, looked up through APD:ItemID, and need the INM field in reads.
inline constexpr BuilderDecl kPostedInvoiceDetail{
    .primaryFile = "APINV",
    .recordSource = "APINVView",
    .key = "API:KeyVendorID",
    .recordId = "APD:InvoiceID",
    .joins = kPayablesInvoiceJoins,
    .keyChoices = kPayablesInvoiceKeys,
    .columns = kPostedInvoiceDetailColumns,
    .fallbackName = "API:VendorID",
    .linkNames = kPostedInvoiceLineLinks,
    .lines = {"APDETAIL", "APD:KeyInvoiceID", "API:InvoiceID"},
    .reads = kPayablesInvoiceReads,
};
// Differs from the posted detail in the file that lines names: APINVPMT rows are found by the same
// invoice ID under their own key. The reads list is shared by the three views, so it also names
// fields that only the others need, such as APD:ItemID; a field removed for one view is removed
// for all.
inline constexpr BuilderDecl kInvoicePaymentDetail{
    .primaryFile = "APINV",
    .recordSource = "APINVView",
    .key = "API:KeyVendorID",
    .recordId = "APIP:InvoiceID",
    .joins = kPayablesInvoiceJoins,
    .keyChoices = kPayablesInvoiceKeys,
    .columns = kInvoicePaymentDetailColumns,
    .fallbackName = "API:VendorID",
    .linkNames = kInvoicePaymentLinks,
    .lines = {"APINVPMT", "APIP:KeyInvoiceID", "API:InvoiceID"},
    .reads = kPayablesInvoiceReads,
};

// clang-format off
// The purchase order, its vendor's name and the quantity ordered on all its lines (both views).
inline constexpr ColumnMapEntry kPurchaseOrderColumns[] = {
    numberColumn("Vendor ID", "POM:VendorID"),
    textColumn("Vendor Name", "APV:VendorName"),
    textColumn("Prepared By", "POM:PreparedBy"),
    numberColumn("Prepared Date", "POM:PreparedDate"),
    textColumn("PO Number", "POM:PONumber"),
    numberColumn("Issue Date", "POM:IssueDate"),
    numberColumn("Expected Date", "POM:DeliverAfterDate"),
    numberColumn("Delivery Date", "POM:DeliveryDate"),
    numberColumn("Deadline Date", "POM:DeadlineDate"),
    numberColumn("Pre-Tax Amount", "POM:PreTaxAmount"),
    numberColumn("Amount", "POM:POAmount"),
    {literalLabel("Quantity"), ColumnSourceKind::RowVariable, "POQuantity", ColumnValueKind::Number},
    numberColumn("Tax", "POM:TaxAmount"),
    textColumn("Job ID", "POM:DefaultJob"),
    textColumn("Ship To Name", "POM:ShipToName"),
    textColumn("Ship To Address 1", "POM:ShipToAddress1"),
    textColumn("Ship To Address 2", "POM:ShipToAddress2"),
    textColumn("Ship To City", "POM:ShipToCity"),
    textColumn("Ship To State", "POM:ShipToState"),
    textColumn("Ship To Zip", "POM:ShipToZip"),
    textColumn("Ship To Contact", "POM:ShipToContact"),
    textColumn("Ship Via", "POM:ShipVia"),
    textColumn("Ship To Instructions", "POM:ShipToInstructions"),
    textColumn("Approved Name", "POM:ApprovedName"),
    numberColumn("Approved Date", "POM:ApprovedDate"),
    numberColumn("Reconciled", "POM:Reconciled"),
    numberColumn("Record #", "POM:POID"),
    numberColumn("Amount Reconciled", "POM:AmountReconciled"),
    numberColumn("Quantity Reconciled", "POM:QuantityReconciled"),
};
// The line and its item's costs (Purchase Order Detail).
inline constexpr ColumnMapEntry kPurchaseOrderLineColumns[] = {
    textColumn("Item ID", "POD:ItemID"),
    textColumn("Description", "POD:Description"),
    numberColumn("Quantity Ordered", "POD:QtyOrdered"),
    numberColumn("Unit Price", "POD:UnitPrice"),
    numberColumn("Detail Amount", "POD:TotalAmount"),
    numberColumn("Quantity Invoiced", "POD:QtyInvoiced"),
    numberColumn("Qty Rec w/Pack Slip", "POD:QtyRcvdNotInvoiced"),
    textColumn("Taxable", "POD:Taxable"),
    textColumn("Detail Type", "POD:DetailType"),
    textColumn("GL Account", "POD:Account"),
    textColumn("Detail Job ID", "POD:JobID"),
    textColumn("Cost Code", "POD:CostCode"),
    textColumn("Equipment ID", "POD:EquipmentID"),
    textColumn("Cost Category", "POD:CostCategory"),
    textColumn("Text Flag", "POD:TextFlag"),
    textColumn("Text", "POD:Text"),
    numberColumn("Detail ID", "POD:DetailID"),
    numberColumn("Item Standard Cost", "INM:StandardCost"),
    numberColumn("Item Average Cost", "INM:AverageCost"),
};
// clang-format on
inline constexpr auto kPurchaseOrderDetailColumns = joinTables(kPurchaseOrderColumns, kPurchaseOrderLineColumns);

// The only join is the order's vendor, which supplies "Vendor Name". The job is shown by its ID
// from the order, and the item costs of the detail view come through the reads list and not
// through a join.
inline constexpr JoinDecl kPurchaseOrderJoins[] = {{"APV:KeyVendorID", 0}};
// The order number, a text, and the vendor ID are the fields that select a key. The internal
// POM:POID, shown as "Record #", is not among them.
inline constexpr KeyChoice kPurchaseOrderKeys[] = {
    {"POM:VENDORID", "POM:KeyVendorID", {}},
    {"POM:PONUMBER", "POM:KeyPONumber", {}},
};
// Both fields belong to the order line, yet both views bind them, including the listing, which
// declares no lines of its own.
inline constexpr std::string_view kPurchaseOrderLinkNames[] = {"POD:POID", "POD:SequenceNo"};
// What the purchase-order views' logic reads: the order's lines and their items.
inline constexpr std::string_view kPurchaseOrderReads[] = {
    "POM:POID", "POD:POID", "POD:ItemID", "POD:QtyOrdered", "INM:ItemID"};
// One row per order. "Quantity" is not stored on the order but comes from the row variable
// POQuantity, summed over its lines, so POD:POID and POD:QtyOrdered have to be in reads even
// though this view shows no line column. An order with lines of 4 and 6 shows 10.
inline constexpr BuilderDecl kPurchaseOrderListing{
    .primaryFile = "POMASTER",
    .recordSource = "POMASTERView",
    .key = "POM:KeyPONumber",
    .recordId = "POM:POID",
    .joins = kPurchaseOrderJoins,
    .keyChoices = kPurchaseOrderKeys,
    .columns = kPurchaseOrderColumns,
    .fallbackName = "POM:PONumber",
    .linkNames = kPurchaseOrderLinkNames,
    .reads = kPurchaseOrderReads,
};
// One row per line, found by the order's POID. The order's columns repeat on each row, and so does
// the total quantity: for lines of 4 and 6, both rows show "Quantity" 10, while "Quantity Ordered"
// shows 4 and then 6. Use the line columns when adding up over rows.
inline constexpr BuilderDecl kPurchaseOrderDetail{
    .primaryFile = "POMASTER",
    .recordSource = "POMASTERView",
    .key = "POM:KeyPONumber",
    .recordId = "POD:POID",
    .joins = kPurchaseOrderJoins,
    .keyChoices = kPurchaseOrderKeys,
    .columns = kPurchaseOrderDetailColumns,
    .fallbackName = "POM:PONumber",
    .linkNames = kPurchaseOrderLinkNames,
    .lines = {"PODETAIL", "POD:KeyPOID", "POM:POID"},
    .reads = kPurchaseOrderReads,
};

// clang-format off
// Item Listing: the item, its quantity in stock over its locations and its preferred vendor with that
// vendor's name, then its user-defined fields.
inline constexpr ColumnMapEntry kItemOwnColumns[] = {
    textColumn("Item ID", "INM:ItemID"),
    textColumn("Description", "INM:Description"),
    textColumn("Unit of Measure", "INM:UnitOfMeasure"),
    textColumn("Default Location", "INM:DefaultLocation"),
    textColumn("Default Area", "INM:DefaultArea"),
    numberColumn("Last Cost", "INM:LastCost"),
    textColumn("Evaluation Method", "INM:EvaluationMethod"),
    textColumn("Category", "INM:Category"),
    textColumn("GL Account", "INM:GLAccount"),
    textColumn("Taxable", "INM:Taxable"),
    textColumn("Cost Code", "INM:CostCode"),
    numberColumn("Quantity On Hand", "INM:QuantityOnHand"),
    numberColumn("Quantity On Order", "INM:QuantityOnOrder"),
    numberColumn("Minimum Reorder Level", "INM:MinimumReorderLevel"),
    numberColumn("Serialized", "INM:Serialized"),
    numberColumn("Average Cost", "INM:AverageCost"),
    numberColumn("Standard Cost", "INM:StandardCost"),
    numberColumn("UPC Number", "INM:UPCNumber"),
    textColumn("Active", "INM:Active"),
    {literalLabel("In Stock"), ColumnSourceKind::RowVariable, "InStockQuantity", ColumnValueKind::Number},
    numberColumn("Vendor ID", "INV:VendorID"),
    textColumn("Vendor Name", "APV:VendorName"),
    textColumn("Vendor Catalog", "INV:CatalogNumber"),
    textColumn("Vendor Unit", "INV:Unit"),
    numberColumn("Vendor Price", "INV:Price"),
};
// clang-format on
inline constexpr auto kItemListingColumns = joinTables(kItemOwnColumns, UserDefinedFields<"INM">::columns);

// Filters on the item's ID, description or category select a key. The vendor and stock values
// cannot, because they are found for an item only after it has been read.
inline constexpr KeyChoice kItemKeys[] = {
    {"INM:ITEMID", "INM:KeyItemID", {}},
    {"INM:DESCRIPTION", "INM:KeyDescription", {}},
    {"INM:CATEGORY", "INM:KeyCategory", {}},
};
// Bound in every build: the item's ID and the location row's fields, which an expression may spell as
// field names.
inline constexpr std::string_view kItemLinkNames[] = {"INM:ItemID", "INI:ItemID", "INI:LocationID", "INI:BinID"};
// What the item listing's logic reads: the item's stock and its preferred vendor.
inline constexpr std::string_view kItemReads[] = {
    "INM:ItemID", "INI:ItemID", "INI:Quantity", "INV:ItemID", "INV:Priority", "INV:VendorID", "APV:VendorID"};
// One row per item, whatever the number of its locations or vendors. "In Stock" is a row variable
// that adds up the location rows: 3 in one location and 5 in another show 8. It is separate from
// "Quantity On Hand", a field stored on the item, and the two need not agree. There is no join for
// the vendor, since which vendor applies depends on the item's preferred INV row; the INV and APV
// fields for that lookup must therefore stay in reads.
inline constexpr BuilderDecl kItemListing{
    .primaryFile = "INMASTER",
    .recordSource = "INMASTERView",
    .key = "INM:KeyItemID",
    .recordId = "INM:ItemID",
    .keyChoices = kItemKeys,
    .columns = kItemListingColumns,
    .linkNames = kItemLinkNames,
    .reads = kItemReads,
};

}  // namespace kesm2::builder_decls
