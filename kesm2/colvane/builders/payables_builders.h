// What the payables and purchasing builders add to the builder frame: the amounts paid to a vendor last
// and this calendar year, an invoice's job-cost line, a payment's co-payee name, the quantity ordered on a
// purchase order's lines, the costs of a line's item, and an item's stock and preferred vendor. Their
// column maps and key choices are data of the report-type descriptors.
//
// Rules kept here:
// - A value the filter or a formula may name is computed for the current row before the filter is
//   evaluated: the amounts paid whenever a column, the filter or a formula names them (never read
//   otherwise; then 0).
// - The years are the calendar year of the clock's date and the one before it; a vendor without a history
//   row of the year (or a read error) has 0 for it.
// - A purchase order's quantity is the sum of its lines' ordered quantities, kept to 2 places (half away
//   from zero) after each line, set before the filter; in the detail view once per order, before its lines
//   are read, and the same on each line's row.
// - A line without an item, or whose item is not on file, has the item's costs 0 (the item buffer
//   cleared), never those of an earlier line.
// - An invoice's job-cost line is the first, in key order, of its job and cost code (several cost types
//   may share them): each invoice is read once, its lines or payments once. None gives a blank line.
// - A payment's co-payee name is read through the vendor buffer, which then holds the invoice's vendor
//   again; a co-payee of 0 or not on file gives a blank name.
// - An item's stock and vendor rows are read by the key on its ID, as the key compares (case ignored),
//   never through a filter text. The stock is the sum of its location rows' quantities, kept to 2 places
//   (half away from zero) after each row, before the filter of every item. The preferred vendor is the
//   row of the lowest rank, the first in key order among equal ranks, with its vendor; none leaves both
//   buffers blank. It is read before the filter whenever a column, the filter or a formula names a vendor
//   value.
#pragma once
#include "kesm2/colvane/builders/build_request.h"

namespace kesm2 {

extern const BuilderHooks kVendorListsHooks;
extern const BuilderHooks kPostedInvoiceAnalysisHooks;
extern const BuilderHooks kPostedInvoiceDetailHooks;
extern const BuilderHooks kInvoicePaymentDetailHooks;
extern const BuilderHooks kItemListingHooks;
extern const BuilderHooks kPurchaseOrderListingHooks;
extern const BuilderHooks kPurchaseOrderDetailHooks;

}  // namespace kesm2
