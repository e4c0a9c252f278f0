// CreateStandardStatement: when the general-ledger options allow several financial statement designs for
// the first time and the company has no design of its own (every design is multi-company, or there is
// none), one design "Standard Financial Statement" carrying the company's 25 financial-overview line
// items; when it is not statement 1 and has no line items yet, statement 1's line items move to it.
// An existing design of the company's own is left as it is.
//
// It runs inside the caller's transaction (the options record is written in the same one) and says
// nothing while it holds the write lock: a read or write that failed is its status (the runtime's error
// text followed by " Autoincrementing GLStmt", " Inserting GLStmt" or " Saving GLGroup"; a refusal of the
// file manager's own is said by it as the transaction ends), and the caller rolls back, so that the
// design, its line items and the options record are written together or not at all, and says it then.
#pragma once
#include "platform/runtime/core/status.h"

namespace kesm2 {

rt::Status CreateStandardStatement();

}  // namespace kesm2
