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

constexpr ColumnMapEntry invoiceText(std::string_view label, std::string_view field) {
  return {literalLabel(label), ColumnSourceKind::Field, field};
}
constexpr ColumnMapEntry invoiceNumber(std::string_view label, std::string_view field) {
  return {literalLabel(label), ColumnSourceKind::Field, field, ColumnValueKind::Number};
}

// clang-format off
inline constexpr std::uint8_t kLD = kInvoiceListing | kInvoiceDetail;
inline constexpr std::uint8_t kLDJ = kLD | kJobStatus;
inline constexpr InvoiceColumn kInvoiceColumns[] = {
    // Job Status Reports tests its job and the manager titles before every other name.
    {kJobStatus, invoiceText("Job ID", "ARI:JobID")},
    {kJobStatus, invoiceText("Job Name", "JCH:JobName")},
    {kJobStatus, {titleLabel(kProjectManager), ColumnSourceKind::RowVariable, "MOD:ProjectManager"}},
    {kJobStatus, {titleLabel(kSuperintendent), ColumnSourceKind::RowVariable, "MOD:Superintendent"}},
    {kLDJ, invoiceNumber("Customer ID", "ARI:CustomerID")},
    {kLDJ, invoiceText("Customer Name", "ARC:CustomerName")},
    {kLDJ, invoiceText("External ID", "ARC:ExternalID")},
    {kLD, invoiceText("Active", "ARC:Active")},
    {kLD, invoiceNumber("Credit Hold", "ARC:CreditHold")},
    {kInvoiceListing, invoiceNumber("Rec #", "ARI:InvoiceID")},
    {kInvoiceDetail, invoiceNumber("Rec #", "ARD:InvoiceID")},
    {kLDJ, invoiceText("Invoice No.", "ARI:InvoiceNo")},
    {kLDJ, invoiceNumber("Invoice Date", "ARI:InvoiceDate")},
    {kLDJ, invoiceNumber("Due Date", "ARI:DueDate")},
    {kLDJ, invoiceText("Purchase Order", "ARI:PurchaseOrderID")},
    {kLD, invoiceText("Work Order", "ARI:WorkOrder")},
    {kLDJ, invoiceText("Sales Rep", "ARI:SalesRep")},
    {kLD, invoiceText("Type", "ARI:Type")},
    {kLDJ, invoiceNumber("Posted", "ARI:Posted")},
    {kLDJ, invoiceNumber("Posted FP", "ARI:FPPosted")},
    {kLDJ, invoiceText("Posted FP Label", "ARI:FPPostedLabel")},
    {kLDJ, invoiceNumber("Amount", "ARI:Amount")},
    {kLDJ, invoiceNumber("Retention", "ARI:Retention")},
    {kLDJ, invoiceNumber("Discount", "ARI:Discount")},
    {kInvoiceListing, {literalLabel("Cost of Goods Sold"), ColumnSourceKind::RowVariable, "MOD:CostofGoodsSold", ColumnValueKind::Number}},
    {kLDJ, invoiceText("Tax Code", "ARI:TaxCode")},
    {kLD, {literalLabel("Total Tax"), ColumnSourceKind::RowVariable, "SalesTax", ColumnValueKind::Number}},
    {kJobStatus, {literalLabel("Tax"), ColumnSourceKind::RowVariable, "SalesTax", ColumnValueKind::Number}},
    {kLD, invoiceNumber("State Tax", "ARI:Tax1")},
    {kLD, invoiceNumber("Local Tax 1", "ARI:Tax2")},
    {kLD, invoiceNumber("Local Tax 2", "ARI:Tax3")},
    {kLD, invoiceNumber("Local Tax 3", "ARI:Tax4")},
    {kLD, invoiceNumber("Local Tax 4", "ARI:Tax5")},
    {kLDJ, invoiceNumber("Freight", "ARI:Freight")},
    {kLDJ, invoiceNumber("Misc Charge", "ARI:MiscCharge")},
    {kLD, invoiceNumber("Profit", "ARI:Profit")},
    {kLDJ, invoiceText("Description", "ARI:Description")},
    {kLDJ, invoiceText("Terms", "ARI:Terms")},
    {kLD, invoiceText("Job ID", "ARI:JobID")},
    {kLD, invoiceText("Job Name", "JCH:JobName")},
    {kLD, {titleLabel(kProjectManager), ColumnSourceKind::RowVariable, "MOD:ProjectManager"}},
    {kLD, {titleLabel(kSuperintendent), ColumnSourceKind::RowVariable, "MOD:Superintendent"}},
    {kLDJ, invoiceText("Salesman", "JCH:Salesman")},
    {kLD, invoiceText("Job Classification", "JCH:Classification")},
    {kJobStatus, invoiceNumber("Original Contract", "JCH:OriginalContract")},
    {kInvoiceListing | kJobStatus, invoiceNumber("Current Contract", "JCH:CurrentContract")},
    {kJobStatus, invoiceNumber("Billed to Date", "JCH:Billed")},
    {kJobStatus, invoiceNumber("Received to Date", "JCH:Received")},
    {kJobStatus, invoiceNumber("Retained to Date", "JCH:Retained")},
    {kLDJ, invoiceNumber("Paid Date", "ARI:PaidDate")},
    // The numeric value of a text of three characters: blank is 0.
    {kLDJ, invoiceNumber("Paid FP", "ARI:FPPaid")},
    {kLDJ, invoiceText("Paid FP Label", "ARI:FPPaidLabel")},
    {kLDJ, invoiceText("Check No.", "ARI:CheckNo")},
    {kLDJ, invoiceNumber("Amount Received", "ARI:AmountReconciled")},
    {kLDJ, invoiceNumber("Retention Received", "ARI:RetentionReconciled")},
    {kLDJ, invoiceNumber("Discount Taken", "ARI:DiscountReconciled")},
    {kLD, invoiceText("Ship To Name", "ARI:ShipToName")},
    {kLD, invoiceText("Ship To Address 1", "ARI:ShipToAddress1")},
    {kLD, invoiceText("Ship To Address 2", "ARI:ShipToAddress2")},
    {kLD, invoiceText("Ship To City", "ARI:ShipToCity")},
    {kLD, invoiceText("Ship To State", "ARI:ShipToState")},
    {kLD, invoiceText("Ship To ZIP", "ARI:ShipToZip")},
    {kLDJ, invoiceText("Payment Status", "ARI:PayStatusFlag")},
    // The invoice line's own columns.
    {kInvoiceDetail, invoiceText("Item ID", "ARD:ItemID")},
    {kInvoiceDetail, invoiceText("Detail Description", "ARD:Description")},
    {kInvoiceDetail, invoiceNumber("Quantity", "ARD:Quantity")},
    {kInvoiceDetail, invoiceText("Unit Name", "ARD:UnitName")},
    {kInvoiceDetail, invoiceNumber("Unit Price", "ARD:UnitPrice")},
    {kInvoiceDetail, invoiceNumber("Detail Amount", "ARD:Amount")},
    {kInvoiceDetail, invoiceNumber("Taxable", "ARD:Taxable")},
    {kInvoiceDetail, invoiceNumber("Equipment Rental", "ARD:EquipmentRental")},
    {kInvoiceDetail, invoiceText("Equipment ID", "ARD:EquipmentID")},
    {kInvoiceDetail, invoiceText("GL Account", "ARD:GLAccount")},
    {kInvoiceDetail, invoiceText("Income Account", "ARD:IncomeAccount")},
    {kInvoiceDetail, invoiceNumber("Text Flag", "ARD:TextFlag")},
    {kInvoiceDetail, invoiceText("Text", "ARD:Text")},
    {kInvoiceDetail, invoiceNumber("Relieve Inventory", "ARD:RelieveInventory")},
    {kInvoiceDetail, invoiceText("Location", "ARD:LocationID")},
    {kInvoiceDetail, invoiceText("Area", "ARD:BinID")},
    {kInvoiceDetail, invoiceNumber("Cost Code Billing", "ARD:CostCodeBilling")},
    {kInvoiceDetail, invoiceNumber("Cost of Goods Sold", "ARD:CostOfGoodsSold")},
    {kInvoiceDetail, invoiceNumber("Finance Charge", "ARD:FinanceCharge")},
    {kInvoiceDetail, invoiceText("Cost Code", "ARD:CostCode")},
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

inline constexpr BuilderDecl kArInvoiceListing{
    .primaryFile = "ARINV",
    .recordSource = "ARINVView",
    .key = "ARI:KeyInvoiceID",
    .recordId = "ARI:InvoiceID",
    .joins = kInvoiceJoins,
    .keyChoices = kInvoiceKeys,
    .columns = kArInvoiceListingColumns,
    .fallbackName = "ARI:InvoiceID",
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
};

// clang-format off
// Receipt Listing: the receipt, its customer, and its own job's name, salesman, contact and managers.
inline constexpr ColumnMapEntry kReceiptOwnColumns[] = {
    invoiceNumber("Customer ID", "ARR:CustomerID"),
    invoiceText("Customer Name", "ARC:CustomerName"),
    invoiceText("External ID", "ARC:ExternalID"),
    invoiceText("Customer Contact", "JCH:CustomerContact"),
    invoiceText("Active", "ARC:Active"),
    invoiceNumber("Credit Hold", "ARC:CreditHold"),
    invoiceText("Check Number", "ARR:CheckNumber"),
    invoiceNumber("Receipt Date", "ARR:ReceiptDate"),
    invoiceNumber("Amount", "ARR:Amount"),
    invoiceNumber("Retention Paid", "ARR:RetentionPaid"),
    invoiceNumber("Discount Taken", "ARR:DiscountTaken"),
    invoiceText("Deposit Ref.", "ARR:DepositRef"),
    invoiceText("Job ID", "ARR:JobID"),
    invoiceText("Job Name", "JCH:JobName"),
    {titleLabel(kProjectManager), ColumnSourceKind::RowVariable, "MOD:ProjectManager"},
    {titleLabel(kSuperintendent), ColumnSourceKind::RowVariable, "MOD:Superintendent"},
    invoiceText("Salesman", "JCH:Salesman"),
    invoiceNumber("Posted", "ARR:Posted"),
    invoiceNumber("Posted FP", "ARR:FPPosted"),
    invoiceText("Posted FP Label", "ARR:FPPostedLabel"),
    invoiceText("Non-Customer Source", "ARR:MiscSource"),
    invoiceText("GL Account", "ARR:GLAccount"),
    invoiceNumber("Misc Receipt", "ARR:MiscReceipt"),
};
// clang-format on
inline constexpr auto kReceiptListingColumns = joinTables(kReceiptOwnColumns, UserDefinedFields<"ARC">::columns);
inline constexpr KeyChoice kReceiptKeys[] = {
    {"ARR:CUSTOMERID", "ARR:KeyCustomerID", {}},
    {"ARR:JOBID", "ARR:KeyJobID", {}},
    {"ARR:FPPOSTED", "ARR:KeyFPPosted", {}},
};
inline constexpr BuilderDecl kReceiptListing{
    .primaryFile = "ARRCPT",
    .recordSource = "ARRCPTView",
    .key = "ARR:KeyReceiptNumber",
    .recordId = "ARR:ReceiptNumber",
    .joins = kInvoiceJoins,
    .keyChoices = kReceiptKeys,
    .columns = kReceiptListingColumns,
    .fallbackName = "ARR:ReceiptNumber",
};

// clang-format off
// Customer Lists: the customer record; its "Ship To" columns are the default address it keeps itself.
inline constexpr ColumnMapEntry kCustomerOwnColumns[] = {
    invoiceNumber("Customer ID", "ARC:CustomerID"),
    invoiceText("Name", "ARC:CustomerName"),
    invoiceText("External ID", "ARC:ExternalID"),
    invoiceText("Address 1", "ARC:Address"),
    invoiceText("Address 2", "ARC:Address2"),
    invoiceText("City", "ARC:City"),
    invoiceText("State", "ARC:State"),
    invoiceText("ZIP", "ARC:Zip"),
    invoiceText("Phone", "ARC:Phone"),
    invoiceText("Fax", "ARC:Fax"),
    invoiceText("Email", "ARC:Email"),
    invoiceText("Web Address", "ARC:WebSite"),
    invoiceText("Contact Name", "ARC:Contact"),
    invoiceText("Active", "ARC:Active"),
    invoiceNumber("Credit Hold", "ARC:CreditHold"),
    invoiceNumber("Current Balance", "ARC:CurrentBalance"),
    invoiceNumber("Amount Last Pmt", "ARC:AmountLastPayment"),
    invoiceNumber("Date Last Pmt", "ARC:DateLastPayment"),
    invoiceNumber("Credit Limit", "ARC:CreditLimit"),
    invoiceNumber("Price Level", "ARC:PriceLevel"),
    invoiceText("Sales Tax Code", "ARC:TaxCode"),
    invoiceNumber("Sales Tax Rate", "ARC:TaxRate"),
    invoiceText("Non-Tax Permit", "ARC:NonTaxPermit"),
    invoiceNumber("Permit Expires", "ARC:NonTaxPermitExpires"),
};
inline constexpr ColumnMapEntry kCustomerShipToColumns[] = {
    invoiceText("Ship To Name", "ARC:ShipToName"),
    invoiceText("Ship To Address 1", "ARC:ShipToAddress1"),
    invoiceText("Ship To Address 2", "ARC:ShipToAddress2"),
    invoiceText("Ship To City", "ARC:ShipToCity"),
    invoiceText("Ship To State", "ARC:ShipToState"),
    invoiceText("Ship To ZIP", "ARC:ShipToZip"),
};
// Customer Ship-to Addresses: the ship-to record with its customer's number, name, flag and fields.
inline constexpr ColumnMapEntry kShipToOwnColumns[] = {
    invoiceNumber("Customer ID", "ARC:CustomerID"),
    invoiceText("Name", "ARC:CustomerName"),
    invoiceText("Active", "ARC:Active"),
    invoiceText("Ship To Name", "ARS:Name"),
    invoiceText("Ship To Address 1", "ARS:Address1"),
    invoiceText("Ship To Address 2", "ARS:Address2"),
    invoiceText("Ship To City", "ARS:City"),
    invoiceText("Ship To State", "ARS:State"),
    invoiceText("Ship To ZIP", "ARS:Zip"),
    invoiceText("Tax Code", "ARS:TaxCode"),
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
