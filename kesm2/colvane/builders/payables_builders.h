// What the payables builders add to the builder frame: the amounts paid to a vendor last and this calendar
// year. Their column maps and key choices are data of the report-type descriptors.
//
// Rules kept here:
// - A value the filter or a formula may name is computed for the current row before the filter is
//   evaluated: the amounts paid whenever a column, the filter or a formula names them (never read
//   otherwise; then 0).
// - The years are the calendar year of the clock's date and the one before it; a vendor without a history
//   row of the year (or a read error) has 0 for it.
#pragma once
#include "kesm2/colvane/builders/build_request.h"

namespace kesm2 {

extern const BuilderHooks kVendorListsHooks;

}  // namespace kesm2
