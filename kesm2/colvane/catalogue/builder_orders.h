// Builder declarations of the sales-order, quote, contact, activity, post-log and notes report types: where
// each builder's rows come from, the key fields a filter may choose and which catalogue label is filled from
// which field. The detail views read each header's lines by the lines' key on the header's ID.
#pragma once
#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/catalogue/table_join.h"
#include "kesm2/colvane/catalogue/user_defined_fields.h"

namespace kesm2::builder_decls {

constexpr ColumnMapEntry orderText(std::string_view label, std::string_view field) {
  return {literalLabel(label), ColumnSourceKind::Field, field};
}
constexpr ColumnMapEntry orderNumber(std::string_view label, std::string_view field) {
  return {literalLabel(label), ColumnSourceKind::Field, field, ColumnValueKind::Number};
}
constexpr ColumnMapEntry orderMemo(std::string_view label, std::string_view field) {
  return {literalLabel(label), ColumnSourceKind::Field, field, ColumnValueKind::Memo};
}

// clang-format off
inline constexpr ColumnMapEntry kSalesOrderColumns[] = {
    orderNumber("Customer ID", "ORH:CustomerID"),
    orderText("Customer Name", "ORH:CustName"),
    orderText("Order No.", "ORH:OrderNumber"),
    orderNumber("Order Date", "ORH:OrderDate"),
    orderNumber("Required Date", "ORH:OrderRequiredDate"),
    orderNumber("Release Date", "ORH:OrderReleaseDate"),
    orderNumber("Status", "ORH:Status"),
    orderText("Description", "ORH:Description"),
    orderText("Ship Via", "ORH:ShipVia"),
    orderText("FOB", "ORH:FOB"),
    orderText("Terms", "ORH:Terms"),
    orderText("Sales Rep", "ORH:SalesRep"),
    orderText("Purchase Order", "ORH:PurchaseOrder"),
    orderNumber("Tax", "ORH:Tax"),
    orderNumber("Freight", "ORH:Shipping"),
    orderNumber("Misc. Charge", "ORH:Other"),
    orderNumber("Amount", "ORH:Amount"),
    orderNumber("Pick Ticket Printed", "ORH:PickTicketPrinted"),
    orderNumber("Pack Slip Printed", "ORH:PackSlipPrinted"),
    orderText("Notes", "ORH:Notes"),
};
inline constexpr ColumnMapEntry kSalesOrderLineColumns[] = {
    orderText("Item ID", "ORD:ItemID"),
    orderText("Detail Description", "ORD:Description"),
    orderNumber("Quantity Ordered", "ORD:Quantity"),
    orderNumber("Quantity Backordered", "ORD:QuantityBackordered"),
    orderNumber("Quantity Shipped", "ORD:QuantityShipped"),
    orderNumber("Unit Price", "ORD:UnitPrice"),
    orderText("Unit Name", "ORD:UnitName"),
    orderNumber("Detail Amount", "ORD:Amount"),
    orderText("Location", "ORD:LocationID"),
    orderText("Area", "ORD:BinID"),
    orderText("Detail Text", "ORD:Text"),
    orderText("Detail Text Flag", "ORD:TextFlag"),
};
inline constexpr ColumnMapEntry kQuoteColumns[] = {
    orderNumber("Customer ID", "ORQH:CustomerID"),
    orderText("Customer Name", "ORQH:CustName"),
    orderText("Quote No.", "ORQH:QuoteNumber"),
    orderNumber("Quote Date", "ORQH:QuoteDate"),
    orderNumber("Required Date", "ORQH:QuoteRequiredDate"),
    orderNumber("Expiration Date", "ORQH:QuoteExpirationDate"),
    orderNumber("Status", "ORQH:Status"),
    orderText("Description", "ORQH:Description"),
    orderText("Ship Via", "ORQH:ShipVia"),
    orderText("FOB", "ORQH:FOB"),
    orderText("Terms", "ORQH:Terms"),
    orderText("Sales Rep", "ORQH:SalesRep"),
    orderText("Purchase Order", "ORQH:PurchaseOrder"),
    orderNumber("Tax", "ORQH:Tax"),
    orderNumber("Freight", "ORQH:Shipping"),
    orderNumber("Misc. Charge", "ORQH:Other"),
    orderNumber("Amount", "ORQH:Amount"),
    orderText("Notes", "ORQH:Notes"),
};
inline constexpr ColumnMapEntry kQuoteLineColumns[] = {
    orderText("Item ID", "ORQD:ItemID"),
    orderText("Detail Description", "ORQD:Description"),
    orderNumber("Quantity", "ORQD:QuoteQuantity"),
    orderNumber("Unit Price", "ORQD:QuoteUnitPrice"),
    orderText("Unit Name", "ORQD:UnitName"),
    orderNumber("Detail Amount", "ORQD:QuoteAmount"),
    orderText("Location", "ORQD:LocationID"),
    orderText("Area", "ORQD:BinID"),
    orderText("Detail Text", "ORQD:Text"),
    orderText("Detail Text Flag", "ORQD:TextFlag"),
};
// clang-format on
inline constexpr auto kSalesOrderDetailColumns = joinTables(kSalesOrderColumns, kSalesOrderLineColumns);
inline constexpr auto kQuoteDetailColumns = joinTables(kQuoteColumns, kQuoteLineColumns);

inline constexpr KeyChoice kSalesOrderKeys[] = {
    {"ORH:CUSTOMERID", "ORH:KeyCustomerID", {}},
    {"ORH:ORDERNUMBER", "ORH:KeyOrderNumber", {}},
};
inline constexpr KeyChoice kQuoteKeys[] = {
    {"ORQH:CUSTOMERID", "ORQH:KeyCustomerID", {}},
    {"ORQH:QUOTENUMBER", "ORQH:KeyQuoteNumber", {}},
};
inline constexpr BuilderDecl kSalesOrderListing{
    .primaryFile = "ORHEADER",
    .recordSource = "ORHEADERView",
    .key = "ORH:KeyOrderID",
    .recordId = "ORH:OrderID",
    .keyChoices = kSalesOrderKeys,
    .columns = kSalesOrderColumns,
    .fallbackName = "ORH:OrderID",
};
inline constexpr BuilderDecl kSalesOrderDetail{
    .primaryFile = "ORHEADER",
    .recordSource = "ORHEADERView",
    .key = "ORH:KeyOrderID",
    .recordId = "ORD:OrderID",
    .keyChoices = kSalesOrderKeys,
    .columns = kSalesOrderDetailColumns,
    .fallbackName = "ORH:OrderID",
    .lines = {"ORDETAIL", "ORD:KeyOrderID", "ORH:OrderID"},
};
inline constexpr BuilderDecl kQuoteListing{
    .primaryFile = "ORQHEAD",
    .recordSource = "ORQHEADView",
    .key = "ORQH:KeyQuoteID",
    .recordId = "ORQH:QuoteID",
    .keyChoices = kQuoteKeys,
    .columns = kQuoteColumns,
    .fallbackName = "ORQH:QuoteID",
};
inline constexpr BuilderDecl kQuoteDetail{
    .primaryFile = "ORQHEAD",
    .recordSource = "ORQHEADView",
    .key = "ORQH:KeyQuoteID",
    .recordId = "ORQD:QuoteID",
    .keyChoices = kQuoteKeys,
    .columns = kQuoteDetailColumns,
    .fallbackName = "ORQH:QuoteID",
    .lines = {"ORQDET", "ORQD:KeyQuoteID", "ORQH:QuoteID"},
};

// clang-format off
// The contact, in the Contact Listing and after the activity's own columns in the Activity Listing.
inline constexpr ColumnMapEntry kContactOwnColumns[] = {
    orderText("Entity Type", "CMM:Type"),
    orderNumber("Entity ID", "CMM:EntityID"),
    orderText("Company Name", "CMM:Name"),
    orderText("Address 1", "CMM:Address1"),
    orderText("Address 2", "CMM:Address2"),
    orderText("City", "CMM:City"),
    orderText("State", "CMM:State"),
    orderText("Zip Code", "CMM:Zip"),
    orderText("Phone", "CMM:Phone"),
    orderText("Fax", "CMM:Fax"),
    orderText("Email", "CMM:Email"),
    orderText("Web Address", "CMM:Web"),
    orderNumber("First Contact Date", "CMM:FirstContact"),
    orderNumber("Last Activity Date", "CMM:LastActivity"),
    orderNumber("Last Contact Date", "CMM:LastContact"),
    orderNumber("Next Contact Date", "CMM:NextContact"),
    orderText("Contact Name", "CMM:Contact"),
    orderText("First Name", "CMM:ContactFirstName"),
    orderText("Middle Name", "CMM:ContactMiddleName"),
    orderText("Last Name", "CMM:ContactLastName"),
    orderText("Salutation", "CMM:Salutation"),
};
inline constexpr ColumnMapEntry kActivityOwnColumns[] = {
    orderNumber("Activity Date", "CMA:Date"),
    orderNumber("Activity Time", "CMA:Time"),
    orderText("User ID", "CMA:UserID"),
    orderText("Heading", "CMA:Heading"),
    orderText("Body", "CMA:Body"),
    orderText("Activity Type", "CMA:Type"),
};
inline constexpr ColumnMapEntry kPostLogColumns[] = {
    orderMemo("Log Entry", "PLG:Error"),
    orderText("User ID", "PLG:UserID"),
    orderNumber("Journal ID", "PLG:JournalID"),
    orderNumber("Users On Line", "PLG:UsersOnLine"),
    orderNumber("Date", "PLG:Date"),
    orderText("Confirmation No", "PLG:ConfirmationNo"),
};
inline constexpr ColumnMapEntry kNotesColumns[] = {
    orderMemo("Note", "NOTE:Note"),
    orderNumber("Employee ID", "NOTE:EmployeeID"),
    orderNumber("Vendor ID", "NOTE:VendorID"),
    orderNumber("Customer ID", "NOTE:CustomerID"),
    orderText("Job ID", "NOTE:JobID"),
    orderText("Equipment ID", "NOTE:EquipmentID"),
    orderText("Entity ID", "NOTE:EntityID"),
    orderText("File Name", "NOTE:FileName"),
    orderText("User ID", "NOTE:UserID"),
    orderText("Description", "NOTE:Description"),
    orderText("Heading", "NOTE:Heading"),
    orderNumber("Date", "NOTE:Date"),
};
// clang-format on
inline constexpr auto kContactListingColumns = joinTables(kContactOwnColumns, UserDefinedFields<"CMM">::columns);
inline constexpr auto kActivityListingColumns = joinTables(kActivityOwnColumns, kContactListingColumns);

inline constexpr KeyChoice kContactKeys[] = {
    {"CMM:RECORDID", "CMM:KeyRecordID", {}},
    {"CMM:NAME", "CMM:KeyCompany", {}},
};
inline constexpr BuilderDecl kContactListing{
    .primaryFile = "CMMASTER",
    .recordSource = "CMMASTERView",
    .key = "CMM:KeyRecordID",
    .recordId = "CMM:RecordID",
    .keyChoices = kContactKeys,
    .columns = kContactListingColumns,
    .fallbackName = "CMM:RecordID",
};
// Always in contact order; a filter on the contact's record ID narrows the reading to its activities.
inline constexpr JoinDecl kActivityJoins[] = {{"CMM:KeyRecordID", 0, "CMMID"}};
inline constexpr KeyChoice kActivityKeys[] = {{"CMM:RECORDID", "CMA:KeyCMMID", "CMA:CMMID"}};
inline constexpr BuilderDecl kActivityListing{
    .primaryFile = "CMACT",
    .recordSource = "CMACTView",
    .key = "CMA:KeyCMMID",
    .recordId = "CMA:RecordID",
    .joins = kActivityJoins,
    .keyChoices = kActivityKeys,
    .columns = kActivityListingColumns,
};
inline constexpr KeyChoice kPostLogKeys[] = {
    {"PLG:JOURNALID", "PLG:KeyJournalID", {}},
    {"PLG:DATE", "PLG:KeyDate", {}},
    {"PLG:USERID", "PLG:KeyUserID", {}},
    {"PLG:CONFIRMATIONNO", "PLG:KeyConfirmation", {}},
};
inline constexpr BuilderDecl kPostLog{
    .primaryFile = "POSTLOG",
    .recordSource = "POSTLOGView",
    .key = "PLG:KeyRecordID",
    .recordId = "PLG:ConfirmationNo",
    .keyChoices = kPostLogKeys,
    .columns = kPostLogColumns,
    .fallbackName = "PLG:RecordID",
};
inline constexpr KeyChoice kNotesKeys[] = {
    {"NOTE:VENDORID", "NOTE:KeyVendorID", {}},
    {"NOTE:CUSTOMERID", "NOTE:KeyCustomerID", {}},
    {"NOTE:EMPLOYEEID", "NOTE:KeyEmployeeID", {}},
    {"NOTE:JOBID", "NOTE:KeyJobID", {}},
    {"NOTE:EQUIPMENTID", "NOTE:KeyEquipmentID", {}},
    {"NOTE:FILENAME", "NOTE:KeyEntityID", {}},
};
inline constexpr BuilderDecl kNotes{
    .primaryFile = "NOTES",
    .recordSource = "NOTESView",
    .key = "NOTE:KeyRecordID",
    .recordId = "NOTE:RecordID",
    .keyChoices = kNotesKeys,
    .columns = kNotesColumns,
    .fallbackName = "NOTE:RecordID",
};

}  // namespace kesm2::builder_decls
