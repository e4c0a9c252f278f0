// The sample company's payables, purchasing and inventory rows: what the payables invoice, purchase-order
// and item report views read.
#pragma once

namespace kesdata {

// Writes the stock items with their locations and vendors, the purchase orders with their lines, and two payables invoices with their
// distribution lines and payments. Runs inside the sample's transaction after the vendors, jobs and
// job-cost lines are written; throws CompanyError when a row cannot be written.
void writePayablesSample();

}  // namespace kesdata
