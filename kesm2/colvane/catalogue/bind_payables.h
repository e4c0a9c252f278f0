// Bind catalogues of the payables, purchasing and inventory report types (Vendor Lists, the three payables
// invoice views, Purchase Order Listing and Detail, Item Listing): the braced display names a filter or
// formula of such a view may use and the field or per-row variable each binds, in slot order.
#pragma once
#include <iterator>

#include "kesm2/colvane/catalogue/bind_catalogue.h"
#include "kesm2/colvane/catalogue/table_join.h"
#include "kesm2/colvane/catalogue/user_defined_fields.h"

namespace kesm2::bind_catalogues {

// clang-format off
// View 56, slots 1-69: the vendor and the two amounts paid, then its user-defined fields. The expiry
// dates are day numbers kept as LONG.
inline constexpr BindEntry kVendorEntries[] = {
    {literalLabel("{Vendor ID}"), {}, "APV:VendorID", BindType::ULong, 4},
    {literalLabel("{Name}"), {}, "APV:VendorName", BindType::String, 50},
    {literalLabel("{External ID}"), {}, "APV:ExternalID", BindType::String, 20},
    {literalLabel("{Address 1}"), {}, "APV:Address", BindType::String, 50},
    {literalLabel("{Address 2}"), {}, "APV:Address2", BindType::String, 50},
    {literalLabel("{City}"), {}, "APV:City", BindType::String, 30},
    {literalLabel("{State}"), {}, "APV:State", BindType::String, 2},
    {literalLabel("{Zip}"), {}, "APV:Zip", BindType::String, 10},
    {literalLabel("{Phone}"), {}, "APV:Phone", BindType::String, 20},
    {literalLabel("{Fax}"), {}, "APV:Fax", BindType::String, 20},
    {literalLabel("{Email}"), {}, "APV:Email", BindType::String, 60},
    {literalLabel("{Web Address}"), {}, "APV:WebSite", BindType::String, 40},
    {literalLabel("{Contact Name}"), {}, "APV:Contact", BindType::String, 40},
    {literalLabel("{DBA}"), {}, "APV:DBA", BindType::Byte, 1},
    {literalLabel("{DBA Name}"), {}, "APV:DBAName", BindType::String, 30},
    {literalLabel("{Type (Vendor/Sub)}"), {}, "APV:Type", BindType::String, 1},
    {literalLabel("{Print 1099}"), {}, "APV:Print1099", BindType::Byte, 1},
    {literalLabel("{Paid Last Year}"), {}, "MOD:APVPaidLastYear", BindType::Decimal, 8, 2},
    {literalLabel("{Paid This Year}"), {}, "MOD:APVPaidThisYear", BindType::Decimal, 8, 2},
    {literalLabel("{Federal ID}"), {}, "APV:FederalID", BindType::String, 15},
    {literalLabel("{Default Retention}"), {}, "APV:RetentionRate", BindType::Decimal, 3, 2},
    {literalLabel("{Default Account}"), {}, "APV:DefaultAccount", BindType::String, 12},
    {literalLabel("{Customer Account}"), {}, "APV:CustomerAccount", BindType::String, 30},
    {literalLabel("{WC On File}"), {}, "APV:WCompFile", BindType::Byte, 1},
    {literalLabel("{WC Expires}"), {}, "APV:WCompExpire", BindType::Long, 4},
    {literalLabel("{WC Carrier}"), {}, "APV:WCompCarrier", BindType::String, 30},
    {literalLabel("{WC Policy #}"), {}, "APV:WCompPolicy", BindType::String, 20},
    {literalLabel("{WC Surcharge}"), {}, "APV:WCompSurcharge", BindType::Decimal, 3, 2},
    {literalLabel("{Liab On File}"), {}, "APV:LiabFile", BindType::Byte, 1},
    {literalLabel("{Liab Expires}"), {}, "APV:LiabExpire", BindType::Long, 4},
    {literalLabel("{Liab Carrier}"), {}, "APV:LiabCarrier", BindType::String, 30},
    {literalLabel("{Liab Policy #}"), {}, "APV:LiabPolicy", BindType::String, 20},
    {literalLabel("{Liab Surcharge}"), {}, "APV:LiabSurcharge", BindType::Decimal, 3, 2},
    {literalLabel("{Invoice Warn}"), {}, "APV:WarnInvoice", BindType::Byte, 1},
    {literalLabel("{30 Day Warn}"), {}, "APV:WarnAdvance", BindType::Byte, 1},
    {literalLabel("{CoPayee Req.}"), {}, "APV:CoPayeeRequired", BindType::Byte, 1},
    {literalLabel("{CoPayee ID}"), {}, "APV:CoPayeeVendorID", BindType::ULong, 4},
    {literalLabel("{Print Lien Waiver}"), {}, "APV:PrintLienWaiver", BindType::Byte, 1},
    {literalLabel("{Hold Payments}"), {}, "APV:HoldPayment", BindType::Byte, 1},
    {literalLabel("{Active}"), {}, "APV:Active", BindType::Byte, 1},
    {literalLabel("{Classification}"), {}, "APV:Category", BindType::String, 30},
    {literalLabel("{Excess Liab On File}"), {}, "APV:ExLiabFile", BindType::Byte, 1},
    {literalLabel("{Excess Liab Expires}"), {}, "APV:ExLiabExpire", BindType::Long, 4},
    {literalLabel("{Excess Liab Carrier}"), {}, "APV:ExLiabCarrier", BindType::String, 30},
    {literalLabel("{Excess Liab Policy #}"), {}, "APV:ExLiabPolicy", BindType::String, 20},
    {literalLabel("{Excess Liab Surcharge}"), {}, "APV:ExLiabSurcharge", BindType::Decimal, 3, 2},
    {literalLabel("{Auto Ins On File}"), {}, "APV:AutoFile", BindType::Byte, 1},
    {literalLabel("{Auto Ins Expires}"), {}, "APV:AutoExpire", BindType::Long, 4},
    {literalLabel("{Auto Ins Carrier}"), {}, "APV:AutoCarrier", BindType::String, 30},
    {literalLabel("{Auto Ins Policy #}"), {}, "APV:AutoPolicy", BindType::String, 20},
    {literalLabel("{Auto Ins Surcharge}"), {}, "APV:AutoSurcharge", BindType::Decimal, 3, 2},
    {literalLabel("{Payment Terms}"), {}, "APV:DueTerms", BindType::String, 15},
    {literalLabel("{Default Invoice Type}"), {}, "APV:DefaultInvoiceType", BindType::Byte, 1},
    {literalLabel("{Default Pay Type}"), {}, "APV:DefaultPayType", BindType::Byte, 1},
};
// Puts the 15 user-defined fields of the APV prefix after the 54 vendor rows, so they take slots
// 55 to 69. {Paid Last Year} and {Paid This Year}, slots 18 and 19, are bound to MOD names among
// the APV fields, so their values do not come from the vendor record's own fields. The four expiry
// dates, slots 25, 30, 43 and 48, have type Long, so a filter meets a plain day number there and
// not a Date.
inline constexpr auto kVendorListsEntries = joinTables(kVendorEntries, UserDefinedFields<"APV">::binds);
// 54 + 15 = 69. Adding a vendor row without raising this number stops the build, a prompt to look
// again at whatever counts on the slots. Two exchanged rows would still pass, since the length
// alone is tested.
static_assert(kVendorListsEntries.size() == 69);
// Uses the joined table, so that vendor and user-defined names are bound in one pass. The warning,
// hold and on-file names are Byte flags, which a formula compares as numbers, while {Type
// (Vendor/Sub)} is a one-character string.
inline constexpr BindRoutine kBindVendorListsVariables{"BindVendorListsVariables", kVendorListsEntries};

// Views 53, 54 and 55, slots 1-42: the invoice, its vendor, its job and its job-cost line.
inline constexpr BindEntry kPostedInvoiceEntries[] = {
    {literalLabel("{Vendor ID}"), {}, "API:VendorID", BindType::ULong, 4},
    {literalLabel("{Vendor Name}"), {}, "APV:VendorName", BindType::String, 50},
    {literalLabel("{External ID}"), {}, "APV:ExternalID", BindType::String, 20},
    {literalLabel("{Print 1099}"), {}, "APV:Print1099", BindType::Byte, 1},
    {literalLabel("{Vendor Email}"), {}, "APV:Email", BindType::String, 60},
    {literalLabel("{Federal ID}"), {}, "APV:FederalID", BindType::String, 15},
    {literalLabel("{Invoice No.}"), {}, "API:InvoiceNo", BindType::String, 30},
    {literalLabel("{Purchase Order}"), {}, "API:PurchaseOrderID", BindType::String, 15},
    {literalLabel("{Invoice Date}"), {}, "API:InvoiceDate", BindType::Date, 4},
    {literalLabel("{Due Date}"), {}, "API:DueDate", BindType::Date, 4},
    {literalLabel("{Approved Amount}"), {}, "API:ApprovedAmount", BindType::Decimal, 8, 2},
    {literalLabel("{Retention}"), {}, "API:Retention", BindType::Decimal, 8, 2},
    {literalLabel("{Backcharges}"), {}, "API:BackCharged", BindType::Decimal, 8, 2},
    {literalLabel("{Discount}"), {}, "API:Discount", BindType::Decimal, 8, 2},
    {literalLabel("{Type}"), {}, "API:Type", BindType::String, 1},
    {literalLabel("{Pay Status}"), {}, "API:PayStatusFlag", BindType::String, 1},
    {literalLabel("{Paid Date}"), {}, "API:PaidDate", BindType::Date, 4},
    {literalLabel("{Check No.}"), {}, "API:CheckNo", BindType::String, 15},
    {literalLabel("{Checking Account}"), {}, "API:CheckingAccount", BindType::String, 12},
    {literalLabel("{Job ID}"), {}, "API:JobID", BindType::String, 10},
    {literalLabel("{Cost Code}"), {}, "API:CostCode", BindType::String, 14},
    {literalLabel("{Cost Code Description}"), {}, "JCC:Description", BindType::String, 100},
    {literalLabel("{Payments}"), {}, "API:Payments", BindType::Decimal, 8, 2},
    {literalLabel("{Retention Payments}"), {}, "API:RetentionBillingsApplied", BindType::Decimal, 8, 2},
    {literalLabel("{Discount Taken}"), {}, "API:DiscountTaken", BindType::Decimal, 8, 2},
    {literalLabel("{Held}"), {}, "API:HoldPayment", BindType::Byte, 1},
    {literalLabel("{Posted}"), {}, "API:Posted", BindType::Byte, 1},
    {literalLabel("{Posted FP}"), {}, "API:FPPosted", BindType::UShort, 2},
    {literalLabel("{Posted FP Label}"), {}, "API:FPPostedLabel", BindType::String, 5},
    {literalLabel("{Posted Journal #}"), {}, "API:PostedJournalNo", BindType::Long, 4},
    {literalLabel("{Rec #}"), {}, "API:InvoiceID", BindType::ULong, 4},
    {literalLabel("{Tax}"), {}, "API:Tax", BindType::Decimal, 8, 2},
    {literalLabel("{Quantity}"), {}, "API:Quantity", BindType::Decimal, 8, 2},
    {literalLabel("{WC Surcharge}"), {}, "API:WCSurchargeAmount", BindType::Decimal, 8, 2},
    {literalLabel("{Discount Expires}"), {}, "API:DiscountExpires", BindType::Date, 4},
    {literalLabel("{Description}"), {}, "API:Description", BindType::String, 50},
    {literalLabel("{Job Name}"), {}, "JCH:JobName", BindType::String, 50},
    {literalLabel("{Vendor Type}"), {}, "APV:Type", BindType::String, 1},
    {literalLabel("{Active}"), {}, "APV:Active", BindType::Byte, 1},
    {literalLabel("{Terms}"), {}, "APV:DueTerms", BindType::String, 15},
    {literalLabel("{Classification}"), {}, "APV:Category", BindType::String, 30},
    {literalLabel("{Hold Reason}"), {}, "API:HoldReason", BindType::String, 30},
};
// Guards the base of two other lists: the distribution lines and the payments both start at slot
// 43, which is 42 + 1. std::size is used because this table is a plain array with no size member;
// the joined tables have one.
static_assert(std::size(kPostedInvoiceEntries) == 42);
// Shared by the three payables invoice views, so an edit to its table reaches all of them. Names
// that look like the invoice's may belong to another record: {Active}, {Terms} and
// {Classification} are the vendor's, from APV, and {Type} is the invoice's type while {Vendor
// Type} is the vendor's. {Cost Code Description} and {Job Name} come from JCC and JCH. {Rec #}
// binds API:InvoiceID, a number distinct from the text in {Invoice No.}.
inline constexpr BindRoutine kBindPostedInvoiceAnalysisVariables{"BindPostedInvoiceAnalysisVariables", kPostedInvoiceEntries};

// View 54, slots 43-61: the distribution line and its item's costs.
inline constexpr BindEntry kPostedInvoiceLineEntries[] = {
    {literalLabel("{Detail Type}"), {}, "APD:DetailType", BindType::String, 11},
    {literalLabel("{GL Account}"), {}, "APD:ControlAccount", BindType::String, 12},
    {literalLabel("{Detail Job ID}"), {}, "APD:JobID", BindType::String, 10},
    {literalLabel("{Detail Cost Code}"), {}, "APD:CostCode", BindType::String, 14},
    {literalLabel("{Equipment ID}"), {}, "APD:EquipmentID", BindType::String, 10},
    {literalLabel("{Cost Category}"), {}, "APD:CostCategory", BindType::String, 10},
    {literalLabel("{Item ID}"), {}, "APD:ItemID", BindType::String, 15},
    {literalLabel("{Location}"), {}, "APD:LocationID", BindType::String, 10},
    {literalLabel("{Area}"), {}, "APD:BinID", BindType::String, 10},
    {literalLabel("{Item Standard Cost}"), {}, "INM:StandardCost", BindType::Real, 8},
    {literalLabel("{Item Average Cost}"), {}, "INM:AverageCost", BindType::Real, 8},
    {literalLabel("{Detail Quantity}"), {}, "APD:Quantity", BindType::Decimal, 8, 4},
    {literalLabel("{Unit Cost}"), {}, "APD:UnitCost", BindType::Decimal, 16, 15},
    {literalLabel("{Unit Name}"), {}, "APD:UnitName", BindType::String, 8},
    {literalLabel("{Detail Amount}"), {}, "APD:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{Taxable}"), {}, "APD:Taxable", BindType::Byte, 1},
    {literalLabel("{Detail Tax Amount}"), {}, "APD:TaxAmount", BindType::Decimal, 8, 2},
    {literalLabel("{Detail Total Amount}"), {}, "APD:TotalAmount", BindType::Decimal, 8, 2},
    {literalLabel("{Detail Description}"), {}, "APD:Description", BindType::String, 100},
};
// 42 invoice slots and these 19 give view 54 its last slot, 61. A new distribution row has to
// change this count and the range noted above the table.
static_assert(std::size(kPostedInvoiceLineEntries) == 19);
// Runs after the invoice routine, so a name used there needs another spelling here. {Job ID},
// {Cost Code}, {Quantity} and {Description} stay the invoice's own, and the line's are {Detail Job
// ID}, {Detail Cost Code}, {Detail Quantity} and {Detail Description}. {Detail Quantity} keeps 4
// decimal places against 2 for the invoice's {Quantity}, and {Unit Cost} keeps 15. The two item
// costs are Reals from the INM record, not amounts stored on the line.
inline constexpr BindRoutine kBindPostedInvoiceDetailVariables{"BindPostedInvoiceDetailVariables", kPostedInvoiceLineEntries};

// View 55, slots 43-52: the payment and its co-payee's name.
inline constexpr BindEntry kInvoicePaymentEntries[] = {
    {literalLabel("{Payment Date}"), {}, "APIP:PaidDate", BindType::Date, 4},
    {literalLabel("{Payment FP}"), {}, "APIP:FPPaid", BindType::UShort, 2},
    {literalLabel("{Payment FP Label}"), {}, "APIP:FPPaidLabel", BindType::String, 5},
    {literalLabel("{Payment Check No.}"), {}, "APIP:CheckNo", BindType::String, 15},
    {literalLabel("{Payment Checking Account}"), {}, "APIP:CheckingAccount", BindType::String, 12},
    {literalLabel("{Payment Amount}"), {}, "APIP:AmountPaid", BindType::Decimal, 8, 2},
    {literalLabel("{Payment Discount}"), {}, "APIP:DiscountTaken", BindType::Decimal, 9, 2},
    {literalLabel("{Payment Retention}"), {}, "APIP:RetentionPaid", BindType::Decimal, 8, 2},
    {literalLabel("{Payment Co-Payee}"), {}, "APIP:CoPayee", BindType::ULong, 4},
    {literalLabel("{Payment Co-Payee Name}"), {}, "TempVendorName", BindType::String, 50},
};
// Ten entries after the invoice's 42, so the co-payee's name is slot 52, the last one of view 55.
static_assert(std::size(kInvoicePaymentEntries) == 10);
// The Payment prefix keeps these names apart from the invoice's: {Paid Date} and {Check No.} read
// the invoice record, {Payment Date} and {Payment Check No.} the payment record. Likewise
// {Payments} is an amount kept on the invoice, while {Payment Amount} belongs to one payment.
// {Payment Co-Payee} is a vendor number; the name beside it is bound to TempVendorName, a variable
// that must be set for each payment row, or a filter would read the value left from another one.
inline constexpr BindRoutine kBindInvoicePaymentDetailVariables{"BindInvoicePaymentDetailVariables", kInvoicePaymentEntries};

// Views 50 and 51, slots 1-29: the purchase order, its vendor's name and the quantity on its lines.
inline constexpr BindEntry kPurchaseOrderEntries[] = {
    {literalLabel("{Vendor ID}"), {}, "POM:VendorID", BindType::ULong, 4},
    {literalLabel("{Vendor Name}"), {}, "APV:VendorName", BindType::String, 50},
    {literalLabel("{Prepared By}"), {}, "POM:PreparedBy", BindType::String, 20},
    {literalLabel("{Prepared Date}"), {}, "POM:PreparedDate", BindType::Date, 4},
    {literalLabel("{PO Number}"), {}, "POM:PONumber", BindType::String, 15},
    {literalLabel("{Issue Date}"), {}, "POM:IssueDate", BindType::Date, 4},
    {literalLabel("{Expected Date}"), {}, "POM:DeliverAfterDate", BindType::Date, 4},
    {literalLabel("{Delivery Date}"), {}, "POM:DeliveryDate", BindType::Date, 4},
    {literalLabel("{Deadline Date}"), {}, "POM:DeadlineDate", BindType::Date, 4},
    {literalLabel("{Pre-Tax Amount}"), {}, "POM:PreTaxAmount", BindType::Decimal, 8, 2},
    {literalLabel("{Amount}"), {}, "POM:POAmount", BindType::Decimal, 8, 2},
    {literalLabel("{Tax}"), {}, "POM:TaxAmount", BindType::Decimal, 8, 2},
    {literalLabel("{Job ID}"), {}, "POM:DefaultJob", BindType::String, 10},
    {literalLabel("{Ship To Name}"), {}, "POM:ShipToName", BindType::String, 50},
    {literalLabel("{Ship To Address 1}"), {}, "POM:ShipToAddress1", BindType::String, 50},
    {literalLabel("{Ship To Address 2}"), {}, "POM:ShipToAddress2", BindType::String, 50},
    {literalLabel("{Ship To City}"), {}, "POM:ShipToCity", BindType::String, 30},
    {literalLabel("{Ship To State}"), {}, "POM:ShipToState", BindType::String, 2},
    {literalLabel("{Ship To Zip}"), {}, "POM:ShipToZip", BindType::String, 10},
    {literalLabel("{Ship To Contact}"), {}, "POM:ShipToContact", BindType::String, 40},
    {literalLabel("{Ship Via}"), {}, "POM:ShipVia", BindType::String, 20},
    {literalLabel("{Ship To Instructions}"), {}, "POM:ShipToInstructions", BindType::String, 50},
    {literalLabel("{Approved Name}"), {}, "POM:ApprovedName", BindType::String, 20},
    {literalLabel("{Approved Date}"), {}, "POM:ApprovedDate", BindType::Date, 4},
    {literalLabel("{Reconciled}"), {}, "POM:Reconciled", BindType::Byte, 1},
    {literalLabel("{Amount Reconciled}"), {}, "POM:AmountReconciled", BindType::Decimal, 8, 2},
    {literalLabel("{Quantity Reconciled}"), {}, "POM:QuantityReconciled", BindType::Decimal, 8, 2},
    {literalLabel("{Record #}"), {}, "POM:POID", BindType::ULong, 4},
    {literalLabel("{Quantity}"), {}, "POQuantity", BindType::Decimal, 6, 2},
};
// The purchase order lines start at slot 30, which is 29 + 1. If this table grows, the line
// table's range has to move with it, and this check brings that to notice at build time.
static_assert(std::size(kPurchaseOrderEntries) == 29);
// {Quantity}, the last slot, binds the variable POQuantity and not a POM field, so it has to be
// worked out for the current order before a filter or formula uses it. {Job ID} is the order's
// default job, POM:DefaultJob; the job of a single line is {Detail Job ID} in view 50. {Expected
// Date} binds POM:DeliverAfterDate, while {Delivery Date} and {Deadline Date} are fields of their
// own.
inline constexpr BindRoutine kBindPurchaseOrderListingVariables{"BindPurchaseOrderListingVariables", kPurchaseOrderEntries};

// View 50, slots 30-48: the line and its item's costs.
inline constexpr BindEntry kPurchaseOrderLineEntries[] = {
    {literalLabel("{Item ID}"), {}, "POD:ItemID", BindType::String, 15},
    {literalLabel("{Description}"), {}, "POD:Description", BindType::String, 200},
    {literalLabel("{Quantity Ordered}"), {}, "POD:QtyOrdered", BindType::Decimal, 8, 4},
    {literalLabel("{Unit Price}"), {}, "POD:UnitPrice", BindType::Real, 8},
    {literalLabel("{Detail Amount}"), {}, "POD:TotalAmount", BindType::Decimal, 8, 2},
    {literalLabel("{Quantity Invoiced}"), {}, "POD:QtyInvoiced", BindType::Decimal, 8, 4},
    {literalLabel("{Qty Rec w/Pack Slip}"), {}, "POD:QtyRcvdNotInvoiced", BindType::Decimal, 8, 4},
    {literalLabel("{Taxable}"), {}, "POD:Taxable", BindType::Byte, 1},
    {literalLabel("{Detail Type}"), {}, "POD:DetailType", BindType::String, 11},
    {literalLabel("{GL Account}"), {}, "POD:Account", BindType::String, 12},
    {literalLabel("{Detail Job ID}"), {}, "POD:JobID", BindType::String, 10},
    {literalLabel("{Cost Code}"), {}, "POD:CostCode", BindType::String, 14},
    {literalLabel("{Equipment ID}"), {}, "POD:EquipmentID", BindType::String, 10},
    {literalLabel("{Cost Category}"), {}, "POD:CostCategory", BindType::String, 10},
    {literalLabel("{Text Flag}"), {}, "POD:TextFlag", BindType::Byte, 1},
    {literalLabel("{Text}"), {}, "POD:Text", BindType::String, 1000},
    {literalLabel("{Detail ID}"), {}, "POD:DetailID", BindType::ULong, 4},
    {literalLabel("{Item Standard Cost}"), {}, "INM:StandardCost", BindType::Real, 8},
    {literalLabel("{Item Average Cost}"), {}, "INM:AverageCost", BindType::Real, 8},
};
// The same length as the invoice's distribution table, but a separate check: the two lists differ
// in rows and order. Here 29 + 19 = 48, the last slot of view 50.
static_assert(std::size(kPurchaseOrderLineEntries) == 19);
// {Description} and {Cost Code} need no Detail prefix here, because the order header has no such
// names; in view 54 the same spellings mean the invoice header. {Quantity Ordered}, {Quantity
// Invoiced} and {Qty Rec w/Pack Slip} are separate fields with 4 decimal places, and the last of
// them binds POD:QtyRcvdNotInvoiced, so it leaves out what has been invoiced. {Unit Price} is a
// Real, so testing it for an exact decimal value can fail through rounding.
inline constexpr BindRoutine kBindPurchaseOrderDetailVariables{"BindPurchaseOrderDetailVariables", kPurchaseOrderLineEntries};
// View 52, slots 1-40: the item, its quantity in stock, its preferred vendor and that vendor's name, then
// its user-defined fields.
inline constexpr BindEntry kItemEntries[] = {
    {literalLabel("{Item ID}"), {}, "INM:ItemID", BindType::String, 15},
    {literalLabel("{Description}"), {}, "INM:Description", BindType::String, 60},
    {literalLabel("{Unit of Measure}"), {}, "INM:UnitOfMeasure", BindType::String, 8},
    {literalLabel("{Default Location}"), {}, "INM:DefaultLocation", BindType::String, 10},
    {literalLabel("{Default Area}"), {}, "INM:DefaultArea", BindType::String, 10},
    {literalLabel("{Last Cost}"), {}, "INM:LastCost", BindType::Decimal, 8, 4},
    {literalLabel("{Evaluation Method}"), {}, "INM:EvaluationMethod", BindType::String, 5},
    {literalLabel("{Category}"), {}, "INM:Category", BindType::String, 30},
    {literalLabel("{GL Account}"), {}, "INM:GLAccount", BindType::String, 12},
    {literalLabel("{Taxable}"), {}, "INM:Taxable", BindType::Byte, 1},
    {literalLabel("{Cost Code}"), {}, "INM:CostCode", BindType::String, 14},
    {literalLabel("{Quantity On Hand}"), {}, "INM:QuantityOnHand", BindType::Decimal, 8, 4},
    {literalLabel("{Quantity On Order}"), {}, "INM:QuantityOnOrder", BindType::Decimal, 8, 4},
    {literalLabel("{Minimum Reorder Level}"), {}, "INM:MinimumReorderLevel", BindType::Decimal, 8, 2},
    {literalLabel("{Serialized}"), {}, "INM:Serialized", BindType::Byte, 1},
    {literalLabel("{Average Cost}"), {}, "INM:AverageCost", BindType::Real, 8},
    {literalLabel("{Standard Cost}"), {}, "INM:StandardCost", BindType::Real, 8},
    {literalLabel("{UPC Number}"), {}, "INM:UPCNumber", BindType::Decimal, 16, 0},
    {literalLabel("{Active}"), {}, "INM:Active", BindType::Byte, 1},
    {literalLabel("{In Stock}"), {}, "InStockQuantity", BindType::Decimal, 8, 2},
    {literalLabel("{Vendor ID}"), {}, "INV:VendorID", BindType::ULong, 4},
    {literalLabel("{Vendor Name}"), {}, "APV:VendorName", BindType::String, 50},
    {literalLabel("{Vendor Catalog}"), {}, "INV:CatalogNumber", BindType::String, 20},
    {literalLabel("{Vendor Unit}"), {}, "INV:Unit", BindType::String, 8},
    {literalLabel("{Vendor Price}"), {}, "INV:Price", BindType::Decimal, 16, 15},
};
// The 25 rows of the item and its vendor come first, so the user-defined fields, built for the INM
// prefix, take slots 26 to 40. {In Stock}, slot 20, binds the variable InStockQuantity, while
// {Quantity On Hand}, slot 12, is a field of the item record; the two are bound separately and
// need not agree. The vendor's number, catalogue number, unit and price come from INV, and the
// vendor's name from APV.
inline constexpr auto kItemListingEntries = joinTables(kItemEntries, UserDefinedFields<"INM">::binds);
// 25 + 15 = 40. The user-defined part adds 15 rows here as it does for vendors and contacts, so a
// change to that shared template's row count would stop the build at all three joins.
static_assert(kItemListingEntries.size() == 40);
// {UPC Number} is a Decimal with no decimal places, so it is compared as a number: leading zeros
// make no difference, and quoted text is not its natural form. {Vendor Unit} and {Vendor Price}
// describe the vendor's unit, which may differ from {Unit of Measure}, so the price is not
// directly comparable with {Last Cost} when the units differ.
inline constexpr BindRoutine kBindItemListingVariables{"BindItemListingVariables", kItemListingEntries};

// clang-format on

inline constexpr const BindRoutine* kVendorListsRoutines[] = {&kBindVendorListsVariables};
// View 53 stops at the invoice's 42 slots, so a filter there cannot use {GL Account} or {Payment
// Date}, which belong to the longer views.
inline constexpr const BindRoutine* kPostedInvoiceAnalysisRoutines[] = {&kBindPostedInvoiceAnalysisVariables};
// The invoice comes first, so its names keep slots 1 to 42 as in view 53, and {Detail Type} opens
// the line's part at 43. With the two exchanged, {Vendor ID} would fall to slot 20, behind the 19
// line entries.
inline constexpr const BindRoutine* kPostedInvoiceDetailRoutines[] = {&kBindPostedInvoiceAnalysisVariables,
                                                                      &kBindPostedInvoiceDetailVariables};
// The payment list also starts at 43, so a slot number above 42 has a meaning only together with
// its view: 43 is {Payment Date} here and {Detail Type} in view 54.
inline constexpr const BindRoutine* kInvoicePaymentDetailRoutines[] = {&kBindPostedInvoiceAnalysisVariables,
                                                                       &kBindInvoicePaymentDetailVariables};
// The order header alone; view 51 therefore has {Quantity}, the figure for the whole order, but
// not the quantities of single lines.
inline constexpr const BindRoutine* kPurchaseOrderListingRoutines[] = {&kBindPurchaseOrderListingVariables};
// One routine covers the item, its vendor and the user-defined fields, since the join has already
// made them one table.
inline constexpr const BindRoutine* kItemListingRoutines[] = {&kBindItemListingVariables};
// Header first, lines second: {Vendor ID} stays at slot 1 in both purchase order views and {Item
// ID} opens the lines at slot 30. Both views point to the same header routine, so there is one
// header table to keep up to date.
inline constexpr const BindRoutine* kPurchaseOrderDetailRoutines[] = {&kBindPurchaseOrderListingVariables,
                                                                      &kBindPurchaseOrderDetailVariables};

}  // namespace kesm2::bind_catalogues
