// Bind catalogue of Job Cost Detail Listing (view 3): the braced display names a filter or formula of the
// view may use and the field or per-row variable each binds, after the job-header names (slots 1-31).
#pragma once
#include "kesm2/colvane/catalogue/bind_catalogue.h"
#include "kesm2/colvane/catalogue/bind_job_listing.h"

namespace kesm2::bind_catalogues {

// clang-format off
// Slots 32-75. "{Amount}" and "{Quantity}" carry the line's sign; the sign itself (slot 64) is bound on
// every build without a search. The subcontractor's names are the cost line's subcontractor, as the
// view's columns show it.
inline constexpr BindEntry kJobCostDetailEntries[] = {
    {literalLabel("{Cost Code}"), {}, "Str14", BindType::String, 14},
    {literalLabel("{Cost Type}"), {}, "JCC:CostType", BindType::String, 1},
    {literalLabel("{Group Code}"), {}, "JCC:GroupCode", BindType::String, 3},
    {literalLabel("{Cost Code Description}"), {}, "Str30", BindType::String, 30},
    {literalLabel("{Change Order}"), {}, "Str10", BindType::String, 10},
    {literalLabel("{Cost Code is Inactive}"), {}, "JCC:Inactive", BindType::Byte, 1},
    {literalLabel("{Subcontractor ID}"), {}, "JCC:VendorNo", BindType::ULong, 4},
    {literalLabel("{Subcontractor Name}"), {}, "SubcontractorName", BindType::String, 50},
    {literalLabel("{Subcontractor Phone}"), {}, "SubcontractorPhone", BindType::String, 20},
    {literalLabel("{Subcontractor Email}"), {}, "SubcontractorEmail", BindType::String, 60},
    {literalLabel("{Transaction Date}"), {}, "GLT:TransDate", BindType::Date, 4},
    {literalLabel("{Fiscal Period}"), {}, "GLT:FiscalPeriod", BindType::Decimal, 2, 0},
    {literalLabel("{Fiscal Period Label}"), {}, "GLT:FiscalPeriodLabel", BindType::String, 5},
    {literalLabel("{Journal ID}"), {}, "GLT:JournalID", BindType::String, 3},
    {literalLabel("{Journal Number}"), {}, "GLT:JournalNo", BindType::Decimal, 4, 0},
    {literalLabel("{Line Number}"), {}, "GLT:LineNo", BindType::Decimal, 3, 0},
    {literalLabel("{Description}"), {}, "GLT:Description", BindType::String, 60},
    {literalLabel("{Quantity}"), "CDsign*GLT:SubsidiaryQuantity", "GLT:SubsidiaryQuantity", BindType::Decimal, 8, 2},
    {literalLabel("{Unit Name}"), {}, "GLT:SubsidiaryUnit", BindType::String, 10},
    {literalLabel("{Amount}"), "CDsign*GLT:Amount", "GLT:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{Debit/Credit}"), {}, "GLT:CreditDebit", BindType::String, 1},
    {literalLabel("{Job is Active}"), {}, "JCH:Active", BindType::Byte, 1},
    {literalLabel("{Job is Closed}"), {}, "JCH:Closed", BindType::Byte, 1},
    {literalLabel("{Detailed Description}"), {}, "GLDescDetail", BindType::String, 50},
    {literalLabel("{Customer ID}"), {}, "GLT:CustomerID", BindType::ULong, 4},
    {literalLabel("{Employee ID}"), {}, "GLT:EmployeeID", BindType::ULong, 4},
    {literalLabel("{Vendor ID}"), {}, "GLT:VendorID", BindType::ULong, 4},
    {literalLabel("{Department}"), {}, "JCH:DepartmentID", BindType::String, 5},
    {literalLabel("{Customer Name}"), {}, "ARC:CustomerName", BindType::String, 50},
    {literalLabel("{Employee Name}"), {}, "PRE:FullName", BindType::String, 50},
    {literalLabel("{Vendor Name}"), {}, "APV:VendorName", BindType::String, 50},
    {literalLabel("{Vendor Phone}"), {}, "APV:Phone", BindType::String, 20},
    {FieldLabel{LabelForm::None}, {}, "CDsign", BindType::Short, 2},
    {literalLabel("{Billed}"), {}, "GLT:Billed", BindType::Byte, 1},
    {literalLabel("{AR Invoice Date}"), {}, "ARI:InvoiceDate", BindType::Date, 4},
    {literalLabel("{AR Invoice Number}"), {}, "ARI:InvoiceNo", BindType::String, 15},
    {literalLabel("{AR Invoice Pay Flag}"), {}, "ARI:PayStatusFlag", BindType::String, 1},
    {literalLabel("{AP Invoice Number}"), {}, "API:InvoiceNo", BindType::String, 30},
    {literalLabel("{PO Number}"), {}, "API:PurchaseOrderID", BindType::String, 15},
    {literalLabel("{Posting Date}"), {}, "GLT:PostingDate", BindType::Date, 4},
    {literalLabel("{Current Budget}"), {}, "JCC:CurrentBudget", BindType::Decimal, 8, 2},
    {literalLabel("{Current Quantity Budget}"), {}, "JCC:CurrentUnitBudget", BindType::Decimal, 8, 4},
    {literalLabel("{Original Budget}"), {}, "JCC:OriginalBudget", BindType::Decimal, 8, 2},
    {literalLabel("{Billing Unit Price}"), {}, "JCC:BillingUnitPrice", BindType::Decimal, 8, 4},
};
// The signed rows carry two forms of the value: the product, such as CDsign*GLT:Amount, and the
// plain field GLT:Amount. With a sign of -1 and an amount of 250.00 the product is -250.00. The
// products name CDsign themselves, so it has to be bound even when the user's expression has no
// braced name for it; its row has LabelForm::None, hence no label to search for. It is row 33,
// slot 64, and a row added or removed before it would move it. "{Vendor Name}" and "{Vendor
// Phone}" bind the APV fields, while the subcontractor's name, phone and email come from separate
// per-row variables.
inline constexpr BindRoutine kBindJobCostDetailListingVariables{"BindJobCostDetailListingVariables", kJobCostDetailEntries};
// clang-format on

inline constexpr const BindRoutine* kJobCostDetailListingRoutines[] = {&kBindJobHeaderVariables, &kBindJobCostDetailListingVariables};

}  // namespace kesm2::bind_catalogues
