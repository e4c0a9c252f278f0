// The key clause and the rename.
#include "kesm2/colvane/engine/key_filter.h"

#include <cassert>

#include "kesm2/colvane/engine/filter_conjuncts.h"
#include "kesm2/colvane/engine/read_plan.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {

void ExtractKeyFieldFilter(ViewContext& ctx) {
  assert(ctx.readPlan.filter() == ctx.WorkingFilter);  // the plan is made once the filter is translated
  ctx.KeyFilter = ctx.readPlan.chooseKeyField(ctx.KeyFieldName).text;
}

void RenameFieldInKeyFilter(ViewContext& ctx) {
  ctx.KeyFilter = renamedIn(ctx.KeyFilter, rt::clip(ctx.KeyRenameFrom), rt::clip(ctx.KeyRenameTo));
}

}  // namespace kesm2
