// The read plan: the clauses, key reads and read conditions drawn from a build's filter conjuncts.
#include "kesm2/colvane/engine/read_plan.h"

#include <algorithm>
#include <utility>

#include "kesm2/colvane/builders/record_source.h"
#include "kesm2/colvane/engine/bind_names.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {
namespace {

std::string_view prefixOfName(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

// The conjunct with every name `from` (in any case) read as `to`: its names and compared names. Its text
// is left as written.
FilterConjunct renamedConjunct(FilterConjunct c, std::string_view from, std::string_view to) {
  if (from.empty() || to.empty()) return c;
  auto rename = [&](std::string& name) {
    if (rt::equalNoCase(name, from)) name = std::string(to);
  };
  for (std::string& n : c.names) rename(n);
  rename(c.equalName);
  rename(c.boundName);
  return c;
}

// The key's first field as the filter names it ("GLT:JobID").
std::string firstKeyFieldName(const RecordSource& source) {
  const rt::FileDecl& file = source.primary();
  const rt::FieldInfo& field = file.field(source.sortOrder().decl().components.front().field);
  return std::string(file.prefix) + ":" + std::string(field.name);
}

bool isTextType(rt::TypeCode type) { return type == rt::TypeCode::STRING || type == rt::TypeCode::CSTRING; }

// A point read: the key value an equality of the key's first field with a literal of its own kind gives,
// when it may narrow the read. A field renamed from a joined record (`choice.renameTo`) gives one only when
// the join cannot make two values equal that the key tells apart: not for a blank value, nor for a join
// that ignores case over a key that heeds it.
std::optional<std::string> keyValueOf(std::span<const FilterConjunct> clause, const RecordSource& source, const KeyChoice& choice) {
  const rt::KeyComponent& first = source.sortOrder().decl().components.front();
  const bool textField = isTextType(source.primary().field(first.field).type);
  const std::string name = firstKeyFieldName(source);
  for (const FilterConjunct& c : clause) {
    if (!c.equalValue || !rt::equalNoCase(c.equalName, name) || c.equalValueIsText != textField) continue;
    if (!choice.renameTo.empty()) {
      if (rt::clip(*c.equalValue).empty()) return std::nullopt;
      const rt::KeyDecl* joined = source.joinedKey(prefixOfName(choice.field));
      const bool joinIgnoresCase = joined == nullptr || (joined->flags & rt::kNoCase) != 0;
      if (joinIgnoresCase && !first.noCase) return std::nullopt;
    }
    return *c.equalValue;
  }
  return std::nullopt;
}

// A text bound that the key's index orders as the filter compares it: none of its characters lies below
// the blank (the filter pads the shorter text with blanks; the index puts a shorter text first), and every
// one is ASCII. The filter compares texts in the code page's order, the index by the characters' code
// points; the two agree on where a text lies against an ASCII bound (every other character is above all of
// ASCII in both), not against a bound of other characters ("€" is below "Á" in the code page,
// above it in the index).
bool plainText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= ' ' && static_cast<unsigned char>(c) < 0x80; });
}

// A key range scan: the range of the key's first field that the clause's comparisons with literals of the
// field's own kind give (a strict bound is read as an inclusive one: the clause still judges each row),
// when the key orders the field as the filter compares it: ascending, and for a text field heeding case;
// a number field only when it is whole (an integer, a date, a time). Not for a renamed field.
std::optional<KeyRange> keyRangeOf(std::span<const FilterConjunct> clause, const RecordSource& source, const KeyChoice& choice) {
  if (!choice.renameTo.empty()) return std::nullopt;
  const rt::KeyComponent& first = source.sortOrder().decl().components.front();
  const rt::TypeCode type = source.primary().field(first.field).type;
  const bool textField = isTextType(type);
  // A date or a time is a whole number (days, hundredths of a second) that the index orders as one, so
  // its range is read as an integer's.
  const bool wholeNumber = rt::isIntegerType(type) || type == rt::TypeCode::DATE || type == rt::TypeCode::TIME;
  if (first.descending || (textField ? first.noCase : !wholeNumber)) return std::nullopt;
  const std::string name = firstKeyFieldName(source);
  KeyRange range;
  range.text = textField;
  bool bounded = false;
  for (const FilterConjunct& c : clause) {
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

// The conjunct as a comparison of a field of `file` with a literal of the field's own kind; nullopt when
// it is none.
std::optional<rt::FieldComparison> fieldComparisonOf(const FilterConjunct& c, const rt::FileDecl& file) {
  static constexpr std::pair<std::string_view, rt::Comparison> kComparisons[] = {
      {"=", rt::Comparison::Equal},         {"<>", rt::Comparison::NotEqual},    {"nonblank", rt::Comparison::NotEqual},
      {"<", rt::Comparison::Less},          {"<=", rt::Comparison::LessOrEqual}, {">", rt::Comparison::Greater},
      {">=", rt::Comparison::GreaterOrEqual}};
  if (c.disjunction || !c.boundValue) return std::nullopt;
  const auto op = std::find_if(std::begin(kComparisons), std::end(kComparisons), [&](const auto& k) { return k.first == c.boundOperator; });
  if (op == std::end(kComparisons) || !rt::equalNoCase(prefixOfName(c.boundName), file.prefix) || c.boundName.find(':') == std::string::npos)
    return std::nullopt;
  const int field = file.layout.indexOf(std::string_view(c.boundName).substr(c.boundName.find(':') + 1));
  if (field < 0) return std::nullopt;
  // A text field against a number, or a number field against a text, compares by rules of its own.
  if (isTextType(file.field(field).type) != c.boundValueIsText) return std::nullopt;
  rt::FieldComparison comparison;
  comparison.field = field;
  comparison.op = op->second;
  if (c.boundValueIsText) {
    comparison.text = *c.boundValue;
  } else {
    comparison.number = rt::Decimal::parse(*c.boundValue);
    if (!comparison.number) return std::nullopt;
  }
  return comparison;
}

// Whether a name is bound to the record field it names: the same address, type and size.
bool boundToItsField(const rt::ExprContext& names, const std::string& name) {
  const rt::FieldRef* variable = names.findVariable(name);
  const rt::FieldRef field = recordField(name);
  return variable != nullptr && field.valid() && variable->address() == field.address() && variable->type() == field.type() &&
         variable->width() == field.width() && variable->places() == field.places();
}

// The clause of the conjuncts `keep` selects, each as the source reads it (`read`), joined by " AND " (a
// disjunction in parentheses).
template <class Keep, class Read>
ReadPlan::Clause clauseOf(std::span<const FilterConjunct> conjuncts, Keep keep, Read read) {
  ReadPlan::Clause clause;
  for (std::size_t n = 0; n < conjuncts.size(); ++n) {
    const FilterConjunct& c = conjuncts[n];
    if (c.names.empty() || !std::all_of(c.names.begin(), c.names.end(), keep)) continue;
    FilterConjunct as = read(c);
    if (!clause.text.empty()) clause.text += " AND ";
    clause.text += as.disjunction ? "(" + as.text + ")" : as.text;
    clause.taken.push_back(n);
    clause.conjuncts.push_back(std::move(as));
  }
  return clause;
}

}  // namespace

ReadPlan::ReadPlan(std::string_view filter) : filter_(filter), conjuncts_(splitConjuncts(filter)) {}

std::span<const FilterConjunct> ReadPlan::conjuncts() const {
  if (!conjuncts_) return {};
  return *conjuncts_;
}

const ReadPlan::Clause& ReadPlan::chooseKeyField(std::string_view field) {
  const std::string key = rt::clip(field);
  key_ = Clause{};
  keyRead_ = KeyRead{};
  if (key.empty()) return key_;
  key_ = clauseOf(
      conjuncts(), [&](const std::string& n) { return rt::equalNoCase(n, key); }, [](const FilterConjunct& c) { return c; });
  return key_;
}

const ReadPlan::KeyRead& ReadPlan::planKeyRead(const KeyChoice& choice, const RecordSource& source) {
  keyRead_ = KeyRead{};
  if (key_.taken.empty()) return keyRead_;
  // The clause reads only the primary file: tested before the joins, its comparisons by the store too.
  const std::string_view primary = source.primary().prefix;
  keyRead_.beforeJoins = std::all_of(key_.conjuncts.begin(), key_.conjuncts.end(), [&](const FilterConjunct& c) {
    return std::all_of(c.names.begin(), c.names.end(), [&](const std::string& n) { return rt::equalNoCase(prefixOfName(n), primary); });
  });
  if (keyRead_.beforeJoins) keyRead_.condition = readCondition(key_.conjuncts, source.primary());
  // The key value and range are of the primary file's field: a field of a joined record the key choice
  // renames (the unit of a cost row) is read as that field.
  std::vector<FilterConjunct> asKeyField;
  for (const FilterConjunct& c : key_.conjuncts) asKeyField.push_back(renamedConjunct(c, choice.field, choice.renameTo));
  keyRead_.value = keyValueOf(asKeyField, source, choice);
  if (!keyRead_.value) keyRead_.range = keyRangeOf(asKeyField, source, choice);
  return keyRead_;
}

ReadPlan::Clause ReadPlan::fileClause(std::string_view prefix, std::span<const NameOfField> sameValues) const {
  if (prefix.empty()) return {};
  auto sameValue = [&](const std::string& name) {
    return std::any_of(sameValues.begin(), sameValues.end(), [&](const NameOfField& s) { return rt::equalNoCase(s.name, name); });
  };
  auto ofFile = [&](const std::string& n) { return rt::equalNoCase(prefixOfName(n), prefix) || sameValue(n); };
  auto asField = [&](const FilterConjunct& c) {
    FilterConjunct as = c;
    for (const NameOfField& s : sameValues) {
      as = renamedConjunct(std::move(as), s.name, s.field);
      as.text = renamedIn(as.text, s.name, s.field);
    }
    return as;
  };
  return clauseOf(conjuncts(), ofFile, asField);
}

rt::ReadCondition ReadPlan::readCondition(std::span<const FilterConjunct> clause, const rt::FileDecl& file) {
  rt::ReadCondition condition;
  bool whole = true;
  for (const FilterConjunct& c : clause) {
    if (auto comparison = fieldComparisonOf(c, file)) condition.push_back(std::move(*comparison));
    else whole = false;
  }
  condition.wholeClause = whole && !condition.empty();
  return condition;
}

void ReadPlan::noteGiven(const rt::Expression* test, const Clause& clause) {
  if (test == nullptr) return;
  Given given{test, conjuncts_ && !clause.taken.empty() && clause.taken.size() == conjuncts_->size(), {}};
  for (const FilterConjunct& c : clause.conjuncts) given.names.insert(given.names.end(), c.names.begin(), c.names.end());
  given_.push_back(std::move(given));
}

bool ReadPlan::isWholeFilter(const rt::Expression* test, const rt::ExprContext& names) const {
  if (changed_ || test == nullptr) return false;
  const auto given = std::find_if(given_.begin(), given_.end(), [&](const Given& g) { return g.test == test; });
  if (given == given_.end() || !given->everyConjunct) return false;
  for (const FilterConjunct& c : conjuncts())
    for (const std::string& n : c.names)
      if (names.findVariable(n) == nullptr) return false;
  return std::all_of(given->names.begin(), given->names.end(), [&](const std::string& n) { return boundToItsField(names, n); });
}

}  // namespace kesm2
