// The sample company's receivables and distribution rows: what the receivables, sales-order, quote,
// contact, note and post-log report views read.
#pragma once

namespace kesdata {

// Gives the sample's customers their details and user-defined captions, and writes ship-to addresses,
// invoices with their lines, receipts, sales orders and quotes with their lines, contacts with their
// activities, notes of every owner kind and post-log entries. Runs inside the sample's transaction after
// the customers and jobs are written; throws CompanyError when a row cannot be written.
void writeReceivablesSample();

}  // namespace kesdata
