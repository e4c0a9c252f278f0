// Bind catalogues of the receivables report types (AR Invoice Listing, AR Invoice Detail Listing, Job
// Status Reports, Receipt Listing, Customer Lists, Customer Ship-to Addresses): the braced display names a
// filter or formula of such a view may use and the field or per-row variable each binds, in slot order.
// Where two entries of one view share a display name the lower slot wins; the manager titles are built
// from the company's captions, so a title equal to a fixed name takes that name from the entries after it.
#pragma once
#include "kesm2/colvane/catalogue/bind_catalogue.h"
#include "kesm2/colvane/catalogue/table_join.h"
#include "kesm2/colvane/catalogue/user_defined_fields.h"

namespace kesm2::bind_catalogues {

// clang-format off
// Views 57 and 62, slots 1-28: the invoice, its customer and its job.
inline constexpr BindEntry kInvoiceLeadEntries[] = {
    {literalLabel("{Customer ID}"), {}, "ARI:CustomerID", BindType::ULong, 4},
    {literalLabel("{Customer Name}"), {}, "ARC:CustomerName", BindType::String, 50},
    {literalLabel("{External ID}"), {}, "ARC:ExternalID", BindType::String, 20},
    {literalLabel("{Invoice No.}"), {}, "ARI:InvoiceNo", BindType::String, 15},
    {literalLabel("{Invoice Date}"), {}, "ARI:InvoiceDate", BindType::Date, 4},
    {literalLabel("{Due Date}"), {}, "ARI:DueDate", BindType::Date, 4},
    {literalLabel("{Purchase Order}"), {}, "ARI:PurchaseOrderID", BindType::String, 15},
    {literalLabel("{Work Order}"), {}, "ARI:WorkOrder", BindType::String, 15},
    {literalLabel("{Sales Rep}"), {}, "ARI:SalesRep", BindType::String, 50},
    {literalLabel("{Type}"), {}, "ARI:Type", BindType::Byte, 1},
    {literalLabel("{Posted}"), {}, "ARI:Posted", BindType::Byte, 1},
    {literalLabel("{Posted FP}"), {}, "ARI:FPPosted", BindType::UShort, 2},
    {literalLabel("{Posted FP Label}"), {}, "ARI:FPPostedLabel", BindType::String, 5},
    {literalLabel("{Amount}"), {}, "ARI:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{Retention}"), {}, "ARI:Retention", BindType::Decimal, 8, 2},
    {literalLabel("{Discount}"), {}, "ARI:Discount", BindType::Decimal, 8, 2},
    {literalLabel("{Profit}"), {}, "ARI:Profit", BindType::Decimal, 8, 2},
    {literalLabel("{State Tax}"), {}, "ARI:Tax1", BindType::Decimal, 8, 2},
    {literalLabel("{Local Tax 1}"), {}, "ARI:Tax2", BindType::Decimal, 8, 2},
    {literalLabel("{Freight}"), {}, "ARI:Freight", BindType::Decimal, 8, 2},
    {literalLabel("{Misc Charge}"), {}, "ARI:MiscCharge", BindType::Decimal, 8, 2},
    {literalLabel("{Description}"), {}, "ARI:Description", BindType::String, 200},
    {literalLabel("{Terms}"), {}, "ARI:Terms", BindType::String, 20},
    {literalLabel("{Job ID}"), {}, "ARI:JobID", BindType::String, 10},
    {literalLabel("{Job Name}"), {}, "JCH:JobName", BindType::String, 50},
    {titleLabel(kProjectManager), {}, "MOD:ProjectManager", BindType::String, 30},
    {titleLabel(kSuperintendent), {}, "MOD:Superintendent", BindType::String, 30},
    {literalLabel("{Salesman}"), {}, "JCH:Salesman", BindType::String, 30},
};
// Slot 29 or 30 in each of views 57 and 62.
inline constexpr BindEntry kInvoicePaidDateEntry[] = {
    {literalLabel("{Paid Date}"), {}, "ARI:PaidDate", BindType::Date, 4},
};
// Slot 30 in view 57 but slot 29 in view 62, the reverse of the paid date. The two entries stay in
// tables of their own because the views join them in opposite order; one merged table would fix a
// single order for both and shift two slots in one of the views.
inline constexpr BindEntry kInvoiceClassificationEntry[] = {
    {literalLabel("{Job Classification}"), {}, "JCH:Classification", BindType::String, 20},
};
// Views 57 and 62, slots 31-48: payment, ship-to address and taxes.
inline constexpr BindEntry kInvoiceMiddleEntries[] = {
    {literalLabel("{Paid FP}"), {}, "ARI:FPPaid", BindType::String, 3},
    {literalLabel("{Paid FP Label}"), {}, "ARI:FPPaidLabel", BindType::String, 5},
    {literalLabel("{Check No.}"), {}, "ARI:CheckNo", BindType::String, 10},
    {literalLabel("{Amount Received}"), {}, "ARI:AmountReconciled", BindType::Decimal, 8, 2},
    {literalLabel("{Retention Received}"), {}, "ARI:RetentionReconciled", BindType::Decimal, 8, 2},
    {literalLabel("{Discount Taken}"), {}, "ARI:DiscountReconciled", BindType::Decimal, 8, 2},
    {literalLabel("{Ship To Name}"), {}, "ARI:ShipToName", BindType::String, 30},
    {literalLabel("{Ship To Address 1}"), {}, "ARI:ShipToAddress1", BindType::String, 30},
    {literalLabel("{Ship To Address 2}"), {}, "ARI:ShipToAddress2", BindType::String, 30},
    {literalLabel("{Ship To City}"), {}, "ARI:ShipToCity", BindType::String, 20},
    {literalLabel("{Ship To State}"), {}, "ARI:ShipToState", BindType::String, 2},
    {literalLabel("{Ship To ZIP}"), {}, "ARI:ShipToZip", BindType::String, 10},
    {literalLabel("{Payment Status}"), {}, "ARI:PayStatusFlag", BindType::String, 1},
    {literalLabel("{Tax Code}"), {}, "ARI:TaxCode", BindType::String, 10},
    {literalLabel("{Total Tax}"), {}, "SalesTax", BindType::Decimal, 9, 2},
    {literalLabel("{Local Tax 2}"), {}, "ARI:Tax3", BindType::Decimal, 8, 2},
    {literalLabel("{Local Tax 3}"), {}, "ARI:Tax4", BindType::Decimal, 8, 2},
    {literalLabel("{Local Tax 4}"), {}, "ARI:Tax5", BindType::Decimal, 8, 2},
};
// View 62, slots 49-68: the invoice line.
inline constexpr BindEntry kInvoiceLineEntries[] = {
    {literalLabel("{Item ID}"), {}, "ARD:ItemID", BindType::String, 15},
    {literalLabel("{Detail Description}"), {}, "ARD:Description", BindType::String, 150},
    {literalLabel("{Quantity}"), {}, "ARD:Quantity", BindType::Decimal, 9, 4},
    {literalLabel("{Unit Name}"), {}, "ARD:UnitName", BindType::String, 8},
    {literalLabel("{Unit Price}"), {}, "ARD:UnitPrice", BindType::Decimal, 16, 15},
    {literalLabel("{Detail Amount}"), {}, "ARD:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{Taxable}"), {}, "ARD:Taxable", BindType::Byte, 1},
    {literalLabel("{Equipment Rental}"), {}, "ARD:EquipmentRental", BindType::Byte, 1},
    {literalLabel("{Equipment ID}"), {}, "ARD:EquipmentID", BindType::String, 10},
    {literalLabel("{GL Account}"), {}, "ARD:GLAccount", BindType::String, 12},
    {literalLabel("{Income Account}"), {}, "ARD:IncomeAccount", BindType::String, 12},
    {literalLabel("{Text Flag}"), {}, "ARD:TextFlag", BindType::Byte, 1},
    {literalLabel("{Text}"), {}, "ARD:Text", BindType::String, 1000},
    {literalLabel("{Relieve Inventory}"), {}, "ARD:RelieveInventory", BindType::Byte, 1},
    {literalLabel("{Location}"), {}, "ARD:LocationID", BindType::String, 10},
    {literalLabel("{Area}"), {}, "ARD:BinID", BindType::String, 10},
    {literalLabel("{Cost Code Billing}"), {}, "ARD:CostCodeBilling", BindType::Byte, 1},
    {literalLabel("{Cost of Goods Sold}"), {}, "ARD:CostOfGoodsSold", BindType::Decimal, 8, 2},
    {literalLabel("{Finance Charge}"), {}, "ARD:FinanceCharge", BindType::Byte, 1},
    {literalLabel("{Cost Code}"), {}, "ARD:CostCode", BindType::String, 14},
};
// Shared by two views at different places: slots 49-50 in view 57, straight after the middle
// entries, and slots 69-70 in view 62, where the twenty invoice line entries come first. View 58
// spells out the same two entries inside its own receipt table at slots 21-22, so a change to a
// name or field here does not reach that view and has to be repeated there.
inline constexpr BindEntry kCustomerFlagEntries[] = {
    {literalLabel("{Active}"), {}, "ARC:Active", BindType::Byte, 1},
    {literalLabel("{Credit Hold}"), {}, "ARC:CreditHold", BindType::Byte, 1},
};
// The customer's user-defined fields, in two runs: views 57 and 58 put a name of their own between them.
inline constexpr auto kCustomerUserDefinedEntries = UserDefinedFields<"ARC">::binds;
// Built at compile time by a lambda that is called on the spot, since copying part of a table
// takes a loop and a constexpr variable needs one initialising expression. The run fills slots
// 51-60 of view 57 and 23-32 of view 58. The views that need no split, 62, 60 and 70, join the
// whole table instead.
inline constexpr auto kCustomerUserDefined1to10 = [] {
  std::array<BindEntry, 10> out{};
  // Copies in table order, so the entry at index n lands n slots after the start of the run: index
  // 0 is slot 51 in view 57 and index 9 is slot 60. The bound has to match the array size above it
  // and the offset used for the second run, or an entry would be dropped or bound twice.
  for (std::size_t n = 0; n < 10; ++n) out[n] = kCustomerUserDefinedEntries[n];
  return out;
}();
// The rest of the customer's fields, slots 62-66 in view 57 and 34-38 in view 58. The two runs
// cover 10 + 5 = 15 entries, which is the whole table as the size checks of views 60 and 70
// confirm. A sixteenth field would not enter either run by itself: the sizes here are fixed, so
// the checks of views 57 and 58 would still pass while those of 62, 60 and 70 would fail.
inline constexpr auto kCustomerUserDefined11to15 = [] {
  std::array<BindEntry, 5> out{};
  // The offset 10 is the length of the first run: n = 0 takes index 10, the eleventh field, and n
  // = 4 takes index 14, the fifteenth. Because the result initialises a constexpr variable,
  // reading past the end of the source table is a compile error and not a bad entry at run time.
  for (std::size_t n = 0; n < 5; ++n) out[n] = kCustomerUserDefinedEntries[10 + n];
  return out;
}();
// View 57, slots 61, 67 and 68.
inline constexpr BindEntry kInvoiceCurrentContractEntry[] = {
    {literalLabel("{Current Contract}"), {}, "JCH:CurrentContract", BindType::Decimal, 8, 2},
};
// Slots 67 and 68, the end of view 57. Both names also exist in view 62 but bind other fields
// there: the record number is read from ARI here and from ARD in that view, and the cost of goods
// sold comes from MOD here but from the invoice line's ARD field there. That is why the entries
// are not shared between the two views.
inline constexpr BindEntry kInvoiceListingTailEntries[] = {
    {literalLabel("{Rec #}"), {}, "ARI:InvoiceID", BindType::ULong, 4},
    {literalLabel("{Cost of Goods Sold}"), {}, "MOD:CostofGoodsSold", BindType::Decimal, 8, 2},
};
// View 62, slot 86.
inline constexpr BindEntry kInvoiceDetailTailEntries[] = {
    {literalLabel("{Rec #}"), {}, "ARD:InvoiceID", BindType::ULong, 4},
};

// The nesting only serves to join tables two at a time; the slot order is the left-to-right order
// of the names. That gives lead 1-28, paid date 29, classification 30, middle 31-48, customer
// flags 49-50, first user-defined run 51-60, current contract 61, second run 62-66 and tail 67-68.
// Regrouping the parentheses changes nothing, but moving a name renumbers the entries after it and
// can change which of two equal display names wins.
inline constexpr auto kArInvoiceListingEntries = joinTables(
    joinTables(joinTables(joinTables(kInvoiceLeadEntries, kInvoicePaidDateEntry), kInvoiceClassificationEntry), kInvoiceMiddleEntries),
    joinTables(joinTables(joinTables(kCustomerFlagEntries, kCustomerUserDefined1to10), kInvoiceCurrentContractEntry),
               joinTables(kCustomerUserDefined11to15, kInvoiceListingTailEntries)));
// The sum is 28 + 1 + 1 + 18 + 2 + 10 + 1 + 5 + 2 = 68. The check catches an entry added to or
// lost from a part, but not two parts that changed places, so the order has to be compared by hand
// after an edit.
static_assert(kArInvoiceListingEntries.size() == 68);
// The manager titles sit at slots 26 and 27 here. A title that came out as "{Salesman}" would hide
// slot 28, while one that came out as "{Customer Name}" would lose to slot 2. If both titles were
// the same text, the project manager at slot 26 would win.
inline constexpr BindRoutine kBindARInvoiceListingVariables{"BindARInvoiceListingVariables", kArInvoiceListingEntries};

// Shares the lead and middle tables with view 57, so an edit to either changes both views. The
// differences are the swapped classification and paid date at slots 29 and 30, the invoice line at
// 49-68 ahead of the customer flags at 69-70, and the user-defined fields in one piece at 71-85,
// followed by the record number at 86.
inline constexpr auto kArInvoiceDetailListingEntries = joinTables(
    joinTables(joinTables(joinTables(kInvoiceLeadEntries, kInvoiceClassificationEntry), kInvoicePaidDateEntry), kInvoiceMiddleEntries),
    joinTables(joinTables(kInvoiceLineEntries, kCustomerFlagEntries), joinTables(kCustomerUserDefinedEntries, kInvoiceDetailTailEntries)));
// The sum is 28 + 1 + 1 + 18 + 20 + 2 + 15 + 1 = 86. An entry added to the lead or middle table
// breaks this check and that of view 57 together, so both totals have to be raised.
static_assert(kArInvoiceDetailListingEntries.size() == 86);
// Header and line values live side by side in this view, so the line's amount and description
// carry the names "{Detail Amount}" and "{Detail Description}". Under the plain names they would
// lose to slots 14 and 22 of the invoice and could not be reached.
inline constexpr BindRoutine kBindARInvoiceDetailListingVariables{"BindARInvoiceDetailListingVariables", kArInvoiceDetailListingEntries};

// View 59: the job first, then the invoice; its user-defined fields are the job's.
inline constexpr BindEntry kJobStatusEntries[] = {
    {literalLabel("{Job ID}"), {}, "ARI:JobID", BindType::String, 10},
    {literalLabel("{Job Name}"), {}, "JCH:JobName", BindType::String, 50},
    {titleLabel(kProjectManager), {}, "MOD:ProjectManager", BindType::String, 30},
    {titleLabel(kSuperintendent), {}, "MOD:Superintendent", BindType::String, 30},
    {literalLabel("{Salesman}"), {}, "JCH:Salesman", BindType::String, 30},
    {literalLabel("{Original Contract}"), {}, "JCH:OriginalContract", BindType::Decimal, 8, 2},
    {literalLabel("{Current Contract}"), {}, "JCH:CurrentContract", BindType::Decimal, 8, 2},
    {literalLabel("{Billed to Date}"), {}, "JCH:Billed", BindType::Decimal, 8, 2},
    {literalLabel("{Received to Date}"), {}, "JCH:Received", BindType::Decimal, 8, 2},
    {literalLabel("{Retained to Date}"), {}, "JCH:Retained", BindType::Decimal, 8, 2},
    {literalLabel("{Customer ID}"), {}, "ARI:CustomerID", BindType::ULong, 4},
    {literalLabel("{Customer Name}"), {}, "ARC:CustomerName", BindType::String, 50},
    {literalLabel("{External ID}"), {}, "ARC:ExternalID", BindType::String, 20},
    {literalLabel("{Invoice No.}"), {}, "ARI:InvoiceNo", BindType::String, 15},
    {literalLabel("{Invoice Date}"), {}, "ARI:InvoiceDate", BindType::Date, 4},
    {literalLabel("{Due Date}"), {}, "ARI:DueDate", BindType::Date, 4},
    {literalLabel("{Sales Rep}"), {}, "ARI:SalesRep", BindType::String, 50},
    {literalLabel("{Purchase Order}"), {}, "ARI:PurchaseOrderID", BindType::String, 15},
    {literalLabel("{Posted}"), {}, "ARI:Posted", BindType::Byte, 1},
    {literalLabel("{Posted FP}"), {}, "ARI:FPPosted", BindType::UShort, 2},
    {literalLabel("{Posted FP Label}"), {}, "ARI:FPPostedLabel", BindType::String, 5},
    {literalLabel("{Amount}"), {}, "ARI:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{Retention}"), {}, "ARI:Retention", BindType::Decimal, 8, 2},
    {literalLabel("{Discount}"), {}, "ARI:Discount", BindType::Decimal, 8, 2},
    {literalLabel("{Tax Code}"), {}, "ARI:TaxCode", BindType::String, 10},
    {literalLabel("{Tax}"), {}, "SalesTax", BindType::Decimal, 9, 2},
    {literalLabel("{Freight}"), {}, "ARI:Freight", BindType::Decimal, 8, 2},
    {literalLabel("{Misc Charge}"), {}, "ARI:MiscCharge", BindType::Decimal, 8, 2},
    {literalLabel("{Description}"), {}, "ARI:Description", BindType::String, 200},
    {literalLabel("{Terms}"), {}, "ARI:Terms", BindType::String, 20},
    {literalLabel("{Paid Date}"), {}, "ARI:PaidDate", BindType::Date, 4},
    {literalLabel("{Paid FP}"), {}, "ARI:FPPaid", BindType::String, 3},
    {literalLabel("{Paid FP Label}"), {}, "ARI:FPPaidLabel", BindType::String, 5},
    {literalLabel("{Check No.}"), {}, "ARI:CheckNo", BindType::String, 10},
    {literalLabel("{Amount Received}"), {}, "ARI:AmountReconciled", BindType::Decimal, 8, 2},
    {literalLabel("{Retention Received}"), {}, "ARI:RetentionReconciled", BindType::Decimal, 8, 2},
    {literalLabel("{Discount Taken}"), {}, "ARI:DiscountReconciled", BindType::Decimal, 8, 2},
    {literalLabel("{Payment Status}"), {}, "ARI:PayStatusFlag", BindType::String, 1},
};
// The fixed entries take slots 1-38 and the job's user-defined fields 39-53, without a split. No
// entry table is shared with the invoice views, although many entries are the same, because the
// order differs; a change to a common invoice field has to be made in both places. One name
// differs for the same variable: SalesTax is "{Tax}" here and "{Total Tax}" in views 57 and 62.
inline constexpr auto kJobStatusReportsEntries = joinTables(kJobStatusEntries, UserDefinedFields<"JCH">::binds);
// 38 fixed entries and 15 user-defined ones make 53, so the job's set has as many fields as the
// customer's.
static_assert(kJobStatusReportsEntries.size() == 53);
// The manager titles come early here, at slots 3 and 4, so they can hide far more fixed names than
// in the other views. A title equal to "{Customer Name}" would win over slot 12 in this view,
// whereas in views 57, 62 and 58 the customer name at slot 2 would win over the title.
inline constexpr BindRoutine kBindJobStatusReportsVariables{"BindJobStatusReportsVariables", kJobStatusReportsEntries};

// View 58: slots 1-38; the receipt's own job number is "{Job ID}".
inline constexpr BindEntry kReceiptEntries[] = {
    {literalLabel("{Customer ID}"), {}, "ARR:CustomerID", BindType::ULong, 4},
    {literalLabel("{Customer Name}"), {}, "ARC:CustomerName", BindType::String, 50},
    {literalLabel("{External ID}"), {}, "ARC:ExternalID", BindType::String, 20},
    {literalLabel("{Check Number}"), {}, "ARR:CheckNumber", BindType::String, 15},
    {literalLabel("{Receipt Date}"), {}, "ARR:ReceiptDate", BindType::Date, 4},
    {literalLabel("{Amount}"), {}, "ARR:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{Retention Paid}"), {}, "ARR:RetentionPaid", BindType::Decimal, 8, 2},
    {literalLabel("{Discount Taken}"), {}, "ARR:DiscountTaken", BindType::Decimal, 8, 2},
    {literalLabel("{Deposit Ref.}"), {}, "ARR:DepositRef", BindType::String, 15},
    {literalLabel("{Job ID}"), {}, "ARR:JobID", BindType::String, 10},
    {literalLabel("{Job Name}"), {}, "JCH:JobName", BindType::String, 50},
    {titleLabel(kProjectManager), {}, "MOD:ProjectManager", BindType::String, 30},
    {titleLabel(kSuperintendent), {}, "MOD:Superintendent", BindType::String, 30},
    {literalLabel("{Salesman}"), {}, "JCH:Salesman", BindType::String, 30},
    {literalLabel("{Posted}"), {}, "ARR:Posted", BindType::Byte, 1},
    {literalLabel("{Posted FP}"), {}, "ARR:FPPosted", BindType::UShort, 2},
    {literalLabel("{Posted FP Label}"), {}, "ARR:FPPostedLabel", BindType::String, 5},
    {literalLabel("{Non-Customer Source}"), {}, "ARR:MiscSource", BindType::String, 35},
    {literalLabel("{GL Account}"), {}, "ARR:GLAccount", BindType::String, 12},
    {literalLabel("{Misc Receipt}"), {}, "ARR:MiscReceipt", BindType::Byte, 1},
    {literalLabel("{Active}"), {}, "ARC:Active", BindType::Byte, 1},
    {literalLabel("{Credit Hold}"), {}, "ARC:CreditHold", BindType::Byte, 1},
};
// Slot 33, between the tenth and the eleventh user-defined field. It is a table of one entry so
// that it can be joined between the two runs, and it is read from the job (JCH), not from the
// customer record.
inline constexpr BindEntry kReceiptContactEntry[] = {
    {literalLabel("{Customer Contact}"), {}, "JCH:CustomerContact", BindType::String, 20},
};
// Slots run 1-22 for the receipt, 23-32 for the first user-defined run, 33 for the contact and
// 34-38 for the second run. Joining the unsplit user-defined table here would keep the total the
// same but move the contact to slot 38 or 23, depending on the side it was put on.
inline constexpr auto kReceiptListingEntries =
    joinTables(joinTables(kReceiptEntries, kCustomerUserDefined1to10), joinTables(kReceiptContactEntry, kCustomerUserDefined11to15));
// The sum is 22 + 10 + 1 + 5 = 38.
static_assert(kReceiptListingEntries.size() == 38);
// Several names shared with the invoice views bind the receipt's own fields here: "{Amount}",
// "{Posted}" and "{Customer ID}" read ARR and not ARI, and "{Discount Taken}" is
// ARR:DiscountTaken, not the invoice's reconciled discount. A formula carried from one view to
// another may therefore resolve and still show a different value.
inline constexpr BindRoutine kBindReceiptListingVariables{"BindReceiptListingVariables", kReceiptListingEntries};

// View 60: slots 1-45, the customer record with its default ship-to address.
inline constexpr BindEntry kCustomerEntries[] = {
    {literalLabel("{Customer ID}"), {}, "ARC:CustomerID", BindType::ULong, 4},
    {literalLabel("{Name}"), {}, "ARC:CustomerName", BindType::String, 50},
    {literalLabel("{External ID}"), {}, "ARC:ExternalID", BindType::String, 20},
    {literalLabel("{Address 1}"), {}, "ARC:Address", BindType::String, 50},
    {literalLabel("{Address 2}"), {}, "ARC:Address2", BindType::String, 50},
    {literalLabel("{City}"), {}, "ARC:City", BindType::String, 30},
    {literalLabel("{State}"), {}, "ARC:State", BindType::String, 2},
    {literalLabel("{ZIP}"), {}, "ARC:Zip", BindType::String, 10},
    {literalLabel("{Phone}"), {}, "ARC:Phone", BindType::String, 20},
    {literalLabel("{Fax}"), {}, "ARC:Fax", BindType::String, 20},
    {literalLabel("{Email}"), {}, "ARC:Email", BindType::String, 60},
    {literalLabel("{Web Address}"), {}, "ARC:WebSite", BindType::String, 40},
    {literalLabel("{Contact Name}"), {}, "ARC:Contact", BindType::String, 40},
    {literalLabel("{Current Balance}"), {}, "ARC:CurrentBalance", BindType::Decimal, 8, 2},
    {literalLabel("{Amount Last Pmt}"), {}, "ARC:AmountLastPayment", BindType::Decimal, 8, 2},
    {literalLabel("{Date Last Pmt}"), {}, "ARC:DateLastPayment", BindType::Date, 4},
    {literalLabel("{Credit Limit}"), {}, "ARC:CreditLimit", BindType::Decimal, 8, 2},
    {literalLabel("{Credit Hold}"), {}, "ARC:CreditHold", BindType::Byte, 1},
    {literalLabel("{Price Level}"), {}, "ARC:PriceLevel", BindType::Byte, 1},
    {literalLabel("{Non-Tax Permit}"), {}, "ARC:NonTaxPermit", BindType::String, 20},
    {literalLabel("{Permit Expires}"), {}, "ARC:NonTaxPermitExpires", BindType::Date, 4},
    {literalLabel("{Ship To Name}"), {}, "ARC:ShipToName", BindType::String, 40},
    {literalLabel("{Ship To Address 1}"), {}, "ARC:ShipToAddress1", BindType::String, 40},
    {literalLabel("{Ship To Address 2}"), {}, "ARC:ShipToAddress2", BindType::String, 40},
    {literalLabel("{Ship To City}"), {}, "ARC:ShipToCity", BindType::String, 25},
    {literalLabel("{Ship To State}"), {}, "ARC:ShipToState", BindType::String, 2},
    {literalLabel("{Ship To ZIP}"), {}, "ARC:ShipToZip", BindType::String, 10},
    {literalLabel("{Active}"), {}, "ARC:Active", BindType::Byte, 1},
    {literalLabel("{Sales Tax Code}"), {}, "ARC:TaxCode", BindType::String, 10},
    {literalLabel("{Sales Tax Rate}"), {}, "ARC:TaxRate", BindType::Real, 8},
};
// Fixed entries 1-30, then the user-defined fields at 31-45. The ship-to names are read from the
// customer record (ARC) here, from the invoice (ARI) in views 57 and 62 and from the ship-to
// record (ARS) in view 70. Some of their lengths differ too, such as 30 for the invoice's ship-to
// name and 40 for this one, so the entries cannot simply be shared.
inline constexpr auto kCustomerListsEntries = joinTables(kCustomerEntries, kCustomerUserDefinedEntries);
// 30 fixed entries and 15 user-defined ones make 45.
static_assert(kCustomerListsEntries.size() == 45);
// This view and view 70 have no manager titles among their fixed entries. Both call the customer's
// name "{Name}", where the invoice, job and receipt views call the same field "{Customer Name}".
inline constexpr BindRoutine kBindCustomerListsVariables{"BindCustomerListsVariables", kCustomerListsEntries};

// View 70: slots 1-25; "{Customer ID}" is the joined customer's number.
inline constexpr BindEntry kShipToEntries[] = {
    {literalLabel("{Customer ID}"), {}, "ARC:CustomerID", BindType::ULong, 4},
    {literalLabel("{Name}"), {}, "ARC:CustomerName", BindType::String, 50},
    {literalLabel("{Active}"), {}, "ARC:Active", BindType::Byte, 1},
    {literalLabel("{Ship To Name}"), {}, "ARS:Name", BindType::String, 40},
    {literalLabel("{Ship To Address 1}"), {}, "ARS:Address1", BindType::String, 40},
    {literalLabel("{Ship To Address 2}"), {}, "ARS:Address2", BindType::String, 40},
    {literalLabel("{Ship To City}"), {}, "ARS:City", BindType::String, 25},
    {literalLabel("{Ship To State}"), {}, "ARS:State", BindType::String, 2},
    {literalLabel("{Ship To ZIP}"), {}, "ARS:Zip", BindType::String, 10},
    {literalLabel("{Tax Code}"), {}, "ARS:TaxCode", BindType::String, 10},
};
// Slots 1-10 mix the joined customer (ARC, slots 1-3) with the ship-to record (ARS, slots 4-10);
// the user-defined fields at 11-25 are again the customer's. "{Tax Code}" is therefore the code of
// the ship-to address, while the customer's own code appears only in view 60, as "{Sales Tax
// Code}".
inline constexpr auto kCustomerShipToAddressesEntries = joinTables(kShipToEntries, kCustomerUserDefinedEntries);
// 10 fixed entries and 15 user-defined ones make 25.
static_assert(kCustomerShipToAddressesEntries.size() == 25);
inline constexpr BindRoutine kBindCustomerShipToAddressesVariables{"BindCustomerShipToAddressesVariables", kCustomerShipToAddressesEntries};
// clang-format on

inline constexpr const BindRoutine* kArInvoiceListingRoutines[] = {&kBindARInvoiceListingVariables};
// Holds the address of the routine, not a copy. The routines are inline variables at namespace
// scope, so the address is a constant that can be used in a constexpr array, is the same in each
// source file that includes this header, and stays valid for the whole run. The pointer is to
// const because the routine is itself constexpr.
inline constexpr const BindRoutine* kArInvoiceDetailListingRoutines[] = {&kBindARInvoiceDetailListingVariables};
// These arrays have to stay below the routines they point to, since a name must be declared before
// its address can be taken.
inline constexpr const BindRoutine* kJobStatusReportsRoutines[] = {&kBindJobStatusReportsVariables};
inline constexpr const BindRoutine* kReceiptListingRoutines[] = {&kBindReceiptListingVariables};
inline constexpr const BindRoutine* kCustomerListsRoutines[] = {&kBindCustomerListsVariables};
// A further report type follows the same chain: entry tables, their join, a size check, the
// routine and last an array like this one.
inline constexpr const BindRoutine* kCustomerShipToAddressesRoutines[] = {&kBindCustomerShipToAddressesVariables};

}  // namespace kesm2::bind_catalogues
