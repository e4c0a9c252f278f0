// Builder specs of the equipment report types: where each builder's rows come from and which catalogue
// label is filled from which field. Every column of these maps is a field of a record buffer.
#pragma once
#include "kesm2/colvane/catalogue/builder_spec.h"

namespace kesm2::builder_specs {

// Cost Category Listing reads the category file directly, in category order; every column is text.
inline constexpr ColumnMapEntry kCostCategoryListingColumns[] = {
    {literalLabel("Cost Category"), ColumnSourceKind::Field, "EQD:CategoryID"},
    {literalLabel("Description"), ColumnSourceKind::Field, "EQD:Description"},
    {literalLabel("Expense Account"), ColumnSourceKind::Field, "EQD:DefaultExpenseControl"},
    {literalLabel("Contra Expense Account"), ColumnSourceKind::Field, "EQD:DefaultContraExpenseControl"},
    {literalLabel("Unit Name"), ColumnSourceKind::Field, "EQD:DefaultUnit"},
};

inline constexpr BuilderSpec kCostCategoryListing{
    .primaryFile = "EQCODE",
    .key = "EQD:KeyCategoryID",
    .recordId = "EQD:CategoryID",
    .columns = kCostCategoryListingColumns,
};

}  // namespace kesm2::builder_specs
