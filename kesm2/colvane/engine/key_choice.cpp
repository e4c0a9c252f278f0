// The key choice.
#include "kesm2/colvane/engine/key_choice.h"

#include "kesm2/colvane/engine/key_filter.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {
namespace {

std::string_view prefixOf(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

// The key value an equality of the key's first field gives, if it may narrow the read.
std::optional<std::string> keyValue(const std::string& clause, const RecordSource& source, const KeyChoice& choice) {
  const rt::FileDecl& file = source.primary();
  const rt::KeyComponent& first = source.sortOrder().decl().components.front();
  const rt::FieldInfo& field = file.field(first.field);
  const std::string name = std::string(file.prefix) + ":" + std::string(field.name);
  const bool textField = field.type == rt::TypeCode::STRING || field.type == rt::TypeCode::CSTRING;
  const auto conjuncts = splitConjuncts(clause);
  if (!conjuncts) return std::nullopt;
  for (const FilterConjunct& c : *conjuncts) {
    if (!c.equalValue || !rt::equalNoCase(c.equalName, name) || c.equalValueIsText != textField) continue;
    if (!choice.renameTo.empty()) {
      if (rt::clip(*c.equalValue).empty()) return std::nullopt;
      const rt::KeyDecl* joined = source.joinedKey(prefixOf(choice.field));
      const bool joinIgnoresCase = joined == nullptr || (joined->flags & rt::kNoCase) != 0;
      if (joinIgnoresCase && !first.noCase) return std::nullopt;
    }
    return *c.equalValue;
  }
  return std::nullopt;
}

bool readsOnlyPrimary(const std::string& clause, const rt::FileDecl& primary) {
  const auto conjuncts = splitConjuncts(clause);
  if (!conjuncts) return false;
  for (const FilterConjunct& c : *conjuncts)
    for (const std::string& n : c.names)
      if (!rt::equalNoCase(prefixOf(n), primary.prefix)) return false;
  return true;
}

}  // namespace

void chooseKeyOrder(ViewContext& ctx, const BuilderDecl& decl, RecordSource& source) {
  ctx.KeyFieldName.clear();
  ctx.KeyFilter.clear();
  const std::string filter = rt::upper(ctx.WorkingFilter);
  for (const KeyChoice& choice : decl.keyChoices) {
    if (filter.find(choice.field) == std::string::npos) continue;
    ctx.KeyFieldName = std::string(choice.field);
    ExtractKeyFieldFilter(ctx);
    const std::string clause = ctx.KeyFilter;
    if (!choice.renameTo.empty()) {
      ctx.KeyRenameFrom = std::string(choice.field);
      ctx.KeyRenameTo = std::string(choice.renameTo);
      RenameFieldInKeyFilter(ctx);
    }
    source.addSortOrder(choice.key);
    if (!clause.empty()) {
      source.setFilter(std::make_unique<rt::Expression>(clause, ctx.expressions), readsOnlyPrimary(clause, source.primary()));
      if (const auto value = keyValue(ctx.KeyFilter, source, choice)) source.setKeyValue(*value);
    }
    return;
  }
  if (!decl.key.empty()) source.addSortOrder(decl.key);
}

}  // namespace kesm2
