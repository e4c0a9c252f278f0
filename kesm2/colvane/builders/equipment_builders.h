// What the equipment builders add to the builder frame: their record sources and the lookups each row
// needs (the unit's year and period totals, the cost row's category and totals, the ledger rows of each
// unit with their sign). Their column maps and key choices are data of the report-type descriptors.
//
// Rules kept here:
// - The fiscal year and period are those of the current fiscal period (CURRENTFISCALPERIOD), read once
//   per build from GLFISCAL: the year of the period's end date. Without that row the year is 0, and no
//   totals row matches.
// - A missing totals row gives zeros in its columns; the row is still listed.
// - A cost row whose category has no EQCODE row is left out; so is a ledger row without its EQCOST or
//   EQCODE row.
// - A unit's ledger rows are those whose equipment ID equals the unit's (trailing blanks ignored).
#pragma once
#include "kesm2/colvane/builders/build_request.h"

namespace kesm2 {

extern const BuilderHooks kEquipmentListingHooks;
extern const BuilderHooks kEquipmentAnalysisHooks;
extern const BuilderHooks kEquipmentDetailHooks;

}  // namespace kesm2
