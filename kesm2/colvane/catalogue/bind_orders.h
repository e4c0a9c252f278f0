// Bind catalogues of the sales-order, quote, contact, activity, post-log and notes report types, in slot
// order. The detail views run their header's routine first, the lines' routine after it: the lines' names
// take the slots after the header's.
#pragma once
#include "kesm2/colvane/catalogue/bind_catalogue.h"
#include "kesm2/colvane/catalogue/table_join.h"
#include "kesm2/colvane/catalogue/user_defined_fields.h"

namespace kesm2::bind_catalogues {

// clang-format off
// Views 65 and 66: slots 1-20.
inline constexpr BindEntry kSalesOrderListingEntries[] = {
    {literalLabel("{Customer ID}"), {}, "ORH:CustomerID", BindType::ULong, 4},
    {literalLabel("{Customer Name}"), {}, "ORH:CustName", BindType::String, 50},
    {literalLabel("{Order No.}"), {}, "ORH:OrderNumber", BindType::String, 20},
    {literalLabel("{Order Date}"), {}, "ORH:OrderDate", BindType::Date, 4},
    {literalLabel("{Required Date}"), {}, "ORH:OrderRequiredDate", BindType::Date, 4},
    {literalLabel("{Release Date}"), {}, "ORH:OrderReleaseDate", BindType::Date, 4},
    {literalLabel("{Status}"), {}, "ORH:Status", BindType::Byte, 1},
    {literalLabel("{Description}"), {}, "ORH:Description", BindType::String, 200},
    {literalLabel("{Ship Via}"), {}, "ORH:ShipVia", BindType::String, 20},
    {literalLabel("{FOB}"), {}, "ORH:FOB", BindType::String, 1},
    {literalLabel("{Terms}"), {}, "ORH:Terms", BindType::String, 20},
    {literalLabel("{Sales Rep}"), {}, "ORH:SalesRep", BindType::String, 50},
    {literalLabel("{Purchase Order}"), {}, "ORH:PurchaseOrder", BindType::String, 20},
    {literalLabel("{Tax}"), {}, "ORH:Tax", BindType::Decimal, 8, 2},
    {literalLabel("{Freight}"), {}, "ORH:Shipping", BindType::Decimal, 8, 2},
    {literalLabel("{Misc. Charge}"), {}, "ORH:Other", BindType::Decimal, 8, 2},
    {literalLabel("{Amount}"), {}, "ORH:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{Pick Ticket Printed}"), {}, "ORH:PickTicketPrinted", BindType::Byte, 1},
    {literalLabel("{Pack Slip Printed}"), {}, "ORH:PackSlipPrinted", BindType::Byte, 1},
    {literalLabel("{Notes}"), {}, "ORH:Notes", BindType::String, 1000},
};
// Shared by the listing and the detail view, so a row added to its table moves the lines' slots in
// view 66 as well: with 21 header rows {Item ID} would go from slot 21 to 22. Some names differ
// from their fields: {Freight} binds ORH:Shipping and {Misc. Charge} binds ORH:Other.
inline constexpr BindRoutine kBindSalesOrderListingVariables{"BindSalesOrderListingVariables", kSalesOrderListingEntries};
// View 66: slots 21-32.
inline constexpr BindEntry kSalesOrderDetailEntries[] = {
    {literalLabel("{Item ID}"), {}, "ORD:ItemID", BindType::String, 15},
    {literalLabel("{Detail Description}"), {}, "ORD:Description", BindType::String, 60},
    {literalLabel("{Quantity Ordered}"), {}, "ORD:Quantity", BindType::Real, 8},
    {literalLabel("{Quantity Backordered}"), {}, "ORD:QuantityBackordered", BindType::Real, 8},
    {literalLabel("{Quantity Shipped}"), {}, "ORD:QuantityShipped", BindType::Real, 8},
    {literalLabel("{Unit Price}"), {}, "ORD:UnitPrice", BindType::Decimal, 16, 15},
    {literalLabel("{Unit Name}"), {}, "ORD:UnitName", BindType::String, 8},
    {literalLabel("{Detail Amount}"), {}, "ORD:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{Location}"), {}, "ORD:LocationID", BindType::String, 10},
    {literalLabel("{Area}"), {}, "ORD:BinID", BindType::String, 10},
    {literalLabel("{Detail Text}"), {}, "ORD:Text", BindType::String, 1000},
    {literalLabel("{Detail Text Flag}"), {}, "ORD:TextFlag", BindType::Byte, 1},
};
// The lines' names must differ from the header's, because view 66 offers both lists at once. Hence
// {Detail Description} and {Detail Amount} beside the header's {Description} and {Amount}. {Unit
// Price} keeps 15 decimal places where the amounts keep 2, so a price multiplied by a quantity
// need not equal {Detail Amount} to the last digit.
inline constexpr BindRoutine kBindSalesOrderDetailVariables{"BindSalesOrderDetailVariables", kSalesOrderDetailEntries};
// Views 63 and 64: slots 1-18.
inline constexpr BindEntry kQuoteListingEntries[] = {
    {literalLabel("{Customer ID}"), {}, "ORQH:CustomerID", BindType::ULong, 4},
    {literalLabel("{Customer Name}"), {}, "ORQH:CustName", BindType::String, 50},
    {literalLabel("{Quote No.}"), {}, "ORQH:QuoteNumber", BindType::String, 20},
    {literalLabel("{Quote Date}"), {}, "ORQH:QuoteDate", BindType::Date, 4},
    {literalLabel("{Required Date}"), {}, "ORQH:QuoteRequiredDate", BindType::Date, 4},
    {literalLabel("{Expiration Date}"), {}, "ORQH:QuoteExpirationDate", BindType::Date, 4},
    {literalLabel("{Status}"), {}, "ORQH:Status", BindType::Byte, 1},
    {literalLabel("{Description}"), {}, "ORQH:Description", BindType::String, 200},
    {literalLabel("{Ship Via}"), {}, "ORQH:ShipVia", BindType::String, 20},
    {literalLabel("{FOB}"), {}, "ORQH:FOB", BindType::String, 1},
    {literalLabel("{Terms}"), {}, "ORQH:Terms", BindType::String, 20},
    {literalLabel("{Sales Rep}"), {}, "ORQH:SalesRep", BindType::String, 50},
    {literalLabel("{Purchase Order}"), {}, "ORQH:PurchaseOrder", BindType::String, 20},
    {literalLabel("{Tax}"), {}, "ORQH:Tax", BindType::Decimal, 8, 2},
    {literalLabel("{Freight}"), {}, "ORQH:Shipping", BindType::Decimal, 8, 2},
    {literalLabel("{Misc. Charge}"), {}, "ORQH:Other", BindType::Decimal, 8, 2},
    {literalLabel("{Amount}"), {}, "ORQH:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{Notes}"), {}, "ORQH:Notes", BindType::String, 1000},
};
// Follows the sales order header up to {Amount}, but reads the ORQH record and has {Expiration
// Date} at slot 6, where the order has {Release Date}. With no printed flags, {Notes} is slot 18
// instead of 20, so slot numbers cannot be carried from one list to the other.
inline constexpr BindRoutine kBindQuoteListingVariables{"BindQuoteListingVariables", kQuoteListingEntries};
// View 64: slots 19-28.
inline constexpr BindEntry kQuoteDetailEntries[] = {
    {literalLabel("{Item ID}"), {}, "ORQD:ItemID", BindType::String, 15},
    {literalLabel("{Detail Description}"), {}, "ORQD:Description", BindType::String, 60},
    {literalLabel("{Quantity}"), {}, "ORQD:QuoteQuantity", BindType::Real, 8},
    {literalLabel("{Unit Price}"), {}, "ORQD:QuoteUnitPrice", BindType::Decimal, 16, 15},
    {literalLabel("{Unit Name}"), {}, "ORQD:UnitName", BindType::String, 8},
    {literalLabel("{Detail Amount}"), {}, "ORQD:QuoteAmount", BindType::Decimal, 8, 2},
    {literalLabel("{Location}"), {}, "ORQD:LocationID", BindType::String, 10},
    {literalLabel("{Area}"), {}, "ORQD:BinID", BindType::String, 10},
    {literalLabel("{Detail Text}"), {}, "ORQD:Text", BindType::String, 1000},
    {literalLabel("{Detail Text Flag}"), {}, "ORQD:TextFlag", BindType::Byte, 1},
};
// One {Quantity}, bound to ORQD:QuoteQuantity, stands where an order line has ordered, backordered
// and shipped quantities. Ten rows therefore follow the header's 18, and {Detail Text Flag} ends
// at slot 28.
inline constexpr BindRoutine kBindQuoteDetailVariables{"BindQuoteDetailVariables", kQuoteDetailEntries};

// Views 67 and 68: slots 1-36, the contact.
inline constexpr BindEntry kContactEntries[] = {
    {literalLabel("{Entity Type}"), {}, "CMM:Type", BindType::String, 10},
    {literalLabel("{Entity ID}"), {}, "CMM:EntityID", BindType::ULong, 4},
    {literalLabel("{Company Name}"), {}, "CMM:Name", BindType::String, 50},
    {literalLabel("{Address 1}"), {}, "CMM:Address1", BindType::String, 50},
    {literalLabel("{Address 2}"), {}, "CMM:Address2", BindType::String, 50},
    {literalLabel("{City}"), {}, "CMM:City", BindType::String, 30},
    {literalLabel("{State}"), {}, "CMM:State", BindType::String, 2},
    {literalLabel("{Zip Code}"), {}, "CMM:Zip", BindType::String, 10},
    {literalLabel("{Phone}"), {}, "CMM:Phone", BindType::String, 20},
    {literalLabel("{Fax}"), {}, "CMM:Fax", BindType::String, 20},
    {literalLabel("{Email}"), {}, "CMM:Email", BindType::String, 60},
    {literalLabel("{Web Address}"), {}, "CMM:Web", BindType::String, 50},
    {literalLabel("{First Contact Date}"), {}, "CMM:FirstContact", BindType::Date, 4},
    {literalLabel("{Last Activity Date}"), {}, "CMM:LastActivity", BindType::Date, 4},
    {literalLabel("{Last Contact Date}"), {}, "CMM:LastContact", BindType::Date, 4},
    {literalLabel("{Next Contact Date}"), {}, "CMM:NextContact", BindType::Date, 4},
    {literalLabel("{Contact Name}"), {}, "CMM:Contact", BindType::String, 40},
    {literalLabel("{First Name}"), {}, "CMM:ContactFirstName", BindType::String, 20},
    {literalLabel("{Middle Name}"), {}, "CMM:ContactMiddleName", BindType::String, 20},
    {literalLabel("{Last Name}"), {}, "CMM:ContactLastName", BindType::String, 20},
    {literalLabel("{Salutation}"), {}, "CMM:Salutation", BindType::String, 10},
};
// Appends the user-defined fields, built for the CMM prefix, to the 21 contact rows. The order of
// the arguments fixes the slots: the contact keeps 1 to 21 and the user-defined fields take 22 to
// 36. Swapping them would leave the size the same but renumber both groups.
inline constexpr auto kContactListingEntries = joinTables(kContactEntries, UserDefinedFields<"CMM">::binds);
// 21 contact rows and 15 user-defined ones. The build stops if either table changes length, which
// matters because the activity's first slot, 37, is this count plus one. A change in row order is
// not caught.
static_assert(kContactListingEntries.size() == 36);
// Built on the joined table, not on kContactEntries, so the user-defined names are reachable in
// both contact views. A new contact row belongs in kContactEntries, and the count above must
// change with it.
inline constexpr BindRoutine kBindContactListingVariables{"BindContactListingVariables", kContactListingEntries};
// View 68: slots 37-42, the activity.
inline constexpr BindEntry kActivityListingEntries[] = {
    {literalLabel("{Activity Date}"), {}, "CMA:Date", BindType::Date, 4},
    {literalLabel("{Activity Time}"), {}, "CMA:Time", BindType::Time, 4},
    {literalLabel("{User ID}"), {}, "CMA:UserID", BindType::String, 3},
    {literalLabel("{Heading}"), {}, "CMA:Heading", BindType::String, 30},
    {literalLabel("{Body}"), {}, "CMA:Body", BindType::String, 1000},
    {literalLabel("{Activity Type}"), {}, "CMA:Type", BindType::String, 30},
};
// Its names stay apart from the contact's in the same view: {Activity Date} is the date of this
// activity, CMA:Date, while {Last Activity Date} is a field of the contact, CMM:LastActivity.
// {Activity Time} has the Time type, so date and time are bound as two values.
inline constexpr BindRoutine kBindActivityListingVariables{"BindActivityListingVariables", kActivityListingEntries};
// View 69: slots 1-6.
inline constexpr BindEntry kPostLogEntries[] = {
    {literalLabel("{Log Entry}"), {}, "PLG:Error", BindType::String, 256},
    {literalLabel("{User ID}"), {}, "PLG:UserID", BindType::String, 3},
    {literalLabel("{Journal ID}"), {}, "PLG:JournalID", BindType::ULong, 4},
    {literalLabel("{Users On Line}"), {}, "PLG:UsersOnLine", BindType::Byte, 1},
    {literalLabel("{Date}"), {}, "PLG:Date", BindType::Date, 4},
    {literalLabel("{Confirmation No}"), {}, "PLG:ConfirmationNo", BindType::String, 9},
};
// {Journal ID} is a ULong here, while the ledger views bind a three-character string under that
// name, so a filter on the post log compares it with a number and not with quoted text.
inline constexpr BindRoutine kBindPostLogVariables{"BindPostLogVariables", kPostLogEntries};
// View 61: slots 1-12; the owner fields are the ones the builder's key choice looks for.
inline constexpr BindEntry kNotesEntries[] = {
    {literalLabel("{Employee ID}"), {}, "NOTE:EmployeeID", BindType::ULong, 4},
    {literalLabel("{Vendor ID}"), {}, "NOTE:VendorID", BindType::ULong, 4},
    {literalLabel("{Customer ID}"), {}, "NOTE:CustomerID", BindType::ULong, 4},
    {literalLabel("{Job ID}"), {}, "NOTE:JobID", BindType::String, 10},
    {literalLabel("{Date}"), {}, "NOTE:Date", BindType::Date, 4},
    {literalLabel("{Heading}"), {}, "NOTE:Heading", BindType::String, 20},
    {literalLabel("{Note}"), {}, "NOTE:Note", BindType::String, 1000},
    {literalLabel("{Equipment ID}"), {}, "NOTE:EquipmentID", BindType::String, 10},
    {literalLabel("{Entity ID}"), {}, "NOTE:EntityID", BindType::String, 20},
    {literalLabel("{File Name}"), {}, "NOTE:FileName", BindType::String, 10},
    {literalLabel("{User ID}"), {}, "NOTE:UserID", BindType::String, 3},
    {literalLabel("{Description}"), {}, "NOTE:Description", BindType::String, 30},
};
// The owner columns do not share one type: employee, vendor and customer are ULong numbers, while
// job, equipment and {Entity ID} are strings. A filter has to write its value to match, a bare
// number for {Vendor ID} and quoted text for {Job ID}.
inline constexpr BindRoutine kBindNotesVariables{"BindNotesVariables", kNotesEntries};
// clang-format on

inline constexpr const BindRoutine* kSalesOrderListingRoutines[] = {&kBindSalesOrderListingVariables};
// The order of the two pointers is the slot order. The header's 20 entries come first, so {Item
// ID} gets slot 21; with the pointers swapped it would get slot 1 and {Customer ID} would move to
// 13.
inline constexpr const BindRoutine* kSalesOrderDetailRoutines[] = {&kBindSalesOrderListingVariables, &kBindSalesOrderDetailVariables};
// The quote header alone, so the names of the quote's lines, such as {Item ID}, are not offered in
// view 63.
inline constexpr const BindRoutine* kQuoteListingRoutines[] = {&kBindQuoteListingVariables};
// Points to the same header routine as the listing, so a quote's header names have equal slots in
// both views. The lines start after its 18 entries, with {Item ID} at slot 19.
inline constexpr const BindRoutine* kQuoteDetailRoutines[] = {&kBindQuoteListingVariables, &kBindQuoteDetailVariables};
// One routine, although its table was joined from two; slots 1 to 36 come from a single entry
// here.
inline constexpr const BindRoutine* kContactListingRoutines[] = {&kBindContactListingVariables};
// The contact comes first, so a filter on contact names binds the same slots as in the contact
// listing. Put second, the contact would start at slot 7, behind the six activity entries.
inline constexpr const BindRoutine* kActivityListingRoutines[] = {&kBindContactListingVariables, &kBindActivityListingVariables};
// Six slots in one routine; it shares no table with the other views.
inline constexpr const BindRoutine* kPostLogRoutines[] = {&kBindPostLogVariables};
// Twelve slots in one routine, from {Employee ID} to {Description}.
inline constexpr const BindRoutine* kNotesRoutines[] = {&kBindNotesVariables};

}  // namespace kesm2::bind_catalogues
