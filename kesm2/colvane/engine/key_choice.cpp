// The key choice.
#include "kesm2/colvane/engine/key_choice.h"

#include <algorithm>

#include "kesm2/colvane/engine/key_filter.h"
#include "kesm2/colvane/engine/view_bindings.h"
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

// A text bound that the key's index orders as the filter compares it: none of its characters lies below
// the blank (the filter pads the shorter text with blanks; the index puts a shorter text first).
bool plainText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= ' '; });
}

// The range of the key's first field that the clause's comparisons with literals of the field's own kind
// give (a strict bound is read as an inclusive one: the clause still judges each row), when the key
// orders the field as the filter compares it: ascending, and for a text field heeding case.
std::optional<RecordSource::KeyRange> keyRange(const std::string& clause, const RecordSource& source, const KeyChoice& choice) {
  if (!choice.renameTo.empty()) return std::nullopt;
  const rt::FileDecl& file = source.primary();
  const rt::KeyComponent& first = source.sortOrder().decl().components.front();
  const rt::FieldInfo& field = file.field(first.field);
  const bool textField = field.type == rt::TypeCode::STRING || field.type == rt::TypeCode::CSTRING;
  // A date or a time is a whole number (days, hundredths of a second) that the index orders as one, so
  // its range is read as an integer's.
  const bool wholeNumber =
      rt::isIntegerType(field.type) || field.type == rt::TypeCode::DATE || field.type == rt::TypeCode::TIME;
  if (first.descending || (textField ? first.noCase : !wholeNumber)) return std::nullopt;
  const std::string name = std::string(file.prefix) + ":" + std::string(field.name);
  const auto conjuncts = splitConjuncts(clause);
  if (!conjuncts) return std::nullopt;
  RecordSource::KeyRange range;
  range.text = textField;
  bool bounded = false;
  for (const FilterConjunct& c : *conjuncts) {
    if (!c.boundValue || c.disjunction || !rt::equalNoCase(c.boundName, name) || c.boundValueIsText != textField) continue;
    const std::string value = textField ? rt::clip(*c.boundValue) : *c.boundValue;
    if (textField ? !plainText(value) : !rt::Decimal::parse(value).has_value()) continue;
    const std::string& op = c.boundOperator;
    if (op == "begins") {
      // Two prefixes: a row must begin with both, so with the longer.
      if (value.size() > range.beginsWith.size()) range.beginsWith = value;
      range.raiseFrom(value);
    }
    if (op == "nonblank") range.pastBlank = true;
    if (op == "=" || op == ">" || op == ">=") range.raiseFrom(value);
    if (op == "=" || op == "<" || op == "<=") range.lowerThrough(value);
    bounded = bounded || op == "begins" || op == "nonblank" || op == "=" || op == ">" || op == ">=" || op == "<" || op == "<=";
  }
  if (!bounded) return std::nullopt;
  return range;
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

bool chooseKeyOrder(ViewContext& ctx, const BuilderDecl& decl, RecordSource& source) {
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
      source.setFilter(std::make_unique<rt::Expression>(clause, ctx.expressions), readsOnlyPrimary(clause, source.primary()),
                       readConditionOf(clause, source.primary()));
      if (const auto value = keyValue(ctx.KeyFilter, source, choice)) source.setKeyValue(*value);
      else if (auto range = keyRange(ctx.KeyFilter, source, choice)) source.setKeyRange(std::move(*range));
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
