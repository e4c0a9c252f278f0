// A read condition as a term of a statement of the store's own (a walk that joins another file): the
// comparisons the store takes (read_condition.h), over the table's bare column names, with their values.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/runtime/store/field_comparison.h"
#include "platform/runtime/store/schema.h"
#include "platform/runtime/store/thread_store.h"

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

// Adds the comparison to a reading's tests (its column and SQL operator) and bound values when the
// table's stored form answers it exactly; false when it is left out.
bool takeComparison(const TableMap& map, const FieldComparison& c, std::vector<FileStatements::ConditionTest>& shape, std::vector<SqlValue>& values);

}  // namespace rt::store
