// A comparison of a record field with a constant, and a set of them (a read condition): what a caller
// asks the store to test while it reads a file (read_condition.h), and what the store turns into the
// WHERE term of its reading statement (condition_sql.h).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"

namespace rt {

enum class Comparison : std::uint8_t { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// The field's value (field op constant).
struct FieldComparison {
  int field = -1;  // the field's index in the file's layout
  Comparison op = Comparison::Equal;
  std::optional<Decimal> number;  // compared as numbers when given
  std::string text;               // else compared as texts
};

// The comparisons, and whether they are the whole of the clause they were drawn from (each of its
// conjuncts one of them): a record then passes the clause when the store takes every comparison and the
// record's stored values pass them all.
struct ReadCondition : std::vector<FieldComparison> {
  using std::vector<FieldComparison>::vector;
  bool wholeClause = false;
};

}  // namespace rt
