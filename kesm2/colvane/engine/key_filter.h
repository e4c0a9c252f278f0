// The key clause of the key choice (key_choice.h), in the view's working texts: KeyFilter is the part of
// the filter that tests the key field and nothing else, as the build's read plan (read_plan.h) took it
// from the filter's conjuncts, and is compared exactly as the full filter compares it. So the record
// source never drops a row that the full filter accepts: a filter with OR or XOR at its top level, a key
// field inside a wider test, or text that does not parse gives no clause, and the key order is read whole.
#pragma once
#include "kesm2/colvane/engine/view_context.h"

namespace kesm2 {

// KeyFilter := the conjuncts of WorkingFilter that read only KeyFieldName, joined by " AND "; blank when
// there are none (or the filter does not parse). The build's read plan, made for WorkingFilter, records
// them as the key clause.
void ExtractKeyFieldFilter(ViewContext& ctx);

// Every name KeyRenameFrom in KeyFilter (a whole name, outside quoted texts, in any case) becomes
// KeyRenameTo.
void RenameFieldInKeyFilter(ViewContext& ctx);

}  // namespace kesm2
