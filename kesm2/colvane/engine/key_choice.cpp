// The key choice.
#include "kesm2/colvane/engine/key_choice.h"

#include "kesm2/colvane/engine/key_filter.h"
#include "kesm2/colvane/engine/read_plan.h"
#include "kesm2/colvane/engine/view_bindings.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {

// Turns a builder's key candidates and the translated filter into calls on the record source, and
// binds the names the filter may need besides. The first candidate found in the filter wins, and
// the clause passes between the steps through the context's KeyFieldName and KeyFilter, so their
// order matters. The result has its counterpart in bindBuilderNames, which binds the fallback name
// only when keyChosen is false.
bool chooseKeyOrder(ViewContext& ctx, const BuilderDecl& decl, RecordSource& source) {
  ctx.KeyFieldName.clear();
  ctx.KeyFilter.clear();
  const std::string filter = rt::upper(ctx.WorkingFilter);
  for (const KeyChoice& choice : decl.keyChoices) {
    if (filter.find(choice.field) == std::string::npos) continue;
    ctx.KeyFieldName = std::string(choice.field);
    ExtractKeyFieldFilter(ctx);
    // Copied before the rename rewrites KeyFilter: the source tests the clause under the name the
    // filter uses.
    const std::string clause = ctx.KeyFilter;
    if (!choice.renameTo.empty()) {
      ctx.KeyRenameFrom = std::string(choice.field);
      ctx.KeyRenameTo = std::string(choice.renameTo);
      RenameFieldInKeyFilter(ctx);
    }
    // Must come before planKeyRead, which takes the key's first field from the source's sort
    // order.
    source.addSortOrder(choice.key);
    if (!clause.empty()) {
      // The key clause goes to the source; the plan decides where it is tested, what the store takes of
      // it, and the point read or key range scan it gives.
      const ReadPlan::KeyRead& read = ctx.readPlan.planKeyRead(choice, source);
      auto test = std::make_unique<rt::Expression>(clause, ctx.expressions);
      // Noted before the move below, which leaves test null, and noteGiven ignores a null test.
      ctx.readPlan.noteGiven(test.get(), ctx.readPlan.keyClause());
      source.setFilter(std::move(test), read.beforeJoins, read.condition);
      if (read.value) source.setKeyValue(*read.value);
      else if (read.range) source.setKeyRange(*read.range);
    }
    return true;
  }
  if (!decl.key.empty()) source.addSortOrder(decl.key);
  return false;
}

void bindBuilderNames(ViewContext& ctx, const BuilderDecl& decl, bool keyChosen) {
  auto bind = [&ctx](std::string_view name) {
    if (const rt::FieldRef target = bindTarget(name); target.valid()) ctx.expressions.bind(name, target);
  };
  if (!keyChosen && !decl.fallbackName.empty()) bind(decl.fallbackName);
  for (std::string_view name : decl.linkNames) bind(name);
}

}  // namespace kesm2
