// View Highlighted Record (and the double click on a row): the record a result row was built from,
// opened in the window of the module that owns it. The row's DQRecordID is turned back into the key of
// the report type's main file by one table; the record is read and the module's procedure called with it
// current in the file's buffer and the request (2 change, 6 view) in GLOBALREQUEST. For a user who may
// run the view (the right of its report type) the record is opened from the view that lists it: a payroll
// setup table's record opens to view without the payroll setup right (platform/kesdata/record_rights.h).
// REPORTFILTER holds the report type again afterwards, whatever happened.
#pragma once
#include <cstddef>
#include <string_view>

#include <string>

#include "kesm2/colvane/catalogue/drill_downs.h"
#include "kesm2/colvane/engine/view_context.h"
#include "platform/runtime/core/decimal.h"

namespace kesm2 {

// The highlighted row of the result list.
void drillDown(ViewContext& ctx);
// DataQueue row `row` (1-based; 0 or beyond the rows does nothing) of a view of the report type named
// in REPORTFILTER.
void drillDownRow(std::size_t row);

// The value a key field takes from a row's key text ("1045 3 DUES"): text as it goes into the field, a
// number as its digits (the leading number of its piece; 0 when the piece starts with none).
std::string keyPartValue(const KeyPart& part, std::string_view keyText, const rt::Decimal& earningsYear);

// The fiscal period a Trial Balance filter asks for ({Fiscal Period} = 7), or `current` when the filter
// has no such condition.
rt::Decimal filterFiscalPeriod(std::string_view filter, unsigned long current);

}  // namespace kesm2
