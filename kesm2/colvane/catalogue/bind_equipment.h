// Bind catalogues of the equipment report types: the braced display names a filter or formula of such a
// view may use, and the record field each stands for.
#pragma once
#include "kesm2/colvane/catalogue/bind_catalogue.h"

namespace kesm2::bind_catalogues {

inline constexpr BindEntry kCostCategoryListingEntries[] = {
    {literalLabel("{Cost Category}"), {}, "EQD:CategoryID", BindType::String, 10},
    {literalLabel("{Description}"), {}, "EQD:Description", BindType::String, 30},
    {literalLabel("{Expense Account}"), {}, "EQD:DefaultExpenseControl", BindType::String, 12},
    {literalLabel("{Contra Expense Account}"), {}, "EQD:DefaultContraExpenseControl", BindType::String, 12},
    {literalLabel("{Unit Name}"), {}, "EQD:DefaultUnit", BindType::String, 5},
};
inline constexpr BindRoutine kBindCostCategoryListingVariables{"BindCostCategoryListingVariables",
                                                                kCostCategoryListingEntries};
inline constexpr const BindRoutine* kCostCategoryListingRoutines[] = {&kBindCostCategoryListingVariables};

}  // namespace kesm2::bind_catalogues
