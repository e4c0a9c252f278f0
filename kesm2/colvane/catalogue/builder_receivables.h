// Builder declarations of the receivables report types (AR Invoice Listing, AR Invoice Detail Listing, Job
// Status Reports, Receipt Listing, Customer Lists, Customer Ship-to Addresses): where each builder's rows
// come from, the key fields a filter may choose and which catalogue label is filled from which field or
// per-row variable. Columns are matched in table order, the first match winning: a manager title equal
// to a fixed name takes that column's value where the fixed name comes first.
#pragma once
#include <array>
#include <cstdint>

#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/catalogue/table_join.h"
#include "kesm2/colvane/catalogue/user_defined_fields.h"

namespace kesm2::builder_decls {

// The three invoice views share one column table; each entry names the views it belongs to.
enum InvoiceViews : std::uint8_t {
  kInvoiceListing = 1,  // one row per invoice
  kInvoiceDetail = 2,   // one row per invoice line
  kJobStatus = 4,       // one row per invoice of a job
};
struct InvoiceColumn {
  std::uint8_t views = 0;
  ColumnMapEntry entry{};
};

// clang-format off
inline constexpr std::uint8_t kLD = kInvoiceListing | kInvoiceDetail;
inline constexpr std::uint8_t kLDJ = kLD | kJobStatus;
inline constexpr InvoiceColumn kInvoiceColumns[] = {
    // Job Status Reports tests its job and the manager titles before every other name.
    {kJobStatus, textColumn("Job ID", "ARI:JobID")},
    {kJobStatus, textColumn("Job Name", "JCH:JobName")},
    {kJobStatus, {titleLabel(kProjectManager), ColumnSourceKind::RowVariable, "MOD:ProjectManager"}},
    {kJobStatus, {titleLabel(kSuperintendent), ColumnSourceKind::RowVariable, "MOD:Superintendent"}},
    {kLDJ, numberColumn("Customer ID", "ARI:CustomerID")},
    {kLDJ, textColumn("Customer Name", "ARC:CustomerName")},
    {kLDJ, textColumn("External ID", "ARC:ExternalID")},
    {kLD, textColumn("Active", "ARC:Active")},
    {kLD, numberColumn("Credit Hold", "ARC:CreditHold")},
    {kInvoiceListing, numberColumn("Rec #", "ARI:InvoiceID")},
    {kInvoiceDetail, numberColumn("Rec #", "ARD:InvoiceID")},
    {kLDJ, textColumn("Invoice No.", "ARI:InvoiceNo")},
    {kLDJ, numberColumn("Invoice Date", "ARI:InvoiceDate")},
    {kLDJ, numberColumn("Due Date", "ARI:DueDate")},
    {kLDJ, textColumn("Purchase Order", "ARI:PurchaseOrderID")},
    {kLD, textColumn("Work Order", "ARI:WorkOrder")},
    {kLDJ, textColumn("Sales Rep", "ARI:SalesRep")},
    {kLD, textColumn("Type", "ARI:Type")},
    {kLDJ, numberColumn("Posted", "ARI:Posted")},
    {kLDJ, numberColumn("Posted FP", "ARI:FPPosted")},
    {kLDJ, textColumn("Posted FP Label", "ARI:FPPostedLabel")},
    {kLDJ, numberColumn("Amount", "ARI:Amount")},
    {kLDJ, numberColumn("Retention", "ARI:Retention")},
    {kLDJ, numberColumn("Discount", "ARI:Discount")},
    {kInvoiceListing, {literalLabel("Cost of Goods Sold"), ColumnSourceKind::RowVariable, "MOD:CostofGoodsSold", ColumnValueKind::Number}},
    {kLDJ, textColumn("Tax Code", "ARI:TaxCode")},
    {kLD, {literalLabel("Total Tax"), ColumnSourceKind::RowVariable, "SalesTax", ColumnValueKind::Number}},
    {kJobStatus, {literalLabel("Tax"), ColumnSourceKind::RowVariable, "SalesTax", ColumnValueKind::Number}},
    {kLD, numberColumn("State Tax", "ARI:Tax1")},
    {kLD, numberColumn("Local Tax 1", "ARI:Tax2")},
    {kLD, numberColumn("Local Tax 2", "ARI:Tax3")},
    {kLD, numberColumn("Local Tax 3", "ARI:Tax4")},
    {kLD, numberColumn("Local Tax 4", "ARI:Tax5")},
    {kLDJ, numberColumn("Freight", "ARI:Freight")},
    {kLDJ, numberColumn("Misc Charge", "ARI:MiscCharge")},
    {kLD, numberColumn("Profit", "ARI:Profit")},
    {kLDJ, textColumn("Description", "ARI:Description")},
    {kLDJ, textColumn("Terms", "ARI:Terms")},
    {kLD, textColumn("Job ID", "ARI:JobID")},
    {kLD, textColumn("Job Name", "JCH:JobName")},
    {kLD, {titleLabel(kProjectManager), ColumnSourceKind::RowVariable, "MOD:ProjectManager"}},
    {kLD, {titleLabel(kSuperintendent), ColumnSourceKind::RowVariable, "MOD:Superintendent"}},
    {kLDJ, textColumn("Salesman", "JCH:Salesman")},
    {kLD, textColumn("Job Classification", "JCH:Classification")},
    {kJobStatus, numberColumn("Original Contract", "JCH:OriginalContract")},
    {kInvoiceListing | kJobStatus, numberColumn("Current Contract", "JCH:CurrentContract")},
    {kJobStatus, numberColumn("Billed to Date", "JCH:Billed")},
    {kJobStatus, numberColumn("Received to Date", "JCH:Received")},
    {kJobStatus, numberColumn("Retained to Date", "JCH:Retained")},
    {kLDJ, numberColumn("Paid Date", "ARI:PaidDate")},
    // The numeric value of a text of three characters: blank is 0.
    {kLDJ, numberColumn("Paid FP", "ARI:FPPaid")},
    {kLDJ, textColumn("Paid FP Label", "ARI:FPPaidLabel")},
    {kLDJ, textColumn("Check No.", "ARI:CheckNo")},
    {kLDJ, numberColumn("Amount Received", "ARI:AmountReconciled")},
    {kLDJ, numberColumn("Retention Received", "ARI:RetentionReconciled")},
    {kLDJ, numberColumn("Discount Taken", "ARI:DiscountReconciled")},
    {kLD, textColumn("Ship To Name", "ARI:ShipToName")},
    {kLD, textColumn("Ship To Address 1", "ARI:ShipToAddress1")},
    {kLD, textColumn("Ship To Address 2", "ARI:ShipToAddress2")},
    {kLD, textColumn("Ship To City", "ARI:ShipToCity")},
    {kLD, textColumn("Ship To State", "ARI:ShipToState")},
    {kLD, textColumn("Ship To ZIP", "ARI:ShipToZip")},
    {kLDJ, textColumn("Payment Status", "ARI:PayStatusFlag")},
    // The invoice line's own columns.
    {kInvoiceDetail, textColumn("Item ID", "ARD:ItemID")},
    {kInvoiceDetail, textColumn("Detail Description", "ARD:Description")},
    {kInvoiceDetail, numberColumn("Quantity", "ARD:Quantity")},
    {kInvoiceDetail, textColumn("Unit Name", "ARD:UnitName")},
    {kInvoiceDetail, numberColumn("Unit Price", "ARD:UnitPrice")},
    {kInvoiceDetail, numberColumn("Detail Amount", "ARD:Amount")},
    {kInvoiceDetail, numberColumn("Taxable", "ARD:Taxable")},
    {kInvoiceDetail, numberColumn("Equipment Rental", "ARD:EquipmentRental")},
    {kInvoiceDetail, textColumn("Equipment ID", "ARD:EquipmentID")},
    {kInvoiceDetail, textColumn("GL Account", "ARD:GLAccount")},
    {kInvoiceDetail, textColumn("Income Account", "ARD:IncomeAccount")},
    {kInvoiceDetail, numberColumn("Text Flag", "ARD:TextFlag")},
    {kInvoiceDetail, textColumn("Text", "ARD:Text")},
    {kInvoiceDetail, numberColumn("Relieve Inventory", "ARD:RelieveInventory")},
    {kInvoiceDetail, textColumn("Location", "ARD:LocationID")},
    {kInvoiceDetail, textColumn("Area", "ARD:BinID")},
    {kInvoiceDetail, numberColumn("Cost Code Billing", "ARD:CostCodeBilling")},
    {kInvoiceDetail, numberColumn("Cost of Goods Sold", "ARD:CostOfGoodsSold")},
    {kInvoiceDetail, numberColumn("Finance Charge", "ARD:FinanceCharge")},
    {kInvoiceDetail, textColumn("Cost Code", "ARD:CostCode")},
};
// clang-format on

// The entries of one view, in table order.
template <std::uint8_t View>
constexpr auto invoiceColumnsOf() {
  constexpr std::size_t count = [] {
    std::size_t n = 0;
    for (const InvoiceColumn& c : kInvoiceColumns) n += (c.views & View) != 0;
    return n;
  }();
  std::array<ColumnMapEntry, count> out{};
  std::size_t i = 0;
  for (const InvoiceColumn& c : kInvoiceColumns)
    if ((c.views & View) != 0) out[i++] = c.entry;
  return out;
}

// The user-defined columns: the customer's in the two invoice views and the receipts, the job's in Job
// Status Reports.
inline constexpr auto kArInvoiceListingColumns = joinTables(invoiceColumnsOf<kInvoiceListing>(), UserDefinedFields<"ARC">::columns);
inline constexpr auto kArInvoiceDetailListingColumns = joinTables(invoiceColumnsOf<kInvoiceDetail>(), UserDefinedFields<"ARC">::columns);
inline constexpr auto kJobStatusReportsColumns = joinTables(invoiceColumnsOf<kJobStatus>(), UserDefinedFields<"JCH">::columns);

// The invoices with their customer and job, a joined record blank when it is not on file.
inline constexpr JoinDecl kInvoiceJoins[] = {{"ARC:KeyCustomerID", 0}, {"JCH:KeyJobID", 0}};
inline constexpr KeyChoice kInvoiceKeys[] = {
    {"ARI:CUSTOMERID", "ARI:KeyCustomerID", {}},
    {"ARI:JOBID", "ARI:KeyJobID", {}},
    {"ARI:FPPOSTED", "ARI:KeyFPPosted", {}},
};
inline constexpr KeyChoice kJobStatusKeys[] = {
    {"ARI:JOBID", "ARI:KeyJobID", {}},
    {"ARI:CUSTOMERID", "ARI:KeyCustomerID", {}},
    {"ARI:FPPOSTED", "ARI:KeyFPPosted", {}},
};
inline constexpr std::string_view kInvoiceLineLinks[] = {"ARD:InvoiceID", "ARD:SequenceNo"};

// What the invoice views' logic reads: the taxes it adds, the job of a job-status row, the lines whose cost
// of goods sold it sums, and the job's managers.
inline constexpr std::string_view kInvoiceReads[] = {
    "ARI:InvoiceID", "ARI:JobID", "ARI:Tax1", "ARI:Tax2", "ARI:Tax3", "ARI:Tax4", "ARI:Tax5", "ARD:InvoiceID",
    "ARD:Quantity", "ARD:CostOfGoodsSold", "JCH:JobID", "JCM:JobID", "JCM:Role", "JCM:EmployeeID", "PRE:EmployeeID",
    "PRE:FullName"};
inline constexpr BuilderDecl kArInvoiceListing{
    .primaryFile = "ARINV",
    .recordSource = "ARINVView",
    .key = "ARI:KeyInvoiceID",
    .recordId = "ARI:InvoiceID",
    .joins = kInvoiceJoins,
    .keyChoices = kInvoiceKeys,
    .columns = kArInvoiceListingColumns,
    .fallbackName = "ARI:InvoiceID",
    .reads = kInvoiceReads,
};
inline constexpr BuilderDecl kArInvoiceDetailListing{
    .primaryFile = "ARINV",
    .recordSource = "ARINVView",
    .key = "ARI:KeyInvoiceID",
    .recordId = "ARD:InvoiceID",
    .joins = kInvoiceJoins,
    .keyChoices = kInvoiceKeys,
    .columns = kArInvoiceDetailListingColumns,
    .fallbackName = "ARI:InvoiceID",
    .linkNames = kInvoiceLineLinks,
    .lines = {"ARDETAIL", "ARD:KeyInvoiceID", "ARI:InvoiceID"},
    .reads = kInvoiceReads,
};
inline constexpr BuilderDecl kJobStatusReports{
    .primaryFile = "ARINV",
    .recordSource = "ARINVView",
    .key = "ARI:KeyInvoiceID",
    .recordId = "ARI:InvoiceID",
    .joins = kInvoiceJoins,
    .keyChoices = kJobStatusKeys,
    .columns = kJobStatusReportsColumns,
    .fallbackName = "ARI:InvoiceID",
    .reads = kInvoiceReads,
};

// clang-format off
// Receipt Listing: the receipt, its customer, and its own job's name, salesman, contact and managers.
inline constexpr ColumnMapEntry kReceiptOwnColumns[] = {
    numberColumn("Customer ID", "ARR:CustomerID"),
    textColumn("Customer Name", "ARC:CustomerName"),
    textColumn("External ID", "ARC:ExternalID"),
    textColumn("Customer Contact", "JCH:CustomerContact"),
    textColumn("Active", "ARC:Active"),
    numberColumn("Credit Hold", "ARC:CreditHold"),
    textColumn("Check Number", "ARR:CheckNumber"),
    numberColumn("Receipt Date", "ARR:ReceiptDate"),
    numberColumn("Amount", "ARR:Amount"),
    numberColumn("Retention Paid", "ARR:RetentionPaid"),
    numberColumn("Discount Taken", "ARR:DiscountTaken"),
    textColumn("Deposit Ref.", "ARR:DepositRef"),
    textColumn("Job ID", "ARR:JobID"),
    textColumn("Job Name", "JCH:JobName"),
    {titleLabel(kProjectManager), ColumnSourceKind::RowVariable, "MOD:ProjectManager"},
    {titleLabel(kSuperintendent), ColumnSourceKind::RowVariable, "MOD:Superintendent"},
    textColumn("Salesman", "JCH:Salesman"),
    numberColumn("Posted", "ARR:Posted"),
    numberColumn("Posted FP", "ARR:FPPosted"),
    textColumn("Posted FP Label", "ARR:FPPostedLabel"),
    textColumn("Non-Customer Source", "ARR:MiscSource"),
    textColumn("GL Account", "ARR:GLAccount"),
    numberColumn("Misc Receipt", "ARR:MiscReceipt"),
};
// clang-format on
inline constexpr auto kReceiptListingColumns = joinTables(kReceiptOwnColumns, UserDefinedFields<"ARC">::columns);
inline constexpr KeyChoice kReceiptKeys[] = {
    {"ARR:CUSTOMERID", "ARR:KeyCustomerID", {}},
    {"ARR:JOBID", "ARR:KeyJobID", {}},
    {"ARR:FPPOSTED", "ARR:KeyFPPosted", {}},
};
// What the receipt listing's logic reads: the job's managers.
inline constexpr std::string_view kReceiptReads[] = {
    "JCH:JobID", "JCM:JobID", "JCM:Role", "JCM:EmployeeID", "PRE:EmployeeID", "PRE:FullName"};
inline constexpr BuilderDecl kReceiptListing{
    .primaryFile = "ARRCPT",
    .recordSource = "ARRCPTView",
    .key = "ARR:KeyReceiptNumber",
    .recordId = "ARR:ReceiptNumber",
    .joins = kInvoiceJoins,
    .keyChoices = kReceiptKeys,
    .columns = kReceiptListingColumns,
    .fallbackName = "ARR:ReceiptNumber",
    .reads = kReceiptReads,
};

// clang-format off
// Customer Lists: the customer record; its "Ship To" columns are the default address it keeps itself.
inline constexpr ColumnMapEntry kCustomerOwnColumns[] = {
    numberColumn("Customer ID", "ARC:CustomerID"),
    textColumn("Name", "ARC:CustomerName"),
    textColumn("External ID", "ARC:ExternalID"),
    textColumn("Address 1", "ARC:Address"),
    textColumn("Address 2", "ARC:Address2"),
    textColumn("City", "ARC:City"),
    textColumn("State", "ARC:State"),
    textColumn("ZIP", "ARC:Zip"),
    textColumn("Phone", "ARC:Phone"),
    textColumn("Fax", "ARC:Fax"),
    textColumn("Email", "ARC:Email"),
    textColumn("Web Address", "ARC:WebSite"),
    textColumn("Contact Name", "ARC:Contact"),
    textColumn("Active", "ARC:Active"),
    numberColumn("Credit Hold", "ARC:CreditHold"),
    numberColumn("Current Balance", "ARC:CurrentBalance"),
    numberColumn("Amount Last Pmt", "ARC:AmountLastPayment"),
    numberColumn("Date Last Pmt", "ARC:DateLastPayment"),
    numberColumn("Credit Limit", "ARC:CreditLimit"),
    numberColumn("Price Level", "ARC:PriceLevel"),
    textColumn("Sales Tax Code", "ARC:TaxCode"),
    numberColumn("Sales Tax Rate", "ARC:TaxRate"),
    textColumn("Non-Tax Permit", "ARC:NonTaxPermit"),
    numberColumn("Permit Expires", "ARC:NonTaxPermitExpires"),
};
inline constexpr ColumnMapEntry kCustomerShipToColumns[] = {
    textColumn("Ship To Name", "ARC:ShipToName"),
    textColumn("Ship To Address 1", "ARC:ShipToAddress1"),
    textColumn("Ship To Address 2", "ARC:ShipToAddress2"),
    textColumn("Ship To City", "ARC:ShipToCity"),
    textColumn("Ship To State", "ARC:ShipToState"),
    textColumn("Ship To ZIP", "ARC:ShipToZip"),
};
// Customer Ship-to Addresses: the ship-to record with its customer's number, name, flag and fields.
inline constexpr ColumnMapEntry kShipToOwnColumns[] = {
    numberColumn("Customer ID", "ARC:CustomerID"),
    textColumn("Name", "ARC:CustomerName"),
    textColumn("Active", "ARC:Active"),
    textColumn("Ship To Name", "ARS:Name"),
    textColumn("Ship To Address 1", "ARS:Address1"),
    textColumn("Ship To Address 2", "ARS:Address2"),
    textColumn("Ship To City", "ARS:City"),
    textColumn("Ship To State", "ARS:State"),
    textColumn("Ship To ZIP", "ARS:Zip"),
    textColumn("Tax Code", "ARS:TaxCode"),
};
// clang-format on
inline constexpr auto kCustomerListsColumns =
    joinTables(joinTables(kCustomerOwnColumns, UserDefinedFields<"ARC">::columns), kCustomerShipToColumns);
inline constexpr auto kCustomerShipToAddressesColumns = joinTables(kShipToOwnColumns, UserDefinedFields<"ARC">::columns);

inline constexpr KeyChoice kCustomerKeys[] = {
    {"ARC:CUSTOMERID", "ARC:KeyCustomerID", {}},
    {"ARC:CUSTOMERNAME", "ARC:KeyCustomerName", {}},
};
inline constexpr BuilderDecl kCustomerLists{
    .primaryFile = "ARCUST",
    .recordSource = "ARCUSTView",
    .key = "ARC:KeyCustomerID",
    .recordId = "ARC:CustomerID",
    .keyChoices = kCustomerKeys,
    .columns = kCustomerListsColumns,
    .fallbackName = "ARC:CustomerID",
};
// Always in customer order; a filter on the ship-to's own customer field narrows the reading.
inline constexpr JoinDecl kShipToJoins[] = {{"ARC:KeyCustomerID", 0}};
inline constexpr KeyChoice kShipToKeys[] = {{"ARS:CUSTOMERID", "ARS:KeyCustomerID", {}}};
inline constexpr BuilderDecl kCustomerShipToAddresses{
    .primaryFile = "ARSHIPTO",
    .recordSource = "ARSHIPTOView",
    .key = "ARS:KeyCustomerID",
    .recordId = "ARS:RecordID",
    .joins = kShipToJoins,
    .keyChoices = kShipToKeys,
    .columns = kCustomerShipToAddressesColumns,
};

}  // namespace kesm2::builder_decls
