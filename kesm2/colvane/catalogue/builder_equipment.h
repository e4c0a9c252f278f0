// Builder declarations of the equipment report types: where each builder's rows come from and which catalogue
// label is filled from which field, per-row variable or small formula over them.
#pragma once
#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/builders/ledger_description.h"
#include "kesm2/colvane/catalogue/table_join.h"
#include "kesm2/colvane/catalogue/user_defined_fields.h"

namespace kesm2::builder_decls {

// Cost Category Listing reads the category file directly, in category order; every column is text.
inline constexpr ColumnMapEntry kCostCategoryListingColumns[] = {
    {literalLabel("Cost Category"), ColumnSourceKind::Field, "EQD:CategoryID"},
    {literalLabel("Description"), ColumnSourceKind::Field, "EQD:Description"},
    {literalLabel("Expense Account"), ColumnSourceKind::Field, "EQD:DefaultExpenseControl"},
    {literalLabel("Contra Expense Account"), ColumnSourceKind::Field, "EQD:DefaultContraExpenseControl"},
    {literalLabel("Unit Name"), ColumnSourceKind::Field, "EQD:DefaultUnit"},
};

// Designated initializers must follow the order in which BuilderDecl declares its members, so a
// member added here has to be slotted in where the fuller declarations below place it. With no key
// choices listed, a filter has no other key to switch to and the category key sets the order in
// each case.
inline constexpr BuilderDecl kCostCategoryListing{
    .primaryFile = "EQCODE",
    .key = "EQD:KeyCategoryID",
    .recordId = "EQD:CategoryID",
    .columns = kCostCategoryListingColumns,
};

// Usage Log History reads the log with its unit joined; it has no record key (no drill-down).
inline constexpr ColumnMapEntry kUsageLogHistoryColumns[] = {
    {literalLabel("Equipment ID"), ColumnSourceKind::Field, "EQL:EquipmentID"},
    {literalLabel("Equipment Desc."), ColumnSourceKind::Field, "EQH:Description"},
    {literalLabel("Type"), ColumnSourceKind::Field, "EQL:Type"},
    {literalLabel("Date"), ColumnSourceKind::Field, "EQL:Date", ColumnValueKind::Number},
    {literalLabel("Units"), ColumnSourceKind::Field, "EQL:Units", ColumnValueKind::Number},
    {literalLabel("Charge Type"), ColumnSourceKind::Field, "EQL:ChargeType"},
    {literalLabel("Gross Amount"), ColumnSourceKind::Field, "EQL:GrossAmount", ColumnValueKind::Number},
    {literalLabel("Adjusted Amount"), ColumnSourceKind::Field, "EQL:AdjustedAmount", ColumnValueKind::Number},
    {literalLabel("Detail Type"), ColumnSourceKind::Field, "EQL:DetailType"},
    {literalLabel("GL Account"), ColumnSourceKind::Field, "EQL:GLAccount"},
    {literalLabel("Job ID"), ColumnSourceKind::Field, "EQL:JobID"},
    {literalLabel("Cost Code"), ColumnSourceKind::Field, "EQL:CostCode"},
    {literalLabel("Cost Category"), ColumnSourceKind::Field, "EQL:Category"},
    {literalLabel("Comments"), ColumnSourceKind::Field, "EQL:Comments"},
    {literalLabel("Employee ID"), ColumnSourceKind::Field, "EQL:EmployeeID", ColumnValueKind::Number},
    {literalLabel("Location"), ColumnSourceKind::Field, "EQL:Location"},
    {literalLabel("Journal Number"), ColumnSourceKind::Field, "EQL:JournalNumber", ColumnValueKind::Number},
};
// The 0 says the link starts from the primary file, so each log line finds its unit through the
// line's own equipment ID. Only the Equipment Desc. column depends on this join, because the
// Equipment ID column is read from the log itself.
inline constexpr JoinDecl kUsageLogHistoryJoins[] = {{"EQH:KeyEquipmentID", 0}};
// The third member is empty because the filter field already belongs to the log, the file that the
// key orders. The key is also the builder's default one, so a filter on the unit leaves the row
// order as it was.
inline constexpr KeyChoice kUsageLogHistoryKeys[] = {{"EQL:EQUIPMENTID", "EQL:KeyEquipmentID", {}}};
// Each column is a plain field of the log or of the joined unit, with no per-row variable or
// formula, so there is no reads list to keep in step with the columns.
inline constexpr BuilderDecl kUsageLogHistory{
    .primaryFile = "EQLOG",
    .recordSource = "EQLOGView",
    .key = "EQL:KeyEquipmentID",
    .joins = kUsageLogHistoryJoins,
    .keyChoices = kUsageLogHistoryKeys,
    .columns = kUsageLogHistoryColumns,
};

// Equipment Listing: each unit with its year's and its current period's usage totals.
inline constexpr ColumnMapEntry kEquipmentListingOwnColumns[] = {
    {literalLabel("Equipment ID"), ColumnSourceKind::Field, "EQH:EquipmentID"},
    {literalLabel("Equipment Description"), ColumnSourceKind::Field, "EQH:Description"},
    {literalLabel("Physical Description"), ColumnSourceKind::Field, "EQH:PhysicalDescription"},
    {literalLabel("Class Code"), ColumnSourceKind::Field, "EQH:ClassCode"},
    {literalLabel("Year"), ColumnSourceKind::Field, "EQH:Year", ColumnValueKind::Number},
    {literalLabel("Make"), ColumnSourceKind::Field, "EQH:Make"},
    {literalLabel("Model"), ColumnSourceKind::Field, "EQH:Model"},
    {literalLabel("License Plate"), ColumnSourceKind::Field, "EQH:VehicleLicense"},
    {literalLabel("License Code"), ColumnSourceKind::Field, "EQH:LicenseCode"},
    {literalLabel("Vehicle ID (VIN)"), ColumnSourceKind::Field, "EQH:VIN"},
    {literalLabel("Active"), ColumnSourceKind::Field, "EQH:Active"},
    {literalLabel("Purchase Date"), ColumnSourceKind::Field, "EQH:PurchaseDate", ColumnValueKind::Number},
    {literalLabel("Purchase Value"), ColumnSourceKind::Field, "EQH:PurchaseValue", ColumnValueKind::Number},
    {literalLabel("Salvage Value"), ColumnSourceKind::Field, "EQH:SalvageValue", ColumnValueKind::Number},
    {literalLabel("Date Sold"), ColumnSourceKind::Field, "EQH:SaleDate", ColumnValueKind::Number},
    {literalLabel("Sale Value"), ColumnSourceKind::Field, "EQH:SaleValue", ColumnValueKind::Number},
    {literalLabel("Usage Unit"), ColumnSourceKind::Field, "EQH:UsageUnit"},
    {literalLabel("Internal Billing Rate"), ColumnSourceKind::Field, "EQH:InternalBillingRate", ColumnValueKind::Number},
    {literalLabel("Rental Billing Rate"), ColumnSourceKind::Field, "EQH:RentalBillingRate", ColumnValueKind::Number},
    {literalLabel("Cumulative Units"), ColumnSourceKind::Field, "EQH:CumulativeUnits", ColumnValueKind::Number},
    {literalLabel("YTD Units"), ColumnSourceKind::Field, "EQP:Units", ColumnValueKind::Number},
    {literalLabel("MTD Units"), ColumnSourceKind::Field, "EQPM:Units", ColumnValueKind::Number},
    {literalLabel("Cumulative Internal Units"), ColumnSourceKind::Field, "EQH:CumulativeInternalUnits", ColumnValueKind::Number},
    {literalLabel("YTD Internal Units"), ColumnSourceKind::Field, "EQP:InternalUnits", ColumnValueKind::Number},
    {literalLabel("MTD Internal Units"), ColumnSourceKind::Field, "EQPM:InternalUnits", ColumnValueKind::Number},
    {literalLabel("Cumulative Internal Income"), ColumnSourceKind::Field, "EQH:CumulativeInternalIncome", ColumnValueKind::Number},
    {literalLabel("YTD Internal Income"), ColumnSourceKind::Field, "EQP:InternalIncome", ColumnValueKind::Number},
    {literalLabel("MTD Internal Income"), ColumnSourceKind::Field, "EQPM:InternalIncome", ColumnValueKind::Number},
    {literalLabel("Cumulative Rental Units"), ColumnSourceKind::Field, "EQH:CumulativeRentalUnits", ColumnValueKind::Number},
    {literalLabel("YTD Rental Units"), ColumnSourceKind::Field, "EQP:RentalUnits", ColumnValueKind::Number},
    {literalLabel("MTD Rental Units"), ColumnSourceKind::Field, "EQPM:RentalUnits", ColumnValueKind::Number},
    {literalLabel("Cumulative Rental Income"), ColumnSourceKind::Field, "EQH:CumulativeRentalIncome", ColumnValueKind::Number},
    {literalLabel("YTD Rental Income"), ColumnSourceKind::Field, "EQP:RentalIncome", ColumnValueKind::Number},
    {literalLabel("MTD Rental Income"), ColumnSourceKind::Field, "EQPM:RentalIncome", ColumnValueKind::Number},
};
// The user-defined fields are taken with the EQH prefix, the same prefix as the unit's own
// columns, so they describe the unit and need no join while the unit file is the primary one.
inline constexpr auto kEquipmentListingColumns = joinTables(kEquipmentListingOwnColumns, UserDefinedFields<"EQH">::columns);
// Shared by Equipment Listing and Equipment Detail Reports, which both walk the unit file by this
// key. The empty third member holds only for builders whose primary file is EQHEADER; the analysis
// builder walks EQCOST and so needs its own table.
inline constexpr KeyChoice kEquipmentUnitKeys[] = {{"EQH:EQUIPMENTID", "EQH:KeyEquipmentID", {}}};
// What the equipment views' logic reads: the fiscal year, the unit's ledger lines and their categories,
// and the unit's period records.
inline constexpr std::string_view kEquipmentReads[] = {
    "EQC:CostCategory", "EQC:EquipmentID", "EQC:RecordID", "EQD:CategoryID", "EQH:EquipmentID", "EQP:EquipmentID",
    "EQP:Year", "EQPC:CostCategory", "EQPC:EquipmentID", "EQPC:Year", "EQPCM:CostCategory", "EQPCM:EquipmentID",
    "EQPCM:Period", "EQPCM:Year", "EQPM:EquipmentID", "EQPM:Period", "EQPM:Year", "GLF:EndDate", "GLF:FiscalPeriod",
    "GLT:CostCategory", "GLT:CreditDebit", "GLT:EquipmentID", "GLT:Amount"};
// The YTD and MTD columns come from EQP and EQPM, yet no join is declared for them: the view's
// logic finds those records, using the year and period fields named in the reads. Those fields
// have no column here, so dropping them from the reads because no column shows them would take
// away what the lookup depends on. The reads list is shared by the equipment builders, which is
// why it also names category and ledger fields that this listing does not print.
inline constexpr BuilderDecl kEquipmentListing{
    .primaryFile = "EQHEADER",
    .recordSource = "EQHEADERView",
    .key = "EQH:KeyEquipmentID",
    .recordId = "EQH:EquipmentID",
    .keyChoices = kEquipmentUnitKeys,
    .columns = kEquipmentListingColumns,
    .reads = kEquipmentReads,
};

// Equipment Detail Reports: the ledger rows charged to each unit, signed by their side.
inline constexpr ColumnMapEntry kEquipmentDetailReportsOwnColumns[] = {
    {literalLabel("Equipment ID"), ColumnSourceKind::Field, "EQH:EquipmentID"},
    {literalLabel("Equipment Description"), ColumnSourceKind::Field, "EQH:Description"},
    {literalLabel("License Plate"), ColumnSourceKind::Field, "EQH:VehicleLicense"},
    {literalLabel("Active"), ColumnSourceKind::Field, "EQH:Active"},
    {literalLabel("Cost Category"), ColumnSourceKind::Field, "EQC:CostCategory"},
    {literalLabel("Cost Category Description"), ColumnSourceKind::Field, "EQD:Description"},
    {literalLabel("Transaction Date"), ColumnSourceKind::Field, "GLT:TransDate", ColumnValueKind::Number},
    {literalLabel("Fiscal Period"), ColumnSourceKind::Field, "GLT:FiscalPeriod", ColumnValueKind::Number},
    {literalLabel("Fiscal Period Label"), ColumnSourceKind::Field, "GLT:FiscalPeriodLabel"},
    {literalLabel("Journal ID"), ColumnSourceKind::Field, "GLT:JournalID"},
    {literalLabel("Journal Number"), ColumnSourceKind::Field, "GLT:JournalNo", ColumnValueKind::Number},
    {literalLabel("Line Number"), ColumnSourceKind::Field, "GLT:LineNo", ColumnValueKind::Number},
    {literalLabel("Description"), ColumnSourceKind::Field, "GLT:Description"},
    {literalLabel("Quantity"), ColumnSourceKind::Computed, "CDsign*GLT:SubsidiaryQuantity", ColumnValueKind::Number},
    {literalLabel("Unit Name"), ColumnSourceKind::Field, "GLT:SubsidiaryUnit"},
    {literalLabel("Amount"), ColumnSourceKind::Computed, "CDsign*GLT:Amount", ColumnValueKind::Number},
    {literalLabel("Debit/Credit"), ColumnSourceKind::Field, "GLT:CreditDebit"},
    {literalLabel("Detailed Description"), ColumnSourceKind::RowVariable, "GLDescDetail"},
};
// The user-defined fields belong to the unit while a row is a ledger line, so their values repeat
// on each line of the same unit. Quantity and Amount are products with CDsign: a line with amount
// 250 shows -250 when CDsign is -1 and 250 when it is 1. Debit/Credit still shows the stored side.
inline constexpr auto kEquipmentDetailReportsColumns = joinTables(kEquipmentDetailReportsOwnColumns, UserDefinedFields<"EQH">::columns);
// With the detailed description: what it reads, and the employee's executive flag for the payroll rights.
inline constexpr std::string_view kEquipmentDetailOwnReads[] = {"PRE:Executive"};
// joinTables is given two tables at a time, so three lists take a nested call. The shared
// equipment list contributes 23 names and the executive flag one, with the ledger description's
// sources between them. A field that only the detailed description needs belongs in that middle
// list, not in the shared equipment one.
inline constexpr auto kEquipmentDetailReads =
    joinTables(joinTables(kEquipmentReads, kGLSourceDescriptionReads), kEquipmentDetailOwnReads);
// The builder walks units, but a row stands for one ledger line, so the record ID comes from GLT
// and not from the primary file. The unit's ID would be the same on each of its lines and could
// not tell them apart. The ledger, category and cost fields have no declared join; they are
// supplied by the view's logic from the fields in the reads.
inline constexpr BuilderDecl kEquipmentDetailReports{
    .primaryFile = "EQHEADER",
    .recordSource = "EQHEADERView",
    .key = "EQH:KeyEquipmentID",
    .recordId = "GLT:RecordID",
    .keyChoices = kEquipmentUnitKeys,
    .columns = kEquipmentDetailReportsColumns,
    .reads = kEquipmentDetailReads,
};

// Equipment Analysis Reports: each unit's usage and cost in one category, with the year's and the
// period's figures. A filter on the unit reads the cost file by its own unit key.
inline constexpr ColumnMapEntry kEquipmentAnalysisReportsOwnColumns[] = {
    {literalLabel("Equipment ID"), ColumnSourceKind::Field, "EQH:EquipmentID"},
    {literalLabel("Equipment Description"), ColumnSourceKind::Field, "EQH:Description"},
    {literalLabel("License Plate"), ColumnSourceKind::Field, "EQH:VehicleLicense"},
    {literalLabel("Active"), ColumnSourceKind::Field, "EQH:Active"},
    {literalLabel("Cost Category"), ColumnSourceKind::Field, "EQC:CostCategory"},
    {literalLabel("Cost Category Description"), ColumnSourceKind::Field, "EQD:Description"},
    {literalLabel("Unit Name"), ColumnSourceKind::Field, "EQC:UnitName"},
    {literalLabel("Cumulative Units"), ColumnSourceKind::Field, "EQC:CumulativeUnitUsed", ColumnValueKind::Number},
    {literalLabel("YTD Units"), ColumnSourceKind::Field, "EQPC:Units", ColumnValueKind::Number},
    {literalLabel("MTD Units"), ColumnSourceKind::Field, "EQPCM:Units", ColumnValueKind::Number},
    {literalLabel("Cumulative Amount"), ColumnSourceKind::Field, "EQC:CumulativeAmount", ColumnValueKind::Number},
    {literalLabel("YTD Amount"), ColumnSourceKind::Field, "EQPC:Amount", ColumnValueKind::Number},
    {literalLabel("MTD Amount"), ColumnSourceKind::Field, "EQPCM:Amount", ColumnValueKind::Number},
};
// Here the EQH fields come from a joined file, not the primary one. A unit with four cost
// categories gives four rows, and its user-defined values repeat on all four.
inline constexpr auto kEquipmentAnalysisReportsColumns = joinTables(kEquipmentAnalysisReportsOwnColumns, UserDefinedFields<"EQH">::columns);
// This join fills the unit's ID, description, plate, active flag and user-defined fields. The
// category description and the YTD and MTD figures are not covered by it; their EQD, EQPC and
// EQPCM records are found by the view's logic.
inline constexpr JoinDecl kEquipmentAnalysisReportsJoins[] = {{"EQH:KeyEquipmentID", 0}};
// The first entry translates between files: the filter names the unit file's field, the key
// belongs to the cost file, and the third member names the cost file's field that carries the same
// ID. The second entry filters on the cost file's own field, so it needs no translation.
inline constexpr KeyChoice kEquipmentAnalysisReportsKeys[] = {
    {"EQH:EQUIPMENTID", "EQC:KeyEquipmentID", "EQC:EQUIPMENTID"},
    {"EQC:COSTCATEGORY", "EQC:KeyCostCategory", {}},
};
// Without a filter on the unit or the category the rows come in record ID order, not grouped by
// unit as in the two unit-based reports. A filter on either field switches to that field's key,
// and the order of the rows changes with it.
inline constexpr BuilderDecl kEquipmentAnalysisReports{
    .primaryFile = "EQCOST",
    .recordSource = "EQCOSTView",
    .key = "EQC:KeyRecordID",
    .recordId = "EQC:RecordID",
    .joins = kEquipmentAnalysisReportsJoins,
    .keyChoices = kEquipmentAnalysisReportsKeys,
    .columns = kEquipmentAnalysisReportsColumns,
    .reads = kEquipmentReads,
};

}  // namespace kesm2::builder_decls
