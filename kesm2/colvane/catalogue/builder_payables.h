// Builder declarations of the payables report types (Vendor Lists): where each builder's rows come from,
// the key fields a filter may choose and which catalogue label is filled from which field or per-row
// variable.
#pragma once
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

inline constexpr KeyChoice kVendorKeys[] = {
    {"APV:VENDORID", "APV:KeyVendorID", {}},
    {"APV:VENDORNAME", "APV:KeyVendorName", {}},
};
inline constexpr BuilderDecl kVendorLists{
    .primaryFile = "APVENDOR",
    .recordSource = "APVENDORView",
    .key = "APV:KeyVendorID",
    .recordId = "APV:VendorID",
    .keyChoices = kVendorKeys,
    .columns = kVendorListsColumns,
    .fallbackName = "APV:VendorID",
};

}  // namespace kesm2::builder_decls
