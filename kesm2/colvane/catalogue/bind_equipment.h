// Bind catalogues of the equipment report types: the braced display names a filter or formula of such a
// view may use, the text each becomes and the field or per-row variable it binds. The routines run in
// the order of each report type's list below; slots count on from one routine to the next.
#pragma once
#include "kesm2/colvane/catalogue/bind_catalogue.h"
#include "kesm2/colvane/catalogue/user_defined_fields.h"

namespace kesm2::bind_catalogues {

// Holds the tables that let a filter or formula on equipment data name its fields by display name.
// An entry pairs a braced name with the text that replaces it and the field or variable to bind;
// entries are grouped into routines, and the pointer lists at the end chain the routines of a
// report type. No slot number is stored: a slot is the entry's position counted through such a
// list. Inserting, removing or reordering an entry therefore moves the slots after it in every
// report type that runs the routine.
inline constexpr auto kEquipmentUserDefinedEntries = UserDefinedFields<"EQH">::binds;
// Three report types run this routine, each as its last, so its first slot depends on what ran
// before: 4 + 2 + 8 entries put it at 15 in the analysis reports, 4 + 2 + 14 at 21 in the detail
// reports and 4 + 30 at 35 in the listing. Code that needs a slot of these fields has to count it
// for the report type at hand.
inline constexpr BindRoutine kBindEquipmentUserDefinedVariables{"BindEquipmentUserDefinedVariables",
                                                                 kEquipmentUserDefinedEntries};

// Views 21, 22, 23: slots 1-4.
inline constexpr BindEntry kEquipmentHeaderEntries[] = {
    {literalLabel("{Equipment ID}"), {}, "EQH:EquipmentID", BindType::String, 10},
    {literalLabel("{Equipment Description}"), {}, "EQH:Description", BindType::String, 40},
    {literalLabel("{Physical Description}"), {}, "EQH:PhysicalDescription", BindType::String, 100},
    {literalLabel("{Active}"), {}, "EQH:Active", BindType::Byte, 1},
};
// This routine comes first in three lists, which is why its slots are the same in all of them; a
// fifth entry would push every later slot of the three up by one. Its replacements are blank, so a
// name becomes the bound name itself: "{Active} = 1" turns into "EQH:Active = 1".
inline constexpr BindRoutine kBindEquipmentHeaderVariables{"BindEquipmentHeaderVariables", kEquipmentHeaderEntries};

// Views 21, 22: slots 5-6.
inline constexpr BindEntry kEquipmentCostCategoryEntries[] = {
    {literalLabel("{Cost Category}"), {}, "EQC:CostCategory", BindType::String, 10},
    {literalLabel("{Cost Category Description}"), {}, "EQD:Description", BindType::String, 30},
};
// The two names draw on different records, the category on EQC and its description on EQD, so a
// row needs both in their buffers for an expression that uses both.
inline constexpr BindRoutine kBindEquipmentCostCategoryVariables{"BindEquipmentCostCategoryVariables",
                                                                  kEquipmentCostCategoryEntries};

// View 21: slots 7-14, then the user-defined fields 15-29.
inline constexpr BindEntry kEquipmentAnalysisReportsEntries[] = {
    {literalLabel("{Unit Name}"), {}, "EQC:UnitName", BindType::String, 5},
    {literalLabel("{Cumulative Units}"), {}, "EQC:CumulativeUnitUsed", BindType::Decimal, 8, 2},
    {literalLabel("{YTD Units}"), {}, "EQPC:Units", BindType::Decimal, 8, 2},
    {literalLabel("{MTD Units}"), {}, "EQPCM:Units", BindType::Decimal, 8, 2},
    {literalLabel("{Cumulative Amount}"), {}, "EQC:CumulativeAmount", BindType::Decimal, 8, 2},
    {literalLabel("{YTD Amount}"), {}, "EQPC:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{MTD Amount}"), {}, "EQPCM:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{License Plate}"), {}, "EQH:VehicleLicense", BindType::String, 10},
};
// Cumulative, year and month figures differ by file prefix: EQC, EQPC and EQPCM. The year and
// month entries even share their field names, and all six amounts and units have the same type,
// size and places, so a mixed-up prefix would give figures of the wrong period with no type
// mismatch to reveal it.
inline constexpr BindRoutine kBindEquipmentAnalysisReportsVariables{"BindEquipmentAnalysisReportsVariables",
                                                                     kEquipmentAnalysisReportsEntries};

// View 22: slots 7-20 (19 is the ledger sign, bound without a search), then the user-defined fields 21-35.
inline constexpr BindEntry kEquipmentDetailReportsEntries[] = {
    {literalLabel("{Transaction Date}"), {}, "GLT:TransDate", BindType::Date, 4},
    {literalLabel("{Fiscal Period}"), {}, "GLT:FiscalPeriod", BindType::Decimal, 2},
    {literalLabel("{Fiscal Period Label}"), {}, "GLT:FiscalPeriodLabel", BindType::String, 5},
    {literalLabel("{Journal ID}"), {}, "GLT:JournalID", BindType::String, 3},
    {literalLabel("{Journal Number}"), {}, "GLT:JournalNo", BindType::Decimal, 4},
    {literalLabel("{Line Number}"), {}, "GLT:LineNo", BindType::Decimal, 3},
    {literalLabel("{Description}"), {}, "GLT:Description", BindType::String, 60},
    {literalLabel("{Quantity}"), "CDsign*GLT:SubsidiaryQuantity", "GLT:SubsidiaryQuantity", BindType::Decimal, 8, 2},
    {literalLabel("{Unit Name}"), {}, "GLT:SubsidiaryUnit", BindType::String, 10},
    {literalLabel("{Amount}"), "CDsign*GLT:Amount", "GLT:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{Debit/Credit}"), {}, "GLT:CreditDebit", BindType::String, 1},
    {literalLabel("{Detailed Description}"), {}, "GLDescDetail", BindType::String, 50},
    {FieldLabel{LabelForm::None}, {}, "CDsign", BindType::Short, 2},
    {literalLabel("{License Plate}"), {}, "EQH:VehicleLicense", BindType::String, 10},
};
// Quantity and amount are replaced by a product, not by the bound name alone: "{Amount} > 100"
// becomes "CDsign*GLT:Amount > 100", so with an amount of 250 and a CDsign of -1 the test compares
// -250 and fails. The expression then holds two names, which is why CDsign has an entry of its
// own; without it the replaced text would use a variable that nothing here binds.
inline constexpr BindRoutine kBindEquipmentDetailReportsVariables{"BindEquipmentDetailReportsVariables",
                                                                   kEquipmentDetailReportsEntries};

// View 23: slots 5-34, then the user-defined fields 35-49.
inline constexpr BindEntry kEquipmentListingEntries[] = {
    {literalLabel("{Class Code}"), {}, "EQH:ClassCode", BindType::String, 30},
    {literalLabel("{Year}"), {}, "EQH:Year", BindType::UShort, 2},
    {literalLabel("{Make}"), {}, "EQH:Make", BindType::String, 20},
    {literalLabel("{Model}"), {}, "EQH:Model", BindType::String, 20},
    {literalLabel("{License Code}"), {}, "EQH:LicenseCode", BindType::String, 5},
    {literalLabel("{Vehicle ID (VIN)}"), {}, "EQH:VIN", BindType::String, 30},
    {literalLabel("{Purchase Date}"), {}, "EQH:PurchaseDate", BindType::Date, 4},
    {literalLabel("{Purchase Value}"), {}, "EQH:PurchaseValue", BindType::Decimal, 8, 2},
    {literalLabel("{Salvage Value}"), {}, "EQH:SalvageValue", BindType::Decimal, 8, 2},
    {literalLabel("{Date Sold}"), {}, "EQH:SaleDate", BindType::Date, 4},
    {literalLabel("{Sale Value}"), {}, "EQH:SaleValue", BindType::Decimal, 8, 2},
    {literalLabel("{Usage Unit}"), {}, "EQH:UsageUnit", BindType::String, 5},
    {literalLabel("{Internal Billing Rate}"), {}, "EQH:InternalBillingRate", BindType::Decimal, 8, 2},
    {literalLabel("{Rental Billing Rate}"), {}, "EQH:RentalBillingRate", BindType::Decimal, 8, 2},
    {literalLabel("{Cumulative Units}"), {}, "EQH:CumulativeUnits", BindType::Decimal, 8, 2},
    {literalLabel("{YTD Units}"), {}, "EQP:Units", BindType::Decimal, 8, 2},
    {literalLabel("{MTD Units}"), {}, "EQPM:Units", BindType::Decimal, 8, 2},
    {literalLabel("{Cumulative Internal Units}"), {}, "EQH:CumulativeInternalUnits", BindType::Decimal, 8, 2},
    {literalLabel("{YTD Internal Units}"), {}, "EQP:InternalUnits", BindType::Decimal, 8, 2},
    {literalLabel("{MTD Internal Units}"), {}, "EQPM:InternalUnits", BindType::Decimal, 8, 2},
    {literalLabel("{Cumulative Internal Income}"), {}, "EQH:CumulativeInternalIncome", BindType::Decimal, 8, 2},
    {literalLabel("{YTD Internal Income}"), {}, "EQP:InternalIncome", BindType::Decimal, 8, 2},
    {literalLabel("{MTD Internal Income}"), {}, "EQPM:InternalIncome", BindType::Decimal, 8, 2},
    {literalLabel("{Cumulative Rental Units}"), {}, "EQH:CumulativeRentalUnits", BindType::Decimal, 8, 2},
    {literalLabel("{YTD Rental Units}"), {}, "EQP:RentalUnits", BindType::Decimal, 8, 2},
    {literalLabel("{MTD Rental Units}"), {}, "EQPM:RentalUnits", BindType::Decimal, 8, 2},
    {literalLabel("{Cumulative Rental Income}"), {}, "EQH:CumulativeRentalIncome", BindType::Decimal, 8, 2},
    {literalLabel("{YTD Rental Income}"), {}, "EQP:RentalIncome", BindType::Decimal, 8, 2},
    {literalLabel("{MTD Rental Income}"), {}, "EQPM:RentalIncome", BindType::Decimal, 8, 2},
    {literalLabel("{License Plate}"), {}, "EQH:VehicleLicense", BindType::String, 10},
};
// Some display names also occur in the analysis reports with another field behind them: "{YTD
// Units}" is EQP:Units here and EQPC:Units there. This works because no report type's list holds
// both routines; putting them in one list would give the name two entries.
inline constexpr BindRoutine kBindEquipmentListingVariables{"BindEquipmentListingVariables", kEquipmentListingEntries};

// Slots 1-5, as this is the only routine of its report type. "{Description}" means the category's
// text here, but the transaction's (GLT:Description) in the detail reports.
inline constexpr BindEntry kCostCategoryListingEntries[] = {
    {literalLabel("{Cost Category}"), {}, "EQD:CategoryID", BindType::String, 10},
    {literalLabel("{Description}"), {}, "EQD:Description", BindType::String, 30},
    {literalLabel("{Expense Account}"), {}, "EQD:DefaultExpenseControl", BindType::String, 12},
    {literalLabel("{Contra Expense Account}"), {}, "EQD:DefaultContraExpenseControl", BindType::String, 12},
    {literalLabel("{Unit Name}"), {}, "EQD:DefaultUnit", BindType::String, 5},
};
// The span takes its length from the array, so an added entry is picked up without a count to
// update.
inline constexpr BindRoutine kBindCostCategoryListingVariables{"BindCostCategoryListingVariables",
                                                                kCostCategoryListingEntries};

// Slots 1-17. All the fields are of EQL but the equipment's description, which is of EQH. Its
// display name is "{Equipment Desc.}", with the full stop, unlike the "{Equipment Description}" of
// the header routine, and the two spellings are not interchangeable.
inline constexpr BindEntry kUsageLogHistoryEntries[] = {
    {literalLabel("{Equipment ID}"), {}, "EQL:EquipmentID", BindType::String, 10},
    {literalLabel("{Equipment Desc.}"), {}, "EQH:Description", BindType::String, 40},
    {literalLabel("{Type}"), {}, "EQL:Type", BindType::String, 1},
    {literalLabel("{Date}"), {}, "EQL:Date", BindType::Date, 4},
    {literalLabel("{Units}"), {}, "EQL:Units", BindType::Decimal, 8, 2},
    {literalLabel("{Charge Type}"), {}, "EQL:ChargeType", BindType::String, 1},
    {literalLabel("{Gross Amount}"), {}, "EQL:GrossAmount", BindType::Decimal, 8, 2},
    {literalLabel("{Adjusted Amount}"), {}, "EQL:AdjustedAmount", BindType::Decimal, 8, 2},
    {literalLabel("{Detail Type}"), {}, "EQL:DetailType", BindType::String, 11},
    {literalLabel("{GL Account}"), {}, "EQL:GLAccount", BindType::String, 12},
    {literalLabel("{Job ID}"), {}, "EQL:JobID", BindType::String, 10},
    {literalLabel("{Cost Code}"), {}, "EQL:CostCode", BindType::String, 14},
    {literalLabel("{Cost Category}"), {}, "EQL:Category", BindType::String, 10},
    {literalLabel("{Comments}"), {}, "EQL:Comments", BindType::String, 20},
    {literalLabel("{Employee ID}"), {}, "EQL:EmployeeID", BindType::UShort, 2},
    {literalLabel("{Location}"), {}, "EQL:Location", BindType::String, 5},
    {literalLabel("{Journal Number}"), {}, "EQL:JournalNumber", BindType::Decimal, 4},
};
// Neither the header routine nor the user-defined fields run with this one, so names such as
// "{License Plate}" have no entry for the usage log.
inline constexpr BindRoutine kBindUsageLogHistoryVariables{"BindUsageLogHistoryVariables", kUsageLogHistoryEntries};

// The routines of each report type, in run order.
inline constexpr const BindRoutine* kEquipmentAnalysisReportsRoutines[] = {
    &kBindEquipmentHeaderVariables, &kBindEquipmentCostCategoryVariables, &kBindEquipmentAnalysisReportsVariables,
    &kBindEquipmentUserDefinedVariables};
// The lists point to the routines rather than copy them, so a change to a shared routine reaches
// each report type that lists it. Here the third routine starts at slot 7, after 4 + 2 entries.
inline constexpr const BindRoutine* kEquipmentDetailReportsRoutines[] = {
    &kBindEquipmentHeaderVariables, &kBindEquipmentCostCategoryVariables, &kBindEquipmentDetailReportsVariables,
    &kBindEquipmentUserDefinedVariables};
// The cost category routine is left out, so the listing's own entries start at slot 5. Adding it
// in second place would move them to 7 and the user-defined fields from 35 to 37.
inline constexpr const BindRoutine* kEquipmentListingRoutines[] = {
    &kBindEquipmentHeaderVariables, &kBindEquipmentListingVariables, &kBindEquipmentUserDefinedVariables};
// A list even for a single routine, so that every report type has the same shape.
inline constexpr const BindRoutine* kCostCategoryListingRoutines[] = {&kBindCostCategoryListingVariables};
inline constexpr const BindRoutine* kUsageLogHistoryRoutines[] = {&kBindUsageLogHistoryVariables};

}  // namespace kesm2::bind_catalogues
