// Builder declarations of the sales-order, quote, contact, activity, post-log and notes report types: where
// each builder's rows come from, the key fields a filter may choose and which catalogue label is filled from
// which field. The detail views read each header's lines by the lines' key on the header's ID.
#pragma once
#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/catalogue/table_join.h"
#include "kesm2/colvane/catalogue/user_defined_fields.h"

namespace kesm2::builder_decls {

// clang-format off
inline constexpr ColumnMapEntry kSalesOrderColumns[] = {
    numberColumn("Customer ID", "ORH:CustomerID"),
    textColumn("Customer Name", "ORH:CustName"),
    textColumn("Order No.", "ORH:OrderNumber"),
    numberColumn("Order Date", "ORH:OrderDate"),
    numberColumn("Required Date", "ORH:OrderRequiredDate"),
    numberColumn("Release Date", "ORH:OrderReleaseDate"),
    numberColumn("Status", "ORH:Status"),
    textColumn("Description", "ORH:Description"),
    textColumn("Ship Via", "ORH:ShipVia"),
    textColumn("FOB", "ORH:FOB"),
    textColumn("Terms", "ORH:Terms"),
    textColumn("Sales Rep", "ORH:SalesRep"),
    textColumn("Purchase Order", "ORH:PurchaseOrder"),
    numberColumn("Tax", "ORH:Tax"),
    numberColumn("Freight", "ORH:Shipping"),
    numberColumn("Misc. Charge", "ORH:Other"),
    numberColumn("Amount", "ORH:Amount"),
    numberColumn("Pick Ticket Printed", "ORH:PickTicketPrinted"),
    numberColumn("Pack Slip Printed", "ORH:PackSlipPrinted"),
    textColumn("Notes", "ORH:Notes"),
};
// No label here repeats one of the order header's. The header already uses "Description" and
// "Amount", so the line's own become "Detail Description" and "Detail Amount". Keep new labels
// distinct in the same way, because both tables are joined for the detail view.
inline constexpr ColumnMapEntry kSalesOrderLineColumns[] = {
    textColumn("Item ID", "ORD:ItemID"),
    textColumn("Detail Description", "ORD:Description"),
    numberColumn("Quantity Ordered", "ORD:Quantity"),
    numberColumn("Quantity Backordered", "ORD:QuantityBackordered"),
    numberColumn("Quantity Shipped", "ORD:QuantityShipped"),
    numberColumn("Unit Price", "ORD:UnitPrice"),
    textColumn("Unit Name", "ORD:UnitName"),
    numberColumn("Detail Amount", "ORD:Amount"),
    textColumn("Location", "ORD:LocationID"),
    textColumn("Area", "ORD:BinID"),
    textColumn("Detail Text", "ORD:Text"),
    textColumn("Detail Text Flag", "ORD:TextFlag"),
};
// Shared labels match those of the sales order but read ORQH fields. A quote has an expiration
// date in place of a release date, and no printed flags. Dates are number columns, like the
// amounts.
inline constexpr ColumnMapEntry kQuoteColumns[] = {
    numberColumn("Customer ID", "ORQH:CustomerID"),
    textColumn("Customer Name", "ORQH:CustName"),
    textColumn("Quote No.", "ORQH:QuoteNumber"),
    numberColumn("Quote Date", "ORQH:QuoteDate"),
    numberColumn("Required Date", "ORQH:QuoteRequiredDate"),
    numberColumn("Expiration Date", "ORQH:QuoteExpirationDate"),
    numberColumn("Status", "ORQH:Status"),
    textColumn("Description", "ORQH:Description"),
    textColumn("Ship Via", "ORQH:ShipVia"),
    textColumn("FOB", "ORQH:FOB"),
    textColumn("Terms", "ORQH:Terms"),
    textColumn("Sales Rep", "ORQH:SalesRep"),
    textColumn("Purchase Order", "ORQH:PurchaseOrder"),
    numberColumn("Tax", "ORQH:Tax"),
    numberColumn("Freight", "ORQH:Shipping"),
    numberColumn("Misc. Charge", "ORQH:Other"),
    numberColumn("Amount", "ORQH:Amount"),
    textColumn("Notes", "ORQH:Notes"),
};
// The plain label "Quantity" is the quoted quantity. Order lines instead split theirs into
// ordered, backordered and shipped, so a layout made for one does not fit the other.
inline constexpr ColumnMapEntry kQuoteLineColumns[] = {
    textColumn("Item ID", "ORQD:ItemID"),
    textColumn("Detail Description", "ORQD:Description"),
    numberColumn("Quantity", "ORQD:QuoteQuantity"),
    numberColumn("Unit Price", "ORQD:QuoteUnitPrice"),
    textColumn("Unit Name", "ORQD:UnitName"),
    numberColumn("Detail Amount", "ORQD:QuoteAmount"),
    textColumn("Location", "ORQD:LocationID"),
    textColumn("Area", "ORQD:BinID"),
    textColumn("Detail Text", "ORQD:Text"),
    textColumn("Detail Text Flag", "ORQD:TextFlag"),
};
// clang-format on
inline constexpr auto kSalesOrderDetailColumns = joinTables(kSalesOrderColumns, kSalesOrderLineColumns);
// The 18 header entries come first, then the 10 line entries. A column added to the header table
// therefore reaches both the listing and the detail view, while one added to the line table
// reaches the detail view alone.
inline constexpr auto kQuoteDetailColumns = joinTables(kQuoteColumns, kQuoteLineColumns);

// Each entry pairs a filter field, spelled in capitals, with the key that serves it. The third
// member stays empty where the filter field belongs to the file being read; kActivityKeys shows
// the other case.
inline constexpr KeyChoice kSalesOrderKeys[] = {
    {"ORH:CUSTOMERID", "ORH:KeyCustomerID", {}},
    {"ORH:ORDERNUMBER", "ORH:KeyOrderNumber", {}},
};
// Both quote views share these choices, so a key added here becomes available to the listing and
// the detail view together.
inline constexpr KeyChoice kQuoteKeys[] = {
    {"ORQH:CUSTOMERID", "ORQH:KeyCustomerID", {}},
    {"ORQH:QUOTENUMBER", "ORQH:KeyQuoteNumber", {}},
};
// Designated initializers must follow the member order of BuilderDecl, and a member left out takes
// its default. Here that leaves out joins and lines, so every column comes from the order header.
inline constexpr BuilderDecl kSalesOrderListing{
    .primaryFile = "ORHEADER",
    .recordSource = "ORHEADERView",
    .key = "ORH:KeyOrderID",
    .recordId = "ORH:OrderID",
    .keyChoices = kSalesOrderKeys,
    .columns = kSalesOrderColumns,
    .fallbackName = "ORH:OrderID",
};
// The header is read as in the listing, but recordId comes from the line. The lines member names
// the line file, its key and the header field to look up: order 500 reads the ORDETAIL lines
// stored under 500 in ORD:KeyOrderID.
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
// KeyQuoteID is not among the key choices, so a filter on the quote ID picks no key through them.
inline constexpr BuilderDecl kQuoteListing{
    .primaryFile = "ORQHEAD",
    .recordSource = "ORQHEADView",
    .key = "ORQH:KeyQuoteID",
    .recordId = "ORQH:QuoteID",
    .keyChoices = kQuoteKeys,
    .columns = kQuoteColumns,
    .fallbackName = "ORQH:QuoteID",
};
// An ORQDET line is found by the quote ID it shares with its header, so ORQD:QuoteID and
// ORQH:QuoteID hold the same number within a row.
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
    textColumn("Entity Type", "CMM:Type"),
    numberColumn("Entity ID", "CMM:EntityID"),
    textColumn("Company Name", "CMM:Name"),
    textColumn("Address 1", "CMM:Address1"),
    textColumn("Address 2", "CMM:Address2"),
    textColumn("City", "CMM:City"),
    textColumn("State", "CMM:State"),
    textColumn("Zip Code", "CMM:Zip"),
    textColumn("Phone", "CMM:Phone"),
    textColumn("Fax", "CMM:Fax"),
    textColumn("Email", "CMM:Email"),
    textColumn("Web Address", "CMM:Web"),
    numberColumn("First Contact Date", "CMM:FirstContact"),
    numberColumn("Last Activity Date", "CMM:LastActivity"),
    numberColumn("Last Contact Date", "CMM:LastContact"),
    numberColumn("Next Contact Date", "CMM:NextContact"),
    textColumn("Contact Name", "CMM:Contact"),
    textColumn("First Name", "CMM:ContactFirstName"),
    textColumn("Middle Name", "CMM:ContactMiddleName"),
    textColumn("Last Name", "CMM:ContactLastName"),
    textColumn("Salutation", "CMM:Salutation"),
};
// Date and time are two separate number columns. The CMA prefix keeps these fields apart from the
// contact's CMM fields, which stand in the same joined table.
inline constexpr ColumnMapEntry kActivityOwnColumns[] = {
    numberColumn("Activity Date", "CMA:Date"),
    numberColumn("Activity Time", "CMA:Time"),
    textColumn("User ID", "CMA:UserID"),
    textColumn("Heading", "CMA:Heading"),
    textColumn("Body", "CMA:Body"),
    textColumn("Activity Type", "CMA:Type"),
};
// The log text goes through memoColumn, unlike the short texts below it, which use textColumn.
inline constexpr ColumnMapEntry kPostLogColumns[] = {
    memoColumn("Log Entry", "PLG:Error"),
    textColumn("User ID", "PLG:UserID"),
    numberColumn("Journal ID", "PLG:JournalID"),
    numberColumn("Users On Line", "PLG:UsersOnLine"),
    numberColumn("Date", "PLG:Date"),
    textColumn("Confirmation No", "PLG:ConfirmationNo"),
};
// Employee, vendor and customer IDs are numbers, while job, equipment and entity IDs are text. The
// kind belongs to the field and not to the label: "Entity ID" is text here but a number in the
// contact table.
inline constexpr ColumnMapEntry kNotesColumns[] = {
    memoColumn("Note", "NOTE:Note"),
    numberColumn("Employee ID", "NOTE:EmployeeID"),
    numberColumn("Vendor ID", "NOTE:VendorID"),
    numberColumn("Customer ID", "NOTE:CustomerID"),
    textColumn("Job ID", "NOTE:JobID"),
    textColumn("Equipment ID", "NOTE:EquipmentID"),
    textColumn("Entity ID", "NOTE:EntityID"),
    textColumn("File Name", "NOTE:FileName"),
    textColumn("User ID", "NOTE:UserID"),
    textColumn("Description", "NOTE:Description"),
    textColumn("Heading", "NOTE:Heading"),
    numberColumn("Date", "NOTE:Date"),
};
// clang-format on
inline constexpr auto kContactListingColumns = joinTables(kContactOwnColumns, UserDefinedFields<"CMM">::columns);
// Reusing the contact listing's joined table brings in its 21 own columns and its user-defined
// fields after the six activity columns, so a contact column needs adding only once.
inline constexpr auto kActivityListingColumns = joinTables(kActivityOwnColumns, kContactListingColumns);

// A key's name cannot be derived from its field: CMM:NAME is served by CMM:KeyCompany. Each pair
// is therefore spelled out.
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
// The filter names a contact field, but the file read is the activity file. The third member gives
// the activity's own field for the same value: a filter on contact 42 becomes a reading of
// activities whose CMA:CMMID is 42.
inline constexpr KeyChoice kActivityKeys[] = {{"CMM:RECORDID", "CMA:KeyCMMID", "CMA:CMMID"}};
// The default key and the only key choice are both CMA:KeyCMMID, which is what keeps the contact
// order under a filter. The join supplies the CMM columns, so a contact with three activities
// appears in three rows.
inline constexpr BuilderDecl kActivityListing{
    .primaryFile = "CMACT",
    .recordSource = "CMACTView",
    .key = "CMA:KeyCMMID",
    .recordId = "CMA:RecordID",
    .joins = kActivityJoins,
    .keyChoices = kActivityKeys,
    .columns = kActivityListingColumns,
};
// The Log Entry and Users On Line columns have no entry here, so a filter on them picks no key.
inline constexpr KeyChoice kPostLogKeys[] = {
    {"PLG:JOURNALID", "PLG:KeyJournalID", {}},
    {"PLG:DATE", "PLG:KeyDate", {}},
    {"PLG:USERID", "PLG:KeyUserID", {}},
    {"PLG:CONFIRMATIONNO", "PLG:KeyConfirmation", {}},
};
// With no joins and no lines, every column has to be a PLG field of the log record itself.
inline constexpr BuilderDecl kPostLog{
    .primaryFile = "POSTLOG",
    .recordSource = "POSTLOGView",
    .key = "PLG:KeyRecordID",
    .recordId = "PLG:ConfirmationNo",
    .keyChoices = kPostLogKeys,
    .columns = kPostLogColumns,
    .fallbackName = "PLG:RecordID",
};
// These are the fields a note can be looked up by. Its text, heading, description and date can be
// shown but select no key.
inline constexpr KeyChoice kNotesKeys[] = {
    {"NOTE:VENDORID", "NOTE:KeyVendorID", {}},
    {"NOTE:CUSTOMERID", "NOTE:KeyCustomerID", {}},
    {"NOTE:EMPLOYEEID", "NOTE:KeyEmployeeID", {}},
    {"NOTE:JOBID", "NOTE:KeyJobID", {}},
    {"NOTE:EQUIPMENTID", "NOTE:KeyEquipmentID", {}},
    {"NOTE:FILENAME", "NOTE:KeyEntityID", {}},
};
// The names of the employee, vendor, customer or job are not available here, because nothing is
// joined; the row carries only their IDs.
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
