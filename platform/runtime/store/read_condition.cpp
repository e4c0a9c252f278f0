// Narrowing a file's reading to the records that pass a read condition.
#include "platform/runtime/store/read_condition.h"

#include <algorithm>

#include "platform/runtime/store/condition_sql.h"
#include "platform/runtime/store/thread_store.h"

namespace rt {

using namespace store;

namespace {

// More different sets of tests than this per file and thread read every record: each set keeps
// prepared statements of its own.
constexpr std::size_t kMostConditionShapes = 16;

}  // namespace

bool readOnlyWhere(const FileDecl& file, const ReadCondition& condition) {
  FileState& fs = threadStore().file(file);
  if (fs.map->lineFile) return condition.empty();
  std::vector<FileStatements::ConditionTest> shape;
  std::vector<SqlValue> values;
  bool every = true;
  for (const FieldComparison& c : condition) every = store::takeComparison(*fs.map, c, shape, values) && every;
  std::size_t index = 0;
  if (!shape.empty()) {
    auto& shapes = fs.statements.conditions;
    auto known = std::find(shapes.begin(), shapes.end(), shape);
    if (known == shapes.end() && shapes.size() < kMostConditionShapes) known = shapes.insert(shapes.end(), shape);
    if (known != shapes.end()) index = static_cast<std::size_t>(known - shapes.begin()) + 1;
  }
  if (index == 0) {
    values.clear();
    every = every && shape.empty();
  }
  if (index == fs.condition && values.size() == fs.conditionValues.size() &&
      std::equal(values.begin(), values.end(), fs.conditionValues.begin(), [](const SqlValue& a, const SqlValue& b) {
        return a.type == b.type && a.i == b.i && a.s == b.s;
      }))
    return every;
  // A reading under way goes on after the record last read, under the new condition.
  parkCursor(fs);
  fs.condition = index;
  fs.conditionValues = std::move(values);
  return every;
}

}  // namespace rt
