// A read condition as a term of a statement of the store's own (a walk that joins another file): the
// comparisons the store takes (read_condition.h), over the table's bare column names, with their values.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/runtime/store/read_condition.h"
#include "platform/runtime/store/schema.h"

namespace rt::store {

struct ConditionSql {
  std::string term;                // "" when the store takes none of the comparisons
  std::vector<SqlValue> values;    // the parameters from ?firstParam on
  bool every = true;               // the store took every comparison
  std::vector<int> columns;        // the table columns of the comparisons it took
};

// The comparisons of `condition` that the table's stored form answers exactly, as readOnlyWhere takes
// them (a stored value of another kind than its column's passes each).
ConditionSql conditionSql(const TableMap& map, const ReadCondition& condition, std::size_t firstParam);

}  // namespace rt::store
