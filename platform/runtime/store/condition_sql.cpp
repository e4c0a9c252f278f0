// The read condition as SQL: which comparisons a table's stored form answers exactly, their WHERE term
// and values.
#include "platform/runtime/store/condition_sql.h"

#include <cassert>
#include <limits>

#include "platform/runtime/core/str.h"

namespace rt {
namespace store {

namespace {

// The digits a number column holds (a 64-bit integer).
constexpr int kIntegerColumnDigits = 18;

std::string_view sqlOperator(Comparison op) {
  switch (op) {
    case Comparison::Equal: return "=";
    case Comparison::NotEqual: return "<>";
    case Comparison::Less: return "<";
    case Comparison::LessOrEqual: return "<=";
    case Comparison::Greater: return ">";
    case Comparison::GreaterOrEqual: return ">=";
  }
  return "=";
}

// The column of a field that is not an array; -1 when there is none.
int scalarColumnOf(const TableMap& map, int field) {
  const auto& fields = map.decl->layout.fields();
  if (field < 0 || static_cast<std::size_t>(field) >= fields.size() || fields[static_cast<std::size_t>(field)].dims != 0) return -1;
  const FieldInfo* info = &fields[static_cast<std::size_t>(field)];
  for (std::size_t i = 0; i < map.columns.size(); ++i)
    if (map.columns[i].field == info) return static_cast<int>(i);
  return -1;
}

// A number column's test of `value`: its SQL operator and the bound units (the value times 10^places),
// when the stored integers answer it exactly.
std::optional<std::pair<std::string_view, long long>> numberTest(Comparison op, const Decimal& value, int places) {
  if (places < 0 || places > kIntegerColumnDigits) return std::nullopt;
  const Decimal toward = value.truncated(places);  // toward zero
  if (toward.integerDigits() + places > kIntegerColumnDigits) return std::nullopt;
  long long scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  const long long units = (toward * Decimal(scale)).toInt();
  if (toward == value) return std::make_pair(sqlOperator(op), units);
  // Between two units: `low` and the next. A whole unit is above the value when it is above `low`.
  const long long low = value.sign() < 0 ? units - 1 : units;
  switch (op) {
    case Comparison::Greater:
    case Comparison::GreaterOrEqual: return std::make_pair(std::string_view(">"), low);
    case Comparison::Less:
    case Comparison::LessOrEqual: return std::make_pair(std::string_view("<="), low);
    default: return std::nullopt;  // = holds for no unit, <> for every one: nothing to test
  }
}

// The WHERE term
// The WHERE term of the tests, their values the parameters from ?firstParam on.
std::string termOf(const TableMap& map, const std::vector<FileStatements::ConditionTest>& tests, std::size_t firstParam) {
  std::string term;
  std::size_t param = firstParam;
  for (const FileStatements::ConditionTest& t : tests) {
    const Column& c = map.columns[static_cast<std::size_t>(t.column)];
    const std::string name = sqlQuoted(c.name);
    // The unary + keeps the test off any index, so that the key's own index still orders the reading.
    // A value of another kind than the column's (not the store's) passes, for the caller to judge: in a
    // number column (INTEGER, which keeps every whole number it is given as an integer) a value that
    // differs from itself as an integer, which a real, a text or a blob does; an opcode of the statement,
    // where typeof() is a call of a function and a comparison of texts per record.
    // Not where SQLite's own comparison already passes every such value that a read could make pass:
    // <> (a text, a blob or a real is never equal to the integer or text given); and > in a scaled column,
    // which a text or a blob passes (either sorts above every number) and a real fails only when its value
    // as read (the real cut toward zero, held whole by the field) fails it too. Most records of a reading
    // fail its first test, so this spares a test per record.
    const bool judgedAlike = t.op == "<>" || (c.kind == ColumnKind::ScaledDecimal && t.op == ">");
    const std::string compared = "+" + name + std::string(t.op) + "?" + std::to_string(param++);
    const std::string otherKind = c.kind == ColumnKind::Text ? "typeof(" + name + ")<>'text'" : name + "<>CAST(" + name + " AS INTEGER)";
    term += (term.empty() ? "" : " AND ") + (judgedAlike ? compared : "(" + compared + " OR " + otherKind + ")");
  }
  return term;
}

}  // namespace

bool takeComparison(const TableMap& map, const FieldComparison& c, std::vector<FileStatements::ConditionTest>& shape, std::vector<SqlValue>& values) {
  const int column = scalarColumnOf(map, c.field);
  if (column < 0) return false;
  const Column& col = map.columns[static_cast<std::size_t>(column)];
  SqlValue value;
  std::string_view op;
  if (c.number && (col.kind == ColumnKind::Integer || col.kind == ColumnKind::ScaledDecimal)) {
    const auto test = numberTest(c.op, *c.number, col.kind == ColumnKind::Integer ? 0 : col.field->places);
    if (!test) return false;
    op = test->first;
    value.type = SQLITE_INTEGER;
    value.i = test->second;
    // A scaled column's >= as > the unit below: the same for the integers it stores, and a test that a
    // value of another kind fails only when its value as read fails it too (termOf).
    if (col.kind == ColumnKind::ScaledDecimal && op == ">=" && value.i > std::numeric_limits<long long>::min()) {
      op = ">";
      --value.i;
    }
  } else if (!c.number && col.kind == ColumnKind::Text && (c.op == Comparison::Equal || c.op == Comparison::NotEqual)) {
    op = sqlOperator(c.op);
    value.type = SQLITE_TEXT;
    value.s = std::string(clipView(c.text));
  } else {
    return false;
  }
  shape.push_back({column, op});
  values.push_back(std::move(value));
  return true;
}

std::string conditionTerm(const FileState& fs, std::size_t firstParam) {
  if (fs.condition == 0) return {};
  assert(fs.condition <= fs.statements.conditions.size());
  return termOf(*fs.map, fs.statements.conditions[fs.condition - 1], firstParam);
}

ConditionSql conditionSql(const TableMap& map, const ReadCondition& condition, std::size_t firstParam) {
  ConditionSql sql;
  if (map.lineFile) {
    sql.every = condition.empty();
    return sql;
  }
  std::vector<FileStatements::ConditionTest> shape;
  for (const FieldComparison& c : condition) sql.every = takeComparison(map, c, shape, sql.values) && sql.every;
  sql.term = termOf(map, shape, firstParam);
  for (const FileStatements::ConditionTest& t : shape) sql.columns.push_back(t.column);
  return sql;
}

}  // namespace store
}  // namespace rt
